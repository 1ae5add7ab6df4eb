// Side tables of the engine context: crossing clusters (join, add, merge,
// walks) with their journal, the table checkpoint and moving spaths.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TENG/core/TENG_CrossingClusters.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_TrialJournals.h"

namespace {

class TENG_SideTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        for (int i = 0; i < 10; ++i) {
            TENG_CrossingPoint p{};
            p.cluster = -1;
            p.type = i;
            c.crossingPoints.Append<TENG_CrossingPoint>(p);
        }
    }
    void TearDown() override { TENG_EngineGlobals::ResetForTests(); }

    int32_t ClusterOf(int32_t i) { return c.crossingPoints.At<TENG_CrossingPoint>(i).cluster; }
    std::vector<int32_t> Walk(int32_t group)
    {
        std::vector<int32_t> out;
        for (int32_t m = c.clusters.First(group); m >= 0; m = c.clusters.Next())
            out.push_back(m);
        return out;
    }
    void Join(int32_t i, int32_t j) { c.clusters.Join(i, j, c.crossingPoints); }

    TENG_EngineContext c;
};

TEST_F(TENG_SideTableTest, JoinAddAndWalk)
{
    Join(3, 5);
    EXPECT_EQ(Walk(0), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(c.clusters.Next(), -2);  // the walk ended
    EXPECT_TRUE(TENG_SameCrossingCluster(c, 3, 5));
    EXPECT_FALSE(TENG_SameCrossingCluster(c, 3, 3));
    EXPECT_FALSE(TENG_SameCrossingCluster(c, 3, 4));
    Join(6, 5);  // only 5 grouped
    Join(3, 7);  // only 3 grouped
    Join(5, 7);  // same group: nothing
    EXPECT_EQ(Walk(0), (std::vector<int32_t>{3, 5, 6, 7}));
    EXPECT_EQ(c.clusters.MemberCount(0), 4);
    EXPECT_EQ(c.clusters.MemberCount(1), -1);
    EXPECT_EQ(c.clusters.First(1), -1);
    EXPECT_EQ(c.clusters.Next(), -2);
}

TEST_F(TENG_SideTableTest, MergeOfThreeIntoTwoKeepsTheLargerGroup)
{
    Join(0, 1);  // group 0: two
    Join(2, 3);  // group 1: three
    Join(2, 4);
    Join(8, 9);  // group 2: the last group
    Join(1, 3);  // group 0 merges into group 1
    ASSERT_EQ(c.clusters.groups.count, 2);
    EXPECT_EQ(Walk(1), (std::vector<int32_t>{2, 3, 4, 0, 1}));
    // The last group moved into the freed slot 0 with its members.
    EXPECT_EQ(Walk(0), (std::vector<int32_t>{8, 9}));
    const int32_t expected[10] = {1, 1, 1, 1, 1, -1, -1, -1, 0, 0};
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(ClusterOf(i), expected[i]) << i;
}

TEST_F(TENG_SideTableTest, TrialRollbackRestoresClustersAndTables)
{
    Join(0, 1);
    Join(2, 3);
    Join(2, 4);
    auto bytes = [](const TENG_GVec& v) {
        return std::vector<unsigned char>(v.storage, v.storage + static_cast<std::size_t>(v.count) * v.recordSize);
    };
    const auto points = bytes(c.crossingPoints), groups = bytes(c.clusters.groups), links = bytes(c.clusters.links);
    TENG_TableCheckpoint checkpoint;
    checkpoint.Save(c);

    c.clusters.BeginJournal(c.crossingPoints);
    Join(1, 3);  // merge, group 0 freed
    Join(5, 6);  // a new group over a removed one's slot
    Join(7, 0);
    c.crossingPoints.Append<TENG_CrossingPoint>(TENG_CrossingPoint{});
    c.objects.Append<TENG_ObjectRecord>(TENG_ObjectRecord{});
    c.subPathCount = 3;
    c.clusters.Rollback();
    checkpoint.Restore(c);

    EXPECT_EQ(bytes(c.crossingPoints), points);
    EXPECT_EQ(bytes(c.clusters.groups), groups);
    EXPECT_EQ(bytes(c.clusters.links), links);
    EXPECT_EQ(c.objects.count, 1);
    EXPECT_EQ(c.subPathCount, 0);
}

TEST_F(TENG_SideTableTest, SpathJournalKeepsTheFirstStateAndMovesSpaths)
{
    TENG_SpathRecord& s = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
    s.arcCount = 1;
    s.positionIndex = -1;
    TENG_ResetSpathJournal(c, 100);
    TENG_JournalSpath(c, 0);
    c.Spath(0).arcCount = 5;
    TENG_JournalSpath(c, 0);
    EXPECT_EQ(c.spathJournal.count, 1);
    TENG_RestoreSpaths(c);
    EXPECT_EQ(c.Spath(0).arcCount, 1);
    EXPECT_EQ(c.spathJournal.count, 0);

    // A line spath moved by (10, -5).
    c.lines.Append<TENG_LineRec>(TENG_LineRec{{{1.0, 2.0}, {3.0, 4.0}}});
    c.segments.Append<TENG_Segment>(TENG_Segment{0, 0, 1});
    c.Spath(0).path.segCount = 1;
    c.Spath(0).path.firstSeg = 0;
    c.subPathCount = 1;
    const double m[6] = {1.0, 0.0, 0.0, 1.0, 10.0, -5.0};
    TENG_TransformSpaths(c, 0, -1, m);
    EXPECT_EQ(c.Line(1).p[0].x, 11.0);
    EXPECT_EQ(c.Line(1).p[0].y, -3.0);
    EXPECT_EQ(c.Line(1).p[1].x, 13.0);
    EXPECT_EQ(c.Line(1).p[1].y, -1.0);
}

} // namespace
