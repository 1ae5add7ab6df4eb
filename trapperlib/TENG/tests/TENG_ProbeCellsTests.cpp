// The older spaths that a new object's outline never crossed: found through
// the net's spath lists of the covered cells, probed against the new object,
// and taken over by it when inside; the runs of cells skipped between two
// covered cells of a row, decided by their first spath.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_ProbeCells.h"
#include "TENG_RegionTestSupport.h"

namespace {

// Cells 50 wide from -1. The new object G is the rectangle 20..180 x
// 55..145 (rows 1 and 2, columns 0 to 3); the small squares of an older
// object lie in and around it, each starting in the cell named.
class TENG_ProbeCellsTest : public ::testing::Test {
protected:
    TENG_ProbeCellsTest() : page(1)
    {
        old = page.Object(1, 1);
        const struct {
            const char* name;
            double x, y, size;
        } squares[] = {
            {"inside, gap (1,1)", 60, 60, 20},
            {"outside, gap (1,2)", 110, 50, 2},    // below G, after an inside spath of the run
            {"outside, gap (2,1)", 60, 146, 2},   // above G, first of its run
            {"inside, gap (2,2)", 110, 110, 10},   // after an outside spath of the run
            {"left of the box, (1,0)", 5, 60, 10},
            {"inside, covered (1,3)", 160, 60, 10},
            {"inside, excluded (2,3)", 160, 110, 10},
        };
        for (const auto& q : squares)
            spaths[q.name] = page.Rect(old, q.x, q.y, q.x + q.size, q.y + q.size, old);
        // A sliver along G's left side: no probe point of it decides.
        edge = page.Polygon(old, {{20, 70}, {20, 90}}, old);
        g = page.Object(2, 2);
        page.Rect(g, 20, 55, 180, 145, g);
        excluded = {spaths["inside, excluded (2,3)"]};
    }

    int32_t RightOf(const std::string& name)
    {
        return page.c.arcTable.At(page.c.Spath(spaths[name]).firstArc).right;
    }

    TENG_RegionPage page;
    int32_t old = 0, g = 0, edge = 0;
    std::map<std::string, int32_t> spaths;
    std::vector<int32_t> excluded;
};

TEST_F(TENG_ProbeCellsTest, SkippedCellsAreDecidedByTheirFirstSpath)
{
    // Only the outline's cells: the middle columns of both rows are skipped.
    TENG_CellList covered;
    for (int32_t row : {1, 2})
        for (int32_t column : {0, 3})
            covered.cells.Append<TENG_CellId>(TENG_MakeCellId(row, column));
    covered.Sort();
    TENG_ProbeObjectCells(page.c, g, g, covered, excluded);
    const std::map<std::string, int32_t> expected = {
        {"inside, gap (1,1)", g},
        {"outside, gap (1,2)", g},  // the run was found inside: updated without a probe
        {"outside, gap (2,1)", old},
        {"inside, gap (2,2)", old},  // the run stopped at the outside spath
        {"left of the box, (1,0)", old},
        {"inside, covered (1,3)", g},
        {"inside, excluded (2,3)", old},
    };
    for (const auto& [name, region] : expected)
        EXPECT_EQ(RightOf(name), region) << name;
    // Undecided: the sliver's arcs are removed.
    EXPECT_EQ(page.c.arcTable.At(page.c.Spath(edge).firstArc).spec, -1);
    EXPECT_EQ(page.c.arcTable.At(page.c.Spath(spaths["inside, gap (1,1)"]).firstArc).left, g);
}

TEST_F(TENG_ProbeCellsTest, CellsListedByTheNetAreProbedOneByOne)
{
    TENG_CellList covered;
    TENG_NetObjectCells(page.c, g, covered, [this](double x, double y) {
        int32_t inside = 0;
        return TENG_PointInObject(x, y, page.c, g, inside) ? inside : -1;
    });
    TENG_ProbeObjectCells(page.c, g, g, covered, excluded);
    for (const auto& [name, spath] : spaths) {
        const bool inside = name.rfind("inside, ", 0) == 0 && name != "inside, excluded (2,3)";
        EXPECT_EQ(RightOf(name), inside ? g : old) << name;
    }
    EXPECT_EQ(page.c.arcTable.At(page.c.Spath(edge).firstArc).spec, -1);
}

TEST_F(TENG_ProbeCellsTest, LimitsCountedArcsAndUndecidedProbes)
{
    TENG_CellList covered;
    covered.cells.Append<TENG_CellId>(TENG_MakeCellId(1, 1));
    covered.cells.Append<TENG_CellId>(TENG_MakeCellId(2, 2));
    covered.Sort();
    // A spath whose arcs are all counted is left alone.
    TENG_SpathRecord& counted = page.c.Spath(spaths["inside, gap (1,1)"]);
    counted.countedArcs = counted.arcCount;
    // The limit below every older spath leaves them all alone.
    const double box[4] = {0, 200, 0, 200};
    int mode = TENG_kProbeEach, decided = -1;
    TENG_ProbeCellSpaths(TENG_MakeCellId(2, 2), page.c, 0, 0, excluded, box, mode, decided);
    EXPECT_EQ(RightOf("inside, gap (2,2)"), old);
    TENG_ProbeObjectCells(page.c, g, g, covered, excluded);
    EXPECT_EQ(RightOf("inside, gap (1,1)"), old);
    EXPECT_EQ(RightOf("inside, gap (2,2)"), g);
}

} // namespace
