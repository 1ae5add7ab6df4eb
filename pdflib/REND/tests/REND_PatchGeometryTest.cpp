#include "REND/REND_BilinearColorMap.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_PatchToQuad.h"
#include "REND/REND_TensorPatch.h"

#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <sstream>
#include <vector>

// An allocation budget for the tests of this program that could otherwise
// grow without end when a limit of the code under test is undone: while it
// is set, an allocation beyond it throws std::bad_alloc.
namespace {
std::size_t g_AllocationBudget = 0;
bool g_Budgeted = false;

class AllocationBudget {
public:
    explicit AllocationBudget(std::size_t bytes) { g_AllocationBudget = bytes, g_Budgeted = true; }
    ~AllocationBudget() { g_Budgeted = false; }
};
}  // namespace

// Every form of new and delete is replaced, so that whatever one allocates
// the other frees in kind (the library allocates with the no-throw forms).
namespace {
void* BudgetedAllocate(std::size_t size) noexcept
{
    if (g_Budgeted) {
        if (size > g_AllocationBudget) return nullptr;
        g_AllocationBudget -= size;
    }
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size)
{
    if (void* p = BudgetedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = BudgetedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return BudgetedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return BudgetedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// The boundary of the grid p_ij = (i, j) in mesh order.
std::vector<GRPH_Point> GridBoundary() {
    const int order[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                              {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
    std::vector<GRPH_Point> pts;
    for (const auto& ij : order) pts.emplace_back(ij[0], ij[1]);
    return pts;
}

REND_TensorPatch Grid(double scale = 1.0) {
    std::vector<GRPH_Point> grid;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid.emplace_back(i * scale, j * scale);
    REND_TensorPatch t;
    t.Set(grid.data(), GRPH_Rect(0, 0, 1, 1));
    return t;
}

void ExpectPoint(const GRPH_Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(REND_TensorPatch, CoonsAndTensorConstruction) {
    std::vector<GRPH_Point> pts = GridBoundary();
    REND_TensorPatch coons;
    coons.SetFromCoons(pts.data());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) ExpectPoint(coons.GetPoint(i, j), i, j);
    EXPECT_EQ(coons.u0, 0.0);
    EXPECT_EQ(coons.v1, 1.0);
    pts.insert(pts.end(), {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    REND_TensorPatch tensor;
    tensor.SetFromTensor(pts.data());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(tensor.GetPoint(i, j), GRPH_Point(i, j));
    ExpectPoint(tensor.Evaluate(0.5, 0.5), 1.5, 1.5);
    ExpectPoint(tensor.Evaluate(1.0, 0.0), 3.0, 0.0);
    // A bulged boundary moves the interior points by the Coons weights.
    std::vector<GRPH_Point> bulged = GridBoundary();
    bulged[1] = GRPH_Point(-0.9, 1);  // p01
    coons.SetFromCoons(bulged.data());
    ExpectPoint(coons.GetPoint(1, 1), 1 - 6 * 0.9 / 9, 1);
    ExpectPoint(coons.GetPoint(2, 1), 2 - 3 * 0.9 / 9, 1);
    ExpectPoint(coons.GetPoint(1, 2), 1, 2);

    std::ostringstream os;
    Grid().Dump(os);
    EXPECT_EQ(os.str(),
              "Patch: \n[ ( 0, 3 ) ( 1, 3 ) ( 2, 3 ) ( 3, 3 ) ]\n[ ( 0, 2 ) ( 1, 2 ) ( 2, 2 ) ( 3, 2 ) ]\n"
              "[ ( 0, 1 ) ( 1, 1 ) ( 2, 1 ) ( 3, 1 ) ]\n[ ( 0, 0 ) ( 1, 0 ) ( 2, 0 ) ( 3, 0 ) ]\n");
}

TEST(REND_TensorPatch, FlatGridIsKeptWhole) {
    REND_PatchList list;
    REND_SubdivideForFill(Grid(), list, 0.25);
    ASSERT_EQ(list.size(), 1u);
    const REND_TensorPatch& t = list.front();
    EXPECT_EQ(GRPH_Rect(t.u0, t.v0, t.u1, t.v1), GRPH_Rect(0, 0, 1, 1));
    EXPECT_TRUE(t.allUCurvesFlat && t.allVCurvesFlat && t.edgeU0Flat && t.edgeU1Flat);
    EXPECT_TRUE(Grid().IsFoldFree());
}

// A patch whose u = 0 and u = 1 edges are straight but whose v = 0 and v = 1
// edges bulge out.
REND_TensorPatch BulgedAcrossU() {
    REND_TensorPatch t = Grid(10);
    for (int i = 1; i < 3; ++i) {
        t.Point(i, 0).y -= 8;
        t.Point(i, 3).y += 8;
    }
    return t;
}

TEST(REND_TensorPatch, SplitDirectionAndSnapping) {
    for (int requested : {0, 1}) {
        REND_TensorPatch t = BulgedAcrossU(), second;
        EXPECT_FALSE(t.IsFlat(0.5));
        EXPECT_TRUE(t.edgeU0Flat && t.edgeU1Flat);
        EXPECT_FALSE(t.edgeV0Flat || t.edgeV1Flat);
        EXPECT_EQ(t.Split(second, requested, true), 1);
        EXPECT_EQ(t.u1, 0.5);
        EXPECT_EQ(second.u0, 0.5);
        EXPECT_EQ(second.u1, 1.0);
        EXPECT_EQ(t.GetPoint(3, 0), second.GetPoint(0, 0));
        ExpectPoint(second.GetPoint(0, 3), 15, 36);
    }
    // With all four edges flat the cut is across v, and a shared corner on a
    // flat edge is snapped onto that edge's line.
    REND_TensorPatch t = Grid(10), second;
    t.Point(3, 3) = GRPH_Point(40, 30);
    t.Point(3, 1) = GRPH_Point(33.5, 10);  // the u = 1 edge, slightly off its chord
    t.Point(3, 2) = GRPH_Point(36.9, 20);
    t.IsFlat(2.0);
    ASSERT_TRUE(t.edgeU1Flat && t.edgeV0Flat && t.edgeV1Flat && t.edgeU0Flat);
    EXPECT_EQ(t.Split(second, 1, true), 0);
    EXPECT_EQ(t.v1, 0.5);
    GRPH_Point corner = t.GetPoint(3, 3);
    EXPECT_EQ(corner, second.GetPoint(3, 0));
    // On the line from (30, 0) to (40, 30).
    EXPECT_NEAR((corner.x - 30) * 30 - (corner.y - 0) * 10, 0.0, 1e-9);
    REND_TensorPatch unsnapped = Grid(10), other;
    unsnapped.Point(3, 3) = GRPH_Point(40, 30);
    unsnapped.Point(3, 1) = GRPH_Point(33.5, 10);
    unsnapped.Point(3, 2) = GRPH_Point(36.9, 20);
    unsnapped.IsFlat(2.0);
    unsnapped.Split(other, 1, false);
    EXPECT_NE(unsnapped.GetPoint(3, 3), corner);
}

TEST(REND_TensorPatch, SubdivisionPaintingOrder) {
    REND_PatchList list;
    REND_TensorPatch t = BulgedAcrossU();
    t.Point(1, 1) = GRPH_Point(25, 25);  // fold the interior to force cuts both ways
    REND_SubdivideForFill(t, list, 0.5);
    ASSERT_GT(list.size(), 4u);
    double area = 0;
    const REND_TensorPatch* prev = nullptr;
    for (const REND_TensorPatch& piece : list) {
        if (prev) {
            EXPECT_TRUE(prev->v0 < piece.v0 || (prev->v0 == piece.v0 && prev->u0 < piece.u0));
        }
        area += (piece.u1 - piece.u0) * (piece.v1 - piece.v0);
        prev = &piece;
    }
    EXPECT_DOUBLE_EQ(area, 1.0);
    // Pieces with equal (u0, v0) keep the order in which they were produced.
    REND_PatchList both;
    REND_TensorPatch a = Grid(), b = Grid(2);
    REND_SubdivideForFill(a, both, 0.25);
    REND_SubdivideForFill(b, both, 0.25);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both.back().GetPoint(3, 3), GRPH_Point(6, 6));

    REND_PatchList outline;
    REND_SubdivideForOutline(BulgedAcrossU(), outline, 0.5);
    EXPECT_EQ(outline.size(), 1u);  // bulged but fold-free
}

TEST(REND_TensorPatch, SubdivisionOfUnflattenablePatchesStops) {
    // Points far beyond any device never flatten: the depth limit ends the cuts.
    // 65,536 pieces take some 20 MB; without the limit the cuts would go on
    // until memory ran out, so they get 64 MB.
    REND_TensorPatch huge = Grid();
    huge.Point(1, 2) = GRPH_Point(1e300, 1);
    REND_PatchList list;
    try {
        AllocationBudget budget(64u << 20);
        REND_SubdivideForFill(huge, list, 0.5);
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "subdivision went past 64 MB with " << list.size() << " pieces";
    }
    EXPECT_EQ(list.size(), 65536u);
    EXPECT_EQ(REND_kMaxSubdivisionDepth, 16);
    double area = 0;
    for (const REND_TensorPatch& piece : list) area += (piece.u1 - piece.u0) * (piece.v1 - piece.v0);
    EXPECT_DOUBLE_EQ(area, 1.0);
    // NaN and infinite points are taken whole.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        REND_TensorPatch t = Grid();
        t.Point(1, 2) = GRPH_Point(bad, 1);
        REND_PatchList whole;
        REND_SubdivideForFill(t, whole, 0.5);
        EXPECT_EQ(whole.size(), 1u);
        whole.clear();
        REND_SubdivideForOutline(t, whole, 0.5);
        EXPECT_EQ(whole.size(), 1u);
    }
}

TEST(REND_TensorPatch, OutlineCutsStayWithinTheirBudget) {
    // Outlined without a budget, this patch is cut to the depth limit.
    REND_TensorPatch huge = Grid();
    huge.Point(1, 2) = GRPH_Point(1e300, 1);
    REND_PatchList whole;
    REND_SubdivideForOutline(huge, whole, 0.5);
    ASSERT_EQ(whole.size(), 65536u);
    // Each cut takes one from the budget and makes one more piece; once the
    // budget is spent the pieces are taken as they are, still covering the
    // whole parameter square.
    for (std::size_t budget : {0u, 1u, 100u, 1000u}) {
        std::size_t cuts = budget;
        REND_PatchList list;
        REND_SubdivideForOutline(huge, list, 0.5, cuts);
        EXPECT_EQ(cuts, 0u) << budget;
        EXPECT_EQ(list.size(), budget + 1) << budget;
        double area = 0;
        for (const REND_TensorPatch& piece : list) area += (piece.u1 - piece.u0) * (piece.v1 - piece.v0);
        EXPECT_DOUBLE_EQ(area, 1.0) << budget;
    }
    // A budget that suffices changes nothing and keeps what was not needed.
    std::size_t cuts = 100000;
    REND_PatchList list;
    REND_SubdivideForOutline(huge, list, 0.5, cuts);
    EXPECT_EQ(cuts, 100000u - 65535u);
    ASSERT_EQ(list.size(), whole.size());
    EXPECT_EQ(list.back().GetBounds(), whole.back().GetBounds());
}

TEST(REND_TensorPatch, FoldsAndDirectionCones) {
    REND_TensorPatch folded = Grid(10);
    folded.Point(3, 0) = GRPH_Point(-5, 0);  // the u = 1 edge turns back over the u = 0 one
    folded.Point(3, 3) = GRPH_Point(-5, 30);
    EXPECT_FALSE(folded.IsFoldFree());

    double lo = 0, hi = 0;
    bool degenerate = false;
    const GRPH_Point upRight[] = {{1, 1}, {1, 0}, {0, 2}, {0, 0}};
    EXPECT_TRUE(REND_DirectionCone(upRight, 4, lo, hi, degenerate));
    EXPECT_FALSE(degenerate);
    EXPECT_NEAR(lo, 0.0, 1e-9);
    EXPECT_NEAR(hi, std::atan2(1, 0), 1e-9);
    const GRPH_Point opposite[] = {{1, 0.5}, {-1, -0.5}};
    EXPECT_FALSE(REND_DirectionCone(opposite, 2, lo, hi, degenerate));
    const GRPH_Point zeros[] = {{0, 0}, {1e-21, 0}};
    EXPECT_TRUE(REND_DirectionCone(zeros, 2, lo, hi, degenerate));
    EXPECT_TRUE(degenerate);
}

TEST(REND_Geometry, QuadConvexity) {
    // A bow-tie with an edge shorter than 10 t passes; without it, it fails.
    EXPECT_TRUE(REND_IsQuadConvex({0, 0}, {10, 10}, {10, 9}, {0, 20}, 0.5));
    EXPECT_FALSE(REND_IsQuadConvex({0, 0}, {20, 20}, {20, 0}, {0, 20}, 0.5));
    EXPECT_TRUE(REND_IsQuadConvex({0, 0}, {0, 20}, {20, 20}, {20, 0}, 0.5));
    EXPECT_TRUE(REND_IsQuadConvex({0, 0}, {20, 0}, {20, 20}, {0, 20}, 0.5));
    EXPECT_FALSE(REND_IsQuadConvex({0, 0}, {20, 0}, {10, 5}, {0, 20}, 0.5));
}

TEST(REND_Geometry, Arcs) {
    GRPH_Path path;
    REND_AppendArc(path, GRPH_Matrix(), GRPH_Point(5, 5), 2, 0, 6.28318530718, 12);
    ASSERT_EQ(path.GetOperatorCount(), 12);
    const GRPH_Point& end = path.GetPoint(path.GetPointCount() - 1);
    EXPECT_NEAR(end.x, 7, 1e-9);
    EXPECT_NEAR(end.y, 5, 1e-9);
    // First control point at distance d/3 along the tangent.
    double d = 6.28318530718 / 12;
    EXPECT_NEAR(path.GetPoint(0).y, 5 + 2 * d / 3, 1e-9);

    GRPH_Path same;
    REND_AppendArc(same, GRPH_Matrix(2, 0, 0, 2, 1, 0), GRPH_Point(0, 0), 1, 1.0, 1.0, 3);
    ASSERT_EQ(same.GetOperatorCount(), 3);
    for (int k = 0; k < same.GetPointCount(); ++k) {
        EXPECT_NEAR(same.GetPoint(k).x, 1 + 2 * std::cos(1.0), 1e-12);
        EXPECT_NEAR(same.GetPoint(k).y, 2 * std::sin(1.0), 1e-12);
    }

    // A quarter counter-clockwise from (1, 0) to (0, 1), and the long way round clockwise.
    GRPH_Path ccw, cw;
    REND_AppendArcBetween(ccw, GRPH_Matrix(), {0, 0}, 1, {1, 0}, {0, 1}, true, 1);
    REND_AppendArcBetween(cw, GRPH_Matrix(), {0, 0}, 1, {1, 0}, {0, 1}, false, 3);
    EXPECT_NEAR(ccw.GetPoint(0).y, std::atan(1.0) * 2 / 3, 1e-9);  // k = d / 3 with d = pi / 2
    EXPECT_NEAR(cw.GetPoint(2).x, std::cos(-3.14159265359 / 2), 1e-9);
    EXPECT_NEAR(cw.GetPoint(2).y, -1, 1e-9);
}

TEST(REND_Geometry, PolygonsWithForcedOrientation) {
    const GRPH_Point ccw[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_FALSE(REND_IsClockwise(ccw, 3));
    GRPH_Path path;
    REND_AppendPolygon(path, ccw, 3, false);
    ASSERT_EQ(path.GetOperatorCount(), 4);
    EXPECT_EQ(path.GetOperator(0), GRPH_PathOperator::MoveTo);
    EXPECT_EQ(path.GetOperator(3), GRPH_PathOperator::ClosePath);
    EXPECT_EQ(path.GetPoint(0), GRPH_Point(10, 10));
    EXPECT_EQ(path.GetPoint(2), GRPH_Point(0, 0));
    GRPH_Path kept;
    REND_AppendPolygon(kept, ccw, 3, true);
    EXPECT_EQ(kept.GetPoint(0), GRPH_Point(0, 0));

    const GRPH_Point line[] = {{0, 0}, {1, 1}, {3, 3}};
    GRPH_Path straight;
    REND_AppendPolygon(straight, line, 3, false);
    EXPECT_EQ(straight.GetPoint(0), GRPH_Point(0, 0));
    GRPH_Path none;
    REND_AppendPolygon(none, line, 0, false);
    EXPECT_TRUE(none.IsEmpty());

    const REND_FixedPoint2 fixed[] = {{0, 0}, {10 << 16, 0}, {10 << 16, 10 << 16}};
    EXPECT_FALSE(REND_IsClockwiseFixed(fixed, 3));
    const REND_FixedPoint2 reversed[] = {fixed[2], fixed[1], fixed[0]};
    EXPECT_TRUE(REND_IsClockwiseFixed(reversed, 3));
    // Straight first corner: the second one decides; extreme values do not overflow.
    const REND_FixedPoint2 extreme[] = {{INT32_MIN, 0}, {0, 0}, {INT32_MAX, 0}, {INT32_MAX, INT32_MIN}};
    EXPECT_TRUE(REND_IsClockwiseFixed(extreme, 4));
    GRPH_Path fromFixed;
    REND_AppendFixedPolygon(fromFixed, fixed, 3, false);
    EXPECT_EQ(fromFixed.GetPoint(0), GRPH_Point(10, 10));
}

TEST(REND_Geometry, SolveQuadratic) {
    struct Case {
        double a, b, c;
        bool real;
        double r1, r2;
    } cases[] = {
        {0, 0, 5, false, 7, 7}, {1, 0, -4, true, -2, 2}, {1, 0, 4, false, 0, 7},
        {0, 2, -3, true, 1.5, 1.5}, {-1, 0, 9, true, -3, 3}, {2, -4, 2, true, 1, 1},
    };
    for (const Case& c : cases) {
        double r1 = 7, r2 = 7;
        EXPECT_EQ(REND_SolveQuadratic(c.a, c.b, c.c, r1, r2), c.real) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(r1, c.r1);
        EXPECT_DOUBLE_EQ(r2, c.r2);
    }
}

TEST(REND_Geometry, StripsWedgesAndLines) {
    GRPH_Point quad[4];
    REND_StripToQuad({2, 1}, {0, 0}, {0, 4}, quad, -10, 10, -10, 10);
    EXPECT_EQ(quad[0], GRPH_Point(-10, -5));
    EXPECT_EQ(quad[1], GRPH_Point(10, 5));
    EXPECT_EQ(quad[2], GRPH_Point(10, 9));
    EXPECT_EQ(quad[3], GRPH_Point(-10, -1));
    REND_StripToQuad({1, -2}, {0, 0}, {4, 0}, quad, -10, 10, -10, 10);
    EXPECT_EQ(quad[0], GRPH_Point(5, -10));
    EXPECT_EQ(quad[1], GRPH_Point(-5, 10));
    EXPECT_EQ(quad[2], GRPH_Point(-1, 10));
    EXPECT_EQ(quad[3], GRPH_Point(9, -10));

    GRPH_Point pts[7];
    // Both rays leave through the top side, no corner between them.
    int n = REND_ClipWedge({10, 0}, {0, 0}, {0, 1}, {0, 1}, pts, -100, 100, -100, 100);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(pts[0], GRPH_Point(0, 0));
    EXPECT_EQ(pts[1], GRPH_Point(10, 0));
    EXPECT_EQ(pts[2], GRPH_Point(10, 100));
    EXPECT_EQ(pts[3], GRPH_Point(0, 100));
    // A widening wedge takes the corners between its exits, and only those.
    n = REND_ClipWedge({10, 0}, {0, 0}, {1, 1}, {-1, 2}, pts, 100, -100, 100, -100);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(pts[2], GRPH_Point(100, 90));
    EXPECT_EQ(pts[3], GRPH_Point(100, 100));
    EXPECT_EQ(pts[4], GRPH_Point(-50, 100));
    // Opening downwards: two corners between the exits.
    n = REND_ClipWedge({0, 0}, {10, 0}, {-1, -1}, {1, -1}, pts, -20, 30, -40, 40);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(pts[2], GRPH_Point(30, -20));
    EXPECT_EQ(pts[3], GRPH_Point(30, -40));
    EXPECT_EQ(pts[4], GRPH_Point(-20, -40));
    EXPECT_EQ(pts[5], GRPH_Point(-20, -20));

    EXPECT_DOUBLE_EQ(REND_XAtY({1, 1}, {2, 4}, 5), 3);
    EXPECT_DOUBLE_EQ(REND_YAtX({1, 1}, {2, 4}, 5), 9);
    EXPECT_DOUBLE_EQ(REND_MaxAbs({-3, 2}), 3);
    GRPH_Point p(4, 7);
    REND_ProjectOntoLine({0, 0}, {10, 0}, p);
    EXPECT_EQ(p, GRPH_Point(4, 0));
    GRPH_Point q(4, 7);
    REND_ProjectOntoLine({1, 1}, {1, 1}, q);
    EXPECT_EQ(q, GRPH_Point(1, 1));
}

TEST(REND_BilinearColorMap, CornersAndPatchQuads) {
    const double c0[] = {10, 200}, c1[] = {20, 0}, c2[] = {30, 0}, c3[] = {40, 100};
    REND_BilinearColorMap map;
    map.SetColors(CPDF_Color(c0, 2), CPDF_Color(c1, 2), CPDF_Color(c2, 2), CPDF_Color(c3, 2));
    EXPECT_EQ(map.GetNumInputs(), 2);
    EXPECT_EQ(map.GetNumOutputs(), 2);
    struct Case {
        REND_FixedPoint u, v;
        double out0, out1;
    } cases[] = {{0, 0, 10, 200}, {REND_ONE, 0, 40, 100}, {0, REND_ONE, 20, 0}, {REND_ONE, REND_ONE, 30, 0},
                 {REND_HALF, REND_HALF, 25, 75}, {2 * REND_ONE, 0, 70, 0}};
    for (const Case& c : cases) {
        const REND_FixedPoint in[2] = {c.u, c.v};
        REND_FixedPoint out[2];
        map.MapColor(in, out);
        EXPECT_EQ(out[0], REND_FixFromDouble(c.out0));
        EXPECT_EQ(out[1], REND_FixFromDouble(c.out1));
    }

    REND_TensorPatch piece = Grid(2);
    piece.u0 = 0.5, piece.u1 = 1.0, piece.v0 = 0.0, piece.v1 = 0.5;
    REND_ShadedVertex quad[4];
    REND_PatchToQuad(piece, quad, map);
    EXPECT_EQ(quad[1].x, 0);
    EXPECT_EQ(quad[1].y, 6 << 16);
    EXPECT_EQ(quad[2].x, 6 << 16);
    // Corner p03 carries (u0, v1) = (0.5, 0.5).
    EXPECT_EQ(quad[1].values[0], REND_FixFromDouble(25));
    EXPECT_EQ(quad[3].values[0], REND_FixFromDouble(40));
}

}  // namespace
