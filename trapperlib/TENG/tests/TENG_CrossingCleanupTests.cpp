// Clean-up of crossings along sub-paths: a crossing at a shared vertex
// reported twice, a touch from one side, a crossing inside an overlap, and
// two overlaps meeting end to start.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_CrossingCleanup.h"
#include "TENG/geometry/TENG_CrossingEnds.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SidePairGroups.h"
#include "TENG/geometry/TENG_SidePairSequence.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

constexpr TENG_PathSetSteps kCleanSteps{16, 64, 64, 16, 4, 4, 4, 4, 16, 16, 4, 4};

void AddOutline(TENG_PathSet& ps, const std::vector<TENG_Point>& pts, bool closed = true)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    const int32_t n = static_cast<int32_t>(pts.size());
    const int32_t segs = closed ? n : n - 1;
    for (int32_t i = 0; i < segs; ++i)
        TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i) = TENG_LineRec{{pts[i], pts[(i + 1) % n]}};
    ps.SubPath(owner).segCount = segs;
}

// The sorted ends of the live crossings that lie on sub-path s.
std::vector<TENG_CrossingEnd> RunOf(TENG_PathSet& ps, int32_t s)
{
    std::vector<TENG_CrossingEnd> ends;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        const TENG_Crossing& c = ps.Crossing(k);
        if (c.cldl < -1)
            continue;
        for (int side = 1; side <= 2; ++side)
            if (c.spath[side - 1] == s)
                ends.push_back(TENG_CrossingEnd{k, {0, 0}, side});
    }
    TENG_SortCrossingEnds(ends.data(), static_cast<int32_t>(ends.size()), ps.crossings);
    return ends;
}

void Resolve(TENG_PathSet& ps, int32_t s, int32_t& dropped, int32_t& flag)
{
    const std::vector<TENG_CrossingEnd> run = RunOf(ps, s);
    TENG_ResolveCrossingClusters(ps, run.data(), static_cast<int32_t>(run.size()), 1e-11, 0.03, 0.03, dropped, flag);
}

std::vector<int32_t> LiveDirs(TENG_PathSet& ps)
{
    std::vector<int32_t> dirs;
    for (int32_t k = 0; k < ps.crossings.count; ++k)
        if (ps.Crossing(k).cldl >= -1)
            dirs.push_back(ps.Crossing(k).dir);
    return dirs;
}

TEST(TENG_CrossingCleanupTest, CrossingAtASharedVertexIsKeptOnce)
{
    TENG_PathSet ps(kCleanSteps);
    AddOutline(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    AddOutline(ps, {{15, 15}, {5, 5}}, false);  // through the corner (10,10)
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-11, 1.0, 1.0, 1, 1, nullptr), 1);
    ASSERT_EQ(ps.crossings.count, 2);
    int32_t dropped = 0, flag = 0;
    Resolve(ps, 0, dropped, flag);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(flag, 0);
    const std::vector<int32_t> dirs = LiveDirs(ps);
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(std::abs(dirs[0]), 1);
}

TEST(TENG_CrossingCleanupTest, TouchFromOneSideBecomesOneTouch)
{
    TENG_PathSet ps(kCleanSteps);
    AddOutline(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    AddOutline(ps, {{3, 13}, {5, 10}, {7, 13}});  // its lower vertex on the top side
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-11, 1.0, 1.0, 1, 1, nullptr), 1);
    ASSERT_EQ(ps.crossings.count, 2);
    EXPECT_EQ(ps.Crossing(0).dir, -ps.Crossing(1).dir);
    int32_t dropped = 0, flag = 0;
    Resolve(ps, 0, dropped, flag);
    EXPECT_EQ(LiveDirs(ps), std::vector<int32_t>{0});
}

TEST(TENG_CrossingCleanupTest, CrossingInsideAnOverlapIsDropped)
{
    TENG_PathSet ps(kCleanSteps);
    AddOutline(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    AddOutline(ps, {{10, 2}, {10, 8}, {20, 8}, {20, 2}});  // shares x = 10, y 2 .. 8
    AddOutline(ps, {{5, 5}, {15, 5}}, false);              // through the overlap's middle
    AddOutline(ps, {{5, 9}, {15, 9}}, false);              // past it
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-11, 1.0, 1.0, 1, 1, nullptr), 1);
    const std::vector<TENG_CrossingEnd> run = RunOf(ps, 0);
    int32_t dropped = 0, outside = 0;
    TENG_DropCrossingsInOverlaps(ps, run.data(), static_cast<int32_t>(run.size()), 0.03, dropped, outside);
    EXPECT_GE(dropped, 1);
    int checked = 0;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        const TENG_Crossing& c = ps.Crossing(k);
        if (c.spath[0] != 0 || c.seg[0] != 2 || (c.dir != 1 && c.dir != -1))
            continue;
        if (c.xy[0].y == 5) {
            EXPECT_EQ(c.cldl, -2);
            ++checked;
        }
        if (c.xy[0].y == 9) {
            EXPECT_EQ(c.cldl, -1);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST(TENG_CrossingCleanupTest, OverlapsMeetingEndToStartMerge)
{
    TENG_PathSet ps(kCleanSteps);
    AddOutline(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}});  // the shared edge in two segments
    AddOutline(ps, {{10, 0}, {10, 10}, {20, 10}, {20, 0}});
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-11, 1.0, 1.0, 1, 1, nullptr), 1);
    int32_t codes = 0, overlapStarts = 0;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        if (ps.Crossing(k).dir >= 3)
            codes += ps.Crossing(k).dir;
        if (ps.Crossing(k).dir == -2)
            ++overlapStarts;
    }
    ASSERT_EQ(overlapStarts, 2);
    int32_t dropped = 0, flag = 0;
    Resolve(ps, 0, dropped, flag);
    EXPECT_EQ(flag, 1);
    int32_t liveStarts = 0, liveEnd = 0;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        const TENG_Crossing& c = ps.Crossing(k);
        if (c.cldl < -1)
            continue;
        if (c.dir == -2)
            ++liveStarts;
        if (c.dir >= 3)
            liveEnd = c.dir;
    }
    EXPECT_EQ(liveStarts, 1);
    EXPECT_EQ(liveEnd, codes);
}

}  // namespace

namespace {

TEST(TENG_CrossingCleanupTest, HundredsOfCopiesOfOneEdgeEndInBoundedWork)
{
    TENG_PathSet ps(kCleanSteps);
    for (int i = 0; i < 200; ++i)
        AddOutline(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-11, 1.0, 1.0, 1, 1, nullptr), 1);
    EXPECT_LE(ps.crossings.count, TENG_kMaxCrossings);
    std::vector<TENG_CrossingEnd> ends;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        ends.push_back(TENG_CrossingEnd{k, {0, 0}, 1});
        ends.push_back(TENG_CrossingEnd{k, {0, 0}, 2});
    }
    TENG_SortCrossingEnds(ends.data(), static_cast<int32_t>(ends.size()), ps.crossings);
    size_t i = 0;
    while (i < ends.size()) {
        const auto subPathOf = [&](const TENG_CrossingEnd& e) { return ps.Crossing(e.ref).spath[e.end - 1]; };
        size_t j = i + 1;
        while (j < ends.size() && subPathOf(ends[j]) == subPathOf(ends[i]))
            ++j;
        int32_t dropped = 0, outside = 0, flag = 0, pairs = 0;
        TENG_DropCrossingsInOverlaps(ps, ends.data() + i, static_cast<int32_t>(j - i), 0.03, dropped, outside);
        TENG_ResolveCrossingClusters(ps, ends.data() + i, static_cast<int32_t>(j - i), 1e-11, 0.03, 0.03, dropped,
                                     flag);
        extract_pairs(ps, ends.data() + i, static_cast<int32_t>(j - i), pairs);
        i = j;
    }
    int32_t linked = 0;
    TENG_LinkSidePairs(ps, linked);
    const int32_t passed = ps.sidePairs.count / 2;
    int32_t pairs = passed;
    const int merged = TENG_MergeSidePairs(ps, 0.03, 0.03, pairs);
    EXPECT_LE(ps.sidePairs.count, 100 * passed + 64);  // the limit, plus one step's records
    if (merged) {
        int32_t dropped = 0;
        TENG_ApplyCrossingsToPairs(ps, 0.03, 0.03, dropped);
        TENG_SequenceSidePairs(ps, 0.03, 1e-11);
    }
}

}  // namespace

namespace {

// Degenerate overlaps, worked out by hand. Sub-path 0 is the square of side a
// from (0,0) up, right and down; its segment 2 runs down x = a from (a,a).
// Sub-path 1 abuts it; its segment 0 runs up x = a from (a,0). An overlap
// start Q and its end P lie on these two segments at the given parameters.
struct DegenerateCase {
    const char* name;
    double a;
    int32_t qDir, pDir;
    double q1, p1, q2, p2;                  // parameters on side 1 and side 2
    double wantQ1, wantP1, wantQ2, wantP2;  // after the repair
};

TEST(TENG_CrossingCleanupTest, DegenerateOverlapsAreRepaired)
{
    // Resolve passes z = 1e-11: 10 z = 1e-10 along a segment of length a.
    const DegenerateCase cases[] = {
        // Side 1 collapsed, U = 2 < 5, a walk of 4 fits the loop of 40: P moves 10 z on.
        {"short collapsed", 10, -2, 20, 0.5, 0.5, 0.7, 0.3, 0.5, 0.5 + 1e-11, 0.7, 0.3},
        // Side 1 collapsed, U = 6: Q moves 10 z on (the overlap spans the loop there).
        {"long collapsed", 10, -2, 60, 0.5, 0.5, 0.7, 0.3, 0.5 + 1e-11, 0.5, 0.7, 0.3},
        // Side 1 collapsed, U = 4 but the loop is 4 long: the walk of 8 fails, Q moves.
        {"walk fails", 1, -2, 40, 0.5, 0.5, 0.7, 0.3, 0.5 + 1e-10, 0.5, 0.7, 0.3},
        // Side 1 spans 0.0005 (0.02 long), side 2 0.995 (39.8 long): Q goes 10 z past P on side 1.
        {"side 1 short", 10, 2, 20, 0.5, 0.502, 0.52, 0.5, 0.502 + 1e-11, 0.502, 0.52, 0.5},
        // Side 1 spans 0.9995, side 2 0.005 (0.2 long): Q, first on side 2, goes 10 z past P there.
        {"side 2 short", 10, 2, 20, 0.502, 0.5, 0.5, 0.52, 0.502, 0.5, 0.52 + 1e-11, 0.52},
        // P's code 9 is short: nothing to repair.
        {"short code", 10, -2, 9, 0.5, 0.5, 0.7, 0.3, 0.5, 0.5, 0.7, 0.3},
    };
    for (const DegenerateCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        const double a = tc.a;
        TENG_PathSet ps(kCleanSteps);
        AddOutline(ps, {{0, 0}, {0, a}, {a, a}, {a, 0}});
        AddOutline(ps, {{a, 0}, {a, a}, {2 * a, a}, {2 * a, 0}});
        const auto record = [a](int32_t dir, int32_t partner, double t1, double t2) {
            TENG_Crossing c{};
            c.spath[0] = 0;
            c.spath[1] = 1;
            c.seg[0] = 2;
            c.seg[1] = 0;
            c.bpart[0] = c.bpart[1] = TENG_WholeCurve;
            c.l[0] = t1;
            c.l[1] = t2;
            c.xy[0] = {a, a - t1 * a};
            c.xy[1] = {a, t2 * a};
            c.dir = dir;
            c.partner = partner;
            c.cldl = -1;
            return c;
        };
        ps.crossings.Append<TENG_Crossing>(record(tc.qDir, 1, tc.q1, tc.q2));
        ps.crossings.Append<TENG_Crossing>(record(tc.pDir, 0, tc.p1, tc.p2));
        int32_t dropped = 0, flag = 0;
        Resolve(ps, 0, dropped, flag);
        EXPECT_EQ(flag, 1);
        const TENG_Crossing& q = ps.Crossing(0);
        const TENG_Crossing& p = ps.Crossing(1);
        EXPECT_EQ(q.cldl, -1);
        EXPECT_EQ(p.cldl, -1);
        EXPECT_EQ(q.seg[0], 2);
        EXPECT_EQ(p.seg[0], 2);
        EXPECT_EQ(q.seg[1], 0);
        EXPECT_EQ(p.seg[1], 0);
        EXPECT_NEAR(q.l[0], tc.wantQ1, 1e-14);
        EXPECT_NEAR(p.l[0], tc.wantP1, 1e-14);
        EXPECT_NEAR(q.l[1], tc.wantQ2, 1e-14);
        EXPECT_NEAR(p.l[1], tc.wantP2, 1e-14);
        // A moved record's point follows it.
        EXPECT_NEAR(q.xy[0].y, a - tc.wantQ1 * a, 1e-12);
        EXPECT_NEAR(p.xy[0].y, a - tc.wantP1 * a, 1e-12);
        EXPECT_NEAR(q.xy[1].y, tc.wantQ2 * a, 1e-12);
        EXPECT_NEAR(p.xy[1].y, tc.wantP2 * a, 1e-12);
    }
}

}  // namespace

namespace {

// The guard of the first merge, with the note of a same-way self-overlap in
// the run (merge check distance 4 d = 0.12). Two opposite-way overlaps A
// (records 0, 1) and B (records 2, 3) of sub-path 0 with sub-path 1; A's end
// and B's start form one cluster.
struct MergeGuardCase {
    const char* name;
    std::vector<TENG_Point> outline0, outline1;
    struct Place {
        int32_t seg0;
        double t0;
        int32_t seg1;
        double t1;
    } as, ae, bs, be;
    bool merged;
};

TEST(TENG_CrossingCleanupTest, FirstMergeIsGuardedAgainstReordering)
{
    const std::vector<TENG_Point> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // segment 2 down x = 10
    const std::vector<TENG_Point> right{{10, 0}, {10, 10}, {20, 10}, {20, 0}};  // segment 0 up x = 10
    // The bottom edge in segment 4 and segment 0, across the closing vertex (5,0).
    const std::vector<TENG_Point> split{{5, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<TENG_Point> below{{0, 0}, {10, 0}, {10, -10}, {0, -10}};  // segment 0 along y = 0
    const MergeGuardCase cases[] = {
        // B opens at y 5.02 before A closes at y 5, on both sides: the forward
        // gap is the loop less 0.02: restored.
        {"overlaps swapped", square, right, {2, 0.1, 0, 0.9}, {2, 0.5, 0, 0.5}, {2, 0.498, 0, 0.502},
         {2, 0.9, 0, 0.1}, false},
        // B opens 0.02 after A closes: merged.
        {"gap within reach", square, right, {2, 0.1, 0, 0.9}, {2, 0.5, 0, 0.5}, {2, 0.502, 0, 0.498},
         {2, 0.9, 0, 0.1}, true},
        // A closes at the end of the loop, B opens at its start: earlier by loop
        // fraction, but the forward gap is 0: merged.
        {"across the closing vertex", split, below, {4, 0.2, 0, 0.9}, {4, 1.0, 0, 0.5}, {0, 0.0, 0, 0.5},
         {0, 0.8, 0, 0.1}, true},
    };
    for (const MergeGuardCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        TENG_PathSet ps(kCleanSteps);
        AddOutline(ps, tc.outline0);
        AddOutline(ps, tc.outline1);
        const auto record = [&ps](const MergeGuardCase::Place& at, int32_t dir, int32_t partner) {
            TENG_Crossing c{};
            c.spath[0] = 0;
            c.spath[1] = 1;
            c.seg[0] = at.seg0;
            c.seg[1] = at.seg1;
            c.bpart[0] = c.bpart[1] = TENG_WholeCurve;
            c.l[0] = at.t0;
            c.l[1] = at.t1;
            for (int s = 0; s < 2; ++s)
                TENG_SubPathPointAt(c.xy[s], s, TENG_PathPosition{c.seg[s], c.bpart[s], c.l[s]}, ps);
            c.dir = dir;
            c.partner = partner;
            c.cldl = -1;
            return c;
        };
        ps.crossings.Append<TENG_Crossing>(record(tc.as, -2, 1));
        ps.crossings.Append<TENG_Crossing>(record(tc.ae, 40, 0));
        ps.crossings.Append<TENG_Crossing>(record(tc.bs, -2, 3));
        ps.crossings.Append<TENG_Crossing>(record(tc.be, 40, 2));
        int32_t dropped = 0, flag = 1;
        Resolve(ps, 0, dropped, flag);
        EXPECT_EQ(flag, 1);
        if (tc.merged) {
            EXPECT_EQ(dropped, 2);
            EXPECT_EQ(ps.Crossing(1).cldl, -2);
            EXPECT_EQ(ps.Crossing(2).cldl, -2);
            EXPECT_EQ(ps.Crossing(0).partner, 3);
            EXPECT_EQ(ps.Crossing(3).partner, 0);
            EXPECT_EQ(ps.Crossing(3).dir, 80);
        } else {
            EXPECT_EQ(dropped, 0);
            for (int32_t k = 0; k < 4; ++k) {
                EXPECT_EQ(ps.Crossing(k).cldl, -1);
                EXPECT_EQ(ps.Crossing(k).partner, k ^ 1);
            }
            EXPECT_EQ(ps.Crossing(3).dir, 40);
        }
    }
}

}  // namespace
