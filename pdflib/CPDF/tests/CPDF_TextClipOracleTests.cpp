// Text shown in a clipping render mode clips with the outlines of a real
// font: the clip's box is the box fontTools gives for the same glyphs set at
// the same size and place.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF_ContentTestSupport.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

TEST(CPDF_TextClipOracle, ClipOfAType1FontMatchesFontTools)
{
    const std::string program = font_test::kUrwType1 + "NimbusSans-Regular.t1";
    FONT_REQUIRE_FONTTOOLS();
    FONT_REQUIRE_FILE(program);
    // Helvetica, not embedded, is drawn with URW's Nimbus Sans; the text
    // starts at (100, 200) in text space, moved by the CTM to (110, 220).
    std::istringstream oracle(font_test::Oracle("textbox " + program + " 24 110 220 A V O g"));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(oracle >> x0 >> y0 >> x1 >> y1);
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Object resources =
        doc.ParseObject("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>", 0);
    for (const int mode : {4, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        const GLOB_StreamData data("1 0 0 1 10 20 cm BT /F1 24 Tf " + std::to_string(mode) +
                                   " Tr 100 200 Td (AVOg) Tj ET 0 0 m");
        CPDF_ContentParser parser(3);
        parser.Begin(data, resources);
        while (parser.ParseNextOperator() && std::string(parser.GetOperatorName()) != "m") {
        }
        EXPECT_FALSE(parser.HasError());
        const CPDF_PathList clip = parser.GetGraphicsState().GetClipPath();
        ASSERT_EQ(clip.GetCount(), 1u);
        const GRPH_Rect box = clip.GetPathConst(0).GetBoundingBox();
        EXPECT_NEAR(box.x0, x0, 0.5);
        EXPECT_NEAR(box.y0, y0, 0.5);
        EXPECT_NEAR(box.x1, x1, 0.5);
        EXPECT_NEAR(box.y1, y1, 0.5);
    }
}

}  // namespace
