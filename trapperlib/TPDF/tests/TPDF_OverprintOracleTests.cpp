// Automatic black overprint written into a real page: qpdf checks the file
// and Ghostscript's separation device shows that the cyan beneath the black
// is no longer knocked out.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TENG/TENG_TrapSettings.h"
#include "TPDF/processor/TPDF_OverprintProcessor.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

// The 8-bit samples of an uncompressed single-channel TIFF (little-endian,
// as Ghostscript writes it), row by row; false for anything else.
bool ReadGrayTiff(const std::string& path, int& width, int& height, std::vector<unsigned char>& samples)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    const auto u16 = [&bytes](size_t at) -> uint32_t {
        return at + 2 <= bytes.size() ? static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 : 0;
    };
    const auto u32 = [&](size_t at) -> uint32_t { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 8 || bytes.compare(0, 2, "II") != 0)
        return false;
    const size_t ifd = u32(4);
    std::vector<uint32_t> offsets;
    uint32_t compression = 1, bits = 8;
    width = height = 0;
    for (uint32_t i = 0, n = u16(ifd); i < n; ++i) {
        const size_t entry = ifd + 2 + 12 * i;
        const uint32_t tag = u16(entry), type = u16(entry + 2), count = u32(entry + 4);
        const auto value = [&](uint32_t k) -> uint32_t {
            const size_t size = type == 3 ? 2 : 4;
            const size_t at = count * size <= 4 ? entry + 8 + k * size : u32(entry + 8) + k * size;
            return type == 3 ? u16(at) : u32(at);
        };
        if (tag == 256) width = static_cast<int>(value(0));
        if (tag == 257) height = static_cast<int>(value(0));
        if (tag == 258) bits = value(0);
        if (tag == 259) compression = value(0);
        if (tag == 273)
            for (uint32_t k = 0; k < count; ++k)
                offsets.push_back(value(k));
    }
    if (compression != 1 || bits != 8 || width <= 0 || height <= 0 || offsets.empty())
        return false;
    samples.clear();
    const size_t total = static_cast<size_t>(width) * height;
    for (size_t k = 0; k < offsets.size() && samples.size() < total; ++k) {
        const size_t end = k + 1 < offsets.size() ? offsets[k + 1] : bytes.size();
        for (size_t at = offsets[k]; at < end && at < bytes.size() && samples.size() < total; ++at)
            samples.push_back(static_cast<unsigned char>(bytes[at]));
    }
    return samples.size() == total;
}

class TPDF_OverprintOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"qpdf", "gs"})
            if (!VX_HaveTool(tool))
                GTEST_SKIP() << tool << " not installed";
    }

    int32_t Overprint(const std::string& input, const std::string& output)
    {
        TENG_TrapSettings settings;
        settings.colorantNames = {"Black", "Cyan", "Magenta", "Yellow"};
        settings.colorantSettings.resize(4);
        settings.colorantSettings[0].treatAsBlack = true;
        settings.blackColorLimit = 0.95;
        settings.blackFillOverprint = true;
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
        const CPDF_Page page = doc.GetPage(0);
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        const int32_t index = parser.AddProcessor(TPDF_OverprintProcessor(settings, false));
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
        TPDF_OverprintProcessor::QueryOverprinted query;
        parser.GetProcessors().GetAt(index)->FillResult(query);
        doc.SaveAs(GFIL_FileSpec(output), 0);
        doc.Close();
        return query.count;
    }

    // The cyan plate's value at the page's centre and at a corner.
    void CyanAt(const std::string& pdf, unsigned char& centre, unsigned char& corner)
    {
        VX_TempPath tif("tpdf_overprint_sep", ".tif");
        std::string log;
        ASSERT_EQ(VX_RunTool("gs -q -dNOPAUSE -dBATCH -sDEVICE=tiffsep -sCompression=none -r18 -o '" + tif.Path() + "' '" + pdf +
                                 "' 2>&1",
                             &log),
                  0)
            << log;
        const std::string stem = tif.Path().substr(0, tif.Path().size() - 4);
        const std::string cyan = stem + "(Cyan).tif";
        int width = 0, height = 0;
        std::vector<unsigned char> plate;
        const bool read = ReadGrayTiff(cyan, width, height, plate);
        for (const char* name : {"(Cyan)", "(Magenta)", "(Yellow)", "(Black)"})
            std::remove((stem + name + ".tif").c_str());
        ASSERT_TRUE(read);
        ASSERT_EQ(width, 25);
        centre = plate[static_cast<size_t>(height / 2) * width + width / 2];
        corner = plate[static_cast<size_t>(2) * width + 2];
    }

    COSF_TestHost host;
};

} // namespace

TEST_F(TPDF_OverprintOracle, CyanNoLongerKnocksOutBeneathBlack)
{
    VX_TempPath original("tpdf_overprint_in", ".pdf");
    original.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 100 100] >>",
                               "<< /Type /Page /Parent 2 0 R /Resources << >> /Contents 4 0 R >>",
                               VX_PdfStream("", "1 0 0 0 k 0 0 100 100 re f 0 g 25 25 50 50 re f")}));
    VX_TempPath overprinted("tpdf_overprint_out", ".pdf");
    EXPECT_EQ(Overprint(original.Path(), overprinted.Path()), 1);
    std::string log;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + overprinted.Path() + "' 2>&1", &log), 0) << log;

    unsigned char centre = 0, corner = 0;
    CyanAt(original.Path(), centre, corner);
    EXPECT_NE(centre, corner); // knocked out
    CyanAt(overprinted.Path(), centre, corner);
    EXPECT_EQ(centre, corner);
}
