// The colour spaces and colorants that resources and everything nested in
// them use, and the nested list in a growable array.

#include <gtest/gtest.h>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "testsupport/VX_LogCapture.h"

namespace {

class UsedColorsTest : public ::testing::Test {
protected:
    // Indirect streams from text: "<< dict >>" becomes a stream with that dictionary.
    GLOB_Object Stream(const char* dict) const
    {
        return doc.NewStream(GLOB_StreamData(std::string()), doc.ParseObject(dict, 0));
    }

    static std::string Families(const CPDF_ColorSpaceList& colorSpaces)
    {
        std::string text;
        for (const CPDF_ColorSpace& colorSpace : colorSpaces)
            text += colorSpace.GetFamilyName() + ";";
        return text;
    }

    static std::string Joined(const std::vector<std::string>& names)
    {
        std::string text;
        for (const std::string& name : names)
            text += name + ";";
        return text;
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(UsedColorsTest, ColourSpacesOfOneResourcesObjectInCategoryOrder)
{
    const GLOB_Object resources = doc.ParseObject(
        "<< /XObject << /Mask null /Im1 null /Im2 null /Im3 null /Fm null /Bad << /Subtype /Image >> >>"
        "   /Pattern << /P0 5 /P1 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /CalRGB >> >>"
        "               /P2 << /PatternType 2 /Shading 3 >> >>"
        "   /ColorSpace << /CS1 [/Separation /Spot1 /DeviceCMYK 1] >>"
        "   /Shading << /Sh1 << /ShadingType 1 /ColorSpace /DeviceGray >> /Sh2 7 >> >>",
        0);
    const GLOB_Object xobjects = resources.Get(CPDF_PdfKeyXObject);
    xobjects.PutCopied("Mask", Stream("<< /Subtype /Image /ImageMask true /ColorSpace /DeviceRGB >>"));
    xobjects.PutCopied("Im1", Stream("<< /Subtype /Image /ImageMask false /ColorSpace /DeviceCMYK >>"));
    xobjects.PutCopied("Im2", Stream("<< /Subtype /Image /ColorSpace /DeviceCMYK >>"));
    xobjects.PutCopied("Im3", Stream("<< /Subtype /Image /ImageMask 1 /ColorSpace /Lab >>"));
    xobjects.PutCopied("Fm", Stream("<< /Subtype /Form /ColorSpace /DeviceRGB >>"));

    VX_LogCapture log;
    CPDF_ColorSpaceList used;
    CPDF_ResourcesDict(resources).GetUsedColorSpaces(used, true, true);
    EXPECT_EQ(Families(used), "DeviceGray;Separation;DeviceCMYK;DeviceCMYK;Lab;CalRGB;");
    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_WARNING);
    EXPECT_EQ(log.Formatted()[0].substr(log.Formatted()[0].find("): ") + 3),
              "Found invalid xObject: -dict- (1 keys: /Subtype)");
    EXPECT_EQ(log.Formatted()[1].substr(log.Formatted()[1].find("): ") + 3), "Found invalid pattern: 5");

    // Without the clear flag the list grows; device spaces paint no named colorants.
    CPDF_ResourcesDict(resources).GetUsedColorSpaces(used, true, false);
    EXPECT_EQ(used.size(), 12u);
    std::vector<std::string> colorants{"Keep"};
    CPDF_ResourcesDict(resources).GetUsedColorants(colorants, true, false, true);
    EXPECT_EQ(Joined(colorants), "Keep;Spot1;");
}

TEST_F(UsedColorsTest, ColorantsOfEverythingNestedEachOnce)
{
    const GLOB_Object page = doc.ParseObject(
        "<< /ColorSpace << /A [/Separation /Spot1 /DeviceCMYK 1] /B [/Separation /All /DeviceCMYK 1]"
        "                  /C [/DeviceN [/Cyan /None /Spot2] /DeviceCMYK 1] /D [/Separation /Black /DeviceGray 1] >>"
        "   /XObject << /Fm null >> >>",
        0);
    const GLOB_Object form = Stream("<< /Subtype /Form /Resources << /XObject << /Im null >> >> >>");
    form.Get(CPDF_PdfKeyResources)
        .Get(CPDF_PdfKeyXObject)
        .PutCopied("Im", Stream("<< /Subtype /Image /ColorSpace [/Indexed [/Separation /Spot1 /DeviceGray 1] 1 <00ff>] >>"));
    form.Get(CPDF_PdfKeyResources).PutCopied(CPDF_PdfKeyColorSpace,
                                             doc.ParseObject("<< /E [/Separation /Spot3 /DeviceGray 1] >>", 0));
    page.Get(CPDF_PdfKeyXObject).PutCopied("Fm", form);

    const CPDF_ResourcesDict resources(page);
    std::vector<std::string> colorants;
    resources.GetUsedColorants(colorants, false, true, false);
    EXPECT_EQ(Joined(colorants), "Spot1;Spot2;Spot3;");
    resources.GetUsedColorants(colorants, false, true, true);
    EXPECT_EQ(Joined(colorants), "Spot1;Cyan;Spot2;Black;Spot3;");
    resources.GetUsedColorants(colorants, true, true, true);
    EXPECT_EQ(Joined(colorants), "Spot1;Cyan;Spot2;Black;");

    CPDF_ColorSpaceList used;
    resources.GetUsedColorSpaces(used, false, true);
    EXPECT_EQ(used.size(), 6u);

    // An unreadable colour space anywhere below passes its error on.
    form.Get(CPDF_PdfKeyResources).Get(CPDF_PdfKeyColorSpace).PutCopied("F", doc.NewName("Spot"));
    EXPECT_THROW(resources.GetUsedColorants(colorants, false, true, false), CPDF_Exception);
}

TEST_F(UsedColorsTest, NestedResourcesInAGrowableArray)
{
    const GLOB_Object inner = Stream("<< /Subtype /Form /Resources << >> >>");
    const GLOB_Object outer = Stream("<< /Type /XObject /Subtype /Form /Resources << /XObject << >> >> >>");
    outer.Get(CPDF_PdfKeyResources).Get(CPDF_PdfKeyXObject).PutCopied("B", inner);
    const GLOB_Object page = doc.ParseObject("<< /XObject << >> >>", 0);
    page.Get(CPDF_PdfKeyXObject).PutCopied("A", outer);
    const CPDF_ResourcesDict resources(page, CPDF_RCO_All);

    CPDF_ResourceList array(5);
    resources.GetNestedResources(array, CPDF_ROK_FormXObject);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0].GetCache(), resources.GetCache());
    EXPECT_EQ(array[1].GetOwnerKind(), CPDF_ROK_FormXObject);
    EXPECT_EQ(array[2].GetCache(), nullptr);
    resources.GetNestedResources(array, CPDF_ROK_TilingPattern);
    EXPECT_EQ(array.size(), 1u);

    // Resources that are no dictionary give an element with neither dictionary nor owner.
    inner.PutCopied(CPDF_PdfKeyResources, doc.NewInteger(1));
    resources.GetNestedResources(array, CPDF_ROK_FormXObject);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_TRUE(array[2].GetDictionary().IsEmpty());
    EXPECT_TRUE(array[2].GetOwner().IsEmpty());
}

}  // namespace
