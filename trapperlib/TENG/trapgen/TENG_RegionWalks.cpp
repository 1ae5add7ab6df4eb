#include "TENG/trapgen/TENG_RegionWalks.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_OutlineWriter.h"
#include "TENG/trapgen/TENG_VisibleOutlines.h"
#include "TENG/trapgen/TENG_WalkScratch.h"

namespace {

bool ValidWalkArc(const TENG_EngineContext& c, int32_t arc) { return arc >= 0 && arc < c.arcTable.Count(); }
bool ValidWalkSpath(const TENG_EngineContext& c, int32_t spath) { return spath >= 0 && spath < c.subPaths.count; }

int32_t NextLive(TENG_EngineContext& c, int32_t spath, int32_t arc) { return TENG_Ring(c, spath).NextArc(arc, true); }
int32_t PrevLive(TENG_EngineContext& c, int32_t spath, int32_t arc)
{
    return TENG_Ring(c, spath).PreviousArc(arc, true);
}

// Whether the ID names a region of the context's tables (the trial band's
// own ID, for one, does not).
bool KnownRegion(const TENG_EngineContext& c, int32_t id)
{
    if (id >= 0)
        return id < c.objects.count;
    if (TENG_IsGeneratedId(id))
        return TENG_GeneratedIndex(id) < c.generatedIds.count;
    return -id < c.regionColours.count;
}

// What a step keeps on its walked side: a region (by identity or colour
// class) or the objects carrying a marker.
struct WalkSide {
    bool marked;
    int mode;
    int32_t region;  // the region, or the marker key
};

// The region on the walked side of a fan entry and the one across it.
void EntrySides(const TENG_EngineContext& c, const TENG_FanEntry& e, int32_t sideSign, bool original, int32_t& walked,
                int32_t& across)
{
    // Taken at every node a walk passes: the present IDs are read from the
    // arc directly, as TENG_ArcRegion reads them.
    const TENG_ArcRecord& a = c.arcTable.At(e.arc);
    const int32_t r = original ? TENG_ArcRegion(c, e.arc, 'r', true) : a.right;
    const int32_t l = original ? TENG_ArcRegion(c, e.arc, 'l', true) : a.left;
    walked = e.direction == sideSign ? l : r;
    across = e.direction == sideSign ? r : l;
}

bool EntryQualifies(TENG_EngineContext& c, const TENG_FanEntry& e, int32_t sideSign, const WalkSide& side)
{
    int32_t walked = 0, across = 0;
    EntrySides(c, e, sideSign, side.marked, walked, across);
    if (side.marked) {
        const uint16_t key = static_cast<uint16_t>(side.region);
        return TENG_RegionHoldsMarkedObject(c, walked, key) && !TENG_RegionHoldsMarkedObject(c, across, key);
    }
    const bool byColour = side.mode != 0;
    // A region always matches itself; most entries a walk takes keep the
    // walked region's own ID.
    if (walked != side.region && !TENG_RegionMatches(c, walked, side.region, byColour))
        return false;
    return !byColour || !TENG_SameColourClass(c, walked, across, false);
}

// The length of the piece from the arc's begin to the next visible begin (the
// whole loop for a ring of one visible arc).
double PieceLength(TENG_EngineContext& c, int32_t spath, int32_t arc)
{
    const int32_t next = NextLive(c, spath, arc);
    if (next < 0)
        return 0.0;
    if (next == arc) {
        double area = 0.0, length = 0.0;
        TENG_SubPathAreaLength(c, spath, 0, 1, area, length);
        return length;
    }
    return TENG_DistanceAlong(c.Spath(spath).path, c.arcTable.At(arc).position, c.arcTable.At(next).position, c,
                              c.pardlim);
}

// Whether the arc carries the walk's stamp, told to the outline memo while it
// records a trace (a kept trace holds every stamp it read).
bool Stamped(TENG_OutlineMemo* log, const TENG_ArcRecord& a, int32_t arc, uint16_t stamp)
{
    const bool stamped = a.visitStamp == stamp;
    if (log)
        log->Read(arc, stamped);
    return stamped;
}

// The memo when it records, else null.
TENG_OutlineMemo* StampLog(TENG_EngineContext& c)
{
    TENG_OutlineMemo& memo = TENG_WalkScratch::Of(c).outlines;
    return memo.Recording() ? &memo : nullptr;
}

void SetNext(const TENG_FanEntry& e, int32_t& nextArc, int32_t& nextSpath, int32_t& nextDirection)
{
    nextArc = e.arc;
    nextSpath = e.spath;
    nextDirection = e.direction;
}

// The step shared by the region walk and the marked-object walk. along, when
// given, receives the next live arc of the spath in the walk's direction (the
// piece that would continue the walk along its spath) once the step has
// looked it up.
int Step(const WalkSide& side, int& relaxedUsed, int32_t sideSign, TENG_EngineContext& c, int32_t arc, int32_t spath,
         int32_t direction, int32_t& nextArc, int32_t& nextSpath, int32_t& nextDirection, uint16_t stamp,
         int32_t targetArc, int32_t* along = nullptr)
{
    if (!ValidWalkArc(c, arc) || !ValidWalkSpath(c, spath) || (direction != 1 && direction != -1))
        return 0;
    const int32_t s = NextLive(c, spath, arc);
    if (s < 0)
        return 0;
    if (s == arc && c.arcTable.At(arc).xp < 0) {
        // A closed ring without nodes: the walk stays on it.
        nextArc = arc;
        nextSpath = spath;
        nextDirection = direction;
        return 1;
    }
    TENG_OutlineMemo* const log = StampLog(c);
    int32_t continuation = direction > 0 ? s : PrevLive(c, spath, arc);
    if (along)
        *along = continuation;
    if (continuation == arc)
        continuation = -1;
    const int32_t node = direction < 0 ? c.arcTable.At(arc).xp : c.arcTable.At(s).xp;
    if (node < 0) {
        // A begin without a crossing (where the ring started): nothing meets
        // there, the outline goes on along the spath.
        if (continuation < 0)
            return 0;
        if (continuation != targetArc && Stamped(log, c.arcTable.At(continuation), continuation, stamp))
            return 0;
        nextArc = continuation;
        nextSpath = spath;
        nextDirection = direction;
        return 1;
    }
    if (node >= c.crossingPoints.count)
        return 0;
    {
        const TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(node);
        if (rec.arc[0] < 0 || rec.arc[1] < 0)
            return 0;
    }
    const int mode = side.marked ? 2 : side.mode;
    auto relaxedStep = [&]() -> int {
        if (relaxedUsed)
            return 0;
        relaxedUsed = 1;
        TENG_FanEntry* fan = nullptr;
        int32_t count = 0;
        if (!TENG_CollectNodeFan(c, node, fan, count, true, true, true))
            return 0;
        return TENG_ResolveStep(mode, fan, count, sideSign, c, arc, spath, direction, nextArc, nextSpath,
                                nextDirection, targetArc, stamp, side.region);
    };

    TENG_FanEntry* fan = nullptr;
    int32_t count = 0;
    if (!TENG_CollectNodeFan(c, node, fan, count, false, false, side.marked))
        return 0;
    if (count <= 1)
        return relaxedStep();

    int32_t candidates = 0;
    bool haveContinuation = false, targetFound = false;
    TENG_FanEntry chosen{}, continuing{};
    for (int32_t i = 0; i < count; ++i) {
        const TENG_FanEntry& e = fan[i];
        if (e.arc == arc && e.direction == -direction)
            continue;  // the way back
        const TENG_ArcRecord& a = c.arcTable.At(e.arc);
        if (TENG_ArcExclusionCode(a, side.marked) != 0)
            continue;
        if (e.arc != targetArc && Stamped(log, a, e.arc, stamp))
            continue;
        if (!EntryQualifies(c, e, sideSign, side))
            continue;
        if (e.arc == targetArc) {
            chosen = e;
            targetFound = true;
            break;
        }
        const bool isContinuation = e.arc == continuation && e.direction == direction;
        if (candidates == 0 || isContinuation)
            chosen = e;
        if (isContinuation) {
            haveContinuation = true;
            continuing = e;
        }
        ++candidates;
    }
    if (targetFound || candidates == 1) {
        SetNext(chosen, nextArc, nextSpath, nextDirection);
        return 1;
    }
    if (candidates == 0)
        return relaxedStep();
    if (haveContinuation) {
        SetNext(continuing, nextArc, nextSpath, nextDirection);
        return 1;
    }
    if (relaxedUsed)
        return 0;
    // Several ways on: the first boundary round from the way back.
    if (TENG_OrderNodeFan(c, fan, count, sideSign, arc, -direction, 1.0)) {
        for (int32_t i = 1; i < count; ++i) {
            const TENG_FanEntry& e = fan[i];
            const TENG_ArcRecord& a = c.arcTable.At(e.arc);
            const bool usable = TENG_ArcExclusionCode(a, side.marked) == 0 && !Stamped(log, a, e.arc, stamp) &&
                                EntryQualifies(c, e, sideSign, side);
            if (usable) {
                chosen = e;
                break;
            }
            if (!side.marked)
                break;  // a region walk looks at the first boundary only
        }
    }
    SetNext(chosen, nextArc, nextSpath, nextDirection);
    return 1;
}

// TENG_TraceRegionOutline through the outline memo: the kept trace when its
// stamp reads hold, else the walk, kept for the next band.
int TraceRemembered(int32_t region, TENG_EngineContext& c, TENG_PathSet& result, int32_t spath, int32_t arc,
                    uint16_t stamp, int32_t& arcCount)
{
    TENG_WalkScratch& walks = TENG_WalkScratch::Of(c);
    TENG_OutlineMemo& memo = walks.outlines;
    const int replayed = memo.Replay(c, region, spath, arc, stamp, result, arcCount);
    if (replayed >= 0)
        return replayed;
    const double bridgeBefore = walks.longestBridge;
    walks.longestBridge = 0.0;
    int32_t counted = 0;
    TENG_OutlineMemo::Record record(memo, c);
    const int ok = TENG_TraceRegionOutline(region, c, result, spath, arc, stamp, counted, 0, nullptr);
    const double bridge = walks.longestBridge;
    walks.longestBridge = std::max(bridgeBefore, bridge);
    arcCount += counted;
    record.Keep(region, spath, arc, ok, result, ok ? result.subPathCount - 1 : -1, counted, bridge);
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------

TENG_RegionWalkWork& TENG_RegionWalkCounters()
{
    static TENG_RegionWalkWork work;
    return work;
}

uint16_t TENG_NextWalkStamp(TENG_EngineContext& context)
{
    if (context.visitStamp >= 65530 || context.visitStamp < 0) {
        context.ResetVisitStamps();
        context.visitStamp = 1;
    } else {
        ++context.visitStamp;
    }
    return static_cast<uint16_t>(context.visitStamp);
}

bool TENG_RegionMatches(const TENG_EngineContext& context, int32_t a, int32_t b, bool byColour)
{
    a = TENG_BaseRegionId(context, a);
    b = TENG_BaseRegionId(context, b);
    if (byColour)
        return TENG_SameColourClass(context, a, b, false);
    return TENG_SameRegion(context, a, b, false);
}

int TENG_StepAroundRegion(int mode, int& relaxedUsed, int32_t sideSign, int32_t region, TENG_EngineContext& context,
                          int32_t arc, int32_t spath, int32_t direction, int32_t& nextArc, int32_t& nextSpath,
                          int32_t& nextDirection, uint16_t stamp, int32_t targetArc)
{
    const WalkSide side{false, mode, region};
    return Step(side, relaxedUsed, sideSign, context, arc, spath, direction, nextArc, nextSpath, nextDirection, stamp,
                targetArc);
}

int TENG_StepAroundMarkedObjects(int& relaxedUsed, int32_t sideSign, uint16_t key, TENG_EngineContext& context,
                                 int32_t arc, int32_t spath, int32_t direction, int32_t& nextArc, int32_t& nextSpath,
                                 int32_t& nextDirection, int32_t targetArc)
{
    const WalkSide side{true, 2, key};
    return Step(side, relaxedUsed, sideSign, context, arc, spath, direction, nextArc, nextSpath, nextDirection, key,
                targetArc);
}

int TENG_ResolveStep(int mode, const TENG_FanEntry* fan, int32_t count, int32_t sideSign, TENG_EngineContext& context,
                     int32_t arc, int32_t spath, int32_t direction, int32_t& nextArc, int32_t& nextSpath,
                     int32_t& nextDirection, int32_t targetArc, uint16_t stamp, int32_t region)
{
    // The trials collect fans of their own, so work on a private copy.
    std::vector<TENG_FanEntry>& copy = TENG_WalkScratch::Of(context).resolveFan;
    TENG_OutlineMemo* const log = StampLog(context);
    copy.assign(fan, fan + std::max(count, 0));
    bool found = false;
    TENG_FanEntry candidate{};
    int32_t leadsArc = -1, leadsSpath = -1, leadsDirection = 0;
    for (const TENG_FanEntry& e : copy) {
        if (e.arc == arc && e.spath == spath && e.direction == -direction)
            continue;
        if (Stamped(log, context.arcTable.At(e.arc), e.arc, stamp)) {
            if (e.arc == targetArc && e.direction == direction)
                return 0;
            continue;
        }
        int trialRelaxed = 1;
        int32_t na = -1, ns = -1, nd = 0;
        const int ok = mode == 2 ? TENG_StepAroundMarkedObjects(trialRelaxed, sideSign, static_cast<uint16_t>(region),
                                                                context, e.arc, e.spath, e.direction, na, ns, nd,
                                                                targetArc)
                                 : TENG_StepAroundRegion(mode, trialRelaxed, sideSign, region, context, e.arc, e.spath,
                                                         e.direction, na, ns, nd, stamp, targetArc);
        if (!ok)
            continue;
        if (!found) {
            found = true;
            candidate = e;
            leadsArc = na;
            leadsSpath = ns;
            leadsDirection = nd;
        } else if (na != leadsArc || ns != leadsSpath || nd != leadsDirection) {
            return 0;
        }
    }
    if (!found)
        return 0;
    if (PieceLength(context, candidate.spath, candidate.arc) > TENG_kRelaxedStepLimit * context.pardlim)
        return 0;
    SetNext(candidate, nextArc, nextSpath, nextDirection);
    return 1;
}

int TENG_TraceRegionOutline(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                            int32_t startArc, uint16_t stamp, int32_t& arcCount, int32_t listLength,
                            const int32_t* list)
{
    if (!ValidWalkArc(context, startArc) || !ValidWalkSpath(context, spath) ||
        context.arcTable.At(startArc).spath != spath)
        return 0;
    const int32_t right = TENG_ArcRegion(context, startArc, 'r');
    const int32_t left = TENG_ArcRegion(context, startArc, 'l');
    const bool rightMatches = TENG_RegionMatches(context, right, region, true);
    const int32_t direction = rightMatches ? 1 : -1;
    const bool otherMatches = TENG_RegionMatches(context, rightMatches ? left : right, region, true);
    const int32_t sideSign = otherMatches ? 1 : -1;

    TENG_OutlineWriter writer(context, result);
    const bool testList = listLength == 2 && list != nullptr;
    bool listHolds = testList;
    // The test runs only while every region across so far matched: the last
    // one matched, and an outline often keeps one neighbour for many arcs.
    int32_t lastMatched = 0;
    bool haveMatched = false;
    auto acrossMatchesList = [&](int32_t a, int32_t d) {
        const int32_t r = TENG_ArcRegion(context, a, 'r'), l = TENG_ArcRegion(context, a, 'l');
        const int32_t across = d == sideSign ? r : l;
        if (haveMatched && across == lastMatched)
            return true;
        for (int32_t k = 0; k < 2; ++k) {
            const int32_t listed = list[k];
            if (listed == 0 ? across == 0
                            : (across == listed || (across != 0 && KnownRegion(context, across) &&
                                                    KnownRegion(context, listed) &&
                                                    TENG_SameColours(context, across, listed)))) {
                haveMatched = true;
                lastMatched = across;
                return true;
            }
        }
        return false;
    };

    // The current run: pieces of one spath, one after the other, one way.
    int32_t runSpath = spath, runFirst = startArc, runLast = startArc, runDirection = direction;
    auto flush = [&]() {
        const int32_t after = NextLive(context, runSpath, runDirection > 0 ? runLast : runFirst);
        if (after < 0)
            return false;
        const TENG_ArcRecord& first = context.arcTable.At(runDirection > 0 ? runFirst : after);
        const TENG_PathPosition from = first.position;
        const TENG_PathPosition to =
            runDirection > 0 ? context.arcTable.At(after).position : context.arcTable.At(runLast).position;
        writer.Append(runSpath, from, to, first.point, runDirection);
        return true;
    };

    TENG_OutlineMemo* const log = StampLog(context);
    int32_t arc = startArc, cur = spath, dir = direction;
    context.arcTable.At(arc).visitStamp = stamp;
    if (log)
        log->Wrote(arc);
    ++arcCount;
    TENG_RegionWalkWork& work = TENG_RegionWalkCounters();
    ++work.outlineArcs;
    if (listHolds && !acrossMatchesList(arc, dir))
        listHolds = false;
    const int32_t limit = context.arcTable.Count() + 2;
    const WalkSide side{false, 1, region};
    for (int32_t steps = 0;; ++steps) {
        int relaxed = 0;
        int32_t na = -1, ns = -1, nd = 0;
        // The walk's position is always the run's last piece (cur is the
        // run's spath, dir its direction): the step's own look-up of the
        // piece after it tells whether the next piece continues the run.
        int32_t along = -1;
        if (steps > limit ||
            !Step(side, relaxed, sideSign, context, arc, cur, dir, na, ns, nd, stamp, startArc, &along)) {
            writer.Drop();
            return 0;
        }
        if (relaxed)
            listHolds = false;
        const bool continues = ns == runSpath && nd == runDirection && na != arc && na == along;
        const bool closes = na == startArc;
        if (continues && !closes) {
            runLast = na;
        } else {
            if (!flush()) {
                writer.Drop();
                return 0;
            }
            runSpath = ns;
            runFirst = runLast = na;
            runDirection = nd;
        }
        if (closes)
            break;
        arc = na;
        cur = ns;
        dir = nd;
        context.arcTable.At(arc).visitStamp = stamp;
        if (log)
            log->Wrote(arc);
        ++arcCount;
        ++work.outlineArcs;
        if (listHolds && !acrossMatchesList(arc, dir))
            listHolds = false;
    }
    if (!writer.Close())
        return 0;
    if (testList && listHolds)
        result.SubPath(result.subPathCount - 1).flags2 = 1;
    return 1;
}

int TENG_TraceRegionNearBand(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                             int32_t startArc, uint16_t stamp, const TENG_PathSet& band)
{
    result.Clear();
    int32_t passed = 0;
    if (!TENG_TraceRegionOutline(region, context, result, spath, startArc, stamp, passed, 0, nullptr))
        return 0;
    if (band.subPathCount <= 0)
        return 1;
    TENG_Box bandBox;
    TENG_PathSet::GetBounds(band, 0, band.subPathCount - 1, bandBox, 1);
    const double tol = context.pardlim;

    // The spaths that the band's box meets in the net, and on each the
    // segments met.
    TENG_WalkScratch& scratch = TENG_WalkScratch::Of(context);
    scratch.netSeen.Clear();
    scratch.netSegments.count = 0;
    context.grid.BoxSegments(bandBox.xmin - tol, bandBox.xmax + tol, bandBox.ymin - tol, bandBox.ymax + tol,
                             scratch.netSeen, scratch.netSegments);
    std::vector<int32_t>& segs = scratch.touched;
    segs.assign(scratch.netSegments.Data<int32_t>(), scratch.netSegments.Data<int32_t>() + scratch.netSegments.count);
    std::sort(segs.begin(), segs.end());
    std::vector<int32_t>& spaths = scratch.touchedSpaths;
    spaths.clear();
    for (int32_t g : segs)
        if (g >= 0 && g < context.segments.count) {
            const int32_t owner = context.Segment(g).owner;
            if (ValidWalkSpath(context, owner))
                spaths.push_back(owner);
        }
    std::sort(spaths.begin(), spaths.end());
    spaths.erase(std::unique(spaths.begin(), spaths.end()), spaths.end());

    auto touched = [&](int32_t s, int32_t arc, int32_t next) {
        // Whether a segment of the arc's piece (up to the next live arc) is
        // among those met.
        const TENG_SubPath& sp = context.Spath(s).path;
        if (sp.segCount <= 0 || next < 0)
            return false;
        const int32_t from = context.arcTable.At(arc).position.seg;
        const int32_t to = next == arc ? from - 1 : context.arcTable.At(next).position.seg;
        for (int32_t k = from, guard = 0; guard <= sp.segCount; ++guard, k = (k + 1) % sp.segCount) {
            if (std::binary_search(segs.begin(), segs.end(), sp.firstSeg + k))
                return true;
            if (k == ((to % sp.segCount) + sp.segCount) % sp.segCount)
                break;
        }
        return false;
    };

    // Whether a segment of the piece is among those met: the cyclic run of
    // its segments holds one of the spath's.
    auto pieceTouched = [&](int32_t s, const TENG_OutlineMemo::Piece& piece) {
        const TENG_SubPath& sp = context.Spath(s).path;
        const int32_t n = sp.segCount;
        if (n <= 0 || piece.next < 0)
            return false;
        if (piece.from < 0 || piece.from >= n)
            return touched(s, piece.arc, piece.next);
        auto any = [&](int32_t lo, int32_t hi) {
            const auto at = std::lower_bound(segs.begin(), segs.end(), sp.firstSeg + lo);
            return at != segs.end() && *at <= sp.firstSeg + hi;
        };
        if (piece.from <= piece.to)
            return any(piece.from, piece.to);
        return any(piece.from, n - 1) || any(0, piece.to);
    };

    TENG_OutlineMemo& memo = scratch.outlines;
    for (const int32_t s : spaths) {
        int32_t pieceCount = 0;
        const TENG_OutlineMemo::Piece* pieces = memo.Pieces(context, s, pieceCount);
        for (int32_t k = 0; k < pieceCount; ++k) {
            const int32_t a = pieces[k].arc;
            TENG_ArcRecord& rec = context.arcTable.At(a);
            if (rec.visitStamp != stamp && pieceTouched(s, pieces[k])) {
                const int32_t r = TENG_ArcRegion(context, a, 'r'), l = TENG_ArcRegion(context, a, 'l');
                if (!TENG_IsVisibleBoundary(context, a, false, true, false)) {
                    rec.visitStamp = stamp;
                } else if (TENG_SameColourClass(context, r, l, false)) {
                    // no boundary between colours here
                } else if (!TENG_RegionMatches(context, r, region, true) &&
                           !TENG_RegionMatches(context, l, region, true)) {
                    rec.visitStamp = stamp;
                } else {
                    const int32_t before = result.subPathCount;
                    int32_t count = 0;
                    if (TraceRemembered(region, context, result, s, a, stamp, count)) {
                        TENG_Box box;
                        TENG_PathSet::GetBounds(result, before, before, box, 1);
                        if (!TENG_BoxesOverlap(box, bandBox, 0.0)) {
                            const TENG_SubPath& added = result.SubPath(before);
                            const int32_t firstSeg = added.firstSeg;
                            result.subPathCount = before;
                            result.subPaths.count = before;
                            result.segments.count = firstSeg;
                        }
                    }
                    context.arcTable.At(a).visitStamp = stamp;
                }
            }
        }
    }
    return 1;
}

int TENG_TraceInsertedBand(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                           int32_t startArc, uint16_t stamp, int32_t firstNewArc, const int32_t* changedArcs,
                           int32_t changedCount, int32_t listLength, const int32_t* regionPair)
{
    result.Clear();
    const int32_t total = context.arcTable.Count();
    // Every arc the trial made is tested: a visible boundary with the region
    // on either side, read from the arc directly.
    auto bounds = [&](int32_t a) {
        if (!ValidWalkArc(context, a))
            return false;
        const TENG_ArcRecord& rec = context.arcTable.At(a);
        return TENG_IsVisibleBoundaryRecord(rec) && (rec.right == region || rec.left == region);
    };
    std::vector<int32_t>& counted = TENG_WalkScratch::Of(context).touched;
    counted.clear();
    for (int32_t a = std::max(firstNewArc, 0); a < total; ++a)
        if (bounds(a))
            counted.push_back(a);
    for (int32_t k = 0; k < changedCount && changedArcs; ++k)
        if (changedArcs[k] < std::max(firstNewArc, 0) && bounds(changedArcs[k]))
            counted.push_back(changedArcs[k]);
    auto allCovered = [&]() {
        for (int32_t a : counted)
            if (context.arcTable.At(a).visitStamp != stamp)
                return false;
        return true;
    };
    if (counted.empty())
        return 1;
    int32_t passed = 0;
    if (ValidWalkArc(context, startArc) && TENG_IsVisibleBoundary(context, startArc, false, true, false)) {
        const int32_t r = TENG_ArcRegion(context, startArc, 'r'), l = TENG_ArcRegion(context, startArc, 'l');
        if (TENG_RegionMatches(context, r, region, true) || TENG_RegionMatches(context, l, region, true)) {
            if (!TENG_TraceRegionOutline(region, context, result, spath, startArc, stamp, passed, listLength,
                                         regionPair))
                return 0;
            if (allCovered())
                return 1;
        }
    }
    for (std::size_t i = 0; i < counted.size(); ++i) {
        const int32_t a = counted[i];
        if (context.arcTable.At(a).visitStamp == stamp)
            continue;
        if (!TENG_TraceRegionOutline(region, context, result, context.arcTable.At(a).spath, a, stamp, passed,
                                     listLength, regionPair))
            return 0;
        if (allCovered())
            return 1;
    }
    return 0;
}
