// Splits whose begin points nearly coincide: an arc shorter than 50 x
// epsilon is zero length, one shorter than the base tolerance is a short arc
// whose crossings join one cluster, one up to three base tolerances is short
// when its crossings share a cluster already; with the next begin, across
// the closing point, and by inheritance from a short arc.

#include <gtest/gtest.h>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrialJournals.h"

namespace {

// A square spath of 4 lines, 100 a side (bottom edge first, from (0, 0) to
// (100, 0)); base tolerance 0.03, so 50 x epsilon is about 1e-9.
class TENG_ArcSplitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 4, 1000, 1000, 100);
        c.InitForPage(1, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, 1.0, 1.0);
        c.pardlim = 0.03;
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
    // A new context for the next case of a table.
    void Fresh()
    {
        TearDown();
        c.~TENG_EngineContext();
        new (&c) TENG_EngineContext();
        SetUp();
    }

    // A crossing record on the bottom edge at x, ungrouped; its index.
    int32_t Crossing()
    {
        TENG_CrossingPoint p{};
        p.spath[0] = 0;
        p.spath[1] = -1;
        p.arc[0] = p.arc[1] = -1;
        p.arcbeg[0] = p.arcbeg[1] = -1;
        p.cluster = -1;
        c.crossingPoints.Append<TENG_CrossingPoint>(p);
        return c.crossingPoints.count - 1;
    }

    // Splits at x with a new crossing record, or with the record given.
    int32_t SplitAt(double x, int32_t xp = -1)
    {
        TENG_PathPosition p{0, TENG_WholeCurve, x / 100.0};
        TENG_Ring ring(c, 0);
        if (xp < 0)
            xp = Crossing();
        return ring.SplitArc(ring.FindArcAtPosition(p), p, TENG_Point{x, 0.0}, xp, 0);
    }

    TENG_ArcRecord& ArcAt(double x)
    {
        TENG_Ring ring(c, 0);
        return c.arcTable.At(ring.FindArcAtPosition(TENG_PathPosition{0, TENG_WholeCurve, x / 100.0}));
    }

    TENG_EngineContext c;
};

TEST_F(TENG_ArcSplitTest, GapsAfterTheBeginAtTheToleranceEdges)
{
    struct Case {
        double gap;
        bool clustered;  // the two crossings share a cluster before the split
        int16_t spec, incl;
        bool joined;
    } cases[] = {
        {5e-10, false, -1, 0, false},  {2e-9, false, 0, 1, true},   {0.0299, false, 0, 1, true},
        {0.0301, false, 0, 0, false},  {0.0301, true, 0, 1, true},  {0.0899, true, 0, 1, true},
        {0.0901, true, 0, 0, true},
    };
    for (const Case& k : cases) {
        Fresh();
        const int32_t first = SplitAt(10.0);  // re-base: the one arc now begins at 10
        const int32_t xp = c.arcTable.At(first).xp;
        const int32_t next = Crossing();
        if (k.clustered)
            c.clusters.Join(xp, next, c.crossingPoints);
        SplitAt(10.0 + k.gap, next);
        const TENG_ArcRecord& l = c.arcTable.At(first);
        EXPECT_EQ(l.spec, k.spec) << k.gap;
        EXPECT_EQ(l.incl, k.incl) << k.gap;
        EXPECT_EQ(TENG_SameCrossingCluster(c, xp, xp + 1), k.joined) << k.gap;
        EXPECT_EQ(c.Spath(0).arcCount, 2);
    }
}

TEST_F(TENG_ArcSplitTest, NearTheNextBeginMarksTheNewArc)
{
    SplitAt(10.0);
    const int32_t at50 = SplitAt(50.0);
    const int32_t q = SplitAt(49.98);
    EXPECT_EQ(c.arcTable.At(q).incl, 1);
    EXPECT_TRUE(TENG_SameCrossingCluster(c, c.arcTable.At(at50).xp, c.arcTable.At(q).xp));
    const int32_t far = SplitAt(30.0);
    EXPECT_EQ(c.arcTable.At(far).incl, 0);
    const int32_t zero = SplitAt(30.0 - 1e-10);  // zero length up to the begin at 30
    EXPECT_EQ(c.arcTable.At(zero).spec, -1);
}

TEST_F(TENG_ArcSplitTest, ASplitJustBeforeTheOnlyBeginMarksTheNewFirstArc)
{
    const int32_t l = SplitAt(50.0);
    const int32_t q = SplitAt(49.98);
    EXPECT_EQ(c.Spath(0).firstArc, q);
    EXPECT_EQ(c.arcTable.At(q).incl, 1);
    EXPECT_EQ(c.arcTable.At(l).incl, 0);  // the long arc round the spath stays
    EXPECT_TRUE(TENG_SameCrossingCluster(c, c.arcTable.At(l).xp, c.arcTable.At(q).xp));
}

TEST_F(TENG_ArcSplitTest, SplittingAShortArcJoinsItsEnds)
{
    const int32_t l = SplitAt(10.0);
    SplitAt(60.0);
    c.arcTable.At(l).incl = 1;
    const int32_t q = SplitAt(30.0);
    EXPECT_EQ(c.arcTable.At(q).incl, 1);  // inherited
    EXPECT_TRUE(TENG_SameCrossingCluster(c, c.arcTable.At(l).xp, c.arcTable.At(q).xp));
    EXPECT_EQ(ArcAt(20.0).index, l);
}

} // namespace

namespace {

TEST_F(TENG_ArcSplitTest, ArcsAwayFromBegins)
{
    const int32_t first = SplitAt(10.0);
    const int32_t second = SplitAt(50.0);
    struct Case {
        double x, d;
        int32_t arc;
    } cases[] = {{30.0, 0.05, first}, {10.01, 0.05, -1}, {49.99, 0.05, -1}, {49.99, 0.0, first},
                 {50.5, 0.05, second}, {10.01, 0.001, first}};
    for (const Case& k : cases) {
        const TENG_PathPosition p{0, TENG_WholeCurve, k.x / 100.0};
        EXPECT_EQ(TENG_FindArcAwayFromBegins(c, 0, p, TENG_Point{k.x, 0.0}, k.d), k.arc) << k.x << " " << k.d;
    }
}

} // namespace
