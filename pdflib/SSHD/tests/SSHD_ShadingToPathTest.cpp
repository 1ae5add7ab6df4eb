#include "SSHD/SSHD_PatchOutline.h"
#include "SSHD/SSHD_ShadingToPath.h"

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_TensorPatch.h"
#include "SSHD_TestShadings.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Rect = std::vector<std::pair<double, double>>;

const GRPH_Rect kArea(-100, -100, 100, 100);
const GRPH_Matrix kIdentity;
const GRPH_Matrix kMirror(1, 0, 0, -1, 0, 0);

// The corners of a four-point subpath, sorted.
Rect Corners(const VX_Subpath& s) {
    Rect v;
    for (const GRPH_Point& p : s.points) v.emplace_back(p.x, p.y);
    std::sort(v.begin(), v.end());
    return v;
}

void ExpectClockwisePolygon(const VX_Subpath& s, std::size_t points) {
    ASSERT_EQ(s.points.size(), points);
    EXPECT_EQ(s.ops[0], GRPH_PathOperator::MoveTo);
    EXPECT_EQ(s.Count(GRPH_PathOperator::LineTo), static_cast<int>(points) - 1);
    EXPECT_TRUE(s.Closed());
    EXPECT_TRUE(REND_IsClockwise(s.points.data(), static_cast<int>(points)));
}

void ExpectPointsWithin(const VX_Subpath& s, const GRPH_Point& c, double lo, double hi) {
    for (const GRPH_Point& p : s.points) {
        const double d = std::hypot(p.x - c.x, p.y - c.y);
        EXPECT_GE(d, lo) << p.x << " " << p.y;
        EXPECT_LE(d, hi) << p.x << " " << p.y;
    }
}

std::string Radial(const std::string& coords, const std::string& extend) {
    return "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [" + coords + "] /Extend [" + extend +
           "] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>";
}

std::string Axial(const std::string& coords, const std::string& extend) {
    return "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [" + coords + "] /Extend [" + extend +
           "] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>";
}

TEST(SSHD_ShadingToPath, FunctionBasedDomainQuad) {
    SSHD_TestDoc t;
    const std::string function = "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";
    CPDF_Path path = SSHD_ShadingToPath(
        t.Dict("<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 2 0 1] /Matrix [1 0 0 1 5 0] " + function +
               " >>"),
        GRPH_Matrix(2, 0, 0, 2, 0, 0), kArea, 0);
    std::vector<VX_Subpath> s = VX_SplitSubpaths(path);
    ASSERT_EQ(s.size(), 1u);
    ExpectClockwisePolygon(s[0], 4);
    EXPECT_EQ(Corners(s[0]), (Rect{{10, 0}, {10, 2}, {14, 0}, {14, 2}}));

    // Absent Domain: the unit square.
    path = SSHD_ShadingToPath(t.Dict("<< /ShadingType 1 /ColorSpace /DeviceGray " + function + " >>"), kIdentity,
                              kArea, 0);
    s = VX_SplitSubpaths(path);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(Corners(s[0]), (Rect{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    // Zero width or height: nothing.
    for (const char* domain : {"[1 1 0 1]", "[0 1 3 3]"})
        EXPECT_TRUE(SSHD_ShadingToPath(t.Dict("<< /ShadingType 1 /ColorSpace /DeviceGray /Domain " +
                                              std::string(domain) + " " + function + " >>"),
                                       kIdentity, kArea, 0)
                        .IsEmpty())
            << domain;
}

TEST(SSHD_ShadingToPath, AxialStrips) {
    SSHD_TestDoc t;
    const struct {
        const char* extend;
        GRPH_Matrix matrix;
        std::vector<Rect> strips;
    } cases[] = {
        {"false false", kIdentity, {{{0, -100}, {0, 100}, {10, -100}, {10, 100}}}},
        {"true false",
         kIdentity,
         {{{0, -100}, {0, 100}, {10, -100}, {10, 100}}, {{-100, -100}, {-100, 100}, {0, -100}, {0, 100}}}},
        {"false true",
         kIdentity,
         {{{0, -100}, {0, 100}, {10, -100}, {10, 100}}, {{10, -100}, {10, 100}, {100, -100}, {100, 100}}}},
        // Left and right swapped: the start lies right of the end.
        {"true false",
         GRPH_Matrix(-1, 0, 0, 1, 0, 0),
         {{{-10, -100}, {-10, 100}, {0, -100}, {0, 100}}, {{0, -100}, {0, 100}, {100, -100}, {100, 100}}}},
        // Rows swapped: the same strips.
        {"true false",
         kMirror,
         {{{0, -100}, {0, 100}, {10, -100}, {10, 100}}, {{-100, -100}, {-100, 100}, {0, -100}, {0, 100}}}},
    };
    for (const auto& c : cases) {
        const std::vector<VX_Subpath> s =
            VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Axial("0 0 10 0", c.extend)), c.matrix, kArea, 0));
        ASSERT_EQ(s.size(), c.strips.size()) << c.extend;
        for (std::size_t k = 0; k < s.size(); ++k) {
            ExpectClockwisePolygon(s[k], 4);
            EXPECT_EQ(Corners(s[k]), c.strips[k]) << c.extend << " strip " << k;
        }
    }
    // A slanted axis: the strip's sides are perpendicular to it.
    const std::vector<VX_Subpath> s =
        VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Axial("0 0 10 10", "false false")), kIdentity, kArea, 0));
    ASSERT_EQ(s.size(), 1u);
    for (const GRPH_Point& p : s[0].points) {
        const double along = p.x + p.y;
        EXPECT_TRUE(std::fabs(along) < 1e-9 || std::fabs(along - 20) < 1e-9) << p.x << " " << p.y;
    }
    // A matrix that squeezes the constant-colour direction to nothing.
    EXPECT_TRUE(SSHD_ShadingToPath(t.Dict(Axial("0 0 10 0", "true true")), GRPH_Matrix(1, 0, 0, 0, 0, 0), kArea, 0)
                    .IsEmpty());
}

TEST(SSHD_ShadingToPath, RadialSegmentCount) {
    EXPECT_EQ(SSHD_RadialSegmentCount(kIdentity, 1, 3, 0.5), 12);
    EXPECT_EQ(SSHD_RadialSegmentCount(kIdentity, 1, 3, 0), 12);
    // Scale 10: s = 20 + sqrt(300), 0.02 * s * 100 / 0.5 = 149.28.
    EXPECT_EQ(SSHD_RadialSegmentCount(GRPH_Matrix(10, 0, 0, 10, 0, 0), 100, 1, 0.5), 149);
    // Tolerances above 1 count as 1.
    EXPECT_EQ(SSHD_RadialSegmentCount(GRPH_Matrix(10, 0, 0, 10, 0, 0), 1, 100, 8), 74);
    // Huge and invalid values are bounded.
    EXPECT_EQ(SSHD_RadialSegmentCount(kIdentity, 1e300, 1, 0.5), SSHD_kMaxArcSegments);
    EXPECT_EQ(SSHD_RadialSegmentCount(GRPH_Matrix(1e6, 0, 0, 1e6, 0, 0), 1e6, 1, 1e-300),
              SSHD_kMaxArcSegments);
    EXPECT_EQ(SSHD_RadialSegmentCount(kIdentity, std::nan(""), 1, 0.5), 12);
    EXPECT_EQ(SSHD_RadialSegmentCount(GRPH_Matrix(INFINITY, 0, 0, -INFINITY, 0, 0), 1, 1, 0.5), 12);
}

TEST(SSHD_ShadingToPath, RadialNestedCircles) {
    SSHD_TestDoc t;
    for (const GRPH_Matrix& m : {kIdentity, kMirror}) {
        // No extension: both circles of 12 curves, the inner one against the
        // outer one, so that nonzero filling leaves the inner disc open.
        std::vector<VX_Subpath> s =
            VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 1 0 0 3", "false false")), m, kArea, 0));
        ASSERT_EQ(s.size(), 2u);
        for (const VX_Subpath& c : s) {
            EXPECT_EQ(c.Count(GRPH_PathOperator::CurveTo), 12);
            EXPECT_TRUE(c.Closed());
        }
        EXPECT_EQ(s[0].points[0].x, 3);
        EXPECT_EQ(s[1].points[0].x, 1);
        ExpectPointsWithin(s[0], {0, 0}, 3 - 1e-9, 3.1);
        ExpectPointsWithin(s[1], {0, 0}, 1 - 1e-9, 1.1);
        EXPECT_LT(s[0].Area() * s[1].Area(), 0);

        // The larger circle (circle 1) extended: the area rectangle, then the
        // inner circle against it.
        s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 1 0 0 3", "false true")), m, kArea, 0));
        ASSERT_EQ(s.size(), 2u);
        ExpectClockwisePolygon(s[0], 4);
        EXPECT_EQ(Corners(s[0]), (Rect{{-100, -100}, {-100, 100}, {100, -100}, {100, 100}}));
        ExpectPointsWithin(s[1], {0, 0}, 1 - 1e-9, 1.1);
        EXPECT_GT(s[1].Area(), 0);

        // The smaller circle extended: only the larger circle.
        s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 1 0 0 3", "true false")), m, kArea, 0));
        ASSERT_EQ(s.size(), 1u);
        ExpectPointsWithin(s[0], {0, 0}, 3 - 1e-9, 3.1);
    }
    SSHD_TestDoc u;
    EXPECT_TRUE(SSHD_ShadingToPath(u.Dict(Radial("0 0 0 5 5 0", "true true")), kIdentity, kArea, 0).IsEmpty());
}

TEST(SSHD_ShadingToPath, RadialHullApexAndWedges) {
    SSHD_TestDoc t;
    for (const GRPH_Matrix& m : {kIdentity, kMirror}) {
        // The smaller circle's end extended: hull and the cone up to the apex.
        std::vector<VX_Subpath> s =
            VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 2 5 0 1", "false true")), m, kArea, 0));
        ASSERT_EQ(s.size(), 2u);
        const VX_Subpath& hull = s[0];
        EXPECT_EQ(hull.ops.size(), 27u);  // move, 12 curves, line, 12 curves, close
        EXPECT_EQ(hull.ops[13], GRPH_PathOperator::LineTo);
        EXPECT_LT(hull.Area(), 0);  // clockwise in output space
        double xmin = 1e9, xmax = -1e9;
        for (const GRPH_Point& p : hull.points) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
        EXPECT_NEAR(xmin, -2, 0.01);
        EXPECT_NEAR(xmax, 6, 0.01);
        ExpectClockwisePolygon(s[1], 3);
        bool apex = false;
        for (const GRPH_Point& p : s[1].points) apex = apex || (std::fabs(p.x - 10) < 1e-9 && std::fabs(p.y) < 1e-9);
        EXPECT_TRUE(apex);

        // The apex outside the area: the wedge beyond the smaller circle, cut
        // by the area.
        s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 2 5 0 1", "false true")), m,
                                          GRPH_Rect(-20, -20, 8, 20), 0));
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(REND_IsClockwise(s[1].points.data(), static_cast<int>(s[1].points.size())));
        for (const GRPH_Point& p : s[1].points) {
            EXPECT_GE(p.x, 5 - 1e-9);
            EXPECT_LE(p.x, 8 + 1e-9);
        }

        // The larger circle's start extended: the wedge beyond it.
        s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 2 5 0 1", "true false")), m, kArea, 0));
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(REND_IsClockwise(s[1].points.data(), static_cast<int>(s[1].points.size())));
        double wmin = 1e9, wmax = -1e9;
        for (const GRPH_Point& p : s[1].points) {
            wmin = std::min(wmin, p.x);
            wmax = std::max(wmax, p.x);
        }
        EXPECT_EQ(wmin, -100);
        EXPECT_NEAR(wmax, 0.4, 1e-9);  // the tangent points on the larger circle
    }
    // A singular matrix: nothing.
    EXPECT_TRUE(SSHD_ShadingToPath(t.Dict(Radial("0 0 2 5 0 1", "false false")), GRPH_Matrix(1, 1, 1, 1, 0, 0),
                                   kArea, 0)
                    .IsEmpty());
}

TEST(SSHD_ShadingToPath, RadialOverlappingCirclesLens) {
    SSHD_TestDoc t;
    for (const GRPH_Matrix& m : {kIdentity, kMirror, GRPH_Matrix(0, 2, 2, 0, 1, 1)}) {
        const std::vector<VX_Subpath> s =
            VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 2 3 0 2", "false false")), m, kArea, 0));
        ASSERT_EQ(s.size(), 2u);
        EXPECT_LT(s[0].Area(), 0);
        EXPECT_GT(s[1].Area(), 0);  // the lens, opposite to the hull
        GRPH_Point a(0, 0), b(3, 0);
        m.TransformPoint(a);
        m.TransformPoint(b);
        const double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        ExpectPointsWithin(s[1], a, 0, 2.01 * scale);
        ExpectPointsWithin(s[1], b, 0, 2.01 * scale);
        const double lens = 8 * std::acos(0.75) - 1.5 * std::sqrt(7.0);
        EXPECT_NEAR(s[1].Area(), lens * scale * scale, 0.05 * scale * scale);
    }
    // An extended end: no lens.
    EXPECT_EQ(VX_SplitSubpaths(SSHD_ShadingToPath(t.Dict(Radial("0 0 2 3 0 2", "false true")), kIdentity, kArea, 0)).size(),
              2u);
}

std::string Triangles(int type) {
    SSHD_BitWriter w;
    // Two triangles, the second given counter-clockwise.
    const int tri[2][3][2] = {{{0, 0}, {10, 0}, {0, 10}}, {{20, 20}, {20, 30}, {30, 20}}};
    for (const auto& t : tri)
        for (const auto& v : t) {
            if (type == 4) w.Put(0, 8);
            w.Put(v[0], 8);
            w.Put(v[1], 8);
            w.Put(128, 8);
        }
    return w.Bytes();
}

TEST(SSHD_ShadingToPath, TriangleMeshes) {
    SSHD_TestDoc t;
    const std::string dict =
        "<< /ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
        "/Decode [0 255 0 255 0 1] >>";
    const std::string data = Triangles(4);
    std::vector<VX_Subpath> s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Stream(dict, data), kIdentity, kArea, 0));
    ASSERT_EQ(s.size(), 2u);
    for (const VX_Subpath& p : s) ExpectClockwisePolygon(p, 3);
    EXPECT_EQ(Corners(s[1]), (Rect{{20, 20}, {20, 30}, {30, 20}}));

    // Cut inside the second triangle: the first remains.
    s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Stream(dict, data.substr(0, data.size() - 2)), kIdentity, kArea, 0));
    EXPECT_EQ(s.size(), 1u);

    // A lattice of two rows of three vertices: four triangles.
    SSHD_BitWriter w;
    for (int y : {0, 10})
        for (int x : {0, 10, 20}) {
            w.Put(x, 8);
            w.Put(y, 8);
            w.Put(0, 8);
        }
    s = VX_SplitSubpaths(SSHD_ShadingToPath(
        t.Stream("<< /ShadingType 5 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                 "/VerticesPerRow 3 /Decode [0 255 0 255 0 1] >>",
                 w.Bytes()),
        GRPH_Matrix(1, 0, 0, -1, 0, 0), kArea, 0));
    ASSERT_EQ(s.size(), 4u);
    for (const VX_Subpath& p : s) ExpectClockwisePolygon(p, 3);
}

TEST(SSHD_ShadingToPath, CoonsPatchAsFourCurves) {
    SSHD_TestDoc t;
    SSHD_BitWriter w;
    w.Put(0, 8);
    // The boundary of the square 0..30 in mesh order, controls on the sides.
    const int ring[12][2] = {{0, 0},   {0, 10},  {0, 20},  {0, 30},  {10, 30}, {20, 30},
                             {30, 30}, {30, 20}, {30, 10}, {30, 0},  {20, 0},  {10, 0}};
    for (const auto& p : ring) {
        w.Put(p[0], 8);
        w.Put(p[1], 8);
    }
    for (int k = 0; k < 4; ++k) w.Put(0, 8);
    const std::string dict = "<< /ShadingType 6 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                             "/BitsPerFlag 8 /Decode [0 255 0 255 0 1] >>";
    for (const GRPH_Matrix& m : {kIdentity, kMirror}) {
        const std::vector<VX_Subpath> s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Stream(dict, w.Bytes()), m, kArea, 0));
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].ops, (std::vector<std::int32_t>{GRPH_PathOperator::MoveTo, GRPH_PathOperator::CurveTo,
                                                       GRPH_PathOperator::CurveTo, GRPH_PathOperator::CurveTo,
                                                       GRPH_PathOperator::CurveTo, GRPH_PathOperator::ClosePath}));
        EXPECT_LT(s[0].Area(), 0);
        EXPECT_NEAR(std::fabs(s[0].Area()), 900, 1e-9);
    }
    // Ending inside the patch: nothing.
    EXPECT_TRUE(
        SSHD_ShadingToPath(t.Stream(dict, w.Bytes().substr(0, 20)), kIdentity, kArea, 0).IsEmpty());
}

TEST(SSHD_ShadingToPath, FoldedPatchesCutWithinABudget) {
    // A tensor patch that folds over itself in many places, in millions of
    // units: cut until its pieces are fold-free, it makes 6,345 pieces
    // (6,344 cuts). Four of them spend the mesh's budget of cuts, and from
    // then on each patch gets only its own share: the pieces, one subpath
    // each, are the budget's cuts and one per patch.
    SSHD_TestDoc t;
    SSHD_BitWriter w;
    // In mesh order: the boundary from p00, then p11 p12 p22 p21.
    const std::uint32_t points[16][2] = {{15, 1}, {5, 8}, {9, 13}, {6, 0}, {11, 8}, {6, 0}, {8, 13}, {12, 2}, {11, 1}, {0, 15}, {12, 10}, {2, 11}, {12, 15}, {3, 2}, {8, 7}, {4, 3}};
    const std::size_t patches = 4;
    for (std::size_t k = 0; k < patches; ++k) {
        w.Put(0, 8);
        for (const auto& p : points) {
            w.Put(p[0], 8);
            w.Put(p[1], 8);
        }
        for (int c = 0; c < 4; ++c) w.Put(0, 8);
    }
    const std::string dict = "<< /ShadingType 7 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                             "/BitsPerFlag 8 /Decode [0 255000000 0 255000000 0 1] >>";
    const std::vector<VX_Subpath> s = VX_SplitSubpaths(SSHD_ShadingToPath(t.Stream(dict, w.Bytes()), kIdentity, kArea, 0));
    EXPECT_EQ(s.size(), SSHD_kPatchCutBudget + patches * SSHD_kPatchCutsPerPatch + patches);
    // One such patch alone is cut as far as it needs.
    const std::string one = w.Bytes().substr(0, w.Bytes().size() / patches);
    EXPECT_EQ(VX_SplitSubpaths(SSHD_ShadingToPath(t.Stream(dict, one), kIdentity, kArea, 0)).size(), 6345u);
}

TEST(SSHD_ShadingToPath, PatchOutlines) {
    REND_TensorPatch whole;
    const GRPH_Point ring[12] = {{0, 0},   {0, 10},  {0, 20},  {0, 30},  {10, 35}, {20, 35},
                                 {30, 30}, {30, 20}, {30, 10}, {30, 0},  {20, 0},  {10, 0}};
    whole.SetFromCoons(ring);
    for (bool ccw : {false, true}) {
        CPDF_Path path;
        SSHD_AppendPatchOutline(whole, path, ccw);
        const std::vector<VX_Subpath> s = VX_SplitSubpaths(path);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].Count(GRPH_PathOperator::CurveTo), 4);
        EXPECT_EQ(s[0].Area() > 0, ccw);
        EXPECT_EQ(s[0].points[0].x, 0);
        EXPECT_EQ(s[0].points[0].y, 0);
    }
    // The left half of the patch: its sides on the whole boundary are the
    // exact parts of the boundary curves, the cut side a straight line.
    REND_TensorPatch left = whole, right;
    left.Split(right, 1, false);
    ASSERT_EQ(left.u1, 0.5);
    CPDF_Path path;
    SSHD_AppendCurvedPatchOutline(whole, left, path, false);
    const std::vector<VX_Subpath> s = VX_SplitSubpaths(path);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Count(GRPH_PathOperator::CurveTo), 3);
    EXPECT_EQ(s[0].Count(GRPH_PathOperator::LineTo), 1);
    EXPECT_LT(s[0].Area(), 0);
    // The top side keeps its bulge: its controls reach above y = 30.
    double ymax = 0;
    for (const GRPH_Point& p : s[0].points) ymax = std::max(ymax, p.y);
    EXPECT_GT(ymax, 32);
}

TEST(SSHD_ShadingToPath, HugeNumbersGiveFiniteOutlines) {
    SSHD_TestDoc t;
    // PDF numbers have no exponent: 1e308 and 1e300 written out.
    const std::string e308 = "1" + std::string(308, '0'), e300 = "1" + std::string(300, '0');
    const std::string shadings[] = {
        Axial("0 0 " + e308 + " " + e308, "true true"),
        Axial("-" + e308 + " 0 " + e308 + " 0", "true true"),
        Radial("0 0 " + e308 + " " + e308 + " 0 1", "true true"),
        Radial("0 0 1 " + e300 + " " + e300 + " " + e300, "false false"),
        Radial(e308 + " 0 " + e308 + " -" + e308 + " 0 " + e308, "false false"),
        Radial("0 0 " + e308 + " 1 0 " + e308, "true false"),
        "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [-" + e308 + " " + e308 +
            " 0 1] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>",
    };
    for (const std::string& text : shadings)
        for (const GRPH_Matrix& m : {kIdentity, GRPH_Matrix(1e300, 0, 0, 1e300, 0, 0)}) {
            CPDF_Path path;
            try {
                path = SSHD_ShadingToPath(t.Dict(text), m, kArea, 0);
            } catch (const GLIB_Exception& e) {
                ADD_FAILURE() << text << ": " << e.GetNarrowMessage();
            }
            EXPECT_LT(path.GetOperatorCount(), 5 * SSHD_kMaxArcSegments) << text;
            for (int k = 0; k < path.GetPointCount(); ++k)
                ASSERT_TRUE(std::isfinite(path.GetPoint(k).x) && std::isfinite(path.GetPoint(k).y)) << text;
        }
}

TEST(SSHD_ShadingToPath, EmptyHandleIsFatal) {
    VX_LogCapture log;
    EXPECT_THROW(SSHD_ShadingToPath(CPDF_Shading(), kIdentity, kArea, 0), GLIB_FatalException);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_FATAL);
    EXPECT_EQ(log.Texts()[0], "Invalid type returned from CPDF_Shading::Type(): 0");
}

}  // namespace
