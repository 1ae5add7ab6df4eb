// The mask processor core and the processor handle: polarity by Decode,
// colour-key bitmaps and their errors, the unpainted start of a short mask
// stream, the inner core chosen by the fill, raster sizes, crops with their
// margins, the three trap writers, and the choice of core by the handle.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "GLIB/GLIB_Exception.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/TENG_ImageProcessor.h"
#include "TENG/input/iTENG_FillProcessorCore.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG/input/iTENG_MaskProcessorCore.h"
#include "TENG_ProcessorTestSupport.h"

namespace {

CPDF_GraphicsState MaskState(const GRPH_Matrix& ctm)
{
    CPDF_GraphicsState state = TENG_StateWithCTM(ctm);
    const double cmyk[4] = {0.2, 0.4, 0, 0.9};
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    state.SetFillColor(CPDF_Color(cmyk, 4));
    return state;
}

CPDE_Element Stencil(const GLOB_Doc& doc, int w, int h, const std::string& extra, const std::string& bytes,
                     const GRPH_Matrix& ctm = GRPH_Matrix(100, 0, 0, 100, 0, 0))
{
    return TENG_ImageElement(doc,
                             "<< /Width " + std::to_string(w) + " /Height " + std::to_string(h) + " /ImageMask true " +
                                 extra + " >>",
                             bytes, MaskState(ctm));
}

TEST(TENG_MaskProcessorCore, PolarityAndShortStreams)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    struct Case {
        const char* decode;
        int32_t polarity;
    };
    const Case cases[] = {{"", 0}, {"/Decode [0 1]", 0}, {"/Decode [1 0]", 1}, {"/Decode [0.99999 0]", 1},
                          {"/Decode [0.9999 0]", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decode);
        // 16 x 4 mask whose stream holds 3 of its 8 bytes: the rest stays
        // unpainted, never left as it was.
        iTENG_MaskProcessorCore core(s.names, s.spaces, s.colors, Stencil(doc, 16, 4, c.decode, "\x12\x34\x56"), 72);
        EXPECT_EQ(core.MaskPolarity(), c.polarity);
        const REND_OneBitBitmap bmp = core.GetMaskBitmap();
        ASSERT_EQ(bmp.GetWidth(), 16u);
        ASSERT_EQ(bmp.GetHeight(), 4u);
        EXPECT_EQ(bmp.GetPolarity(), c.polarity);
        EXPECT_EQ(bmp.GetData()[0], 0x12);
        EXPECT_EQ(bmp.GetData()[2], 0x56);
        for (size_t i = 3; i < bmp.GetDataSize(); ++i)
            EXPECT_EQ(bmp.GetData()[i], c.polarity == 1 ? 0x00 : 0xFF) << i;
    }
}

TEST(TENG_MaskProcessorCore, ColourKeyMasks)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const std::string cmyk("\x05\x05\x05\x05\x0B\x00\x00\x00\x0A\x0A\x0A\x0A", 12);
    struct Case {
        const char* mask;
        int code;             // 0: decodes
        const char* message;  // expected text of the refusal
        int bits = 0;         // the three pixels' bits when it decodes
    };
    const Case cases[] = {
        // Within every key range: bit 1 (masked out); 11 in one component: bit 0.
        {"[0 10 0 10 0 10 0 10]", 0, "", 0xA0},
        // A Real is taken as its integer value (11): all three masked out.
        {"[0 10.7 0 10 0 10 0 10]", 0, "", 0xE0},
        {"[0 10 0]", TENG_ErrUnsupportedInput, "Invalid color mask array type or length"},
        {"[0 10 /A 10]", TENG_ErrUnsupportedInput, "Invalid color mask array entry at index 2"},
        {"[]", TENG_ErrUnsupportedInput, "Invalid color mask array type or length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const CPDE_Element image = TENG_ImageElement(
            doc, std::string("<< /Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK /Mask ") + c.mask + " >>",
            cmyk, MaskState(GRPH_Matrix(30, 0, 0, 10, 0, 0)));
        ASSERT_TRUE(TENG_IsMaskedImageElement(image));
        TENG_TestSeparations cs = s;
        iTENG_MaskProcessorCore core(cs.names, cs.spaces, cs.colors, image, 72);
        EXPECT_TRUE(core.HasOwnMask());
        if (c.code == 0) {
            const REND_OneBitBitmap bmp = core.GetMaskBitmap();
            EXPECT_EQ(bmp.GetPolarity(), 0);
            EXPECT_EQ(bmp.GetData()[0] & 0xE0, c.bits);
        } else {
            try {
                core.GetMaskBitmap();
                ADD_FAILURE() << "no refusal";
            } catch (const GLIB_Exception& e) {
                EXPECT_EQ(e.GetCode(), c.code);
                EXPECT_EQ(e.GetMessage(), std::wstring(c.message, c.message + std::strlen(c.message)));
            }
        }
    }
}

TEST(TENG_MaskProcessorCore, InnerCoresAndRasterSizes)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    iTENG_MaskProcessorCore core(s.names, s.spaces, s.colors, Stencil(doc, 16, 2, "", std::string(4, '\0')), 72);
    ASSERT_NE(dynamic_cast<const iTENG_FillProcessorCore*>(&core.GetInnerCore()), nullptr);
    TENG_TintVector avg;
    core.GetAverageColor(avg);
    ASSERT_EQ(avg.size(), 4u);
    EXPECT_NEAR(avg[0].tint, 0.2, 1e-6);
    EXPECT_NEAR(avg[3].tint, 0.9, 1e-6);
    EXPECT_FALSE(core.IsEquivalent(core));  // stencil masks never share
    const uint64_t inner = core.GetInnerCore().GetRasterSize();
    EXPECT_EQ(core.GetRasterSize(), inner);
    core.GetMaskBitmap();
    EXPECT_EQ(core.GetRasterSize(), inner + 4);
    core.ReleaseRaster();
    EXPECT_EQ(core.GetRasterSize(), inner);

    // A stencil filled with a tiling pattern is refused when built.
    CPDF_GraphicsState tiled = MaskState(GRPH_Matrix(10, 0, 0, 10, 0, 0));
    tiled.SetFillColorSpace(CPDF_ColorSpace(doc.ParseObject("/Pattern", 0)));
    tiled.SetFillPattern(CPDF_Pattern(doc.ParseObject(
        "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >> >>", 0)));
    const CPDE_Element tiledMask =
        TENG_ImageElement(doc, "<< /Width 8 /Height 1 /ImageMask true >>", std::string(1, '\0'), tiled);
    try {
        iTENG_MaskProcessorCore refused(s.names, s.spaces, s.colors, tiledMask, 72);
        ADD_FAILURE() << "tiling pattern accepted";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), TENG_ErrUnsupportedInput);
        EXPECT_EQ(e.GetMessage(), L"Tiling patterns are not supported by iTENG_MaskProcessorCore");
    }
}

// The crop image's samples as rows of '#' (painted) and '.'.
std::vector<std::string> CropRows(const CPDF_Image& image, int32_t polarity)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    std::string bytes;
    const GLOB_StreamData data = image.GetStreamData();
    const GLOB_StreamReadState st = data.OpenRead(0);
    for (;;) {
        FILT_FilterBuffer& b = data.Read(st);
        bytes.append(reinterpret_cast<const char*>(b.GetReadPos()), b.DataAvailable());
        b.Consume(b.DataAvailable());
        if (b.IsEndOfData())
            break;
    }
    data.CloseRead(st);
    std::vector<std::string> rows;
    const size_t rb = static_cast<size_t>((w + 7) / 8);
    for (int y = 0; y < h; ++y) {
        std::string r;
        for (int x = 0; x < w; ++x) {
            const bool bit = (static_cast<uint8_t>(bytes.at(y * rb + static_cast<size_t>(x / 8))) >> (7 - x % 8)) & 1;
            r += bit == (polarity == 1) ? '#' : '.';
        }
        rows.push_back(r);
    }
    return rows;
}

TEST(TENG_MaskProcessorCore, CropsWithMargins)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    // 4 x 2 mask: painted pixels (0,0), (3,0), (1,1), image 40 x 20 units.
    for (int32_t polarity : {0, 1}) {
        SCOPED_TRACE(polarity);
        const std::string bytes = polarity == 1 ? std::string("\x90\x40", 2) : std::string("\x6F\xBF", 2);
        iTENG_MaskProcessorCore core(s.names, s.spaces, s.colors,
                                     Stencil(doc, 4, 2, polarity == 1 ? "/Decode [1 0]" : "", bytes,
                                             GRPH_Matrix(40, 0, 0, 20, 0, 0)),
                                     72);
        struct Case {
            double x0, y0, x1, y1;
            std::vector<std::string> rows;
            GRPH_Matrix matrix;
        };
        const Case cases[] = {
            // Whole image.
            {0, 0, 1, 1, {"#..#", ".#.."}, GRPH_Matrix(40, 0, 0, 20, 0, 0)},
            // Three columns to the left (a0 = -3), bottom row only.
            {-0.75, 0, 0.5, 0.5, {"....#"}, GRPH_Matrix(50, 0, 0, 10, -30, 0)},
            // Wholly to the right: the last column is still copied.
            {1.5, 0.5, 1.75, 1, {"#..."}, GRPH_Matrix(40, 0, 0, 10, 30, 10)},
            // A row above the image.
            {0.25, 0.5, 0.5, 1.5, {".", "."}, GRPH_Matrix(10, 0, 0, 20, 10, 10)},
        };
        for (const Case& c : cases) {
            CPDF_Image crop;
            GRPH_Matrix m;
            core.CropMask(c.x0, c.y0, c.x1, c.y1, doc, crop, m);
            EXPECT_EQ(CropRows(crop, polarity), c.rows) << c.x0 << " " << c.y0;
            EXPECT_TRUE(crop.GetImageParams().IsImageMask());
            EXPECT_TRUE(m.IsEqual(c.matrix)) << m.a << " " << m.d << " " << m.e << " " << m.f;
            // Margins are whole unpainted bytes.
            if (c.x0 < 0) {
                EXPECT_EQ(CropRows(crop, polarity)[0].substr(0, 3), "...");
            }
        }
    }
}

TEST(TENG_MaskProcessorCore, TrapWriters)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const std::string bytes("\xF0\xF0\x0F\x0F", 4);  // 8 x 4
    const CPDE_Element stencil = Stencil(doc, 8, 4, "", bytes, GRPH_Matrix(8, 0, 0, 4, 100, 200));
    iTENG_MaskProcessorCore core(s.names, s.spaces, s.colors, stencil, 72);
    const TENG_TintVector tints = TENG_Tints(4, {0, 3}, 0.5);

    // Mode 2: the inner core's flat paths come back unmasked.
    {
        CPDF_ResourcesDict res = TENG_NewResources(doc);
        std::vector<CPDE_Element> out;
        core.WriteTrap(TENG_RectPath(100, 200, 4, 4), GRPH_Point(0, 0), 72, 2, tints, nullptr, res, out);
        ASSERT_FALSE(out.empty());
        for (const CPDE_Element& e : out)
            EXPECT_EQ(e.GetKind(), CPDE_EK_Path);
    }
    // Masked: each path becomes the crop painted as a stencil, one resource
    // name for all, the crop's matrix moved by the offset.
    {
        CPDF_ResourcesDict res = TENG_NewResources(doc);
        std::vector<CPDE_Element> out, moved;
        core.WriteTrap(TENG_RectPath(100, 200, 4, 4), GRPH_Point(0, 0), 72, 0, tints, nullptr, res, out);
        core.WriteTrap(TENG_RectPath(110, 230, 4, 4), GRPH_Point(10, 30), 72, 0, tints, nullptr, res, moved);
        ASSERT_FALSE(out.empty());
        ASSERT_EQ(out.size(), moved.size());
        std::string name;
        for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i].GetKind(), CPDE_EK_ImageXObject);
            const CPDE_ImageXObjectElement* x = out[i].AsImageXObjectElement();
            ASSERT_NE(x, nullptr);
            EXPECT_TRUE(x->GetImage().GetImageParams().IsImageMask());
            if (i == 0)
                name = x->GetReference().GetName();
            EXPECT_EQ(x->GetReference().GetName(), name);
            const GRPH_Matrix a = out[i].GetGraphicsState().GetCTM(), b = moved[i].GetGraphicsState().GetCTM();
            EXPECT_NEAR(b.e - a.e, 10, 1e-9);
            EXPECT_NEAR(b.f - a.f, 30, 1e-9);
            EXPECT_EQ(CropRows(x->GetImage(), 0),
                      CropRows(moved[i].AsImageXObjectElement()->GetImage(), 0));
        }
        // The crop covers the trap's 4 x 4 units: the mask's left half, rows 0..3.
        EXPECT_EQ(CropRows(out[0].AsImageXObjectElement()->GetImage(), 0),
                  (std::vector<std::string>{"....", "....", "####", "####"}));
    }
    // Bitmap trap of 20 x 10 with placement (4, 3): pixels (-4, -3) .. (16, 7).
    {
        CPDF_ResourcesDict res = TENG_NewResources(doc);
        REND_OneBitBitmap trap;
        trap.SetSize(20, 10, 1, 0, 0);
        std::memset(trap.GetData(), 0x00, trap.GetDataSize());
        std::vector<CPDE_Element> out;
        core.WriteBitmapTrap(trap, GRPH_Point(0, 0), 72, GRPH_Point(4, 3), tints, nullptr, res, out);
        ASSERT_FALSE(out.empty());
        for (const CPDE_Element& e : out) {
            ASSERT_EQ(e.GetKind(), CPDE_EK_ImageXObject);
            const GRPH_Matrix m = e.GetGraphicsState().GetCTM();
            EXPECT_NEAR(m.a, 20, 1e-9);
            EXPECT_NEAR(m.d, 10, 1e-9);
            EXPECT_NEAR(m.e, 100 - 4, 1e-9);
            EXPECT_NEAR(m.f, 200 + 4 - 7, 1e-9);
            EXPECT_EQ(e.AsImageXObjectElement()->GetImage().GetWidth(), 20);
        }
    }
    // Mask element of a stencil: the bitmap as a stencil in the element's state.
    {
        CPDF_ResourcesDict res = TENG_NewResources(doc);
        CPDE_Element out;
        core.MakeMaskElement(core.GetMaskBitmap(), GRPH_Point(1, 2), res, out);
        ASSERT_EQ(out.GetKind(), CPDE_EK_ImageXObject);
        EXPECT_TRUE(out.AsImageXObjectElement()->GetImage().GetImageParams().IsImageMask());
        EXPECT_NEAR(out.GetGraphicsState().GetCTM().e, 101, 1e-9);
        EXPECT_NEAR(out.GetGraphicsState().GetCTM().f, 202, 1e-9);
    }
    // Mask element of a masked colour image: a copy of the image with the
    // bitmap as its Mask.
    {
        const CPDE_Element image = TENG_ImageElement(
            doc, "<< /Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK /Mask [0 10 0 10 0 10 0 10] >>",
            std::string(12, '\x05'), MaskState(GRPH_Matrix(30, 0, 0, 10, 0, 0)));
        iTENG_MaskProcessorCore masked(s.names, s.spaces, s.colors, image, 72);
        CPDF_ResourcesDict res = TENG_NewResources(doc);
        CPDE_Element out;
        masked.MakeMaskElement(masked.GetMaskBitmap(), GRPH_Point(0, 0), res, out);
        ASSERT_EQ(out.GetKind(), CPDE_EK_ImageXObject);
        const CPDF_Image copy = out.AsImageXObjectElement()->GetImage();
        EXPECT_FALSE(copy.GetImageParams().IsImageMask());
        EXPECT_EQ(copy.GetMaskType(), CPDF_IMT_PositionMask);
    }
}

TEST(TENG_ImageProcessor, ChoosesTheCoreAndSharesIt)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const auto rgbImage = [&](const std::string& mask) {
        return TENG_ImageElement(doc,
                                 "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK " + mask + " >>",
                                 std::string(4, '\x10'), MaskState(GRPH_Matrix(10, 0, 0, 10, 0, 0)));
    };
    const TENG_ImageProcessor keyed(s.names, s.spaces, s.colors, rgbImage("/Mask [0 20 0 20 0 20 0 20]"), 72);
    EXPECT_NE(dynamic_cast<iTENG_MaskProcessorCore*>(keyed.GetCore()), nullptr);
    const TENG_ImageProcessor plain(s.names, s.spaces, s.colors, rgbImage(""), 72);
    EXPECT_NE(dynamic_cast<iTENG_ImageProcessorCore*>(plain.GetCore()), nullptr);
    EXPECT_EQ(plain.GetMaskBitmap().GetWidth(), 0u);
    EXPECT_EQ(plain.GetMaskBitmap().GetHeight(), 0u);
    const TENG_ImageProcessor stencil(s.names, s.spaces, s.colors, Stencil(doc, 8, 1, "", "\x0F"), 72);
    EXPECT_EQ(stencil.GetMaskBitmap().GetWidth(), 8u);

    const TENG_ImageProcessor pair(s.names, s.spaces, s.colors, Stencil(doc, 8, 1, "", "\x0F"),
                                   Stencil(doc, 8, 1, "", "\xF0"), 72);
    ASSERT_NE(dynamic_cast<iTENG_MaskProcessorCore*>(pair.GetCore()), nullptr);
    // Combined: painted where either paints (clear bits painted).
    EXPECT_EQ(pair.GetMaskBitmap().GetData()[0], 0x00);

    TENG_ImageProcessor copy;
    EXPECT_TRUE(copy.IsEmpty());
    {
        TENG_ImageProcessor second = keyed;
        EXPECT_EQ(keyed.GetShareCount(), 2u);
        copy = second;
        EXPECT_EQ(keyed.GetShareCount(), 3u);
    }
    EXPECT_EQ(keyed.GetShareCount(), 2u);
    EXPECT_TRUE(copy.SharesCoreWith(keyed));

    // A failing core leaves nothing behind and the exception passes.
    CPDF_GraphicsState tiled = MaskState(GRPH_Matrix(10, 0, 0, 10, 0, 0));
    tiled.SetFillColorSpace(CPDF_ColorSpace(doc.ParseObject("/Pattern", 0)));
    tiled.SetFillPattern(CPDF_Pattern(doc.ParseObject(
        "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >> >>", 0)));
    EXPECT_THROW(TENG_ImageProcessor(s.names, s.spaces, s.colors,
                                     TENG_ImageElement(doc, "<< /Width 8 /Height 1 /ImageMask true >>",
                                                       std::string(1, '\0'), tiled),
                                     72),
                 TENG_Exception);
}

}  // namespace
