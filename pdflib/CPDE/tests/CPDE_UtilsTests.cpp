// The form-flattening predicates, the OPI placeholder test and the tests for
// the registration colour (Separation "All").

#include <gtest/gtest.h>

#include "CPDE/CPDE_DontFlattenEmbeddingForms.h"
#include "CPDE/CPDE_FlattenFormsWithFonts.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDE_ElementParserTestSupport.h"
#include "CPDF/colour/CPDF_ColorSpace.h"

namespace {

CPDE_Element FormElement(const GLOB_Object& form, const GRPH_Matrix& ctm = GRPH_Matrix())
{
    CPDF_GraphicsState state;
    state.SetCTM(ctm);
    return CPDE_Element::MakeFormXObject("Fm", form, state, CPDF_MarkList(), CPDF_ResourcesDict());
}

const char* const kImage =
    "<< /Type /XObject /Subtype /Image /Width 100 /Height 100 /BitsPerComponent 8 /ColorSpace /DeviceGray >>";
const char* const kAllSpace =
    "[/Separation /All /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>]";

}  // namespace

TEST(CPDE_FlattenFormsWithFonts, FlattensFormsWhoseResourcesHaveFonts)
{
    CPDE_ParserFixture fx;
    CPDE_FlattenFormsWithFonts predicate;
    std::unique_ptr<CPDE_ElementPredicateBase> clone(predicate.Clone());
    const struct {
        const char* resources;
        bool flatten;
    } cases[] = {{"", false}, {"/Resources << /XObject << >> >>", false}, {"/Resources << /Font null >>", false},
                 {"/Resources << /Font << >> >>", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources);
        const GLOB_Object form =
            fx.Stream("", std::string("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] ") + c.resources + " >>");
        EXPECT_EQ(clone->ShouldFlatten(FormElement(form)), c.flatten);
    }
}

TEST(CPDE_DontFlattenEmbeddingForms, KeepsPlaceholdersAndPrivateForms)
{
    CPDE_ParserFixture fx;
    const CPDE_DontFlattenEmbeddingForms predicate(false, 0);
    std::unique_ptr<CPDE_ElementPredicateBase> clone(predicate.Clone());
    const char* const opi = "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /OPI << /1.3 << >> >> >>";
    EXPECT_FALSE(clone->ShouldFlatten(FormElement(fx.Stream("", opi))));
    EXPECT_TRUE(clone->ShouldFlatten(FormElement(fx.Stream("0 0 1 1 re f", opi))));
    EXPECT_TRUE(clone->ShouldFlatten(FormElement(fx.Form(""))));
    const GLOB_Object raster = fx.Stream(
        "0 0 1 1 re f", "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 1 1] /Matrix [1 0 0 1 0 0] /PieceInfo << /VAXO_RasterImage << "
                        "/Private << /Attributes << /BitsPerSample 1 >> >> >> >> >>");
    EXPECT_FALSE(clone->ShouldFlatten(FormElement(raster)));
    const GLOB_Object ceps = fx.Stream(
        "", "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 1 1] /Matrix [1 0 0 1 0 0] /PieceInfo << /VAXO_CepsData true >> >>");
    EXPECT_FALSE(clone->ShouldFlatten(FormElement(ceps)));
    // All OPI forms: any content.
    CPDE_DontFlattenEmbeddingForms all(true, 0);
    EXPECT_FALSE(all.ShouldFlatten(FormElement(fx.Stream("0 0 1 1 re f", opi))));
}

TEST(CPDE_GroupBlendsInProcessColours, OnlyRGBGreyAndLabGroupsBlendOtherwise)
{
    CPDE_ParserFixture fx;
    const GLOB_Object rgbProfile = fx.Stream("", "<< /N 3 >>");
    const GLOB_Object cmykProfile = fx.Stream("", "<< /N 4 >>");
    auto Icc = [&](const GLOB_Object& profile) {
        const GLOB_Object space = fx.Parse("[/ICCBased null]");
        space.GetImpl()->ArrayPut(space, 1, profile);
        const GLOB_Object group = fx.Parse("<< /S /Transparency >>");
        group.GetImpl()->DictPut(group, "CS", space);
        return group;
    };
    const struct {
        const char* group;
        bool process;
    } cases[] = {{"null", true},
                 {"<< /S /Transparency >>", true},
                 {"<< /S /Other /CS /DeviceRGB >>", true},
                 {"<< /S /Transparency /CS /DeviceCMYK >>", true},
                 {"<< /S /Transparency /CS /DeviceRGB /I true >>", false},
                 {"<< /S /Transparency /CS /DeviceGray >>", false},
                 {"<< /S /Transparency /CS [/CalRGB << /WhitePoint [0.95 1 1.09] >>] >>", false},
                 {"<< /S /Transparency /CS [/Lab << /WhitePoint [0.95 1 1.09] >>] >>", false},
                 {"<< /S /Transparency /CS [/ICCBased] >>", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(c.process, CPDE_GroupBlendsInProcessColours(fx.Parse(c.group)));
    }
    EXPECT_FALSE(CPDE_GroupBlendsInProcessColours(Icc(rgbProfile)));
    EXPECT_TRUE(CPDE_GroupBlendsInProcessColours(Icc(cmykProfile)));
}

TEST(CPDE_IsEmbeddingForm, PlaceholderContentByResolution)
{
    CPDE_ParserFixture fx;
    const GLOB_Object image = fx.Stream(std::string(10000, '\0'), kImage);
    const std::string opi =
        "<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /OPI << /1.3 << >> >> /Resources << /XObject << "
        ">> >> >>";
    auto Form = [&](const std::string& content) {
        const GLOB_Object form = fx.Stream(content, opi);
        form.Get("Resources").Get("XObject").GetImpl()->DictPut(form.Get("Resources").Get("XObject"), "Im", image);
        return CPDF_FormXObject(form);
    };
    const std::string placeholder = "q 0 0 200 200 re W n 200 0 0 200 0 0 cm /Im Do Q";
    // 100 samples over 200 units: 0.5 per unit.
    EXPECT_TRUE(CPDE_IsEmbeddingForm(Form(placeholder), GRPH_Matrix(), false, 72));
    EXPECT_FALSE(CPDE_IsEmbeddingForm(Form(placeholder + " 0 0 10 10 re f"), GRPH_Matrix(), false, 72));
    EXPECT_FALSE(CPDE_IsEmbeddingForm(Form(placeholder), GRPH_Matrix(), false, 0));
    EXPECT_FALSE(CPDE_IsEmbeddingForm(Form(placeholder), GRPH_Matrix(), false, 0.4));
    // The outer matrix enters: at 1/1000 the image has 500 samples per unit.
    EXPECT_FALSE(CPDE_IsEmbeddingForm(Form(placeholder), GRPH_Matrix(0.001, 0, 0, 0.001, 0, 0), false, 72));
    EXPECT_TRUE(CPDE_IsOPIPlaceholderContent(Form(placeholder + " BX EX /T MP"), GRPH_Matrix(), 72) == false);

    // A nested placeholder is fine; a fill after it in the outer form is not.
    const GLOB_Object inner = Form(placeholder).GetObject();
    const std::string outerDict =
        "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /OPI << >> /Resources << /XObject << >> >> >>";
    auto Outer = [&](const std::string& content, const GLOB_Object& nested) {
        const GLOB_Object form = fx.Stream(content, outerDict);
        form.Get("Resources").Get("XObject").GetImpl()->DictPut(form.Get("Resources").Get("XObject"), "In", nested);
        return CPDF_FormXObject(form);
    };
    EXPECT_TRUE(CPDE_IsEmbeddingForm(Outer("/In Do", inner), GRPH_Matrix(), false, 72));
    EXPECT_FALSE(CPDE_IsEmbeddingForm(Outer("/In Do 0 0 1 1 re f", inner), GRPH_Matrix(), false, 72));
    // A form that paints itself is no placeholder (and is not followed forever).
    const CPDF_FormXObject self = Outer("/In Do", fx.Form(""));
    self.GetObject().Get("Resources").Get("XObject").GetImpl()->DictPut(self.GetObject().Get("Resources").Get("XObject"),
                                                                        "In", self.GetObject());
    EXPECT_FALSE(CPDE_IsEmbeddingForm(self, GRPH_Matrix(), false, 72));
    // Without OPI entry never.
    EXPECT_FALSE(CPDE_IsEmbeddingForm(CPDF_FormXObject(fx.Form("")), GRPH_Matrix(), true, 72));
}

TEST(CPDF_IsSeparationAll, ExactColorantName)
{
    CPDE_ParserFixture fx;
    const struct {
        const char* space;
        bool all;
    } cases[] = {
        {kAllSpace, true},
        {"[/Separation /Alla /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]", false},
        {"[/Separation /Al /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]", false},
        {"[/DeviceN [/All] /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]", false},
        {"/DeviceCMYK", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space);
        EXPECT_EQ(CPDF_IsSeparationAll(CPDF_ColorSpace(fx.Parse(c.space))), c.all);
    }
}

TEST(CPDE_UsesSeparationAll, ByElementKind)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    fx.Add("ColorSpace", "CSA", fx.Parse(kAllSpace));
    fx.Add("XObject", "Im", fx.Stream(std::string(100, '\0'),
                                      "<< /Type /XObject /Subtype /Image /Width 10 /Height 10 /BitsPerComponent 8 "
                                      "/ColorSpace " + std::string(kAllSpace) + " >>"));
    fx.Add("XObject", "Mask", fx.Stream(std::string(20, '\0'),
                                        "<< /Type /XObject /Subtype /Image /Width 10 /Height 10 /ImageMask true >>"));
    const struct {
        const char* content;
        bool all;
    } cases[] = {
        {"/CSA CS 1 SC 0 0 m 1 1 l f", true},
        {"0 0 m 1 1 l S", false},
        {"BT /F1 12 Tf /CSA cs 1 sc (a) Tj /DeviceGray cs 0 g (b) Tj ET", true},
        {"BT /F1 12 Tf /Z MP (a) Tj /CSA cs 1 sc (b) Tj ET", false},
        {"/Im Do", true},
        {"/CSA cs 1 sc /Mask Do", false},
        {"/CSA cs 1 sc /T MP", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const std::vector<CPDE_Element> out = fx.Run(c.content);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(CPDE_UsesSeparationAll(out[0]), c.all);
    }
}
