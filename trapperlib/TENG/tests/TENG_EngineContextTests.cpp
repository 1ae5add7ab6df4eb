// The engine context: epsilon and grid of good and bad page boxes, table
// set-up and the image records of SetLimits, property interning, the
// constant-time ID set and the unsigned 16-bit stamps.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_IdSet.h"
#include "TENG/core/TENG_NetGrid.h"

namespace {

class TENG_EngineContextTest : public ::testing::Test {
protected:
    void SetUp() override { m_Context.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100); }
    void TearDown() override { TENG_EngineGlobals::ResetForTests(); }

    void InitBox(double x0, double y0, double x1, double y1, double cell = 1.0)
    {
        m_Context.InitForPage(4, 0.03, 1.0, 1.0, x0, y0, x1, y1, cell, cell);
    }

    TENG_EngineContext m_Context;
};

TEST_F(TENG_EngineContextTest, FreshContextAndLimits)
{
    TENG_EngineContext fresh;
    EXPECT_EQ(fresh.objects.count, 0);
    EXPECT_EQ(fresh.sameDirOverlapFactor, -1.0);
    EXPECT_EQ(fresh.incrementalHitId, 100000000);
    EXPECT_EQ(fresh.trialObjectId, 99999999);
    EXPECT_EQ(fresh.classBase, -1);
    EXPECT_EQ(fresh.driverSpathMark, -1);

    // Dummy records 0 of objects, lines and curves; a 1,000,000-byte cap on
    // the doubled step.
    EXPECT_EQ(m_Context.objects.count, 1);
    EXPECT_EQ(m_Context.lines.count, 1);
    EXPECT_EQ(m_Context.curves.count, 1);
    EXPECT_EQ(m_Context.subPaths.count, 0);
    EXPECT_EQ(m_Context.subPaths.recordSize, static_cast<int32_t>(sizeof(TENG_SpathRecord)));
    EXPECT_EQ(m_Context.lines.maxStep, 1000000 / static_cast<int32_t>(sizeof(TENG_LineRec)));
}

TEST_F(TENG_EngineContextTest, EpsilonAndGridOfPageBoxes)
{
    struct BoxCase {
        const char* name;
        double x0, y0, x1, y1;
        double epsilon;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const BoxCase cases[] = {
        {"all zero", 0.0, 0.0, 0.0, 0.0, 0.0},
        {"two million wide", -1e6, -1e6, 1e6, 1e6, 2e-7},
        {"letter", -1.0, -1.0, 613.0, 793.0, 7.94e-11},
        {"inverted", 100.0, 100.0, -100.0, -100.0, 1e-11},
        {"infinite corner", 0.0, 0.0, inf, 10.0, 1e-12},
        {"not a number", nan, 0.0, 20.0, nan, 2e-12},
        {"huge", -1e300, -1e300, 1e300, 1e300, 2e287},
        {"overflowing width", -1.7e308, 0.0, 1.7e308, 1.0, 1.7e295},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        InitBox(c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(std::isfinite(TENG_GetEpsilon()));
        EXPECT_NEAR(TENG_GetEpsilon(), c.epsilon, c.epsilon * 1e-9);
        EXPECT_EQ(m_Context.zeroTolerance, TENG_GetEpsilon());
        const TENG_NetGrid& g = m_Context.grid;
        EXPECT_GE(g.columns, 1);
        EXPECT_GE(g.rows, 1);
        EXPECT_LE(g.columns, TENG_NetGrid::kMaxCells);
        EXPECT_LE(g.rows, TENG_NetGrid::kMaxCells);
        EXPECT_EQ(g.cellTable.size(), static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows));
        EXPECT_EQ(m_Context.cellStamp.marks.size(), g.cellTable.size());
    }
}

TEST_F(TENG_EngineContextTest, PageGridCellsAndPageBox)
{
    InitBox(-1.0, -1.0, 613.0, 793.0);
    const TENG_NetGrid& g = m_Context.grid;
    EXPECT_EQ(g.columns, 614);
    EXPECT_EQ(g.rows, 794);
    EXPECT_EQ(g.CellAt(0.5, 0.5), TENG_MakeCellId(1, 1));
    EXPECT_EQ(g.CellAt(-50.0, 2.5), TENG_MakeCellId(3, 0));
    EXPECT_EQ(g.CellAt(1e9, 1e9), TENG_MakeCellId(793, 613));
    // Far points clamp to the last column or row. As 16-bit numbers column
    // 65636 would wrap to 100 and column 40001 to -25535 (the first column).
    EXPECT_EQ(g.CellAt(65635.0, 0.0), TENG_MakeCellId(1, 613));
    EXPECT_EQ(g.CellAt(40000.0, 0.5), TENG_MakeCellId(1, 613));
    EXPECT_EQ(g.CellAt(0.5, 65635.0), TENG_MakeCellId(793, 1));
    EXPECT_EQ(g.CellAt(std::nan(""), 0.0), TENG_MakeCellId(1, 0));
    double box[4];
    m_Context.GetPageBox(box);
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[1], 0.0);
    EXPECT_EQ(box[2], 612.0);
    EXPECT_EQ(box[3], 792.0);
    EXPECT_EQ(m_Context.regionColours.count, 1);
    EXPECT_EQ(m_Context.regionColours.recordSize, 16);
    EXPECT_EQ(m_Context.objectColours.recordSize, 16);
    EXPECT_EQ(m_Context.separationScratch[2].size(), 4u);
}

TEST_F(TENG_EngineContextTest, SetLimitsAgainReleasesImageRecords)
{
    auto image = std::make_shared<int>(7);
    m_Context.images.records.push_back({image, {}});
    m_Context.images.count = 1;
    EXPECT_EQ(image.use_count(), 2);
    m_Context.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 50);
    EXPECT_EQ(image.use_count(), 1);
    EXPECT_EQ(m_Context.images.count, 0);
    EXPECT_EQ(m_Context.images.capacity, 50);
    EXPECT_EQ(m_Context.images.limits[1], 50);
    EXPECT_EQ(m_Context.images.flag, 1);
    EXPECT_EQ(m_Context.objects.count, 1);
    // Destroying the context releases them as well.
    {
        TENG_EngineContext other;
        other.images.records.push_back({image, {}});
        EXPECT_EQ(image.use_count(), 2);
    }
    EXPECT_EQ(image.use_count(), 1);
}

TEST_F(TENG_EngineContextTest, InterningProperties)
{
    EXPECT_EQ(TENG_InternProperty(m_Context, -1, {1, 2}), -1);
    EXPECT_EQ(TENG_InternProperty(m_Context, -2, {}), -2);
    EXPECT_TRUE(m_Context.properties.records.empty());

    EXPECT_EQ(TENG_InternProperty(m_Context, 5, {1, 2, 3}), 0);
    EXPECT_EQ(TENG_InternProperty(m_Context, 5, {1, -3, 3}), 1);  // mask 0b101
    EXPECT_EQ(TENG_InternProperty(m_Context, 5, {1, 2}), 2);      // a prefix
    EXPECT_EQ(TENG_InternProperty(m_Context, 4, {1, 2, 3}), 3);
    EXPECT_EQ(TENG_InternProperty(m_Context, 5, {1, -3, 3}), 1);
    EXPECT_EQ(TENG_InternProperty(m_Context, 5, {1, 2, 3}), 0);
    EXPECT_EQ(m_Context.properties.records[1].mask, 0b101u);
    EXPECT_EQ(m_Context.properties.records[2].mask, 0b11u);
    // 32 entries or more: mask 0.
    EXPECT_EQ(TENG_InternProperty(m_Context, 5, std::vector<int32_t>(32, 1)), 4);
    EXPECT_EQ(m_Context.properties.records[4].mask, 0u);

    // The last object's property is set once.
    TENG_ObjectRecord& o = m_Context.objects.Append<TENG_ObjectRecord>(TENG_ObjectRecord{});
    o.description[TENG_kPropertyIndexWord] = TENG_kPropertyNotAssigned;
    TENG_SetLastObjectProperty(m_Context, 77, 4, {1, 2, 3});
    TENG_SetLastObjectProperty(m_Context, 88, 9, {});
    EXPECT_EQ(m_Context.Object(1).description[TENG_kPropertyIndexWord], 3);
    EXPECT_EQ(m_Context.Object(1).description[TENG_kPropertyValueWord], 77);
}

TEST(TENG_IdSetTest, InsertOnceUntilCleared)
{
    TENG_IdSet set;
    set.Init();
    set.Clear();
    EXPECT_EQ(set.Insert(5), 1);
    EXPECT_EQ(set.Insert(5), 0);
    EXPECT_EQ(set.Insert(5 + 128), 1);  // same bucket, chained
    EXPECT_EQ(set.Insert(5 + 256), 1);
    EXPECT_EQ(set.Insert(5 + 128), 0);
    set.Clear();
    EXPECT_EQ(set.Insert(5 + 128), 1);
    EXPECT_EQ(set.Insert(5), 1);
    EXPECT_EQ(set.entries.count, 2);
}

TEST(TENG_StampTest, StampsAbove32767AreFound)
{
    // Net marks: the stamp runs up to the limit 32768, then restarts at 1.
    TENG_NetStamp stamp;
    stamp.Init(2, 1);
    for (int i = 0; i < 32768; ++i)
        stamp.Next();
    EXPECT_EQ(stamp.stamp, 32768);
    EXPECT_TRUE(stamp.Visit(1));
    EXPECT_FALSE(stamp.Visit(1));
    EXPECT_EQ(stamp.Next(), 1);
    EXPECT_EQ(stamp.marks[1], 0);
    EXPECT_TRUE(stamp.Visit(1));

    // Spath visit stamps and object markers compare equal to counters up to 65535.
    TENG_SpathRecord spath{};
    TENG_ObjectRecord object{};
    for (int32_t counter : {32767, 32768, 40000, 65530, 65535}) {
        spath.visitStamp = static_cast<uint16_t>(counter);
        object.marker = static_cast<uint16_t>(counter);
        EXPECT_EQ(spath.visitStamp, counter);
        EXPECT_EQ(object.marker, counter);
    }
}

} // namespace
