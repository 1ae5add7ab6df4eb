// Sample traps of the image core: the trap image's colour space and
// components, flat paths for plates the image lacks, groups of eight, the
// region with its margins, Interpolate, and the sample weights.

#include <gtest/gtest.h>

#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

// A 4 x 2 CMYK image over (0,0)-(4,2), one unit per pixel; pixel p has
// components 10p + 1 .. 10p + 4.
CPDE_Element CMYKImage(const GLOB_Doc& doc)
{
    std::string samples;
    for (int p = 0; p < 8; ++p)
        for (int k = 1; k <= 4; ++k)
            samples.push_back(static_cast<char>(10 * p + k));
    return TENG_ImageElement(doc, "<< /Width 4 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceCMYK >>", samples,
                             TENG_StateWithCTM(GRPH_Matrix(4, 0, 0, 2, 0, 0)));
}

CPDF_Image ImageOf(const CPDE_Element& element)
{
    return element.AsImageXObjectElement()->GetImage();
}

std::string Samples(const CPDE_Element& element)
{
    return VX_ReadWholeStream(ImageOf(element).GetStreamData());
}

}  // namespace

TEST(TENG_ImageSampleTrap, TrapImagesKeepTheGroupsComponents)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_Separations({"Cyan", "Magenta", "Yellow", "Black", "Spot"});
    iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, CMYKImage(doc), 72);
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const CPDF_Path trap = TENG_RectPath(0, 0, 4, 2);

    // Cyan and Black: a DeviceN image of components 0 and 3.
    std::vector<CPDE_Element> out;
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 0, TENG_Tints(5, {0, 3}, 0.0), nullptr, resources, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].GetKind(), CPDE_EK_ImageXObject);
    const CPDF_ImageParams params = ImageOf(out[0]).GetImageParams();
    EXPECT_EQ(params.GetColorSpace().GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(params.GetColorSpace().GetColorantNames(), (std::vector<std::string>{"Cyan", "Black"}));
    EXPECT_EQ(params.GetColorSpace().GetBaseColorSpace().GetFamily(), CPDF_CST_Null);
    EXPECT_EQ(params.GetWidth(), 4);
    EXPECT_EQ(params.GetHeight(), 2);
    EXPECT_TRUE(params.GetInterpolate());
    const std::string two = Samples(out[0]);
    ASSERT_EQ(two.size(), 16u);
    EXPECT_EQ(two.substr(0, 4), std::string("\x01\x04\x0B\x0E", 4));
    const CPDF_GraphicsState& state = out[0].GetGraphicsState();
    EXPECT_TRUE(state.GetFillOverprint());
    EXPECT_TRUE(state.GetCTM().IsEqual(GRPH_Matrix(4, 0, 0, 2, 0, 0)));
    ASSERT_EQ(state.GetClipPath().GetCount(), 1u);
    EXPECT_TRUE(state.GetClipPath().GetPathConst(0).IsEqual(TENG_TrapClipPath(trap)));

    // All four process plates: the image's own DeviceCMYK; with mode 4 no Interpolate.
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 4, TENG_Tints(5, {0, 1, 2, 3}, 0.0), nullptr, resources, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(ImageOf(out[0]).GetImageParams().GetColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_FALSE(ImageOf(out[0]).GetImageParams().GetEntry("Interpolate", nullptr));

    // The spot plate comes as a flat path first, then the image.
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 0, TENG_Tints(5, {1, 4}, 0.5), nullptr, resources, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].GetKind(), CPDE_EK_Path);
    EXPECT_EQ(out[0].GetGraphicsState().GetFillColorSpace().GetColorantNames(), std::vector<std::string>{"Spot"});
    EXPECT_EQ(out[1].GetKind(), CPDE_EK_ImageXObject);
    EXPECT_EQ(ImageOf(out[1]).GetImageParams().GetColorSpace().GetColorantNames(),
              std::vector<std::string>{"Magenta"});
}

TEST(TENG_ImageSampleTrap, GreyImagesTrapOnTheBlackPlateAlone)
{
    // DeviceGray paints all four process plates, so a grey trap image under
    // overprint would knock the cyan, magenta and yellow out of the band.
    // The trap is the Black plate: the same samples as tints, decode turned.
    struct Case {
        const char* decode;
        double low, high;
    };
    const Case cases[] = {{"", 1.0, 0.0}, {"/Decode [1 0]", 0.0, 1.0}, {"/Decode [0.2 0.6]", 0.8, 0.4}};
    for (const Case& c : cases) {
        const GLOB_Doc doc = TENG_NewTestDoc();
        const TENG_TestSeparations s = TENG_CMYKSeparations();
        const CPDE_Element image =
            TENG_ImageElement(doc,
                              std::string("<< /Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray ") +
                                  c.decode + " >>",
                              std::string("\x00\x80\xFF", 3), TENG_StateWithCTM(GRPH_Matrix(3, 0, 0, 1, 0, 0)));
        iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, image, 72);
        CPDF_ResourcesDict resources = TENG_NewResources(doc);
        std::vector<CPDE_Element> out;
        core.WriteTrap(TENG_RectPath(0, 0, 3, 1), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {3}, 0.0), nullptr,
                       resources, out);
        ASSERT_EQ(out.size(), 1u) << c.decode;
        ASSERT_EQ(out[0].GetKind(), CPDE_EK_ImageXObject) << c.decode;
        const CPDF_ImageParams params = ImageOf(out[0]).GetImageParams();
        EXPECT_EQ(params.GetColorSpace().GetFamily(), CPDF_CST_Separation) << c.decode;
        EXPECT_EQ(params.GetColorSpace().GetColorantNames(), std::vector<std::string>{"Black"}) << c.decode;
        const CPDF_DecodeArray decode = params.GetDecode();
        ASSERT_EQ(decode.GetNumPairs(), 1) << c.decode;
        EXPECT_NEAR(decode.GetLow(0), c.low, 1e-6) << c.decode;
        EXPECT_NEAR(decode.GetHigh(0), c.high, 1e-6) << c.decode;
        EXPECT_EQ(Samples(out[0]), std::string("\x00\x80\xFF", 3)) << c.decode;
        EXPECT_TRUE(out[0].GetGraphicsState().GetFillOverprint()) << c.decode;
    }
}

TEST(TENG_ImageSampleTrap, TenPlatesMakeTwoImages)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    const TENG_TestSeparations s = TENG_Separations(names);
    const CPDE_Element image = TENG_ImageElement(
        doc,
        "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/DeviceN [/A /B /C /D /E /F /G /H /I /J] /DeviceCMYK "
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] >>",
        std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10), TENG_StateWithCTM(GRPH_Matrix()));
    iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, image, 72);
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    std::vector<CPDE_Element> out;
    core.WriteTrap(TENG_RectPath(0, 0, 1, 1), GRPH_Point(0, 0), 0, 0,
                   TENG_Tints(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0), nullptr, resources, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(ImageOf(out[0]).GetImageParams().GetColorSpace().GetColorantNames(),
              std::vector<std::string>(names.begin(), names.begin() + 8));
    EXPECT_EQ(Samples(out[0]), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    EXPECT_EQ(ImageOf(out[1]).GetImageParams().GetColorSpace().GetColorantNames(),
              (std::vector<std::string>{"I", "J"}));
    EXPECT_EQ(Samples(out[1]), std::string("\x09\x0A", 2));
}

TEST(TENG_ImageSampleTrap, RegionAndMarginsUnderTheBox)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, CMYKImage(doc), 72);
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    // Two pixels beyond the left edge down to the middle of column 0, upper
    // row only: col0 = -2, c0 = 0, a left margin of 2 copies of column 0.
    std::vector<CPDE_Element> out;
    core.WriteTrap(TENG_RectPath(-2, 1.2, 2.5, 0.6), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {1}, 0.0), nullptr,
                   resources, out);
    ASSERT_EQ(out.size(), 1u);
    const CPDF_ImageParams params = ImageOf(out[0]).GetImageParams();
    EXPECT_EQ(params.GetWidth(), 3);
    EXPECT_EQ(params.GetHeight(), 1);
    // Magenta of pixels 0, 0, 0 (margin, margin, column 0 of row 0).
    EXPECT_EQ(Samples(out[0]), std::string("\x02\x02\x02", 3));
    // The sub-image starts two pixels left of the raster, on the upper row.
    EXPECT_TRUE(out[0].GetGraphicsState().GetCTM().IsEqual(GRPH_Matrix(3, 0, 0, 1, -2, 1)));

    // With an offset, the same trap moved by (10, 5) lands on the same pixels.
    core.WriteTrap(TENG_RectPath(8, 6.2, 2.5, 0.6), GRPH_Point(10, 5), 0, 0, TENG_Tints(4, {1}, 0.0), nullptr,
                   resources, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Samples(out[0]), std::string("\x02\x02\x02", 3));
    EXPECT_TRUE(out[0].GetGraphicsState().GetCTM().IsEqual(GRPH_Matrix(3, 0, 0, 1, 8, 6)));
}

TEST(TENG_ImageSampleTrap, SampleWeightsDrawSamplesTowardsTheTrapTint)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, CMYKImage(doc), 72);
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const CPDF_Path trap = TENG_RectPath(0, 0, 4, 2);

    // Weights 1 and tints 0: the samples unchanged.
    CPDF_Color ones(4);
    for (int32_t k = 0; k < 4; ++k)
        ones.SetComponent(k, 1.0);
    std::vector<CPDE_Element> out;
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {0, 1, 2, 3}, 0.0), &ones, resources, out);
    ASSERT_EQ(out.size(), 1u);
    std::string expected;
    for (int p = 0; p < 8; ++p)
        for (int k = 1; k <= 4; ++k)
            expected.push_back(static_cast<char>(10 * p + k));
    EXPECT_EQ(Samples(out[0]), expected);

    // Weight 0.5 at tint 0.2 (51 of 255) on Cyan: u = 0.2 + 0.5 (max(0.2, d) - 0.2),
    // samples 1 .. 51 become 51, 61 and 71 become 56 and 61.
    CPDF_Color half = ones;
    half.SetComponent(0, 0.5);
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {0}, 0.2), &half, resources, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Samples(out[0]), std::string(6, '\x33') + std::string("\x38\x3D", 2));

    // Weight 0 on a plate of an ordinary image: a flat trap at the tint.
    CPDF_Color none = ones;
    none.SetComponent(0, 0.0);
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {0}, 0.3), &none, resources, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetKind(), CPDE_EK_Path);
}

TEST(TENG_ImageSampleTrap, AllColorantImageWithWeightZero)
{
    // A Separation All image keeps its samples for every plate, so a weight
    // of 0 at tint 0.3 turns every sample into 0.3: 77 of 255.
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const CPDE_Element image = TENG_ImageElement(
        doc,
        "<< /Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace [/Separation /All /DeviceCMYK "
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>] >>",
        std::string("\x00\x80\xFF", 3), TENG_StateWithCTM(GRPH_Matrix(3, 0, 0, 1, 0, 0)));
    iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, image, 72);
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    CPDF_Color zero(4);
    std::vector<CPDE_Element> out;
    core.WriteTrap(TENG_RectPath(0, 0, 3, 1), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {1}, 0.3), &zero, resources, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(ImageOf(out[0]).GetImageParams().GetColorSpace().GetColorantNames(),
              std::vector<std::string>{"Magenta"});
    EXPECT_EQ(Samples(out[0]), std::string(3, static_cast<char>(77)));

    // Two plates: one index drives both through an Indexed space.
    core.WriteTrap(TENG_RectPath(0, 0, 3, 1), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {0, 3}, 0.0), nullptr, resources,
                   out);
    ASSERT_EQ(out.size(), 1u);
    const CPDF_ColorSpace indexed = ImageOf(out[0]).GetImageParams().GetColorSpace();
    ASSERT_EQ(indexed.GetFamily(), CPDF_CST_Indexed);
    EXPECT_EQ(indexed.GetBaseColorSpace().GetColorantNames(), (std::vector<std::string>{"Cyan", "Black"}));
    EXPECT_EQ(Samples(out[0]), std::string("\x00\x80\xFF", 3));
}

TEST(TENG_ImageSampleTrap, QuantizeAndSubImageMatrix)
{
    EXPECT_EQ(TENG_Quantize(0.3, 0, 1, 255), 77u);
    EXPECT_EQ(TENG_Quantize(-1, 0, 1, 255), 0u);
    EXPECT_EQ(TENG_Quantize(2, 0, 1, 255), 255u);
    EXPECT_EQ(TENG_Quantize(0.5, 1, 0, 255), 128u);  // reversed range
    EXPECT_EQ(TENG_Quantize(0.5, 1, 1, 255), 0u);    // no range: not a number
    const GRPH_Matrix m(40, 0, 0, 20, 100, 200);
    EXPECT_TRUE(TENG_SubImageMatrix(m, 4, 2, 0, 0, 4, 2).IsEqual(m));
    // Column 1, row 0, 2 x 1 pixels of a 4 x 2 raster: the upper half's middle.
    EXPECT_TRUE(TENG_SubImageMatrix(m, 4, 2, 1, 0, 2, 1).IsEqual(GRPH_Matrix(20, 0, 0, 10, 110, 210)));
}

// The cut that takes a blend trap's widened samples back to its box: rows
// the raster holds are copied, and a row past its last comes back as zeros
// (it was read from beyond the raster). A raster of 40 x 3 samples of 2
// bytes, sample (x, y) holding x + 1 and y + 1; the cut of 2 x 3 samples from
// column 38, row 1 reaches one row past the last.
TEST(TENG_ImageSampleTrap, CuttingSamplesPastTheRastersLastRowGivesZeros)
{
    std::string raster;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 40; ++x)
            raster += {static_cast<char>(x + 1), static_cast<char>(y + 1)};
    const std::string cut = TENG_CutSamples(raster, 40, 2, 38, 1, 2, 3);
    EXPECT_EQ(cut, std::string("\x27\x02\x28\x02\x27\x03\x28\x03\0\0\0\0", 12));
    // Wholly past the raster: zeros alone.
    EXPECT_EQ(TENG_CutSamples(raster, 40, 2, 0, 5, 3, 2), std::string(12, '\0'));
}

// A trap painted with an image's samples keeps the ink of what lies on the
// other side of the boundary: a flat tint everywhere, another image's colour
// where that image lies, and nothing beyond it.
TEST(TENG_ImageSampleTrap, SamplesKeepTheFloorOfTheOtherSide)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_Separations({"Cyan", "Magenta", "Yellow", "Black", "Spot"});
    iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, CMYKImage(doc), 72);
    // One pixel (0, 0, 0, 200) over (0,0)-(2,2): the left half of the trap.
    const CPDE_Element pixel =
        TENG_ImageElement(doc, "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK >>",
                          std::string("\0\0\0\xC8", 4), TENG_StateWithCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0)));
    iTENG_ImageProcessorCore other(s.names, s.spaces, s.colors, pixel, 72);
    TENG_TrapFloor floor;
    floor.separations.resize(5);
    floor.separations[0].tint = 0.2f;  // 51 of 255
    floor.separations[3].core = &other;
    floor.separations[3].toCore = other.GetInverseMatrix();
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    std::vector<CPDE_Element> out;
    {
        const TENG_TrapFloorScope scope(core, &floor);
        core.WriteTrap(TENG_RectPath(0, 0, 4, 2), GRPH_Point(0, 0), 0, 0, TENG_Tints(5, {0, 3}, 0.0), nullptr,
                       resources, out);
    }
    ASSERT_EQ(out.size(), 1u);
    // Cyan 10p + 1 and Black 10p + 4 for pixels p = 0 .. 7, rows from the top.
    const std::string expected("\x33\xC8\x33\xC8\x33\x18\x33\x22"
                               "\x33\xC8\x33\xC8\x3D\x40\x47\x4A",
                               16);
    EXPECT_EQ(Samples(out[0]), expected);

    // Without the floor the samples are the image's own.
    core.WriteTrap(TENG_RectPath(0, 0, 4, 2), GRPH_Point(0, 0), 0, 0, TENG_Tints(5, {0, 3}, 0.0), nullptr, resources,
                   out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Samples(out[0]), std::string("\x01\x04\x0B\x0E\x15\x18\x1F\x22\x29\x2C\x33\x36\x3D\x40\x47\x4A", 16));
}

// A blend's own image holds one step a sample: a trap painted with its
// samples takes, on each plate, the most ink of each sample and its eight
// neighbours. Ink rises with the byte, or falls with it under a decode that
// runs downwards. Only a blend's image is widened.
TEST(TENG_ImageSampleTrap, ABlendsSamplesTakeTheMostInkOfTheirNeighbours)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_Separations({"Cyan", "Magenta", "Yellow", "Black"});
    std::string samples;
    for (int p = 0; p < 8; ++p)
        for (int k = 1; k <= 4; ++k)
            samples.push_back(static_cast<char>(10 * p + k));
    const auto image = [&](const char* decode) {
        return TENG_ImageElement(doc,
                                 std::string("<< /Width 4 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceCMYK ") +
                                     decode + " >>",
                                 samples, TENG_StateWithCTM(GRPH_Matrix(4, 0, 0, 2, 0, 0)));
    };
    struct Case {
        const char* decode;
        bool blend;
        std::string expected;  // Cyan and Black of pixels 0 .. 7, rows from the top
    };
    // Pixel p = 4 y + x: its neighbours' largest is at (min(x + 1, 3), 1),
    // their smallest at (max(x - 1, 0), 0).
    const Case cases[] = {
        {"", true, std::string("\x33\x36\x3D\x40\x47\x4A\x47\x4A\x33\x36\x3D\x40\x47\x4A\x47\x4A", 16)},
        {"/Decode [1 0 1 0 1 0 1 0]", true,
         std::string("\x01\x04\x01\x04\x0B\x0E\x15\x18\x01\x04\x01\x04\x0B\x0E\x15\x18", 16)},
        {"", false, std::string("\x01\x04\x0B\x0E\x15\x18\x1F\x22\x29\x2C\x33\x36\x3D\x40\x47\x4A", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.decode) + (c.blend ? " blend" : " image"));
        iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, image(c.decode), 72);
        core.SetBlendImage(c.blend);
        CPDF_ResourcesDict resources = TENG_NewResources(doc);
        std::vector<CPDE_Element> out;
        core.WriteTrap(TENG_RectPath(0, 0, 4, 2), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {0, 3}, 0.0), nullptr,
                       resources, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(Samples(out[0]), c.expected);
    }

    // A trap over part of the blend: its samples' neighbours are the whole
    // raster's, and beyond the raster's edge its edge samples repeat.
    struct Part {
        double x, y, w, h;
        std::string expected;
    };
    const Part parts[] = {
        // Pixel 5 alone: its neighbours' largest is pixel 6.
        {1, 0, 1, 1, std::string("\x3D\x40", 2)},
        // Pixel 4 and a column left of the raster, a copy of pixel 4: the
        // copy's neighbours are pixels 0 and 4, pixel 4's reach pixel 5.
        {-1, 0, 2, 1, std::string("\x29\x2C\x33\x36", 4)},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(testing::Message() << "trap at " << part.x << ", " << part.y);
        iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, image(""), 72);
        core.SetBlendImage(true);
        CPDF_ResourcesDict resources = TENG_NewResources(doc);
        std::vector<CPDE_Element> out;
        core.WriteTrap(TENG_RectPath(part.x, part.y, part.w, part.h), GRPH_Point(0, 0), 0, 0,
                       TENG_Tints(4, {0, 3}, 0.0), nullptr, resources, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(Samples(out[0]), part.expected);
    }
}
