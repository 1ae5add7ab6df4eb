// Trap end cuts. The cut of a band along a line through its end point,
// checked against GEOS (the cut band is the band less the half-plane beyond
// the cut line) and refused where its crossings do not fit; then the choice
// of the cut angle at a T-junction of three objects inserted into the planar
// map: the halving, second-boundary and mitre rules and an end handed on to
// the third region.

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_TrapEndCuts.h"
#include "TENG_BooleanTestSupport.h"
#include "TENG_InsertionTestSupport.h"
#include "TPDF/TPDF_BoundaryID.h"

namespace {

using teng_bool_test::AddOutline;
using teng_bool_test::kBoolSteps;
using teng_bool_test::Vertex;

constexpr double kCutPi = 3.141592653589793;

double Radians(double degrees) { return degrees * kCutPi / 180.0; }
TENG_Point UnitAt(double degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }

class CutGeos
{
public:
    CutGeos() : m_ctx(GEOS_init_r()) {}
    ~CutGeos() { GEOS_finish_r(m_ctx); }
    CutGeos(const CutGeos&) = delete;
    CutGeos& operator=(const CutGeos&) = delete;

    GEOSGeometry* Polygon(const std::vector<TENG_Point>& r) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_ctx, static_cast<unsigned>(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(m_ctx, seq, static_cast<unsigned>(i), r[i % r.size()].x, r[i % r.size()].y);
        return GEOSGeom_createPolygon_r(m_ctx, GEOSGeom_createLinearRing_r(m_ctx, seq), nullptr, 0);
    }
    // Area of the symmetric difference of the band's first sub-path and the
    // expected shape; both destroyed.
    double Mismatch(GEOSGeometry* a, GEOSGeometry* b) const
    {
        GEOSGeometry* d = GEOSSymDifference_r(m_ctx, a, b);
        double area = -1;
        GEOSArea_r(m_ctx, d, &area);
        GEOSGeom_destroy_r(m_ctx, d);
        GEOSGeom_destroy_r(m_ctx, a);
        GEOSGeom_destroy_r(m_ctx, b);
        return area;
    }
    GEOSContextHandle_t ctx() const { return m_ctx; }

private:
    GEOSContextHandle_t m_ctx;
};

// The band less the half-plane beyond the line through p along u, on the
// side away from `keep` (a direction from p into the part that stays).
GEOSGeometry* ExpectedCut(const CutGeos& geos, const std::vector<TENG_Point>& band, TENG_Point p, TENG_Point u,
                          TENG_Point keep)
{
    TENG_Point n{-u.y, u.x};
    if (n.x * keep.x + n.y * keep.y > 0)
        n = {-n.x, -n.y};
    const double far = 1000;
    GEOSGeometry* half = geos.Polygon({{p.x - far * u.x, p.y - far * u.y},
                                       {p.x + far * u.x, p.y + far * u.y},
                                       {p.x + far * (u.x + n.x), p.y + far * (u.y + n.y)},
                                       {p.x + far * (n.x - u.x), p.y + far * (n.y - u.y)}});
    GEOSGeometry* whole = geos.Polygon(band);
    GEOSGeometry* valid = GEOSMakeValid_r(geos.ctx(), half);
    GEOSGeometry* out = GEOSDifference_r(geos.ctx(), whole, valid);
    GEOSGeom_destroy_r(geos.ctx(), half);
    GEOSGeom_destroy_r(geos.ctx(), valid);
    GEOSGeom_destroy_r(geos.ctx(), whole);
    return out;
}

struct ApplyCase {
    const char* name;
    std::vector<Vertex> band;  // clockwise (y up)
    TENG_Point end;
    double degrees;            // the cut's direction
    int32_t swap;
    TENG_Point keep;           // the boundary's direction from the end
    int32_t result;
    std::vector<TENG_Point> boundaryPiece;  // empty: the straight boundary from the end along keep
    std::vector<Vertex> stray;              // a second band piece further along the cut
};

TEST(TENG_TrapEndCut, CutsTheBandAlongTheLine)
{
    // Bands over a boundary along y = 0, 5 tolerances over its other side;
    // curved tops are sampled for GEOS.
    const Vertex c1{10, 4, true, {7, 6}, {3, 6}};
    const std::vector<TENG_Point> straight;
    const std::vector<Vertex> single;
    const std::vector<ApplyCase> cases = {
        {"end at the first point, 45 degrees", {{0, -0.15}, {0, 4}, {10, 4}, {10, -0.15}}, {0, 0}, 45, 1, {1, 0},
         2, straight, single},
        {"end at the first point, 70 degrees", {{0, -0.15}, {0, 4}, {10, 4}, {10, -0.15}}, {0, 0}, 70, 1, {1, 0},
         2, straight, single},
        {"end at the last point", {{-10, -0.15}, {-10, 4}, {0, 4}, {0, -0.15}}, {0, 0}, 135, 0, {-1, 0}, 2,
         straight, single},
        {"through a curved side", {{0, -0.15}, {0, 4}, c1, {10, -0.15}}, {0, 0}, 30, 1, {1, 0}, 2, straight,
         single},
        {"a cut that misses the band", {{0, -0.15}, {0, 4}, {10, 4}, {10, -0.15}}, {0, 0}, 225, 1, {1, 0}, 1,
         straight, single},
        {"nothing to cut: the cut only leaves the band", {{-1, -0.15}, {-1, 4}, {10, 4}, {10, -0.15}}, {0, 0}, 45,
         1, {1, 0}, 1, straight, single},
        {"abandoned: the first crossing lies far from the end", {{0.5, -0.15}, {0.5, 4}, {10, 4}, {10, -0.15}},
         {0, 0}, 45, 1, {1, 0}, 0, straight, single},
        {"abandoned: the cut starts inside the band", {{-1, -0.15}, {-1, 4}, {10, 4}, {10, -0.15}}, {0, 0}, 45, 1,
         {1, 0}, 0, straight, {{6, 6}, {6, 8}, {8, 8}, {8, 6}}},
        {"not made: the boundary crosses the cut where it leaves", {{0, -0.15}, {0, 4}, {10, 4}, {10, -0.15}},
         {0, 0}, 45, 1, {1, 0}, 1, {{0, 0}, {3, 5}, {5, 3}}, single},
    };
    CutGeos geos;
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_PathSet band(kBoolSteps);
        band.pardlim = 0.03;
        AddOutline(band, c.band);
        if (!c.stray.empty())
            AddOutline(band, c.stray);
        const std::vector<TENG_Point> before = teng_bool_test::Ring(band, 0, 256);
        TENG_PathSet boundary(kBoolSteps);
        if (c.boundaryPiece.empty()) {
            AddOutline(boundary, {{c.end.x, c.end.y}, {c.end.x + 10 * c.keep.x, c.end.y + 10 * c.keep.y}});
            boundary.SubPath(0).segCount = 1;
        } else {
            std::vector<Vertex> v;
            for (const TENG_Point& p : c.boundaryPiece)
                v.push_back({p.x, p.y});
            AddOutline(boundary, v);
            boundary.SubPath(0).segCount = static_cast<int32_t>(v.size()) - 1;
        }
        const TENG_Point u = UnitAt(c.degrees);
        const TENG_LineRec cut{{{c.end.x - 0.09 * u.x, c.end.y - 0.09 * u.y}, {c.end.x + 20 * u.x, c.end.y + 20 * u.y}}};
        ASSERT_EQ(TENG_ApplyEndCut(band, cut, c.swap, c.end, boundary), c.result);
        ASSERT_EQ(band.subPathCount, c.stray.empty() ? 1 : 2);
        const std::vector<TENG_Point> after = teng_bool_test::Ring(band, 0, 256);
        if (c.result != 2) {
            EXPECT_EQ(after.size(), before.size());
            EXPECT_LT(geos.Mismatch(geos.Polygon(after), geos.Polygon(before)), 1e-12);
            continue;
        }
        // The rebuilt outline closes on itself and still runs clockwise.
        EXPECT_GT(teng_bool_test::ClockwiseArea(band), 0.0);
        const double mismatch = geos.Mismatch(geos.Polygon(after), ExpectedCut(geos, before, c.end, u, c.keep));
        EXPECT_LT(mismatch, 1e-3);
    }
}

// A T-junction: the page object P, A over it, and B over A, whose straight
// top edge runs through N on A's right edge at beta degrees. Near N the
// regions are A above B's top edge and left of x = 150, P above it and right
// of x = 150, and B below it: three visible boundaries leave N (A's right
// edge below N lies inside B): A|B along v (beta degrees), B|P along -v and
// A|P straight up.
struct Junction {
    TENG_InsertionPage page{1, 300, 200};
    TENG_Point n{150, 110};
    int32_t p = 0, a = 0, b = 0;

    explicit Junction(double beta)
    {
        p = page.InsertRect(10, 10, 290, 190);
        a = page.InsertRect(50, 30, 150, 130);
        const TENG_Point v = UnitAt(beta);
        const TENG_Point top{n.x + 15 * v.x, n.y + 15 * v.y};
        const TENG_Point right{n.x - 15 * v.x, n.y - 15 * v.y};
        page.Begin();
        page.Polygon({top, right, {right.x, right.y - 40}, {top.x, top.y - 40}});
        b = page.Insert();
    }

    static bool Near(const TENG_Point& q, const TENG_Point& r) { return std::hypot(q.x - r.x, q.y - r.y) < 1e-6; }

    // The visible arc between regions r1 and r2 that begins at N (direction
    // +1) or whose next arc begins at N (-1): its spath, first and end arc.
    bool Boundary(int32_t r1, int32_t r2, int32_t direction, int32_t& spath, int32_t& from, int32_t& to)
    {
        TENG_EngineContext& c = page.c;
        for (int32_t i = 0; i < c.arcTable.Count(); ++i) {
            const TENG_ArcRecord& arc = c.arcTable.At(i);
            if (!TENG_IsVisibleBoundary(c, i, false, false, false))
                continue;
            if (!((arc.right == r1 && arc.left == r2) || (arc.right == r2 && arc.left == r1)))
                continue;
            const int32_t next = TENG_Ring(c, arc.spath).NextArc(i, true);
            if (next < 0)
                continue;
            if ((direction > 0 && Near(arc.point, n)) || (direction < 0 && Near(c.arcTable.At(next).point, n))) {
                spath = arc.spath;
                from = i;
                to = next;
                return true;
            }
        }
        return false;
    }

    void RecordTrap(int32_t first, int32_t second, double side)
    {
        TPDF_BoundaryID id;
        TENG_BoundaryIdOfRegions(page.c, first, second, id);
        page.c.trapIds.start_incr();
        page.c.trapIds.add1(id, side);
        page.c.trapIds.end_incr();
    }
};

// Which boundary is cut and which region the trap lies in.
enum class JunctionEnd {
    AB_InA,  // A|B, ending at N (direction -1); next boundary A|P, third region P
    BP_InP,  // B|P, starting at N (+1); next A|P, third region A
    BP_InB   // B|P, starting at N (+1); next A|B, third region A; A's edge continues through B
};

struct JunctionCase {
    const char* name;
    double beta;
    JunctionEnd end;
    bool clipped, mitred;
    double trapTQ, trapRT;  // recorded trap directions; NaN none
    bool cut;
    double degrees;  // the cut's direction from N
    bool handedOn;   // the third region takes the end over
};

TEST(TENG_TrapEndCut, ChoosesTheCutAngleAtAJunction)
{
    const double none = std::nan("");
    // The angle through the trap's region from the boundary to the next one
    // (worked out from the construction): A|B in A: beta - 90, the cut turning
    // from v towards A's edge; B|P in P: 270 - beta, turning the other way;
    // B|P in B: 180, and the second boundary is A's edge continued down
    // through B, 90 - (180 - beta) degrees from -v.
    using E = JunctionEnd;
    const std::vector<JunctionCase> cases = {
        {"halving 75 degrees", 165, E::AB_InA, false, false, none, none, true, 165 - 37.5, false},
        {"halving 31 degrees", 121, E::AB_InA, false, false, none, none, true, 121 - 15.5, false},
        {"below pi/6 used whole", 119, E::AB_InA, false, false, none, none, true, 90, false},
        {"halving an obtuse angle", 200, E::AB_InA, false, false, none, none, true, 200 - 55, false},
        {"halving on the other side", 135, E::BP_InP, false, false, none, none, true, -45 + 67.5, false},
        // Half of 180 degrees runs along the band's square end: nothing to cut.
        {"halving a straight angle", 135, E::BP_InB, false, false, none, none, false, 0, false},
        {"mitre of 75 degrees", 165, E::AB_InA, false, true, none, none, true, 165 - 37.5, false},
        {"mitre never above pi/4", 200, E::AB_InA, false, true, none, none, true, 200 - 45, false},
        {"second boundary", 135, E::BP_InB, true, false, none, none, true, -90, false},
        {"second boundary too close: mitre", 95, E::BP_InB, true, true, none, none, true, -85 - 45, false},
        {"second boundary too close, no mitre: no cut", 95, E::BP_InB, true, false, none, none, false, 0, false},
        {"second boundary along the next one: mitre", 135, E::AB_InA, true, true, none, none, true, 135 - 22.5,
         false},
        {"a trap into the third region takes the end", 135, E::AB_InA, false, false, 1.0, none, false, 0, true},
        {"a centred trap into the third region too", 135, E::AB_InA, false, false, 0.0, none, false, 0, true},
        {"a trap out of the third region does not", 135, E::BP_InB, true, false, -1.0, none, true, -90, false},
        {"second boundary along the next one, no mitre: no cut", 135, E::AB_InA, true, false, none, none, false, 0,
         false},
        {"a trap from the trap's region into the third: halving", 135, E::AB_InA, true, false, none, 1.0, true,
         135 - 22.5, false},
    };
    for (const JunctionCase& k : cases) {
        SCOPED_TRACE(k.name);
        Junction j(k.beta);
        TENG_EngineContext& c = j.page.c;
        const bool inA = k.end == E::AB_InA;
        const int32_t r = inA ? j.a : (k.end == E::BP_InP ? j.p : j.b);
        const int32_t q = inA ? j.b : (k.end == E::BP_InP ? j.b : j.p);
        const int32_t t = inA ? j.p : j.a;
        const int32_t direction = inA ? -1 : 1;
        int32_t spath = -1, from = -1, to = -1;
        ASSERT_TRUE(j.Boundary(r, q, direction, spath, from, to));
        const int32_t side = TENG_ArcRegion(c, from, 'l', true) == r ? 0 : 1;
        if (!std::isnan(k.trapTQ))
            j.RecordTrap(t, q, k.trapTQ);
        if (!std::isnan(k.trapRT))
            j.RecordTrap(r, t, k.trapRT);

        // A band 4 wide on r's side of the boundary (above B's top edge for A
        // and P, below it for B), 5 tolerances over the other side, ending
        // square at N.
        const TENG_Point along = UnitAt(inA ? k.beta : k.beta - 180);
        TENG_Point across{-along.y, along.x};
        if ((across.y < 0) != (k.end == E::BP_InB))
            across = {-across.x, -across.y};
        auto at = [&](double s, double w) {
            return Vertex{j.n.x + s * along.x + w * across.x, j.n.y + s * along.y + w * across.y};
        };
        std::vector<Vertex> outline{at(0, -0.15), at(0, 4), at(40, 4), at(40, -0.15)};
        TENG_PathSet band(kBoolSteps);
        band.pardlim = 0.03;
        AddOutline(band, outline);
        if (teng_bool_test::ClockwiseArea(band) < 0) {
            band.Clear();
            band.pardlim = 0.03;
            AddOutline(band, {outline[3], outline[2], outline[1], outline[0]});
        }
        TENG_PathSet scratch(kBoolSteps);
        TENG_TrapSettings settings;
        settings.trapWidth = -1;  // only recorded traps count
        settings.clippedChoke3Color = k.clipped;
        settings.miterCorners3Color = k.mitred;
        int32_t third = -7;
        TENG_CutTrapEnd(c, spath, from, to, side, direction, 4.0, settings, band, scratch, third);
        EXPECT_EQ(third, k.handedOn ? t : 0);
        ASSERT_EQ(band.subPathCount, 1);
        const TENG_SubPath& sp = band.SubPath(0);
        if (!k.cut) {
            EXPECT_EQ(sp.segCount, 4);
            continue;
        }
        ASSERT_EQ(sp.segCount, 5);
        // The closing line joins N and the far crossing.
        const TENG_LineRec& closing = band.Line(band.Segment(sp.firstSeg + sp.segCount - 1).geom);
        const bool fromN = Junction::Near(closing.p[0], j.n) || std::hypot(closing.p[0].x - j.n.x,
                                                                             closing.p[0].y - j.n.y) < 0.03;
        const TENG_Point nearN = fromN ? closing.p[0] : closing.p[1];
        const TENG_Point farEnd = fromN ? closing.p[1] : closing.p[0];
        EXPECT_NEAR(nearN.x, j.n.x, 0.03);
        EXPECT_NEAR(nearN.y, j.n.y, 0.03);
        const double measured = std::atan2(farEnd.y - nearN.y, farEnd.x - nearN.x) * 180.0 / kCutPi;
        const double diff = std::fmod(measured - k.degrees + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(diff, 0.0, 1e-6);
    }
}

}  // namespace
