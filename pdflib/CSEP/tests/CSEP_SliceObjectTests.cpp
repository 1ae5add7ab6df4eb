// Slicing of images, inline images, Indexed spaces and shadings, the white
// blanks, and the refusals of the converter interface.

#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_NullConverter.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "CSEP/tests/CSEP_SliceTestSupport.h"
#include "GFIL/GFIL_FileSpec.h"

namespace {

using Objects = std::vector<GLOB_Object>;
using Inlines = std::vector<CPDF_InlineImage>;

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

class CSEP_SliceObjects : public CSEP_SliceTest {
protected:
    GLOB_Object Image(const std::string& samples, const std::string& entries, const std::string& filter = "")
    {
        return Stream(samples, "<< /Type /XObject /Subtype /Image " + entries + " >>", filter);
    }
    CPDF_InlineImage Inline(const std::string& samples, const std::string& dict, const std::string& filter = "")
    {
        return CPDF_InlineImage(Parse(dict), CPDF_ResourcesDict(0), StoredData(samples, filter));
    }
    Objects SliceImage(const GLOB_Object& image)
    {
        Objects plates;
        converter.SliceImage(CPDF_Image(image), plates);
        return plates;
    }
};

TEST_F(CSEP_SliceObjects, CmykImageSplitsIntoComplementedPlates)
{
    struct Case {
        std::string decode;
        std::string plateDecode;
    };
    for (const Case& c : std::vector<Case>{{"", "null"},
                                           {"/Decode [1 0 1 0 1 0 1 0]", "[ 1 0 ]"},
                                           {"/Decode [0 1 0 1 0 1 0 1]", "[ 0 1 ]"}}) {
        const Objects plates = SliceImage(Image(Bytes({0, 64, 128, 255, 10, 20, 30, 40}),
                                                "/Width 2 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8 " +
                                                    c.decode));
        ASSERT_EQ(plates.size(), 4u);
        const std::vector<std::string> expected = {Bytes({255, 245}), Bytes({191, 235}), Bytes({127, 225}),
                                                   Bytes({0, 215})};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(VX_StreamObjectBytes(plates[k]), expected[k]) << k;
            EXPECT_EQ(VX_EntryText(plates[k], "ColorSpace"), "DeviceGray");
            EXPECT_EQ(VX_EntryText(plates[k], "Subtype"), "Image");
            EXPECT_EQ(VX_EntryText(plates[k], "Width"), "2");
            EXPECT_EQ(VX_EntryText(plates[k], "BitsPerComponent"), "8");
            EXPECT_EQ(VX_EntryText(plates[k], "Filter"), "FlateDecode");
            EXPECT_EQ(VX_EntryText(plates[k], "Decode"), c.plateDecode);
        }
    }
}

TEST_F(CSEP_SliceObjects, OneBitPlatesAreFaxEncodedUnlessUncompressed)
{
    // 8 pixels of 4 one-bit components: component k of pixel p is bit k of p.
    std::string samples;
    for (int byte = 0; byte < 4; ++byte) {
        int value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int pixel = byte * 2 + bit / 4, component = bit % 4;
            value = value << 1 | ((pixel >> component) & 1);
        }
        samples.push_back(static_cast<char>(value));
    }
    const GLOB_Object image = Image(samples, "/Width 8 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 1");
    const Objects fax = SliceImage(image);
    ASSERT_EQ(fax.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        int expected = 0;
        for (int pixel = 0; pixel < 8; ++pixel)
            expected = expected << 1 | (((pixel >> k) & 1) ^ 1);
        EXPECT_EQ(VX_StreamObjectBytes(fax[k]), std::string(1, static_cast<char>(expected))) << k;
        EXPECT_EQ(VX_EntryText(fax[k], "Filter"), "CCITTFaxDecode");
        const GLOB_Object parms = fax[k].Get("DecodeParms");
        EXPECT_EQ(VX_EntryText(parms, "K"), "-1");
        EXPECT_EQ(VX_EntryText(parms, "Columns"), "8");
        EXPECT_EQ(VX_EntryText(parms, "Rows"), "1");
    }
    context.SetUncompressed(1);
    const Objects plain = SliceImage(image);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(VX_EntryText(plain[0], "Filter"), "null");
    EXPECT_EQ(VX_StreamObjectBytes(plain[0], 1), VX_StreamObjectBytes(fax[0]));
}

TEST_F(CSEP_SliceObjects, SixteenBitSamplesAreComplementedWhole)
{
    const Objects plates = SliceImage(Image(Bytes({0, 0, 0x12, 0x34, 0xFF, 0xFF, 0x80, 0x01}),
                                            "/Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 16"));
    ASSERT_EQ(plates.size(), 4u);
    EXPECT_EQ(VX_StreamObjectBytes(plates[0]), Bytes({0xFF, 0xFF}));
    EXPECT_EQ(VX_StreamObjectBytes(plates[1]), Bytes({0xED, 0xCB}));
    EXPECT_EQ(VX_StreamObjectBytes(plates[2]), Bytes({0, 0}));
    EXPECT_EQ(VX_StreamObjectBytes(plates[3]), Bytes({0x7F, 0xFE}));
    EXPECT_EQ(VX_EntryText(plates[3], "BitsPerComponent"), "16");
}

TEST_F(CSEP_SliceObjects, UnsplittableDepthsAreRefusedBeforeAnyPlate)
{
    context.SetUseTempFiles(1);
    const GLOB_Object image = Image(std::string(6, 'x'), "/Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 12");
    Objects plates{GLOB_Object()};
    try {
        converter.SliceImage(CPDF_Image(image), plates);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1129001);
    }
    EXPECT_TRUE(plates.empty());
    EXPECT_TRUE(context.GetTempFiles().empty());
}

TEST_F(CSEP_SliceObjects, TemporaryFilesHoldThePlatesUntilTheJobGoes)
{
    context.SetUseTempFiles(1);
    const Objects plates = SliceImage(Image(Bytes({0, 64, 128, 255}),
                                            "/Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8"));
    ASSERT_EQ(plates.size(), 4u);
    const std::vector<GFIL_FileSpec> files = context.GetTempFiles();
    ASSERT_EQ(files.size(), 4u);
    const std::vector<int> levels = {255, 191, 127, 0};
    std::vector<std::string> paths;
    for (size_t k = 0; k < 4; ++k) {
        paths.push_back(GLIB_WideToNarrow(GFIL_FileSpecToPath(files[k])));
        EXPECT_EQ(VX_EntryText(plates[k], "FFilter"), "FlateDecode");
        EXPECT_NE(VX_EntryText(plates[k], "F"), "null");
        const GLOB_StreamData onDisk(files[k], 0, plates[k].Get("FFilter"), GLOB_Object());
        EXPECT_EQ(VX_ReadWholeStream(onDisk), Bytes({levels[k]}));
    }
    for (const std::string& path : paths)
        EXPECT_TRUE(GFIL_FileExists(GFIL_FileSpec(path)));
    // The converter holds the job too: the files go with the last holder.
    context = CSEP_SepJobContext();
    for (const std::string& path : paths)
        EXPECT_TRUE(GFIL_FileExists(GFIL_FileSpec(path)));
    converter.SetJobContext(CSEP_SepJobContext());
    for (const std::string& path : paths)
        EXPECT_FALSE(GFIL_FileExists(GFIL_FileSpec(path)));
}

TEST_F(CSEP_SliceObjects, OneColorantImagesGoToTheirPlateUndecoded)
{
    const std::string separation =
        "/ColorSpace [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0]"
        " /N 1 >>] /BitsPerComponent 8 /Width 2 /Height 1";
    struct Case {
        std::string entries;
        std::string colorant;
        bool keep;
        size_t plate;
        std::string decode;
    };
    const std::vector<Case> cases = {
        {separation, "Spot", false, 4, "[ 1 0 ]"},
        {separation + " /Decode [1 0]", "Spot", false, 4, "[ 0 1 ]"},
        {"/ColorSpace /DeviceGray /BitsPerComponent 8 /Width 2 /Height 1", "Black", true, 3, "null"},
        {"/ColorSpace /DeviceGray /BitsPerComponent 8 /Width 2 /Height 1 /Decode [1 0]", "Black", true, 3,
         "[ 1 0 ]"},
    };
    for (bool spool : {false, true}) {
        context.SetUseTempFiles(spool ? 1 : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entries + (spool ? " spooled" : ""));
            const std::string samples = "0102>";
            const GLOB_Object image = Image(samples, c.entries, "ASCIIHexDecode");
            Objects plates;
            converter.SliceImageForColorant(CPDF_Image(image), c.colorant, plates, c.keep);
            ASSERT_EQ(plates.size(), 5u);
            const GLOB_Object blank = plates[c.plate == 4 ? 0 : 4];
            for (size_t i = 0; i < 5; ++i) {
                if (i != c.plate) {
                    EXPECT_TRUE(Same(plates[i], blank)) << i;
                }
            }
            EXPECT_EQ(VX_StreamObjectBytes(blank), "\xFF");
            const GLOB_Object& plate = plates[c.plate];
            EXPECT_EQ(VX_EntryText(plate, "ColorSpace"), "DeviceGray");
            EXPECT_EQ(VX_EntryText(plate, "Decode"), c.decode);
            EXPECT_EQ(VX_EntryText(plate, "Subtype"), "Image");
            if (spool) {
                EXPECT_EQ(VX_EntryText(plate, "FFilter"), "ASCIIHexDecode");
                const GFIL_FileSpec file = context.GetTempFiles().back();
                EXPECT_EQ(VX_ReadWholeStream(GLOB_StreamData(file, 0, GLOB_Object(), GLOB_Object())), samples);
            } else {
                EXPECT_EQ(VX_EntryText(plate, "Filter"), "ASCIIHexDecode");
                EXPECT_EQ(VX_StreamObjectBytes(plate, 1), samples);
                EXPECT_EQ(VX_StreamObjectBytes(plate), Bytes({1, 2}));
            }
        }
    }
}

TEST_F(CSEP_SliceObjects, InlineImages)
{
    const CPDF_InlineImage cmyk = Inline(Bytes({0, 64, 128, 255}), "<< /W 1 /H 1 /CS /DeviceCMYK /BPC 8 >>");
    Inlines components;
    converter.SliceInlineImage(cmyk, components);
    ASSERT_EQ(components.size(), 4u);
    const std::vector<int> levels = {255, 191, 127, 0};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(VX_ObjectText(components[k].GetFilter()), "FlateDecode");
        EXPECT_EQ(VX_ReadWholeStream(components[k].GetStreamData()), Bytes({levels[k]}));
        EXPECT_EQ(components[k].GetImageObjects().colorSpace.GetFamilyName(), "DeviceGray");
        EXPECT_EQ(components[k].GetImageObjects().bitsPerComponent, 8);
    }

    // One colorant: a copy with the source's data on its plate, blanks elsewhere.
    const CPDF_InlineImage gray = Inline("10>", "<< /W 1 /H 1 /CS /G /BPC 8 /F /AHx >>", "ASCIIHexDecode");
    Inlines plates;
    converter.SliceInlineImageForColorant(gray, "Black", plates, true);
    ASSERT_EQ(plates.size(), 5u);
    EXPECT_EQ(VX_ReadWholeStream(plates[3].GetStreamData(), 1), "10>");
    EXPECT_EQ(VX_ReadWholeStream(plates[3].GetStreamData()), "\x10");
    EXPECT_EQ(VX_ObjectText(plates[3].GetFilter()), "ASCIIHexDecode");
    EXPECT_EQ(VX_ReadWholeStream(plates[0].GetStreamData()), "\xFF");

    // A mask reaches every plate, unchanged.
    const CPDF_InlineImage mask = Inline("\xF0", "<< /W 8 /H 1 /IM true >>");
    converter.ReplicateInlineImage(mask, 5, plates, true);
    ASSERT_EQ(plates.size(), 5u);
    for (const CPDF_InlineImage& plate : plates) {
        EXPECT_TRUE(plate.GetImageObjects().imageMask);
        EXPECT_EQ(VX_ReadWholeStream(plate.GetStreamData()), "\xF0");
    }

    const CPDF_InlineImage indexed = Inline("\x00", "<< /W 1 /H 1 /CS [/Indexed /DeviceRGB 1 <000000FFFFFF>] /BPC 8 >>");
    plates.clear();
    CSEP_ExpectFailure([&] { converter.SliceInlineImageForColorant(indexed, "Cyan", plates, false); }, 1129001,
                       "no indexed inline images yet.");
    ASSERT_EQ(plates.size(), 5u);
    EXPECT_FALSE(plates[0].IsNull());
    EXPECT_TRUE(plates[1].IsNull());
}

TEST_F(CSEP_SliceObjects, IndexedSpacesSplitTheirLookup)
{
    Objects spaces{Parse("/Existing")};
    converter.SliceIndexedSpace(CPDF_ColorSpace(Parse("[/Indexed /DeviceCMYK 1 <000000FFFF000000>]")), spaces,
                                false);
    ASSERT_EQ(spaces.size(), 5u);
    const std::vector<std::string> lookups = {"\xFF\x00", "\xFF\xFF", "\xFF\xFF", std::string("\x00\xFF", 2)};
    for (size_t k = 0; k < 4; ++k) {
        const GLOB_Object& space = spaces[k + 1];
        EXPECT_EQ(VX_ObjectText(space.GetAt(0)), "Indexed");
        EXPECT_EQ(VX_ObjectText(space.GetAt(1)), "DeviceGray");
        EXPECT_EQ(VX_ObjectText(space.GetAt(2)), "1");
        EXPECT_EQ(VX_StreamObjectBytes(space.GetAt(3)), std::string(lookups[k].data(), 2)) << k;
    }
    Objects gray;
    converter.SliceIndexedSpace(CPDF_ColorSpace(Parse("[/Indexed /DeviceGray 2 <102030>]")), gray, true);
    ASSERT_EQ(gray.size(), 1u);
    EXPECT_EQ(VX_StreamObjectBytes(gray[0].GetAt(3)), "\x10\x20\x30");
    // A short lookup gives short plates.
    Objects shortLookup;
    converter.SliceIndexedSpace(CPDF_ColorSpace(Parse("[/Indexed /DeviceRGB 3 <102030>]")), shortLookup, false);
    ASSERT_EQ(shortLookup.size(), 3u);
    EXPECT_EQ(VX_StreamObjectBytes(shortLookup[2].GetAt(3)), "\xCF");
}

TEST_F(CSEP_SliceObjects, ShadingsWithFunctions)
{
    const GLOB_Object axial = Parse(
        "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 1 0] /Domain [0 1] /Extend [true true]"
        " /Background [0.2 0 0 1]"
        " /Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0.5 0 1] /N 1 >> >>");
    Objects shadings;
    converter.SliceShading(axial, shadings);
    ASSERT_EQ(shadings.size(), 4u);
    const std::vector<std::string> backgrounds = {"[ 0.8 ]", "[ 1 ]", "[ 1 ]", "[ 0 ]"};
    const std::vector<std::string> ends = {"[ 0 ]", "[ 0.5 ]", "[ 1 ]", "[ 0 ]"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(VX_EntryText(shadings[k], "ShadingType"), "2");
        EXPECT_EQ(VX_EntryText(shadings[k], "ColorSpace"), "DeviceGray");
        EXPECT_EQ(VX_EntryText(shadings[k], "Coords"), "[ 0 0 1 0 ]");
        EXPECT_EQ(VX_EntryText(shadings[k], "Extend"), "[ true true ]");
        EXPECT_EQ(VX_EntryText(shadings[k], "Background"), backgrounds[k]);
        EXPECT_EQ(VX_EntryText(shadings[k].Get("Function"), "C1"), ends[k]);
    }

    const GLOB_Object calculator =
        Stream("{ 0.5 mul }", "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>");
    const GLOB_Object separation = source.NewDict(4, false);
    iCSEP_Put(separation, "ShadingType", source.NewInteger(3));
    iCSEP_Put(separation, "ColorSpace",
              Parse("[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0]"
                    " /C1 [0 1 0 0] /N 1 >>]"));
    iCSEP_Put(separation, "Coords", Parse("[0 0 0 1 1 5]"));
    iCSEP_Put(separation, "Function", calculator);
    Objects one;
    converter.SliceShading(separation, one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(VX_EntryText(one[0].Get("Function"), "FunctionType"), "4");
    EXPECT_EQ(CSEP_Tokens(VX_StreamObjectBytes(one[0].Get("Function"))),
              CSEP_Tokens("{ 0.5 mul 0 index 1 1 add 1 roll pop 1 exch sub }"));
}

TEST_F(CSEP_SliceObjects, MeshShadingsSplitPerComponent)
{
    // Free-form triangles, one byte per flag, coordinate and component.
    const std::string vertices = Bytes({0, 10, 20, 0, 255, 0, 0, 0,  //
                                        0, 90, 20, 128, 0, 0, 0, 0,   //
                                        0, 50, 90, 0, 0, 64, 255, 0});
    const GLOB_Object mesh =
        Stream(vertices, "<< /ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerCoordinate 8 /BitsPerComponent 8"
                         " /BitsPerFlag 8 /Decode [0 100 0 100 0 1 0 1 0 1 0 1] /Background [0 0 0 0.25] >>");
    Objects plates;
    converter.SliceShading(mesh, plates);
    ASSERT_EQ(plates.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        std::string expected;
        for (size_t v = 0; v < 3; ++v) {
            expected += vertices.substr(v * 7, 3);
            expected.push_back(vertices[v * 7 + 3 + k]);
        }
        EXPECT_EQ(VX_StreamObjectBytes(plates[k]), expected) << k;
        EXPECT_EQ(VX_EntryText(plates[k], "Decode"), "[ 0 100 0 100 1 0 ]");
        EXPECT_EQ(VX_EntryText(plates[k], "ColorSpace"), "DeviceGray");
        EXPECT_EQ(VX_EntryText(plates[k], "BitsPerFlag"), "8");
    }
    EXPECT_EQ(VX_EntryText(plates[3], "Background"), "[ 0.75 ]");

    // A mesh with a Function keeps its data; only the Function is sliced.
    const std::string parametric = Bytes({0, 10, 20, 0, 0, 90, 20, 128, 0, 50, 90, 255});
    const GLOB_Object withFunction = Stream(
        parametric, "<< /ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerCoordinate 8 /BitsPerComponent 8"
                    " /BitsPerFlag 8 /Decode [0 100 0 100 0 1]"
                    " /Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >> >>");
    Objects sliced;
    converter.SliceShading(withFunction, sliced);
    ASSERT_EQ(sliced.size(), 4u);
    EXPECT_EQ(VX_StreamObjectBytes(sliced[2]), parametric);
    EXPECT_EQ(VX_EntryText(sliced[2], "Decode"), "[ 0 100 0 100 0 1 ]");
    EXPECT_EQ(VX_EntryText(sliced[2].Get("Function"), "C0"), "[ 1 ]");

    // A Decode short of the components is refused before anything is made.
    const GLOB_Object shortDecode =
        Stream(vertices, "<< /ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerCoordinate 8 /BitsPerComponent 8"
                         " /BitsPerFlag 8 /Decode [0 100 0 100 0 1] >>");
    Objects none;
    try {
        converter.SliceShading(shortDecode, none);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128012) << GLIB_WideToNarrow(e.GetMessage());
    }
    EXPECT_TRUE(none.empty());
}

TEST_F(CSEP_SliceObjects, BlanksAreWhite)
{
    const GLOB_Object first = converter.MakeBlankImage();
    EXPECT_FALSE(Same(first, converter.MakeBlankImage()));
    EXPECT_EQ(VX_StreamObjectBytes(first), "\xFF");
    EXPECT_EQ(VX_ReadWholeStream(converter.MakeBlankInlineImage().GetStreamData()), "\xFF");
    context.SetUncompressed(1);
    const GLOB_Object space = converter.MakeBlankIndexedSpace(3);
    EXPECT_EQ(VX_StreamObjectBytes(space.GetAt(3)), "\xFF\xFF\xFF");
    EXPECT_EQ(VX_EntryText(space.GetAt(3), "Filter"), "null");
    const GLOB_Object blank = converter.MakeBlankShading(
        Parse("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function << /FunctionType 2"
              " /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>"));
    EXPECT_EQ(VX_EntryText(blank.Get("Function"), "Range"), "[ 1 1 ]");
}

TEST_F(CSEP_SliceObjects, ConvertersRefuseWhatTheyCannotSeparate)
{
    const CPDF_GraphicsState state;
    const CPDF_Image image(Image("\x00", "/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8"));
    const CPDF_InlineImage inlineImage = Inline("\x00", "<< /W 1 /H 1 /CS /G /BPC 8 >>");
    const CPDF_ColorSpace indexed(Parse("[/Indexed /DeviceRGB 0 <000000>]"));
    const GLOB_Object shading = Parse("<< /ShadingType 2 >>");
    CSEP_NullConverter null;
    for (CSEP_ToPressSpaceConverter* converterUnderTest :
         std::vector<CSEP_ToPressSpaceConverter*>{&converter, &null}) {
        const bool isNull = converterUnderTest == &null;
        const int code = isNull ? 1129003 : 1129001;
        const std::string prefix = isNull ? "" : "CSEP_TestSliceConverter";
        auto message = [&](const char* text) {
            return isNull ? std::string("Illegal method called on a CSEP_NullConverter.") : prefix + text;
        };
        Objects objects{Parse("1")};
        Inlines inlines;
        CSEP_ExpectFailure([&] { converterUnderTest->ConvertImage(image, state, objects); }, code,
                           message(" can't separate images yet."));
        CSEP_ExpectFailure([&] { converterUnderTest->ConvertInlineImage(inlineImage, state, inlines); }, code,
                           message(" can't separate inline images yet."));
        CSEP_ExpectFailure([&] { converterUnderTest->ConvertIndexedSpace(indexed, state, objects); }, code,
                           message(" can't separate indexed spaces yet."));
        CSEP_ExpectFailure([&] { converterUnderTest->ConvertShading(shading, state, objects); }, code,
                           message(" can't separate shading dictionaries yet."));
        EXPECT_EQ(objects.size(), 1u);
        EXPECT_TRUE(inlines.empty());
    }
    CPDF_Color press(4);
    CSEP_ExpectFailure([&] { null.ConvertColor(CPDF_Color(1), press); }, 1129003,
                       "Illegal method called on a CSEP_NullConverter.");
    EXPECT_EQ(std::string(null.GetName()), "CSEP_NullConverter");
}

}  // namespace
