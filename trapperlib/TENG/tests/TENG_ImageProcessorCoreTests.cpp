// The image core: colorants, the 512-sample average, the colour at a point,
// decoding with sub-sampling and the resolution it is raised to, saved
// samples, equivalence, shading rasters, and what bad images get.

#include <gtest/gtest.h>

#include <cmath>

#include "CPDE/CPDE_ShadingElement.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

const double kDpi = 100.0;

// Flate-compressed samples (the core's own filter chain decodes them).
GLOB_StreamData Flate(const std::string& samples)
{
    return GLOB_StreamData(samples.data(), static_cast<uint32_t>(samples.size()), GLOB_SourceModeFlate, GLOB_Object(),
                           GLOB_Object());
}

CPDE_Element FlateImage(const GLOB_Doc& doc, const std::string& dict, const std::string& samples,
                        const CPDF_GraphicsState& state)
{
    const std::string full = "<< /Type /XObject /Subtype /Image " + dict.substr(2);
    const GLOB_Object image = doc.NewStream(Flate(samples), doc.ParseObject(full.c_str(), 0));
    return CPDE_Element::MakeImageXObject("Im0", image, state, CPDF_MarkList(), CPDF_ResourcesDict());
}

iTENG_ImageProcessorCore Core(const TENG_TestSeparations& s, const CPDE_Element& element)
{
    return iTENG_ImageProcessorCore(s.names, s.spaces, s.colors, element, kDpi);
}

}  // namespace

TEST(TENG_ImageProcessorCore, AverageOfAWideImageReads750Samples)
{
    // 1000 x 10: a grid of 250 columns (step 4 from column 2) by 3 rows
    // (step 3 from row 2). The grid's pixels are 100, all others 255, so
    // only an average over exactly that grid gives gray 100 / 255.
    const GLOB_Doc doc = TENG_NewTestDoc();
    std::string samples(1000 * 10, '\xFF');
    for (int row = 2; row < 10; row += 3)
        for (int column = 2; column < 1000; column += 4)
            samples[static_cast<std::size_t>(row * 1000 + column)] = 100;
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    iTENG_ImageProcessorCore core =
        Core(s, TENG_ImageElement(doc, "<< /Width 1000 /Height 10 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                  samples, TENG_StateWithCTM(GRPH_Matrix(1000, 0, 0, 10, 0, 0))));
    std::vector<CPDF_PaintedColorant> average;
    core.GetAverageColor(average);
    ASSERT_EQ(average.size(), 4u);
    EXPECT_DOUBLE_EQ(average[3].tint, 1.0 - 100.0 / 255.0);
    EXPECT_EQ(average[3].tag, 1);
    EXPECT_EQ(core.GetSampleStep(), 1);

    // 16 x 32 = 512 pixels: every one is read.
    std::string small(16 * 32, '\0');
    small[0] = static_cast<char>(255);
    iTENG_ImageProcessorCore all =
        Core(s, TENG_ImageElement(doc, "<< /Width 16 /Height 32 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                  small, TENG_StateWithCTM(GRPH_Matrix(16, 0, 0, 32, 0, 0))));
    all.GetAverageColor(average);
    // mean = 255 / 512 -> 0 in integer division: black.
    EXPECT_DOUBLE_EQ(average[3].tint, 1.0);
}

TEST(TENG_ImageProcessorCore, GrayImagesPaintBlackInverted)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    // Decode [0 0.25]: sample 255 is gray 0.25.
    iTENG_ImageProcessorCore core = Core(
        s, TENG_ImageElement(doc, "<< /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray /Decode [0 0.25] >>",
                             std::string("\xFF\x00", 2), TENG_StateWithCTM(GRPH_Matrix(2, 0, 0, 1, 0, 0))));
    EXPECT_EQ(core.GetComponentOfSeparation(), (std::vector<int32_t>{-1, -1, -1, 0}));
    std::vector<CPDF_PaintedColorant> at;
    core.GetColorAt(GRPH_Point(0.25, 0.5), at);
    EXPECT_DOUBLE_EQ(at[3].tint, 0.75);
    EXPECT_EQ(at[0], (CPDF_PaintedColorant{0.0, 1, 0}));
    core.GetColorAt(GRPH_Point(0.75, 0.5), at);
    EXPECT_DOUBLE_EQ(at[3].tint, 1.0);
    // Far outside the unit square: the nearest corner pixel, column 0 row 0.
    core.GetColorAt(GRPH_Point(-0.5, 2.0), at);
    EXPECT_DOUBLE_EQ(at[3].tint, 0.75);
}

TEST(TENG_ImageProcessorCore, ColorantsOfSeparationAndDeviceNImages)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const CPDF_GraphicsState state = TENG_StateWithCTM(GRPH_Matrix(1, 0, 0, 1, 0, 0));
    iTENG_ImageProcessorCore all = Core(
        s, TENG_ImageElement(doc,
                             "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/Separation /All /DeviceCMYK "
                             "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>] >>",
                             std::string(1, '\x66'), state));
    EXPECT_TRUE(all.IsAllColorantMode());
    std::vector<CPDF_PaintedColorant> at;
    all.GetColorAt(GRPH_Point(0.5, 0.5), at);
    for (const CPDF_PaintedColorant& t : at)
        EXPECT_DOUBLE_EQ(t.tint, 0.4);

    const char* spotCyan = "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/DeviceN [/Spot /Cyan] /DeviceCMYK "
                           "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] >>";
    for (bool overprint : {false, true}) {
        iTENG_ImageProcessorCore deviceN =
            Core(s, TENG_ImageElement(doc, spotCyan, std::string("\x00\xFF", 2),
                                      TENG_StateWithCTM(GRPH_Matrix(), overprint)));
        EXPECT_EQ(deviceN.GetComponentOfSeparation(), (std::vector<int32_t>{1, -1, -1, -1}));
        deviceN.GetColorAt(GRPH_Point(0.5, 0.5), at);
        EXPECT_DOUBLE_EQ(at[0].tint, 1.0);
        EXPECT_EQ(at[1], (CPDF_PaintedColorant{0.0, overprint ? 0 : 1, 0}));
    }
}

TEST(TENG_ImageProcessorCore, SubSamplingStepsAndRaisedResolution)
{
    // 3000 x 3000 samples on a 10 x 10 unit square: 300 pixels per unit.
    // At 100 dpi (1.389 per unit) the step is 300 / (1.389 x 0.97) = 222;
    // raised to 2400 dpi (33.33 per unit) it is 9.
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    iTENG_ImageProcessorCore core = Core(
        s, FlateImage(doc, "<< /Width 3000 /Height 3000 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                      std::string(3000 * 3000, '\x40'), TENG_StateWithCTM(GRPH_Matrix(10, 0, 0, 10, 0, 0))));
    EXPECT_FALSE(core.IsLoaded());
    core.LoadRaster();
    EXPECT_EQ(core.GetSampleStep(), 222);
    EXPECT_EQ(core.GetRasterWidth(), 14u);  // ceil(3000 / 222)
    EXPECT_DOUBLE_EQ(core.GetNativeResolution(), 300.0);
    EXPECT_EQ(core.GetRaster()[0], 0x40);

    core.SetResolution(2400);
    EXPECT_FALSE(core.IsLoaded());
    EXPECT_NEAR(core.GetResolution(), 2400.0 / 72.0, 1e-9);
    core.LoadRaster();
    EXPECT_EQ(core.GetSampleStep(), 9);
    EXPECT_EQ(core.GetRasterWidth(), 334u);
    // A gain below 1 / 0.97 keeps the raster.
    core.SetResolution(2450);
    EXPECT_TRUE(core.IsLoaded());

    // 300 per unit along x, 600 along y: the step of x, the native resolution of y.
    iTENG_ImageProcessorCore tall = Core(
        s, FlateImage(doc, "<< /Width 3000 /Height 6000 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                      std::string(3000 * 6000, '\x40'), TENG_StateWithCTM(GRPH_Matrix(10, 0, 0, 10, 0, 0))));
    tall.LoadRaster();
    EXPECT_EQ(tall.GetSampleStep(), 222);
    EXPECT_DOUBLE_EQ(tall.GetNativeResolution(), 600.0);
}

TEST(TENG_ImageProcessorCore, LowBitDepthsAndIndexedImagesBecomeBytes)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    // One unit per pixel: nothing is sub-sampled.
    const CPDF_GraphicsState state = TENG_StateWithCTM(GRPH_Matrix(10, 0, 0, 2, 0, 0));
    // 1 bit, 10 per row: two bytes a row, the last six bits fill.
    iTENG_ImageProcessorCore bits = Core(
        s, TENG_ImageElement(doc, "<< /Width 10 /Height 2 /BitsPerComponent 1 /ColorSpace /DeviceGray >>",
                             std::string("\xA0\x40\xFF\xC0", 4), state));
    bits.LoadRaster();
    ASSERT_EQ(bits.GetRasterWidth() * bits.GetRasterHeight(), 20u);
    const std::vector<uint8_t> expected = {255, 0, 255, 0, 0, 0, 0, 0, 0, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(std::vector<uint8_t>(bits.GetRaster().begin(), bits.GetRaster().begin() + 20), expected);

    // Indexed 4 bits over DeviceCMYK: indices pass unscaled, the lookup gives the base's bytes.
    iTENG_ImageProcessorCore indexed = Core(
        s, TENG_ImageElement(doc,
                             "<< /Width 2 /Height 1 /BitsPerComponent 4 /ColorSpace [/Indexed /DeviceCMYK 2 "
                             "<00000000 10203040 FF00FF00>] >>",
                             std::string("\x21", 1), state));
    indexed.LoadRaster();
    EXPECT_EQ(indexed.GetRasterComponents(), 4u);
    EXPECT_EQ(indexed.GetRasterParams().GetColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(std::vector<uint8_t>(indexed.GetRaster().begin(), indexed.GetRaster().begin() + 8),
              (std::vector<uint8_t>{0xFF, 0, 0xFF, 0, 0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(indexed.GetComponentOfSeparation(), (std::vector<int32_t>{0, 1, 2, 3}));

    // 16 bits keep their high byte.
    iTENG_ImageProcessorCore deep = Core(
        s, TENG_ImageElement(doc, "<< /Width 2 /Height 1 /BitsPerComponent 16 /ColorSpace /DeviceGray >>",
                             std::string("\x12\x34\xAB\xCD", 4), state));
    deep.LoadRaster();
    EXPECT_EQ(deep.GetRaster()[0], 0x12);
    EXPECT_EQ(deep.GetRaster()[1], 0xAB);
}

TEST(TENG_ImageProcessorCore, ReleasedRasterComesBackFromSavedSamples)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    std::string samples;
    for (int i = 0; i < 5 * 3 * 4; ++i)
        samples.push_back(static_cast<char>(i * 4));
    iTENG_ImageProcessorCore core =
        Core(s, TENG_ImageElement(doc, "<< /Width 5 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceCMYK >>", samples,
                                  TENG_StateWithCTM(GRPH_Matrix(5, 0, 0, 3, 7, 8))));
    EXPECT_EQ(core.GetRasterSize(), 0u);
    const GRPH_Matrix matrix = core.GetMatrix();
    EXPECT_EQ(core.GetRasterSize(), 60u);
    const std::vector<uint8_t> raster(core.GetRaster().begin(), core.GetRaster().begin() + 60);
    EXPECT_EQ(raster, std::vector<uint8_t>(samples.begin(), samples.end()));
    core.ReleaseRaster();
    EXPECT_FALSE(core.IsLoaded());
    EXPECT_EQ(core.GetRasterSize(), 0u);
    // The matrix needs no reload while samples are saved.
    EXPECT_TRUE(core.GetMatrix().IsEqual(matrix));
    EXPECT_FALSE(core.IsLoaded());
    std::vector<CPDF_PaintedColorant> at;
    core.GetColorAt(GRPH_Point(0.1, 0.9), at);
    EXPECT_TRUE(core.IsLoaded());
    EXPECT_EQ(std::vector<uint8_t>(core.GetRaster().begin(), core.GetRaster().begin() + 60), raster);
    EXPECT_DOUBLE_EQ(at[0].tint, 0.0);
    EXPECT_DOUBLE_EQ(at[3].tint, 12.0 / 255.0);
}

TEST(TENG_ImageProcessorCore, EquivalentPlacements)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const std::string full = "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                             "/ColorSpace /DeviceGray >>";
    const GLOB_Object image = doc.NewStream(GLOB_StreamData(std::string(1, '\0')), doc.ParseObject(full.c_str(), 0));
    auto place = [&](const GRPH_Matrix& m, bool overprint) {
        return Core(s, CPDE_Element::MakeImageXObject("Im0", image, TENG_StateWithCTM(m, overprint), CPDF_MarkList(),
                                                      CPDF_ResourcesDict()));
    };
    const iTENG_ImageProcessorCore a = place(GRPH_Matrix(2, 0, 0, 3, 0, 0), false);
    EXPECT_TRUE(a.IsEquivalent(place(GRPH_Matrix(2, 0, 0, 3, 50, 60), false)));
    EXPECT_FALSE(a.IsEquivalent(place(GRPH_Matrix(2, 0, 0, 3.1, 0, 0), false)));
    EXPECT_FALSE(a.IsEquivalent(place(GRPH_Matrix(2, 0, 0, 3, 0, 0), true)));
    const iTENG_ImageProcessorCore other =
        Core(s, TENG_ImageElement(doc, "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                  std::string(1, '\0'), TENG_StateWithCTM(GRPH_Matrix(2, 0, 0, 3, 0, 0))));
    EXPECT_FALSE(a.IsEquivalent(other));
}

TEST(TENG_ImageProcessorCore, ShadingRasterWithMarginAndBleed)
{
    // A free-form mesh over the box (0,0)-(100,50) at 100 dpi: widened by 15
    // on each side, ceil(130 x 1.389) = 181 by ceil(80 x 1.389) = 112 pixels.
    const GLOB_Doc doc = TENG_NewTestDoc();
    std::string mesh;
    const int triangles[2][3][2] = {{{0, 0}, {100, 0}, {0, 50}}, {{100, 0}, {100, 50}, {0, 50}}};
    for (const auto& t : triangles)
        for (const auto& v : t) {
            mesh.push_back('\0');
            mesh.push_back(static_cast<char>(v[0]));
            mesh.push_back(static_cast<char>(v[1]));
            mesh.push_back(static_cast<char>(0x80));
        }
    const GLOB_Object shading = doc.NewStream(
        GLOB_StreamData(mesh),
        doc.ParseObject("<< /ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                        "/BitsPerFlag 8 /Decode [0 255 0 255 0 1] >>",
                        0));
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const CPDE_Element element = CPDE_Element::MakeShading("Sh0", CPDF_Shading(shading), CPDF_GraphicsState(),
                                                           CPDF_MarkList(), CPDF_ResourcesDict());
    iTENG_ImageProcessorCore core = Core(s, element);
    EXPECT_EQ(core.GetElementKind(), 8);
    core.LoadRaster();
    ASSERT_EQ(core.GetRasterWidth(), 181u);
    ASSERT_EQ(core.GetRasterHeight(), 112u);
    EXPECT_TRUE(core.GetMatrix().IsEqual(GRPH_Matrix(130, 0, 0, 80, -15, -15)));
    // Bled 16 pixels around the painted box (window 32): 20 pixels of margin
    // keep 4 unpainted ones at the left edge, the painted colour 8 pixels
    // out, and a pixel in the middle has the shading's own.
    const std::vector<uint8_t>& raster = core.GetRaster();
    const std::size_t middleRow = 56 * 181;
    EXPECT_EQ(raster[middleRow + 0], 0);
    EXPECT_EQ(raster[middleRow + 12], 0x80);
    EXPECT_EQ(raster[middleRow + 90], 0x80);
    std::vector<CPDF_PaintedColorant> average;
    core.GetAverageColor(average);
    EXPECT_EQ(average[3].tag, 3);
}

TEST(TENG_ImageProcessorCore, RefusedImages)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const CPDF_GraphicsState state = TENG_StateWithCTM(GRPH_Matrix(1, 0, 0, 1, 0, 0));
    const struct {
        const char* dict;
        int code;
        std::string message;
    } cases[] = {
        {"<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>", TENG_ErrColorMatching,
         "DeviceRGB color spaces are not supported - file requires color matching"},
        {"<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/ICCBased << /N 4 /Alternate /DeviceCMYK >>] >>",
         TENG_ErrColorMatching, "ICCBased color spaces are not supported - file requires color matching"},
        {"<< /Width 8 /Height 1 /ImageMask true >>", TENG_ErrUnsupportedInput, "Image masks are not supported"},
    };
    for (const auto& c : cases) {
        VX_LogCapture log;
        try {
            Core(s, TENG_ImageElement(doc, c.dict, std::string(8, '\0'), state));
            ADD_FAILURE() << c.dict;
        } catch (const TENG_Exception& e) {
            EXPECT_EQ(e.GetCode(), c.code);
            EXPECT_EQ(e.GetMessage(), std::wstring(c.message.begin(), c.message.end()));
            EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
        }
    }
    EXPECT_THROW(iTENG_ImageProcessorCore(s.names, s.spaces, s.colors,
                                          CPDE_Element::MakePath(22, -1, TENG_RectPath(0, 0, 1, 1), state,
                                                                 CPDF_MarkList(), CPDF_ResourcesDict()),
                                          kDpi),
                 GLIB_FatalException);
}

TEST(TENG_ImageProcessorCore, TruncatedImageLeavesZerosNotHeapBytes)
{
    // Only 5 of 16 samples: the rest of the raster is 0, whatever the heap held.
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    for (int round = 0; round < 2; ++round) {
        iTENG_ImageProcessorCore full = Core(
            s, TENG_ImageElement(doc, "<< /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                 std::string(16, '\x7F'), TENG_StateWithCTM(GRPH_Matrix(4, 0, 0, 4, 0, 0))));
        full.LoadRaster();
        full.ReleaseRaster();
    }
    iTENG_ImageProcessorCore core =
        Core(s, TENG_ImageElement(doc, "<< /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                  std::string(5, '\x11'), TENG_StateWithCTM(GRPH_Matrix(4, 0, 0, 4, 0, 0))));
    core.LoadRaster();
    std::vector<uint8_t> expected(16, 0);
    std::fill_n(expected.begin(), 5, 0x11);
    EXPECT_EQ(std::vector<uint8_t>(core.GetRaster().begin(), core.GetRaster().begin() + 16), expected);
}

TEST(TENG_ImageProcessorCore, EmptyImagesAreSkippedWithAWarning)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const CPDE_Element empty =
        TENG_ImageElement(doc, "<< /Width 0 /Height 10 /BitsPerComponent 8 /ColorSpace /DeviceGray >>", std::string(),
                          TENG_StateWithCTM(GRPH_Matrix(1, 0, 0, 1, 0, 0)));
    {
        VX_LogCapture log;
        EXPECT_TRUE(TENG_SkipEmptyImage(empty));
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, static_cast<unsigned>(GLIB_LOG_WARNING));
        EXPECT_EQ(log.Texts()[0], "Image of 0 x 10 samples paints nothing: skipped");
    }
    EXPECT_FALSE(TENG_SkipEmptyImage(
        TENG_ImageElement(doc, "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                          std::string(1, '\0'), CPDF_GraphicsState())));
    // A core made all the same neither divides by zero nor reads a pixel:
    // every colour it gives is the gray image's no-ink colour, gray 1, on
    // the four plates: no tint anywhere, every plate knocked out (no
    // overprint), and only Black, the plate gray sets itself, tagged as the
    // image's (tag 1).
    iTENG_ImageProcessorCore core = Core(s, empty);
    const std::vector<CPDF_PaintedColorant> noInk = {{0.0, 1, 0}, {0.0, 1, 0}, {0.0, 1, 0}, {0.0, 1, 1}};
    std::vector<CPDF_PaintedColorant> nominal, average, at;
    core.GetNominalColor(nominal);
    core.GetAverageColor(average);
    core.GetColorAt(GRPH_Point(0.5, 0.5), at);
    EXPECT_EQ(nominal, noInk);
    EXPECT_EQ(average, noInk);
    EXPECT_EQ(at, noInk);
}

TEST(TENG_ImageProcessorCore, BadParametersReadSafely)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    // A Decode array shorter than the components reads as the defaults.
    iTENG_ImageProcessorCore shortDecode = Core(
        s, TENG_ImageElement(doc, "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK /Decode [1 0] >>",
                             std::string("\xFF\x00\x00\x00", 4), TENG_StateWithCTM(GRPH_Matrix())));
    std::vector<CPDF_PaintedColorant> at;
    shortDecode.GetColorAt(GRPH_Point(0.5, 0.5), at);
    EXPECT_DOUBLE_EQ(at[0].tint, 1.0);
    EXPECT_DOUBLE_EQ(at[1].tint, 0.0);

    // Sizes multiplied out in 64 bits: 2^31 - 1 squared is refused by size,
    // naming it, not wrapped into a small raster.
    iTENG_ImageProcessorCore huge = Core(
        s, TENG_ImageElement(doc, "<< /Width 2147483647 /Height 2147483647 /BitsPerComponent 8 /ColorSpace /DeviceCMYK >>",
                             std::string(4, '\0'), TENG_StateWithCTM(GRPH_Matrix(1e12, 0, 0, 1e12, 0, 0))));
    VX_LogCapture log;
    try {
        huge.LoadRaster();
        FAIL() << "huge raster taken";
    } catch (const TENG_Exception& e) {
        EXPECT_EQ(e.GetCode(), TENG_ErrUnsupportedInput);
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_NE(log.Texts()[0].find("2147483647 x 2147483647"), std::string::npos) << log.Texts()[0];
    }
    EXPECT_FALSE(huge.IsLoaded());
}
