// Graphics states: defaults, the shared identity function, setters and
// copy-on-write, body equality, device line widths and the dump.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF_ContentTestSupport.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

TEST(CPDF_GraphicsStateTest, NewStateHasThePdfDefaults)
{
    const CPDF_GraphicsState s;
    EXPECT_TRUE(s.GetCTM().IsIdentity());
    EXPECT_EQ(s.GetClipPath().GetCount(), 0u);
    EXPECT_EQ(s.GetFillColorSpace().GetFamily(), CPDF_CST_DeviceGray);
    EXPECT_EQ(s.GetStrokeColorSpace().GetFamily(), CPDF_CST_DeviceGray);
    ASSERT_EQ(s.GetFillColor().GetNumComponents(), 1);
    EXPECT_EQ(s.GetFillColor().GetComponent(0), 0);
    ASSERT_EQ(s.GetStrokeColor().GetNumComponents(), 1);
    EXPECT_EQ(s.GetLineWidth(), 1);
    EXPECT_EQ(s.GetMiterLimit(), 10);
    EXPECT_EQ(s.GetFlatness(), 1);
    EXPECT_EQ(s.GetSmoothness(), 0.02);
    EXPECT_EQ(s.GetRenderingIntent(), "RelativeColorimetric");
    EXPECT_EQ(s.GetHalftone().GetType(), GLOB_TypeNull);
    EXPECT_TRUE(s.GetFillPattern().IsEmpty());
    const GLOB_Object identity = CPDF_GraphicsState::IdentityFunction();
    EXPECT_TRUE(SameObject(s.GetBlackGeneration(), identity));
    EXPECT_TRUE(SameObject(s.GetUndercolorRemoval(), identity));
    EXPECT_TRUE(SameObject(s.GetTransfer(), identity));
    EXPECT_TRUE(SameObject(CPDF_GraphicsState::DefaultTransfer(), identity));
    EXPECT_FALSE(identity.GetImpl()->IsIndirect(identity));
    EXPECT_TRUE(GLOB_Object::CompareDeep(
        identity, GLOB_GetDefaultDoc().ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>", 0)));
    EXPECT_EQ(identity.Get("C1").GetAt(0).GetType(), GLOB_TypeInteger);
}

TEST(CPDF_GraphicsStateTest, IdentityFunctionIsMadeAgainInANewDefaultDocument)
{
    const GLOB_Object before = CPDF_GraphicsState::IdentityFunction();
    EXPECT_TRUE(SameObject(before, CPDF_GraphicsState::IdentityFunction()));
    GLOB_ResetDefaultDoc();
    const GLOB_Object after = CPDF_GraphicsState::IdentityFunction();
    EXPECT_EQ(after.GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_NE(after.GetImpl(), before.GetImpl());
    EXPECT_TRUE(GLOB_Object::CompareDeep(before, after));
    EXPECT_TRUE(SameObject(CPDF_GraphicsState().GetTransfer(), after));
}

TEST(CPDF_GraphicsStateTest, SettersDetachAndLeaveCopiesAlone)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    CPDF_Path path;
    path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(1, 1));
    CPDF_PathList paths;
    paths.Append(path);
    const CPDF_GraphicsState original;
    const std::vector<std::function<void(CPDF_GraphicsState&)>> changes = {
        [](CPDF_GraphicsState& s) { s.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0)); },
        [](CPDF_GraphicsState& s) { s.ConcatMatrix(GRPH_Matrix(1, 0, 0, 1, 3, 0)); },
        [&](CPDF_GraphicsState& s) { s.IntersectClipPath(path); },
        [&](CPDF_GraphicsState& s) { s.IntersectClipPaths(paths); },
        [&](CPDF_GraphicsState& s) { s.SetClipPath(paths); },
        [](CPDF_GraphicsState& s) { s.SetFillColor(CPDF_Color(3)); },
        [](CPDF_GraphicsState& s) { s.SetStrokeColor(CPDF_Color(3)); },
        [](CPDF_GraphicsState& s) { s.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB()); },
        [](CPDF_GraphicsState& s) { s.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceCMYK()); },
        [](CPDF_GraphicsState& s) { s.SetFillOverprint(true); },
        [](CPDF_GraphicsState& s) { s.SetStrokeOverprint(true); },
        [](CPDF_GraphicsState& s) { s.SetOverprintMode(1); },
        [&](CPDF_GraphicsState& s) { s.SetBlackGeneration(doc.NewDict()); },
        [&](CPDF_GraphicsState& s) { s.SetUndercolorRemoval(doc.NewDict()); },
        [&](CPDF_GraphicsState& s) { s.SetTransfer(doc.NewName("Identity")); },
        [&](CPDF_GraphicsState& s) { s.SetHalftone(doc.NewDict()); },
        [](CPDF_GraphicsState& s) { s.SetHalftonePhase(1, 2); },
        [](CPDF_GraphicsState& s) { s.SetDashPattern(CPDF_DashPattern(0, {3})); },
        [](CPDF_GraphicsState& s) { s.SetFlatness(2); },
        [](CPDF_GraphicsState& s) { s.SetSmoothness(0.5); },
        [](CPDF_GraphicsState& s) { s.SetLineWidth(2); },
        [](CPDF_GraphicsState& s) { s.SetMiterLimit(2); },
        [](CPDF_GraphicsState& s) { s.SetLineCap(1); },
        [](CPDF_GraphicsState& s) { s.SetLineJoin(2); },
        [](CPDF_GraphicsState& s) { s.SetStrokeAdjustment(true); },
        [](CPDF_GraphicsState& s) { s.SetRenderingIntent("Perceptual"); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        CPDF_GraphicsState copy = original;
        EXPECT_EQ(original.GetShareCount(), 2);
        changes[i](copy);
        EXPECT_EQ(original.GetShareCount(), 1) << i;
        EXPECT_FALSE(copy.GetCore() == original.GetCore()) << i;
        EXPECT_TRUE(original.GetCore() == CPDF_GraphicsState().GetCore()) << i;
        copy.Reset();
        EXPECT_TRUE(copy.GetCore() == original.GetCore()) << i;
    }
    // Text-state setters run on the text state alone.
    CPDF_GraphicsState text = original;
    text.GetTextState().SetLeading(3);
    EXPECT_TRUE(text.SharesBody(original));
    EXPECT_EQ(original.GetTextState().GetLeading(), 0);
}

TEST(CPDF_GraphicsStateTest, ColourSpaceChangeEmptiesThePatternAndKeepsTheColour)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Object pattern = doc.ParseObject("<< /PatternType 2 /Shading << >> >>", 0);
    CPDF_GraphicsState s;
    s.SetFillColor(CPDF_Color(std::vector<double>{0.5, 0.25}.data(), 2));
    s.SetFillPattern(CPDF_Pattern(pattern));
    s.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    EXPECT_TRUE(s.GetFillPattern().IsEmpty());
    EXPECT_EQ(s.GetFillColor().GetNumComponents(), 2);
    EXPECT_EQ(s.GetFillColor().GetComponent(1), 0.25);

    s.ConcatMatrix(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    s.ConcatMatrix(GRPH_Matrix(1, 0, 0, 1, 10, 20));
    EXPECT_EQ(s.GetCTM(), GRPH_Matrix(2, 0, 0, 2, 20, 40));
}

TEST(CPDF_GraphicsStateTest, BodyEquality)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const CPDF_GraphicsState base;
    struct Case {
        const char* what;
        std::function<void(CPDF_GraphicsState&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"CTM within tolerance", [](CPDF_GraphicsState& s) { s.SetCTM(GRPH_Matrix(1 + 1e-6, 0, 0, 1, 0, 1e-6)); },
         true},
        {"CTM", [](CPDF_GraphicsState& s) { s.SetCTM(GRPH_Matrix(1, 0, 0, 1, 0, 1e-3)); }, false},
        {"fill colour within tolerance",
         [](CPDF_GraphicsState& s) {
             const double v = 1e-6;
             s.SetFillColor(CPDF_Color(&v, 1));
         },
         true},
        {"another identity function, deeply equal",
         [&](CPDF_GraphicsState& s) {
             s.SetTransfer(doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>", 0));
         },
         true},
        {"halftone without back end equals Null", [](CPDF_GraphicsState& s) { s.SetHalftone(GLOB_Object()); },
         true},
        {"transfer without back end", [](CPDF_GraphicsState& s) { s.SetTransfer(GLOB_Object()); }, false},
        {"dash exact", [](CPDF_GraphicsState& s) { s.SetDashPattern(CPDF_DashPattern(1e-9, {})); }, false},
        {"line width exact", [](CPDF_GraphicsState& s) { s.SetLineWidth(1 + 1e-9); }, false},
        {"intent", [](CPDF_GraphicsState& s) { s.SetRenderingIntent("Saturation"); }, false},
        {"device space family", [](CPDF_GraphicsState& s) { s.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceRGB()); },
         false},
        {"text state is not part of the body", [](CPDF_GraphicsState& s) { s.GetTextState().SetRise(4); }, true},
    };
    for (const Case& c : cases) {
        CPDF_GraphicsState s = base;
        c.change(s);
        EXPECT_EQ(s.GetCore() == base.GetCore(), c.equal) << c.what;
    }
}

TEST(CPDF_GraphicsStateTest, DeviceLineWidths)
{
    struct Case {
        double width;
        GRPH_Matrix ctm;
        double min, max;
    };
    const Case cases[] = {
        {2, GRPH_Matrix(3, 0, 0, 5, 0, 0), 6, 10},
        {0, GRPH_Matrix(3, 0, 0, 5, 0, 0), 0, 0},
        {2, GRPH_Matrix(0, 3, -3, 0, 7, 7), 6, 6},           // rotation with uniform scale
        {1, GRPH_Matrix(2, 0, 1, 1, 0, 0), 0.8740320489, 2.2882456113},  // skew: singular values
        {1, GRPH_Matrix(1, 1, 1, 1, 0, 0), 0, 2},            // singular
    };
    for (const Case& c : cases) {
        CPDF_GraphicsState s;
        s.SetLineWidth(c.width);
        s.SetCTM(c.ctm);
        double lo = -1, hi = -1;
        s.GetDeviceLineWidths(lo, hi);
        EXPECT_NEAR(lo, c.min, 1e-9) << c.ctm;
        EXPECT_NEAR(hi, c.max, 1e-9) << c.ctm;
    }
}

TEST(CPDF_GraphicsStateTest, DumpOfANewState)
{
    CPDF_GraphicsState s;
    std::ostringstream out;
    s.Dump(out);
    EXPECT_EQ(out.str(), "\n***** Graphics State *****\n"
                         "CTM                : [ 1 0 0 1 0 0 ]\n"
                         "Clip Path          : \n"
                         "Overprint mode     : Off\n"
                         "Fill color         : Color: 0 \n"
                         "Fill colorspace    : ColorSpace: DeviceGray\n"
                         "Fill pattern       : <null pattern>\n"
                         "Fill Overprint     : False\n"
                         "Stroke color       : Color: 0 \n"
                         "Stroke colorspace  : ColorSpace: DeviceGray\n"
                         "Stroke pattern     : <null pattern>\n"
                         "Stroke Overprint   : False\n"
                         "Line Width         : 1\n"
                         "Line Cap Style     : Butt End Caps\n"
                         "Line Join Style    : MiterJoins\n"
                         "Miter Limit        : 10\n"
                         "Dash Pattern       : [] 0\n"
                         "Stroke Adjustment  : False\n"
                         "Flatness           : 1\n"
                         "Smoothness         : 0.02\n"
                         "Black Generation   : -dict- (5 keys: /FunctionType /Domain /C0 /C1 /N)\n"
                         "Undercolor Removal : -dict- (5 keys: /FunctionType /Domain /C0 /C1 /N)\n"
                         "Gray Transfer      : -dict- (5 keys: /FunctionType /Domain /C0 /C1 /N)\n"
                         "Halftone           : null\n"
                         "Rendering Intent   : RelativeColorimetric\n"
                         "Halftone Phase     : [0,0]\n***** Text State *****\n"
                         "Font               : <null font>\n"
                         "Font Size          : 0\n"
                         "Character Spacing  : 0\n"
                         "Word Spacing       : 0\n"
                         "Horizontal Scaling : 100\n"
                         "Text Leading       : 0\n"
                         "Rendering Mode     : Fill\n"
                         "Text Rise          : 0\n"
                         "Text Matrix        : [ 1 0 0 1 0 0 ]\n"
                         "Line Matrix        : [ 1 0 0 1 0 0 ]\n");
    s.SetLineCap(7);
    s.SetOverprintMode(1);
    s.SetLineJoin(2);
    std::ostringstream changed;
    s.Dump(changed);
    EXPECT_NE(changed.str().find("Line Cap Style     : \n"), std::string::npos);
    EXPECT_NE(changed.str().find("Overprint mode     : On\n"), std::string::npos);
    EXPECT_NE(changed.str().find("Line Join Style    : Bevel Joins\n"), std::string::npos);
}

}  // namespace
