#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_TrivialColorMap.h"

#include "CPDF/colour/CPDF_Color.h"
#include "REND_TestSupport.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// '#' for a set pixel, '.' for a clear one.
Picture Mask(const REND_OneBitBitmap& b) {
    Picture rows;
    for (std::uint32_t y = 0; y < b.GetHeight(); ++y) {
        std::string s;
        for (std::uint32_t x = 0; x < b.GetWidth(); ++x) s += b.GetPixel(x, y) ? '#' : '.';
        rows.push_back(s);
    }
    return rows;
}

// One hex digit per pixel: the sample's upper four bits.
Picture Grey(const REND_FullColorBitmap& b) {
    Picture rows;
    for (std::uint32_t y = 0; y < b.GetHeight(); ++y) {
        std::string s;
        for (std::uint32_t x = 0; x < b.GetWidth(); ++x) s += "0123456789abcdef"[b.GetData()[y * b.GetWidth() + x] >> 4];
        rows.push_back(s);
    }
    return rows;
}

std::string Show(const Picture& p) {
    std::string s = "\n";
    for (const std::string& r : p) s += "        \"" + r + "\",\n";
    return s;
}

struct MaskCanvas {
    REND_OneBitBitmap bitmap;
    REND_BitmapGraphics graphics;
    MaskCanvas(int w = 16, int h = 16) {
        bitmap.SetSize(w, h, 1, 0, 0);
        bitmap.Clear();
        graphics.SetBitmap(&bitmap);
    }
    void Polygon(std::vector<REND_FixedPoint2> pts) {
        graphics.FillPolygon(pts.data(), REND_kTestOn, static_cast<int>(pts.size()));
    }
};

struct GreyCanvas {
    REND_FullColorBitmap bitmap;
    REND_BitmapGraphics graphics;
    REND_TestRampMap ramp;
    GreyCanvas(int w = 16, int h = 16) {
        bitmap.SetSize(w, h, 1, 1, 0);
        bitmap.Clear();
        graphics.SetBitmap(&bitmap);
    }
};

REND_FixedPoint2 P(double x, double y) { return {REND_TestFixed(x), REND_TestFixed(y)}; }

TEST(REND_BitmapGraphics, PolygonGoldens) {
    // Three vertices inside one pixel paint that pixel.
    MaskCanvas tri;
    tri.Polygon({P(5.2, 7.1), P(5.8, 7.3), P(5.5, 7.9)});
    const Picture expected1 = {
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        ".....#..........",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    };
    EXPECT_EQ(Mask(tri.bitmap), expected1) << Show(Mask(tri.bitmap));
    // A horizontal top edge, and every pixel the quadrilateral reaches in its rows.
    const Picture flatTop = {
        "................",
        "................",
        "................",
        "..#########.....",
        "..##########....",
        "..##########....",
        ".############...",
        ".############...",
        ".############...",
        ".#############..",
        ".###########....",
        ".#######........",
        ".##.............",
        "................",
        "................",
        "................",
    };
    MaskCanvas quad;
    quad.Polygon({P(2.5, 3.0), P(10.5, 3.0), P(13.2, 9.7), P(1.2, 12.4)});
    EXPECT_EQ(Mask(quad.bitmap), flatTop) << Show(Mask(quad.bitmap));
    // The opposite orientation paints the same pixels, whichever vertex comes first.
    MaskCanvas reversed;
    reversed.Polygon({P(1.2, 12.4), P(13.2, 9.7), P(10.5, 3.0), P(2.5, 3.0)});
    EXPECT_EQ(Mask(reversed.bitmap), flatTop);
    MaskCanvas rotated;
    rotated.Polygon({P(13.2, 9.7), P(1.2, 12.4), P(2.5, 3.0), P(10.5, 3.0)});
    EXPECT_EQ(Mask(rotated.bitmap), flatTop);
}

TEST(REND_BitmapGraphics, AxialGoldens) {
    GreyCanvas plain;
    plain.graphics.FillAxial({4, 0}, {12, 4}, plain.ramp, false, false);
    const Picture expected2 = {
        "0001124578abdff0",
        "0001235689acdf00",
        "001124578abdff00",
        "001235689acdf000",
        "01124578abdff000",
        "01235689acdf0000",
        "1124578abdff0000",
        "1235689acdf00000",
        "124578abdff00000",
        "235689acdf000000",
        "24578abdff000000",
        "35689acdf0000000",
        "4578abdff0000000",
        "5689acdf00000000",
        "578abdff00000000",
        "689acdf000000000",
    };
    EXPECT_EQ(Grey(plain.bitmap), expected2) << Show(Grey(plain.bitmap));
    GreyCanvas extended;
    extended.graphics.FillAxial({4, 0}, {12, 4}, extended.ramp, true, true);
    const Picture expected3 = {
        "1111124578abdfff",
        "1111235689acdfff",
        "111124578abdffff",
        "111235689acdffff",
        "11124578abdfffff",
        "11235689acdfffff",
        "1124578abdffffff",
        "1235689acdffffff",
        "124578abdfffffff",
        "235689acdfffffff",
        "24578abdffffffff",
        "35689acdffffffff",
        "4578abdfffffffff",
        "5689acdfffffffff",
        "578abdffffffffff",
        "689acdffffffffff",
    };
    EXPECT_EQ(Grey(extended.bitmap), expected3) << Show(Grey(extended.bitmap));
    // The axis pointing left: parameter 0 on the right, only the start extended.
    GreyCanvas reversed;
    reversed.graphics.FillAxial({12, 4}, {4, 0}, reversed.ramp, true, false);
    const Picture expected4 = {
        "000ffdba87542111",
        "000fdca986532111",
        "00ffdba875421111",
        "00fdca9865321111",
        "0ffdba8754211111",
        "0fdca98653211111",
        "ffdba87542111111",
        "fdca986532111111",
        "fdba875421111111",
        "dca9865321111111",
        "dba8754211111111",
        "ca98653211111111",
        "ba87542111111111",
        "a986532111111111",
        "a875421111111111",
        "9865321111111111",
    };
    EXPECT_EQ(Grey(reversed.bitmap), expected4) << Show(Grey(reversed.bitmap));
}

TEST(REND_BitmapGraphics, RadialGoldens) {
    // Concentric: the disc through the pixel pass, outside it the end colour.
    GreyCanvas concentric;
    concentric.graphics.FillRadial({8, 8}, 0, {8, 8}, 5, concentric.ramp, false, true);
    const Picture expected5 = {
        "ffffffffffffffff",
        "ffffffffffffffff",
        "ffffffffffffffff",
        "ffffffffffffffff",
        "ffffffdcccdfffff",
        "fffffcb999bcffff",
        "ffffdb87678bffff",
        "ffffc9743479ffff",
        "ffffc9631369ffff",
        "ffffc9743479ffff",
        "fffffb87678bffff",
        "ffffffb999bfffff",
        "ffffffffffffffff",
        "ffffffffffffffff",
        "ffffffffffffffff",
        "ffffffffffffffff",
    };
    EXPECT_EQ(Grey(concentric.bitmap), expected5) << Show(Grey(concentric.bitmap));
    // A cone between two circles, extended both ways.
    GreyCanvas cone;
    cone.graphics.FillRadial({4, 8}, 2, {11, 8}, 4, cone.ramp, true, true);
    const Picture expected6 = {
        "0000000000000000",
        "0000000000000000",
        "0000000000000fff",
        "0000000000ffffff",
        "00000008ffffffff",
        "0001357fffffffff",
        "111137afffffffff",
        "111368bfffffffff",
        "111369cfffffffff",
        "111368bfffffffff",
        "000137afffffffff",
        "00000008ffffffff",
        "0000000000ffffff",
        "0000000000000fff",
        "0000000000000000",
        "0000000000000000",
    };
    EXPECT_EQ(Grey(cone.bitmap), expected6) << Show(Grey(cone.bitmap));
}

TEST(REND_BitmapGraphics, LineGoldens) {
    MaskCanvas c;
    const double one = 1;
    const CPDF_Color colour(&one, 1);
    c.graphics.DrawLine(0.9, 0.0, 3.2, 0.0, colour);
    c.graphics.DrawLine(3, 3, 0, 0, colour);
    c.graphics.DrawLine(15, 2, 6, 6, colour);
    c.graphics.DrawLine(14, 15.5, 12.2, 7, colour);
    c.graphics.DrawLine(-100, 14, 1e30, 14, colour);  // walked only where it is on the bitmap
    const Picture expected7 = {
        "####............",
        ".#..............",
        "..#...........##",
        "...#........##..",
        "..........##....",
        "........##......",
        "......##........",
        "............#...",
        "............#...",
        ".............#..",
        ".............#..",
        ".............#..",
        ".............#..",
        "..............#.",
        "################",
        "..............#.",
    };
    EXPECT_EQ(Mask(c.bitmap), expected7) << Show(Mask(c.bitmap));
}

// Exposes the circle outline.
class OutlineGraphics : public REND_BitmapGraphics {
public:
    using REND_BitmapGraphics::DrawCircleOutline;
};

// (u, v) to (255 u, 255 v).
class UVMap : public REND_ColorMap {
public:
    void MapColor(const REND_FixedPoint* p, REND_FixedPoint* c) const override {
        c[0] = REND_FixMul(p[0], 255 << 16);
        c[1] = REND_FixMul(p[1], 255 << 16);
    }
    int GetNumInputs() const override { return 2; }
    int GetNumOutputs() const override { return 2; }
};

// The ramp run backwards, for the reversed-axis identity.
class ReversedRampMap : public REND_TestRampMap {
public:
    void MapColor(const REND_FixedPoint* p, REND_FixedPoint* c) const override {
        const REND_FixedPoint t = REND_ONE - p[0];
        REND_TestRampMap::MapColor(&t, c);
    }
};

TEST(REND_BitmapGraphics, ReversedAxisEqualsSwappedParameters) {
    GreyCanvas left, right;
    ReversedRampMap reversed;
    left.graphics.FillAxial({12, 4}, {4, 0}, left.ramp, true, false);
    right.graphics.FillAxial({4, 0}, {12, 4}, reversed, false, true);
    EXPECT_EQ(Grey(left.bitmap), Grey(right.bitmap));
}

TEST(REND_BitmapGraphics, NonConvexPolygonIsReportedAndPainted) {
    VX_LogCapture log;
    MaskCanvas c;
    // A bow-tie: the chains cross.
    c.Polygon({P(1, 1), P(14, 14), P(14, 1), P(1, 14)});
    ASSERT_GE(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_WARNING);
    // Row 3: the left chain has crossed to x = 3..4 while the right one stays at x = 1.
    EXPECT_EQ(log.Texts()[0], "Non convex polygon encountered: 4 1");
    EXPECT_TRUE(c.bitmap.GetPixel(1, 1));
    // Convex polygons log nothing.
    log.Clear();
    c.Polygon({P(1, 1), P(14, 1), P(14, 14), P(1, 14)});
    EXPECT_EQ(log.Size(), 0u);
}

TEST(REND_BitmapGraphics, DegenerateInputPaintsNothing) {
    const Picture blank(16, std::string(16, '0'));
    GreyCanvas axial;
    axial.graphics.FillAxial({5, 5}, {5, 5}, axial.ramp, true, true);
    EXPECT_EQ(Grey(axial.bitmap), blank);
    {
        VX_LogCapture log;
        GreyCanvas radial;
        radial.graphics.SetCTM(GRPH_Matrix(0, 0, 0, 0, 3, 3));
        radial.graphics.FillRadial({8, 8}, 0, {9, 9}, 0, radial.ramp, true, true);
        EXPECT_EQ(Grey(radial.bitmap), blank);
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_INFO);
        EXPECT_EQ(log.Texts()[0], "near-null inverse CTM when rendering shading");
    }
    // An outline less than two device units tall draws nothing; a larger one does.
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(16, 16, 1, 0, 0);
    bitmap.Clear();
    OutlineGraphics g;
    g.SetBitmap(&bitmap);
    g.DrawCircleOutline(GRPH_Matrix(), {8, 8}, 0.6, REND_kTestOn);
    EXPECT_EQ(Mask(bitmap), Picture(16, std::string(16, '.')));
    g.DrawCircleOutline(GRPH_Matrix(0.5, 0, 0, 0.5, 0, 0), {4, 4}, 2, REND_kTestOn);  // radius 4 in device space
    // Caps at the top line's and the bottom line's roots, sides joined row by row.
    const Picture ring = {
        "................",
        "................",
        "................",
        "................",
        ".....######.....",
        "....##....##....",
        "....#......#....",
        "....#......##...",
        "....#......##...",
        "....#......#....",
        "....##....##....",
        ".....######.....",
        "........#.......",
        "................",
        "................",
        "................",
    };
    EXPECT_EQ(Mask(bitmap), ring) << Show(Mask(bitmap));
    // With no bitmap attached nothing is drawn and nothing fails.
    REND_BitmapGraphics detached;
    REND_TestRampMap ramp;
    detached.FillAxial({0, 0}, {5, 5}, ramp, true, true);
    detached.FillRadial({0, 0}, 1, {5, 5}, 2, ramp, true, true);
}

TEST(REND_BitmapGraphics, CoordinatesBeyondTheFixedRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double big : {1e9, 1e30, std::numeric_limits<double>::infinity()}) {
        MaskCanvas c;
        // Saturated corners still cover the whole bitmap.
        c.Polygon({{REND_FixFromDouble(-big), REND_FixFromDouble(-big)}, {REND_FixFromDouble(big), REND_FixFromDouble(-big)},
                   {REND_FixFromDouble(big), REND_FixFromDouble(big)}, {REND_FixFromDouble(-big), REND_FixFromDouble(big)}});
        EXPECT_EQ(Mask(c.bitmap), Picture(16, std::string(16, '#')));
        GreyCanvas g;
        g.graphics.FillAxial({-big, 0}, {big, 1}, g.ramp, true, true);
        g.graphics.FillRadial({8, 8}, big, {8, 9}, 1, g.ramp, true, true);
        g.graphics.FillRadial({nan, 8}, 3, {8, 9}, nan, g.ramp, true, true);
        const GRPH_Point tri[3] = {{nan, 0}, {big, 3}, {2, -big}};
        const CPDF_Color colours[3] = {CPDF_Color(1), CPDF_Color(1), CPDF_Color(1)};
        g.graphics.FillTriangle(tri, colours, g.ramp);
    }
}

TEST(REND_BitmapGraphics, ShadedPolygonInterpolatesAlongEdgesAndRows) {
    REND_FullColorBitmap b;
    b.SetSize(8, 4, 1, 1, 0);
    b.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&b);
    REND_TrivialColorMap map;
    // A flat-top quadrilateral whose value grows with x: 0 at x = 0, 160 at x = 8.
    REND_ShadedVertex v[4];
    const double xy[4][2] = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
    for (int k = 0; k < 4; ++k) {
        v[k].x = REND_TestFixed(xy[k][0]);
        v[k].y = REND_TestFixed(xy[k][1]);
        v[k].values[0] = REND_TestFixed(xy[k][0] * 20);
    }
    g.FillShadedPolygon(v, map, 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(std::vector<std::uint8_t>(b.GetData() + 8 * row, b.GetData() + 8 * row + 8),
                  (std::vector<std::uint8_t>{0, 20, 40, 60, 80, 100, 120, 140}))
            << row;

    // Triangle vertex parameters come from the colours' components, through the CTM.
    b.Clear();
    g.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    const GRPH_Point tri[3] = {{0, 0}, {4, 0}, {0, 2}};
    const double c0 = 50, c1 = 50, c2 = 50;
    const CPDF_Color colours[3] = {CPDF_Color(&c0, 1), CPDF_Color(&c1, 1), CPDF_Color(&c2, 1)};
    g.FillTriangle(tri, colours, map);
    EXPECT_EQ(b.GetData()[0], 50);
    EXPECT_EQ(b.GetData()[7], 50);
    EXPECT_EQ(b.GetData()[8 * 3], 50);
    EXPECT_EQ(b.GetData()[8 * 3 + 7], 0);  // beyond the hypotenuse
}

TEST(REND_BitmapGraphics, FunctionRectangleAndPatches) {
    REND_FullColorBitmap b;
    b.SetSize(16, 16, 2, 1, 0);
    b.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&b);
    UVMap uv;
    // Domain [0 2] x [0 1] stretched over the bitmap by the domain matrix.
    g.FillFunctionRect(uv, GRPH_Rect(0, 0, 2, 1), GRPH_Matrix(8, 0, 0, 16, 0, 0));
    auto at = [&](int x, int y, int k) { return b.GetData()[(y * 16 + x) * 2 + k]; };
    EXPECT_EQ(at(0, 0, 0), 0);
    EXPECT_EQ(at(0, 0, 1), 0);
    EXPECT_NEAR(at(15, 0, 0), 255 * 15 / 16, 1);
    EXPECT_NEAR(at(0, 15, 1), 255 * 15 / 16, 1);
    EXPECT_NEAR(at(8, 4, 0), 128, 1);
    EXPECT_NEAR(at(8, 4, 1), 64, 1);

    // A flat patch over the bitmap coloured by its corners: values across u
    // grow from 0 to 240, constant along v.
    REND_FullColorBitmap grey;
    grey.SetSize(16, 16, 1, 1, 0);
    grey.Clear();
    g.SetBitmap(&grey);
    std::vector<GRPH_Point> grid;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid.emplace_back(i * 16.0 / 3, j * 16.0 / 3);
    REND_TensorPatch patch;
    patch.Set(grid.data(), GRPH_Rect(0, 0, 1, 1));
    REND_PatchList list{patch};
    const double lo = 0, hi = 240;
    const CPDF_Color corners[4] = {CPDF_Color(&lo, 1), CPDF_Color(&lo, 1), CPDF_Color(&hi, 1), CPDF_Color(&hi, 1)};
    REND_TrivialColorMap map;
    g.FillPatches(list, corners, map);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(grey.GetData()[y * 16 + x], grey.GetData()[x]) << x << " " << y;
            EXPECT_NEAR(grey.GetData()[y * 16 + x], 15 * x, 1) << x << " " << y;
        }
}

// Counts the polygons handed to the two fills instead of painting them.
class RecordingGraphics : public REND_BitmapGraphics {
public:
    void FillShadedPolygon(const REND_ShadedVertex*, const REND_ColorMap&, int) override { ++shaded; }
    void FillPolygon(const REND_FixedPoint2*, const REND_FixedPoint*, int count) override { counts.push_back(count); }
    int shaded = 0;
    std::vector<int> counts;
};

TEST(REND_BitmapGraphics, PatchesBesideTheClipAreNotCutUp) {
    // A curved patch under a matrix of 1e200 lies far beside a 24 x 24
    // device: cut up, it would give 65,536 pieces at the depth limit.
    REND_FullColorBitmap b;
    b.SetSize(24, 24, 1, 1, 0);
    RecordingGraphics g;
    g.SetBitmap(&b);
    std::vector<GRPH_Point> grid;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid.emplace_back(1 + i + (j == 1 ? 0.5 : 0), 1 + j + (i == 2 ? 0.7 : 0));
    REND_TensorPatch patch;
    patch.Set(grid.data(), GRPH_Rect(0, 0, 1, 1));
    const double zero = 0;
    const CPDF_Color corners[4] = {CPDF_Color(&zero, 1), CPDF_Color(&zero, 1), CPDF_Color(&zero, 1),
                                   CPDF_Color(&zero, 1)};
    REND_TrivialColorMap map;
    g.SetCTM(GRPH_Matrix(1e200, 0, 0, 1e200, 0, 0));
    g.FillPatches(REND_PatchList{patch}, corners, map);
    EXPECT_EQ(g.shaded, 0);
    // Off to the other side, and just off the left edge.
    g.SetCTM(GRPH_Matrix(-1e200, 0, 0, 1, 0, 0));
    g.FillPatches(REND_PatchList{patch}, corners, map);
    g.SetCTM(GRPH_Matrix(1, 0, 0, 1, -7, 0));
    g.FillPatches(REND_PatchList{patch}, corners, map);
    EXPECT_EQ(g.shaded, 0);
    // The same patch on the device is filled.
    g.SetCTM(GRPH_Matrix(4, 0, 0, 4, 0, 0));
    g.FillPatches(REND_PatchList{patch}, corners, map);
    EXPECT_GT(g.shaded, 0);

    // A patch reaching from the device to 1e300 is cut to the depth limit,
    // 65,536 pieces, of which only those near the device are filled.
    REND_TensorPatch far = patch;
    far.Point(1, 2) = GRPH_Point(1e300, 1);
    g.shaded = 0;
    g.SetCTM(GRPH_Matrix(4, 0, 0, 4, 0, 0));
    g.FillPatches(REND_PatchList{far}, corners, map);
    EXPECT_GT(g.shaded, 0);
    EXPECT_LT(g.shaded, 65536 / 2);
}

TEST(REND_BitmapGraphics, PatchCutsStayWithinTheMeshBudget) {
    // A curved patch on the device under a flatness of 1e-9 never tests
    // flat: alone it would be cut to the depth limit, 65,535 cuts. The
    // patches of a mesh share 16,384 cuts and 64 more for each patch.
    REND_FullColorBitmap b;
    b.SetSize(24, 24, 1, 1, 0);
    RecordingGraphics g;
    g.SetBitmap(&b);
    g.SetFlatness(1e-9);
    std::vector<GRPH_Point> grid;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid.emplace_back(1 + i + (j == 1 ? 0.5 : 0), 1 + j + (i == 2 ? 0.7 : 0));
    REND_TensorPatch patch;
    patch.Set(grid.data(), GRPH_Rect(0, 0, 1, 1));
    const double zero = 0;
    const CPDF_Color black(&zero, 1);
    const CPDF_Color corners[8] = {black, black, black, black, black, black, black, black};
    REND_TrivialColorMap map;
    g.SetCTM(GRPH_Matrix(4, 0, 0, 4, 0, 0));
    g.StartPatchMesh();
    g.FillPatches(REND_PatchList{patch, patch}, corners, map);
    EXPECT_EQ(g.GetPatchCutCount(), 16384u + 2 * 64);
    // The next mesh has a budget of its own; patches filled one call at a
    // time top up the same budget.
    g.StartPatchMesh();
    g.FillPatches(REND_PatchList{patch}, corners, map);
    g.FillPatches(REND_PatchList{patch}, corners, map);
    EXPECT_EQ(g.GetPatchCutCount(), 2 * (16384u + 2 * 64));
}

TEST(REND_BitmapGraphics, PiecesBesideTheClipAreDroppedBeforeTheyAreCut) {
    // The curved patch at 1000 times its size, with one corner on a 24 x 24
    // device: cut whole it takes thousands of cuts to flatten, but only the
    // pieces at that corner need them, a few at each level.
    std::vector<GRPH_Point> grid;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid.emplace_back(1 + i + (j == 1 ? 0.5 : 0), 1 + j + (i == 2 ? 0.7 : 0));
    REND_TensorPatch patch;
    patch.Set(grid.data(), GRPH_Rect(0, 0, 1, 1));
    const GRPH_Matrix matrix(1000, 0, 0, 1000, -1000, -1000);
    REND_TensorPatch device = patch;
    device.Transform(matrix);
    REND_PatchList whole;
    REND_SubdivideForFill(device, whole, 0.5);
    const std::size_t wholeCuts = whole.size() - 1;  // each cut adds one piece
    ASSERT_GT(wholeCuts, 1000u);

    REND_FullColorBitmap b;
    b.SetSize(24, 24, 1, 1, 0);
    RecordingGraphics g;
    g.SetBitmap(&b);
    g.SetCTM(matrix);
    const double zero = 0;
    const CPDF_Color black(&zero, 1);
    const CPDF_Color corners[4] = {black, black, black, black};
    REND_TrivialColorMap map;
    g.FillPatches(REND_PatchList{patch}, corners, map);
    EXPECT_GT(g.shaded, 0);
    EXPECT_LT(g.GetPatchCutCount(), 200u) << "of " << wholeCuts;
}

TEST(REND_BitmapGraphics, PolygonsWithoutABitmap) {
    // Without a target the radial shading still hands out its tangent lines
    // and extension wedges, for a derived class to record.
    RecordingGraphics g;
    g.SetBitmap(nullptr);
    REND_TestRampMap ramp;
    g.FillRadial({4, 8}, 2, {11, 8}, 4, ramp, true, true);
    EXPECT_EQ(g.shaded, 2);
    ASSERT_EQ(g.counts.size(), 2u);
    for (int n : g.counts) {
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 7);
    }
}

}  // namespace
