// Region algebra on hand-built contexts: overlaps of objects, rows and
// generated IDs, regions of object stacks, the objects and boundary of a
// region, sameness, colours and per-separation paint.

#include <gtest/gtest.h>

#include "TENG/core/TENG_RegionIds.h"
#include "TENG_RegionTestSupport.h"
#include "TPDF/TPDF_BoundaryID.h"

namespace {

class TENG_RegionAlgebraTest : public ::testing::Test {
protected:
    // Objects 1..4 with order values 10, 20, 30, 40 on three separations.
    TENG_RegionAlgebraTest() : page(3)
    {
        for (int32_t i = 1; i <= 4; ++i)
            page.Object(100 + i, 10 * i, 0, {0.1f * static_cast<float>(i), 0.0f, 0.5f});
    }
    TENG_EngineContext& c() { return page.c; }
    TENG_RegionPage page;
};

TEST_F(TENG_RegionAlgebraTest, UpperObjectAndPlainOverlaps)
{
    page.Object(105, 20);  // same order value as object 2
    EXPECT_EQ(TENG_UpperObject(c().objects, 2, 5), 2);
    EXPECT_EQ(TENG_UpperObject(c().objects, 5, 2), 5);
    EXPECT_EQ(TENG_UpperObject(c().objects, 0, 3), 3);
    EXPECT_EQ(TENG_UpperObject(c().objects, 3, 0), 3);

    const int32_t row = page.Row({1, 0, 3});
    const int32_t rows = c().regionColours.count;
    EXPECT_EQ(TENG_OverlapRegion(c(), 0, row), row);
    EXPECT_EQ(TENG_OverlapRegion(c(), row, 0), row);
    EXPECT_EQ(TENG_OverlapRegion(c(), 1, 3), 3);
    EXPECT_EQ(TENG_OverlapRegion(c(), row, 4), 4);  // above every object of the row
    EXPECT_EQ(c().regionColours.count, rows);

    // An object under a full row gives the row, without a new one.
    const int32_t full = page.Row({3, 4, 3});
    EXPECT_EQ(TENG_OverlapRegion(c(), 2, full), full);
    EXPECT_EQ(c().regionColours.count, rows + 1);

    // Otherwise a new row with the upper object of each separation.
    const int32_t mixed = TENG_OverlapRegion(c(), 2, row);
    EXPECT_EQ(page.RowOf(mixed), (std::vector<int32_t>{2, 2, 3}));
    const int32_t both = TENG_OverlapRegion(c(), row, full);
    EXPECT_EQ(page.RowOf(both), (std::vector<int32_t>{3, 4, 3}));
}

TEST_F(TENG_RegionAlgebraTest, GeneratedOverlapsPruneHiddenMembers)
{
    for (int32_t o : {1, 3})
        c().Object(o).description[TENG_kObjectFlagsWord] = 0x40;
    // Every member hidden: the base comes back, the tables as they were.
    const int32_t low = TENG_MakeSingleGeneratedID(c(), 1);
    const int32_t ids = c().generatedIds.count, members = c().generatedMembers.count;
    EXPECT_EQ(TENG_OverlapRegion(c(), low, 2), 2);
    EXPECT_EQ(c().generatedIds.count, ids);
    EXPECT_EQ(c().generatedMembers.count, members);
    EXPECT_EQ(c().generatedMembers.At<int32_t>(0), 1);

    // Some hidden: a new record with the visible members only.
    const int32_t pair[2] = {1, 3};
    const int32_t g = TENG_MakeGeneratedID(c(), 0, pair, 2);
    const int32_t over = TENG_OverlapRegion(c(), 2, g);
    ASSERT_TRUE(TENG_IsGeneratedId(over));
    const TENG_GeneratedIdRecord& r = TENG_GeneratedRecord(c(), over);
    EXPECT_EQ(r.baseId, 2);
    ASSERT_EQ(r.memberCount, 1);
    EXPECT_EQ(c().generatedMembers.At<int32_t>(r.firstMember), 3);
    const TENG_GeneratedIdRecord& old = TENG_GeneratedRecord(c(), g);
    EXPECT_EQ(c().generatedMembers.At<int32_t>(old.firstMember), 1);  // signs restored

    // Nothing hidden: the record shares the operand's members.
    const int32_t plain = TENG_OverlapRegion(c(), g, 0);
    EXPECT_EQ(plain, g);
    const int32_t shared = TENG_OverlapRegion(c(), 0 == 0 ? g : 0, TENG_MakeSingleGeneratedID(c(), 4));
    ASSERT_TRUE(TENG_IsGeneratedId(shared));
    const TENG_GeneratedIdRecord& merged = TENG_GeneratedRecord(c(), shared);
    const int32_t* m = &c().generatedMembers.At<int32_t>(merged.firstMember);
    EXPECT_EQ(std::vector<int32_t>(m, m + merged.memberCount), (std::vector<int32_t>{1, 3, 4}));
}

TEST_F(TENG_RegionAlgebraTest, RegionOfObjects)
{
    int32_t region = -1;
    EXPECT_TRUE(TENG_RegionOfObjects(c(), nullptr, 0, region));
    EXPECT_EQ(region, 0);
    const int32_t one = 2;
    EXPECT_TRUE(TENG_RegionOfObjects(c(), &one, 1, region));
    EXPECT_EQ(region, 2);

    // Two objects: a row with the upper painter of each separation.
    page.ColourOf(3)[0] = -1.0f;
    const int32_t two[2] = {3, 1};
    EXPECT_TRUE(TENG_RegionOfObjects(c(), two, 2, region));
    EXPECT_EQ(page.RowOf(region), (std::vector<int32_t>{1, 3, 3}));
    const int32_t bare = page.Object(200, 50);
    const int32_t withBare[2] = {1, bare};
    EXPECT_FALSE(TENG_RegionOfObjects(c(), withBare, 2, region));

    // Eleven objects of mask 0xFC0 keep ten members.
    std::vector<int32_t> marked;
    for (int32_t i = 0; i < 11; ++i)
        marked.push_back(page.Object(300 + i, 100 + i, 0xFC0));
    EXPECT_TRUE(TENG_RegionOfObjects(c(), marked.data(), 11, region));
    ASSERT_TRUE(TENG_IsGeneratedId(region));
    EXPECT_EQ(TENG_GeneratedRecord(c(), region).baseId, 0);
    EXPECT_EQ(TENG_GeneratedRecord(c(), region).memberCount, 10);
    EXPECT_EQ(TENG_RegionOfObjects(c(), marked.data(), 1, region), true);
    EXPECT_EQ(TENG_GeneratedRecord(c(), region).memberCount, 1);
}

TEST_F(TENG_RegionAlgebraTest, ObjectsOfRegionRespectCapacity)
{
    c().Object(2).description[0] = 7;
    const int32_t row = page.Row({2, 1, 2});
    int32_t objects[4] = {0, 0, 0, 0}, types[4] = {0, 0, 0, 0}, count = 0, typeCount = 0;
    TENG_ObjectsOfRegion(c(), row, count, objects, typeCount, types, 4, false);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(objects[0], 2);
    EXPECT_EQ(objects[1], 1);
    EXPECT_EQ(typeCount, 2);
    TENG_ObjectsOfRegion(c(), row, count, objects, typeCount, types, 1, false);
    EXPECT_EQ(count, 2);  // all counted, one stored
    EXPECT_EQ(objects[1], 1);

    const int32_t g = TENG_MakeSingleGeneratedID(c(), 4);
    const int32_t over = TENG_MakeGeneratedID(c(), row, &c().generatedMembers.At<int32_t>(0), 1);
    TENG_ObjectsOfRegion(c(), over, count, objects, typeCount, nullptr, 4, true);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(objects[2], 4);
    TENG_ObjectsOfRegion(c(), g, count, objects, typeCount, nullptr, 4, false);
    EXPECT_EQ(count, 0);
}

TEST_F(TENG_RegionAlgebraTest, BoundaryIdsNameBothSidesByExternalIds)
{
    const int32_t row = page.Row({2, 1, 2});
    TPDF_BoundaryID id;
    TENG_BoundaryIdOfRegions(c(), row, 3, id);
    std::vector<int32_t> side1, side2;
    id.GetSides(&side1, &side2);
    EXPECT_EQ(side1, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(side2, (std::vector<int32_t>{103}));
    TENG_BoundaryIdOfRegions(c(), 0, 4, id);
    id.GetSides(&side1, &side2);
    EXPECT_TRUE(side1.empty());
    EXPECT_EQ(side2, (std::vector<int32_t>{104}));
}

TEST_F(TENG_RegionAlgebraTest, UnmatchedLowerMembersAreDropped)
{
    const int32_t img = page.Object(50, 5, 0x40);
    const int32_t img2 = page.Object(51, 25, 0x40);
    int32_t a[4] = {img, 1, 3, 4}, b[3] = {img, 2, 3};
    int32_t na = 4, nb = 3;
    TENG_DropUnmatchedLowerMembers(c(), a, na, b, nb);
    // 1 (10) below 2 (20) goes; 2 below 3 (30) goes; 3 matches; 4 stays.
    EXPECT_EQ(std::vector<int32_t>(a, a + na), (std::vector<int32_t>{img, 3, 4}));
    EXPECT_EQ(std::vector<int32_t>(b, b + nb), (std::vector<int32_t>{img, 3}));
    int32_t c1[2] = {1, 2}, d1[2] = {img2, 3};
    int32_t nc = 2, nd = 2;
    TENG_DropUnmatchedLowerMembers(c(), c1, nc, d1, nd);  // no image in the first list
    EXPECT_EQ(nc, 2);
    EXPECT_EQ(nd, 2);
}

TEST_F(TENG_RegionAlgebraTest, SameRegionCases)
{
    const int32_t r1 = page.Row({1, 2, 3}), r2 = page.Row({1, 2, 3}), r3 = page.Row({1, 2, 4});
    const int32_t g = TENG_MakeSingleGeneratedID(c(), 4);
    const int32_t onRow = TENG_MakeGeneratedID(c(), r1, &c().generatedMembers.At<int32_t>(0), 1);
    const int32_t onRow2 = TENG_MakeGeneratedID(c(), r2, &c().generatedMembers.At<int32_t>(0), 1);
    struct Case {
        int32_t a, b;
        bool strict, same;
    } cases[] = {
        {r1, r2, true, true},      {r1, r3, false, false},   {1, 2, false, false}, {3, 3, true, true},
        {onRow, r1, true, false},  {onRow, r1, false, true}, {onRow, onRow2, true, true},
        {g, 0, false, true},       {g, 0, true, false},      {1, r1, false, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TENG_SameRegion(c(), k.a, k.b, k.strict), k.same) << k.a << " " << k.b << " " << k.strict;
}

TEST_F(TENG_RegionAlgebraTest, ColoursOfRegions)
{
    const int32_t zero = page.Object(10, 50, 0, {0.0f, 0.0f, 0.0f});
    const int32_t ink = page.Object(11, 60, 0, {0.0f, 0.3f, 0.0f});
    const int32_t shaded = page.Object(12, 70, 0, {0.2f, 0.2f, 0.2f}, 3);
    const int32_t blankShaded = page.Object(13, 80, 0, {0.0f, 0.0f, 0.0f}, 3);
    const int32_t unusable = page.Object(14, 90, 0, {0.2f, 0.2f, 0.2f}, 5);
    EXPECT_TRUE(TENG_SameColours(c(), 0, 0));
    EXPECT_TRUE(TENG_SameColours(c(), 0, zero));
    EXPECT_TRUE(TENG_SameColours(c(), blankShaded, 0));
    EXPECT_FALSE(TENG_SameColours(c(), 0, ink));
    EXPECT_FALSE(TENG_SameColours(c(), shaded, shaded));  // colour not known from rows
    EXPECT_FALSE(TENG_SameColours(c(), unusable, unusable));

    float colour[3];
    int32_t objects[3] = {0, 0, 0};
    bool incomplete = false;
    EXPECT_FALSE(TENG_ColourOfRegion(c(), unusable, colour, objects, incomplete));
    const int32_t row = page.Row({ink, shaded, 0});
    EXPECT_TRUE(TENG_ColourOfRegion(c(), row, colour, objects, incomplete));
    EXPECT_TRUE(incomplete);
    EXPECT_EQ(objects[1], shaded);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_TRUE(TENG_RawColourOfRegion(c(), row, colour));
    EXPECT_FLOAT_EQ(colour[1], 0.2f);
    EXPECT_FALSE(TENG_RawColourOfRegion(c(), page.Row({page.Object(15, 95), 0, 0}), colour));

    // Rows with the same colours look the same; Transparent separations are skipped when asked.
    const int32_t twin = page.Object(16, 61, 0, {0.0f, 0.3f, 0.0f});
    EXPECT_TRUE(TENG_RegionsLookTheSame(c(), ink, twin));
    EXPECT_TRUE(TENG_SameRegionOrColoursIf(c(), ink, twin, true));
    EXPECT_FALSE(TENG_SameRegionOrColoursIf(c(), ink, twin, false));
    c().parameters.separationRecords[1].colorantType = 0;
    c().hasTransparentSeparation = 1;
    EXPECT_TRUE(TENG_RegionsLookTheSame(c(), zero, ink));
    EXPECT_TRUE(TENG_SameRegionIgnoringTransparent(c(), page.Row({1, 2, 1}), 1));
    EXPECT_FALSE(TENG_SameRegionIgnoringTransparent(c(), page.Row({1, 2, 3}), 1));
}

TEST_F(TENG_RegionAlgebraTest, SingleObjectDifference)
{
    const int32_t twin = page.Object(20, 25, 0, {0.2f, 0.0f, 0.5f});  // object 2's colour
    int32_t oa = 0, ob = 0;
    EXPECT_TRUE(TENG_SingleObjectDifference(c(), page.Row({1, 2, 3}), page.Row({1, twin, 3}), oa, ob));
    EXPECT_EQ(oa, 2);
    EXPECT_EQ(ob, twin);
    EXPECT_FALSE(TENG_SingleObjectDifference(c(), page.Row({1, 2, 3}), page.Row({4, twin, 3}), oa, ob));
    EXPECT_FALSE(TENG_SingleObjectDifference(c(), page.Row({1, 2, 3}), page.Row({1, 4, 3}), oa, ob));
    EXPECT_FALSE(TENG_SingleObjectDifference(c(), 0, page.Row({1, 4, 3}), oa, ob));
    EXPECT_TRUE(TENG_SingleObjectDifference(c(), 3, 4, oa, ob));
}

TEST_F(TENG_RegionAlgebraTest, LowestObjectAndCoverage)
{
    EXPECT_EQ(TENG_LowestObjectOfRegion(c(), 3), 3);
    EXPECT_EQ(TENG_LowestObjectOfRegion(c(), page.Row({4, 2, 3})), 2);
    EXPECT_EQ(TENG_LowestObjectOfRegion(c(), page.Row({4, 0, 3})), 0);
    EXPECT_TRUE(TENG_RegionPaintsAllSeparations(c(), TENG_MakeSingleGeneratedID(c(), 2)) == false);

    EXPECT_TRUE(TENG_IsObjectCoveredBy(c(), 2, page.Row({3, 4, 2})));
    EXPECT_FALSE(TENG_IsObjectCoveredBy(c(), 2, page.Row({3, 1, 2})));
    page.ColourOf(2)[1] = -1.0f;  // 2 leaves separation 1
    EXPECT_TRUE(TENG_IsObjectCoveredBy(c(), 2, page.Row({3, 1, 2})));
    EXPECT_FALSE(TENG_IsObjectCoveredBy(c(), 2, TENG_MakeSingleGeneratedID(c(), 3)));
}

TEST_F(TENG_RegionAlgebraTest, SeparationPaintAndTransparentOnlyObjects)
{
    int32_t changed = -1;
    const int32_t rows = c().regionColours.count;
    TENG_SetSeparationPaint(c(), 2, changed);  // colour {0.2, 0, 0.5}
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(c().Object(2).description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint);
    EXPECT_EQ(c().regionColours.count, rows + 1);
    EXPECT_EQ(page.RowOf(-rows), (std::vector<int32_t>{2, 0, 2}));
    EXPECT_FLOAT_EQ(page.ColourOf(2)[1], -1.0f);
    TENG_SetSeparationPaint(c(), 2, changed);
    EXPECT_EQ(changed, 0);
    TENG_ClearSeparationPaint(c(), 2, changed);
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(page.ColourOf(2)[1], 0.0f);
    TENG_ClearSeparationPaint(c(), 2, changed);
    EXPECT_EQ(changed, 0);

    c().parameters.separationRecords[0].colorantType = 0;
    const float onlyFirst[3] = {0.5f, -1.0f, -1.0f};
    EXPECT_TRUE(TENG_PaintsOnlyTransparent(c(), onlyFirst, 3));
    EXPECT_FALSE(TENG_PaintsOnlyTransparent(c(), page.ColourOf(1), 3));

    c().Object(3).description[TENG_kObjectFlagsWord] = TENG_kFlagTransparentOnly;
    genid2index(c());
    std::vector<int32_t> ids = {104, 103, 999, 101};
    TENG_DropTransparentOnlyObjects(c(), ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{104, 101}));
}

TEST_F(TENG_RegionAlgebraTest, BoundarySidesAndGeneratedMembers)
{
    for (int32_t o : {1, 2, 3})
        c().Object(o).description[TENG_kObjectFlagsWord] = 0x40;
    const int32_t ab[2] = {1, 3}, b[1] = {3}, cd[2] = {2, 3};
    const int32_t g1 = TENG_MakeGeneratedID(c(), 4, ab, 2);
    const int32_t g2 = TENG_MakeGeneratedID(c(), 4, b, 1);
    const int32_t g3 = TENG_MakeGeneratedID(c(), 4, cd, 2);
    const int32_t g4 = TENG_MakeGeneratedID(c(), 4, ab, 2);
    EXPECT_TRUE(TENG_SameBoundarySides(c(), g1, 0, g4, 0, false));
    EXPECT_FALSE(TENG_SameBoundarySides(c(), g1, 0, g3, 0, false));
    EXPECT_TRUE(TENG_SameGeneratedSides(c(), 1, 2, 3, 4, false));
    // With strip, members common to both sides go: (1 3 | 3) and (2 3 | 3) leave (1 |) and (2 |).
    EXPECT_FALSE(TENG_SameGeneratedSides(c(), g1, g2, g3, g2, true));
    EXPECT_TRUE(TENG_SameGeneratedSides(c(), g1, g2, g4, g2, true));

    int32_t oa[10], ob[10], na = 0, nb = 0;
    TENG_MembersOfGeneratedPair(c(), g1, 5, oa, na, ob, nb);
    EXPECT_EQ(na, 2);
    EXPECT_EQ(nb, 0);
}

} // namespace
