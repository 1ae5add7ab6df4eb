// Mask kinds of images, the check of an image's soft mask, and the optional
// entries a form takes over from another.

#include <gtest/gtest.h>

#include <string>

#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/image/CPDF_Image.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

class SoftMaskTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Stream(const std::string& dict) const
    {
        return doc.NewStream(GLOB_StreamData(std::string("\x80")), doc.ParseObject(dict.c_str(), 0));
    }
};

TEST_F(SoftMaskTest, MaskKinds)
{
    const GLOB_Object stencil = Stream("<< /Width 1 /Height 1 /ImageMask true >>");
    const struct {
        GLOB_Object image;
        CPDF_MaskKind kind;
        const char* name;
    } rows[] = {
        {Stream("<< /Width 1 /Height 1 >>"), CPDF_MaskKindNone, "NoMask"},
        {Stream("<< /ImageMask true /SMask 1 >>"), CPDF_MaskKindImageMask, "ImageMask"},
        {Stream("<< /ImageMask false /Mask [0 1] >>"), CPDF_MaskKindColor, "MaskByColor"},
        {Stream("<< /Mask 5 >>"), CPDF_MaskKindNone, "NoMask"},  // another kind counts as absent
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CPDF_Image(row.image).GetMaskKind(), row.kind);
        EXPECT_EQ(CPDF_MaskKindName(row.kind), row.name);
    }
    const GLOB_Object byPosition = Stream("<< /Width 1 /Height 1 >>");
    byPosition.GetStreamDict().PutCopied("Mask", stencil);
    EXPECT_EQ(CPDF_Image(byPosition).GetMaskKind(), CPDF_MaskKindPosition);
    EXPECT_EQ(CPDF_MaskKindName(CPDF_MaskKindPosition), "MaskByPosition");
    const GLOB_Object soft = Stream("<< /Width 1 /Height 1 >>");
    soft.GetStreamDict().PutCopied("SMask", stencil);
    EXPECT_EQ(CPDF_Image(soft).GetMaskKind(), CPDF_MaskKindSoft);
    EXPECT_EQ(CPDF_MaskKindName(CPDF_MaskKindSoft), "SoftMask");
    EXPECT_EQ(CPDF_MaskKindName(5), "");
}

TEST_F(SoftMaskTest, ValidateSoftMask)
{
    const CPDF_ImageParams parent(doc.ParseObject("<< /Width 4 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>", 0));
    const std::string good = "/Type /XObject /Subtype /Image /Width 4 /Height 3 /ColorSpace /DeviceGray /BitsPerComponent 8";
    const struct {
        std::string dict;
        const char* message;
    } rows[] = {
        {"<< " + good + " >>", ""},
        {"<< " + good + " /Matte [0 0 0] >>", ""},
        // With /Matte a different size is the only finding, other faults aside.
        {"<< /Subtype /Form /Width 5 /Height 3 /Matte [0 0 0] >>",
         "The image Width/Height entry must identical to the parent image's Width/Height when the Matte entry is "
         "present."},
        {"<< /Width 9 /Height 9 /ColorSpace /DeviceGray /BitsPerComponent 8 >>",
         "The Subtype entry for an image soft mask must be Image."},
        {"<< /Subtype /Image /Width 4 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>",
         "The ColorSpace entry for an image soft mask must be DeviceGray."},
        {"<< /Subtype /Image /Width 4 /Height 3 /ColorSpace /NoSuchSpace /BitsPerComponent 8 >>",
         "The ColorSpace entry for an image soft mask must be DeviceGray."},
        {"<< /Subtype /Image /Width 4 /Height 3 /ColorSpace /DeviceGray >>",
         "The BitsPerComponent entry is required for image soft masks."},
        {"<< " + good + " /Mask [0 1] >>", "An image soft mask cannot contain a MaskByColor entry."},
    };
    for (const auto& row : rows) {
        std::string report = "old";
        EXPECT_EQ(CPDF_Image::ValidateSoftMask(CPDF_Image(Stream(row.dict)), parent, &report), *row.message == '\0')
            << row.dict;
        EXPECT_EQ(report, row.message) << row.dict;
    }

    // A soft mask with its own soft mask.
    const GLOB_Object nested = Stream("<< " + good + " >>");
    nested.GetStreamDict().PutCopied("SMask", Stream("<< " + good + " >>"));
    std::string report;
    EXPECT_FALSE(CPDF_Image::ValidateSoftMask(CPDF_Image(nested), parent, &report));
    EXPECT_EQ(report, "An image soft mask cannot contain a SoftMask entry.");
}

TEST_F(SoftMaskTest, FormCopiesOptionalEntries)
{
    const CPDF_FormXObject source(Stream("<< /XUID [1 2] /OPI << /1.3 << >> >> /LastModified (D:2020) /Name /F1 >>"));
    const CPDF_FormXObject alternate(Stream("<< /Subtype /Form >>"));
    source.SetViewAlternate(alternate.GetObject());
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const CPDF_FormXObject target(other.NewStream(GLOB_StreamData(std::string()), other.ParseObject("<< /XUID 9 >>", 0)));
    target.CopyOptionalEntries(source);
    EXPECT_EQ(target.GetXUID().GetType(), GLOB_TypeArray);
    EXPECT_EQ(target.GetXUID().GetImpl(), other.GetImpl());  // copied into the target's document
    EXPECT_TRUE(target.HasOPI());
    EXPECT_EQ(target.GetLastModified().GetText(), "D:2020");
    EXPECT_TRUE(target.HasViewAlternate());
    EXPECT_FALSE(target.HasName());  // not one of the copied entries

    // Entries the other form lacks stay as they are.
    const CPDF_FormXObject bare(Stream("<< >>"));
    const CPDF_FormXObject kept(Stream("<< /XUID [5] >>"));
    kept.CopyOptionalEntries(bare);
    EXPECT_EQ(kept.GetXUID().GetType(), GLOB_TypeArray);
    EXPECT_FALSE(kept.HasOPI());
}

}  // namespace
