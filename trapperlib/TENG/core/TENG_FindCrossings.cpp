#include "TENG/core/TENG_FindCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "TENG/core/TENG_CrossingOrder.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_SkipRanges.h"
#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"

namespace {

// Process-wide scratch of the search (not reentrant; a retry takes it over).
struct SearchScratch {
    std::vector<int32_t> skip;
    std::vector<TENG_StampedObject> stamped;
    TENG_GVec cells;
    TENG_GVec hits;
    // Per segment of the map, the pass (one per new segment) that last
    // tested it: each candidate pair is tested once.
    std::vector<uint32_t> tested;
    uint32_t pass = 0;
    // Per segment of the map, the box of its points and the search that
    // computed it: an older segment met from several new segments is
    // measured once per search (the geometry does not change meanwhile).
    std::vector<double> boxes;  // xmin, xmax, ymin, ymax per segment
    std::vector<uint32_t> boxed;
    uint32_t search = 0;
    SearchScratch()
    {
        cells.Init(static_cast<int32_t>(sizeof(int32_t)), 64, 1, 0);
        hits.Init(static_cast<int32_t>(sizeof(int32_t)), 200, 1, 0);
    }
};

SearchScratch& Scratch()
{
    static SearchScratch s;
    return s;
}

// A new pass over the candidates of one new segment, for n segments.
void NextCandidatePass(SearchScratch& scratch, int32_t n)
{
    if (scratch.tested.size() < static_cast<std::size_t>(n))
        scratch.tested.resize(static_cast<std::size_t>(n) + static_cast<std::size_t>(n) / 2, 0u);
    if (++scratch.pass == 0) {
        std::fill(scratch.tested.begin(), scratch.tested.end(), 0u);
        scratch.pass = 1;
    }
}

// True the first time the segment is offered in the current pass.
bool FirstInPass(SearchScratch& scratch, int32_t segment)
{
    uint32_t& mark = scratch.tested[static_cast<std::size_t>(segment)];
    if (mark == scratch.pass)
        return false;
    mark = scratch.pass;
    return true;
}

// Whether the segment was already offered in the current pass (and so
// either handed on or dropped for good).
bool OfferedInPass(const SearchScratch& scratch, int32_t segment)
{
    return scratch.tested[static_cast<std::size_t>(segment)] == scratch.pass;
}

// A new search over n segments: boxes kept by earlier searches are stale.
void NextSearch(SearchScratch& scratch, int32_t n)
{
    if (scratch.boxed.size() < static_cast<std::size_t>(n)) {
        const std::size_t size = static_cast<std::size_t>(n) + static_cast<std::size_t>(n) / 2;
        scratch.boxed.resize(size, 0u);
        scratch.boxes.resize(4 * size);
    }
    if (++scratch.search == 0) {
        std::fill(scratch.boxed.begin(), scratch.boxed.end(), 0u);
        scratch.search = 1;
    }
}

TENG_BoxF ObjectBox(const TENG_ObjectRecord& o)
{
    return TENG_BoxF{o.box[0], o.box[1], o.box[2], o.box[3]};
}

// Segment range [first, last] of an object's spaths.
void ObjectSegments(TENG_EngineContext& c, int32_t object, int32_t& first, int32_t& last)
{
    const TENG_ObjectRecord& o = c.Object(object);
    const TENG_SpathRecord& a = c.Spath(o.firstSpath);
    const TENG_SpathRecord& b = c.Spath(o.firstSpath + o.spathCount - 1);
    first = a.path.firstSeg;
    last = b.path.firstSeg + b.path.segCount - 1;
}

// Crossings of new segment s (of spath sp, number k) with candidate s2,
// appended to the context's crossing table; the table grows until they fit.
void IntersectPair(TENG_EngineContext& c, int32_t sp, int32_t k, int32_t s2, double r)
{
    const TENG_Segment& other = c.Segment(s2);
    int32_t room = 100;
    for (;;) {
        c.crossings.Reserve(c.crossings.count + room);
        int32_t used = c.crossings.count;
        int32_t added = 0;
        TENG_SegmentPairArgs args{};
        args.spath1 = sp;
        args.seg1 = k;
        args.spath2 = other.owner;
        args.seg2 = other.index;
        args.geometry = &c;
        args.used = &used;
        args.free = c.crossings.Data<TENG_Crossing>() + c.crossings.count;
        args.freeCount = c.crossings.allocated - c.crossings.count;
        args.pardlim = c.baseTolerance > 0.0 ? c.baseTolerance : c.pardlim;
        args.zeroTolerance = c.zeroTolerance;
        args.newCount = &added;
        args.sameFactor = r;
        args.oppositeFactor = r;
        args.minOverlapFactor = 0.01;
        if (TENG_IntersectSegmentPair(args)) {
            c.crossings.count += added;
            return;
        }
        room = c.crossings.allocated - c.crossings.count + 1000;
    }
}

// The pairing of one insertion's crossings: overlap records become touching
// pairs (2, -2) or (-2, 2) linked to each other; an overlap end without its
// partner is dropped. Returns the number of touching crossings.
int32_t PairCrossings(TENG_EngineContext& c)
{
    int32_t touching = 0;
    for (int32_t i = 0; i < c.crossings.count; ++i) {
        TENG_Crossing& x = c.Crossing(i);
        if (x.cldl < -1 || std::abs(x.dir) < 2)
            continue;
        if (x.dir == 2 || x.dir == -2) {
            const int32_t p = x.partner;
            if (p <= i || p >= c.crossings.count || std::abs(c.Crossing(p).dir) < 2) {
                x.cldl = -2;
                continue;
            }
            TENG_Crossing& y = c.Crossing(p);
            y.dir = -x.dir;
            y.partner = i;
            touching += 2;
            ++i;  // the partner follows directly
        } else {
            x.cldl = -2;  // the second of a pair whose first was dropped
        }
    }
    return touching;
}

// The box of a segment's points (a curve lies in the hull of its control
// points): the same extremes that the pair intersection compares.
struct SegmentBox {
    double xmin, xmax, ymin, ymax;
};

SegmentBox BoxOfSegment(const TENG_EngineContext& c, int32_t segment)
{
    const int32_t geom = c.Segment(segment).geom;
    const TENG_Point* p;
    int n;
    if (geom > 0) {
        p = c.Line(geom).p;
        n = 2;
    } else {
        p = c.Curve(-geom).p;
        n = 4;
    }
    SegmentBox b{p[0].x, p[0].x, p[0].y, p[0].y};
    for (int i = 1; i < n; ++i) {
        b.xmin = std::min(b.xmin, p[i].x);
        b.xmax = std::max(b.xmax, p[i].x);
        b.ymin = std::min(b.ymin, p[i].y);
        b.ymax = std::max(b.ymax, p[i].y);
    }
    return b;
}

// True when the boxes are further apart than reach on an axis: the pair
// intersection would then find nothing (it makes the same test first, with
// the same reach), so the pair is not handed to it.
bool SegmentBoxesApart(const SegmentBox& a, const SegmentBox& b, double reach)
{
    return b.xmin > a.xmax + reach || a.xmin > b.xmax + reach || b.ymin > a.ymax + reach ||
           a.ymin > b.ymax + reach;
}

// BoxOfSegment through the search's memo.
SegmentBox KeptBoxOfSegment(SearchScratch& scratch, const TENG_EngineContext& c, int32_t segment)
{
    const std::size_t i = static_cast<std::size_t>(segment);
    double* kept = scratch.boxes.data() + 4 * i;
    if (scratch.boxed[i] == scratch.search)
        return SegmentBox{kept[0], kept[1], kept[2], kept[3]};
    const SegmentBox b = BoxOfSegment(c, segment);
    kept[0] = b.xmin;
    kept[1] = b.xmax;
    kept[2] = b.ymin;
    kept[3] = b.ymax;
    scratch.boxed[i] = scratch.search;
    return b;
}

bool HasSpath(int32_t first, int32_t count, int32_t spath)
{
    return spath >= first && spath < first + count;
}

} // namespace

const std::vector<TENG_StampedObject>& TENG_StampedObjects()
{
    return Scratch().stamped;
}

int TENG_FindCrossings(TENG_EngineContext& c, int32_t G, double t, int32_t& retry, int32_t b)
{
    retry = 0;
    SearchScratch& scratch = Scratch();
    const double base = c.baseTolerance > 0.0 ? c.baseTolerance : 0.03;
    const double r = t / base;
    const double q = c.pardlim / 2 + c.zeroTolerance;
    const int32_t m = b % 5;
    const bool retryAllowed = m < 3;
    TENG_BailOutState& bail = c.bailOut;
    const bool timing = bail.enabled && (bail.softDeadlineOn || bail.hardDeadlineOn);
    if (timing && bail.aborted)
        return 0;

    if (b % 5 == 0)
        scratch.stamped.clear();  // a first attempt; retries add to the list
    c.insertionStamp += 2;
    const int32_t v = c.insertionStamp;
    c.crossings.count = 0;
    c.crossingEnds.count = 0;

    const TENG_ObjectRecord& go = c.Object(G);
    const int32_t firstSpath = go.firstSpath, spathCount = go.spathCount;
    const TENG_BoxF gbox = ObjectBox(go);
    int32_t gFirstSeg, gLastSeg;
    ObjectSegments(c, G, gFirstSeg, gLastSeg);
    scratch.skip.clear();
    TENG_AddSkipRange(gFirstSeg, 1000000000, scratch.skip);

    // The reach of the pair intersection's first test (its tolerance times
    // the larger overlap factor), widened a little: a pair is skipped only
    // when that test would surely reject it.
    const double pairTolerance = c.baseTolerance > 0.0 ? c.baseTolerance : c.pardlim;
    const double reach = std::fabs(pairTolerance * r) * (1.0 + 1e-9) + 1e-12;
    const bool boxReject = std::isfinite(reach);

    const bool trial = c.incrementalBase > 0;
    NextSearch(scratch, c.segments.count);
    int32_t untilPoll = 0;  // new candidates before the next poll
    int64_t skipChanges = 0;
    for (int32_t sp = firstSpath; sp < firstSpath + spathCount; ++sp) {
        const TENG_SubPath path = c.Spath(sp).path;
        for (int32_t k = 0; k < path.segCount; ++k) {
            const int32_t s = path.firstSeg + k;
            const SegmentBox sbox = BoxOfSegment(c, s);
            c.grid.SegmentCells(c, s, q, scratch.cells);
            // A trial is rolled back and never enters the net: its cells
            // are not kept.
            if (!trial)
                c.grid.KeepSegmentCells(c, s, q, scratch.cells);
            NextCandidatePass(scratch, c.segments.count);
            int32_t previousSkips = -1;
            TENG_CellId previousCell = 0;
            for (int32_t ci = 0; ci < scratch.cells.count; ++ci) {
                const TENG_CellId cell = scratch.cells.At<TENG_CellId>(ci);
                const int32_t skips = static_cast<int32_t>(scratch.skip.size());
                if (ci > 0 && cell == previousCell && skips == previousSkips)
                    continue;
                previousCell = cell;
                previousSkips = skips;
                scratch.hits.count = 0;
                bool exact = false;
                c.grid.CollectSegments(cell, scratch.hits, scratch.skip.data(), skips, &exact);
                // While no range has joined since, an exact collection holds
                // no skipped segment: the range test is then not repeated.
                const int64_t skipVersion = skipChanges;
                for (int32_t hi = 0; hi < scratch.hits.count; ++hi) {
                    const int32_t s2 = scratch.hits.At<int32_t>(hi);
                    if (s2 == s || s2 < 0 || s2 >= c.segments.count)
                        continue;
                    // Offered before for this new segment: every test below
                    // has been made and a skip range it led to is in place.
                    if (OfferedInPass(scratch, s2))
                        continue;
                    if ((!exact || skipChanges != skipVersion) && TENG_InSkipRanges(s2, scratch.skip))
                        continue;
                    const int32_t sp2 = c.Segment(s2).owner;
                    if (HasSpath(firstSpath, spathCount, sp2))
                        continue;
                    const TENG_SpathRecord& other = c.Spath(sp2);
                    if (other.arcCount > 0 && other.countedArcs >= other.arcCount) {
                        TENG_AddSkipRange(other.path.firstSeg, other.path.firstSeg + other.path.segCount - 1,
                                          scratch.skip);
                        ++skipChanges;
                        continue;
                    }
                    if (b >= 10 && other.object >= G)
                        continue;
                    if (!FirstInPass(scratch, s2))
                        continue;
                    if (untilPoll-- == 0) {
                        untilPoll = 99;
                        TENG_PollCancel();
                        if (timing && bail.PollDeadlines())
                            return 0;
                    }
                    const int32_t O = other.object;
                    TENG_ObjectRecord& oo = c.Object(O);
                    if (oo.stamp > -v) {
                        if (!TENG_BoxesOverlapF(ObjectBox(oo), gbox, static_cast<float>(t))) {
                            int32_t f, l;
                            ObjectSegments(c, O, f, l);
                            TENG_AddSkipRange(f, l, scratch.skip);
                            ++skipChanges;
                            continue;
                        }
                        scratch.stamped.push_back(TENG_StampedObject{O, oo.stamp});
                        oo.stamp = -v;
                    }
                    if (boxReject && SegmentBoxesApart(sbox, KeptBoxOfSegment(scratch, c, s2), reach))
                        continue;
                    IntersectPair(c, sp, k, s2, r);
                }
            }
        }
    }
    int32_t pairs = 0;
    const int32_t touching = PairCrossings(c);
    if (touching > 0) {
        retry = 1;
        if (!TENG_CleanTouchingPairs(c) && retryAllowed) {
            const double smaller = m == 0 ? t * 2.0 / 3.0 : t * 0.25;
            int32_t again = 0;
            return TENG_FindCrossings(c, G, smaller, again, b + 1) ? 1 : 0;
        }
    }
    TENG_BuildCrossingOrder(c.crossings, c.crossings.count, c.crossingEnds, 3, pairs);
    if (c.crossingEnds.count >= 2)
        ordnung_muss_sein_zwei(c, c.pardlim, c.zeroTolerance);
    return 1;
}
