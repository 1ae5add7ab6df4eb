// Shading rendering: the colour scaling and decode arrays of each shading
// type, mesh colours with and without a function, the fatal report of an
// unknown type, and malformed input kept inside the bitmap.

#include "SSHD/SSHD_RenderShading.h"

#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_FullColorBitmap.h"

#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

GLOB_Doc& Doc() {
    static GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

CPDF_Shading Parse(const std::string& text) {
    try {
        return CPDF_Shading(Doc().ParseObject(text.c_str(), 0));
    } catch (const GLIB_Exception& e) {
        ADD_FAILURE() << text << ": " << e.GetNarrowMessage();
        throw;
    }
}

CPDF_Shading Mesh(const std::string& dict, const std::vector<std::uint8_t>& data) {
    return CPDF_Shading(
        Doc().NewStream(GLOB_StreamData(std::string(data.begin(), data.end())), Doc().ParseObject(dict.c_str(), 0)));
}

// A raster with 8 guard bytes after its pixels, all preset to a marker, so
// that writes outside the bitmap show.
struct Target {
    Target(int w, int h, int n) {
        bitmap.SetSize(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), n, 1, 8);
        std::memset(bitmap.GetData(), kUnpainted, bitmap.GetDataSize() + 8);
        graphics.SetBitmap(&bitmap);
    }
    const std::uint8_t* At(int x, int y) const {
        return bitmap.GetData() + (static_cast<std::size_t>(y) * bitmap.GetWidth() + x) * bitmap.GetNumComponents();
    }
    bool GuardIntact() const {
        for (int k = 0; k < 8; ++k)
            if (bitmap.GetData()[bitmap.GetDataSize() + k] != kUnpainted) return false;
        return true;
    }
    static constexpr std::uint8_t kUnpainted = 7;
    REND_FullColorBitmap bitmap;
    REND_BitmapGraphics graphics;
};

void ExpectPairs(const CPDF_DecodeArray& decode, const std::vector<std::pair<double, double>>& pairs) {
    ASSERT_EQ(decode.GetNumPairs(), static_cast<int>(pairs.size()));
    for (int k = 0; k < decode.GetNumPairs(); ++k) {
        EXPECT_NEAR(decode.GetLow(k), pairs[k].first, 1e-4) << k;
        EXPECT_NEAR(decode.GetHigh(k), pairs[k].second, 1e-4) << k;
    }
}

const char* const kAxial02To06 =
    "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 255 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.6] /N 1 >> >>";

TEST(SSHD_RenderShading, AxialRangeStretchedOrFixed) {
    const CPDF_Shading shading = Parse(kAxial02To06);
    Target stretched(256, 2, 1), fixed(256, 2, 1);
    ExpectPairs(SSHD_RenderShading(stretched.graphics, shading, false), {{0.2, 0.6}});
    ExpectPairs(SSHD_RenderShading(fixed.graphics, shading, true), {{0.0, 1.0}});
    EXPECT_EQ(*stretched.At(0, 1), 0);
    EXPECT_EQ(*stretched.At(255, 1), 255);
    EXPECT_EQ(*fixed.At(0, 1), 51);
    EXPECT_EQ(*fixed.At(255, 1), 153);
    for (int x = 1; x < 256; ++x) {
        EXPECT_LE(*stretched.At(x - 1, 0), *stretched.At(x, 0));
        // The two encodings tell the same colour within one step of either.
        const double a = 0.2 + 0.4 * *stretched.At(x, 0) / 255.0, b = *fixed.At(x, 0) / 255.0;
        EXPECT_NEAR(a, b, 0.006) << x;
    }
}

TEST(SSHD_RenderShading, FunctionBasedAndRadial) {
    // Gray = u over the domain square, mapped onto 32 x 32 pixels.
    const CPDF_Shading functionBased = Parse(
        "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1 0 1] /Matrix [32 0 0 32 0 0] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>");
    // A two-input function: the exponential function is of one input, so use a calculator.
    const GLOB_Object calc = Doc().NewStream(GLOB_StreamData(std::string("{ pop }")),
                                             Doc().ParseObject("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>", 0));
    functionBased.GetObject().GetImpl()->DictPut(functionBased.GetObject(), "Function", calc);
    Target t(32, 32, 1);
    ExpectPairs(SSHD_RenderShading(t.graphics, functionBased, true), {{0, 1}});
    EXPECT_LT(*t.At(0, 16), 8);
    EXPECT_GE(*t.At(31, 16), 240);
    EXPECT_NEAR(*t.At(16, 3), 132, 6);
    EXPECT_EQ(*t.At(16, 3), *t.At(16, 29));

    // White at the centre fading to black at radius 10; nothing beyond it.
    const CPDF_Shading radial = Parse(
        "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [16 16 0 16 16 10] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> >>");
    Target r(32, 32, 1);
    ExpectPairs(SSHD_RenderShading(r.graphics, radial, false), {{0, 1}});
    EXPECT_GT(*r.At(16, 16), 240);
    EXPECT_NEAR(*r.At(21, 16), 128, 16);
    EXPECT_EQ(*r.At(0, 0), Target::kUnpainted);
    EXPECT_EQ(*r.At(16, 28), Target::kUnpainted);
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

TEST(SSHD_RenderShading, TriangleMeshInRgbScalesColours) {
    // One triangle covering the upper left half of a 16 x 16 square, every
    // vertex in (1, 0.5, 0).
    const CPDF_Shading mesh = Mesh(
        "<< /ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
        "/Decode [0 16 0 16 0 1 0 1 0 1] >>",
        Bytes({0, 0, 0, 255, 128, 0, 0, 255, 0, 255, 128, 0, 0, 0, 255, 255, 128, 0}));
    for (bool fixedRange : {false, true}) {
        Target t(16, 16, 3);
        ExpectPairs(SSHD_RenderShading(t.graphics, mesh, fixedRange), {{0, 1}, {0, 1}, {0, 1}});
        EXPECT_EQ(t.At(2, 12)[0], 255);
        EXPECT_EQ(t.At(2, 12)[1], 128);
        EXPECT_EQ(t.At(2, 12)[2], 0);
        EXPECT_EQ(t.At(14, 14)[0], Target::kUnpainted);
        EXPECT_TRUE(t.GuardIntact());
    }
}

// One flat square Coons patch over 32 x 32 pixels whose corners carry t; t
// runs over the Decode range [0 10] and the function maps it to gray t / 10.
std::vector<std::uint8_t> SquarePatch(int tLeft, int tRight) {
    // Boundary points in mesh order: p00 p01 p02 p03 p13 p23 p33 p32 p31 p30 p20 p10.
    const int pts[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
    std::vector<std::uint8_t> data{0};  // flag
    for (const auto& p : pts) {
        data.push_back(static_cast<std::uint8_t>(p[0] * 85));
        data.push_back(static_cast<std::uint8_t>(p[1] * 85));
    }
    // Colours of p00, p03, p33, p30: u runs along x.
    for (int t : {tLeft, tLeft, tRight, tRight}) data.push_back(static_cast<std::uint8_t>(t));
    return data;
}

TEST(SSHD_RenderShading, CoonsPatchWithFunctionNormalisesT) {
    const CPDF_Shading mesh = Mesh(
        "<< /ShadingType 6 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
        "/Decode [0 32 0 32 0 10] /Function << /FunctionType 2 /Domain [0 10] /C0 [0] /C1 [0.1] /N 1 >> >>",
        SquarePatch(0, 255));
    Target t(32, 32, 1);
    ExpectPairs(SSHD_RenderShading(t.graphics, mesh, false), {{0, 1}});
    EXPECT_LT(*t.At(0, 16), 12);
    EXPECT_GT(*t.At(31, 16), 243);
    EXPECT_NEAR(*t.At(16, 16), 132, 10);  // t = 5 is half way, not beyond the end of the table
    for (int x = 1; x < 32; ++x) EXPECT_LE(*t.At(x - 1, 20), *t.At(x, 20));
}

TEST(SSHD_RenderShading, UnknownTypeIsFatal) {
    const CPDF_Shading eight = Parse(kAxial02To06);
    eight.GetObject().GetImpl()->DictPut(eight.GetObject(), "ShadingType", Doc().NewInteger(8));
    for (const auto& [shading, text] : {std::pair{CPDF_Shading(), "Unknown shading type encountered: 0"},
                                        std::pair{eight, "Unknown shading type encountered: 8"}}) {
        Target t(4, 4, 1);
        VX_LogCapture log;
        EXPECT_THROW(SSHD_RenderShading(t.graphics, shading, true), GLIB_FatalException);
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_FATAL);
        EXPECT_EQ(log.Texts()[0], text);
        EXPECT_EQ(log.Lines()[0].file, "SSHD_Render");
    }
}

TEST(SSHD_RenderShading, MalformedInputStaysInsideTheBitmap) {
    const std::string rgb = "/ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 ";
    struct Case {
        const char* name;
        CPDF_Shading shading;
    } cases[] = {
        // The second triangle ends inside its first vertex: the first one is painted.
        {"truncated triangles",
         Mesh("<< /ShadingType 4 " + rgb + "/Decode [0 16 0 16 0 1 0 1 0 1] >>",
              Bytes({0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 9, 9}))},
        {"huge coordinates",
         Mesh("<< /ShadingType 4 " + rgb + "/Decode [-1000000000000000000000000000000 1000000000000000000000000000000 -100000000000000000000000000000000000000 100000000000000000000000000000000000000 0 1 0 1 0 1] >>",
              Bytes({0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 128, 255, 255, 0, 0}))},
        {"fewer colour values than components",
         Mesh("<< /ShadingType 4 " + rgb + "/Decode [0 16 0 16 0 1] >>",
              Bytes({0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 0}))},
        {"huge patch",
         Mesh("<< /ShadingType 6 " + rgb + "/Decode [-1000000000 1000000000 -1000000000 1000000000 0 1 0 1 0 1] >>",
              [] {
                  std::vector<std::uint8_t> d = SquarePatch(0, 255);
                  d.resize(25);
                  for (int k = 0; k < 12; ++k) d.push_back(static_cast<std::uint8_t>(k * 20));
                  return d;
              }())},
        {"zero-width axial domain",
         Parse("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 16 16] /Domain [0.5 0.5] /Extend [true true] "
               "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>")},
        {"zero-width function domain",
         Parse("<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 0 0 1] /Matrix [1000000000000000000000000000000 0 0 1000000000000000000000000000000 0 0] "
               "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>")},
        {"huge radial",
         Parse("<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100000000000000000000 0 10000000000000000000000000 -100000000000000000000 5 3000000000000000000000000000000] /Extend [true true] "
               "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool fixedRange : {false, true}) {
            Target t(16, 16, 3);
            SSHD_RenderShading(t.graphics, c.shading, fixedRange);
            EXPECT_TRUE(t.GuardIntact()) << c.name;
        }
    }
    Target first(16, 16, 3);
    SSHD_RenderShading(first.graphics, cases[0].shading, true);
    EXPECT_EQ(first.At(2, 12)[0], 255);
}

}  // namespace
