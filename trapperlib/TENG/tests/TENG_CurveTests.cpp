// Curve pieces, curve operations and curve measures: halving and positions,
// flatness, bands, sub-curves and curve parts, tangents, boxes (the arch
// mend), the tame split, the cubic fit, walks and lengths (asked again), and
// the bound on halving for curves that never flatten.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_CurvePiece.h"

namespace {

TENG_CurveRec Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return TENG_CurveRec{{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}};
}

TENG_CurvePiece PieceOf(const TENG_CurveRec& c, double tol)
{
    TENG_CurvePiece p;
    TENG_InitPiece(c, tol, p);
    return p;
}

TENG_Point At(const TENG_CurveRec& c, double t)
{
    TENG_Point p;
    TENG_EvalCurve(p, c, t);
    return p;
}

TEST(TENG_CurvePieceTest, HalvingNamesChildrenAndTheyMeetExactly)
{
    TENG_CurvePiece p = PieceOf(Cubic(0.1, 0.3, 1.7, 9.1, 5.3, -2.2, 7.9, 0.7), 0.03);
    p.pieces = 4;
    p.piece = 3;
    TENG_CurvePiece left, right;
    TENG_HalvePiece(p, &left, &right);
    EXPECT_EQ(left.pieces, 8);
    EXPECT_EQ(left.piece, 5);
    EXPECT_EQ(right.pieces, 8);
    EXPECT_EQ(right.piece, 6);
    EXPECT_EQ(left.ctrl[3].x, right.ctrl[0].x);
    EXPECT_EQ(left.ctrl[3].y, right.ctrl[0].y);
    EXPECT_EQ(left.tolerance, 0.03);
    // In place: the input may be one of the outputs.
    TENG_CurvePiece inPlace = p;
    TENG_HalvePiece(inPlace, nullptr, &inPlace);
    EXPECT_EQ(inPlace.piece, 6);
    EXPECT_EQ(inPlace.ctrl[0].x, right.ctrl[0].x);
    EXPECT_EQ(inPlace.ctrl[3].x, p.ctrl[3].x);
}

TEST(TENG_CurvePieceTest, FlatnessCases)
{
    struct Case {
        const char* name;
        TENG_CurveRec curve;
        double tol;
        int flat;
    };
    const Case cases[] = {
        {"coincident points, tol > 0", Cubic(1, 1, 1, 1, 1, 1, 1, 1), 0.03, 1},
        {"coincident points, tol 0", Cubic(1, 1, 1, 1, 1, 1, 1, 1), 0.0, 1},
        {"closed ends, any handles", Cubic(0, 0, 5, 9, -4, 2, 0, 0), 0.03, 1},
        {"handles on the chord beyond its ends", Cubic(0, 0, -1, 0, 11, 0, 10, 0), 1e-9, 0},
        {"handles in reverse order", Cubic(0, 0, 7, 0, 3, 0, 10, 0), 0.03, 0},
        {"straight, handles inside", Cubic(0, 0, 3, 0, 7, 0, 10, 0), 0.0, 1},
        {"bulge within tol", Cubic(0, 0, 3, 0.02, 7, 0.02, 10, 0), 0.03, 1},
        {"bulge beyond tol", Cubic(0, 0, 3, 0.04, 7, 0.04, 10, 0), 0.03, 0},
        {"bulge with c^2 beyond L^2 / 16", Cubic(0, 0, 5, 0.3, 5, 0.3, 10, 0), 1.0, 0},
        {"bulge with c^2 within L^2 / 16", Cubic(0, 0, 5, 0.2, 5, 0.2, 10, 0), 1.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TENG_IsPieceFlat(PieceOf(c.curve, c.tol), c.tol), c.flat) << c.name;
    // Halving makes the overshooting straight piece flat.
    TENG_CurvePiece p = PieceOf(Cubic(0, 0, -1, 0, 11, 0, 10, 0), 1e-9);
    TENG_PiecePos pos = 0;
    TENG_Point point;
    TENG_EndFlatPiece(p, 0, pos, point);
    EXPECT_EQ(TENG_IsPieceFlat(PieceOf(Cubic(0, 0, -1, 0, 11, 0, 10, 0), 1e-9), 1e-9), 0);
    EXPECT_GT(TENG_PiecesOf(pos), 1u);
}

TEST(TENG_CurvePieceTest, BandOfAFlatPiece)
{
    double width = 0;
    TENG_LineRec band;
    // Both handles above the chord: the band runs 0.01 up, 0.02 wide.
    EXPECT_EQ(TENG_FlatPieceBand(PieceOf(Cubic(0, 0, 3, 0.02, 7, 0.02, 10, 0), 0.03), 0.03, width, band), 1);
    EXPECT_NEAR(width, 0.02, 1e-15);
    EXPECT_NEAR(band.p[0].y, 0.01, 1e-15);
    EXPECT_NEAR(band.p[1].x, 10, 1e-15);
    // One handle on each side.
    EXPECT_EQ(TENG_FlatPieceBand(PieceOf(Cubic(0, 0, 3, 0.02, 7, -0.01, 10, 0), 0.03), 0.03, width, band), 1);
    EXPECT_NEAR(width, 0.03, 1e-15);
    EXPECT_NEAR(band.p[0].y, 0.005, 1e-15);
    EXPECT_EQ(TENG_FlatPieceBand(PieceOf(Cubic(0, 0, 3, 1, 7, 1, 10, 0), 0.03), 0.03, width, band), 0);
}

TEST(TENG_CurvePieceTest, PositionsTouchAndCompare)
{
    const auto P = [](uint32_t n, uint32_t k) { return TENG_MakePiecePos(n, k); };
    struct Touch {
        TENG_PiecePos a, b;
        int expected;
    };
    const Touch touches[] = {{P(2, 1), P(4, 3), 1}, {P(2, 1), P(4, 2), 0}, {P(1, 1), P(1, 1), 2},
                             {P(4, 3), P(4, 2), 1}, {P(4, 3), P(4, 1), 0}, {P(8, 4), P(2, 2), 1},
                             {P(8, 1), P(2, 2), 0}};
    for (const Touch& t : touches) {
        EXPECT_EQ(TENG_PositionsTouch(t.a, t.b), t.expected) << std::hex << t.a << " " << t.b;
        EXPECT_EQ(TENG_PositionsTouch(t.b, t.a), t.expected);
    }
    EXPECT_EQ(TENG_PositionsTouchOnSubPath(2, P(4, 4), 0, P(2, 1), 3), 1);
    EXPECT_EQ(TENG_PositionsTouchOnSubPath(0, P(2, 1), 2, P(4, 4), 3), 1);
    EXPECT_EQ(TENG_PositionsTouchOnSubPath(2, P(4, 3), 0, P(2, 1), 3), 0);
    EXPECT_EQ(TENG_PositionsTouchOnSubPath(0, P(1, 1), 1, P(1, 1), 4), 1);
    EXPECT_EQ(TENG_PositionsTouchOnSubPath(0, P(1, 1), 2, P(1, 1), 4), 0);

    EXPECT_EQ(TENG_ComparePositions(P(2, 1), P(4, 2)), -1);
    EXPECT_EQ(TENG_ComparePositions(P(4, 2), P(2, 1)), -1);
    EXPECT_EQ(TENG_ComparePositions(P(4, 3), P(2, 1)), 1);
    EXPECT_EQ(TENG_ComparePositions(P(4, 3), P(4, 3)), 0);
    EXPECT_EQ(TENG_ComparePositions(P(4, 2), P(4, 3)), -1);
}

TEST(TENG_CurvePieceTest, EndFlatPiecesAndChordPoints)
{
    const TENG_CurveRec c = Cubic(0, 0, 0, 10, 10, 10, 10, 0);
    TENG_PiecePos pos = 0;
    TENG_Point pt;
    TENG_EndFlatPieceOfCurve(c, 0.03, 0, pos, pt);
    EXPECT_EQ(TENG_PieceOf(pos), 1u);
    EXPECT_GT(TENG_PiecesOf(pos), 1u);
    const TENG_Point expected = At(c, 1.0 / TENG_PiecesOf(pos));
    EXPECT_NEAR(pt.x, expected.x, 1e-12);
    EXPECT_NEAR(pt.y, expected.y, 1e-12);
    TENG_EndFlatPieceOfCurve(c, 0.03, 1, pos, pt);
    EXPECT_EQ(TENG_PieceOf(pos), TENG_PiecesOf(pos));

    TENG_Point chord;
    TENG_PieceChordPoint(chord, c, TENG_MakePiecePos(2, 2), 0.5);
    EXPECT_DOUBLE_EQ(chord.x, (5 + 10) / 2.0);
    EXPECT_DOUBLE_EQ(chord.y, (7.5 + 0) / 2.0);
}

TEST(TENG_CurveOpsTest, CurvePartMasks)
{
    const TENG_CurveRec c = Cubic(0, 0, 1, 3, 3, 3, 4, 0);
    const auto P = [](uint32_t n, uint32_t k) { return TENG_MakePiecePos(n, k); };
    int mask = 0;
    TENG_LineRec first, last;
    TENG_CurveRec part;
    TENG_CurvePart(c, 0, P(4, 2), 0.5, 0, P(4, 2), 0.75, mask, first, part, last);
    EXPECT_EQ(mask, 1);
    TENG_CurvePart(c, 0, P(4, 2), 0.5, 0, P(4, 3), 0.25, mask, first, part, last);
    EXPECT_EQ(mask, 5);
    const TENG_Point middle = At(c, 0.5);
    EXPECT_EQ(first.p[1].x, middle.x);
    EXPECT_EQ(last.p[0].y, middle.y);
    TENG_CurvePart(c, 0, P(4, 1), 0.5, 0, P(4, 4), 0.5, mask, first, part, last);
    EXPECT_EQ(mask, 7);
    const TENG_Point q1 = At(c, 0.25), q3 = At(c, 0.75);
    EXPECT_NEAR(part.p[0].x, q1.x, 1e-12);
    EXPECT_NEAR(part.p[3].x, q3.x, 1e-12);
    EXPECT_NEAR(first.p[1].x, q1.x, 1e-12);
    EXPECT_NEAR(last.p[0].y, q3.y, 1e-12);
    // The sub-curve is the same curve: its midpoint is B(1/2).
    const TENG_Point pm = At(part, 0.5);
    EXPECT_NEAR(pm.x, middle.x, 1e-12);
    EXPECT_NEAR(pm.y, middle.y, 1e-12);

    TENG_CurvePartBefore(c, P(2, 1), 0.5, mask, part, first);
    EXPECT_EQ(mask, 2);
    TENG_CurvePartBefore(c, P(2, 2), 0.5, mask, part, first);
    EXPECT_EQ(mask, 3);
    TENG_CurvePartAfter(c, P(1, 1), 0.0, mask, first, part);
    EXPECT_EQ(mask, 2);
    TENG_CurvePartAfter(c, P(2, 2), 0.5, mask, first, part);
    EXPECT_EQ(mask, 1);
}

TEST(TENG_CurveOpsTest, SubCurveMatchesTheCurve)
{
    const TENG_CurveRec c = Cubic(0, 0, 1, 3, 3, 3, 4, 0);
    for (auto [t0, t1] : {std::pair{0.0, 1.0}, {0.0, 0.3}, {0.3, 1.0}, {0.2, 0.7}}) {
        TENG_CurveRec sub;
        TENG_SubCurve(c, t0, t1, sub);
        for (double s : {0.0, 0.4, 1.0}) {
            const TENG_Point a = At(sub, s), b = At(c, t0 + s * (t1 - t0));
            EXPECT_NEAR(a.x, b.x, 1e-12) << t0 << " " << t1 << " " << s;
            EXPECT_NEAR(a.y, b.y, 1e-12);
        }
    }
}

TEST(TENG_CurveOpsTest, UnitTangentsOfDegenerateCurves)
{
    TENG_Point u;
    EXPECT_EQ(TENG_CurveUnitTangent(Cubic(2, 2, 2, 2, 2, 2, 2, 2), 0.3, 1e-7, u), 0);
    // P1 = P0: the tangent at 0 points towards P2.
    ASSERT_EQ(TENG_CurveUnitTangent(Cubic(0, 0, 0, 0, 0, 5, 5, 5), 0.0, 1e-7, u), 1);
    EXPECT_NEAR(u.x, 0, 1e-3);
    EXPECT_NEAR(u.y, 1, 1e-3);
    ASSERT_EQ(TENG_CurveUnitTangent(Cubic(0, 0, 1, 0, 2, 0, 3, 0), 0.5, 1e-7, u), 1);
    EXPECT_DOUBLE_EQ(u.x, 1);
    TENG_Point s, st, e, et;
    ASSERT_EQ(TENG_CurveEndTangents(Cubic(0, 0, 0, 1, 1, 1, 1, 0), 1e-7, s, st, e, et), 1);
    EXPECT_DOUBLE_EQ(st.y, 1);
    EXPECT_DOUBLE_EQ(et.y, -1);
    EXPECT_EQ(TENG_CurveExceeds(Cubic(0, 0, 0.1, 0, 0.1, 0.1, 0, 0.1), 0.05), 0);
    EXPECT_EQ(TENG_CurveExceeds(Cubic(0, 0, 0.1, 0, 0.5, 0.1, 0, 0.1), 0.05), 1);
}

TEST(TENG_CurveOpsTest, ExactBoxOfAnArchReachesItsTop)
{
    // P0.y = P3.y and P1.y = P2.y: the quadratic coefficient of y is 0.
    TENG_Box box;
    TENG_CurveBox(Cubic(0, 0, 1, 4, 3, 4, 4, 0), 0, box);
    EXPECT_DOUBLE_EQ(box.ymax, 3);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.xmax, 4);
    // And in x: evenly spaced x controls give a linear derivative in x too.
    TENG_CurveBox(Cubic(0, 0, 4, 1, 4, 3, 0, 4), 0, box);
    EXPECT_DOUBLE_EQ(box.xmax, 3);
    TENG_CurveBox(Cubic(0, 0, 4, 1, 4, 3, 0, 4), 1, box);
    EXPECT_EQ(box.xmax, 4);
}

TEST(TENG_CurveOpsTest, TameTestAndSplit)
{
    TENG_CurveRec straight = Cubic(0, 0, 1, 0, 2, 0, 3, 0);
    EXPECT_EQ(TENG_IsTameCurve(straight, 0.5, 0.01), 1);
    // An S whose middle leg folds back against both neighbours.
    TENG_CurveRec folded = Cubic(0, 0, 10, 0, 0, 1, 10, 1);
    TENG_CurveRec copy = folded;
    EXPECT_EQ(TENG_IsTameCurve(copy, 0.5, 0.01), 0);
    TENG_CurveRec rest;
    int restTame = -1;
    EXPECT_EQ(TENG_SplitTameCurve(folded, 0.5, 0.01, rest, restTame), 0);
    TENG_CurveRec check = folded;
    EXPECT_EQ(TENG_IsTameCurve(check, 0.5, 0.01), 1);
    EXPECT_EQ(folded.p[0].x, 0);
    EXPECT_NEAR(rest.p[0].x, folded.p[3].x, 1e-12);
    EXPECT_NEAR(rest.p[3].y, 1, 1e-12);
    TENG_CurveRec tame = straight;
    EXPECT_EQ(TENG_SplitTameCurve(tame, 0.5, 0.01, rest, restTame), 1);
}

TEST(TENG_CurveOpsTest, FitCubicRecoversAKnownCubic)
{
    const TENG_CurveRec c = Cubic(0, 0, 2, 5, 7, 6, 9, 1);
    std::vector<TENG_Point> pts;
    std::vector<double> params;
    for (int i = 0; i <= 20; ++i) {
        const double u = i / 20.0;
        params.push_back(u);
        pts.push_back(At(c, u));
    }
    const double l1 = std::hypot(2, 5), l2 = std::hypot(2, -5);
    const TENG_Point t1{2 / l1, 5 / l1}, t2{2 / l2, -5 / l2};  // end tangent: P3 - P2, normalised
    TENG_CurveRec fit;
    ASSERT_GE(TENG_FitCubic(t1, t2, pts.data(), 21, params.data(), 1e-6, fit), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fit.p[i].x, c.p[i].x, 1e-9) << i;
        EXPECT_NEAR(fit.p[i].y, c.p[i].y, 1e-9) << i;
    }
    // Points off any cubic with these tangents: no fit within a tiny error.
    std::vector<TENG_Point> zigzag;
    std::vector<double> zparams;
    for (int i = 0; i <= 10; ++i) {
        zigzag.push_back({static_cast<double>(i), (i % 2) * 3.0});
        zparams.push_back(i / 10.0);
    }
    EXPECT_EQ(TENG_FitCubic(TENG_Point{1, 0}, TENG_Point{1, 0}, zigzag.data(), 11, zparams.data(), 1e-3, fit), 0);
}

TEST(TENG_CurveMeasuresTest, LineHelpers)
{
    const TENG_LineRec line{{{0, 0}, {3, 4}}};
    double d = 5, t = -1;
    EXPECT_EQ(TENG_LineParamAtLength(line, d, 0, t), 1);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(d, 0);
    d = 5;
    EXPECT_EQ(TENG_LineParamAtLength(line, d, 1, t), 1);
    EXPECT_EQ(t, 0);
    d = 7;
    EXPECT_EQ(TENG_LineParamAtLength(line, d, 0, t), 0);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(TENG_LineLengthTo(line, 0.2, 0), 1);
    EXPECT_EQ(TENG_LineLengthTo(line, 0.2, 1), 4);
    EXPECT_EQ(TENG_PointLineDistance(TENG_Point{-3, -4}, line), 5);
    EXPECT_EQ(TENG_PointLineDistance(TENG_Point{6, 8}, line), 5);
    EXPECT_EQ(TENG_PointLineDistance(TENG_Point{4, -3}, line), 5);
    EXPECT_EQ(TENG_PointLineDistance(TENG_Point{4, 5}, TENG_LineRec{{{1, 1}, {1, 1}}}), 5);
}

TEST(TENG_CurveMeasuresTest, WalksAndLengthsOnACurve)
{
    // B(t) = (30t^2 - 20t^3, 30t(1 - t)), symmetric about x = 5; its speed is
    // 30 (1 - 2t + 2t^2), so the length to t is 30 (t - t^2 + 2t^3 / 3), 20
    // in all. Chords within 0.03 of it are shorter than that, but not by much:
    // sixteen equal pieces already lie within 0.0293 and sum to 19.969.
    const TENG_CurveRec c = Cubic(0, 0, 0, 10, 10, 10, 10, 0);
    const double whole = TENG_CurveLengthTo(c, 0.03, nullptr, 0, 0);
    double flatLength = 0, area = 0;
    TENG_CurveLengthArea(c, 0.03, 0, flatLength, area);
    for (double length : {whole, flatLength}) {
        EXPECT_GT(length, 19.96);
        EXPECT_LE(length, 20.0);
    }

    // Places reached by walking, as chord points: the end, the middle (half
    // the length, by the symmetry) and t = 1/4 (length 5.9375) from either end.
    struct Place {
        double walk;
        int fromEnd;
        TENG_Point point;
        double within;
    };
    const Place places[] = {
        {whole, 0, {10, 0}, 1e-9},          {whole, 1, {0, 0}, 1e-9},
        {whole / 2, 0, {5, 7.5}, 1e-6},     {whole / 2, 1, {5, 7.5}, 1e-6},
        {5.9375, 0, {1.5625, 5.625}, 0.05}, {5.9375, 1, {8.4375, 5.625}, 0.05},
    };
    TENG_PiecePos pos = 0;
    double t = 0;
    for (const Place& place : places) {
        double rest = place.walk;
        ASSERT_EQ(TENG_CurveParamAtLength(c, 0.03, rest, place.fromEnd, pos, t), 1);
        EXPECT_EQ(rest, 0);
        TENG_Point at{};
        TENG_PieceChordPoint(at, c, pos, t);
        EXPECT_NEAR(at.x, place.point.x, place.within) << place.walk << " " << place.fromEnd;
        EXPECT_NEAR(at.y, place.point.y, place.within) << place.walk << " " << place.fromEnd;
    }
    double d = whole + 2.5;
    EXPECT_EQ(TENG_CurveParamAtLength(c, 0.03, d, 0, pos, t), 0);
    EXPECT_NEAR(d, 2.5, 1e-12);

    // Walking d, then measuring, gives d back, from either end.
    for (double walk : {0.0, 0.7, 5.0, 13.3, whole}) {
        for (int fromEnd : {0, 1}) {
            double rest = walk;
            ASSERT_EQ(TENG_CurveParamAtLength(c, 0.03, rest, fromEnd, pos, t), 1);
            EXPECT_NEAR(TENG_CurveLengthTo(c, 0.03, &pos, t, fromEnd), walk, 1e-9) << walk << " " << fromEnd;
            EXPECT_NEAR(TENG_CurveLengthTo(c, 0.03, &pos, t, 1 - fromEnd), whole - walk, 1e-9);
        }
    }
    // A curve that is flat as a whole: half its chord from either side.
    const TENG_CurveRec flat = Cubic(0, 0, 1, 0, 2, 0, 4, 0);
    const TENG_PiecePos one = TENG_WholeCurve;
    EXPECT_DOUBLE_EQ(TENG_CurveLengthTo(flat, 0.03, &one, 0.5, 0), 2);
    EXPECT_DOUBLE_EQ(TENG_CurveLengthTo(flat, 0.03, &one, 0.5, 1), 2);
}

TEST(TENG_CurveMeasuresTest, LengthsAskedAgainAreTheLengthsOfThatQuestion)
{
    // Lengths are remembered per curve, tolerance and place. Straight curves
    // of lengths 1 .. 2000 (far more than are remembered, so that questions
    // share places in the memory and push each other out), each asked for
    // its whole length and the length to its middle from either end, in two
    // rounds in opposite orders: every answer is the hand value of its own
    // question. The arch, asked between them at two tolerances, keeps the
    // flattened length of each (a finer tolerance gives a longer chord sum).
    const TENG_CurveRec arch = Cubic(0, 0, 0, 10, 10, 10, 10, 0);
    double coarse = 0, fine = 0, area = 0;
    TENG_CurveLengthArea(arch, 0.5, 0, coarse, area);
    TENG_CurveLengthArea(arch, 0.001, 0, fine, area);
    ASSERT_LT(coarse, fine);
    const TENG_PiecePos whole = TENG_WholeCurve;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2000; ++i) {
            const int k = round == 0 ? i + 1 : 2000 - i;
            const double len = k;
            const TENG_CurveRec c = Cubic(0, 7, len / 3, 7, 2 * len / 3, 7, len, 7);
            ASSERT_EQ(TENG_CurveLengthTo(c, 0.03, nullptr, 0, 0), len) << k;
            ASSERT_EQ(TENG_CurveLengthTo(c, 0.03, &whole, 0.25, 0), 0.25 * len) << k;
            ASSERT_EQ(TENG_CurveLengthTo(c, 0.03, &whole, 0.25, 1), 0.75 * len) << k;
            if (k % 97 == 0) {
                EXPECT_DOUBLE_EQ(TENG_CurveLengthTo(arch, 0.5, nullptr, 0, 0), coarse);
                EXPECT_DOUBLE_EQ(TENG_CurveLengthTo(arch, 0.001, nullptr, 0, 0), fine);
            }
        }
    }
}

// A curve that flattens into many chords is kept, after its first whole
// measure, as its halving tree. Every walk and length on it must still be
// the number the halving gives, bit for bit: each answer is checked against
// the same question asked first on a fresh thread, which keeps nothing.
TEST(TENG_CurveMeasuresTest, CurvesOfManyChordsMeasureAsTheHalvingDoes)
{
    const struct {
        TENG_CurveRec curve;
        double tolerance;
    } cases[] = {{Cubic(0, 0, 3000, 8000, -2000, -5000, 1000, 0), 1e-4},
                 {Cubic(0, 0, 1e144, -3e144, -2e144, 1e144, 1, 1), 0.03}};
    for (const auto& c : cases) {
        TENG_GVec lines;
        lines.Init(sizeof(TENG_LineRec), 64, 1, 0);
        TENG_FlattenCurve(c.curve, c.tolerance, lines);
        ASSERT_GE(lines.count, 1000) << "a curve of many chords";
        const auto fresh = [](auto question) {
            decltype(question()) answer{};
            std::thread([&] { answer = question(); }).join();
            return answer;
        };
        const auto whole = [&] { return TENG_CurveLengthTo(c.curve, c.tolerance, nullptr, 0, 0); };
        const double length = whole();
        EXPECT_EQ(fresh(whole), length);
        for (int i = 0; i <= 41; ++i)
            for (int fromEnd = 0; fromEnd < 2; ++fromEnd) {
                SCOPED_TRACE(testing::Message() << "walk " << i << "/40 from end " << fromEnd);
                struct Walked {
                    int found;
                    double rest;
                    TENG_PiecePos pos;
                    double t;
                };
                const auto walk = [&] {
                    Walked w{0, i == 41 ? length * 1.01 : length * i / 40, 0, 0};
                    w.found = TENG_CurveParamAtLength(c.curve, c.tolerance, w.rest, fromEnd, w.pos, w.t);
                    return w;
                };
                const Walked kept = walk(), halved = fresh(walk);
                EXPECT_EQ(kept.found, halved.found);
                EXPECT_EQ(kept.rest, halved.rest);
                EXPECT_EQ(kept.pos, halved.pos);
                EXPECT_EQ(kept.t, halved.t);
                for (const double t : {0.0, 0.37, 1.0}) {
                    const auto to = [&, t] { return TENG_CurveLengthTo(c.curve, c.tolerance, &kept.pos, t, fromEnd); };
                    EXPECT_EQ(to(), fresh(to)) << "t " << t;
                }
            }
    }
}

TEST(TENG_CurveMeasuresTest, AreaTermsOfACounterClockwiseSquare)
{
    // Four straight curves around the unit square, counter-clockwise: -2.
    const TENG_Point pts[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    double total = 0;
    for (int i = 0; i < 4; ++i) {
        const TENG_Point a = pts[i], b = pts[(i + 1) % 4];
        const TENG_CurveRec edge = Cubic(a.x, a.y, (2 * a.x + b.x) / 3, (2 * a.y + b.y) / 3, (a.x + 2 * b.x) / 3,
                                         (a.y + 2 * b.y) / 3, b.x, b.y);
        double l = 0, area = 0;
        TENG_CurveLengthArea(edge, 0.03, 0, l, area);
        EXPECT_DOUBLE_EQ(l, 1);
        total += area;
    }
    EXPECT_DOUBLE_EQ(total, -2);
}

TEST(TENG_CurveMeasuresTest, PointCurveDistance)
{
    const TENG_CurveRec straight = Cubic(0, 0, 1, 0, 2, 0, 3, 0);
    EXPECT_DOUBLE_EQ(TENG_PointCurveDistance(TENG_Point{6, 4}, straight, 0.03), 5);
    EXPECT_DOUBLE_EQ(TENG_PointCurveDistance(TENG_Point{-3, -4}, straight, 0.03), 5);
    EXPECT_NEAR(TENG_PointCurveDistance(TENG_Point{1.5, 2}, straight, 0.03), 2, 1e-12);
    const TENG_CurveRec arch = Cubic(0, 0, 0, 4, 4, 4, 4, 0);
    EXPECT_NEAR(TENG_PointCurveDistance(TENG_Point{2, 10}, arch, 0.001), 7, 0.002);
}

TEST(TENG_CurveMeasuresTest, CurvesThatNeverFlattenStopAfterFifteenHalvings)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TENG_CurveRec curves[] = {Cubic(0, 0, nan, 1, 2, 2, 3, 3), Cubic(0, 0, 1e300, -1e300, -1e300, 1e300, 1, 1),
                                    Cubic(0, 0, 1, std::numeric_limits<double>::infinity(), 2, 0, 3, 0)};
    for (const TENG_CurveRec& c : curves) {
        TENG_GVec lines;
        lines.Init(sizeof(TENG_LineRec), 64, 1, 0);
        TENG_FlattenCurve(c, 0.03, lines);
        EXPECT_GE(lines.count, 1);
        EXPECT_LE(lines.count, static_cast<int32_t>(TENG_kMaxPieces));
        double d = 1.0;
        TENG_PiecePos pos = 0;
        double t = 0;
        TENG_CurveParamAtLength(c, 0.03, d, 0, pos, t);
        EXPECT_LE(TENG_PiecesOf(pos), TENG_kMaxPieces);
        TENG_CurveLengthTo(c, 0.03, nullptr, 0, 0);
        TENG_PointCurveDistance(TENG_Point{0.5, 0.5}, c, 0.03);
        TENG_PiecePos endPos = 0;
        TENG_Point endPoint;
        TENG_EndFlatPieceOfCurve(c, 0.03, 1, endPos, endPoint);
        EXPECT_LE(TENG_PiecesOf(endPos), TENG_kMaxPieces);
        EXPECT_NE(TENG_PiecesOf(endPos), 0u);  // no 16-bit wrap
    }
}

}  // namespace
