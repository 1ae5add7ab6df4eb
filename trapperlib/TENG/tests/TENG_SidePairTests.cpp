// Crossing ends along sub-paths and side pairs: the order of ends, positions
// in stretches, shifting one side of a crossing, overlaps of abutting and
// doubled outlines turned into side pairs, their links, and the broken
// partner that is fatal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "TENG/geometry/TENG_CrossingEnds.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SidePairGroups.h"
#include "TENG/geometry/TENG_SidePairSequence.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "testsupport/VX_LogCapture.h"

namespace {

constexpr TENG_PathSetSteps kPairSteps{16, 64, 64, 16, 4, 4, 4, 4, 16, 16, 4, 4};

void AddSquare(TENG_PathSet& ps, double x, double y, double side)
{
    const TENG_Point pts[4] = {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    for (int i = 0; i < 4; ++i) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
        l = TENG_LineRec{{pts[i], pts[(i + 1) % 4]}};
    }
    ps.SubPath(owner).segCount = 4;
}

// Both ends of every live crossing, sorted along the sub-paths.
std::vector<TENG_CrossingEnd> SortedEnds(TENG_PathSet& ps)
{
    std::vector<TENG_CrossingEnd> ends;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        if (ps.Crossing(k).cldl < -1)
            continue;
        ends.push_back(TENG_CrossingEnd{k, {0, 0}, 1});
        ends.push_back(TENG_CrossingEnd{k, {0, 0}, 2});
    }
    TENG_SortCrossingEnds(ends.data(), static_cast<int32_t>(ends.size()), ps.crossings);
    return ends;
}

// Runs side pairs over each sub-path's run of ends; returns the pairs made.
int32_t PairAll(TENG_PathSet& ps)
{
    const std::vector<TENG_CrossingEnd> ends = SortedEnds(ps);
    int32_t total = 0;
    size_t i = 0;
    while (i < ends.size()) {
        const auto subPathOf = [&](const TENG_CrossingEnd& e) { return ps.Crossing(e.ref).spath[e.end - 1]; };
        size_t j = i + 1;
        while (j < ends.size() && subPathOf(ends[j]) == subPathOf(ends[i]))
            ++j;
        int32_t pairs = -1;
        extract_pairs(ps, ends.data() + i, static_cast<int32_t>(j - i), pairs);
        total += pairs;
        i = j;
    }
    return total;
}

// Crossing and side-pair ends in one list: ordered by sub-path, segment and
// place on it (curve pieces counted), ties by record (a side pair first), whatever
// the order they came in.
TEST(TENG_SidePairTest, CrossingAndPairEndsSortAlongTheirSubPaths)
{
    TENG_PathSet ps(kPairSteps);
    const auto crossing = [&ps](int32_t sp0, int32_t seg0, TENG_PiecePos pos0, double l0, int32_t sp1, int32_t seg1,
                                TENG_PiecePos pos1, double l1) {
        TENG_Crossing c{};
        c.spath[0] = sp0, c.seg[0] = seg0, c.bpart[0] = pos0, c.l[0] = l0;
        c.spath[1] = sp1, c.seg[1] = seg1, c.bpart[1] = pos1, c.l[1] = l1;
        c.dir = 1;
        ps.crossings.Append<TENG_Crossing>(c);
    };
    crossing(1, 2, TENG_WholeCurve, 0.5, 0, 3, TENG_WholeCurve, 0.25);                      // 0
    crossing(0, 3, TENG_MakePiecePos(4, 2), 0.0, 1, 2, TENG_WholeCurve, 0.5);               // 1: 0.25 on seg 3
    crossing(0, 1, TENG_MakePiecePos(2, 2), 0.1, 0, 3, TENG_MakePiecePos(2, 1), 0.6);       // 2: 0.55; 0.3 on seg 3
    TENG_SidePair pair{};
    pair.subPath = 0;
    pair.seg1 = 3, pair.pos1 = TENG_WholeCurve, pair.t1 = 0.25;  // ties with both ends at 0.25 on seg 3
    pair.seg2 = 0, pair.pos2 = TENG_WholeCurve, pair.t2 = 0.9;
    ps.sidePairs.Append<TENG_SidePair>(pair);

    std::vector<TENG_CrossingEnd> ends;
    for (const auto& [ref, end] : std::initializer_list<std::pair<int32_t, int32_t>>{
             {~0, 2}, {2, 2}, {0, 1}, {1, 1}, {~0, 1}, {2, 1}, {0, 2}, {1, 2}})
        ends.push_back(TENG_CrossingEnd{ref, {0, 0}, end});
    std::vector<TENG_CrossingEnd> compared = ends;
    TENG_SortCrossingAndPairEnds(ends.data(), static_cast<int32_t>(ends.size()), ps.crossings, ps.sidePairs);
    const auto order = [](const std::vector<TENG_CrossingEnd>& list) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const TENG_CrossingEnd& e : list)
            out.emplace_back(e.ref, e.end);
        return out;
    };
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {~0, 2},                  // sub-path 0, segment 0
        {2, 1},                   // segment 1
        {~0, 1}, {0, 2}, {1, 1},  // segment 3 at 0.25: by record, the side pair (~0) first
        {2, 2},                   // segment 3 at 0.3
        {0, 1}, {1, 2},           // sub-path 1, segment 2 at 0.5: by record
    };
    EXPECT_EQ(order(ends), expected);
    // The pairwise comparison gives the same order.
    std::sort(compared.begin(), compared.end(), [&ps](const TENG_CrossingEnd& a, const TENG_CrossingEnd& b) {
        return TENG_CompareCrossingAndPairEnds(a, b, ps.crossings, ps.sidePairs) < 0;
    });
    EXPECT_EQ(order(compared), expected);
}

TEST(TENG_SidePairTest, AbuttingSquaresRunOppositeWays)
{
    TENG_PathSet ps(kPairSteps);
    AddSquare(ps, 0, 0, 10);
    AddSquare(ps, 10, 0, 10);
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    ASSERT_EQ(PairAll(ps), 1);
    ASSERT_EQ(ps.sidePairs.count, 2);
    const TENG_SidePair& r1 = ps.sidePairs.At<TENG_SidePair>(0);
    const TENG_SidePair& r2 = ps.sidePairs.At<TENG_SidePair>(1);
    EXPECT_EQ(r1.subPath, 0);
    EXPECT_EQ(r2.subPath, 1);
    EXPECT_EQ(r1.dir, 1);
    EXPECT_EQ(r2.dir, -1);
    EXPECT_EQ(r1.groupSize, 2);
    EXPECT_EQ(r2.groupIndex, 2);
    // Both describe the shared edge x = 10 forwards along their own outline.
    EXPECT_EQ(r1.seg1, 2);
    EXPECT_DOUBLE_EQ(r1.point1.x, 10);
    EXPECT_DOUBLE_EQ(r1.point1.y, 10);
    EXPECT_DOUBLE_EQ(r1.point2.y, 0);
    EXPECT_EQ(r2.seg1, 0);
    EXPECT_DOUBLE_EQ(r2.point1.y, 0);
    EXPECT_DOUBLE_EQ(r2.point2.y, 10);
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        if (ps.Crossing(k).dir == -2 || ps.Crossing(k).dir >= 3) {
            EXPECT_EQ(ps.Crossing(k).cldl, -3);
        }
    }
    // A second run over the same ends makes nothing more.
    EXPECT_EQ(PairAll(ps), 0);
}

TEST(TENG_SidePairTest, OutlineDrawnTwiceRunsTheSameWayAndLinks)
{
    TENG_PathSet ps(kPairSteps);
    AddSquare(ps, 0, 0, 10);
    AddSquare(ps, 0, 0, 10);
    AddSquare(ps, 30, 0, 5);
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    const int32_t pairs = PairAll(ps);
    ASSERT_GE(pairs, 1);
    for (int32_t i = 1; i < ps.sidePairs.count; i += 2)
        EXPECT_EQ(ps.sidePairs.At<TENG_SidePair>(i).dir, 1);
    int32_t withPairs = -1;
    EXPECT_EQ(TENG_LinkSidePairs(ps, withPairs), 2);
    EXPECT_EQ(withPairs, 2);
    for (int32_t sp = 0; sp < 2; ++sp) {
        int32_t visited = 0;
        for (int32_t l = ps.SubPath(sp).firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
            const TENG_PairLink& link = ps.pairLinks.At<TENG_PairLink>(l);
            EXPECT_EQ(ps.sidePairs.At<TENG_SidePair>(link.sidePair).subPath, sp);
            ++visited;
        }
        EXPECT_EQ(visited, ps.SubPath(sp).pairCount);
        EXPECT_EQ(visited, pairs);
    }
    EXPECT_EQ(ps.SubPath(2).pairCount, 0);
}

TEST(TENG_SidePairTest, BrokenPartnerIsFatal)
{
    TENG_PathSet ps(kPairSteps);
    AddSquare(ps, 0, 0, 10);
    AddSquare(ps, 10, 0, 10);
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        if (ps.Crossing(k).dir >= 3)
            ps.Crossing(k).cldl = -2;
    }
    VX_LogCapture log;
    EXPECT_THROW(PairAll(ps), GLIB_FatalException);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Error in extract_pairs. OTHER SIDE NOT AS EXPECTED");
    EXPECT_EQ(log.Lines()[0].level, 0u);
}

TEST(TENG_SidePairTest, RunWithoutOverlapsMakesNoPairs)
{
    TENG_PathSet ps(kPairSteps);
    AddSquare(ps, 0, 0, 10);
    AddSquare(ps, 5, 5, 10);
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    ASSERT_EQ(ps.crossings.count, 2);
    EXPECT_EQ(PairAll(ps), 0);
    EXPECT_EQ(ps.sidePairs.count, 0);
    // Ends along sub-path 0 come in loop order: (0,10)->(10,10) is crossed
    // before (10,10)->(10,0).
    const std::vector<TENG_CrossingEnd> ends = SortedEnds(ps);
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ps.Crossing(ends[0].ref).seg[ends[0].end - 1], 1);
    EXPECT_EQ(ps.Crossing(ends[1].ref).seg[ends[1].end - 1], 2);
}

TEST(TENG_SidePairTest, PositionsInStretchesAndShifting)
{
    TENG_PathSet ps(kPairSteps);
    AddSquare(ps, 0, 0, 10);
    const TENG_SubPath& sp = ps.SubPath(0);
    const auto P = [](int32_t seg, double t) { return TENG_PathPosition{seg, TENG_WholeCurve, t}; };
    struct Case {
        TENG_PathPosition p, s, e;
        double x;
        int result, code;
    };
    const Case cases[] = {
        {P(1, 0.5), P(1, 0.2), P(2, 0.1), 0, 1, 0},
        {P(1, 0.1), P(1, 0.2), P(2, 0.1), 0, 0, 0},
        {P(1, 0.1), P(1, 0.2), P(2, 0.1), 1.5, 1, 1},   // 1 before the start
        {P(2, 0.2), P(1, 0.2), P(2, 0.1), 1.5, 1, 2},   // 1 after the end
        {P(0, 0.5), P(3, 0.5), P(0, 0.9), 0, 1, 0},     // a stretch over the loop's start
        {P(2, 0.5), P(3, 0.5), P(0, 0.9), 0, 0, 0},
    };
    for (const Case& c : cases) {
        int code = -1;
        EXPECT_EQ(TENG_PositionInStretch(c.p, c.s, c.e, sp, ps, c.x, code), c.result) << c.p.seg << " " << c.p.t;
        EXPECT_EQ(code, c.code);
    }
    TENG_Crossing source{}, target{};
    source.spath[1] = 0;
    source.seg[1] = 1;
    source.bpart[1] = TENG_WholeCurve;
    source.l[1] = 0.5;
    ASSERT_EQ(TENG_ShiftCrossingSide(ps, 0.03, 2, target, source, 7.5), 1);
    EXPECT_EQ(target.seg[1], 2);
    EXPECT_DOUBLE_EQ(target.l[1], 0.25);
    EXPECT_DOUBLE_EQ(target.xy[1].x, 10);
    EXPECT_DOUBLE_EQ(target.xy[1].y, 7.5);
    EXPECT_EQ(TENG_ShiftCrossingSide(ps, 0.03, 2, target, source, 45), 0);
}

}  // namespace

namespace {

// Three copies of the square (0,0)-(10,10); side 1 of each runs (0,10) -> (10,10).
class TENG_SidePairGroupTest : public ::testing::Test {
protected:
    TENG_PathSet ps{kPairSteps};
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            AddSquare(ps, 0, 0, 10);
    }
    // A group of records on the top side of the given sub-paths, t0 .. t1.
    void AddGroup(std::initializer_list<int32_t> subPaths, double t0, double t1)
    {
        int32_t index = 1;
        for (int32_t sp : subPaths) {
            TENG_SidePair r{};
            r.subPath = sp;
            r.seg1 = r.seg2 = 1;
            r.pos1 = r.pos2 = TENG_WholeCurve;
            r.t1 = t0;
            r.t2 = t1;
            r.point1 = {10 * t0, 10};
            r.point2 = {10 * t1, 10};
            r.node1 = r.node2 = r.link1 = r.link2 = -1;
            r.dir = 1;
            r.groupSize = static_cast<int32_t>(subPaths.size());
            r.groupIndex = index++;
            ps.sidePairs.Append<TENG_SidePair>(r);
        }
    }
    int32_t Link()
    {
        int32_t count = 0;
        return TENG_LinkSidePairs(ps, count);
    }
    // Active groups as (first member's sub-path, t1, t2, size).
    std::vector<std::tuple<int32_t, double, double, int32_t>> Groups() const
    {
        std::vector<std::tuple<int32_t, double, double, int32_t>> out;
        for (int32_t r = 0; r < ps.sidePairs.count; ++r) {
            const TENG_SidePair& p = ps.sidePairs.At<TENG_SidePair>(r);
            if (p.groupSize != 0 && p.groupIndex == 1)
                out.emplace_back(p.subPath, std::round(p.t1 * 1e6) / 1e6, std::round(p.t2 * 1e6) / 1e6, p.groupSize);
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
        return out;
    }
};

TEST_F(TENG_SidePairGroupTest, HalfOverlappingGroupsGiveHeadCommonPartAndTail)
{
    AddGroup({0, 1}, 0.0, 0.5);
    AddGroup({0, 2}, 0.25, 0.75);
    Link();
    int32_t pairs = 2;
    ASSERT_EQ(TENG_MergeSidePairs(ps, 0.03, 0.03, pairs), 1);
    EXPECT_EQ(pairs, 3);
    using G = std::tuple<int32_t, double, double, int32_t>;
    EXPECT_EQ(Groups(), (std::vector<G>{G{0, 0.0, 0.25, 2}, G{0, 0.25, 0.5, 3}, G{0, 0.5, 0.75, 2}}));
    // Every sub-path's links visit exactly its active records.
    for (int32_t sp = 0; sp < 3; ++sp) {
        int32_t visited = 0;
        for (int32_t l = ps.SubPath(sp).firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
            EXPECT_NE(ps.sidePairs.At<TENG_SidePair>(ps.pairLinks.At<TENG_PairLink>(l).sidePair).groupSize, 0);
            ++visited;
        }
        EXPECT_EQ(visited, ps.SubPath(sp).pairCount) << sp;
    }
    EXPECT_EQ(ps.SubPath(0).pairCount, 3);
    EXPECT_EQ(ps.SubPath(1).pairCount, 2);
    EXPECT_EQ(ps.SubPath(2).pairCount, 2);
}

TEST_F(TENG_SidePairGroupTest, ContainedGroupIsDroppedAndTouchingGroupsStay)
{
    AddGroup({0, 1}, 0.1, 0.6);
    AddGroup({0, 1}, 0.1, 0.6);  // the same stretch again
    AddGroup({0, 2}, 0.6, 0.9);  // touches the first at 0.6
    Link();
    int32_t pairs = 3;
    ASSERT_EQ(TENG_MergeSidePairs(ps, 0.03, 0.03, pairs), 1);
    EXPECT_EQ(pairs, 2);
    using G = std::tuple<int32_t, double, double, int32_t>;
    EXPECT_EQ(Groups(), (std::vector<G>{G{0, 0.1, 0.6, 2}, G{0, 0.6, 0.9, 2}}));
}

TEST_F(TENG_SidePairGroupTest, MergeStopsAtItsRecordLimit)
{
    AddGroup({0, 1}, 0.0, 0.5);
    AddGroup({0, 2}, 0.25, 0.75);
    Link();
    int32_t pairs = 0;  // a limit of 0 records
    EXPECT_EQ(TENG_MergeSidePairs(ps, 0.03, 0.03, pairs), 0);
}

TEST_F(TENG_SidePairGroupTest, CrossingOnSidePairNeedsItsNeighbourhoodInside)
{
    AddGroup({0, 1}, 0.2, 0.6);
    Link();
    TENG_Crossing c{};
    c.spath[0] = 0;
    c.spath[1] = 2;
    c.seg[0] = 1;
    c.bpart[0] = c.bpart[1] = TENG_WholeCurve;
    c.l[0] = 0.4;
    int flags = 0;
    int32_t first = -2, second = -2;
    EXPECT_EQ(TENG_CrossingOnSidePair(ps, 0.03, c, 0.5, flags, first, second), 1);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(first, 0);
    c.l[0] = 0.6;  // at the pair's end: on it alone, not with a neighbourhood
    EXPECT_EQ(TENG_CrossingOnSidePair(ps, 0.03, c, 0, flags, first, second), 1);
    EXPECT_EQ(TENG_CrossingOnSidePair(ps, 0.03, c, 0.5, flags, first, second), 0);
}

TEST_F(TENG_SidePairGroupTest, NestedRecordsAreUntangled)
{
    AddGroup({0, 1}, 0.1, 0.9);
    AddGroup({0, 2}, 0.3, 0.5);
    Link();
    const int32_t records[] = {0, 2};
    ASSERT_EQ(TENG_UntangleSidePairs(records, 2, ps, ps.SubPath(0), 0.03, 1e-12), 1);
    // O = 0.1 -> 0.5 (4), R = 0.3 -> 0.9 (6): n begins where i ends.
    EXPECT_DOUBLE_EQ(ps.sidePairs.At<TENG_SidePair>(0).t1, 0.5);
    EXPECT_EQ(TENG_UntangleSidePairs(records, 2, ps, ps.SubPath(0), 0.03, 1e-12), 0);
}

// Three copies of a strip whose bottom edge is cut into segments 1 long,
// along each of which one group (copies 0 and 1) covers t 0.1 .. 0.6 and
// another (copies 0 and 2) t 0.4 .. 0.9. Each pair of groups gives a head
// (0.1 .. 0.4 on copies 0 and 1), a common part (0.4 .. 0.6 on all three)
// and a tail (0.6 .. 0.9 on copies 0 and 2); no group meets another of a
// different segment. A search for a partner reads the stretches near its
// record, and a dropped group leaves its lists through its own links, so
// that the work per group stays the same from 200 segments to 2,000, where
// a look at every record of copy 0 would grow with the segments.
TEST(TENG_SidePairMergeWork, PartnersAreFoundNearTheirRecords)
{
    for (const int32_t segments : {200, 2000}) {
        SCOPED_TRACE(segments);
        TENG_PathSet ps{kPairSteps};
        for (int copy = 0; copy < 3; ++copy) {
            std::vector<TENG_Point> pts;
            for (int32_t k = 0; k <= segments; ++k)
                pts.push_back({static_cast<double>(k), 0.0});
            pts.push_back({static_cast<double>(segments), 1.0});
            pts.push_back({0.0, 1.0});
            TENG_PathSet::BeginSubPath(ps);
            const int32_t owner = ps.subPathCount - 1;
            const auto n = static_cast<int32_t>(pts.size());
            for (int32_t i = 0; i < n; ++i) {
                TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
                l = TENG_LineRec{{pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 1) % n)]}};
            }
            ps.SubPath(owner).segCount = n;
        }
        const auto addGroup = [&ps](int32_t seg, int32_t other, double t0, double t1) {
            int32_t index = 1;
            for (const int32_t sp : {0, other}) {
                TENG_SidePair r{};
                r.subPath = sp;
                r.seg1 = r.seg2 = seg;
                r.pos1 = r.pos2 = TENG_WholeCurve;
                r.t1 = t0;
                r.t2 = t1;
                r.point1 = {seg + t0, 0};
                r.point2 = {seg + t1, 0};
                r.node1 = r.node2 = r.link1 = r.link2 = -1;
                r.dir = 1;
                r.groupSize = 2;
                r.groupIndex = index++;
                ps.sidePairs.Append<TENG_SidePair>(r);
            }
        };
        for (int32_t k = 0; k < segments; ++k) {
            addGroup(k, 1, 0.1, 0.6);
            addGroup(k, 2, 0.4, 0.9);
        }
        int32_t links = 0;
        TENG_LinkSidePairs(ps, links);
        int32_t pairs = 2 * segments;
        TENG_SidePairMergeWorkCounters() = {};
        ASSERT_EQ(TENG_MergeSidePairs(ps, 0.03, 0.03, pairs), 1);
        const TENG_SidePairMergeWork work = TENG_SidePairMergeWorkCounters();
        EXPECT_EQ(pairs, 3 * segments);
        // Per segment, the groups as (t1, t2, size) by their sub-path 0 member.
        std::vector<std::vector<std::tuple<double, double, int32_t>>> bySegment(static_cast<std::size_t>(segments));
        for (int32_t r = 0; r < ps.sidePairs.count; ++r) {
            const TENG_SidePair& p = ps.sidePairs.At<TENG_SidePair>(r);
            if (p.groupSize == 0 || p.subPath != 0)
                continue;
            ASSERT_EQ(p.seg1, p.seg2);
            ASSERT_TRUE(p.seg1 >= 0 && p.seg1 < segments);
            bySegment[static_cast<std::size_t>(p.seg1)].emplace_back(std::round(p.t1 * 1e6) / 1e6,
                                                                     std::round(p.t2 * 1e6) / 1e6, p.groupSize);
        }
        using G = std::tuple<double, double, int32_t>;
        const std::vector<G> expected{G{0.1, 0.4, 2}, G{0.4, 0.6, 3}, G{0.6, 0.9, 2}};
        int32_t wrong = 0;
        for (auto& groups : bySegment) {
            std::sort(groups.begin(), groups.end());
            wrong += groups == expected ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0);
        // Every record of copy 0 is searched for in two passes or three; a
        // handful of entries read a search, and no walk along a list.
        EXPECT_GE(work.searches, 2 * segments);
        EXPECT_LE(work.entries, 40 * work.searches) << work.entries << " entries for " << work.searches << " searches";
        EXPECT_EQ(work.linkSteps, 0);
    }
}

TEST_F(TENG_SidePairGroupTest, MapAcrossPairFollowsDirection)
{
    AddGroup({0, 1}, 0.2, 0.6);
    TENG_SidePair a = ps.sidePairs.At<TENG_SidePair>(0), b = ps.sidePairs.At<TENG_SidePair>(1);
    TENG_PathPosition out;
    ASSERT_EQ(TENG_MapAcrossPair(a, b, TENG_PathPosition{1, TENG_WholeCurve, 0.3}, ps, 0.03, out), 1);
    EXPECT_EQ(out.seg, 1);
    EXPECT_NEAR(out.t, 0.3, 1e-12);
    // B running the other way along the same stretch: (10,10) -> (0,10) on
    // sub-path 2's reversed copy is modelled by swapping its ends and dir.
    b.dir = -1;
    ASSERT_EQ(TENG_MapAcrossPair(a, b, TENG_PathPosition{1, TENG_WholeCurve, 0.3}, ps, 0.03, out), 1);
    EXPECT_NEAR(out.t, 0.5, 1e-12);
}

}  // namespace

namespace {

// The intersection, side pairs, their merge and links, as the analysis runs them.
void PairAndLink(TENG_PathSet& ps)
{
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    PairAll(ps);
    int32_t count = 0;
    TENG_LinkSidePairs(ps, count);
    int32_t pairs = ps.sidePairs.count / 2;
    ASSERT_EQ(TENG_MergeSidePairs(ps, 0.03, 0.03, pairs), 1);
}

TEST(TENG_SidePairSequenceTest, RepresentativeCarriesTheGroupWeight)
{
    struct Case {
        double x2;         // where the second square starts
        int32_t groupSplit;
        int32_t repDir, otherDir, bits;
    };
    const Case cases[] = {
        {10, 0, 0, -1, 2},      // abutting, both group 2: opposite ways cancel
        {0, 0, 2, 1, 2},        // drawn twice, same way
        {0, 1, 65537, 1, 3},    // drawn twice, one in group 1
    };
    for (const Case& c : cases) {
        TENG_PathSet ps(kPairSteps);
        AddSquare(ps, 0, 0, 10);
        AddSquare(ps, c.x2, 0, 10);
        PairAndLink(ps);
        ps.groupSplit = c.groupSplit;
        int32_t dropped = -1;
        TENG_ApplyCrossingsToPairs(ps, 0.03, 0.03, dropped);
        EXPECT_EQ(dropped, 0);
        int reps = 0;
        for (int32_t r = 0; r < ps.sidePairs.count; ++r) {
            const TENG_SidePair& p = ps.sidePairs.At<TENG_SidePair>(r);
            if (p.groupSize == 0)
                continue;
            EXPECT_TRUE(p.count == 0 || p.count == 1);
            if (p.count == 0) {
                ++reps;
                EXPECT_EQ(p.subPath, 0);
                EXPECT_EQ(p.dir, c.repDir) << c.x2 << " " << c.groupSplit;
                EXPECT_EQ(p.pairBits, c.bits);
            } else {
                EXPECT_EQ(p.dir, c.otherDir);
            }
        }
        EXPECT_GE(reps, 1);
    }
}

TEST(TENG_SidePairSequenceTest, MergedGroupsKeepOneFrameOfDirections)
{
    // Outlines along x = 10: A's right side, B's left side and C's, each
    // covering part of the others' stretches, C running up or down. The
    // pairwise groups merge into groups of three over the common parts;
    // there a member's dir must say how it runs against the group's first
    // member, as the members' own chords show. Taken over from the group it
    // came from, a member's dir once counted the stretch's weight wrongly,
    // and the winding walk could not settle its arcs.
    using Outline = std::vector<TENG_Point>;
    const Outline up = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // A: (0,0)-(10,10)
    struct Case {
        const char* what;
        Outline b, c;
    };
    const Case cases[] = {
        {"B as long, C up", {{10, 0}, {10, 10}, {20, 10}, {20, 0}}, {{10, 5}, {10, 15}, {20, 15}, {20, 5}}},
        {"B as long, C down", {{10, 0}, {10, 10}, {20, 10}, {20, 0}}, {{10, 5}, {20, 5}, {20, 15}, {10, 15}}},
        {"B longer, C up", {{10, -10}, {10, 20}, {20, 20}, {20, -10}}, {{10, 5}, {10, 15}, {20, 15}, {20, 5}}},
        {"B longer, C down", {{10, -10}, {10, 20}, {20, 20}, {20, -10}}, {{10, 5}, {20, 5}, {20, 15}, {10, 15}}},
        {"B longer, C down below", {{10, -10}, {10, 20}, {20, 20}, {20, -10}}, {{10, -5}, {20, -5}, {20, 5}, {10, 5}}},
        {"B longer, C inside A's", {{10, -10}, {10, 20}, {20, 20}, {20, -10}}, {{10, 2}, {14, 2}, {14, 8}, {10, 8}}},
    };
    for (const Case& k : cases) {
        TENG_PathSet ps(kPairSteps);
        for (const Outline* o : {&up, &k.b, &k.c}) {
            TENG_PathSet::BeginSubPath(ps);
            const int32_t owner = ps.subPathCount - 1;
            const int32_t n = static_cast<int32_t>(o->size());
            for (int32_t i = 0; i < n; ++i)
                TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i) =
                    TENG_LineRec{{(*o)[i], (*o)[(i + 1) % n]}};
            ps.SubPath(owner).segCount = n;
        }
        PairAndLink(ps);
        int threes = 0;
        for (int32_t r = 0; r < ps.sidePairs.count; ++r) {
            const TENG_SidePair& head = ps.sidePairs.At<TENG_SidePair>(r);
            if (head.groupSize == 0 || head.groupIndex != 1)
                continue;
            threes += head.groupSize == 3 ? 1 : 0;
            for (int32_t m = r + 1; m < r + head.groupSize; ++m) {
                const TENG_SidePair& p = ps.sidePairs.At<TENG_SidePair>(m);
                const double dot = (p.point2.x - p.point1.x) * (head.point2.x - head.point1.x) +
                                   (p.point2.y - p.point1.y) * (head.point2.y - head.point1.y);
                EXPECT_EQ(p.dir * head.dir, dot > 0 ? 1 : -1)
                    << k.what << ": sub-path " << p.subPath << " against " << head.subPath;
            }
        }
        EXPECT_EQ(threes, 1) << k.what;
    }
}

TEST(TENG_SidePairSequenceTest, CrossingOnTheFollowerRecordIsDropped)
{
    TENG_PathSet ps(kPairSteps);
    AddSquare(ps, 0, 0, 10);
    AddSquare(ps, 10, 0, 10);
    // A thin bar across the shared edge x = 10.
    TENG_PathSet::BeginSubPath(ps);
    const TENG_Point bar[4] = {{5, 4}, {5, 6}, {15, 6}, {15, 4}};
    for (int i = 0; i < 4; ++i)
        TENG_AppendIndexedRecord(ps.segments, ps.lines, 2, i) = TENG_LineRec{{bar[i], bar[(i + 1) % 4]}};
    ps.SubPath(2).segCount = 4;
    PairAndLink(ps);
    int32_t dropped = -1;
    TENG_ApplyCrossingsToPairs(ps, 0.03, 0.03, dropped);
    EXPECT_EQ(dropped, 2);
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        const TENG_Crossing& c = ps.Crossing(k);
        if (c.cldl == -2) {
            EXPECT_EQ(c.spath[0], 1);
            EXPECT_EQ(c.spath[1], 2);
        }
    }
}

TEST_F(TENG_SidePairGroupTest, SequencingPutsRecordsBackToBack)
{
    AddGroup({0, 1}, 0.1, 0.5);
    AddGroup({0, 2}, 0.5 - 1e-11, 0.8);  // overlaps the first by less than 1e-10
    AddGroup({1, 2}, 0.0, 0.05);          // sub-path 1 and 2: unrelated
    Link();
    TENG_SequenceSidePairs(ps, 0.03, 1e-9);
    const TENG_SidePair& a = ps.sidePairs.At<TENG_SidePair>(0);
    const TENG_SidePair& b = ps.sidePairs.At<TENG_SidePair>(2);
    EXPECT_DOUBLE_EQ(a.t2, 0.5);
    EXPECT_NEAR(b.t1, 0.5 + 1e-10, 1e-15);  // 1e-9 of a 10-point side
    EXPECT_GT(b.t1, a.t2);
    EXPECT_DOUBLE_EQ(b.t2, 0.8);
    EXPECT_DOUBLE_EQ(b.point1.x, 10 * b.t1);
    // Sub-path 2 holds two records that do not overlap: unchanged.
    EXPECT_DOUBLE_EQ(ps.sidePairs.At<TENG_SidePair>(5).t1, 0.0);
    EXPECT_DOUBLE_EQ(ps.sidePairs.At<TENG_SidePair>(3).t1, 0.5 - 1e-11);
}

}  // namespace
