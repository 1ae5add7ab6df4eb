// Ordering the crossings of one insertion: the order table's key modes and
// ties, the rewrite of touching pairs, the nudging of an interleaved touching
// cluster, the open list of a walk, close-crossing flags and the ring-order
// fix with its wrap-around and its two error ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TENG/core/TENG_CrossingOrder.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// A context with two objects: spath 0, a square of 4 lines with 100-point
// sides (object 1), and spath 1, a second square shifted by (50, 50)
// (object 2). Spath 2 (object 2 too) collapses to the point (5, 5).
class TENG_CrossingOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 4, 1000, 1000, 100);
        c.InitForPage(1, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, 1.0, 1.0);
        AddSquare(0, 0, 100, 1);
        AddSquare(50, 50, 100, 2);
        const TENG_Point p{5, 5};
        AddSpath({p, p, p, p}, 2);
        for (int o = 1; o <= 2; ++o) {
            TENG_ObjectRecord& r = c.objects.Append<TENG_ObjectRecord>(TENG_ObjectRecord{});
            r.firstSpath = o - 1;
            r.spathCount = o;
        }
    }
    void TearDown() override { TENG_EngineGlobals::ResetForTests(); }

    void AddSquare(double x, double y, double side, int32_t object)
    {
        AddSpath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, object);
    }
    void AddSpath(std::vector<TENG_Point> corners, int32_t object)
    {
        const int32_t first = c.segments.count;
        const int32_t n = static_cast<int32_t>(corners.size());
        for (int32_t i = 0; i < n; ++i) {
            const int32_t line = c.lines.count;
            c.lines.Append<TENG_LineRec>(TENG_LineRec{{corners[i], corners[(i + 1) % n]}});
            c.segments.Append<TENG_Segment>(TENG_Segment{c.subPathCount, i, line});
        }
        TENG_SpathRecord& s = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
        s.path.segCount = n;
        s.path.firstSeg = first;
        s.context = &c;
        s.object = object;
        s.firstArc = -1;
        ++c.subPathCount;
    }

    static TENG_PathPosition At(double value)
    {
        TENG_PathPosition p;
        p.seg = static_cast<int32_t>(value);
        p.t = value - p.seg;
        return p;
    }

    // A crossing of spath a at ring value va (in segments) with spath b at vb.
    int32_t Cross(int32_t a, double va, int32_t b, double vb, int32_t type = 1, int32_t partner = -1)
    {
        TENG_Crossing x{};
        x.spath[0] = a;
        x.spath[1] = b;
        const TENG_PathPosition pa = At(va), pb = At(vb);
        x.seg[0] = pa.seg;
        x.seg[1] = pb.seg;
        x.bpart[0] = x.bpart[1] = TENG_WholeCurve;
        x.l[0] = pa.t;
        x.l[1] = pb.t;
        TENG_SubPathPointAt(x.xy[0], a, pa, c);
        x.xy[1] = x.xy[0];
        x.dir = type;
        x.partner = partner;
        x.cldl = -1;
        const int32_t i = c.crossings.count;
        c.crossings.Append<TENG_Crossing>(x);
        return i;
    }

    double Value(int32_t crossing, int side)
    {
        const TENG_Crossing& x = c.Crossing(crossing);
        const int s = side - 1;
        return x.seg[s] + x.l[s];
    }

    std::vector<int32_t> KeyOrder()
    {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < c.crossingEnds.count; ++k) {
            const TENG_CrossingEnd& e = c.CrossingEnd(k);
            out.push_back(e.ref * 10 + e.end);
        }
        return out;
    }

    TENG_EngineContext c;
};

TEST_F(TENG_CrossingOrderTest, KeyModesSkipMarkedCrossingsAndBreakTiesByIndex)
{
    Cross(0, 2.5, 1, 0.5);          // 0
    Cross(0, 0.5, 1, 3.5, 2, 2);    // 1, touching
    Cross(0, 0.5, 1, 3.25, -2, 1);  // 2, same place on A as 1
    Cross(1, 1.0, 1, 2.5);          // 3, a self crossing
    Cross(0, 1.0, 1, 1.0);          // 4, skipped
    c.Crossing(4).cldl = -2;

    struct Case {
        int mode;
        std::vector<int32_t> keys;  // crossing * 10 + side
        int32_t pairs;
    };
    const Case cases[] = {
        {1, {11, 21, 1, 31}, 1},
        {2, {11, 21, 1, 31, 32}, 1},
        {3, {11, 21, 1, 2, 31, 32, 22, 12}, 1},
    };
    for (const Case& k : cases) {
        int32_t pairs = -1;
        TENG_BuildCrossingOrder(c.crossings, c.crossings.count, c.crossingEnds, k.mode, pairs);
        EXPECT_EQ(KeyOrder(), k.keys) << "mode " << k.mode;
        EXPECT_EQ(pairs, k.pairs) << "mode " << k.mode;
    }
}

TEST_F(TENG_CrossingOrderTest, TouchingPairsAreRewrittenWithTheirSideBits)
{
    const int32_t a = Cross(0, 0.2, 1, 3.8, 2, 1);
    const int32_t b = Cross(0, 0.6, 1, 3.4, -2, 0);
    const int32_t d = Cross(0, 1.2, 1, 2.8, -2, 3);
    const int32_t e = Cross(0, 1.6, 1, 2.4, 2, 2);
    const int32_t plain = Cross(0, 2.5, 1, 0.5, -1);
    ASSERT_EQ(TENG_CleanTouchingPairs(c), 1);
    EXPECT_EQ(c.Crossing(a).dir, 14);
    EXPECT_EQ(c.Crossing(b).dir, 2);
    EXPECT_EQ(c.Crossing(d).dir, 6);
    EXPECT_EQ(c.Crossing(e).dir, 10);
    EXPECT_EQ(c.Crossing(plain).dir, -1);
    for (int32_t i : {a, b, d, e, plain})
        EXPECT_EQ(c.Crossing(i).cldl, -1) << i;
    EXPECT_EQ(c.crossingEnds.count, 4);
    EXPECT_EQ(Value(a, 1), 0.2);  // already in order: nothing moved
}

TEST_F(TENG_CrossingOrderTest, InterleavedTouchingClusterIsNudgedIntoPairs)
{
    // a, b, a', b' along spath 0, within the tolerance: a' must move before b.
    // Along spath 1 the pairs already follow each other.
    const int32_t a = Cross(0, 0.5000, 1, 3.20, 2, 2);
    const int32_t b = Cross(0, 0.5002, 1, 3.30, 2, 3);
    const int32_t a2 = Cross(0, 0.5004, 1, 3.25, -2, 0);
    const int32_t b2 = Cross(0, 0.5006, 1, 3.35, -2, 1);
    ASSERT_EQ(TENG_CleanTouchingPairs(c), 1);
    EXPECT_LT(Value(a, 1), Value(a2, 1));
    EXPECT_LT(Value(a2, 1), Value(b, 1));
    EXPECT_LT(Value(b, 1), Value(b2, 1));
    // The moved point lies on spath 0 at its new position.
    TENG_Point p;
    TENG_SubPathPointAt(p, 0, At(Value(a2, 1)), c);
    EXPECT_NEAR(c.Crossing(a2).xy[0].x, p.x, 1e-9);

    // The same cluster spread over more than the tolerance cannot be ordered.
    c.crossings.count = 0;
    Cross(0, 0.5, 1, 3.20, 2, 2);
    Cross(0, 0.6, 1, 3.30, 2, 3);
    Cross(0, 0.7, 1, 3.25, -2, 0);
    Cross(0, 0.8, 1, 3.35, -2, 1);
    EXPECT_EQ(TENG_CleanTouchingPairs(c), 0);
    EXPECT_EQ(c.crossingEnds.count, 0);
}

TEST(TENG_CrossingOrderOpenList, EnteringAndLeavingKeepOrderAndCounters)
{
    std::vector<int32_t> open;
    int32_t c1 = 0, c2 = 0;
    TENG_ToggleOpenSpath(7, true, true, open, c1, c2);   // like type 14 on side 1
    TENG_ToggleOpenSpath(8, true, false, open, c1, c2);  // like type 6
    TENG_ToggleOpenSpath(7, true, true, open, c1, c2);
    EXPECT_EQ(open, (std::vector<int32_t>{7, 8, 7}));
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(c2, 1);
    TENG_ToggleOpenSpath(7, false, false, open, c1, c2);  // like type 2 undoing 14
    EXPECT_EQ(open, (std::vector<int32_t>{8, 7}));
    EXPECT_EQ(c1, 1);
    TENG_ToggleOpenSpath(9, false, true, open, c1, c2);  // not open: nothing
    EXPECT_EQ(open, (std::vector<int32_t>{8, 7}));
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c2, 1);
}

TEST_F(TENG_CrossingOrderTest, CloseCrossingsAreFlaggedIncludingOverTheClose)
{
    Cross(0, 0.001, 1, 3.5);   // 0.1 pt after the start
    Cross(0, 1.0, 1, 3.0);
    Cross(0, 1.0005, 1, 2.9);  // 0.05 pt after the previous
    Cross(0, 3.999, 1, 2.5);   // 0.1 pt before the close
    Cross(1, 0.5, 0, 0.5);     // another spath ends the run
    int32_t pairs = 0;
    TENG_BuildCrossingOrder(c.crossings, c.crossings.count, c.crossingEnds, 1, pairs);
    int32_t c1 = 0, c2 = 0;
    TENG_CrossingEnd* keys = c.crossingEnds.Data<TENG_CrossingEnd>();
    ASSERT_EQ(TENG_MarkCloseCrossings(c, keys, c.crossingEnds.count, 0.3, c1, c2), 4);
    const int32_t want[4][2] = {{1, 0}, {0, 1}, {1, 0}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(keys[k].work[0], want[k][0]) << k;
        EXPECT_EQ(keys[k].work[1], want[k][1]) << k;
    }
}

TEST_F(TENG_CrossingOrderTest, CrossingRecordStartsUnlinked)
{
    const int32_t i = Cross(0, 1.25, 1, 2.5, -1);
    c.crossingPoints.Append<TENG_CrossingPoint>(TENG_CrossingPoint{});
    EXPECT_EQ(TENG_MakeCrossingRecord(c.crossingPoints, c.Crossing(i), i), 1);
    const TENG_CrossingPoint& r = c.crossingPoints.At<TENG_CrossingPoint>(1);
    EXPECT_EQ(r.spath[0], 0);
    EXPECT_EQ(r.spath[1], 1);
    EXPECT_EQ(r.arc[0], -1);
    EXPECT_EQ(r.arcbeg[1], -1);
    EXPECT_EQ(r.cluster, -1);
    EXPECT_EQ(r.type, -1);
    EXPECT_EQ(r.position[0].seg, 1);
    EXPECT_EQ(c.Crossing(i).cldl, 1);
}

TEST_F(TENG_CrossingOrderTest, RingOrderSeparatesTiesAndWrapsOnceOverTheClose)
{
    VX_LogCapture log;
    const double eps = 1e-9;
    Cross(0, 0.5, 1, 0.5);
    Cross(0, 2.0, 1, 1.5);
    Cross(0, 2.0, 1, 2.5);                   // a tie with the one before
    Cross(0, 4.0 - 1e-12, 1, 3.0);           // just before the close
    Cross(0, 4.0 - 1e-12, 1, 3.5);           // a tie there: pushed over the close
    int32_t pairs = 0;
    TENG_BuildCrossingOrder(c.crossings, c.crossings.count, c.crossingEnds, 1, pairs);
    ordnung_muss_sein_zwei(c, 0.03, eps);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GT(Value(2, 1), 2.0);
    EXPECT_LT(Value(2, 1), 2.0 + 1e-9);
    // The last crossing now lies just after the spath's start.
    EXPECT_EQ(c.Crossing(4).seg[0], 0);
    EXPECT_LT(c.Crossing(4).l[0], 1e-9);
    EXPECT_EQ(Value(0, 1), 0.5);
}

TEST_F(TENG_CrossingOrderTest, RingOrderOnACollapsedSpathEndsRoundAndRound)
{
    VX_LogCapture log;
    // Spath 2 has no length, so no crossing on it can move; keys given
    // against their positions.
    Cross(1, 0.5, 2, 1.0);
    Cross(1, 1.5, 2, 0.4);
    Cross(1, 2.5, 2, 0.2);
    Cross(0, 1.5, 1, 3.5);  // a run after it, left as it is
    c.crossingEnds.count = 0;
    for (int32_t i : {0, 1, 2})
        c.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{i, {0, 0}, 2});
    c.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{3, {0, 0}, 2});
    ordnung_muss_sein_zwei(c, 0.03, 1e-9);
    std::vector<std::wstring> texts;
    for (const auto& l : log.Lines())
        texts.push_back(l.text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), L"ERROR IN ordnung_muss_sein_zwei: A WHOLE LOOP IS NOT ENOUGH");
    EXPECT_EQ(texts.back(), L"ERROR IN ordnung_muss_sein_zwei: ROUND AND ROUND");
    EXPECT_EQ(Value(1, 2), 0.4);  // kept
}

} // namespace
