#include "REND/REND_BitmapClipPathGraphics.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"

#include "CPDF/colour/CPDF_Color.h"
#include "GRPH/GRPH_PathOperator.h"
#include "REND_TestSupport.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Subpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Subpath = VX_Subpath;

// The subpath's points as a cycle starting at its smallest point, so that
// two traversals of one polygon compare equal.
std::vector<std::pair<double, double>> Cycle(const Subpath& s) {
    std::vector<std::pair<double, double>> v;
    for (const GRPH_Point& p : s.points) v.emplace_back(p.x, p.y);
    std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
    return v;
}

// Distance of every point of the subpath from a centre lies within [lo, hi].
void ExpectPointsWithin(const Subpath& s, const GRPH_Point& c, double lo, double hi) {
    for (const GRPH_Point& p : s.points) {
        const double d = std::hypot(p.x - c.x, p.y - c.y);
        EXPECT_GE(d, lo) << p.x << " " << p.y;
        EXPECT_LE(d, hi) << p.x << " " << p.y;
    }
}

const GRPH_Matrix kIdentity;
const GRPH_Matrix kMirror(1, 0, 0, -1, 0, 40);  // PDF-like: rows grow downwards

TEST(REND_ClipPathGraphics, PolygonsRecordedInOneOrientation) {
    REND_BitmapClipPathGraphics g;
    g.SetNullTarget(16, 16);
    const REND_FixedPoint2 cw[3] = {{REND_TestFixed(1), REND_TestFixed(1)}, {REND_TestFixed(8), REND_TestFixed(2)}, {REND_TestFixed(3), REND_TestFixed(9)}};
    const REND_FixedPoint2 ccw[3] = {cw[2], cw[1], cw[0]};
    g.FillPolygon(cw, REND_kTestOn, 3);
    g.FillPolygon(ccw, REND_kTestOn, 3);
    REND_ShadedVertex v[3]{};
    for (int k = 0; k < 3; ++k) {
        v[k].x = ccw[k].x;
        v[k].y = ccw[k].y;
    }
    g.FillShadedPolygon(v, REND_TestRampMap(), 3);
    g.FillPolygon(cw, REND_kTestOn, 0);  // nothing

    const std::vector<Subpath> s = VX_SplitSubpaths(g.GetPath());
    ASSERT_EQ(s.size(), 3u);
    for (const Subpath& p : s) {
        EXPECT_EQ(p.ops, (std::vector<std::int32_t>{GRPH_PathOperator::MoveTo, GRPH_PathOperator::LineTo,
                                                    GRPH_PathOperator::LineTo, GRPH_PathOperator::ClosePath}));
        EXPECT_EQ(Cycle(p), Cycle(s[0]));
        EXPECT_TRUE(REND_IsClockwise(p.points.data(), 3));
    }
    EXPECT_EQ(s[0].points[1].x, 8.0);
}

TEST(REND_ClipPathGraphics, PathOnlyModeRecordsWithoutPainting) {
    // A bow-tie makes the scan converter warn: the warning shows whether the
    // pixel pass ran.
    const REND_FixedPoint2 dart[4] = {{REND_TestFixed(1), REND_TestFixed(1)}, {REND_TestFixed(14), REND_TestFixed(14)}, {REND_TestFixed(14), REND_TestFixed(1)}, {REND_TestFixed(1), REND_TestFixed(14)}};
    {
        REND_BitmapClipPathGraphics g;
        EXPECT_TRUE(g.IsPathOnly());
        g.SetNullTarget(16, 12);
        EXPECT_TRUE(g.IsPathOnly());
        ASSERT_NE(g.GetBitmap(), nullptr);
        EXPECT_EQ(g.GetBitmap()->GetWidth(), 16u);
        EXPECT_EQ(g.GetBitmap()->GetHeight(), 12u);
        VX_LogCapture log;
        g.FillPolygon(dart, REND_kTestOn, 4);
        g.DrawLine(0, 0, 15, 11, CPDF_Color());
        EXPECT_EQ(log.Size(), 0u);
        EXPECT_EQ(VX_SplitSubpaths(g.GetPath()).size(), 1u);
    }
    {
        REND_OneBitBitmap bitmap;
        bitmap.SetSize(16, 16, 1, 0, 0);
        bitmap.Clear();
        REND_BitmapClipPathGraphics g;
        g.SetBitmap(&bitmap);
        EXPECT_FALSE(g.IsPathOnly());
        VX_LogCapture log;
        const REND_FixedPoint2 square[4] = {{REND_TestFixed(2), REND_TestFixed(2)}, {REND_TestFixed(6), REND_TestFixed(2)}, {REND_TestFixed(6), REND_TestFixed(6)}, {REND_TestFixed(2), REND_TestFixed(6)}};
        g.FillPolygon(square, REND_kTestOn, 4);
        g.FillPolygon(dart, REND_kTestOn, 4);
        EXPECT_GT(log.Size(), 0u);
        EXPECT_TRUE(bitmap.GetPixel(4, 4));
        EXPECT_EQ(VX_SplitSubpaths(g.GetPath()).size(), 2u);
    }
}

TEST(REND_ClipPathGraphics, GetPathSharesAndGrows) {
    REND_BitmapClipPathGraphics g;
    g.SetNullTarget(16, 16);
    const REND_FixedPoint2 tri[3] = {{REND_TestFixed(1), REND_TestFixed(1)}, {REND_TestFixed(8), REND_TestFixed(2)}, {REND_TestFixed(3), REND_TestFixed(9)}};
    g.FillPolygon(tri, REND_kTestOn, 3);
    const CPDF_Path first = g.GetPath();
    g.FillPolygon(tri, REND_kTestOn, 3);
    EXPECT_EQ(first.GetOperatorCount(), 4);
    EXPECT_EQ(g.GetPath().GetOperatorCount(), 8);
}

TEST(REND_ClipPathGraphics, ZeroRadiiRecordNothing) {
    REND_BitmapClipPathGraphics g;
    g.SetNullTarget(32, 32);
    g.FillRadial({10, 10}, 0, {20, 10}, 0, REND_TestRampMap(), true, true);
    EXPECT_TRUE(g.GetPath().IsEmpty());
}

TEST(REND_ClipPathGraphics, ConcentricCirclesRecordAnAnnulus) {
    const GRPH_Point c(16, 16);
    for (const GRPH_Matrix& ctm : {kIdentity, kMirror}) {
        REND_BitmapClipPathGraphics g;
        g.SetNullTarget(32, 40);
        g.SetCTM(ctm);
        g.FillRadial(c, 5, c, 2, REND_TestRampMap(), false, false);
        std::vector<Subpath> s = VX_SplitSubpaths(g.GetPath());
        ASSERT_EQ(s.size(), 2u);
        GRPH_Point dc = c;
        ctm.TransformPoint(dc);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(s[k].Count(GRPH_PathOperator::CurveTo), 20);
            EXPECT_EQ(s[k].ops.back(), GRPH_PathOperator::ClosePath);
            EXPECT_EQ(s[k].points[0].x, dc.x + (k == 0 ? 5 : 2));
        }
        ExpectPointsWithin(s[0], dc, 5 - 1e-9, 5.1);
        ExpectPointsWithin(s[1], dc, 2 - 1e-9, 2.1);
        // Opposite senses: the inner disc is a hole under the nonzero rule.
        EXPECT_LT(s[0].Area() * s[1].Area(), 0);

        // B's end extended: the inner disc is painted, only A is recorded.
        REND_BitmapClipPathGraphics h;
        h.SetNullTarget(32, 40);
        h.SetCTM(ctm);
        h.FillRadial(c, 5, c, 2, REND_TestRampMap(), false, true);
        s = VX_SplitSubpaths(h.GetPath());
        ASSERT_EQ(s.size(), 1u);
        ExpectPointsWithin(s[0], dc, 5 - 1e-9, 5.1);
    }
}

TEST(REND_ClipPathGraphics, ExtendedLargerCircleRecordsTheTargetRectangle) {
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(30, 20, 1, 1, 0);
    bitmap.Clear();
    REND_BitmapClipPathGraphics g;
    g.SetBitmap(&bitmap);
    g.FillRadial({15, 10}, 5, {15, 10}, 2, REND_TestRampMap(), true, false);
    EXPECT_TRUE(g.IsRecording());
    const std::vector<Subpath> s = VX_SplitSubpaths(g.GetPath());
    // No rectangle of the base fill follows the target and the inner circle.
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0].points.size(), 4u);
    EXPECT_EQ(s[0].ops.back(), GRPH_PathOperator::ClosePath);
    std::vector<std::pair<double, double>> corners = Cycle(s[0]);
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{0, 0}, {0, 20}, {30, 0}, {30, 20}}));
    EXPECT_TRUE(REND_IsClockwise(s[0].points.data(), 4));
    EXPECT_EQ(s[1].points[0].x, 17);
    ExpectPointsWithin(s[1], {15, 10}, 2 - 1e-9, 2.1);
    // The base fill painted the corners with circle 0's colour.
    EXPECT_NE(bitmap.GetData()[0], 0);

    // Recording is back on for the next shading.
    const REND_FixedPoint2 tri[3] = {{REND_TestFixed(1), REND_TestFixed(1)}, {REND_TestFixed(8), REND_TestFixed(2)}, {REND_TestFixed(3), REND_TestFixed(9)}};
    g.FillPolygon(tri, REND_kTestOn, 3);
    EXPECT_EQ(VX_SplitSubpaths(g.GetPath()).size(), 3u);
}

TEST(REND_ClipPathGraphics, SeparateCirclesRecordHullAndTangentSegments) {
    for (const GRPH_Matrix& ctm : {kIdentity, kMirror}) {
        REND_BitmapClipPathGraphics g;
        g.SetNullTarget(40, 40);
        g.SetCTM(ctm);
        g.FillRadial({10, 20}, 2, {20, 20}, 1, REND_TestRampMap(), false, false);
        const std::vector<Subpath> s = VX_SplitSubpaths(g.GetPath());
        ASSERT_EQ(s.size(), 3u);
        const Subpath& hull = s[0];
        ASSERT_EQ(hull.ops.size(), 43u);
        EXPECT_EQ(hull.ops[0], GRPH_PathOperator::MoveTo);
        EXPECT_EQ(hull.Count(GRPH_PathOperator::CurveTo), 40);
        EXPECT_EQ(hull.ops[21], GRPH_PathOperator::LineTo);
        EXPECT_EQ(hull.ops[42], GRPH_PathOperator::ClosePath);
        // The far sides of both circles are on the hull.
        double xmin = 1e9, xmax = -1e9;
        for (const GRPH_Point& p : hull.points) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
        EXPECT_NEAR(xmin, 8, 0.05);
        EXPECT_NEAR(xmax, 21, 0.05);
        // One orientation in device space whatever the CTM.
        EXPECT_GT(hull.Area(), 0);
        for (int k = 1; k < 3; ++k) EXPECT_EQ(s[k].points.size(), 4u);
    }
}

TEST(REND_ClipPathGraphics, OverlappingCirclesRecordTheCommonRegionOppositeToTheHull) {
    for (const GRPH_Matrix& ctm : {kIdentity, kMirror}) {
        REND_BitmapClipPathGraphics g;
        g.SetNullTarget(40, 40);
        g.SetCTM(ctm);
        const GRPH_Point a(10, 20), b(13, 20);
        g.FillRadial(a, 2, b, 2, REND_TestRampMap(), false, false);
        const std::vector<Subpath> s = VX_SplitSubpaths(g.GetPath());
        ASSERT_GE(s.size(), 2u);
        const Subpath& lens = s[1];
        EXPECT_EQ(lens.Count(GRPH_PathOperator::CurveTo), 40);
        EXPECT_LT(s[0].Area() * lens.Area(), 0);
        // Every point of the lens lies in both discs (the curve controls a
        // little outside).
        GRPH_Point da = a, db = b;
        ctm.TransformPoint(da);
        ctm.TransformPoint(db);
        ExpectPointsWithin(lens, da, 0, 2.01);
        ExpectPointsWithin(lens, db, 0, 2.01);
        // Its area is the lens's, not the union's.
        const double r = 2, d = 3;
        const double lensArea = 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
        EXPECT_NEAR(std::fabs(lens.Area()), lensArea, 0.1);
    }
}

TEST(REND_ClipPathGraphics, SingularCtmIsLoggedAndRecordingGoesOn) {
    REND_BitmapClipPathGraphics g;
    g.SetNullTarget(16, 16);
    g.SetCTM(GRPH_Matrix(0, 0, 0, 0, 3, 3));
    VX_LogCapture log;
    g.FillRadial({0, 0}, 2, {0, 0}, 1, REND_TestRampMap(), false, false);
    ASSERT_GE(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "near-null inverse CTM when rendering shading");
    EXPECT_EQ(VX_SplitSubpaths(g.GetPath()).size(), 2u);
}

}  // namespace
