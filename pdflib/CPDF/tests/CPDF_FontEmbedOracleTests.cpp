// Fonts embedded with EnsureEmbedded in a saved page, checked by qpdf,
// poppler's pdffonts and MuPDF.
#include <gtest/gtest.h>

#include <string>

#include "CPDF/font/CPDF_Font.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestPdfWriter.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLOB/stream/GLOB_StreamData.h"

TEST(FontEmbedOracle, EmbeddedStandardFontsPassTheTools)
{
    if (!CPDF_HaveTool("qpdf") || !CPDF_HaveTool("pdffonts") || !CPDF_HaveTool("mutool"))
        GTEST_SKIP() << "qpdf, pdffonts or mutool not installed";
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    CPDF_OnePageDoc pdf;
    const GLOB_Object fonts = pdf.doc.NewDict(0, false);
    const char* names[] = {"Helvetica", "Times-Roman", "Courier-Bold"};
    for (int i = 0; i < 3; ++i) {
        const GLOB_Object dict = pdf.doc.ParseObject(
            (std::string("<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding /BaseFont /") + names[i] + " >>")
                .c_str(),
            0xFFFFFFFFu);
        CPDF_Font font(dict);
        ASSERT_TRUE(font.EnsureEmbedded()) << names[i];
        fonts.PutCopied("F" + std::to_string(i), dict);
    }
    pdf.page.Get("Resources").PutCopied("Font", fonts);
    const std::string content =
        "BT /F0 24 Tf 72 700 Td (Hello Helvetica) Tj /F1 24 Tf 0 -40 Td (Hello Times) Tj /F2 24 Tf 0 -40 Td "
        "(Hello Courier) Tj ET";
    pdf.page.PutCopied("Contents", pdf.doc.NewStream(GLOB_StreamData(content), GLOB_Object()));

    const std::string file = ::testing::TempDir() + "cpdf_font_embed_oracle.pdf";
    CPDF_TestPdfWriter(pdf.doc).Write(file);
    std::string output;
    EXPECT_EQ(CPDF_RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    output.clear();
    ASSERT_EQ(CPDF_RunCommand("pdffonts '" + file + "' 2>&1", &output), 0) << output;
    int embedded = 0;
    for (std::size_t at = output.find("\n"); at != std::string::npos; at = output.find("\n", at + 1)) {
        const std::string line = output.substr(at + 1, output.find("\n", at + 1) - at - 1);
        if (line.find("Type 1") != std::string::npos && line.find(" yes ") != std::string::npos)
            ++embedded;
    }
    EXPECT_EQ(embedded, 3) << output;
    std::string drawn;
    EXPECT_EQ(CPDF_RunCommand("mutool draw -q -o /dev/null '" + file + "' 2>&1", &drawn), 0) << drawn;
    EXPECT_EQ(drawn.find("error"), std::string::npos) << drawn;
}
