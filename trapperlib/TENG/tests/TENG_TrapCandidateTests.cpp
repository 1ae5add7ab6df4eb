#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_TrapCandidates.h"
#include "TENG_TrapOutputTestSupport.h"

namespace {

// Yellow square 1 under a cyan square 2 that overlaps its upper right
// corner, and a magenta square 3 apart from both.
std::string ThreeSquares()
{
    return TENG_TrapTestRect(1, "0 0 1 0 k", 20, 20, 100, 100) + TENG_TrapTestRect(2, "1 0 0 0 k", 60, 60, 100, 100) +
           TENG_TrapTestRect(3, "0 1 0 0 k", 170, 10, 20, 20);
}

TENG_TrapCandidate Boundary(int32_t a, int32_t b, double direction, int32_t tag)
{
    TENG_TrapCandidate c{};
    c.regionA = c.firstSide = a;
    c.regionB = c.secondSide = b;
    c.direction = direction;
    c.kind = TENG_kBoundaryTrapCandidate;
    c.recordIndex = -1;
    c.subPath = tag;  // tells the candidates apart after the sort
    c.firstPart = c.endPart = -1;
    return c;
}

TENG_TrapCandidate ObjectTrap(int32_t object, double direction, int32_t tag)
{
    TENG_TrapCandidate c{};
    c.regionA = c.firstSide = object;
    c.direction = direction;
    c.kind = TENG_kObjectTrapCandidate;
    c.subPath = tag;
    return c;
}

TPDF_TrapMark Record(const TPDF_BoundaryID& id, int32_t kind, double width = 0.5, std::size_t colours = 4)
{
    TPDF_TrapMark r;
    r.Set(id, kind, width, width, 0, 0, 4.0, 0, 0, 0, 0, TPDF_TintList(colours, TPDF_TintRecord{0.5, 1, 0}), 0);
    return r;
}

} // namespace

// The object walk of a cyan square over a yellow one: one boundary, one
// candidate, whose run closes the visible part of the cyan outline inside
// the yellow square; its trap box is that run's box grown by the width.
TEST(TENG_TrapCandidates, ObjectWalkGivesOneCandidatePerRunWithItsBox)
{
    TENG_TrapTestPage page;
    ASSERT_TRUE(page.Build(ThreeSquares()));
    TENG_EngineContext& c = page.c();
    TENG_GVec table;
    TENG_InitCandidateTable(table, 10);
    TENG_TrapColorRecord colour(4);
    const TENG_TrapSettings settings = TENG_TrapTestSettings(4, 0.5);
    for (int32_t i = 1; i < c.objects.count; ++i)
        TENG_CollectObjectCandidates(i, c, settings, colour, table);
    ASSERT_EQ(table.count, 1);
    const TENG_TrapCandidate t = table.At<TENG_TrapCandidate>(0);
    EXPECT_EQ(t.kind, TENG_kBoundaryTrapCandidate);
    EXPECT_EQ(t.recordIndex, -1);
    EXPECT_EQ(t.regionA, page.Index(2));
    EXPECT_EQ(t.regionB, page.Index(1));
    EXPECT_DOUBLE_EQ(t.width, 0.5);
    // Cyan is the darker ink: the yellow spreads into it (the first region).
    EXPECT_GT(t.direction, 0.1);
    EXPECT_EQ(c.Spath(t.subPath).object, page.Index(2));
    float box[4];
    TENG_CandidateTrapBox(c, t, box);
    EXPECT_FLOAT_EQ(box[0], 59.5f);
    EXPECT_FLOAT_EQ(box[1], 120.5f);
    EXPECT_FLOAT_EQ(box[2], 59.5f);
    EXPECT_FLOAT_EQ(box[3], 120.5f);
}

TEST(TENG_TrapCandidates, ResolveBoundaryFindsTheTopmostOneSidedObject)
{
    TENG_TrapTestPage page;
    ASSERT_TRUE(page.Build(ThreeSquares()));
    TENG_EngineContext& c = page.c();
    const int32_t yellow = page.Index(1), cyan = page.Index(2);
    struct Case {
        TPDF_BoundaryID id;
        bool resolves;
        int32_t owner, a, b, side;
    } cases[] = {
        {TPDF_BoundaryID({2}, {1}), true, cyan, cyan, yellow, 1},
        {TPDF_BoundaryID({1}, {2}), true, cyan, cyan, yellow, 0},
        {TPDF_BoundaryID({2}, {}), true, cyan, cyan, 0, 1},
        {TPDF_BoundaryID({}, {1}), true, yellow, yellow, 0, 0},
        {TPDF_BoundaryID({99}, {1}), false, 0, 0, 0, 0},  // object gone
        {TPDF_BoundaryID({1}, {1}), false, 0, 0, 0, 0},   // nothing on one side only
        {TPDF_BoundaryID(), false, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        int32_t owner = -7, a = -7, b = -7, side = -7;
        const bool ok = TENG_ResolveBoundaryID(k.id, c, owner, a, b, side);
        EXPECT_EQ(ok, k.resolves);
        if (!ok || !k.resolves)
            continue;
        EXPECT_EQ(owner, k.owner);
        EXPECT_EQ(a, k.a);
        EXPECT_EQ(b, k.b);
        EXPECT_EQ(side, k.side);
        TENG_ReleaseRegionIDs(c, a, b);
    }
}

// Records of kind 1 and 2 become object traps when their boundary names one
// object; damaged records give nothing.
TEST(TENG_TrapCandidates, ObjectTrapRecords)
{
    TENG_TrapTestPage page;
    ASSERT_TRUE(page.Build(ThreeSquares()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        TPDF_TrapMark record;
        bool added;
        int32_t object;
        double direction;
    } cases[] = {
        {"spread, side 1", Record(TPDF_BoundaryID({2}, {}), 1), true, 2, 1.0},
        {"choke, side 2", Record(TPDF_BoundaryID({}, {3}), 2), true, 3, -1.0},
        {"two objects", Record(TPDF_BoundaryID({2}, {1}), 1), false, 0, 0.0},
        {"no object", Record(TPDF_BoundaryID(), 1), false, 0, 0.0},
        {"object gone", Record(TPDF_BoundaryID({42}, {}), 1), false, 0, 0.0},
        {"boundary kind", Record(TPDF_BoundaryID({2}, {}), 0), false, 0, 0.0},
        {"unknown kind", Record(TPDF_BoundaryID({2}, {}), 7), false, 0, 0.0},
        {"width not a number", Record(TPDF_BoundaryID({2}, {}), 1, nan), false, 0, 0.0},
        {"negative width", Record(TPDF_BoundaryID({2}, {}), 1, -1.0), false, 0, 0.0},
        {"huge width", Record(TPDF_BoundaryID({2}, {}), 1, 1e30), false, 0, 0.0},
        {"too few colours", Record(TPDF_BoundaryID({2}, {}), 1, 0.5, 3), false, 0, 0.0},
    };
    for (const Case& k : cases) {
        TENG_GVec table;
        TENG_InitCandidateTable(table, 4);
        const std::vector<TPDF_TrapMark> records{Record(TPDF_BoundaryID({1}, {}), 1), k.record};
        EXPECT_EQ(TENG_AddObjectTrapCandidate(page.c(), records, 1, table), k.added) << k.what;
        ASSERT_EQ(table.count, k.added ? 1 : 0) << k.what;
        if (!k.added)
            continue;
        const TENG_TrapCandidate& t = table.At<TENG_TrapCandidate>(0);
        EXPECT_EQ(t.kind, TENG_kObjectTrapCandidate) << k.what;
        EXPECT_EQ(t.regionA, page.Index(k.object)) << k.what;
        EXPECT_EQ(t.regionB, 0) << k.what;
        EXPECT_EQ(t.recordIndex, 1) << k.what;
        EXPECT_EQ(t.direction, k.direction) << k.what;
    }
}

// A boundary candidate from a record takes the record's side and larger
// width as they are; records that are no boundary traps or are damaged give
// nothing.
TEST(TENG_TrapCandidates, BoundaryCandidateFromRecord)
{
    TENG_TrapTestPage page;
    ASSERT_TRUE(page.Build(ThreeSquares()));
    TENG_EngineContext& c = page.c();
    // The run of the walk above.
    TENG_GVec walk;
    TENG_InitCandidateTable(walk, 4);
    TENG_TrapColorRecord colour(4);
    TENG_CollectObjectCandidates(page.Index(2), c, TENG_TrapTestSettings(4), colour, walk);
    ASSERT_EQ(walk.count, 1);
    const TENG_TrapCandidate run = walk.At<TENG_TrapCandidate>(0);

    struct Case {
        int32_t kind, side;
        double width, height;
        std::size_t colours;
        bool added;
        double direction, expectedWidth;
    } cases[] = {
        {0, 0, 0.3, 0.7, 4, true, 1.0, 0.7}, {0, 1, 0.9, 0.2, 4, true, -1.0, 0.9},
        {0, 2, 0.4, 0.4, 4, true, 0.0, 0.4}, {0, 3, 0.4, 0.4, 4, true, 0.0, 0.4},
        {1, 0, 0.4, 0.4, 4, false, 0, 0},    {4, 0, 0.4, 0.4, 4, false, 0, 0},
        {0, 0, -0.5, 0.4, 4, false, 0, 0},   {0, 0, 0.4, std::numeric_limits<double>::infinity(), 4, false, 0, 0},
        {0, 0, 0.4, 0.4, 2, false, 0, 0},
    };
    for (const Case& k : cases) {
        TPDF_TrapMark r = Record(TPDF_BoundaryID({2}, {1}), k.kind, k.width, k.colours);
        r.m_Height = k.height;
        r.m_Direction = k.side;
        TENG_GVec table;
        TENG_InitCandidateTable(table, 4);
        TENG_AddBoundaryCandidate(c, run.subPath, run.firstPart, run.endPart, nullptr, &r, 5, colour, table);
        ASSERT_EQ(table.count, k.added ? 1 : 0) << k.kind << " " << k.side << " " << k.width;
        if (!k.added)
            continue;
        const TENG_TrapCandidate& t = table.At<TENG_TrapCandidate>(0);
        EXPECT_EQ(t.recordIndex, 5);
        EXPECT_EQ(t.direction, k.direction);
        EXPECT_DOUBLE_EQ(t.width, k.expectedWidth);
        EXPECT_EQ(t.regionA, run.regionA);
        EXPECT_EQ(t.regionB, run.regionB);
        EXPECT_EQ(t.endPart, run.endPart);
    }
}

// Placement: after the top object of the side the trap lies in (of the
// higher side for a centred trap); object traps after the object below
// them, behind boundary traps of the same placement; equal keys keep their
// collection order.
TEST(TENG_TrapCandidates, OutputOrder)
{
    TENG_TrapTestPage page;
    ASSERT_TRUE(page.Build(ThreeSquares()));
    TENG_EngineContext& c = page.c();
    const int32_t o1 = page.Index(1), o2 = page.Index(2), o3 = page.Index(3);
    const int32_t r1 = c.Object(o1).order, r2 = c.Object(o2).order, r3 = c.Object(o3).order;
    ASSERT_LT(r1, r2);
    ASSERT_LT(r2, r3);
    struct Case {
        TENG_TrapCandidate candidate;
        int32_t placement, owner;
    } cases[] = {
        {Boundary(o1, o2, 1.0, 0), r1, 1},    // lies in 1
        {Boundary(o1, o2, -1.0, 1), r2, 2},   // lies in 2
        {Boundary(o1, o2, 0.05, 2), r2, 2},   // centred: the higher side
        {Boundary(o3, o1, 0.0, 3), r3, 3},    // centred, the first side higher
        {Boundary(o2, o2, 1.0, 4), -1, 0},    // one object on both sides
        {Boundary(0, o2, 1.0, 5), -1, 0},     // lies in the paper
        {ObjectTrap(o1, 1.0, 6), 0, 0},       // the page's first object
        {ObjectTrap(o3, -1.0, 7), r2, 2},     // after the object below
        {Boundary(o1, o2, 1.0, 8), r1, 1},    // the same as the first
    };
    std::vector<TENG_TrapCandidate> list;
    for (const Case& k : cases)
        list.push_back(k.candidate);
    TENG_OrderCandidates(c, list.data(), static_cast<int32_t>(list.size()));
    for (const TENG_TrapCandidate& t : list) {
        const Case& k = cases[t.subPath];
        EXPECT_EQ(t.placement, k.placement) << "candidate " << t.subPath;
        EXPECT_EQ(t.ownerId, k.owner) << "candidate " << t.subPath;
        EXPECT_EQ(t.regionA, k.candidate.regionA) << "candidate " << t.subPath;
        EXPECT_EQ(t.regionB, k.candidate.regionB) << "candidate " << t.subPath;
    }
    // By placement, then region A (object traps last), then region B, stably.
    std::vector<int32_t> order;
    for (const TENG_TrapCandidate& t : list)
        order.push_back(t.subPath);
    // Placement -1: 5 (region 0) before 4; r1 (0): 0 and 8 in collection
    // order, then the object trap 6; r2: 1 and 2 (both 1/2), then 7; r3: 3.
    ASSERT_EQ(r1, 0);
    EXPECT_EQ(order, (std::vector<int32_t>{5, 4, 0, 8, 6, 1, 2, 7, 3}));
}
