// Arc rings of the planar map: the paged arc table and its journal, the
// re-base of a fresh ring, splits before every begin, the position index of
// long rings against a linear search, and rollback of a trial insertion.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_RingIndex.h"
#include "TENG/core/TENG_TrialJournals.h"

namespace {

TENG_PathPosition RingPos(double value)
{
    // Whole segments with the chord parameter as the fraction.
    TENG_PathPosition p;
    p.seg = static_cast<int32_t>(value);
    p.pos = TENG_WholeCurve;
    p.t = value - p.seg;
    return p;
}

// A context (arc pages of 16 arcs) holding one square spath of 4 lines,
// 100 points a side, with a fresh ring for region 1.
class TENG_RingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 4, 1000, 1000, 100);
        c.InitForPage(1, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, 1.0, 1.0);
        const TENG_Point corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (int i = 0; i < 4; ++i) {
            c.lines.Append<TENG_LineRec>(TENG_LineRec{{corners[i], corners[(i + 1) % 4]}});
            c.segments.Append<TENG_Segment>(TENG_Segment{0, i, i + 1});
        }
        TENG_SpathRecord& s = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
        s.path.segCount = 4;
        s.path.firstSeg = 0;
        s.context = &c;
        c.subPathCount = 1;
        TENG_InitSpathRing(c, 1, 0);
    }
    void TearDown() override { TENG_EngineGlobals::ResetForTests(); }

    int32_t SplitAt(double value, int32_t xp = -1)
    {
        TENG_Ring ring(c, 0);
        const int32_t arc = ring.FindArcAtPosition(RingPos(value));
        return ring.SplitArc(arc, RingPos(value), TENG_Point{value, 0.0}, xp, 0);
    }

    // The arc at a position found by a walk over the ring: the last whose
    // begin lies at or before it.
    int32_t ArcAtByWalk(double v)
    {
        int32_t found = c.Spath(0).lastArc;
        for (int32_t a = c.Spath(0).firstArc; a >= 0; a = c.arcTable.At(a).next)
            if (TENG_PositionValue(c.arcTable.At(a).position) <= v)
                found = a;
        return found;
    }

    std::vector<double> Begins()
    {
        std::vector<double> out;
        for (int32_t a = c.Spath(0).firstArc; a >= 0; a = c.arcTable.At(a).next)
            out.push_back(TENG_PositionValue(c.arcTable.At(a).position));
        return out;
    }

    TENG_EngineContext c;
};

TEST_F(TENG_RingTest, FreshRingStartsAtTheSpathStart)
{
    const TENG_ArcRecord& a = c.arcTable.At(0);
    EXPECT_EQ(c.arcTable.Count(), 1);
    EXPECT_EQ(a.arcbeg, 0);
    EXPECT_EQ(a.right, 1);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(a.xp, -1);
    EXPECT_EQ(a.point.x, 0.0);
    EXPECT_EQ(a.point.y, 0.0);
    EXPECT_EQ(a.position.pos, TENG_WholeCurve);
    EXPECT_EQ(c.Spath(0).arcCount, 1);
    EXPECT_EQ(c.Spath(0).positionIndex, -1);
}

TEST_F(TENG_RingTest, FirstCrossingRebasesTheOnlyArc)
{
    EXPECT_EQ(SplitAt(2.0, 7), 0);
    EXPECT_EQ(c.arcTable.Count(), 1);
    EXPECT_EQ(c.Spath(0).arcCount, 1);
    EXPECT_EQ(c.arcTable.At(0).arcbeg, 1);
    EXPECT_EQ(c.arcTable.At(0).xp, 7);
    EXPECT_EQ(Begins(), std::vector<double>{2.0});
}

TEST_F(TENG_RingTest, SplitBeforeEveryBeginMakesANewFirstArc)
{
    SplitAt(2.0);
    TENG_Ring ring(c, 0);
    EXPECT_EQ(ring.FindArcAtPosition(RingPos(0.5)), 0);  // before every begin: the last arc
    const int32_t q = SplitAt(0.5);
    EXPECT_EQ(q, 1);
    EXPECT_EQ(c.Spath(0).firstArc, 1);
    EXPECT_EQ(c.Spath(0).lastArc, 0);
    EXPECT_EQ(c.arcTable.At(1).arcbeg, 2);
    EXPECT_EQ(c.arcTable.At(1).right, 1);
    EXPECT_EQ(Begins(), (std::vector<double>{0.5, 2.0}));
    // The old arc keeps 2.0 to the end and wraps to 0.5.
    EXPECT_EQ(ring.FindArcAtPosition(RingPos(0.25)), 0);
    EXPECT_EQ(ring.FindArcAtPosition(RingPos(3.9)), 0);
    EXPECT_EQ(ring.FindArcAtPosition(RingPos(1.0)), 1);
    EXPECT_EQ(ring.FindArcAtPosition(RingPos(2.0)), 0);
    EXPECT_EQ(ring.Successor(0), 1);
    EXPECT_EQ(ring.FindArcIndex(2), 1);
    EXPECT_EQ(ring.FindArcIndex(1, 1), 0);
    EXPECT_EQ(ring.FindArc(9), nullptr);
}

TEST_F(TENG_RingTest, LiveWalksSkipShortArcs)
{
    SplitAt(1.0);
    SplitAt(2.0);
    SplitAt(3.0);  // arcs 0 (1.0), 1 (2.0), 2 (3.0)
    TENG_Ring ring(c, 0);
    c.arcTable.At(1).incl = 1;
    EXPECT_EQ(ring.NextArc(0, true), 2);
    EXPECT_EQ(ring.NextArc(2, true), 0);  // wraps
    EXPECT_EQ(ring.PreviousArc(2, true), 0);
    EXPECT_EQ(ring.NextArc(0, false), 1);
    c.arcTable.At(0).incl = 1;
    EXPECT_EQ(ring.FirstArc(true), 2);
    c.arcTable.At(2).incl = 1;
    EXPECT_EQ(ring.FirstArc(true), -1);
    EXPECT_EQ(ring.NextArc(0, true), -1);
}

// A live walk leaves hints past runs of short arcs: after each change to the
// ring (a hint's arc made short, arcs linked in after a long and a short
// arc and at the head, a rollback that makes short arcs long again) every
// live walk still finds what a walk along the links finds.
TEST_F(TENG_RingTest, LiveWalksAgreeWithTheLinksAfterEveryChange)
{
    for (int i = 0; i < 12; ++i)
        SplitAt(1.0 + i * 0.25);  // 12 arcs, begins 1.0 .. 3.75, arc i at 1.0 + i / 4
    TENG_Ring ring(c, 0);
    const auto plainNext = [this](int32_t arc) {
        int wraps = 0;
        for (int32_t a = arc;;) {
            a = c.arcTable.At(a).next;
            if (a < 0) {
                a = c.Spath(0).firstArc;
                ++wraps;
            }
            if (c.arcTable.At(a).incl <= 0)
                return a;
            if (wraps >= 2)
                return -1;
        }
    };
    const auto agree = [&](const char* step) {
        for (int32_t a = 0; a < c.arcTable.Count(); ++a)
            for (int twice = 0; twice < 2; ++twice)  // the second walk takes the hint
                EXPECT_EQ(ring.NextArc(a, true), plainNext(a)) << step << ", arc " << a;
    };
    // Short runs inside the ring and over its end (arcs 9 .. 11 and 0 .. 1).
    for (int32_t a : {3, 4, 5, 9, 10, 11, 0, 1})
        c.arcTable.At(a).incl = 1;
    agree("short runs");
    c.arcTable.At(6).incl = 1;  // the target of the hints past 3 .. 5
    agree("a hint's arc made short");
    c.arcTable.At(2).incl = 1;  // the target of the hints over the end
    agree("a wrapped hint's arc made short");
    SplitAt(3.1);  // inside arc 8, long, with short arcs after it: the new arc is long
    agree("an arc after a long one");
    SplitAt(1.3);  // inside arc 1, which is short
    agree("an arc after a short one");
    SplitAt(0.5);  // before every begin: at the head, behind the short last arc
    agree("an arc at the head");

    c.arcTable.BeginJournal(10);
    TENG_ResetSpathJournal(c, 100);
    for (int32_t a : {7, 8}) {
        c.arcTable.SaveArc(a);
        c.arcTable.At(a).incl = 1;
    }
    agree("every arc short but the new ones");
    c.arcTable.Rollback();
    TENG_RestoreSpaths(c);
    agree("rolled back");
    for (int32_t a = 0; a < c.arcTable.Count(); ++a)
        c.arcTable.At(a).incl = 1;
    agree("every arc short");
}

TEST_F(TENG_RingTest, PositionIndexFromTheTwentyFirstArc)
{
    // Splits in a scattered order, across several arc pages of 16.
    std::vector<double> values;
    for (int i = 0; i < 40; ++i)
        values.push_back(((i * 17) % 40) * 0.1 + 0.01);
    int32_t arcs = 1;
    for (double v : values) {
        SplitAt(v);
        arcs = c.Spath(0).arcCount;
        EXPECT_EQ(c.Spath(0).positionIndex >= 0, arcs >= 21) << arcs;
    }
    EXPECT_EQ(arcs, 40);  // the first split re-based
    EXPECT_EQ(c.ringIndexes.at(0).Size(), 40u);
    // Begins ascend along the ring, and every position finds the arc a
    // linear search finds: the last begin at or before it, else the last arc.
    const std::vector<double> begins = Begins();
    for (std::size_t i = 1; i < begins.size(); ++i)
        EXPECT_LT(begins[i - 1], begins[i]);
    // Two more begins where one lies already.
    SplitAt(values[3]);
    SplitAt(values[3]);
    EXPECT_EQ(c.ringIndexes.at(0).Size(), 42u);
    TENG_Ring ring(c, 0);
    for (int k = 0; k <= 400; ++k) {
        const double v = k * 0.01;
        const int32_t expected = ArcAtByWalk(v);
        EXPECT_EQ(ring.FindArcAtPosition(RingPos(v)), expected) << v;
        // A search from any arc of the ring ends at the same arc.
        for (int32_t a = c.Spath(0).firstArc; a >= 0; a = c.arcTable.At(a).next)
            ASSERT_EQ(ring.FindArcAtPosition(RingPos(v), a), expected) << v << " from " << a;
    }
}

// Outlines stacked one on another split an older ring again and again at the
// same places, in no order along it: many begins share a place, and the index
// takes most of them out of ring order.
TEST_F(TENG_RingTest, ARingSplitAgainAtTheSamePlacesFindsArcsAsAWalkDoes)
{
    std::vector<double> places;
    for (int i = 0; i < 39; ++i)
        places.push_back(((i * 23) % 39) * 0.1 + 0.05);
    for (int round = 0; round < 40; ++round)
        for (std::size_t i = 0; i < places.size(); ++i)
            SplitAt(places[(i * 7 + static_cast<std::size_t>(round)) % places.size()]);
    ASSERT_GE(c.Spath(0).positionIndex, 0);
    ASSERT_EQ(c.Spath(0).arcCount, 39 * 40);
    EXPECT_EQ(c.ringIndexes.at(0).Size(), 39u * 40u);
    const std::vector<double> begins = Begins();
    for (std::size_t i = 1; i < begins.size(); ++i)
        ASSERT_LE(begins[i - 1], begins[i]) << i;
    TENG_Ring ring(c, 0);
    for (int k = 0; k <= 400; ++k) {
        const double v = k * 0.01;
        ASSERT_EQ(ring.FindArcAtPosition(RingPos(v)), ArcAtByWalk(v)) << v;
    }
    for (double v : places)
        ASSERT_EQ(ring.FindArcAtPosition(RingPos(v)), ArcAtByWalk(v)) << v;
    // Every begin ID names its own arc, and an ID past the ring none.
    for (int32_t a = c.Spath(0).firstArc; a >= 0; a = c.arcTable.At(a).next) {
        ASSERT_EQ(ring.FindArcIndex(c.arcTable.At(a).arcbeg), a);
        ASSERT_EQ(ring.FindArcIndex(c.arcTable.At(a).arcbeg, c.Spath(0).lastArc), a);
    }
    EXPECT_EQ(ring.FindArcIndex(39 * 40 + 1), -1);
}

TEST_F(TENG_RingTest, ADroppedPositionIndexServesTheNextRingEmpty)
{
    for (int i = 0; i < 30; ++i)
        SplitAt(i * 0.1 + 0.05);
    ASSERT_GE(c.Spath(0).positionIndex, 0);
    ASSERT_EQ(c.ringIndexes.size(), 1u);
    // A rollback drops the index; the ring starts again and is split anew
    // at other places.
    c.Spath(0).positionIndex = -1;
    TENG_DropRingIndexes(c, 0);
    EXPECT_TRUE(c.ringIndexes.empty());
    TENG_InitSpathRing(c, 1, 0);
    c.Spath(0).positionIndex = -1;
    for (int i = 0; i < 24; ++i)
        SplitAt(3.95 - i * 0.15);
    ASSERT_EQ(c.Spath(0).positionIndex, 0);
    EXPECT_EQ(c.ringIndexes.at(0).Size(), static_cast<std::size_t>(c.Spath(0).arcCount));
    TENG_Ring ring(c, 0);
    for (int k = 0; k <= 400; ++k) {
        const double v = k * 0.01;
        const int32_t expected = ArcAtByWalk(v);
        ASSERT_EQ(ring.FindArcAtPosition(RingPos(v)), expected) << v;
    }
}

TEST_F(TENG_RingTest, RollbackRestoresArcsAndRingFields)
{
    SplitAt(1.0);
    SplitAt(2.0);
    SplitAt(3.0);
    const TENG_SpathRecord ringBefore = c.Spath(0);
    std::vector<TENG_ArcRecord> before;
    for (int32_t i = 0; i < c.arcTable.Count(); ++i)
        before.push_back(c.arcTable.At(i));

    c.arcTable.BeginJournal(10);
    TENG_ResetSpathJournal(c, 100);
    c.incrementalBase = 1;  // spath 0 lies below it
    SplitAt(2.5);
    SplitAt(2.7);
    SplitAt(0.5);
    for (int i = 0; i < 30; ++i)
        SplitAt(3.1 + i * 0.01);  // into a new arc page
    EXPECT_EQ(c.Spath(0).positionIndex, -1);  // no index in a trial
    std::vector<int32_t> saved;
    c.arcTable.JournalIndices(saved);
    EXPECT_EQ(saved, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(c.spathJournal.count, 1);  // one entry, the first state
    c.arcTable.Rollback();
    TENG_RestoreSpaths(c);
    EXPECT_EQ(std::memcmp(&c.Spath(0), &ringBefore, sizeof ringBefore), 0);
    EXPECT_EQ(Begins(), (std::vector<double>{1.0, 2.0, 3.0}));

    ASSERT_EQ(c.arcTable.Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&c.arcTable.At(i), &before[static_cast<std::size_t>(i)], sizeof(TENG_ArcRecord)), 0)
            << i;
    EXPECT_EQ(c.arcTable.JournalCount(), 0);
    // The arc table goes on from the checkpoint, reusing its pages.
    EXPECT_EQ(c.arcTable.NewArc().index, 3);
}

// An arc saved again within one journal keeps its first saved state; a
// journal begun later, or after a rollback, saves it anew.
TEST(TENG_ArcJournalTest, SavesEachArcOncePerJournal)
{
    TENG_ArcTable table;
    table.Init(4);
    for (int32_t i = 0; i < 3; ++i)
        table.NewArc().right = 10 + i;
    const auto change = [&table](int32_t i, int32_t right) {
        table.SaveArc(i);
        table.At(i).right = right;
    };

    table.BeginJournal(2);
    change(1, 50);
    change(1, 60);
    change(0, 70);
    change(1, 80);
    table.NewArc();
    change(3, 90);  // made since the checkpoint: dropped, never saved
    EXPECT_EQ(table.JournalCount(), 2);
    std::vector<int32_t> saved;
    table.JournalIndices(saved);
    EXPECT_EQ(saved, (std::vector<int32_t>{0, 1}));
    table.Rollback();
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.At(0).right, 10);
    EXPECT_EQ(table.At(1).right, 11);

    // Saved in the journal before, saved again after the rollback and in
    // the next journal.
    change(1, 55);
    EXPECT_EQ(table.JournalCount(), 1);
    table.BeginJournal(2);
    change(1, 65);
    change(2, 75);
    EXPECT_EQ(table.JournalCount(), 2);
    table.Rollback();
    EXPECT_EQ(table.At(1).right, 55);
    EXPECT_EQ(table.At(2).right, 12);
}

// The position index against a list of every entry in the order entered:
// a query answers the arc of the largest value at or below it, of equal
// values the one entered last. Entries come at the end, anywhere among
// equal values and below everything, so that the short array fills, is
// merged into the long one and fills again; every query is asked after each
// stretch of entries.
TEST(TENG_RingIndexTest, AnswersTheLastEnteredOfTheLargestValueAtOrBelow)
{
    TENG_RingIndex index;
    std::vector<std::pair<double, int32_t>> entered;
    const auto expected = [&entered](double q, int32_t otherwise) {
        int32_t arc = otherwise;
        double best = -std::numeric_limits<double>::infinity();
        for (const auto& [value, a] : entered)
            if (value <= q && value >= best) {
                best = value;
                arc = a;
            }
        return arc;
    };
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int32_t arc = 0;
    const auto enter = [&](double value) {
        index.Insert(value, arc, arc);
        entered.emplace_back(value, arc);
        ++arc;
    };
    for (int stretch = 0; stretch < 40; ++stretch) {
        for (int k = 0; k < 60; ++k) {
            switch (stretch % 4) {
            case 0:  // at the end
                enter(entered.empty() ? 0.0 : entered.back().first + 0.25 * next(2));
                break;
            case 3:  // below every entry
                enter(-1.0 - 0.5 * next(4));
                break;
            default:  // among the others, on a grid of quarters
                enter(0.25 * next(40));
            }
        }
        EXPECT_EQ(index.Size(), entered.size());
        for (int q = -16; q <= 200; ++q)
            ASSERT_EQ(index.LastAtOrBelow(0.125 * q, -7), expected(0.125 * q, -7))
                << "stretch " << stretch << " query " << 0.125 * q;
    }
    // Begin IDs: every arc was entered with its own as its begin.
    EXPECT_EQ(index.ArcOfBegin(0), 0);
    EXPECT_EQ(index.ArcOfBegin(arc - 1), arc - 1);
    EXPECT_EQ(index.ArcOfBegin(arc), -1);
}

// Hints and saved marks are kept by arc across many pages (16 arcs each):
// every arc finds its own hint, none of them touches an arc's fields, a
// rollback drops them all and puts back the arcs of every page, and a table
// set up again on pages given back starts with neither hints nor marks.
TEST(TENG_ArcJournalTest, HintsAndSavedMarksStayWithTheirArcsOnEveryPage)
{
    constexpr int32_t kArcs = 70;  // five pages, the last one part full
    TENG_ArcTable table;
    table.Init(4);
    for (int32_t i = 0; i < kArcs; ++i) {
        TENG_ArcRecord& a = table.NewArc();
        a.right = 1000 + i;
        a.left = -1 - i;
        a.next = i + 1;
        a.previous = i - 1;
    }
    const auto unchanged = [&table](int32_t i) {
        const TENG_ArcRecord& a = table.At(i);
        return a.index == i && a.right == 1000 + i && a.left == -1 - i && a.next == i + 1 && a.previous == i - 1 &&
               a.spec == 0 && a.visitStamp == 0;
    };
    for (int32_t i = 0; i < kArcs; ++i)
        table.SetLiveHint(i, 3 * i + 7, i % 3 == 0);
    for (int32_t i = 0; i < kArcs; ++i) {
        const TENG_ArcTable::LiveHint hint = table.FindLiveHint(i);
        EXPECT_EQ(hint.target, 3 * i + 7) << i;
        EXPECT_EQ(hint.wrapped, i % 3 == 0) << i;
        EXPECT_TRUE(unchanged(i)) << i;
    }
    table.DropLiveHint(33);
    EXPECT_EQ(table.FindLiveHint(33).target, -1);
    EXPECT_EQ(table.FindLiveHint(32).target, 3 * 32 + 7);
    EXPECT_EQ(table.FindLiveHint(34).target, 3 * 34 + 7);
    EXPECT_EQ(table.FindLiveHint(kArcs + 100).target, -1);  // past the pages

    // One arc of every page saved and changed twice, two arcs made.
    const std::vector<int32_t> changed{0, 17, 35, 50, 69};
    table.BeginJournal(2);
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t i : changed) {
            table.SaveArc(i);
            table.At(i).right = -5 - pass;
        }
    table.NewArc().right = 77;
    table.NewArc().right = 78;
    EXPECT_EQ(table.JournalCount(), 5);
    std::vector<int32_t> saved;
    table.JournalIndices(saved);
    EXPECT_EQ(saved, changed);
    table.Rollback();
    EXPECT_EQ(table.Count(), kArcs);
    for (int32_t i = 0; i < kArcs; ++i) {
        EXPECT_TRUE(unchanged(i)) << i;
        EXPECT_EQ(table.FindLiveHint(i).target, -1) << i;
    }

    // The next journal saves the same arcs anew.
    table.BeginJournal(2);
    for (int32_t i : changed)
        table.SaveArc(i);
    EXPECT_EQ(table.JournalCount(), 5);
    table.Rollback();

    // Set up again: the pages come back from the pool without the hints
    // (left at the epoch a fresh table starts with), and a journal of the
    // new table saves its arcs.
    table.Reset();
    for (int32_t i = 0; i < kArcs; ++i)
        table.NewArc();
    table.SetLiveHint(5, 9, true);
    table.SetLiveHint(60, 11, false);
    ASSERT_EQ(table.FindLiveHint(60).target, 11);
    table.Reset();
    for (int32_t i = 0; i < kArcs; ++i)
        table.NewArc();
    for (int32_t i = 0; i < kArcs; ++i)
        EXPECT_EQ(table.FindLiveHint(i).target, -1) << i;
    table.BeginJournal(2);
    for (int32_t i : changed)
        table.SaveArc(i);
    EXPECT_EQ(table.JournalCount(), 5);
}

} // namespace

namespace {

TEST_F(TENG_RingTest, ShortArcsBetweenClustersAreMarked)
{
    c.pardlim = 0.03;
    // Crossing points 0 .. 2 at 1.0, 1.0005 (0.05 further on the 100-point
    // side) and 3.0 of spath 0.
    const double at[3] = {1.0, 1.0005, 3.0};
    int32_t arcs[3];
    for (int k = 0; k < 3; ++k) {
        arcs[k] = SplitAt(at[k], k);
        TENG_CrossingPoint p{};
        p.spath[0] = 0;
        p.spath[1] = -1;
        p.arc[0] = arcs[k];
        p.arc[1] = -1;
        p.cluster = -1;
        c.crossingPoints.Append<TENG_CrossingPoint>(p);
    }
    struct MarkCase {
        double limit;
        int16_t incl;
    };
    for (const MarkCase& m : {MarkCase{0.09, 1}, MarkCase{0.01, -1}}) {
        for (int32_t a : arcs)
            c.arcTable.At(a).incl = 0;
        TENG_MarkShortArcsBetweenClusters(c, 0, 1, m.limit);
        EXPECT_EQ(c.arcTable.At(arcs[0]).incl, m.incl) << m.limit;  // 1.0 to 1.0005
        EXPECT_EQ(c.arcTable.At(arcs[1]).incl, 0);  // runs on to crossing 2
        EXPECT_EQ(c.arcTable.At(arcs[2]).incl, 0);  // wraps to crossing 0
    }
    // Crossings already in one cluster: nothing.
    for (int32_t a : arcs)
        c.arcTable.At(a).incl = 0;
    c.clusters.Join(0, 1, c.crossingPoints);
    TENG_MarkShortArcsBetweenClusters(c, 0, 1, 0.09);
    EXPECT_EQ(c.arcTable.At(arcs[0]).incl, 0);
}

} // namespace

// Ring comparisons take a whole segment's fraction without the division; the
// value must stay (piece - 1 + t) / pieces to the bit, the sign of a zero and
// a NaN included (index keys and sort keys are built from it). A position
// without pieces keeps its t as it is.
TEST(TENG_RingFractionTest, IsThePieceFractionToTheBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        TENG_PiecePos pos;
        double t;
        double fraction;  // worked by hand
        double value;     // 3 + fraction
    } cases[] = {
        {TENG_WholeCurve, 0.0, 0.0, 3.0},
        {TENG_WholeCurve, -0.0, 0.0, 3.0},  // (0 + -0) / 1 is +0
        {TENG_WholeCurve, 0.25, 0.25, 3.25},
        {TENG_WholeCurve, 1.0, 1.0, 4.0},
        {TENG_WholeCurve, 5e-324, 5e-324, 3.0},
        {TENG_WholeCurve, nan, nan, nan},
        {TENG_MakePiecePos(4, 3), 0.5, 0.625, 3.625},  // (2 + 0.5) / 4
        {TENG_MakePiecePos(4, 1), -0.0, 0.0, 3.0},
        {TENG_MakePiecePos(0, 0), -0.0, -0.0, 3.0},  // no pieces: t itself
    };
    for (const auto& k : cases) {
        TENG_PathPosition p;
        p.seg = 3;
        p.pos = k.pos;
        p.t = k.t;
        const double got = TENG_RingFraction(p);
        EXPECT_EQ(std::memcmp(&k.fraction, &got, sizeof(double)), 0)
            << "pos " << k.pos << " t " << k.t << " got " << got;
        const double ringValue = TENG_PositionValue(p);
        EXPECT_EQ(std::memcmp(&k.value, &ringValue, sizeof(double)), 0) << "pos " << k.pos << " t " << k.t;
    }
}
