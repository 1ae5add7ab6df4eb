// Outlines and images of shadings: what the outline holds, the 255 left in
// unreached pixels, bleeding through a carbon copy, and the image written.

#include "SSHD/SSHD_ShadingOutline.h"
#include "SSHD/SSHD_ShadingToImage.h"

#include "CPDF/image/CPDF_Image.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "REND/REND_CarbonCopyBitmap.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_Geometry.h"

#include "testsupport/VX_StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

GLOB_Doc& Doc() {
    static GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

// Gray from 0.2 to 0.6 between x = 4 and x = 12, not extended.
const char* const kAxial =
    "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [4 0 12 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.6] /N 1 >> >>";

// The subpaths of a path as lists of their points.
std::vector<std::vector<GRPH_Point>> Subpaths(const CPDF_Path& path) {
    std::vector<std::vector<GRPH_Point>> out;
    int point = 0;
    for (int k = 0; k < path.GetOperatorCount(); ++k) {
        const std::int32_t op = path.GetOperator(k);
        if (op == 5) out.emplace_back();
        const int points = op == 1 ? 3 : (op == 4 || op == 5) ? 1 : 0;
        for (int i = 0; i < points; ++i) out.back().push_back(path.GetPoint(point++));
    }
    return out;
}

TEST(SSHD_ShadingOutline, AxialStripAndTriangles) {
    const CPDF_Path path =
        SSHD_ShadingOutline(16, 8, CPDF_Shading(Doc().ParseObject(kAxial, 0)), GRPH_Matrix(1, 0, 0, 1, 0, 0));
    const auto subpaths = Subpaths(path);
    ASSERT_EQ(subpaths.size(), 1u);
    ASSERT_EQ(subpaths[0].size(), 4u);
    EXPECT_TRUE(REND_IsClockwise(subpaths[0].data(), 4));
    const GRPH_Rect bounds = path.GetBoundingBox();
    EXPECT_NEAR(bounds.x0, 4, 1e-4);
    EXPECT_NEAR(bounds.x1, 12, 1e-4);
    // The strip is cut by the clip grown by one pixel.
    EXPECT_NEAR(bounds.y0, -1, 1e-4);
    EXPECT_NEAR(bounds.y1, 8, 1e-4);

    // Two triangles of a free-form mesh, scaled by 2: two closed triangles.
    const std::string data = std::string("\0\0\0\x10\0\x10\0\0\0\x10\0\x10\0\x10\x10\0\x10\0\x10", 19) +
                             std::string("\0\0\x10\0\0\0\x10\0\x10\0\x10\x10\0\x10\0\0\x10\0\x10", 19);
    const CPDF_Shading mesh(Doc().NewStream(
        GLOB_StreamData(data), Doc().ParseObject("<< /ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 16 "
                                                 "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 65535 0 65535 0 1] >>",
                                                 0)));
    const auto triangles = Subpaths(SSHD_ShadingOutline(64, 64, mesh, GRPH_Matrix(2, 0, 0, 2, 0, 0)));
    ASSERT_EQ(triangles.size(), 2u);
    for (const auto& t : triangles) {
        ASSERT_EQ(t.size(), 3u);
        EXPECT_TRUE(REND_IsClockwise(t.data(), 3));
    }
}

TEST(SSHD_ShadingToImage, UnreachedPixelsStayWhiteAndDecodeIsWritten) {
    const CPDF_Shading shading(Doc().ParseObject(kAxial, 0));
    REND_FullColorBitmap raster;
    raster.SetSize(16, 4, 1, 1, 0);
    CPDF_Path outline;
    const CPDF_Image image = SSHD_ShadingToImage(Doc(), raster, shading, GRPH_Matrix(), &outline, false);
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 4);
    EXPECT_EQ(image.GetBitsPerComponent(), 8);
    EXPECT_EQ(image.GetColorSpace().GetFamilyName(), "DeviceGray");
    const CPDF_DecodeArray decode = image.GetImageParams().GetDecode();
    ASSERT_EQ(decode.GetNumPairs(), 1);
    EXPECT_NEAR(decode.GetLow(0), 0.2, 1e-4);
    EXPECT_NEAR(decode.GetHigh(0), 0.6, 1e-4);
    const std::string bytes = VX_ReadWholeStream(image.GetStreamData());
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 255);   // left of the strip
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[4]), 0);     // its start
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[12]), 255);  // its end
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[14]), 255);  // right of it
    EXPECT_EQ(Subpaths(outline).size(), 1u);

    // With a fixed range the stored samples are the colours and no Decode entry is written.
    const CPDF_Image fixed = SSHD_ShadingToImage(Doc(), raster, shading, GRPH_Matrix(), nullptr, true);
    GLOB_Object entry;
    EXPECT_FALSE(fixed.GetImageParams().GetEntry("Decode", &entry));
    EXPECT_EQ(static_cast<std::uint8_t>(VX_ReadWholeStream(fixed.GetStreamData())[4]), 51);
}

TEST(SSHD_ShadingToImage, CarbonCopyIsBledPastThePaintedPixels) {
    const CPDF_Shading shading(Doc().ParseObject(kAxial, 0));
    REND_FullColorBitmap raster;
    raster.SetSize(24, 4, 1, 1, 0);
    REND_CarbonCopyBitmap copy;
    copy.SetTarget(&raster, 1);
    SSHD_ShadingToImage(Doc(), copy, shading, GRPH_Matrix(), nullptr, true);
    const std::uint8_t* row = raster.GetData();
    EXPECT_EQ(row[4], 51);
    EXPECT_EQ(row[0], 51);   // bled from the strip's first column
    EXPECT_EQ(row[20], row[12]);   // bled from its last column, 8 to the left
    EXPECT_EQ(row[21], 255);  // 9 away
}

}  // namespace
