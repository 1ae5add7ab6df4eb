// Flattening in the element parser: tiling-pattern fills cell by cell,
// pattern-filled text, splitting text objects, and patterns rebased onto the
// transformation a form is painted with.

#include <gtest/gtest.h>

#include <cmath>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE_ElementParserTestSupport.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/shading/CPDF_PatternBase.h"
#include "CPDF/CPDF_Utils.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

// A path painted with f* (the cell content of the tests) as "cell (i,j)" by
// the translation of its CTM over 10-unit cells, other elements by their
// description.
Strings Cells(const std::vector<CPDE_Element>& elements)
{
    Strings out;
    for (const CPDE_Element& e : elements) {
        const GRPH_Matrix& ctm = e.GetGraphicsState().GetCTM();
        if (e.GetKind() == CPDE_EK_Path && e.AsPathElement()->GetPaintOperator() == 24)
            out.push_back("cell (" + std::to_string(std::lround(ctm.e / 10)) + "," +
                          std::to_string(std::lround(ctm.f / 10)) + ")");
        else
            out.push_back(CPDE_Describe(e));
    }
    return out;
}

Strings ParserLines(const VX_LogCapture& log)
{
    Strings out;
    for (const VX_LogLine& line : log.Lines())
        if (line.file == "CPDE_ElementParser")
            out.push_back(std::string(line.text.begin(), line.text.end()));
    return out;
}

struct PatternFixture : CPDE_ParserFixture {
    PatternFixture(int paintType = 1, const char* bbox = "[0 0 10 10]", double xstep = 10, double ystep = 10)
    {
        Add("Pattern", "P0", Pattern("0 0 4 4 re f*", paintType, bbox, xstep, ystep));
        Add("ColorSpace", "CS0", Parse("[/Pattern /DeviceCMYK]"));
    }
};

}  // namespace

TEST(CPDE_ElementParserPatterns, CellsInOrderThenTheStroke)
{
    PatternFixture fx;
    VX_LogCapture log;
    const std::vector<CPDE_Element> filled = fx.Run("0 0 25 5 re /Pattern cs /P0 scn B", true);
    EXPECT_EQ(Cells(filled), (Strings{"cell (0,0)", "cell (1,0)", "cell (2,0)", "path S -1"}));
    EXPECT_EQ(Cells(fx.Run("0 0 25 5 re /Pattern cs /P0 scn f", true)),
              (Strings{"cell (0,0)", "cell (1,0)", "cell (2,0)"}));
    // Each cell is clipped to the painted area and to its own box.
    const CPDF_PathList& clip = filled[1].GetGraphicsState().GetClipPath();
    ASSERT_EQ(clip.GetCount(), 2u);
    EXPECT_EQ(clip.GetPathConst(0).GetBoundingBox(), GRPH_Rect(0, 0, 25, 5));
    EXPECT_EQ(clip.GetPathConst(1).GetBoundingBox(), GRPH_Rect(10, 0, 20, 10));
    EXPECT_EQ(filled[3].GetGraphicsState().GetClipPath().GetCount(), 0u);
    // Without a pattern predicate the fill is one path.
    EXPECT_EQ(Cells(fx.Run("0 0 25 5 re /Pattern cs /P0 scn B")), Strings{"path B -1"});
    EXPECT_EQ(ParserLines(log), Strings{});
}

TEST(CPDE_ElementParserPatterns, UncolouredCellsTakeTheFillColour)
{
    PatternFixture uncoloured(2);
    const std::vector<CPDE_Element> out = uncoloured.Run("0 0 5 5 re /CS0 cs 0.1 0.2 0.3 0.4 /P0 scn f", true);
    ASSERT_EQ(Cells(out), Strings{"cell (0,0)"});
    const CPDF_GraphicsState& state = out[0].GetGraphicsState();
    EXPECT_EQ(state.GetFillColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(state.GetStrokeColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    const double cmyk[] = {0.1, 0.2, 0.3, 0.4};
    EXPECT_TRUE(state.GetFillColor() == CPDF_Color(cmyk, 4));
    EXPECT_TRUE(state.GetStrokeColor() == CPDF_Color(cmyk, 4));

    PatternFixture coloured(1);
    const std::vector<CPDE_Element> kept = coloured.Run("0 0 5 5 re /Pattern cs /P0 scn f", true);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].GetGraphicsState().GetFillColorSpace().GetFamily(), CPDF_CST_DeviceGray);
}

TEST(CPDE_ElementParserPatterns, CellRangesAndOverlap)
{
    PatternFixture fx;
    // 0.01 of the third cell is not an overlap.
    EXPECT_EQ(Cells(fx.Run("0 0 20.01 5 re /Pattern cs /P0 scn f", true)), (Strings{"cell (0,0)", "cell (1,0)"}));
    // Rows from the bottom, each from the left; negative cells too.
    EXPECT_EQ(Cells(fx.Run("-5 -5 10 10 re /Pattern cs /P0 scn f", true)),
              (Strings{"cell (-1,-1)", "cell (0,-1)", "cell (-1,0)", "cell (0,0)"}));
    // The pattern matrix and the CTM of the pattern's space place the cells.
    PatternFixture moved;
    moved.Add("Pattern", "P1", moved.Pattern("0 0 4 4 re f*", 1, "[0 0 10 10]", 10, 10, "/Matrix [1 0 0 1 5 0]"));
    const std::vector<CPDE_Element> out = moved.Run("10 0 5 5 re /Pattern cs /P1 scn f", true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetGraphicsState().GetCTM(), GRPH_Matrix(1, 0, 0, 1, 5, 0));
}

TEST(CPDE_ElementParserPatterns, RefusedPatternsPassUnchanged)
{
    VX_LogCapture log;
    PatternFixture zero(1, "[0 0 10 10]", 0, 10);
    EXPECT_EQ(Cells(zero.Run("0 0 25 5 re /Pattern cs /P0 scn B", true)), Strings{"path B -1"});
    PatternFixture many(1, "[0 0 0.01 0.01]", 0.01, 0.01);
    EXPECT_EQ(Cells(many.Run("0 0 25 5 re /Pattern cs /P0 scn f", true)), Strings{"path f -1"});
    PatternFixture self;
    const GLOB_Object recursive = self.Pattern("0 0 4 4 re /Pattern cs /P2 scn f", 1, "[0 0 10 10]", 10, 10);
    GLOB_Object own = self.doc.NewDict(0, false);
    own.GetImpl()->DictPut(own, "P2", recursive);
    recursive.Get("Resources").GetImpl()->DictPut(recursive.Get("Resources"), "Pattern", own);
    self.Add("Pattern", "P2", recursive);
    // The cell's own fill with the pattern stays a path.
    const std::vector<CPDE_Element> nested = self.Run("0 0 5 5 re /Pattern cs /P2 scn f", true);
    EXPECT_EQ(CPDE_DescribeAll(nested), Strings{"path f -1"});
    EXPECT_EQ(nested[0].GetGraphicsState().GetCTM(), GRPH_Matrix());
    EXPECT_EQ(nested[0].GetGraphicsState().GetClipPath().GetCount(), 2u);
    PatternFixture noStream;
    noStream.Add("Pattern", "P3", noStream.Parse("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] "
                                                 "/XStep 1 /YStep 1 >>"));
    EXPECT_EQ(Cells(noStream.Run("0 0 5 5 re /Pattern cs /P3 scn b", true)), Strings{"path b -1"});
    EXPECT_EQ(ParserLines(log), (Strings{"Tiling pattern step is 0 or not finite - pattern fill not flattened.",
                                         "Tiling pattern needs more than 10000 cells - pattern fill not flattened.",
                                         "Tiling pattern is already being read - not flattened.",
                                         "Tiling pattern is not a stream - pattern fill not flattened."}));
}

TEST(CPDE_ElementParserPatterns, StrokeGoesOnWhenNoCellIsPushed)
{
    // The cell box (0,0)-(1,1) repeats every 10 units: the area (2,2)-(8,8)
    // meets none, and the stroke must not be lost.
    PatternFixture fx(1, "[0 0 1 1]", 10, 10);
    EXPECT_EQ(Cells(fx.Run("2 2 6 6 re /Pattern cs /P0 scn b", true)), Strings{"path s -1"});
    EXPECT_EQ(Cells(fx.Run("2 2 6 6 re /Pattern cs /P0 scn f 0 0 m 1 1 l S", true)), Strings{"path S -1"});
}

TEST(CPDE_ElementParserPatterns, PatternFilledTextSplitsTheTextObject)
{
    PatternFixture fx;
    fx.AddHelvetica();
    VX_LogCapture log;
    const std::vector<CPDE_Element> out =
        fx.Run("BT /F1 8 Tf 7 Tr (a) Tj 2 Tr /Pattern cs /P0 scn 1 1 Td (b) Tj ET", true);
    ASSERT_EQ(Cells(out), (Strings{"text 1", "cell (0,0)", "text 1"}));
    // The string before the flattened one lost its clip; the one after it is
    // the stroke-only copy of the pattern-filled string.
    EXPECT_EQ(out[0].AsTextObjectElement()->GetSubElements()[0].GetGraphicsState().GetTextState().GetRenderMode(), 3);
    EXPECT_EQ(out[2].AsTextObjectElement()->GetSubElements()[0].GetGraphicsState().GetTextState().GetRenderMode(), 1);
    // The glyph outlines of "b" clip the cell.
    const CPDF_PathList& clip = out[1].GetGraphicsState().GetClipPath();
    ASSERT_EQ(clip.GetCount(), 2u);
    const GRPH_Rect glyph = clip.GetPathConst(0).GetBoundingBox();
    EXPECT_GT(glyph.x1, 4.0);
    EXPECT_LT(glyph.x1, 6.0);
    EXPECT_EQ(ParserLines(log), Strings{});
}

TEST(CPDE_ElementParserPatterns, RebasePatternsOnACopy)
{
    CPDE_ParserFixture fx;
    const GLOB_Object pattern = fx.Pattern("0 0 1 1 re f", 1, "[0 0 10 10]", 10, 10, "/Matrix [1 0 0 1 5 5]");
    fx.Add("Pattern", "P0", pattern);
    CPDF_ResourcesDict same(fx.resources);
    CPDE_ElementParser::RebasePatterns(GRPH_Matrix(1, 0, 0, 1, 0.00001, 0), same);
    EXPECT_TRUE(fx.resources.GetImpl()->IsSameObject(same.GetDictionary(), fx.resources));

    CPDF_ResourcesDict rebased(fx.resources);
    CPDE_ElementParser::RebasePatterns(GRPH_Matrix(2, 0, 0, 2, 0, 0), rebased);
    // The copy lives in a document of its own, neither the source's nor the
    // process-wide one.
    EXPECT_NE(rebased.GetDictionary().GetImpl(), fx.doc.GetImpl());
    EXPECT_NE(rebased.GetDictionary().GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_EQ(CPDF_Pattern(rebased.GetPattern("P0")).GetBody()->GetMatrix(), GRPH_Matrix(2, 0, 0, 2, 10, 10));
    EXPECT_EQ(CPDF_Pattern(pattern).GetBody()->GetMatrix(), GRPH_Matrix(1, 0, 0, 1, 5, 5));

    // A form painted at scale 2 reads its patterns rebased.
    CPDE_ParserFixture page;
    page.doc = fx.doc;
    page.resources = fx.doc.NewDict(0, false);
    const GLOB_Object form = page.Form("0 0 m 1 1 l S");
    form.GetImpl()->DictPut(form, "Resources", fx.resources);
    page.Add("XObject", "Fm", form);
    const std::vector<CPDE_Element> out = page.Run("2 0 0 2 0 0 cm /Fm Do", true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(CPDF_Pattern(out[0].GetResources().GetPattern("P0")).GetBody()->GetMatrix(),
              GRPH_Matrix(2, 0, 0, 2, 10, 10));
    EXPECT_EQ(CPDF_Pattern(pattern).GetBody()->GetMatrix(), GRPH_Matrix(1, 0, 0, 1, 5, 5));
}

TEST(CPDE_ElementParserPatterns, RebasingCopiesCyclesOnceAndFreesThem)
{
    // A form whose resources name the form, and a pattern whose resources
    // name the pattern: each is reached again while its copy is being made.
    CPDE_ParserFixture page;
    const GLOB_Object form = page.Form("0 0 m 1 1 l S");
    const GLOB_Object formResources = page.doc.NewDict(0, true);
    const GLOB_Object pattern = page.Pattern("0 0 1 1 re f", 1, "[0 0 10 10]", 10, 10);
    GLOB_Impl* impl = form.GetImpl();
    impl->DictPut(form, "Resources", formResources);
    impl->DictPut(formResources, "Pattern", page.doc.NewDict(0, false));
    impl->DictPut(formResources.Get("Pattern"), "P0", pattern);
    impl->DictPut(formResources, "XObject", page.doc.NewDict(0, false));
    impl->DictPut(formResources.Get("XObject"), "Fm", form);
    impl->DictPut(pattern.Get("Resources"), "Pattern", page.doc.NewDict(0, false));
    impl->DictPut(pattern.Get("Resources").Get("Pattern"), "P0", pattern);
    page.Add("XObject", "Fm", form);

    auto* defaultDoc = dynamic_cast<GLOB_Memory_Impl*>(GLOB_GetDefaultImpl());
    ASSERT_NE(defaultDoc, nullptr);
    size_t before = 0;
    for (int round = 0; round < 4; ++round) {
        // The first round may fill the process-wide caches.
        if (round == 1)
            before = defaultDoc->CountLiveBodies();
        const std::vector<CPDE_Element> out = page.Run("2 0 0 2 0 0 cm /Fm Do", true);
        ASSERT_EQ(out.size(), 1u);
        const GLOB_Object copied = out[0].GetResources().GetDictionary();
        GLOB_Impl* copyImpl = copied.GetImpl();
        ASSERT_NE(copyImpl, page.doc.GetImpl());
        const GLOB_Object copiedPattern = copied.Get("Pattern").Get("P0");
        const GLOB_Object copiedForm = copied.Get("XObject").Get("Fm");
        EXPECT_TRUE(copyImpl->IsSameObject(copiedPattern.Get("Resources").Get("Pattern").Get("P0"), copiedPattern));
        EXPECT_TRUE(copyImpl->IsSameObject(copiedForm.Get("Resources"), copied));
        EXPECT_EQ(CPDF_Pattern(copiedPattern).GetBody()->GetMatrix(), GRPH_Matrix(2, 0, 0, 2, 0, 0));
    }
    // Nothing of the copies is left behind in the process-wide document.
    EXPECT_EQ(defaultDoc->CountLiveBodies(), before);
}

namespace {

// A Type 3 font whose glyphs a, b and c each fill a square after d0 or d1;
// glyph space is a tenth of text space and every glyph advances 10 units.
void AddType3(CPDE_ParserFixture& fx, const char* name = "T3", const char* extraProc = "")
{
    const GLOB_Object font = fx.Parse(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.1 0 0 0.1 0 0] /FirstChar 97 "
        "/LastChar 99 /Widths [100 100 100] /Encoding << /Type /Encoding /Differences [97 /a /b /c] >> >>");
    const GLOB_Object procs = fx.doc.NewDict(0, false);
    GLOB_Impl* impl = procs.GetImpl();
    impl->DictPut(procs, "a", fx.Stream("100 0 d0 0 0 10 10 re f*", "<< >>"));
    impl->DictPut(procs, "b", fx.Stream("100 0 0 0 100 100 d1 0 0 20 20 re f*", "<< >>"));
    impl->DictPut(procs, "c", fx.Stream(std::string("100 0 d0 ") + extraProc + " 0 0 30 30 re f*", "<< >>"));
    impl->DictPut(font, "CharProcs", procs);
    fx.Add("Font", name, font);
}

}  // namespace

TEST(CPDE_ElementParserType3, GlyphProceduresInOrderWithoutMetrics)
{
    CPDE_ParserFixture fx;
    AddType3(fx);
    fx.AddHelvetica();
    VX_LogCapture log;
    const std::vector<CPDE_Element> out =
        fx.Run("BT /F1 8 Tf 7 Tr (x) Tj 0 Tr /T3 1 Tf 5 0 Td (abc) Tj /F1 8 Tf (y) Tj ET", true);
    ASSERT_EQ(CPDE_DescribeAll(out), (Strings{"text 1", "path f* -1", "path f* -1", "path f* -1", "text 1"}));
    EXPECT_EQ(out[0].AsTextObjectElement()->GetSubElements()[0].GetGraphicsState().GetTextState().GetRenderMode(), 3);
    // Each glyph's procedure is placed at its glyph, through the font matrix.
    const double sizes[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(out[1 + k].GetGraphicsState().GetCTM(), GRPH_Matrix(0.1, 0, 0, 0.1, 5 + 10 * k, 0));
        EXPECT_EQ(out[1 + k].GetBBox(true), GRPH_Rect(5 + 10 * k, 0, 5 + 10 * k + sizes[k], sizes[k]));
    }
    EXPECT_EQ(ParserLines(log), Strings{});
    // Without a text predicate the string stays and d0 and d1 stay in the
    // procedures (never read then).
    EXPECT_EQ(CPDE_DescribeAll(fx.Run("BT /T3 1 Tf (abc) Tj ET")), Strings{"text 1"});
}

TEST(CPDE_ElementParserType3, FontShowingItselfIsNotFollowed)
{
    CPDE_ParserFixture fx;
    AddType3(fx, "T3", "BT /T3 1 Tf (a) Tj ET");
    // The font's own resources are the page's: glyph c shows text in T3.
    VX_LogCapture log;
    const std::vector<CPDE_Element> out = fx.Run("BT /T3 1 Tf (c) Tj ET", true);
    EXPECT_EQ(CPDE_DescribeAll(out), (Strings{"text 1", "path f* -1"}));
    EXPECT_EQ(ParserLines(log), Strings{"Type 3 font is already being read - not flattened."});
}

namespace {

// Keeps every element it is asked about and flattens it.
class KeepingPredicate : public CPDE_ElementPredicateBase {
public:
    explicit KeepingPredicate(std::vector<CPDE_Element>* kept) : m_Kept(kept) {}
    bool ShouldFlatten(const CPDE_Element& element) override
    {
        m_Kept->push_back(element);
        return true;
    }
    CPDE_ElementPredicateBase* Clone() const override { return new KeepingPredicate(m_Kept); }

private:
    std::vector<CPDE_Element>* m_Kept;
};

}  // namespace

// A flattened form, pattern fill or Type 3 string whose element a predicate
// kept stays as it was asked about while the nested content opens marks and
// changes the state; the same content flattened without keeping them comes
// out alike.
TEST(CPDE_ElementParserFlattening, ElementsKeptByThePredicateStayWhole)
{
    PatternFixture fx;
    AddType3(fx);
    fx.Add("XObject", "Fm", fx.Form("/In BMC 2 g 0 0 m 1 1 l S EMC"));
    const std::string content = "/Out BMC q 1 0 0 1 100 100 cm /Fm Do Q 0 0 25 5 re /Pattern cs /P0 scn f "
                                "0 g BT /T3 1 Tf (a) Tj ET EMC";
    std::vector<CPDE_Element> kept;
    CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
    parser.SetFormPredicate(KeepingPredicate(&kept));
    parser.SetPatternPredicate(KeepingPredicate(&kept));
    parser.SetTextPredicate(KeepingPredicate(&kept));
    const std::vector<CPDE_Element> out = fx.Run(parser);
    ASSERT_EQ(CPDE_DescribeAll(kept), (Strings{"form Fm {Out}", "path f -1 {Out}", "string {Out}"}));
    EXPECT_EQ(kept[0].GetGraphicsState().GetCTM(), GRPH_Matrix(1, 0, 0, 1, 100, 100));
    EXPECT_EQ(kept[1].GetGraphicsState().GetFillColorSpace().GetFamily(), CPDF_CST_Pattern);
    EXPECT_EQ(kept[1].AsPathElement()->GetPath().GetBoundingBox(), GRPH_Rect(0, 0, 25, 5));
    EXPECT_EQ(kept[2].AsTextStringElement()->GetTextString().GetGraphicsStateRef().GetCTM(), GRPH_Matrix());
    EXPECT_EQ(CPDE_DescribeAll(out), CPDE_DescribeAll(fx.Run(content, true)));
    EXPECT_EQ(CPDE_DescribeAll(out),
              (Strings{"path S -1 {Out,In}", "path f* -1 {Out}", "path f* -1 {Out}", "path f* -1 {Out}",
                       "path f* -1 {Out}"}));
}

namespace {

// A bitmap Type 3 font: a and b paint one image mask after d1, c two, d one
// after d0 (a coloured glyph); every glyph is 100 glyph units wide.
void AddBitmapType3(CPDE_ParserFixture& fx)
{
    const GLOB_Object font = fx.Parse(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.1 0 0 0.1 0 0] /FirstChar 97 "
        "/LastChar 100 /Widths [100 100 100 100] /Encoding << /Type /Encoding /Differences [97 /a /b /c /d] >> >>");
    const std::string mask = "BI /IM true /W 2 /H 2 /BPC 1 /F /AHx ID 40C0> EI";
    const GLOB_Object procs = fx.doc.NewDict(0, false);
    GLOB_Impl* impl = procs.GetImpl();
    impl->DictPut(procs, "a", fx.Stream("100 0 0 0 100 100 d1 q 100 0 0 100 0 0 cm " + mask + " Q", "<< >>"));
    impl->DictPut(procs, "b", fx.Stream("100 0 0 0 100 100 d1 q 50 0 0 100 0 0 cm " + mask + " Q", "<< >>"));
    impl->DictPut(procs, "c", fx.Stream("100 0 0 0 100 100 d1 " + mask + " q 2 0 0 2 0 0 cm " + mask + " Q",
                                        "<< >>"));
    impl->DictPut(procs, "d", fx.Stream("100 0 d0 0 0 1 rg " + mask, "<< >>"));
    impl->DictPut(font, "CharProcs", procs);
    fx.Add("Font", "B3", font);
}

// The elements written one after the other, as a rewriter writes them, the
// text object left open ended.
std::string WriteAll(const std::vector<CPDE_Element>& elements)
{
    CPDE_Output output;
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDF_ContentWriter writer(data);
    for (const CPDE_Element& e : elements)
        e.Write(writer, output.resources, output.written, output.open);
    CPDE_ElementBase::CloseText(writer, output.resources, output.written);
    writer.Close();
    return VX_ReadWholeStream(data);
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(CPDE_ElementParserType3, BitmapGlyphsAreWrittenBackAsTextInOneTextObject)
{
    CPDE_ParserFixture fx;
    AddBitmapType3(fx);
    fx.AddHelvetica();
    const std::vector<CPDE_Element> out =
        fx.Run("BT /B3 10 Tf 5 7 Td [(a) -250 (b)] TJ /F1 8 Tf (y) Tj /B3 10 Tf [(ab) 100] TJ (cd) Tj ET", true);
    ASSERT_EQ(CPDE_DescribeAll(out), (Strings{"inline", "inline", "text 1", "inline", "inline", "inline", "inline",
                                              "inline"}));
    // Only a glyph that is one image mask painted in the text's colour
    // knows it: not the two masks of c, nor the coloured d.
    const bool known[] = {true, true, false, true, true, false, false, false};
    for (size_t k = 0; k < out.size(); ++k) {
        if (const CPDE_ImageElementBase* image = out[k].AsImageElementBase()) {
            EXPECT_EQ(known[k], image->GetGlyphSource() != nullptr) << k;
        }
    }

    // Written one after the other, the glyphs a and b and the Helvetica
    // string go on in one text object, each glyph with the numbers of its TJ
    // before it (and after it, the last one); c and d are images.
    const std::string content = WriteAll(out);
    EXPECT_EQ(1u, Occurrences(content, "BT\n")) << content;
    EXPECT_EQ(2u, Occurrences(content, "[ (a)] TJ")) << content;
    EXPECT_EQ(1u, Occurrences(content, "ET\n")) << content;
    EXPECT_EQ(3u, Occurrences(content, "BI")) << content;
    for (const char* shown : {"[ -250 (b)] TJ", "(y) Tj", "[ (b) 100] TJ"})
        EXPECT_EQ(1u, Occurrences(content, shown)) << shown << "\n" << content;
    EXPECT_LT(content.find("ET\n"), content.find("BI")) << content;
    // Placed once, at the start: every later glyph follows from the one before.
    EXPECT_EQ(1u, Occurrences(content, " Td\n") + Occurrences(content, " Tm\n")) << content;
}

// Glyphs drawn as paths (a filled square, as a PostScript Type 3 font
// converted by Ghostscript paints them) come back as text too, when the
// procedure fills one path in the text's colour; a clip it sets first goes
// with the glyph. A stroked glyph and one of two paths stay paintings.
TEST(CPDE_ElementParserType3, FilledPathGlyphsAreWrittenBackAsText)
{
    CPDE_ParserFixture fx;
    const GLOB_Object font = fx.Parse(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 97 "
        "/LastChar 100 /Widths [100 100 100 100] /Encoding << /Type /Encoding /Differences [97 /a /b /c /d] >> >>");
    const GLOB_Object procs = fx.doc.NewDict(0, false);
    GLOB_Impl* impl = procs.GetImpl();
    impl->DictPut(procs, "a", fx.Stream("100 0 0 0 100 100 d1 0.5 0 0 0.5 0 0 cm 0 0 200 200 re f", "<< >>"));
    impl->DictPut(procs, "b", fx.Stream("100 0 0 0 100 100 d1 10 w 0 0 100 100 re S", "<< >>"));
    impl->DictPut(procs, "c", fx.Stream("100 0 0 0 100 100 d1 0 0 100 100 re W n 10 10 80 80 re f*", "<< >>"));
    impl->DictPut(procs, "d", fx.Stream("100 0 0 0 100 100 d1 0 0 50 50 re f 50 50 50 50 re f", "<< >>"));
    impl->DictPut(font, "CharProcs", procs);
    fx.Add("Font", "P3", font);
    const std::vector<CPDE_Element> out = fx.Run("BT /P3 10 Tf 5 7 Td [(a) -250 (c)] TJ (bd) Tj ET", true);
    ASSERT_EQ(CPDE_DescribeAll(out), (Strings{"path f -1", "path f* -1", "path S -1", "path f -1", "path f -1"}));
    const bool known[] = {true, true, false, false, false};
    for (size_t k = 0; k < out.size(); ++k)
        EXPECT_EQ(known[k], out[k].AsPathElement()->GetGlyphSource() != nullptr) << k;

    const std::string content = WriteAll(out);
    EXPECT_EQ(1u, Occurrences(content, "BT\n")) << content;
    EXPECT_EQ(1u, Occurrences(content, "[ (a)] TJ")) << content;
    EXPECT_EQ(1u, Occurrences(content, "[ -250 (c)] TJ")) << content;
    EXPECT_EQ(0u, Occurrences(content, " W")) << content;
    EXPECT_LT(content.find("ET\n"), content.find(" S\n")) << content;
    EXPECT_EQ(3u, Occurrences(content, " re\n")) << content;

    // A path changed since it was read is painted again.
    CPDE_Element moved = out[0];
    moved.AsPathElement()->SetPath(out[3].AsPathElement()->GetPath());
    EXPECT_EQ(nullptr, moved.AsPathElement()->GetGlyphSource());
}
