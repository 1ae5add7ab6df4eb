// Region identifiers: the external-ID map and its limit, generated IDs made
// and released stack-wise, colour classes, the grouping of regions that meet
// without a visible boundary, arc counts, and the re-labelling of arcs that
// border excluded objects.

#include <gtest/gtest.h>

#include <sstream>

#include "GLIB/GLIB_FatalException.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG_RegionTestSupport.h"
#include "testsupport/VX_Fatal.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TEST(TENG_RegionIds, IdMapOfUnsortedIds)
{
    TENG_RegionPage page(1);
    for (int32_t id : {5, 3, 9})
        page.Object(id, 1);
    genid2index(page.c);
    const std::vector<int32_t> expected = {-1, -1, -1, 2, -1, 1, -1, -1, -1, 3};
    EXPECT_EQ(page.c.regionTables.idMap, expected);
    EXPECT_EQ(TENG_GenIDToIndex(page.c, 9), 3);
    EXPECT_EQ(TENG_GenIDToIndex(page.c, 10), -1);  // at the map size: no object
    EXPECT_EQ(TENG_GenIDToIndex(page.c, -4), -1);

    int32_t out[3];
    const int32_t known[3] = {3, 5, 9};
    EXPECT_TRUE(TENG_GenIDsToIndices(page.c, 3, known, out));
    EXPECT_EQ(std::vector<int32_t>(out, out + 3), (std::vector<int32_t>{2, 1, 3}));
    const int32_t unknown[3] = {4, 12, 3};
    EXPECT_FALSE(TENG_GenIDsToIndices(page.c, 3, unknown, out));
    EXPECT_EQ(std::vector<int32_t>(out, out + 3), (std::vector<int32_t>{-1, -12, 2}));

    const int32_t regions[3] = {3, 0, -7};
    TENG_RegionIDsToGenIDs(page.c, 3, regions, out);
    EXPECT_EQ(std::vector<int32_t>(out, out + 3), (std::vector<int32_t>{9, 0, 7}));
}

// Ten objects: a largest ID of 50011 still makes the map; one of 50012 lies
// too far from the others for it, and the sorted pairs answer the same.
TEST(TENG_RegionIds, IdsTooFarApartForTheMapAnswerAsTheMapWould)
{
    for (int32_t largest : {50011, 50012}) {
        TENG_RegionPage page(1);
        for (int32_t i = 1; i < 10; ++i)
            page.Object(i, i);
        page.Object(largest, 10);
        VX_LogCapture log;
        VX_EXPECT_NO_FATAL(genid2index(page.c));
        EXPECT_TRUE(log.Lines().empty()) << largest;
        EXPECT_EQ(page.c.regionTables.idMap.size(), largest == 50011 ? 50012u : 0u);
        const struct {
            int32_t id, index;
        } cases[] = {{1, 1}, {9, 9}, {0, -1}, {10, -1}, {largest - 1, -1}, {largest, 10}, {largest + 1, -1}, {-3, -1}};
        for (const auto& k : cases)
            EXPECT_EQ(TENG_GenIDToIndex(page.c, k.id), k.index) << largest << " " << k.id;
        const int32_t ids[4] = {largest, 4, 12, -6};
        int32_t out[4];
        EXPECT_FALSE(TENG_GenIDsToIndices(page.c, 4, ids, out));
        EXPECT_EQ(std::vector<int32_t>(out, out + 4), (std::vector<int32_t>{10, 4, -1, 6})) << largest;
    }
    // An ID that two objects carry gives the later one, in either form.
    TENG_RegionPage page(1);
    page.Object(60000, 1);
    page.Object(5, 2);
    page.Object(60000, 3);
    VX_EXPECT_NO_FATAL(genid2index(page.c));
    EXPECT_EQ(TENG_GenIDToIndex(page.c, 60000), 3);
    EXPECT_EQ(TENG_GenIDToIndex(page.c, 5), 2);
}

TEST(TENG_RegionIds, GeneratedIdsAreReleasedStackWise)
{
    TENG_RegionPage page(2);
    const int32_t a = page.Object(1, 1), b = page.Object(2, 2);
    EXPECT_EQ(TENG_MakeGeneratedID(page.c, 7, nullptr, 0), 7);
    EXPECT_EQ(page.c.generatedIds.count, 0);

    const int32_t row = page.Row({a, b});
    const int32_t members[2] = {a, b};
    const int32_t g0 = TENG_MakeGeneratedID(page.c, row, members, 2);
    const int32_t g1 = TENG_MakeSingleGeneratedID(page.c, b);
    EXPECT_EQ(g0, -2000000000);
    EXPECT_EQ(g1, -2000000001);
    EXPECT_EQ(TENG_GeneratedRecord(page.c, g1).baseId, 0);
    EXPECT_EQ(page.c.generatedMembers.count, 3);

    TENG_ReleaseRegionIDs(page.c, g1, 5);
    EXPECT_EQ(page.c.generatedIds.count, 1);
    EXPECT_EQ(page.c.generatedMembers.count, 2);
    // The base row goes with its generated ID.
    TENG_ReleaseRegionID(page.c, g0);
    EXPECT_EQ(page.c.generatedIds.count, 0);
    EXPECT_EQ(page.c.generatedMembers.count, 0);
    EXPECT_EQ(page.c.regionColours.count, -row);

    // A record without members leaves the member table alone.
    TENG_MakeSingleGeneratedID(page.c, a);
    page.c.generatedIds.Append<TENG_GeneratedIdRecord>(TENG_GeneratedIdRecord{0, 0, 0});
    TENG_ReleaseRegionID(page.c, TENG_GeneratedId(1));
    EXPECT_EQ(page.c.generatedIds.count, 1);
    EXPECT_EQ(page.c.generatedMembers.count, 1);
}

TEST(TENG_RegionIds, EqualRowsShareAColourClass)
{
    TENG_RegionPage page(2);
    const int32_t a = page.Object(1, 1), b = page.Object(2, 2);
    const int32_t r1 = page.Row({b, a}), r2 = page.Row({a, b}), r3 = page.Row({b, a});
    TENG_BuildColourClasses(page.c);
    const auto& classOf = page.c.regionTables.classOfRow;
    EXPECT_EQ(page.c.colourClassCount, 2);
    EXPECT_EQ(classOf[static_cast<std::size_t>(-r2)], 0);  // {a, b} sorts first
    EXPECT_EQ(classOf[static_cast<std::size_t>(-r1)], 1);
    EXPECT_EQ(classOf[static_cast<std::size_t>(-r3)], 1);
    EXPECT_EQ(page.c.regionTables.firstRowOfClass, (std::vector<int32_t>{r2, r1}));
    EXPECT_TRUE(TENG_SameColourClass(page.c, r1, r3, false));
    EXPECT_FALSE(TENG_SameColourClass(page.c, r1, r2, false));

    TENG_RegionPage empty(1);
    TENG_BuildColourClasses(empty.c);
    EXPECT_EQ(empty.c.colourClassCount, 0);
}

// Three objects side by side; 1 and 2 have the same colour, 3 another. Arcs
// between 1|2 and 2|3, and one arc with the same region on both sides.
TEST(TENG_RegionIds, GroupsJoinRegionsThatLookTheSame)
{
    TENG_RegionPage page(1);
    const int32_t o1 = page.Object(11, 5, 0, {0.5f});
    const int32_t o2 = page.Object(12, 3, 0, {0.5f});
    const int32_t o3 = page.Object(13, 4, 0, {0.9f});
    const int32_t s1 = page.Rect(o1, 0, 0, 10, 10, o1);
    const int32_t s2 = page.Rect(o2, 10, 0, 20, 10, o2);
    page.Rect(o3, 20, 0, 30, 10, o3);
    page.c.arcTable.At(page.c.Spath(s1).firstArc).left = o2;
    page.c.arcTable.At(page.c.Spath(s2).firstArc).left = o3;
    TENG_BuildColourClasses(page.c);
    TENG_GroupRegions(page.c);
    TENG_CountArcsPerRegion(page.c);

    const auto& t = page.c.regionTables;
    EXPECT_EQ(t.groupParent[static_cast<std::size_t>(o1)], -1);
    EXPECT_EQ(t.groupParent[static_cast<std::size_t>(o2)], -1);
    EXPECT_EQ(t.groupParent[static_cast<std::size_t>(o3)], o3);
    ASSERT_EQ(t.groups.size(), 2u);
    // Members sorted by order value: o2 (3) before o1 (5).
    EXPECT_EQ(std::vector<int32_t>(t.groupMembers.begin(), t.groupMembers.end()), (std::vector<int32_t>{o2, o1}));
    EXPECT_FALSE(TENG_IsRegionUngrouped(page.c, o1));
    EXPECT_TRUE(TENG_IsRegionUngrouped(page.c, o3));
    EXPECT_TRUE(TENG_IsRegionUngrouped(page.c, 0));
    EXPECT_TRUE(TENG_InSameGroup(page.c, o1, o2));
    EXPECT_FALSE(TENG_InSameGroup(page.c, o2, o3));
    const int32_t list[2] = {o3, o2};
    EXPECT_TRUE(TENG_AnyInSameGroup(page.c, o1, 2, list));

    EXPECT_EQ(TENG_RegionGroupRepresentative(page.c, o2), o2);
    int32_t count = 0;
    const int32_t* members = nullptr;
    TENG_RegionGroupMembers(page.c, o2, count, members);
    EXPECT_EQ(count, 1);

    EXPECT_EQ(TENG_ArcCountOfRegion(page.c, o1), 1);
    EXPECT_EQ(TENG_ArcCountOfRegion(page.c, o2), 2);
    EXPECT_EQ(TENG_ArcCountOfRegion(page.c, 0), 1);  // o3's left side
}

TEST(TENG_RegionIds, ExcludedObjectsAreRelabelledAndRemembered)
{
    TENG_RegionPage page(2);
    const int32_t o1 = page.Object(1, 1, 0, {0.5f, 0.0f});
    const int32_t o2 = page.Object(2, 2, 0x20, {0.0f, 0.5f});
    const int32_t row = page.Row({o1, o2});
    const int32_t s1 = page.Rect(o1, 0, 0, 10, 10, o1);
    const int32_t s2 = page.Rect(o2, 10, 0, 20, 10, row);
    page.c.excludedObjects = 1;
    TENG_ArcRecord& a1 = page.c.arcTable.At(page.c.Spath(s1).firstArc);
    a1.left = o2;
    TENG_SubstituteExcludedIDs(page.c);

    const TENG_ArcRecord& x1 = page.c.arcTable.At(page.c.Spath(s1).firstArc);
    const TENG_ArcRecord& x2 = page.c.arcTable.At(page.c.Spath(s2).firstArc);
    EXPECT_EQ(x1.right, o1);
    EXPECT_EQ(x1.left, 0);
    EXPECT_EQ(x1.substituted, 10);
    EXPECT_EQ(x2.right, o1);  // the row without o2 is o1 alone
    EXPECT_EQ(x2.left, 0);
    EXPECT_EQ(page.c.idSubstitutions.count, 2);
    EXPECT_EQ(TENG_OriginalArcID(page.c, x1, 'l'), o2);
    EXPECT_EQ(TENG_OriginalArcID(page.c, x2, 'r'), row);
    EXPECT_EQ(TENG_OriginalArcID(page.c, x2, 'l'), 0);

    // An arc whose both sides become one region is marked.
    page.c.arcTable.At(page.c.Spath(s1).firstArc).right = o2;
    page.c.arcTable.At(page.c.Spath(s1).firstArc).left = o2;
    TENG_SubstituteExcludedIDs(page.c);
    EXPECT_EQ(page.c.arcTable.At(page.c.Spath(s1).firstArc).spec, 5);
}

TEST(TENG_RegionIds, PrintedIdLists)
{
    std::ostringstream out;
    const int32_t ids[3] = {5, -3, 0};
    TENG_PrintIDList(out, ids, 3);
    EXPECT_EQ(out.str(), "5  -3  0  ");
}

} // namespace
