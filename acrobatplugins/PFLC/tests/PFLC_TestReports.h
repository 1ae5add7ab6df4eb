#pragma once
// Report fixtures of the locator tests: report XML written the way the
// preflight writes it, and report PDFs that carry it zlib-compressed under the
// catalog key, with "GoToR" links to the checked file.

#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/VX_TestPdf.h"

namespace pflc_test {

// zlib (the library itself) compresses the report text.
inline std::string Deflate(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), 9) != Z_OK) {
        throw std::runtime_error("compress2 failed");
    }
    out.resize(size);
    return out;
}

struct Box {
    double left, bottom, right, top;
};

inline std::string BoxText(const std::string& file, const std::string& page, const Box& b)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "<Bounding_Box_Struct destination-file-name=\"%s\" page-index=\"%s\" top=\"%g\" left=\"%g\" "
                  "bottom=\"%g\" right=\"%g\"/>",
                  file.c_str(), page.c_str(), b.top, b.left, b.bottom, b.right);
    return text;
}

// One problem element with its message and occurrences.
inline std::string ProblemText(const std::string& name, int code, const std::string& level, const std::string& fix,
                               const std::string& message, const std::string& file, const std::string& page,
                               const std::vector<Box>& boxes)
{
    std::string text = "<" + name + " PPTL_ErrorCode=\"" + std::to_string(code) + "\" ReportLevel=\"" + level +
                       "\" Fix=\"" + fix + "\">\n<Report_Message_Text>\n" + message +
                       "\n</Report_Message_Text>\n<Referred_Messages_BB_List>\n";
    for (const Box& box : boxes) {
        text += BoxText(file, page, box) + "\n";
    }
    return text + "</Referred_Messages_BB_List>\n</" + name + ">\n";
}

inline const char* const kCheckedFile = "/work/jobs/brochure.pdf";

// A report of the checked file: page 1 (index 0) has a small-text problem
// with three occurrences and a thin-line problem with one; page 2 (index 1)
// has a colour problem.
inline std::string SampleReport()
{
    const std::string f = kCheckedFile;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vaxo_pfc_report>\n"
           "<global_doc_info full_path=\"" + f + "\" name_to_display=\"brochure.pdf\" pfc_profile_name=\"Sheetfed\"/>\n"
           "<page_info pageId=\"Page 1\">\n<TextInfo>\n" +
           ProblemText("Detected_Small_Text", 1464010, "Error", "No", "Text smaller than 5 pt &amp; more", f, "0",
                       {{100, 200, 150, 220}, {300.5, 400.25, 320, 410}, {10, 20, 30, 40}}) +
           ProblemText("Detected_THIN_LINE", 1464012, "Warning", "Yes", "Line thinner than 0.1 pt", f, "0",
                       {{50, 60, 70, 80}}) +
           "</TextInfo>\n</page_info>\n<page_info pageId=\"Page 2\">\n<ColorInfo>\n" +
           ProblemText("Detected_RGB_Black", 1464090, "Information", "Failed", "RGB black", f, "1",
                       {{1, 2, 3, 4}, {5, 6, 7, 8}}) +
           "</ColorInfo>\n</page_info>\n</vaxo_pfc_report>\n";
}

// A report PDF: one page with a link per given action, and the report
// stream under "VaxoPreflightReport" (its dictionary as given, so a test can
// declare filters over the zlib data).
inline std::string ReportPdf(const std::string& streamDict, const std::string& streamBytes,
                             const std::vector<std::string>& actions = {}, bool withKey = true)
{
    std::string annots;
    std::vector<std::string> bodies = {
        std::string("<< /Type /Catalog /Pages 2 0 R") + (withKey ? " /VaxoPreflightReport 4 0 R" : "") + " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "",  // page, below
        VX_PdfStream(streamDict, streamBytes),
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        annots += std::to_string(bodies.size() + 1) + " 0 R ";
        bodies.push_back("<< /Type /Annot /Subtype /Link /Rect [10 10 100 30] /Border [0 0 0] /A " + actions[i] +
                         " >>");
    }
    bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    return VX_MakePdf(bodies);
}

inline std::string ReportPdfOf(const std::string& xml, const std::vector<std::string>& actions = {})
{
    return ReportPdf("", Deflate(xml), actions);
}

}  // namespace pflc_test
