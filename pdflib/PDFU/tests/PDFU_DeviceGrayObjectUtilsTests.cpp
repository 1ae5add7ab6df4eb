// Gray images, Indexed spaces, shadings and functions of one level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFU/PDFU_DeviceGrayObjectUtils.h"
#include "testsupport/VX_ObjectText.h"

namespace {

class PDFU_DeviceGray : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    GLOB_Object Stream(const std::string& bytes, const std::string& dict) const
    {
        return doc.NewStream(GLOB_StreamData(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeCopy,
                                             GLOB_Object(), GLOB_Object()),
                             Parse(dict));
    }
};

template <class Call>
void ExpectFailure(Call call, int code, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), code);
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), message);
    }
}

TEST_F(PDFU_DeviceGray, OnePixelImages)
{
    struct Case {
        double level;
        bool real;
        std::string sample;
    };
    const std::vector<Case> cases = {
        {255, false, "\xFF"}, {0, false, std::string(1, '\0')}, {0x1FF, false, "\xFF"},
        {0.5, true, "\x80"},  {1.0, true, "\xFF"},              {0.0, true, std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        GLOB_Object image;
        if (c.real)
            PDFU_MakeDeviceGrayImage(c.level, doc, image);
        else
            PDFU_MakeDeviceGrayImage(static_cast<int32_t>(c.level), doc, image);
        ASSERT_EQ(image.GetType(), GLOB_TypeStream);
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"Type", "XObject"}, {"Subtype", "Image"}, {"Width", "1"}, {"Height", "1"},
                 {"ColorSpace", "DeviceGray"}, {"BitsPerComponent", "8"}, {"Filter", "FlateDecode"}})
            EXPECT_EQ(VX_EntryText(image, key), text) << key;
        EXPECT_EQ(VX_StreamObjectBytes(image), c.sample) << c.level;

        CPDF_InlineImage inlineImage;
        if (c.real)
            PDFU_MakeDeviceGrayImageValue(c.level, doc, inlineImage);
        else
            PDFU_MakeDeviceGrayImageValue(static_cast<int32_t>(c.level), doc, inlineImage);
        const CPDF_InlineImage::Params& params = inlineImage.GetImageObjects();
        EXPECT_EQ(params.width, 1);
        EXPECT_EQ(params.height, 1);
        EXPECT_EQ(params.bitsPerComponent, 8);
        EXPECT_EQ(params.colorSpace.GetFamilyName(), "DeviceGray");
        EXPECT_EQ(VX_ObjectText(inlineImage.GetFilter()), "FlateDecode");
        EXPECT_EQ(VX_ReadWholeStream(inlineImage.GetStreamData()), c.sample);
    }
}

TEST_F(PDFU_DeviceGray, IndexedSpaces)
{
    struct Case {
        int32_t count;
        bool compress;
        int32_t hival;
    };
    for (const Case& c : std::vector<Case>{{3, false, 2}, {3, true, 2}, {256, false, 255}, {0, false, 0}, {1000, true, 255}}) {
        GLOB_Object space;
        PDFU_MakeDeviceGrayIndexedSpace(c.count, 255, doc, c.compress, space);
        ASSERT_EQ(space.GetType(), GLOB_TypeArray);
        EXPECT_EQ(VX_ObjectText(space.GetAt(0)), "Indexed");
        EXPECT_EQ(VX_ObjectText(space.GetAt(1)), "DeviceGray");
        EXPECT_EQ(VX_ObjectText(space.GetAt(2)), std::to_string(c.hival));
        const GLOB_Object lookup = space.GetAt(3);
        EXPECT_EQ(VX_StreamObjectBytes(lookup), std::string(static_cast<size_t>(c.hival + 1), '\xFF'));
        EXPECT_EQ(VX_EntryText(lookup, "Filter"), c.compress ? "FlateDecode" : "null");
    }
    GLOB_Object half;
    PDFU_MakeDeviceGrayIndexedSpace(2, 0.5, doc, false, half);
    EXPECT_EQ(VX_StreamObjectBytes(half.GetAt(3)), "\x80\x80");
}

TEST_F(PDFU_DeviceGray, AxialShadingGetsAConstantFunction)
{
    const GLOB_Object source = Parse(
        "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] /Domain [0 2] /Extend [true false]"
        " /BBox [0 0 10 10] /Background [0.2 0 0 1]"
        " /Function << /FunctionType 2 /Domain [0 2] /C0 [0 0 0 0] /C1 [1 1 0 0] /N 1 >> >>");
    GLOB_Object gray;
    PDFU_ConvertShadingToDeviceGray(source, 0.25, doc, true, gray);
    ASSERT_EQ(gray.GetType(), GLOB_TypeDict);
    EXPECT_EQ(VX_EntryText(gray, "ShadingType"), "2");
    EXPECT_EQ(VX_EntryText(gray, "ColorSpace"), "DeviceGray");
    EXPECT_EQ(VX_EntryText(gray, "Coords"), "[ 0 0 100 0 ]");
    EXPECT_EQ(VX_EntryText(gray, "Domain"), "[ 0 2 ]");
    EXPECT_EQ(VX_EntryText(gray, "Extend"), "[ true false ]");
    EXPECT_EQ(VX_EntryText(gray, "BBox"), "[ 0 0 10 10 ]");
    EXPECT_EQ(VX_EntryText(gray, "Background"), "[ 0.25 ]");
    const GLOB_Object function = gray.Get("Function");
    ASSERT_EQ(function.GetType(), GLOB_TypeStream);
    EXPECT_EQ(VX_EntryText(function, "FunctionType"), "0");
    EXPECT_EQ(VX_EntryText(function, "Domain"), "[ 0 2 ]");
    EXPECT_EQ(VX_EntryText(function, "Range"), "[ 0.25 0.25 ]");
    EXPECT_EQ(VX_EntryText(function, "Size"), "[ 1 ]");
    EXPECT_EQ(VX_EntryText(function, "BitsPerSample"), "8");
    EXPECT_EQ(VX_StreamObjectBytes(function), "\xFF");
}

TEST_F(PDFU_DeviceGray, FunctionShadingOfTwoInputs)
{
    const GLOB_Object source = Parse(
        "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [1 0 0 1 5 5]"
        " /Function [<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >>"
        " << /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >>"
        " << /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >>] >>");
    GLOB_Object gray;
    PDFU_ConvertShadingToDeviceGray(source, 1.0, doc, false, gray);
    EXPECT_EQ(VX_EntryText(gray, "Matrix"), "[ 1 0 0 1 5 5 ]");
    EXPECT_EQ(VX_EntryText(gray, "Domain"), "[ 0 1 0 1 ]");
    EXPECT_EQ(VX_EntryText(gray.Get("Function"), "Size"), "[ 1 1 ]");
    EXPECT_EQ(VX_EntryText(gray, "Background"), "null");
}

TEST_F(PDFU_DeviceGray, CoonsPatchMeshIsReencoded)
{
    // One patch of flag 0: 12 points of one byte per coordinate, then four
    // gray corners. The constant mesh keeps flag and points and stores every
    // colour as 0, which the range [v v] decodes to v.
    std::string patch(1, '\0');
    for (int i = 0; i < 24; ++i)
        patch.push_back(static_cast<char>(i * 10));
    const std::string colours = "\x10\x20\x30\x40";
    const GLOB_Object source =
        Stream(patch + colours, "<< /ShadingType 6 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8"
                                " /BitsPerFlag 8 /Decode [0 255 0 255 0 1] /Background [0.5] >>");
    GLOB_Object gray;
    PDFU_ConvertShadingToDeviceGray(source, 0.75, doc, false, gray);
    ASSERT_EQ(gray.GetType(), GLOB_TypeStream);
    EXPECT_EQ(VX_EntryText(gray, "ShadingType"), "6");
    EXPECT_EQ(VX_EntryText(gray, "ColorSpace"), "DeviceGray");
    EXPECT_EQ(VX_EntryText(gray, "BitsPerCoordinate"), "8");
    EXPECT_EQ(VX_EntryText(gray, "BitsPerComponent"), "8");
    EXPECT_EQ(VX_EntryText(gray, "BitsPerFlag"), "8");
    EXPECT_EQ(VX_EntryText(gray, "Decode"), "[ 0 255 0 255 0.75 0.75 ]");
    EXPECT_EQ(VX_EntryText(gray, "Function"), "null");
    EXPECT_EQ(VX_EntryText(gray, "Background"), "[ 0.75 ]");
    EXPECT_EQ(VX_StreamObjectBytes(gray), patch + std::string(4, '\0'));

    GLOB_Object compressed;
    PDFU_ConvertShadingToDeviceGray(source, 0.75, doc, true, compressed);
    EXPECT_EQ(VX_EntryText(compressed, "Filter"), "FlateDecode");
    EXPECT_EQ(VX_StreamObjectBytes(compressed), patch + std::string(4, '\0'));
}

TEST_F(PDFU_DeviceGray, Refusals)
{
    const GLOB_Object target = doc.NewDict(4, false);
    ExpectFailure([&] { PDFU_MakeDeviceGrayShading(Parse("<< /ShadingType 8 >>"), target); }, 1128012,
                  "Unknown shading type.");
    // The entries put before the failure stay.
    EXPECT_EQ(VX_EntryText(target, "ColorSpace"), "DeviceGray");
    ExpectFailure([&] { PDFU_MakeDeviceGrayShading(Parse("<< /ShadingType 2.0 >>"), target); }, 1128012,
                  "Shading dictionary missing type");
    ExpectFailure([&] { PDFU_MakeDeviceGrayShading(Parse("[ 1 2 ]"), target); }, 1128012,
                  "Shading dictionary not a dictionary.");
    ExpectFailure(
        [&] {
            GLOB_Object out;
            PDFU_MakeConstantFunction(GLOB_Object(), 1.0, doc, out);
        },
        1128008, "Function domain should be type Array, encountered Null");
}

}  // namespace
