#include "TENG/core/TENG_UpdateRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "TENG/core/TENG_ArcModification.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_CoincidentArcs.h"
#include "TENG/core/TENG_CrossingOrder.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_NetGrid.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_ProbeCells.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrialJournals.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// Work items of the update (crossing keys, arcs, enclosed spaths): the
// cancel is polled at each, the clock of the soft deadline (a warning, never
// a stop) on every 100th.
void PollWork(TENG_EngineContext& c)
{
    static int32_t untilClock = 0;  // items before the next look at the clock
    TENG_PollCancel();
    if (untilClock > 0) {
        --untilClock;
        return;
    }
    untilClock = 99;
    // A page whose map passes its bound while an object goes in is refused
    // there (trial insertions of the trap loop are undone at once).
    if (c.incrementalBase == 0)
        TENG_CheckMapBytes(c);
    TENG_BailOutState& bail = c.bailOut;
    if (bail.enabled && bail.softDeadlineOn) {
        const int32_t hard = bail.hardDeadlineOn;
        bail.hardDeadlineOn = 0;
        bail.PollDeadlines();
        bail.hardDeadlineOn = hard;
    }
}

struct ObjectSpaths {
    int32_t first, last;
    bool Has(int32_t s) const { return s >= first && s <= last; }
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

double CloseDistance(const TENG_EngineContext& c)
{
    return TENG_kCloseCrossings * c.zeroTolerance;
}

bool IsSimple(int32_t dir)
{
    return dir == 1 || dir == -1;
}

bool IsTouching(int32_t dir)
{
    return dir >= 2 || dir <= -2;
}

bool IsClose(const TENG_CrossingEnd& key)
{
    return key.work[0] != 0 || key.work[1] != 0;
}

int SideOf(const TENG_CrossingEnd& key)
{
    return key.end == 2 ? 1 : 0;
}

TENG_ArcEnd EndOf(const TENG_Crossing& x, int side)
{
    TENG_ArcEnd at;
    at.position.seg = x.seg[side];
    at.position.pos = x.bpart[side];
    at.position.t = x.l[side];
    at.point = x.xy[side];
    at.crossing = x.cldl;
    return at;
}

// Scratch of one update (the engine is not reentrant).
struct UpdateScratch {
    std::vector<TENG_CrossingEnd> run;
    std::vector<int32_t> arcs;   // the arc that begins at each key of the run
    std::vector<int32_t> depth;  // counts after each key
    std::vector<int32_t> depth2;
    std::vector<int32_t> met;    // older spaths met by crossings
    std::vector<uint32_t> keyMarks;  // per arc: the run's stamp where a key arc begins
    uint32_t keyStamp = 0;
    // Per object, kept so that inserting one allocates nothing once warm.
    std::vector<char> crossed;        // the new spaths that crossings split
    std::vector<int32_t> metWork;     // older spaths met, before they move to met
    TENG_CellList cells;              // cells the new object covers
};

UpdateScratch& Scratch()
{
    static UpdateScratch s;
    return s;
}

// The length of a whole spath. A distance from the ring's start to the end
// of its last segment is no use here: both name the closing point, and the
// distance between them is 0.
double RingLength(TENG_EngineContext& c, const TENG_SubPath& sp)
{
    double length = 0.0;
    for (int32_t k = 0; k < sp.segCount; ++k)
        length += TENG_DistanceAlong(sp, TENG_PathPosition{k, TENG_WholeCurve, 0.0},
                                     TENG_PathPosition{k, TENG_WholeCurve, 1.0}, c, Tolerance(c));
    return length;
}

// Sample fractions of a stretch, middle first.
constexpr double kSamples[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};

// The region beneath a stretch of G's spath in the map before G (spaths
// 0..below), from points along it: 1 decided (answer), 0 undecided (every
// sample on an older outline or not decidable). whole: the whole ring.
int RegionBeneath(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b,
                  bool whole, int32_t below, int32_t& answer)
{
    if (below < 0) {
        answer = 0;
        return 1;
    }
    const TENG_SubPath& sp = c.Spath(spath).path;
    const TENG_PathPosition start = whole ? TENG_PathPosition{} : a;
    const double length = whole ? RingLength(c, sp) : TENG_DistanceAlong(sp, start, b, c, Tolerance(c));
    for (double f : kSamples) {
        TENG_PathPosition p = start;
        double d = length * f;
        if (!(length > 0.0) || !TENG_AdvancePosition(sp, start, d, c, Tolerance(c), p))
            p = start;
        TENG_Point pt;
        TENG_PointAtPosition(pt, sp, p, c);
        int32_t region = 0;
        if (TENG_RegionAtPoint(pt.x, pt.y, c, 0, below, nullptr, 1, region) == 1) {
            answer = region;
            return 1;
        }
    }
    return 0;
}

// Whether a stretch of an older spath lies inside G: 1 decided (inside),
// 0 undecided.
int InsideG(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b,
            const ObjectSpaths& g, int32_t& inside)
{
    return TENG_ProbeSpathRegion(c, spath, false, a, b, g.first, g.last, false, 0, inside) == 1 ? 1 : 0;
}

// The region on one side of the older arc that a simple crossing of G meets,
// as it was before G: false when the crossing lies at (or very near) a begin
// of the older ring, or the arc is removed, short or under an outline.
bool SideAtCrossing(TENG_EngineContext& c, const TENG_Crossing& x, bool right, int32_t& u)
{
    const TENG_ArcEnd at = EndOf(x, 0);
    const int32_t a = TENG_FindArcAwayFromBegins(c, x.spath[0], at.position, at.point, c.baseTolerance);
    if (a < 0)
        return false;
    const TENG_ArcRecord& arc = c.arcTable.At(a);
    if (arc.spec < 0 || arc.incl > 0 || arc.outline != 0)
        return false;
    u = right ? arc.right : arc.left;
    return true;
}

// Splits the spath at every key of the run (side: 0 older, 1 G's), makes
// the crossing records and stores the arcs into them; touch[i] marks the arc
// that begins at key i as waiting for the merge. The marks are set once every
// key is split, so that no arc inherits a mark from the arc it was split off.
void SplitRun(TENG_EngineContext& c, int32_t spath, int side, std::vector<TENG_CrossingEnd>& run,
              const std::vector<int32_t>* touch, std::vector<int32_t>& arcs)
{
    arcs.assign(run.size(), -1);
    for (std::size_t i = 0; i < run.size(); ++i) {
        PollWork(c);
        TENG_Crossing& x = c.Crossing(run[i].ref);
        if (x.cldl == -1)
            TENG_MakeCrossingRecord(c.crossingPoints, x, run[i].ref);
        TENG_ArcEnd at = EndOf(x, side);
        int32_t arc = -1;
        // The keys run in ring order: on a ring without a position index the
        // search starts at the last key's arc.
        const int32_t from = i > 0 && c.Spath(spath).positionIndex < 0 ? arcs[i - 1] : -1;
        TENG_MarkArcBegin(c, spath, at, 0, 0, arc, from);
        TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(x.cldl);
        rec.arc[side] = arc;
        rec.arcbeg[side] = at.id;
        arcs[i] = arc;
    }
    for (std::size_t i = 0; touch && i < run.size(); ++i) {
        if ((*touch)[i] <= 0)
            continue;
        TENG_ArcEnd at;
        at.id = c.arcTable.At(arcs[i]).arcbeg;
        int32_t arc = -1;
        TENG_MarkArcBegin(c, spath, at, 1, 0, arc);
    }
}

// Marks the arcs that begin at the keys of a run, so that a stretch is
// never modified past the next of them along the ring. The ring-order fix
// may move a crossing over a ring's closing point while others stay at its
// end; the run's order then differs from the ring's, and a walk from one
// key to the next in the run would run round the whole ring.
void MarkKeyArcs(TENG_EngineContext& c, UpdateScratch& s)
{
    const std::size_t count = static_cast<std::size_t>(c.arcTable.Count());
    if (s.keyMarks.size() < count)
        s.keyMarks.resize(count, 0);
    if (++s.keyStamp == 0) {
        std::fill(s.keyMarks.begin(), s.keyMarks.end(), 0);
        s.keyStamp = 1;
    }
    for (int32_t a : s.arcs)
        if (a >= 0)
            s.keyMarks[static_cast<std::size_t>(a)] = s.keyStamp;
}

bool IsKeyArc(const UpdateScratch& s, int32_t a)
{
    return static_cast<std::size_t>(a) < s.keyMarks.size() && s.keyMarks[static_cast<std::size_t>(a)] == s.keyStamp;
}

// The arc where the stretch from `begin` ends: `end`, or the first key arc
// met before it along the ring.
int32_t StretchEnd(TENG_EngineContext& c, int32_t spath, int32_t begin, int32_t end, const UpdateScratch& s)
{
    TENG_Ring ring(c, spath);
    int32_t a = begin;
    for (int32_t steps = c.Spath(spath).arcCount; steps > 0; --steps) {
        a = ring.Successor(a);
        if (a < 0 || a == end || a == begin)
            return end;
        if (IsKeyArc(s, a))
            return a;
    }
    return end;
}

bool StopAtKeyArc(const void* scratch, int32_t a)
{
    return IsKeyArc(*static_cast<const UpdateScratch*>(scratch), a);
}

// TENG_ModifyArcRun from `begin` to StretchEnd, in one walk where the end is
// another arc.
void ModifyStretch(TENG_EngineContext& c, int32_t spath, int32_t begin, int32_t end, const UpdateScratch& s, int type,
                   int32_t region)
{
    if (end < 0 || end == begin)
        TENG_ModifyArcRun(c, spath, begin, StretchEnd(c, spath, begin, end, s), type, region, region);
    else
        TENG_ModifyArcRunUntil(c, spath, begin, end, type, region, region, StopAtKeyArc, &s);
}

// Whether a modification of this type and these regions changes any arc
// (TENG_ModifyArcRun leaves the arcs alone otherwise).
bool ChangesArcs(int type, int32_t region)
{
    return type != 1 && (region != 0 || type == 0);
}

// The change of a key to the depth count of G's walk: a touching crossing
// with bit 8 enters a stretch along an older outline, the others leave it.
int NewDepthStep(const TENG_Crossing& x)
{
    if (!IsTouching(x.dir))
        return 0;
    return (x.dir & TENG_kSide2Bit) ? 1 : -1;
}

// Right and left depth changes of a key on an older spath: bits 4 and 8
// raise the right count, bit 4 alone the left; bit 8 alone lowers the left,
// neither bit the right.
void OlderDepthSteps(const TENG_Crossing& x, int32_t& right, int32_t& left)
{
    right = left = 0;
    if (!IsTouching(x.dir))
        return;
    const bool b4 = (x.dir & TENG_kSide1Bit) != 0, b8 = (x.dir & TENG_kSide2Bit) != 0;
    if (b4 && b8)
        right = 1;
    else if (b4)
        left = 1;
    else if (b8)
        left = -1;
    else
        right = -1;
}

// Counts after every key, starting high enough that no count goes below 0
// (a stretch along an outline may run over the ring's closing point).
template <typename Step>
void DepthsAfter(TENG_EngineContext& c, const std::vector<TENG_CrossingEnd>& run, std::vector<int32_t>& out, Step step)
{
    out.assign(run.size(), 0);
    int32_t d = 0, lowest = 0;
    for (const TENG_CrossingEnd& k : run) {
        d += step(c.Crossing(k.ref));
        lowest = std::min(lowest, d);
    }
    d = -lowest;
    for (std::size_t i = 0; i < run.size(); ++i) {
        d = std::max(0, d + step(c.Crossing(run[i].ref)));
        out[i] = d;
    }
}

void PaintNewSpathWhole(TENG_EngineContext& c, int32_t spath, int32_t below)
{
    int32_t u = 0;
    const TENG_PathPosition none{};
    if (RegionBeneath(c, spath, none, none, true, below, u))
        TENG_ModifyWholeRing(c, spath, 2, u, u);
    else
        TENG_ModifyWholeRing(c, spath, 0, 0, 0);
}

// One of G's spaths with its run of keys (ring order). Returns true when a
// stretch along an older outline was met.
bool PaintNewSpath(TENG_EngineContext& c, int32_t spath, std::vector<TENG_CrossingEnd>& run, int32_t below)
{
    UpdateScratch& s = Scratch();
    const std::size_t n = run.size();
    if (n == 1) {
        PaintNewSpathWhole(c, spath, below);
        SplitRun(c, spath, 1, run, nullptr, s.arcs);
        return false;
    }
    int32_t counter1 = 0, counter2 = 0;
    TENG_MarkCloseCrossings(c, run.data(), static_cast<int32_t>(n), CloseDistance(c), counter1, counter2);
    DepthsAfter(c, run, s.depth, NewDepthStep);
    SplitRun(c, spath, 1, run, &s.depth, s.arcs);
    MarkKeyArcs(c, s);
    bool coincident = false;
    for (std::size_t i = 0; i < n; ++i) {
        PollWork(c);
        const std::size_t j = (i + 1) % n;
        if (s.depth[i] > 0) {
            coincident = true;  // along an older outline: the merge decides
            continue;
        }
        if (s.arcs[i] == s.arcs[j])
            continue;
        const TENG_Crossing& xi = c.Crossing(run[i].ref);
        const TENG_Crossing& xj = c.Crossing(run[j].ref);
        int type = 2;
        int32_t u = 0;
        if (run[j].work[0] != 0) {
            type = 0;  // between two crossings at one place
        } else if (!(IsSimple(xi.dir) && !IsClose(run[i]) && SideAtCrossing(c, xi, xi.dir == 1, u)) &&
                   !(IsSimple(xj.dir) && !IsClose(run[j]) && SideAtCrossing(c, xj, xj.dir != 1, u))) {
            const TENG_PathPosition a = EndOf(xi, 1).position, b = EndOf(xj, 1).position;
            if (!RegionBeneath(c, spath, a, b, false, below, u))
                type = 0;
        }
        if (ChangesArcs(type, u))
            ModifyStretch(c, spath, s.arcs[i], s.arcs[j], s, type, u);
    }
    return coincident;
}

// A small older spath whose only contact with G is one short touching pair
// lies within the tolerance of G's outline: its arcs count as covered.
void CountSmallTouchingSpath(TENG_EngineContext& c, int32_t spath, const std::vector<TENG_CrossingEnd>& run)
{
    if (run.size() != 2)
        return;
    const TENG_Crossing& x = c.Crossing(run[0].ref);
    const TENG_Crossing& y = c.Crossing(run[1].ref);
    if (!IsTouching(x.dir) || !IsTouching(y.dir) || x.partner != run[1].ref)
        return;
    const double limit = 20.0 * Tolerance(c);
    if (std::hypot(x.xy[0].x - y.xy[0].x, x.xy[0].y - y.xy[0].y) >= limit)
        return;
    if (RingLength(c, c.Spath(spath).path) >= limit)
        return;
    for (int side = 0; side < 2; ++side) {
        const TENG_SubPath& path = c.Spath(x.spath[side]).path;
        const double d = std::min(TENG_DistanceAlong(path, EndOf(x, side).position, EndOf(y, side).position, c,
                                                     Tolerance(c)),
                                  TENG_DistanceAlong(path, EndOf(y, side).position, EndOf(x, side).position, c,
                                                     Tolerance(c)));
        if (d >= limit)
            return;
    }
    TENG_SpathRecord& record = c.Spath(spath);
    int32_t a = record.firstArc;
    for (int32_t k = 0; k < record.arcCount && a >= 0; ++k) {
        TENG_ArcRecord& arc = c.arcTable.At(a);
        if (!arc.counted) {
            if (spath < c.JournalLimit()) {
                TENG_JournalSpath(c, spath);
                c.arcTable.SaveArc(a);
            }
            TENG_ArcRecord& counted = c.arcTable.At(a);
            counted.counted = 1;
            ++record.countedArcs;
            ++c.countedArcs;
            if (record.countedArcs == record.arcCount)
                c.fullyCountedArcs += record.arcCount;
        }
        a = c.arcTable.At(a).next;
    }
}

// One older spath with its run of keys (ring order).
void PaintOlderSpath(TENG_EngineContext& c, int32_t spath, std::vector<TENG_CrossingEnd>& run, int32_t R,
                     const ObjectSpaths& g)
{
    UpdateScratch& s = Scratch();
    const std::size_t n = run.size();
    if (n == 1) {
        int32_t inside = 0;
        const TENG_PathPosition none{};
        if (TENG_ProbeSpathRegion(c, spath, true, none, none, g.first, g.last, false, 0, inside) == 1 && inside)
            TENG_ModifyWholeRing(c, spath, 2, R, R);
        SplitRun(c, spath, 0, run, nullptr, s.arcs);
        return;
    }
    int32_t counter1 = 0, counter2 = 0;
    TENG_MarkCloseCrossings(c, run.data(), static_cast<int32_t>(n), CloseDistance(c), counter1, counter2);
    DepthsAfter(c, run, s.depth, [](const TENG_Crossing& x) {
        int32_t r = 0, l = 0;
        OlderDepthSteps(x, r, l);
        return r;
    });
    DepthsAfter(c, run, s.depth2, [](const TENG_Crossing& x) {
        int32_t r = 0, l = 0;
        OlderDepthSteps(x, r, l);
        return l;
    });
    SplitRun(c, spath, 0, run, nullptr, s.arcs);
    MarkKeyArcs(c, s);
    for (std::size_t i = 0; i < n; ++i) {
        PollWork(c);
        const std::size_t j = (i + 1) % n;
        if (s.arcs[i] == s.arcs[j])
            continue;
        const TENG_Crossing& xi = c.Crossing(run[i].ref);
        const int32_t right = s.depth[i], left = s.depth2[i];
        int type = 1;
        if (right > 0 || left > 0) {
            type = right > 0 && left > 0 ? 5 : right > 0 ? 3 : 4;
        } else if (IsSimple(xi.dir) && !IsClose(run[i])) {
            type = xi.dir == 1 ? 1 : 2;
        } else {
            // Near another crossing, or leaving a stretch along G's outline:
            // the stretch itself says whether it lies inside G; an undecided
            // stretch keeps its regions.
            const TENG_Crossing& xj = c.Crossing(run[j].ref);
            int32_t inside = 0;
            if (InsideG(c, spath, EndOf(xi, 0).position, EndOf(xj, 0).position, g, inside))
                type = inside ? 2 : 1;
        }
        if (ChangesArcs(type, R))
            ModifyStretch(c, spath, s.arcs[i], s.arcs[j], s, type, R);
    }
    CountSmallTouchingSpath(c, spath, run);
}

// The runs of keys of one half of the order table: the keys of one spath,
// without those whose other spath has a kind word.
template <typename Visit>
void ForEachRun(TENG_EngineContext& c, bool older, Visit visit)
{
    UpdateScratch& s = Scratch();
    const int32_t n = c.crossingEnds.count;
    int32_t k = 0;
    while (k < n) {
        const TENG_CrossingEnd first = c.CrossingEnd(k);
        const int side = SideOf(first);
        const int32_t spath = c.Crossing(first.ref).spath[side];
        int32_t end = k;
        s.run.clear();
        while (end < n) {
            const TENG_CrossingEnd key = c.CrossingEnd(end);
            const TENG_Crossing& x = c.Crossing(key.ref);
            if (x.spath[SideOf(key)] != spath)
                break;
            ++end;
            if (x.cldl < -1 || c.Spath(x.spath[1 - SideOf(key)]).flag != 0)
                continue;
            s.run.push_back(key);
        }
        const bool isOlder = side == 0;
        if (isOlder == older && !s.run.empty())
            visit(spath, s.run);
        k = end;
    }
}

} // namespace

void TENG_UpdateRegions(TENG_EngineContext& c, int32_t G, int32_t R)
{
    const ObjectSpaths g = SpathsOf(c, G);
    if (g.first == 0)
        return;
    const int32_t below = g.first - 1;
    UpdateScratch& s = Scratch();

    // G's spaths, while the older rings are whole.
    std::vector<char>& crossed = s.crossed;
    crossed.assign(static_cast<std::size_t>(g.last - g.first + 1), 0);
    bool coincident = false;
    ForEachRun(c, false, [&](int32_t spath, std::vector<TENG_CrossingEnd>& run) {
        if (!g.Has(spath))
            return;
        crossed[static_cast<std::size_t>(spath - g.first)] = 1;
        coincident |= PaintNewSpath(c, spath, run, below);
    });
    for (int32_t sp = g.first; sp <= g.last; ++sp) {
        PollWork(c);
        if (!crossed[static_cast<std::size_t>(sp - g.first)])
            PaintNewSpathWhole(c, sp, below);
    }

    // The older spaths that G's outline crosses.
    std::vector<int32_t>& met = s.metWork;
    met.clear();
    ForEachRun(c, true, [&](int32_t spath, std::vector<TENG_CrossingEnd>& run) {
        if (g.Has(spath))
            return;
        met.push_back(spath);
        PaintOlderSpath(c, spath, run, R, g);
    });
    if (coincident)
        TENG_MergeCoincidentArcs(c, G);

    // Older spaths that lie wholly inside G, found through the items of the
    // cells G covers: none near G, none to find.
    if (!TENG_NetObjectReachHasItems(c, G))
        return;
    TENG_CellList& cells = s.cells;
    auto inside = [&](double x, double y) {
        int32_t in = 0;
        return TENG_PointInSpaths(x, y, c, g.first, g.last, in) == 1 ? static_cast<int>(in) : -1;
    };
    // Only the items of the cells are read below: a gap without one is
    // not tested.
    TENG_NetObjectCells(c, G, cells, inside, true);
    s.met.swap(met);
    TENG_ProbeObjectCells(c, G, R, cells, s.met);
}

namespace {

bool NearPoints(const TENG_Point& a, const TENG_Point& b, double d)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    // The distance is never below either coordinate's difference; past that
    // test both squares are small, and their sum neither overflows nor
    // underflows where it matters.
    if (std::fabs(dx) >= d || std::fabs(dy) >= d)
        return false;
    return dx * dx + dy * dy < d * d;
}

// Two begins are the same end when they hold the same crossing record, lie
// in one crossing cluster, or fall on one point.
bool SameEnd(TENG_EngineContext& c, const TENG_ArcRecord& a, const TENG_ArcRecord& b)
{
    if (a.xp >= 0 && a.xp == b.xp)
        return true;
    if (a.xp >= 0 && b.xp >= 0 && a.xp < c.crossingPoints.count && b.xp < c.crossingPoints.count) {
        const int32_t ca = c.crossingPoints.At<TENG_CrossingPoint>(a.xp).cluster;
        const int32_t cb = c.crossingPoints.At<TENG_CrossingPoint>(b.xp).cluster;
        if (ca >= 0 && ca == cb)
            return true;
    }
    return NearPoints(a.point, b.point, CloseDistance(c));
}

// Where the two pieces of a pair end at crossings of other outlines that lie
// apart by less than three times the base tolerance, the two crossings are
// one node of the merged boundary: their clusters are joined (the arcs
// between them become short). Bridging there instead would leave the other
// outline's arc between the two ends live inside the merged boundary, with
// the two lines' regions on its sides.
void JoinNearEnds(TENG_EngineContext& c, const TENG_ArcRecord& a, const TENG_ArcRecord& b)
{
    const int32_t i = a.xp, j = b.xp;
    if (i < 0 || j < 0 || i == j || i >= c.crossingPoints.count || j >= c.crossingPoints.count)
        return;
    if (TENG_SameCrossingCluster(c, i, j) || NearPoints(a.point, b.point, CloseDistance(c)) ||
        !NearPoints(a.point, b.point, 3.0 * c.baseTolerance))
        return;
    TENG_MarkShortArcsBetweenClusters(c, i, j, 3.0 * c.baseTolerance);
    c.clusters.Join(i, j, c.crossingPoints);
}

void SaveBeforeChange(TENG_EngineContext& c, int32_t arc)
{
    const int32_t spath = c.arcTable.At(arc).spath;
    if (spath < c.JournalLimit())
        c.arcTable.SaveArc(arc);
}

void SetSameBit(TENG_EngineContext& c, TENG_ArcRecord& arc)
{
    if (arc.spec >= 0)
        arc.spec = static_cast<int16_t>(TENG_SameRegion(c, arc.right, arc.left, true) ? (arc.spec | 1)
                                                                                       : (arc.spec & ~1));
}

// How a pair is merged: 0 not at all (the older arc was merged into another
// arc before, which has a walk of its own), 1 each side decided, 2 G's piece
// takes the older arc's regions, 3 both probed (the older arc was merged in
// this pass already).
int PairKind(const TENG_ArcRecord& older, const TENG_ArcRecord& piece, uint16_t stamp)
{
    if ((older.spec < 0 || (older.spec & 2) != 0) || older.ref > 0)
        return older.visitStamp == stamp ? 3 : 0;
    return piece.ref > 0 ? 2 : 1;
}

// Bridges one walk may make. Each bridge splits both rings twice; where many
// outlines run along one line, bridging without a bound would multiply the
// arcs from insertion to insertion. Pieces left unmerged settle by probe.
// (The bound holds the growth to a fixed number of arcs per walk.)
constexpr int kBridgesPerWalk = 16;

// One pair of the walk: the older arc L and G's piece I beside it.
void MergePair(TENG_EngineContext& c, int32_t L, int32_t I, int32_t Ln, bool same, uint16_t stamp,
               std::vector<TENG_ArcPair>& pairs)
{
    TENG_ArcRecord& older = c.arcTable.At(L);
    TENG_ArcRecord& piece = c.arcTable.At(I);
    if (older.spec == -1 || piece.spec == -1)
        return;
    SaveBeforeChange(c, L);
    SaveBeforeChange(c, I);
    const int kind = PairKind(older, piece, stamp);
    switch (kind) {
    case 2: {
        piece.right = same ? older.right : older.left;
        piece.left = same ? older.left : older.right;
        piece.ref = 0;
        piece.spec = older.spec < 0 ? older.spec : 0;
        SetSameBit(c, piece);
        older.visitStamp = stamp;
        TENG_RecordArcPair(pairs, older, piece);
        if (older.spec >= 0)
            older.spec = 2;
        break;
    }
    case 1: {
        const int16_t before = older.spec;
        older.spec = 2;
        older.visitStamp = stamp;
        TENG_RecordArcPair(pairs, older, piece);
        const TENG_PathPosition from = piece.position;
        const TENG_PathPosition to = c.arcTable.At(TENG_Ring(c, piece.spath).Successor(I)).position;
        for (int side : {1, -1}) {
            TENG_ArcRecord& p = c.arcTable.At(I);
            if (p.spec < 0)
                break;
            const TENG_ArcRecord& o = c.arcTable.At(L);
            const int32_t b = side > 0 ? p.right : p.left;
            const int32_t existing = (side > 0) == same ? o.right : o.left;
            if (TENG_SameRegion(c, b, existing, true))
                continue;
            int decision = 0;
            TENG_DecideSide(c, side, b, existing, p.spath, from, to, c.pardlim, decision);
            if (decision == 0) {
                p.spec = -1;
                // The older arc stays the boundary where G's piece is dropped.
                c.arcTable.At(L).spec = before;
            } else if (decision == 1) {
                (side > 0 ? p.right : p.left) = existing;
            }
        }
        SetSameBit(c, c.arcTable.At(I));
        break;
    }
    case 3: {
        for (const TENG_ArcPair& pair : pairs)
            if (pair.spath == older.spath && pair.arcbeg == older.arcbeg) {
                TENG_ArcRecord* earlier = TENG_Ring(c, pair.partnerSpath).FindArc(pair.partnerArcbeg);
                if (earlier) {
                    SaveBeforeChange(c, earlier->index);
                    earlier->spec = 2;
                }
            }
        int32_t right = 0, left = 0;
        TENG_ArcRecord& p = c.arcTable.At(I);
        const TENG_ArcRecord& o = c.arcTable.At(L);
        if (TENG_ProbeStretchRegions(c, o.spath, o.position, c.arcTable.At(Ln).position, 2.0 * c.pardlim, right,
                                     left)) {
            TENG_ArcRecord& q = c.arcTable.At(I);
            q.right = same ? right : left;
            q.left = same ? left : right;
            q.ref = 0;
            q.spec = 0;
            SetSameBit(c, q);
        } else {
            p.spec = -1;
        }
        TENG_RecordArcPair(pairs, c.arcTable.At(L), c.arcTable.At(I));
        break;
    }
    default:
        break;
    }
}

// Skips arcs shorter than the close distance (zero length or between
// near-coincident begins) in the walk's direction. next receives the live
// arc after the one returned when the walk looked it up, else -2 (a ring
// whose dead arcs run long makes each look-up a walk of its own).
int32_t SkipDegenerate(TENG_EngineContext& c, TENG_Ring& ring, int32_t arc, bool forward, int32_t limit,
                       int32_t& nextOut)
{
    nextOut = -2;
    for (int32_t k = 0; arc >= 0 && k < limit; ++k) {
        const TENG_ArcRecord& a = c.arcTable.At(arc);
        const int32_t next = ring.NextArc(arc, true);
        nextOut = next;
        if (next < 0 || a.spec != -1 || !NearPoints(a.point, c.arcTable.At(next).point, CloseDistance(c)))
            return arc;
        nextOut = -2;
        arc = forward ? next : ring.PreviousArc(arc, true);
    }
    return arc;
}

// Walks the older spath A and G's spath B in step from the touching crossing
// record `first` up to the record `last` (-1: one pair).
void WalkCoincident(TENG_EngineContext& c, const TENG_CrossingPoint& first, int32_t last, bool same, uint16_t stamp,
                    std::vector<TENG_ArcPair>& pairs)
{
    const int32_t A = first.spath[0], B = first.spath[1];
    TENG_Ring ra(c, A), rb(c, B);
    int32_t L = first.arc[0], I = first.arc[1];
    if (L < 0 || I < 0 || c.arcTable.At(L).arcbeg != first.arcbeg[0] || c.arcTable.At(I).arcbeg != first.arcbeg[1])
        return;
    // A copy: bridges append crossing records, which may move the table.
    const bool hasLast = last >= 0 && last < c.crossingPoints.count;
    // A pair shorter than the end distance along the older outline has one
    // piece at most: where it lies within a short arc there is nothing to
    // merge, and skipping that arc would start the walk past the pair's end
    // (and round both rings, where the outlines go on side by side).
    bool shortPair = false;
    if (hasLast) {
        const TENG_CrossingPoint lastRecord = c.crossingPoints.At<TENG_CrossingPoint>(last);
        shortPair = lastRecord.spath[0] == A &&
                    TENG_DistanceAlong(c.Spath(A).path, first.position[0], lastRecord.position[0], c, Tolerance(c)) <
                        3.0 * c.baseTolerance + CloseDistance(c);
    }
    if (c.arcTable.At(L).incl > 0) {
        if (shortPair)
            return;
        L = ra.NextArc(L, true);
    }
    if (!same)
        I = rb.PreviousArc(I, true);
    else if (I >= 0 && c.arcTable.At(I).incl > 0)
        I = rb.NextArc(I, true);
    const TENG_Point lastAt = hasLast ? c.crossingPoints.At<TENG_CrossingPoint>(last).point : TENG_Point{0.0, 0.0};
    const TENG_Point* lastPoint = hasLast ? &lastAt : nullptr;
    const int32_t lastCluster = hasLast ? c.crossingPoints.At<TENG_CrossingPoint>(last).cluster : -1;
    // The touching pair's points lie on the two outlines, which may be up
    // to the tolerance apart: the walk ends at the arc end nearest the
    // pair's last point, as it began (it must never go on round the rings).
    const double endDistance = 3.0 * c.baseTolerance + CloseDistance(c);
    auto isLast = [&](const TENG_ArcRecord& reached) {
        if (last < 0 || reached.xp == last)
            return true;
        return lastCluster >= 0 && reached.xp >= 0 && reached.xp < c.crossingPoints.count &&
               c.crossingPoints.At<TENG_CrossingPoint>(reached.xp).cluster == lastCluster;
    };
    // Whether the arc of the pair's last point still lies ahead on the older
    // ring, apart from `from` but among the begins near that point: another
    // outline may end a little before it (a corner within the end
    // distance), and stopping there would leave the last piece of the pair
    // unmerged. Begins at the same place as `from` count as reached.
    auto lastAhead = [&](int32_t from) {
        const TENG_Point at = c.arcTable.At(from).point;
        int32_t a = from;
        for (int32_t k = c.Spath(A).arcCount; k > 0; --k) {
            a = ra.Successor(a);
            if (a < 0 || a == from)
                return false;
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            if (!NearPoints(arc.point, *lastPoint, endDistance))
                return false;
            if (isLast(arc))
                return !NearPoints(arc.point, at, CloseDistance(c));
        }
        return false;
    };
    auto atLast = [&](const TENG_ArcRecord& reached) {
        if (isLast(reached))
            return true;
        return lastPoint && NearPoints(reached.point, *lastPoint, endDistance) && !lastAhead(reached.index);
    };
    const int32_t limit = c.Spath(A).arcCount + c.Spath(B).arcCount + 4;
    const double eps = c.zeroTolerance;
    int bridges = 0;
    for (int32_t steps = 0; steps < limit && L >= 0 && I >= 0; ++steps) {
        PollWork(c);
        int32_t Ln = -2, In = -2;
        L = SkipDegenerate(c, ra, L, true, limit, Ln);
        I = SkipDegenerate(c, rb, I, same, limit, In);
        if (L < 0 || I < 0)
            return;
        if (Ln == -2)
            Ln = ra.NextArc(L, true);
        if (In == -2)
            In = rb.NextArc(I, true);
        if (Ln < 0 || In < 0)
            return;
        // The two pieces must start together: the walk never leaves G's
        // stretch along the older outline.
        const TENG_Point& startI = c.arcTable.At(same ? I : In).point;
        if (!NearPoints(c.arcTable.At(L).point, startI, 3.0 * c.baseTolerance + CloseDistance(c)))
            return;
        // Where the walk stands after this pair on each ring.
        const int32_t endI = same ? In : I;
        int32_t piece = I, nextL = Ln, nextI = same ? In : rb.PreviousArc(I, true);
        JoinNearEnds(c, c.arcTable.At(Ln), c.arcTable.At(endI));
        if (!SameEnd(c, c.arcTable.At(Ln), c.arcTable.At(endI))) {
            if (bridges++ >= kBridgesPerWalk)
                return;
            const TENG_ArcRecord& l = c.arcTable.At(L);
            const TENG_ArcRecord& i = c.arcTable.At(I);
            const TENG_SubPath& pa = c.Spath(A).path;
            const TENG_SubPath& pb = c.Spath(B).path;
            const double lenL = TENG_DistanceAlong(pa, l.position, c.arcTable.At(Ln).position, c, Tolerance(c));
            const double lenI = TENG_DistanceAlong(pb, i.position, c.arcTable.At(In).position, c, Tolerance(c));
            if (!(std::min(lenL, lenI) >= eps))
                return;
            TENG_PathPosition ep, np;
            TENG_Point ept, npt;
            if (lenL < lenI) {
                ep = c.arcTable.At(Ln).position;
                ept = c.arcTable.At(Ln).point;
                double d = same ? lenL : -lenL;
                if (!TENG_AdvancePosition(pb, same ? i.position : c.arcTable.At(In).position, d, c, Tolerance(c), np))
                    return;
                TENG_PointAtPosition(npt, pb, np, c);
            } else {
                const TENG_ArcRecord& e = c.arcTable.At(endI);
                np = e.position;
                npt = e.point;
                double d = lenI;
                if (!TENG_AdvancePosition(pa, l.position, d, c, Tolerance(c), ep))
                    return;
                TENG_PointAtPosition(ept, pa, ep, c);
            }
            int32_t existingArc = -1, partnerArc = -1;
            genbtb(c, A, ep, ept, B, np, npt, same, existingArc, partnerArc);
            if (existingArc < 0 || partnerArc < 0)
                return;
            nextL = existingArc;
            if (same) {
                nextI = partnerArc;
            } else if (lenL < lenI) {
                // Backwards on G: the piece beside L now begins at the
                // bridge, and the rest of the old piece comes next.
                piece = partnerArc;
                nextI = I;
            } else {
                // Backwards on G, L split at the end of G's piece: the piece
                // beside L is the one that ends where L begins (however the
                // bridge split it), and the walk goes on before it, past the
                // bridge's short arc.
                piece = rb.PreviousArc(In, true);
                if (piece < 0)
                    return;
                nextI = rb.PreviousArc(piece, true);
                if (nextI >= 0 && nextI != piece &&
                    NearPoints(c.arcTable.At(nextI).point, c.arcTable.At(piece).point, CloseDistance(c)))
                    nextI = rb.PreviousArc(nextI, true);
            }
            MergePair(c, L, piece, ra.NextArc(L, true), same, stamp, pairs);
            if (shortPair)
                return;
            if (lastPoint && NearPoints(ept, *lastPoint, endDistance) && !lastAhead(existingArc))
                return;
            L = nextL;
            I = nextI;
            continue;
        }
        MergePair(c, L, piece, Ln, same, stamp, pairs);
        const TENG_ArcRecord& reached = c.arcTable.At(Ln);
        if (shortPair || atLast(reached))
            return;
        L = nextL;
        I = nextI;
    }
}

} // namespace

void TENG_MergeCoincidentArcs(TENG_EngineContext& c, int32_t G)
{
    const int32_t n = c.crossingEnds.count;
    bool pairs = false;
    for (int32_t k = 0; k < n && !pairs; ++k) {
        const TENG_Crossing& x = c.Crossing(c.CrossingEnd(k).ref);
        pairs = x.cldl >= 0 && IsTouching(x.dir);
    }
    if (!pairs)
        return;
    if (++c.visitStamp > 65530) {
        c.ResetVisitStamps();
        c.visitStamp = 1;
    }
    const uint16_t stamp = static_cast<uint16_t>(c.visitStamp);
    std::vector<TENG_ArcPair>& list = TENG_ArcPairs();
    list.clear();
    const ObjectSpaths g = SpathsOf(c, G);
    for (int32_t k = 0; k < n; ++k) {
        const TENG_CrossingEnd key = c.CrossingEnd(k);
        if (key.end == 2)
            continue;
        const TENG_Crossing& x = c.Crossing(key.ref);
        if (x.cldl < 0 || !IsTouching(x.dir))
            continue;
        const TENG_CrossingPoint first = c.crossingPoints.At<TENG_CrossingPoint>(x.cldl);
        bool entering, same;
        if (!g.Has(first.spath[0])) {
            entering = (x.dir & TENG_kSide1Bit) != 0;
            same = (x.dir & TENG_kSide2Bit) != 0;
        } else {
            entering = (x.dir & TENG_kSide2Bit) != 0;
            same = (x.dir & TENG_kSide1Bit) != 0;
        }
        if (!entering || !g.Has(first.spath[1]))
            continue;
        int32_t last = -1;
        if (x.partner >= 0 && x.partner < c.crossings.count)
            last = c.Crossing(x.partner).cldl;
        WalkCoincident(c, first, last, same, stamp, list);
    }
    if (c.incrementalBase <= 0)
        TENG_SettleTouchedArcs(c, G);
}
