// Writing graphics-state changes against a stack of written states, colours
// by family and ExtGState dictionaries.

#include <gtest/gtest.h>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestFont.h"
#include "CPDF/CPDF_Exception.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_PathOperator.h"
#include "testsupport/VX_LogCapture.h"

namespace {

CPDF_Path Rect(double x, double y, double w, double h, int32_t rule = GRPH_Path::kNonZero)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, w, h})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    path.SetFillRule(rule);
    return path;
}

class GraphicsStateWriteTest : public ::testing::Test {
protected:
    GLOB_Doc doc = CPDF_NewContentTestDoc();
    CPDF_ResourcesDict resources{doc.NewDict(0, true),
                                 CPDF_RCO_ColorSpace | CPDF_RCO_ExtGState | CPDF_RCO_Pattern | CPDF_RCO_Font};

    std::string Write(const CPDF_GraphicsState& wanted, CPDF_GraphicsStateStack& stack, int32_t flags = CPDF_GSW_All)
    {
        return CPDF_WrittenText([&](CPDF_ContentWriter& w) { wanted.WriteChanges(w, resources, stack, flags); });
    }
    GLOB_Object ExtGState(const char* name) { return resources.GetExtGState(name); }
    CPDF_ColorSpace Space(const char* text) { return CPDF_ColorSpace(doc.ParseObject(text, 0)); }
};

TEST_F(GraphicsStateWriteTest, SameBodyWritesNothingAndKeepsTheFlag)
{
    CPDF_GraphicsState s;
    s.SetLineWidth(3);
    CPDF_GraphicsStateStack stack(s);
    stack.SetFlag(true);
    EXPECT_EQ(Write(s, stack), "");
    EXPECT_TRUE(stack.GetFlag());
    EXPECT_EQ(stack.GetDepth(), 1u);
}

TEST_F(GraphicsStateWriteTest, SameBodyStillWritesTheTextState)
{
    CPDF_GraphicsState s;
    CPDF_GraphicsStateStack stack(s);
    s.GetTextState().SetFont(CPDF_MakeTestFont(doc, "Helv"));
    s.GetTextState().SetFontSize(9);
    s.GetTextState().SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 50, 60));
    ASSERT_TRUE(s.SharesBody(stack.Top()));
    EXPECT_EQ(Write(s, stack), "/F1 9 Tf\n50 60 Td\n");
    EXPECT_EQ(stack.Top().GetTextState().GetTextMatrix(), GRPH_Matrix(1, 0, 0, 1, 50, 60));
    EXPECT_EQ(stack.Top().GetTextState().GetLineMatrix(), GRPH_Matrix(1, 0, 0, 1, 50, 60));
    EXPECT_EQ(Write(s, stack), "");
}

TEST_F(GraphicsStateWriteTest, ClipsPushPopAndStayAtTheirLevel)
{
    CPDF_GraphicsStateStack stack;
    CPDF_GraphicsState one;
    one.IntersectClipPath(Rect(10, 10, 100, 100));
    EXPECT_EQ(Write(one, stack), "q\n10 10 100 100 re\nW\nn\n");
    EXPECT_EQ(stack.GetDepth(), 2u);
    EXPECT_TRUE(stack.GetFlag());

    // The flag set, but the level holds a clip of its own: a further clip
    // goes in at a level of its own, and going back to the first is a Q.
    CPDF_GraphicsState two = one;
    two.IntersectClipPath(Rect(20, 20, 50, 50, GRPH_Path::kEvenOdd));
    EXPECT_EQ(Write(two, stack), "q\n20 20 50 50 re\nW*\nn\n");
    EXPECT_EQ(stack.GetDepth(), 3u);
    EXPECT_EQ(Write(one, stack), "Q\n");
    EXPECT_EQ(stack.GetDepth(), 2u);

    // Two clips added at once: one level each.
    CPDF_GraphicsState three = two;
    three.IntersectClipPath(Rect(30, 30, 5, 5));
    EXPECT_EQ(Write(three, stack), "q\n20 20 50 50 re\nW*\nn\nq\n30 30 5 5 re\nW\nn\n");
    EXPECT_EQ(stack.GetDepth(), 4u);
    EXPECT_EQ(stack.Get(2).GetClipPath(), two.GetClipPath());
    EXPECT_EQ(Write(two, stack), "Q\n");

    // Dropping the first clip: back to a level whose clip is a prefix, then the
    // missing path again, at a new level.
    CPDF_GraphicsState other;
    other.IntersectClipPath(Rect(20, 20, 50, 50, GRPH_Path::kEvenOdd));
    EXPECT_EQ(Write(other, stack), "Q\nQ\nq\n20 20 50 50 re\nW*\nn\n");
    EXPECT_EQ(stack.GetDepth(), 2u);
    EXPECT_EQ(stack.Top().GetClipPath(), other.GetClipPath());

    // No clip at all: only the Q.
    EXPECT_EQ(Write(CPDF_GraphicsState(), stack), "Q\n");
    EXPECT_EQ(stack.GetDepth(), 1u);
}

TEST_F(GraphicsStateWriteTest, ClipUnderACtmIsWrittenInTheLevelsSpace)
{
    CPDF_GraphicsStateStack stack;
    CPDF_GraphicsState scaled;
    scaled.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(Write(scaled, stack), "q\n2 0 0 2 0 0 cm\n");
    EXPECT_TRUE(stack.GetFlag());
    // Clip paths are held in device space; this level's CTM is the scale,
    // so the path is written at half size, at the same level.
    CPDF_GraphicsState clipped = scaled;
    clipped.IntersectClipPath(Rect(20, 20, 40, 40));
    EXPECT_EQ(Write(clipped, stack), "10 10 20 20 re\nW\nn\n");
    EXPECT_EQ(stack.GetDepth(), 2u);
    // Another CTM: back to the identity level, then the new one.
    CPDF_GraphicsState moved;
    moved.SetCTM(GRPH_Matrix(1, 0, 0, 1, 5, 5));
    EXPECT_EQ(Write(moved, stack), "Q\nq\n1 0 0 1 5 5 cm\n");
}

TEST_F(GraphicsStateWriteTest, PoppingPastTheBottomIsAnUnderflow)
{
    CPDF_GraphicsState bottom;
    bottom.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    CPDF_GraphicsStateStack stack(bottom);
    CPDF_GraphicsState wanted;
    wanted.SetCTM(GRPH_Matrix(3, 0, 0, 3, 0, 0));
    std::string written;
    try {
        CPDF_WrittenText([&](CPDF_ContentWriter& w) {
            try {
                wanted.WriteChanges(w, resources, stack, CPDF_GSW_All);
            } catch (...) {
                w.Close();
                written = CPDF_ReadAllBytes(w.GetStreamData());
                throw;
            }
        });
        ADD_FAILURE() << "no underflow";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128033);
        EXPECT_EQ(e.GetNarrowMessage().rfind("Graphics state underflow, cannot restore previous clipping path: ", 0),
                  0u);
    }
    EXPECT_EQ(written, "Q\n");
    EXPECT_TRUE(stack.IsEmpty());
    // A further write on the emptied stack is the same coded error.
    EXPECT_THROW(Write(wanted, stack), GLIB_Exception);
}

TEST_F(GraphicsStateWriteTest, ParameterGroupsAndExtGStateEntries)
{
    struct Case {
        const char* what;
        std::function<void(CPDF_GraphicsState& top, CPDF_GraphicsState& wanted)> set;
        int32_t flags;
        const char* text;
        const char* extGState;  // GS1 printed, or null for none
    };
    const GLOB_Object custom = doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>", 0);
    const Case cases[] = {
        {"fill-only write clears the dash", [](auto& t, auto&) { t.SetDashPattern(CPDF_DashPattern(0, {3})); },
         CPDF_GSW_Fill, "[ ] 0 d\n", nullptr},
        {"stroke parameters in order",
         [](auto&, auto& w) {
             w.SetMiterLimit(4);
             w.SetLineJoin(1);
             w.SetLineCap(2);
             w.SetLineWidth(0.5);
             w.SetDashPattern(CPDF_DashPattern(1, {3, 2}));
         },
         CPDF_GSW_Stroke, "0.5 w\n2 J\n1 j\n4 M\n[ 3 2 ] 1 d\n", nullptr},
        {"stroke parameters left out without the stroke bit", [](auto&, auto& w) { w.SetLineWidth(0.5); },
         CPDF_GSW_Fill, "", nullptr},
        {"flatness and intent always", [](auto&, auto& w) { w.SetFlatness(3); w.SetRenderingIntent("Perceptual"); },
         0, "3 i\n/Perceptual ri\n", nullptr},
        {"OP alone, op differing from it", [](auto&, auto& w) { w.SetStrokeOverprint(true); }, CPDF_GSW_Stroke,
         "/GS1 gs\n", "-dict- (3 keys: /OP /op /Type)"},
        {"OP and op alike", [](auto&, auto& w) { w.SetStrokeOverprint(true); w.SetFillOverprint(true); },
         CPDF_GSW_Stroke, "/GS1 gs\n", "-dict- (3 keys: /OP /op /Type)"},
        {"op alone", [](auto&, auto& w) { w.SetFillOverprint(true); }, 0, "/GS1 gs\n",
         "-dict- (2 keys: /op /Type)"},
        // A fill that turns overprint on brings OP along when it differs too
        // (MuPDF shows overprint only on pages that state /OP) ...
        {"op of a fill with OP along", [](auto&, auto& w) { w.SetStrokeOverprint(true); w.SetFillOverprint(true); },
         CPDF_GSW_Fill, "/GS1 gs\n", "-dict- (3 keys: /OP /op /Type)"},
        // ... but not where only the stroke's differs.
        {"OP of a fill left for the stroke", [](auto&, auto& w) { w.SetStrokeOverprint(true); }, CPDF_GSW_Fill, "",
         nullptr},
        {"BG2 back to the default", [&](auto& t, auto&) { t.SetBlackGeneration(custom); }, 0, "/GS1 gs\n",
         "-dict- (2 keys: /BG2 /Type)"},
        {"TR2 identity is the default", [&](auto& t, auto&) { t.SetTransfer(custom); }, 0, "/GS1 gs\n",
         "-dict- (2 keys: /TR2 /Type)"},
        {"other entries", [&](auto&, auto& w) {
             w.SetUndercolorRemoval(custom);
             w.SetHalftonePhase(3, 4);
             w.SetSmoothness(0.5);
             w.SetOverprintMode(1);
             w.SetStrokeAdjustment(true);
         },
         CPDF_GSW_All, "/GS1 gs\n", "-dict- (6 keys: /SA /OPM /UCR2 /HTP /SM /Type)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resources = CPDF_ResourcesDict(doc.NewDict(0, true), CPDF_RCO_ExtGState);
        CPDF_GraphicsState top, wanted;
        top.SetLineWidth(1);  // a body of its own
        c.set(top, wanted);
        CPDF_GraphicsStateStack stack(top);
        EXPECT_EQ(Write(wanted, stack, c.flags), c.text);
        const GLOB_Object gs = ExtGState("GS1");
        if (c.extGState) {
            std::ostringstream printed;
            gs.Print(printed);
            EXPECT_EQ(printed.str(), c.extGState);
        } else {
            EXPECT_EQ(gs.GetType(), GLOB_TypeNull);
        }
    }
}

TEST_F(GraphicsStateWriteTest, ExtGStateValues)
{
    const GLOB_Object custom = doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>", 0);
    CPDF_GraphicsState top, wanted;
    top.SetBlackGeneration(custom);
    top.SetTransfer(custom);
    wanted.SetUndercolorRemoval(custom);
    wanted.SetStrokeOverprint(true);
    wanted.SetHalftonePhase(3, 4);
    CPDF_GraphicsStateStack stack(top);
    EXPECT_EQ(Write(wanted, stack), "/GS1 gs\n");
    const GLOB_Object gs = ExtGState("GS1");
    EXPECT_EQ(gs.Get("BG2").GetNameValue(), "Default");
    EXPECT_EQ(gs.Get("TR2").GetNameValue(), "Default");
    EXPECT_TRUE(GLOB_Object::CompareDeep(gs.Get("UCR2"), custom));
    EXPECT_EQ(gs.Get("OP").GetImpl()->BooleanValue(gs.Get("OP")), true);
    EXPECT_EQ(gs.Get("op").GetImpl()->BooleanValue(gs.Get("op")), false);
    EXPECT_EQ(gs.Get("HTP").GetAt(1).GetType(), GLOB_TypeInteger);
    EXPECT_EQ(gs.GetName("Type", ""), "ExtGState");
    EXPECT_TRUE(gs.GetImpl()->IsIndirect(gs));
    // The top now holds what was written.
    EXPECT_TRUE(stack.Top().GetCore() == wanted.GetCore());
}

// The current matrix is written whole, so its linear part, which scales
// every coordinate after it, keeps ten decimals; numbers that five decimals
// hold exactly keep their short form.
TEST_F(GraphicsStateWriteTest, CurrentMatrixKeepsItsPrecision)
{
    CPDF_GraphicsState wanted;
    wanted.SetCTM(GRPH_Matrix(0.0123456789, 0, 0, -0.0123456789, 72.25, 700.1234567891));
    CPDF_GraphicsStateStack stack{CPDF_GraphicsState()};
    EXPECT_EQ(Write(wanted, stack, CPDF_GSW_Fill), "q\n0.0123456789 0 0 -0.0123456789 72.25 700.1234567891 cm\n");
    // A matrix a millionth off the identity is no identity.
    CPDF_GraphicsState nearly;
    nearly.SetCTM(GRPH_Matrix(0.12 * 8.33333, 0, 0, 0.12 * 8.33333, 0, 0));
    CPDF_GraphicsStateStack plain{CPDF_GraphicsState()};
    EXPECT_EQ(Write(nearly, plain, CPDF_GSW_Fill), "q\n0.9999996 0 0 0.9999996 0 0 cm\n");
}

// ExtGState entries without a field of the state (transparency and any
// other) go through to the output as they were, and back to their defaults
// where a later state lacks them.
TEST_F(GraphicsStateWriteTest, EntriesWithoutAFieldAreCarriedThrough)
{
    const GLOB_Object mask = doc.ParseObject("<< /Type /Mask /S /Luminosity >>", 0);
    GLOB_Object dict = doc.ParseObject("<< /Type /ExtGState /ca 0.5 /CA 0.25 /BM /Multiply /LW 3 /AIS false "
                                       "/XYZ 7 >>", 0);
    dict.PutCopied("SMask", mask);
    CPDF_GraphicsState wanted;
    wanted.ApplyExtGState(dict, nullptr, nullptr);
    EXPECT_EQ(wanted.GetLineWidth(), 3.0);
    CPDF_GraphicsStateStack stack{CPDF_GraphicsState()};
    EXPECT_EQ(Write(wanted, stack), "3 w\n/GS1 gs\n");
    const GLOB_Object gs = ExtGState("GS1");
    EXPECT_EQ(gs.Get("ca").GetImpl()->RealValue(gs.Get("ca")), 0.5);
    EXPECT_EQ(gs.Get("CA").GetImpl()->RealValue(gs.Get("CA")), 0.25);
    EXPECT_EQ(gs.Get("BM").GetNameValue(), "Multiply");
    EXPECT_TRUE(GLOB_Object::CompareDeep(gs.Get("SMask"), mask));
    EXPECT_EQ(gs.Get("XYZ").GetType(), GLOB_TypeInteger);
    EXPECT_TRUE(gs.Get("LW").IsEmpty() || gs.Get("LW").GetType() == GLOB_TypeNull);
    // In force already: nothing more.
    EXPECT_EQ(Write(wanted, stack), "");

    // A second gs changes one entry and keeps the others.
    CPDF_GraphicsState second = wanted;
    second.ApplyExtGState(doc.ParseObject("<< /ca 0.75 >>", 0), nullptr, nullptr);
    EXPECT_EQ(Write(second, stack), "/GS2 gs\n");
    const GLOB_Object gs2 = ExtGState("GS2");
    EXPECT_EQ(gs2.Get("ca").GetImpl()->RealValue(gs2.Get("ca")), 0.75);
    EXPECT_TRUE(gs2.Get("CA").IsEmpty() || gs2.Get("CA").GetType() == GLOB_TypeNull);

    // A dictionary of another document (a flattened pattern's) adds to those
    // kept from this one.
    const GLOB_Doc otherDoc = CPDF_NewContentTestDoc();
    CPDF_GraphicsState third = second;
    third.ApplyExtGState(otherDoc.ParseObject("<< /TK false >>", 0), nullptr, nullptr);
    const GLOB_Object kept = third.GetOtherExtGStateEntries();
    EXPECT_EQ(kept.Get("ca").GetImpl()->RealValue(kept.Get("ca")), 0.75);
    EXPECT_EQ(kept.Get("TK").GetType(), GLOB_TypeBoolean);

    // Back to a state without them: the known ones return to their defaults.
    CPDF_GraphicsState plain;
    plain.SetLineWidth(3);
    EXPECT_EQ(Write(plain, stack), "/GS3 gs\n");
    const GLOB_Object gs3 = ExtGState("GS3");
    EXPECT_EQ(gs3.Get("ca").GetImpl()->RealValue(gs3.Get("ca")), 1.0);
    EXPECT_EQ(gs3.Get("CA").GetImpl()->RealValue(gs3.Get("CA")), 1.0);
    EXPECT_EQ(gs3.Get("BM").GetNameValue(), "Normal");
    EXPECT_EQ(gs3.Get("SMask").GetNameValue(), "None");
    // The state in force differs no more.
    EXPECT_TRUE(stack.Top().GetCore() == plain.GetCore());
    // States that differ only there are not equal.
    EXPECT_FALSE(wanted.GetCore() == second.GetCore());
}

TEST_F(GraphicsStateWriteTest, ColoursByFamily)
{
    const GLOB_Object tiling = doc.NewStream(
        GLOB_StreamData(std::string("0 0 1 1 re f")),
        doc.ParseObject("<< /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 "
                        "/Resources << >> >>", 0));
    struct Case {
        const char* what;
        std::function<void(CPDF_GraphicsState&)> set;
        int32_t flags;
        const char* text;
    };
    auto colour = [](std::initializer_list<double> v) { return CPDF_Color(v.begin(), static_cast<int32_t>(v.size())); };
    const Case cases[] = {
        {"gray to RGB fill",
         [&](auto& s) { s.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB()); s.SetFillColor(colour({1, 0, 0})); },
         CPDF_GSW_Fill, "1 0 0 rg\n"},
        {"CMYK stroke",
         [&](auto& s) {
             s.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
             s.SetStrokeColor(colour({0, 0.5, 0, 0.25}));
         },
         CPDF_GSW_Stroke, "0 0.5 0 0.25 K\n"},
        {"gray value only", [&](auto& s) { s.SetFillColor(colour({0.75})); }, CPDF_GSW_Fill, "0.75 g\n"},
        {"stroke colour left out without the stroke bit", [&](auto& s) { s.SetStrokeColor(colour({0.75})); },
         CPDF_GSW_Fill, ""},
        {"Separation with its space",
         [&](auto& s) {
             s.SetFillColorSpace(Space("[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                                       "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>]"));
             s.SetFillColor(colour({0.5}));
         },
         CPDF_GSW_Fill, "/CS1 cs\n0.5 scn\n"},
        {"uncoloured pattern over DeviceRGB",
         [&](auto& s) {
             s.SetFillColorSpace(Space("[/Pattern /DeviceRGB]"));
             s.SetFillPattern(CPDF_Pattern(tiling));
             s.SetFillColor(colour({1, 0, 0}));
         },
         CPDF_GSW_Fill, "/CS1 cs\n1 0 0 /Pat1 scn\n"},
        {"Lab stroke",
         [&](auto& s) {
             s.SetStrokeColorSpace(Space("[/Lab << /WhitePoint [0.9505 1 1.089] >>]"));
             s.SetStrokeColor(colour({50, 10, -10}));
         },
         CPDF_GSW_Stroke, "/CS1 CS\n50 10 -10 SC\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resources = CPDF_ResourcesDict(doc.NewDict(0, true), CPDF_RCO_ColorSpace | CPDF_RCO_Pattern);
        CPDF_GraphicsStateStack stack;
        CPDF_GraphicsState wanted;
        c.set(wanted);
        EXPECT_EQ(Write(wanted, stack, c.flags), c.text);
    }

    // Only the tint of the pattern changes: no colour-space operator again.
    resources = CPDF_ResourcesDict(doc.NewDict(0, true), CPDF_RCO_ColorSpace | CPDF_RCO_Pattern);
    CPDF_GraphicsStateStack stack;
    CPDF_GraphicsState wanted;
    wanted.SetFillColorSpace(Space("[/Pattern /DeviceRGB]"));
    wanted.SetFillPattern(CPDF_Pattern(tiling));
    wanted.SetFillColor(colour({1, 0, 0}));
    EXPECT_EQ(Write(wanted, stack), "/CS1 cs\n1 0 0 /Pat1 scn\n");
    wanted.SetFillColor(colour({0, 1, 0}));
    EXPECT_EQ(Write(wanted, stack), "0 1 0 /Pat1 scn\n");
    EXPECT_FALSE(resources.GetPattern("Pat1").IsEmpty());
    EXPECT_EQ(resources.GetResource("ColorSpace", "CS1").GetAt(1).GetNameValue(), "DeviceRGB");
}

TEST_F(GraphicsStateWriteTest, UnwritableColourIsACodedRefusal)
{
    VX_LogCapture log;
    CPDF_GraphicsState s;
    s.SetFillColorSpace(CPDF_ColorSpace());
    CPDF_GraphicsStateStack stack;
    try {
        Write(s, stack, CPDF_GSW_Fill);
        ADD_FAILURE() << "written";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(1128033, e.GetCode());
    }
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Requested to write unsupported color to content stream: \ncolor space:\n"
                              "ColorSpace: CPDF_CST_Null\ncolor:\nColor: 0 ");
    // A Pattern space without a pattern, as page content may select it, is
    // written as it stands, with a warning.
    log.Clear();
    CPDF_GraphicsState pattern;
    pattern.SetFillColorSpace(CPDF_ColorSpace::MakePatternSpace());
    CPDF_GraphicsStateStack other;
    EXPECT_EQ(Write(pattern, other, CPDF_GSW_Fill), "/Pattern cs\n");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Pattern color space without a pattern: no color operator written"});
}

TEST_F(GraphicsStateWriteTest, MakeExtGStateAllOrDifferences)
{
    CPDF_GraphicsState s;
    s.SetLineWidth(2);
    s.SetDashPattern(CPDF_DashPattern(0, {3}));
    s.GetTextState().SetFont(CPDF_MakeTestFont(doc, "Helv"));
    s.GetTextState().SetFontSize(10);
    const GLOB_Object all = s.MakeExtGState(true, CPDF_GraphicsState());
    std::ostringstream printed;
    all.Print(printed);
    EXPECT_EQ(printed.str(),
              "-dict- (19 keys: /Type /SA /OP /op /OPM /BG2 /UCR2 /TR2 /HT /HTP /SM /Font /LW /LC /LJ /ML /D /FL /RI)");
    EXPECT_EQ(all.Get("TR2").GetNameValue(), "Default");
    EXPECT_EQ(all.Get("HT").GetNameValue(), "Default");
    EXPECT_EQ(all.Get("Font").GetAt(0).GetName("BaseFont", ""), "Helv");
    EXPECT_EQ(all.GetImpl(), GLOB_GetDefaultImpl());

    const GLOB_Object diff = s.MakeExtGState(false, CPDF_GraphicsState());
    std::ostringstream printedDiff;
    diff.Print(printedDiff);
    EXPECT_EQ(printedDiff.str(), "-dict- (4 keys: /Type /Font /LW /D)");
    EXPECT_EQ(diff.Get("LW").GetType(), GLOB_TypeReal);
}

}  // namespace
