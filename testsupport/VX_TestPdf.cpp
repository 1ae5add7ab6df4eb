#include "testsupport/VX_TestPdf.h"

#include <cstdio>

std::string VX_MakePdf(const std::vector<std::string>& bodies, const std::string& header)
{
    std::string pdf = header;
    std::vector<size_t> offsets;
    for (size_t i = 0; i < bodies.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string VX_PdfStream(const std::string& dict, const std::string& bytes)
{
    return "<< " + dict + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

std::string VX_FormUsingPageResourcesPdf()
{
    auto image = [](char c, char m, char y) {
        const std::string pixel = {c, m, y, '\0'};
        return VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceCMYK "
                            "/BitsPerComponent 8",
                            pixel + pixel + pixel + pixel);
    };
    const char full = static_cast<char>(255);
    return VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F1 4 0 R >> "
        "/XObject << /ImA 5 0 R /ImB 6 0 R /Fx1 8 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 240 200] /Contents 9 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        image(full, 0, 0),
        image(0, full, 0),
        image(0, 0, full),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 240 200] /Resources << /XObject << /ImC 7 0 R >> >>",
                     "0 0 0 1 k BT /F1 24 Tf 10 150 Td (FORM) Tj ET q 60 0 0 60 10 10 cm /ImA Do Q "
                     "q 60 0 0 60 80 10 cm /ImB Do Q q 60 0 0 60 150 10 cm /ImC Do Q"),
        VX_PdfStream("", "0 0 0 0.2 k 0 0 240 200 re f /Fx1 Do"),
    });
}
