// The shaping pieces of widened bands whose boundary is a closed loop: the
// ring clip piece between the loop and the band's outer outline, the boxed
// hole piece between the loop and a hole around it, and the cut piece of a
// hole beside the loop. Each piece is a closed chain of the centre-line
// engine; GEOS checks, apart from the engine, that every point of the chain
// lies equally far from the two outlines it divides and that the piece
// encloses what lies on its inner side.

#include <gtest/gtest.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_MedialAxis.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_ShapingPieces.h"
#include "TENG_GeosTestSupport.h"
#include "TENG_InsertionTestSupport.h"

namespace {

constexpr TENG_PathSetSteps kPieceOracleSteps{16, 64, 64, 16, 16, 16, 16, 16, 64, 16, 16, 16};
// The engine bevels reflex corners by 0.015 and loads at width 0.03: chain
// points may stand that much off the true equidistant curve.
constexpr double kEquidistance = 0.03;

// An outline as its corners, in the order it runs.
using PieceRing = std::vector<TENG_Point>;

// A rectangle running clockwise (y up) as the engine's outer contours run,
// or counter-clockwise as its holes.
PieceRing PieceRect(double x0, double y0, double x1, double y1, bool hole)
{
    if (hole)
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Appends the ring as the band's next sub-path, with the piece flags the
// piece selection would have set.
void AppendPieceRing(TENG_PathSet& set, const PieceRing& ring, int16_t flags)
{
    const int32_t owner = set.subPathCount;
    const int32_t n = static_cast<int32_t>(ring.size());
    TENG_PathSet::BeginSubPath(set);
    for (int32_t i = 0; i < n; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(set.segments, set.lines, owner, i);
        line.p[0] = ring[static_cast<std::size_t>(i)];
        line.p[1] = ring[static_cast<std::size_t>((i + 1) % n)];
    }
    set.SubPath(owner).segCount = n;
    set.SubPath(owner).closure = 1;
    set.SubPath(owner).flags2 = flags;
}

// The points of one sub-path: line ends, curves sampled densely.
std::vector<TENG_Point> PieceChainPoints(const TENG_PathGeometry& g, int32_t s)
{
    std::vector<TENG_Point> pts;
    const TENG_SubPath& sp = g.SubPath(s);
    for (int32_t k = 0; k < sp.segCount; ++k) {
        const int32_t geom = g.Segment(sp.firstSeg + k).geom;
        if (geom > 0) {
            pts.push_back(g.Line(geom).p[0]);
            pts.push_back(g.Line(geom).p[1]);
            continue;
        }
        const TENG_CurveRec& c = g.Curve(-geom);
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0, u = 1 - t;
            pts.push_back({u * u * u * c.p[0].x + 3 * u * u * t * c.p[1].x + 3 * u * t * t * c.p[2].x +
                               t * t * t * c.p[3].x,
                           u * u * u * c.p[0].y + 3 * u * u * t * c.p[1].y + 3 * u * t * t * c.p[2].y +
                               t * t * t * c.p[3].y});
        }
    }
    return pts;
}

class PieceOracle
{
public:
    const TENG_GeosOracle geos;

    GEOSGeometry* Polygon(const PieceRing& ring) const
    {
        const unsigned n = static_cast<unsigned>(ring.size());
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.h, n + 1, 2);
        for (unsigned k = 0; k <= n; ++k)
            GEOSCoordSeq_setXY_r(geos.h, seq, k, ring[k % n].x, ring[k % n].y);
        return GEOSGeom_createPolygon_r(geos.h, GEOSGeom_createLinearRing_r(geos.h, seq), nullptr, 0);
    }
    double Distance(const TENG_Point& p, const GEOSGeometry* g) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos.h, p.x, p.y);
        double d = 0.0;
        GEOSDistance_r(geos.h, point, g, &d);
        GEOSGeom_destroy_r(geos.h, point);
        return d;
    }
    // The outlines of several rings as one geometry.
    GEOSGeometry* Outlines(const std::vector<PieceRing>& rings) const
    {
        GEOSGeometry* acc = nullptr;
        for (const PieceRing& r : rings) {
            GEOSGeometry* polygon = Polygon(r);
            GEOSGeometry* line = GEOSBoundary_r(geos.h, polygon);
            geos.Free(polygon);
            if (acc == nullptr) {
                acc = line;
                continue;
            }
            GEOSGeometry* both = GEOSUnion_r(geos.h, acc, line);
            geos.Free(acc);
            geos.Free(line);
            acc = both;
        }
        return acc;
    }

    // The largest difference, over the chain's points, between the distance
    // to the inner outlines and the distance to the outer ones.
    double WorstEquidistance(const TENG_PathGeometry& g, int32_t s, const std::vector<PieceRing>& inner,
                             const std::vector<PieceRing>& outer) const
    {
        GEOSGeometry* a = Outlines(inner);
        GEOSGeometry* b = Outlines(outer);
        double worst = 0.0;
        for (const TENG_Point& p : PieceChainPoints(g, s))
            worst = std::max(worst, std::fabs(Distance(p, a) - Distance(p, b)));
        geos.Free(a);
        geos.Free(b);
        return worst;
    }
    // Whether the closed piece holds every inner rectangle and lies inside
    // every outer one.
    std::string Encloses(const TENG_PathGeometry& g, int32_t s, const std::vector<PieceRing>& inside,
                         const PieceRing& within) const
    {
        GEOSGeometry* piece = geos.Area(g, s, s);
        std::string fault;
        for (const PieceRing& r : inside) {
            GEOSGeometry* box = Polygon(r);
            if (GEOSContains_r(geos.h, piece, box) != 1)
                fault += "does not hold an inner outline; ";
            geos.Free(box);
        }
        GEOSGeometry* outer = Polygon(within);
        if (GEOSWithin_r(geos.h, piece, outer) != 1)
            fault += "reaches beyond the outer outline; ";
        geos.Free(outer);
        geos.Free(piece);
        return fault;
    }
};

class TENG_ShapingPieceOracle : public ::testing::Test
{
protected:
    TENG_InsertionPage page{4, 200, 200};
    TENG_PathSet band{kPieceOracleSteps}, keeper{kPieceOracleSteps}, scratch{kPieceOracleSteps},
        work1{kPieceOracleSteps}, work2{kPieceOracleSteps};
    PieceOracle oracle;

    void SetUp() override
    {
        for (TENG_PathSet* set : {&band, &keeper, &scratch, &work1, &work2})
            TENG_AdoptHeader(*set, page.paths);
    }
    void TearDown() override { page.c.shapeScratch.reset(); }
};

// The ring clip piece between the outer outline of a band and the closed
// loop inside it (off centre, so that the chain is not a square): every
// point equally far from both, the piece holding the loop. The band's
// sub-paths are as the selection leaves them, the loop a hole along a
// closed boundary.
TEST_F(TENG_ShapingPieceOracle, RingClipPieceDividesTheRingEvenly)
{
    const PieceRing outer = PieceRect(0, 0, 100, 80, false), loop = PieceRect(20, 30, 50, 60, true);
    AppendPieceRing(band, outer, 0);
    AppendPieceRing(band, loop, TENG_kPieceTouchesClosed | TENG_kPieceHole);
    TENG_MedialAxis engine;
    ASSERT_EQ(TENG_MakeRingClipPiece(band, 1, 0, engine, keeper, scratch, work1, work2), 1);
    ASSERT_EQ(keeper.subPathCount, 1);
    EXPECT_LT(oracle.WorstEquidistance(keeper, 0, {loop}, {outer}), kEquidistance);
    EXPECT_EQ(oracle.Encloses(keeper, 0, {loop}, outer), "");

    // Through the shaping pieces: one clip piece, no cut piece, the same
    // chain.
    int32_t clips = -1, cuts = -1;
    TENG_PathSet again{kPieceOracleSteps};
    TENG_AdoptHeader(again, page.paths);
    ASSERT_EQ(TENG_MakeShapingPieces(page.c, {20, 30}, {20, 30}, band, again, clips, cuts, scratch, work1, work2), 1);
    EXPECT_EQ(clips, 1);
    EXPECT_EQ(cuts, 0);
    ASSERT_EQ(again.subPathCount, 1);
    EXPECT_LT(oracle.WorstEquidistance(again, 0, {loop}, {outer}), kEquidistance);
}

// A hole of the band shaped like a C round the closed loop, so that its box
// holds the loop's: two clip pieces, the ring clip piece between the loop
// and the outer outline, then the boxed hole piece round the loop, as far
// from the loop as from the nearer of the C and the band's box; the C is
// marked done.
TEST_F(TENG_ShapingPieceOracle, HoleRoundTheLoopGivesABoxedHolePiece)
{
    const PieceRing outer = PieceRect(0, 0, 100, 100, false), loop = PieceRect(40, 40, 60, 60, true);
    const PieceRing c = {{20, 20}, {80, 20}, {80, 30}, {30, 30}, {30, 70}, {80, 70}, {80, 80}, {20, 80}};
    AppendPieceRing(band, outer, 0);
    AppendPieceRing(band, loop, TENG_kPieceTouchesClosed | TENG_kPieceHole);
    AppendPieceRing(band, c, TENG_kPieceHole);
    int32_t clips = -1, cuts = -1;
    ASSERT_EQ(TENG_MakeShapingPieces(page.c, {40, 40}, {40, 40}, band, keeper, clips, cuts, scratch, work1, work2), 1);
    EXPECT_EQ(clips, 2);
    EXPECT_EQ(cuts, 0);
    ASSERT_EQ(keeper.subPathCount, 2);
    EXPECT_EQ(band.SubPath(2).flags2, TENG_kPieceHole | TENG_kPieceDone);
    // The ring clip piece sees only the loop and the outer outline.
    EXPECT_LT(oracle.WorstEquidistance(keeper, 0, {loop}, {outer}), kEquidistance);
    EXPECT_EQ(oracle.Encloses(keeper, 0, {loop}, outer), "");
    // The boxed hole piece.
    EXPECT_LT(oracle.WorstEquidistance(keeper, 1, {loop}, {c, outer}), kEquidistance);
    EXPECT_EQ(oracle.Encloses(keeper, 1, {loop}, outer), "");

    // Directly, into a target: the same chain.
    TENG_Box box{0, 100, 0, 100};
    TENG_MedialAxis engine;
    TENG_PathSet target{kPieceOracleSteps};
    TENG_AdoptHeader(target, page.paths);
    ASSERT_EQ(TENG_MakeBoxedHolePiece(band, 1, 2, box, engine, &target, scratch), 1);
    ASSERT_EQ(target.subPathCount, 1);
    EXPECT_LT(oracle.WorstEquidistance(target, 0, {loop}, {c, outer}), kEquidistance);
    // Without a target the engine keeps the hole against the box, and
    // nothing is written.
    ASSERT_EQ(TENG_MakeBoxedHolePiece(band, -1, 2, box, engine, nullptr, scratch), 1);
    EXPECT_EQ(target.subPathCount, 1);
    EXPECT_EQ(engine.polygonCount, 2);
}

// A hole of the band beside the closed loop (its box apart from the
// loop's): the loop against the band's box stays in the engine, and the
// hole gets a cut piece, the chain between the hole and the nearer of the
// loop and the box.
TEST_F(TENG_ShapingPieceOracle, HoleBesideTheLoopGivesACutPiece)
{
    const PieceRing outer = PieceRect(0, 0, 100, 100, false), loop = PieceRect(30, 30, 70, 70, true),
                    hole = PieceRect(80, 40, 95, 60, true);
    AppendPieceRing(band, outer, 0);
    AppendPieceRing(band, loop, TENG_kPieceTouchesClosed | TENG_kPieceHole);
    AppendPieceRing(band, hole, TENG_kPieceHole);
    int32_t clips = -1, cuts = -1;
    ASSERT_EQ(TENG_MakeShapingPieces(page.c, {30, 30}, {30, 30}, band, keeper, clips, cuts, scratch, work1, work2), 1);
    EXPECT_EQ(clips, 1);
    EXPECT_EQ(cuts, 1);
    ASSERT_EQ(keeper.subPathCount, 2);
    EXPECT_LT(oracle.WorstEquidistance(keeper, 0, {loop}, {outer}), kEquidistance);
    EXPECT_LT(oracle.WorstEquidistance(keeper, 1, {hole}, {loop, outer}), kEquidistance);
    EXPECT_EQ(oracle.Encloses(keeper, 1, {hole}, outer), "");
}

} // namespace
