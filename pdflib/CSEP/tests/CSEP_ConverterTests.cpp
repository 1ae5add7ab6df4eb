// The converters of each colour family: press colours, the plates their
// objects go to, shared and distinct blanks, and their refusals.

#include <memory>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_CIEBasedConverter.h"
#include "CSEP/CSEP_DeviceCMYKConverter.h"
#include "CSEP/CSEP_DeviceGrayConverter.h"
#include "CSEP/CSEP_DeviceNConverter.h"
#include "CSEP/CSEP_DeviceRGBConverter.h"
#include "CSEP/CSEP_SepNoneConverter.h"
#include "CSEP/CSEP_SeparationAllConverter.h"
#include "CSEP/CSEP_SeparationConverter.h"
#include "CSEP/CSEP_TilingPatternConverter.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "CSEP/tests/CSEP_SliceTestSupport.h"

namespace {

using Objects = std::vector<GLOB_Object>;
using Inlines = std::vector<CPDF_InlineImage>;

class CSEP_Converters : public CSEP_SliceTest {
protected:
    void Plates(const std::vector<std::string>& spots)
    {
        context.Init(target, spots);
    }
    template <class Converter>
    std::unique_ptr<Converter> Make()
    {
        auto converter = std::make_unique<Converter>();
        converter->SetJobContext(context);
        return converter;
    }
    // [/DeviceN [names] /DeviceCMYK { ... }] with a calculator tint transform.
    GLOB_Object DeviceN(const std::string& names, int count)
    {
        std::string program = "{";
        for (int i = 0; i < count; ++i)
            program += " pop";
        program += " 0 0 0 0 }";
        std::string domain;
        for (int i = 0; i < count; ++i)
            domain += " 0 1";
        const GLOB_Object space = Parse("[/DeviceN [" + names + "] /DeviceCMYK null]");
        space.GetImpl()->ArrayPut(space, 3,
                                  Stream(program, "<< /FunctionType 4 /Domain [" + domain +
                                                      " ] /Range [0 1 0 1 0 1 0 1] >>"));
        return space;
    }
    std::string Separation(const std::string& name)
    {
        return "[/Separation /" + name +
               " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>]";
    }
    GLOB_Object Image(const std::string& samples, const std::string& entries)
    {
        return Stream(samples, "<< /Type /XObject /Subtype /Image " + entries + " >>");
    }
    CPDF_InlineImage Inline(const std::string& samples, const std::string& dict)
    {
        return CPDF_InlineImage(Parse(dict), CPDF_ResourcesDict(0), StoredData(samples));
    }
};

TEST_F(CSEP_Converters, PressColours)
{
    Plates({"Gold"});
    struct Case {
        std::shared_ptr<CSEP_ToPressSpaceConverter> converter;
        GLOB_Object space;
        std::vector<double> source;
        std::vector<double> press;
    };
    const GLOB_Object gold = Parse(Separation("Gold"));
    const GLOB_Object black = Parse(Separation("Black"));
    const GLOB_Object all = Parse(Separation("All"));
    const GLOB_Object none = Parse(Separation("None"));
    auto icc = [&](const std::string& dict) {
        const GLOB_Object space = Parse("[/ICCBased null]");
        space.GetImpl()->ArrayPut(space, 1, Stream("profile", dict));
        return space;
    };
    const GLOB_Object iccRGB = icc("<< /N 3 /Alternate /DeviceRGB >>");
    const GLOB_Object iccCMYK = icc("<< /N 4 /Alternate /DeviceCMYK >>");
    const std::vector<Case> cases = {
        {Make<CSEP_DeviceRGBConverter>(), Parse("/DeviceRGB"), {1, 0, 0}, {0, 1, 1, 0, 0}},
        {Make<CSEP_DeviceRGBConverter>(), Parse("/DeviceRGB"), {0.2, 0.2, 0.2}, {0, 0, 0, 0.8, 0}},
        {Make<CSEP_DeviceRGBConverter>(), Parse("/DeviceRGB"), {1, 1, 1}, {0, 0, 0, 0, 0}},
        {Make<CSEP_DeviceGrayConverter>(), Parse("/DeviceGray"), {0.25}, {0, 0, 0, 0.75, 0}},
        {Make<CSEP_DeviceCMYKConverter>(), Parse("/DeviceCMYK"), {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4, 0}},
        {Make<CSEP_SeparationConverter>(), gold, {0.4}, {0, 0, 0, 0, 0.4}},
        {Make<CSEP_SeparationConverter>(), black, {0.4}, {0, 0, 0, 0.4, 0}},
        {Make<CSEP_SeparationAllConverter>(), all, {0.7}, {0.7, 0.7, 0.7, 0.7, 0.7}},
        {Make<CSEP_SepNoneConverter>(), none, {0.7}, {0, 0, 0, 0, 0}},
        {Make<CSEP_DeviceNConverter>(), DeviceN("/Magenta /Gold /Violet", 3), {0.2, 0.5, 0.9}, {0, 0.2, 0, 0, 0.5}},
        {Make<CSEP_CIEBasedConverter>(), iccRGB, {1, 0, 0}, {0, 1, 1, 0, 0}},
        {Make<CSEP_CIEBasedConverter>(), iccCMYK, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.converter->GetName()) + " " + VX_ObjectText(c.space));
        CPDF_Color press(5);
        try {
            c.converter->SetSourceColorSpace(CPDF_ColorSpace(c.space));
            c.converter->ConvertColor(CPDF_Color(c.source), press);
        } catch (const GLIB_Exception& e) {
            ADD_FAILURE() << GLIB_WideToNarrow(e.GetMessage());
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(press.GetComponent(i), c.press[static_cast<size_t>(i)], 1e-9) << i;
    }
}

TEST_F(CSEP_Converters, SpotColorantsFindTheirPlates)
{
    Plates({"Gold"});
    auto separation = Make<CSEP_SeparationConverter>();
    separation->SetSourceColorSpace(CPDF_ColorSpace(Parse(Separation("Gold"))));
    EXPECT_EQ(separation->GetPlateIndex(), 4);
    CSEP_ExpectFailure(
        [&] { separation->SetSourceColorSpace(CPDF_ColorSpace(Parse(Separation("Silver")))); }, 1129002,
        "Internal Error. Separation Silver is not in the list of separations to generate.");
    EXPECT_EQ(separation->GetPlateIndex(), 4);

    auto deviceN = Make<CSEP_DeviceNConverter>();
    deviceN->SetSourceColorSpace(CPDF_ColorSpace(DeviceN("/Magenta /Gold /Violet", 3)));
    ASSERT_EQ(deviceN->GetMappedCount(), 2);
    EXPECT_EQ(deviceN->GetPlateIndices()[0], 1);
    EXPECT_EQ(deviceN->GetComponentIndices()[0], 0);
    EXPECT_EQ(deviceN->GetPlateIndices()[1], 4);
    EXPECT_EQ(deviceN->GetComponentIndices()[1], 1);
    // A smaller space keeps the lists' size and remaps.
    deviceN->SetSourceColorSpace(CPDF_ColorSpace(DeviceN("/Cyan", 1)));
    EXPECT_EQ(deviceN->GetMappedCount(), 1);
    EXPECT_EQ(deviceN->GetPlateIndices().size(), 3u);
    EXPECT_EQ(deviceN->GetPlateIndices()[0], 0);
}

TEST_F(CSEP_Converters, CieNamesAndRefusals)
{
    const CSEP_CIEBasedConverter unset;
    EXPECT_EQ(std::string(unset.GetName()), "CSEP_CIEBasedConverter - colorspace not initialized");
    auto calRGB = Make<CSEP_CIEBasedConverter>();
    calRGB->SetSourceColorSpace(CPDF_ColorSpace(Parse("[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]")));
    Objects objects;
    CSEP_ExpectFailure([&] { calRGB->ConvertShading(Parse("<< /ShadingType 2 >>"), CPDF_GraphicsState(), objects); },
                       1129001, "CSEP_CIEBasedConverter - CalRGB can't separate shading dictionaries yet.");
    auto rgb = Make<CSEP_DeviceRGBConverter>();
    const CPDF_Image image(Image("\x00\x00\x00", "/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8"));
    CSEP_ExpectFailure([&] { rgb->ConvertImage(image, CPDF_GraphicsState(), objects); }, 1129001,
                       "CSEP_DeviceRGBConverter can't separate images yet.");
    EXPECT_TRUE(objects.empty());
}

TEST_F(CSEP_Converters, CmykObjectsLeaveSpotPlatesBlank)
{
    Plates({"Gold", "Silver"});
    auto cmyk = Make<CSEP_DeviceCMYKConverter>();
    const CPDF_GraphicsState state;
    Objects images;
    cmyk->ConvertImage(CPDF_Image(Image(std::string("\x00\x40\x80\xFF", 4),
                                        "/Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8")),
                       state, images);
    ASSERT_EQ(images.size(), 6u);
    EXPECT_EQ(VX_StreamObjectBytes(images[1]), "\xBF");
    EXPECT_EQ(VX_StreamObjectBytes(images[4]), "\xFF");
    EXPECT_FALSE(Same(images[4], images[5]));

    Objects spaces;
    cmyk->ConvertIndexedSpace(CPDF_ColorSpace(Parse("[/Indexed /DeviceCMYK 1 <000000FFFF000000>]")), state, spaces);
    ASSERT_EQ(spaces.size(), 6u);
    EXPECT_TRUE(Same(spaces[4], spaces[5]));
    EXPECT_EQ(VX_StreamObjectBytes(spaces[4].GetAt(3)), "\xFF\xFF");

    Objects shadings;
    cmyk->ConvertShading(Parse("<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 1 0] /Function"
                               " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >> >>"),
                         state, shadings);
    ASSERT_EQ(shadings.size(), 6u);
    EXPECT_TRUE(Same(shadings[4], shadings[5]));

    Inlines inlines;
    CSEP_ExpectFailure(
        [&] {
            cmyk->ConvertInlineImage(Inline("\x00", "<< /W 1 /H 1 /CS [/Indexed /DeviceCMYK 0 <00000000>] /BPC 8 >>"),
                                     state, inlines);
        },
        1129001, "no indexed inline images yet.");
    EXPECT_TRUE(inlines.empty());
    cmyk->ConvertInlineImage(Inline("\xF0", "<< /W 8 /H 1 /IM true >>"), state, inlines);
    ASSERT_EQ(inlines.size(), 6u);
    for (const CPDF_InlineImage& mask : inlines)
        EXPECT_TRUE(mask.GetImageObjects().imageMask);
}

TEST_F(CSEP_Converters, GrayObjectsGoToTheBlackPlate)
{
    Plates({});
    auto gray = Make<CSEP_DeviceGrayConverter>();
    const GLOB_Object shading = Parse("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function"
                                      " << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>");
    Objects shadings;
    gray->ConvertShading(shading, CPDF_GraphicsState(), shadings);
    ASSERT_EQ(shadings.size(), 4u);
    EXPECT_EQ(VX_EntryText(shadings[3], "ColorSpace"), "DeviceGray");
    EXPECT_EQ(VX_EntryText(shadings[3].Get("Function"), "C1"), "[ 1 ]");
    EXPECT_TRUE(Same(shadings[0], shadings[1]));
    EXPECT_TRUE(Same(shadings[1], shadings[2]));
    EXPECT_EQ(VX_EntryText(shadings[0].Get("Function"), "Range"), "[ 1 1 ]");

    Objects spaces;
    gray->ConvertIndexedSpace(CPDF_ColorSpace(Parse("[/Indexed /DeviceGray 1 <2080>]")), CPDF_GraphicsState(),
                              spaces);
    ASSERT_EQ(spaces.size(), 4u);
    EXPECT_EQ(VX_StreamObjectBytes(spaces[3].GetAt(3)), "\x20\x80");
    EXPECT_TRUE(Same(spaces[0], spaces[2]));
}

TEST_F(CSEP_Converters, DeviceNObjectsMapByName)
{
    Plates({"Gold"});
    auto deviceN = Make<CSEP_DeviceNConverter>();
    const GLOB_Object space = DeviceN("/Magenta /Gold /Violet", 3);
    const GLOB_Object image = Image(std::string("\x10\x20\x30", 3), "/Width 1 /Height 1 /BitsPerComponent 8");
    image.GetImpl()->DictPut(image, "ColorSpace", space);
    Objects images;
    deviceN->ConvertImage(CPDF_Image(image), CPDF_GraphicsState(), images);
    ASSERT_EQ(images.size(), 5u);
    EXPECT_EQ(VX_StreamObjectBytes(images[1]), "\xEF");
    EXPECT_EQ(VX_StreamObjectBytes(images[4]), "\xDF");
    EXPECT_EQ(VX_StreamObjectBytes(images[0]), "\xFF");
    EXPECT_FALSE(Same(images[0], images[2]));
    EXPECT_FALSE(Same(images[2], images[3]));

    const GLOB_Object shading = source.NewDict(4, false);
    shading.GetImpl()->DictPut(shading, "ShadingType", source.NewInteger(2));
    shading.GetImpl()->DictPut(shading, "ColorSpace", space);
    shading.GetImpl()->DictPut(shading, "Coords", Parse("[0 0 1 0]"));
    shading.GetImpl()->DictPut(shading, "Function", Parse("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0]"
                                                          " /C1 [1 0.5 0.25] /N 1 >>"));
    Objects shadings;
    deviceN->ConvertShading(shading, CPDF_GraphicsState(), shadings);
    ASSERT_EQ(shadings.size(), 5u);
    EXPECT_TRUE(Same(shadings[0], shadings[2]));
    EXPECT_TRUE(Same(shadings[2], shadings[3]));
    EXPECT_EQ(VX_EntryText(shadings[4].Get("Function"), "C1"), "[ 0.5 ]");
}

TEST_F(CSEP_Converters, AllAndNone)
{
    Plates({"Gold"});
    const GLOB_Object image = Image("\x40", "/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace " + Separation("All"));
    const GLOB_Object shading = Parse("<< /ShadingType 2 /ColorSpace " + Separation("All") +
                                      " /Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0]"
                                      " /C1 [1] /N 1 >> >>");
    auto all = Make<CSEP_SeparationAllConverter>();
    Objects images, shadings;
    all->ConvertImage(CPDF_Image(image), CPDF_GraphicsState(), images);
    ASSERT_EQ(images.size(), 5u);
    for (const GLOB_Object& plate : images)
        EXPECT_TRUE(Same(plate, images[0]));
    EXPECT_EQ(VX_StreamObjectBytes(images[0]), "\xBF");
    all->ConvertShading(shading, CPDF_GraphicsState(), shadings);
    ASSERT_EQ(shadings.size(), 5u);
    EXPECT_FALSE(Same(shadings[0], shadings[1]));
    EXPECT_EQ(VX_EntryText(shadings[4].Get("Function"), "C1"), "[ 0 ]");

    auto none = Make<CSEP_SepNoneConverter>();
    Objects blanks{Parse("1")};
    none->ConvertImage(CPDF_Image(image), CPDF_GraphicsState(), blanks);
    ASSERT_EQ(blanks.size(), 5u);
    EXPECT_EQ(VX_StreamObjectBytes(blanks[2]), "\xFF");
    Inlines inlines;
    none->ConvertInlineImage(Inline("\x40", "<< /W 1 /H 1 /CS /G /BPC 8 >>"), CPDF_GraphicsState(), inlines);
    ASSERT_EQ(inlines.size(), 5u);
    EXPECT_EQ(VX_ReadWholeStream(inlines[4].GetStreamData()), "\xFF");
}

TEST_F(CSEP_Converters, TilingPatternsPassMasksOnly)
{
    Plates({"Gold"});
    auto tiling = Make<CSEP_TilingPatternConverter>();
    Inlines inlines;
    tiling->ConvertInlineImage(Inline("\xF0", "<< /W 8 /H 1 /IM true >>"), CPDF_GraphicsState(), inlines);
    ASSERT_EQ(inlines.size(), 5u);
    EXPECT_EQ(VX_ReadWholeStream(inlines[3].GetStreamData()), "\xF0");
    Objects masks;
    tiling->ConvertImage(CPDF_Image(Image("\xF0", "/Width 8 /Height 1 /ImageMask true")), CPDF_GraphicsState(), masks);
    ASSERT_EQ(masks.size(), 5u);
    EXPECT_EQ(VX_StreamObjectBytes(masks[4]), "\xF0");
    EXPECT_EQ(VX_EntryText(masks[4], "ImageMask"), "true");

    const std::string refusal = "Illegal method called on a CSEP_TilingPatternConverter.";
    Objects none;
    CSEP_ExpectFailure(
        [&] {
            tiling->ConvertImage(CPDF_Image(Image("\x00", "/Width 1 /Height 1 /ColorSpace /DeviceGray"
                                                          " /BitsPerComponent 8")),
                                 CPDF_GraphicsState(), none);
        },
        1129003, refusal);
    EXPECT_TRUE(none.empty());
    CPDF_Color press(5);
    CSEP_ExpectFailure([&] { tiling->ConvertColor(CPDF_Color(1), press); }, 1129003, refusal);
}

}  // namespace
