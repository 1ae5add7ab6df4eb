// Glyphs of outline fonts turned into content: the written path operators
// and paint operators per render mode, parsed by a content parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FONT/FONT_AcrobatContextWin32.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/content/CPDF_TextString.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GRPH/GRPH_Path.h"
#include "testsupport/VX_LogCapture.h"

namespace {

struct Step {
    std::string op;
    GRPH_Rect pathBox;
    GRPH_Matrix ctm;
    int fillRule;
};

std::vector<Step> RunParse(CPDF_ContentParser& parser)
{
    std::vector<Step> steps;
    while (parser.ParseNextOperator())
        steps.push_back({parser.GetOperatorName(), parser.GetCurrentPath().GetBounds(),
                         parser.GetGraphicsState().GetCTM(), parser.GetCurrentPath().GetFillRule()});
    return steps;
}

std::vector<std::string> Names(const std::vector<Step>& steps)
{
    std::vector<std::string> names;
    for (const Step& s : steps)
        names.push_back(s.op);
    return names;
}

struct HelveticaFixture {
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Font font;
    CPDF_GraphicsState state;

    HelveticaFixture()
    {
        font = CPDF_Font(doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", 0));
        CPDF_TextState& ts = state.GetTextState();
        ts.SetFont(font);
        ts.SetFontSize(10);
        ts.SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 100, 200));
    }

    CPDF_DecodedChar Char(char byte) const
    {
        CPDF_DecodedString chars;
        font.DecodeString(std::string(1, byte), chars);
        return chars[0];
    }
};

}  // namespace

TEST(GlyphToContent, TextRenderingMatrix)
{
    CPDF_TextState ts;
    ts.SetHorizontalScaling(50);
    ts.SetFontSize(10);
    ts.SetRise(3);
    const GRPH_Matrix m = ts.GetTextRenderingMatrix();
    EXPECT_EQ(m.a, 5.0);
    EXPECT_EQ(m.d, 10.0);
    EXPECT_EQ(m.f, 3.0);
    ts.SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 7, 0));
    EXPECT_EQ(ts.GetTextRenderingMatrix().e, 7.0);
    EXPECT_EQ(ts.GetTextRenderingMatrix().f, 3.0);
}

TEST(GlyphToContent, PaintOperatorsPerRenderMode)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    HelveticaFixture f;
    GRPH_Path outline;
    f.font.GetGlyphOutline(f.Char('A'), f.state.GetTextState().GetTextRenderingMatrix(), outline);
    const GRPH_Rect expected = outline.GetBounds();
    const std::vector<std::vector<std::string>> tails = {{"f"},      {"S"},      {"B"},      {"n"},
                                                         {"W", "f"}, {"W", "S"}, {"W", "B"}, {"W", "n"}};
    for (int mode = 0; mode < 8; ++mode) {
        CPDF_GraphicsState state(f.state);
        state.GetTextState().SetRenderMode(mode);
        CPDF_ContentParser parser(CPDF_CPO_BuildPaths);
        f.font.GlyphToContent(f.Char('A'), f.doc.NewDict(), state, CPDF_TextState(), parser, nullptr);
        const std::vector<Step> steps = RunParse(parser);
        const std::vector<std::string> names = Names(steps);
        ASSERT_GT(names.size(), tails[mode].size() + 2) << mode;
        EXPECT_EQ(names.front(), "m");
        EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(tails[mode].size()), names.end()),
                  tails[mode])
            << mode;
        const GRPH_Rect box = steps.back().pathBox;
        EXPECT_NEAR(box.x0, expected.x0, 1e-3) << mode;
        EXPECT_NEAR(box.y1, expected.y1, 1e-3) << mode;
        EXPECT_GT(box.x0, 99.0);
        EXPECT_LT(box.x1, 108.0);
    }
}

TEST(GlyphToContent, SpaceScaledCTMAndFailures)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    HelveticaFixture f;
    CPDF_ContentParser parser(CPDF_CPO_BuildPaths);

    // A space: one "h", which the parse skips as no path is open, and the
    // paint operator.
    f.font.GlyphToContent(f.Char(' '), f.doc.NewDict(), f.state, CPDF_TextState(), parser, nullptr);
    EXPECT_EQ(Names(RunParse(parser)), (std::vector<std::string>{"f"}));

    // The CTM is applied by the parse only: the path stays in user space.
    CPDF_GraphicsState scaled(f.state);
    scaled.SetCTM(GRPH_Matrix(3, 0, 0, 3, 0, 0));
    f.font.GlyphToContent(f.Char('A'), f.doc.NewDict(), f.state, CPDF_TextState(), parser, nullptr);
    const GRPH_Rect plain = RunParse(parser).back().pathBox;
    f.font.GlyphToContent(f.Char('A'), f.doc.NewDict(), scaled, CPDF_TextState(), parser, nullptr);
    const std::vector<Step> steps = RunParse(parser);
    EXPECT_NEAR(steps.back().pathBox.x1, plain.x1, 1e-9);
    EXPECT_EQ(steps.back().ctm.a, 3.0);

    // A render mode the text state cannot hold from content.
    CPDF_GraphicsState odd(f.state);
    odd.GetTextState().SetRenderMode(9);
    {
        VX_LogCapture log;
        EXPECT_THROW(f.font.GlyphToContent(f.Char('A'), f.doc.NewDict(), odd, CPDF_TextState(), parser, nullptr),
                     GLIB_FatalException);
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_EQ(log.Texts()[0], "Unexpected Text Render Mode: 9");
    }

    // A font found nowhere, not even a standard face to stand in for it:
    // outlines fail with 1170005.
    FONT_AcrobatContextWin32::SetFontFolders(std::vector<std::string>{});
    struct Restore {
        ~Restore() { FONT_AcrobatContextWin32::SetFontFolders(std::nullopt); }
    } restore;
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    VX_LogCapture log;
    const CPDF_Font missing(doc.ParseObject("<< /Type /Font /Subtype /TrueType /BaseFont /NoSuchFontAnywhere "
                                            "/FirstChar 65 /LastChar 65 /Widths [600] >>",
                                            0));
    CPDF_DecodedString chars;
    missing.DecodeString("A", chars);
    try {
        missing.GlyphToContent(chars[0], f.doc.NewDict(), f.state, CPDF_TextState(), parser, nullptr);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1170005);
    }
}

TEST(GlyphToContent, GlyphIteratorPlacesEachGlyph)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    HelveticaFixture f;
    GLOB_OperandStack operands(f.doc);
    operands.PushString("AA");
    const CPDF_TextString record(58, operands, f.state);
    std::vector<double> left;
    std::vector<CPDF_GlyphPathID> ids;
    for (CPDF_TextString::GlyphIterator it(record); it.HasGlyph(); it.Next()) {
        CPDF_ContentParser parser(CPDF_CPO_BuildPaths);
        it.GlyphToContent(record.GetGraphicsStateRef(), f.doc.NewDict(), CPDF_TextState(), parser, nullptr);
        left.push_back(RunParse(parser).back().pathBox.x0);
        ids.push_back(it.GetGlyphPathID(true));
        // The glyph box is the font box placed at the glyph.
        const GRPH_Rect box = it.GetGlyphBoundingBox(false);
        EXPECT_LT(box.x0, left.back() + 1e-9);
    }
    ASSERT_EQ(left.size(), 2u);
    // The second A stands one advance (0.667 em at size 10) to the right.
    EXPECT_NEAR(left[1] - left[0], 6.67, 0.01);
    // One glyph at two places is one key.
    EXPECT_TRUE(ids[0] == ids[1]);
    EXPECT_EQ(ids[0].GetFontID(), f.font.GetCore()->GetNameHash());
}
