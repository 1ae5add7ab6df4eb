// The outlines traced near bands within one trap-building pass: a band that
// meets outlines an earlier band traced gets them from the memo, with the
// same sub-paths and the same arcs stamped as a fresh walk gives, and the
// walks over a page grow with the page, not with the bands times the
// outlines each one meets.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_OutlineMemo.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
#include "TENG/trapgen/TENG_WalkScratch.h"
#include "TENG_InsertionTestSupport.h"

namespace {

TENG_PathSet MemoSet() { return TENG_PathSet{TENG_PathSetSteps{20, 200, 200, 100, 50, 50, 50, 50, 50, 50, 50, 50}}; }

// A band: the box, the region followed and the arc its trace starts on.
struct MemoBand {
    TENG_Box box;
    int32_t region, arc;
};

// What a trace near a band gave: the status, every sub-path's record fields
// and points in order, and the arcs left with the walk's stamp.
struct MemoTrace {
    int status = 0;
    std::vector<double> geometry;
    std::vector<int32_t> stamped;

    bool operator==(const MemoTrace& o) const
    {
        return status == o.status && geometry == o.geometry && stamped == o.stamped;
    }
};

MemoTrace TraceBand(TENG_EngineContext& c, const MemoBand& b)
{
    TENG_PathSet band = MemoSet();
    TENG_AddBoxSubPath(b.box, band);
    TENG_PathSet out = MemoSet();
    const uint16_t stamp = TENG_NextWalkStamp(c);
    MemoTrace t;
    t.status = TENG_TraceRegionNearBand(b.region, c, out, c.arcTable.At(b.arc).spath, b.arc, stamp, band);
    for (int32_t i = 0; i < out.subPathCount; ++i) {
        const TENG_SubPath& sp = out.SubPath(i);
        t.geometry.insert(t.geometry.end(), {double(sp.segCount), double(sp.closure), double(sp.flags2)});
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const TENG_Segment& seg = out.Segment(sp.firstSeg + k);
            t.geometry.insert(t.geometry.end(), {double(seg.owner - i), double(seg.index)});
            if (seg.geom > 0) {
                for (const TENG_Point& p : out.Line(seg.geom).p)
                    t.geometry.insert(t.geometry.end(), {p.x, p.y});
            } else {
                for (const TENG_Point& p : out.Curve(-seg.geom).p)
                    t.geometry.insert(t.geometry.end(), {p.x, p.y});
            }
        }
    }
    for (int32_t a = 0; a < c.arcTable.Count(); ++a)
        if (c.arcTable.At(a).visitStamp == stamp)
            t.stamped.push_back(a);
    return t;
}

// Every band traced with the memo closed and then open (as a pass opens it):
// the same traces both ways; returns the arcs the open walks stepped onto.
int64_t CompareTraces(TENG_EngineContext& c, const std::vector<MemoBand>& bands, int64_t& closedWork)
{
    TENG_OutlineMemo& memo = TENG_WalkScratch::Of(c).outlines;
    std::vector<MemoTrace> fresh;
    const int64_t before = TENG_RegionWalkCounters().outlineArcs;
    for (const MemoBand& b : bands)
        fresh.push_back(TraceBand(c, b));
    closedWork = TENG_RegionWalkCounters().outlineArcs - before;
    memo.Open();
    const int64_t opened = TENG_RegionWalkCounters().outlineArcs;
    for (std::size_t i = 0; i < bands.size(); ++i)
        EXPECT_TRUE(TraceBand(c, bands[i]) == fresh[i]) << "band " << i;
    const int64_t work = TENG_RegionWalkCounters().outlineArcs - opened;
    EXPECT_GT(memo.Replayed(), 0);
    memo.Close();
    return work;
}

} // namespace

TEST(TENG_OutlineMemo, BandsAlongRowsOfCellsWalkEachCellOnce)
{
    // side x side squares of 4 points, 10 apart, of one object; along each
    // row bands grow from its first square to each further one.
    for (const int side : {6, 12}) {
        SCOPED_TRACE(side);
        TENG_InsertionPage page(1, 200, 200);
        page.Begin();
        for (int r = 0; r < side; ++r)
            for (int k = 0; k < side; ++k)
                page.Rect(20 + 10 * k, 20 + 10 * r, 24 + 10 * k, 24 + 10 * r);
        page.Insert({0.5f}, {1});
        TENG_EngineContext& c = page.c;
        std::vector<MemoBand> bands;
        for (int r = 0; r < side; ++r) {
            const int32_t arc = TENG_Ring(c, r * side).FirstArc(true);
            ASSERT_GE(arc, 0);
            for (int k = 0; k < side; ++k)
                bands.push_back({TENG_Box{21, 23 + 10.0 * k, 21 + 10.0 * r, 23 + 10.0 * r}, c.arcTable.At(arc).right,
                                 arc});
        }
        int64_t closed = 0;
        const int64_t open = CompareTraces(c, bands, closed);
        const int64_t squares = side * side;
        // Each band walks its own start square, and each square is walked
        // once (a square that nothing crosses is one arc); without the memo
        // every band walks every square its box's net cells hold.
        EXPECT_EQ(open, static_cast<int64_t>(bands.size()) + squares);
        EXPECT_GE(closed, 4 * open);
    }
}

TEST(TENG_OutlineMemo, TracesEqualFreshWalksWhereOutlinesMeet)
{
    // Pages where outlines share nodes, so that a step chooses among several
    // boundaries and the outlines an earlier trace of the same band stamped
    // change what a later one walks: two objects of random rectangles over
    // each other, and a chequerboard of one object whose squares touch at
    // their corners. Bands around every visible boundary arc, each asked
    // twice.
    for (const bool chequerboard : {false, true}) {
        SCOPED_TRACE(chequerboard ? "chequerboard" : "rectangles");
        TENG_InsertionPage page(2, 200, 200);
        if (chequerboard) {
            page.Begin();
            for (int r = 0; r < 8; ++r)
                for (int k = r % 2; k < 8; k += 2)
                    page.Rect(20 + 10 * k, 20 + 10 * r, 30 + 10 * k, 30 + 10 * r);
            page.Insert({0.4f, 0.0f}, {1, 0});
        } else {
            std::mt19937 rng(143);
            std::uniform_int_distribution<int> cell(0, 30), size(2, 12);
            for (const float tint : {0.4f, 0.8f}) {
                page.Begin();
                for (int i = 0; i < 25; ++i) {
                    const double x = 5.0 * cell(rng), y = 5.0 * cell(rng);
                    page.Rect(x, y, x + size(rng), y + size(rng));
                }
                page.Insert({tint, 0.0f}, {1, 0});
            }
        }
        TENG_EngineContext& c = page.c;
        std::vector<MemoBand> bands;
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            if (!TENG_IsVisibleBoundary(c, a, false, false, false))
                continue;
            const TENG_Point& p = c.arcTable.At(a).point;
            for (const int32_t region : {c.arcTable.At(a).right, c.arcTable.At(a).left}) {
                const MemoBand b{TENG_Box{p.x - 12, p.x + 12, p.y - 12, p.y + 12}, region, a};
                bands.push_back(b);
                bands.push_back(b);
            }
        }
        ASSERT_GT(bands.size(), 100u);
        int64_t closed = 0;
        const int64_t open = CompareTraces(c, bands, closed);
        EXPECT_LT(open, closed);
    }
}

TEST(TENG_OutlineMemo, KeptTraceIsReplayedOnlyUnderTheStampsItRead)
{
    // A square under another that overlaps it: the walk round the upper one
    // reads, where their outlines cross, the stamps of the lower one's arcs.
    TENG_InsertionPage page(1, 200, 200);
    page.Begin();
    page.Rect(20, 20, 40, 40);
    page.Insert({0.3f}, {1});
    page.Begin();
    page.Rect(30, 30, 50, 50);
    page.Insert({0.8f}, {1});
    TENG_EngineContext& c = page.c;
    const int32_t first = TENG_Ring(c, 0).FirstArc(true), second = TENG_Ring(c, 1).FirstArc(true);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const int32_t region = c.arcTable.At(second).right;
    auto stampFirst = [&](uint16_t stamp) {
        for (int32_t a = 0; a < c.arcTable.Count(); ++a)
            if (c.arcTable.At(a).spath == 0)
                c.arcTable.At(a).visitStamp = stamp;
    };
    TENG_OutlineMemo& memo = TENG_WalkScratch::Of(c).outlines;
    memo.Open();
    // Kept with the first square stamped.
    uint16_t stamp = TENG_NextWalkStamp(c);
    stampFirst(stamp);
    TENG_PathSet walked = MemoSet();
    int32_t walkedArcs = 0;
    int ok = 0;
    {
        TENG_OutlineMemo::Record record(memo, c);
        ok = TENG_TraceRegionOutline(region, c, walked, 1, second, stamp, walkedArcs, 0, nullptr);
        record.Keep(region, 1, second, ok, walked, walked.subPathCount - 1, walkedArcs, 0.0);
    }
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(memo.Recorded(), 1);

    // A fresh stamp leaves the first square unstamped: not replayed.
    stamp = TENG_NextWalkStamp(c);
    TENG_PathSet replayed = MemoSet();
    int32_t replayedArcs = 0;
    EXPECT_EQ(memo.Replay(c, region, 1, second, stamp, replayed, replayedArcs), -1);
    EXPECT_EQ(replayed.subPathCount, 0);

    // Stamped again as when it was kept: the same sub-path, arc count and
    // stamps.
    stamp = TENG_NextWalkStamp(c);
    stampFirst(stamp);
    EXPECT_EQ(memo.Replay(c, region, 1, second, stamp, replayed, replayedArcs), 1);
    EXPECT_EQ(replayedArcs, walkedArcs);
    ASSERT_EQ(replayed.subPathCount, 1);
    ASSERT_EQ(replayed.SubPath(0).segCount, walked.SubPath(0).segCount);
    for (int32_t k = 0; k < walked.SubPath(0).segCount; ++k) {
        const TENG_Segment& w = walked.Segment(walked.SubPath(0).firstSeg + k);
        const TENG_Segment& r = replayed.Segment(replayed.SubPath(0).firstSeg + k);
        ASSERT_EQ(w.geom > 0, r.geom > 0);
        if (w.geom > 0) {
            EXPECT_EQ(std::memcmp(&walked.Line(w.geom), &replayed.Line(r.geom), sizeof(TENG_LineRec)), 0) << k;
        }
    }
    for (int32_t a = 0; a < c.arcTable.Count(); ++a)
        if (c.arcTable.At(a).spath == 1 && TENG_IsVisibleBoundary(c, a, false, true, false)) {
            EXPECT_EQ(c.arcTable.At(a).visitStamp, stamp) << a;
        }
    // Closed, the memo replays nothing.
    memo.Close();
    EXPECT_EQ(memo.Replay(c, region, 1, second, stamp, replayed, replayedArcs), -1);
}
