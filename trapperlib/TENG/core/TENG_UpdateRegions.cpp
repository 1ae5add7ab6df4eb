#include "TENG/core/TENG_UpdateRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "TENG/core/TENG_ArcModification.h"
#include "TENG/core/TENG_CoincidentArcs.h"
#include "TENG/core/TENG_CrossingOrder.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_NetGrid.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// Work items of the update (crossing keys, arcs, enclosed spaths): the
// cancel is polled at each, the clock of the soft deadline (a warning, never
// a stop) on every 100th.
void PollWork(TENG_EngineContext& c)
{
    static long long items = 0;
    TENG_PollCancel();
    if (items++ % 100 != 0)
        return;
    TENG_BailOutState& bail = c.bailOut;
    if (bail.enabled && bail.softDeadlineOn) {
        const int32_t hard = bail.hardDeadlineOn;
        bail.hardDeadlineOn = 0;
        bail.PollDeadlines();
        bail.hardDeadlineOn = hard;
    }
}

// G's pieces found running along older arcs, for the merge.
std::vector<int32_t>& CoincidentPieces()
{
    static std::vector<int32_t> pieces;
    return pieces;
}

struct ObjectSpaths {
    int32_t first, last;
};

ObjectSpaths SpathsOf(TENG_EngineContext& c, int32_t object)
{
    const TENG_ObjectRecord& o = c.Object(object);
    return ObjectSpaths{o.firstSpath, o.firstSpath + o.spathCount - 1};
}

double Tolerance(const TENG_EngineContext& c)
{
    return c.pardlim > 0.0 ? c.pardlim : 0.03;
}

// Length of the stretch from a forward to b on the spath (a == b: the whole
// ring).
double StretchLength(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b,
                     bool whole)
{
    const TENG_SubPath& sp = c.Spath(spath).path;
    if (whole) {
        const TENG_PathPosition end{std::max(sp.segCount - 1, 0), TENG_WholeCurve, 1.0};
        return TENG_DistanceAlong(sp, TENG_PathPosition{}, end, c, Tolerance(c));
    }
    return TENG_DistanceAlong(sp, a, b, c, Tolerance(c));
}

// The position at distance d from a along the spath.
bool PositionAlong(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, double d, TENG_PathPosition& out)
{
    double length = d;
    return TENG_AdvancePosition(c.Spath(spath).path, a, length, c, Tolerance(c), out) != 0;
}

// Sample fractions of a stretch, middle first.
constexpr double kSamples[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};

// The region beneath a piece of G in the map before G: 1 decided (answer),
// 0 undecided (every sample on an older outline or not decidable).
int RegionBeneath(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b,
                  bool whole, int32_t below, int32_t& answer)
{
    if (below < 0) {
        answer = 0;
        return 1;
    }
    const double length = StretchLength(c, spath, a, b, whole);
    const TENG_PathPosition start = whole ? TENG_PathPosition{} : a;
    for (double f : kSamples) {
        TENG_PathPosition p;
        if (!(length > 0.0) || !PositionAlong(c, spath, start, length * f, p))
            p = start;
        TENG_Point pt;
        TENG_PointAtPosition(pt, c.Spath(spath).path, p, c);
        int32_t region = 0;
        if (TENG_RegionAtPoint(pt.x, pt.y, c, 0, below, nullptr, 1, region) == 1) {
            answer = region;
            return 1;
        }
    }
    return 0;
}

// Whether G covers the right and the left side of an older piece: 1 both
// known, with the middle strictly inside or outside (onOutline false) or on
// G's outline with the sides tested off it; 0 undecided.
int CoveredSides(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b,
                 bool whole, const ObjectSpaths& g, bool& right, bool& left)
{
    const double length = StretchLength(c, spath, a, b, whole);
    const TENG_PathPosition start = whole ? TENG_PathPosition{} : a;
    const double d = 2.0 * Tolerance(c);
    for (double f : kSamples) {
        TENG_PathPosition p;
        if (!(length > 0.0) || !PositionAlong(c, spath, start, length * f, p))
            p = start;
        TENG_Point pt, unit;
        TENG_PointAtPosition(pt, c.Spath(spath).path, p, c);
        int32_t inside = 0;
        const int r = TENG_PointInSpaths(pt.x, pt.y, c, g.first, g.last, inside);
        if (r == 1) {
            right = left = inside != 0;
            return 1;
        }
        if (r != -1)
            continue;
        // On G's outline: test both sides off it.
        TENG_Point q;
        if (!TENG_TangentAt(c, spath, p.seg, p.pos, p.t, q, unit))
            continue;
        const double nx = unit.y, ny = -unit.x;  // right of the direction, y up
        int known = 0;
        for (double k : {1.0, 2.0, 0.5}) {
            int32_t inR = 0, inL = 0;
            const int rr = TENG_PointInSpaths(pt.x + k * d * nx, pt.y + k * d * ny, c, g.first, g.last, inR);
            const int rl = TENG_PointInSpaths(pt.x - k * d * nx, pt.y - k * d * ny, c, g.first, g.last, inL);
            if (rr == 1 && rl == 1) {
                right = inR != 0;
                left = inL != 0;
                known = 1;
                break;
            }
        }
        if (known)
            return 1;
    }
    return 0;
}

// True when the middle of the piece lies on an outline of spaths 0..below.
bool OnOlderOutline(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b,
                    int32_t below)
{
    const double length = StretchLength(c, spath, a, b, false);
    TENG_PathPosition p;
    if (!(length > 0.0) || !PositionAlong(c, spath, a, length / 2, p))
        return false;
    TENG_Point pt;
    TENG_PointAtPosition(pt, c.Spath(spath).path, p, c);
    int32_t answer = 0;
    int ahead = 0, behind = 0;
    double aheadEdge = 0.0, behindEdge = 0.0;
    for (int axis = 0; axis < 2; ++axis)
        if (TENG_CastRayInCell(c.grid.CellAt(pt.x, pt.y), pt.x, pt.y, axis, true, true, c, 0, below, 1, answer, ahead,
                               aheadEdge, behind, behindEdge) == -1)
            return true;
    return false;
}

// Splits every spath of the order table at its crossings; records the map's
// crossing points and the arcs that begin at them.
void SplitAtCrossings(TENG_EngineContext& c, std::vector<int32_t>& spaths)
{
    const int32_t n = c.crossingEnds.count;
    for (int32_t k = 0; k < n; ++k) {
        PollWork(c);
        const TENG_CrossingEnd key = c.CrossingEnd(k);
        TENG_Crossing& x = c.Crossing(key.ref);
        if (x.cldl < -1)
            continue;
        if (x.cldl == -1)
            TENG_MakeCrossingRecord(c.crossingPoints, x, key.ref);
        const int side = key.end == 2 ? 1 : 0;
        const int32_t spath = x.spath[side];
        if (spaths.empty() || spaths.back() != spath)
            spaths.push_back(spath);
        TENG_ArcEnd at;
        at.position.seg = x.seg[side];
        at.position.pos = x.bpart[side];
        at.position.t = x.l[side];
        at.point = x.xy[side];
        at.crossing = x.cldl;
        int32_t arc = -1;
        TENG_MarkArcBegin(c, spath, at, 0, 0, arc);
        TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(x.cldl);
        rec.arc[side] = arc;
        rec.arcbeg[side] = at.id;
    }
}

// Every piece of one of G's spaths learns the region beneath it.
void PaintNewSpath(TENG_EngineContext& c, int32_t spath, int32_t below, bool split)
{
    TENG_Ring ring(c, spath);
    const int32_t count = c.Spath(spath).arcCount;
    if (!split || count <= 1) {
        int32_t u = 0;
        const TENG_ArcRecord& first = c.arcTable.At(ring.FirstArc(false));
        if (RegionBeneath(c, spath, first.position, first.position, true, below, u))
            TENG_ModifyWholeRing(c, spath, 2, u, u);
        else
            TENG_ModifyWholeRing(c, spath, 0, 0, 0);
        return;
    }
    int32_t a = ring.FirstArc(false);
    for (int32_t i = 0; i < count && a >= 0; ++i) {
        PollWork(c);
        const int32_t next = ring.Successor(a);
        const TENG_ArcRecord arc = c.arcTable.At(a);
        if (arc.spec >= 0 && arc.incl <= 0) {
            const TENG_PathPosition to = c.arcTable.At(next).position;
            // A piece is cut at every crossing, so a middle on an older
            // outline means the piece runs along it.
            int32_t u = 0;
            if (OnOlderOutline(c, spath, arc.position, to, below))
                CoincidentPieces().push_back(a);
            else if (RegionBeneath(c, spath, arc.position, to, false, below, u))
                TENG_ModifyArcRun(c, spath, a, -1, 2, u, u);
            else
                TENG_ModifyArcRun(c, spath, a, -1, 0, 0, 0);
        }
        a = next;
    }
}

// The pieces of an older spath that G covers take R. A piece lies wholly
// inside, on or outside G (it is cut at every crossing), so a piece whose
// begin lies outside G's box is passed over without a test.
void PaintOlderSpath(TENG_EngineContext& c, int32_t spath, int32_t R, const ObjectSpaths& g, const double box[4])
{
    TENG_Ring ring(c, spath);
    const int32_t count = c.Spath(spath).arcCount;
    int32_t a = ring.FirstArc(false);
    for (int32_t i = 0; i < count && a >= 0; ++i) {
        const int32_t next = ring.Successor(a);
        PollWork(c);
        const TENG_ArcRecord arc = c.arcTable.At(a);
        const bool nearG = arc.point.x >= box[0] && arc.point.x <= box[1] && arc.point.y >= box[2] &&
                           arc.point.y <= box[3];
        if (nearG && arc.spec >= 0 && arc.incl <= 0) {
            bool right = false, left = false;
            const bool whole = count <= 1;
            if (CoveredSides(c, spath, arc.position, c.arcTable.At(next).position, whole, g, right, left)) {
                if (right && left)
                    TENG_ModifyArcRun(c, spath, a, -1, 2, R, R);
                else if (right)
                    TENG_ModifyArcRun(c, spath, a, -1, 3, R, R);
                else if (left)
                    TENG_ModifyArcRun(c, spath, a, -1, 4, R, R);
            }
        }
        a = next;
    }
}

// Older spaths without a crossing that lie inside G, found by their start
// points in the net's cells under G.
void PaintEnclosedSpaths(TENG_EngineContext& c, int32_t R, const ObjectSpaths& g, const std::vector<int32_t>& met)
{
    TENG_CellList cells;
    auto inside = [&](double x, double y) {
        int32_t in = 0;
        return TENG_PointInSpaths(x, y, c, g.first, g.last, in) == 1 ? static_cast<int>(in) : -1;
    };
    TENG_NetObjectCells(c, c.Spath(g.first).object, cells, inside);
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < cells.Count(); ++i) {
        int32_t n = 0;
        for (int32_t s = c.grid.FirstItem(cells.At(i), n); n > 0 && s >= 0; s = c.grid.NextItem())
            if (s < g.first)
                candidates.push_back(s);
        c.grid.itemCursor = -1;
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int32_t s : candidates) {
        PollWork(c);
        if (std::binary_search(met.begin(), met.end(), s))
            continue;
        const TENG_Point p = TENG_SpathStartPoint(c, s);
        int32_t in = 0;
        int r = TENG_PointInSpaths(p.x, p.y, c, g.first, g.last, in);
        if (r != 1) {
            const TENG_PathPosition none{};
            r = TENG_ProbeSpathRegion(c, s, true, none, none, g.first, g.last, false, 0, in);
        }
        if (r == 1 && in)
            TENG_ModifyWholeRing(c, s, 2, R, R);
    }
}

} // namespace

void TENG_UpdateRegions(TENG_EngineContext& c, int32_t G, int32_t R)
{
    const ObjectSpaths g = SpathsOf(c, G);
    if (g.first == 0)
        return;
    const int32_t below = g.first - 1;
    CoincidentPieces().clear();
    std::vector<int32_t> spaths;
    SplitAtCrossings(c, spaths);
    std::vector<int32_t> met;
    for (int32_t s : spaths)
        if (s < g.first)
            met.push_back(s);
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());

    for (int32_t s = g.first; s <= g.last; ++s) {
        const bool split = std::find(spaths.begin(), spaths.end(), s) != spaths.end();
        PaintNewSpath(c, s, below, split);
    }
    const TENG_ObjectRecord& o = c.Object(G);
    const double margin = 3.0 * Tolerance(c);
    const double box[4] = {o.box[0] - margin, o.box[1] + margin, o.box[2] - margin, o.box[3] + margin};
    for (int32_t s : met)
        PaintOlderSpath(c, s, R, g, box);
    if (!CoincidentPieces().empty())
        TENG_MergeCoincidentArcs(c, G);
    PaintEnclosedSpaths(c, R, g, met);
}

void TENG_MergeCoincidentArcs(TENG_EngineContext& c, int32_t G)
{
    std::vector<int32_t>& pieces = CoincidentPieces();
    for (int32_t a : pieces) {
        TENG_ArcRecord& arc = c.arcTable.At(a);
        if (arc.spath < c.incrementalBase)
            c.arcTable.SaveArc(a);
        if (arc.spec < 0)
            continue;
        arc.spec = 2;
        arc.outline = 1;
        arc.ref = 0;
    }
    pieces.clear();
    if (c.incrementalBase <= 0)
        TENG_SettleTouchedArcs(c, G);
}
