// The trapped-boundary set: increments, removals kept for a restore, the
// edit-record and filter views, misuse of increment mode, and a property
// test against a std::map model in which trapping runs fail at every kind
// of step (out of memory inside the set, a cancel between calls, a FATAL
// misuse) and must leave the set exactly as it was.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_FatalException.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG_RegionTestSupport.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TPDF_BoundaryID Bid(std::vector<int32_t> side1, std::vector<int32_t> side2)
{
    return TPDF_BoundaryID(side1, side2);
}

struct Shown {
    std::vector<int32_t> side1, side2;
    float side;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> Contents(const std::vector<TENG_TrapIds::Entry>& entries)
{
    std::vector<Shown> out;
    for (const auto& e : entries) {
        Shown s{{}, {}, e.side};
        e.id->GetSides(&s.side1, &s.side2);
        out.push_back(s);
    }
    return out;
}

TPDF_TrapMark Mark(const TPDF_BoundaryID& id, int32_t direction)
{
    TPDF_TrapMark m;
    m.m_Boundary = id;
    m.m_Direction = direction;
    return m;
}

TEST(TENG_TrapIds, IncrementsMergeAndTheFirstEntryWins)
{
    TENG_TrapIds set;
    set.set_reserve(4, 20);
    set.start_incr();
    set.add1(Bid({1}, {2}), 1.0);
    set.add1(Bid({3}, {4}), -1.0);
    set.add1(Bid({2}, {1}), -1.0);  // the same boundary, other order: the first value stays
    EXPECT_EQ(set.end_incr(), 2);
    ASSERT_EQ(set.size(), 2u);
    double side = 0.0;
    ASSERT_TRUE(set.find_side(Bid({1}, {2}), side));
    EXPECT_EQ(side, 1.0);
    ASSERT_TRUE(set.find_side(Bid({2}, {1}), side));
    EXPECT_EQ(side, -1.0);  // asked the other way round

    // Already in the set: the set's entry stays and is still counted.
    set.start_incr();
    set.add1(Bid({3}, {4}), 1.0);
    set.add1(Bid({5}, {}), 0.0);
    EXPECT_EQ(set.end_incr(), 2);
    EXPECT_EQ(set.size(), 3u);
    ASSERT_TRUE(set.find_side(Bid({3}, {4}), side));
    EXPECT_EQ(side, -1.0);

    // An empty increment changes nothing but empties the removed list.
    set.remove_ids({Bid({5}, {})}, 0);
    EXPECT_EQ(set.removed().size(), 1u);
    set.start_incr();
    EXPECT_EQ(set.end_incr(), 0);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.removed().empty());
    EXPECT_FALSE(set.contains(Bid({5}, {})));
    side = 7.0;
    EXPECT_FALSE(set.find_side(Bid({5}, {}), side));
    EXPECT_EQ(side, 7.0);
}

TEST(TENG_TrapIds, EqualSideCountsDecideOrientationByTheirIds)
{
    TENG_TrapIds set;
    set.start_incr();
    set.add1(Bid({1, 2}, {3, 4}), 1.0);
    set.add1(Bid({7}, {5, 6}), 1.0);
    set.end_incr();
    double side = 0.0;
    EXPECT_TRUE(set.find_side(Bid({3, 4}, {1, 2}), side));
    EXPECT_EQ(side, -1.0);
    EXPECT_TRUE(set.find_side(Bid({1, 2}, {4, 3}), side));
    EXPECT_EQ(side, 1.0);
    EXPECT_TRUE(set.find_side(Bid({5, 6}, {7}), side));
    EXPECT_EQ(side, -1.0);
}

TEST(TENG_TrapIds, EditRecordsAndFilterViews)
{
    TENG_TrapIds set;
    set.start_incr();
    set.add1(Bid({1}, {2}), 1.0);
    set.end_incr();
    std::vector<TPDF_TrapMark> edits = {Mark(Bid({1}, {2}), 1), Mark(Bid({4}, {9}), 7)};
    std::sort(edits.begin(), edits.end(),
              [](const TPDF_TrapMark& a, const TPDF_TrapMark& b) { return a.m_Boundary < b.m_Boundary; });
    set.set_edit_records(edits.data(), 2);
    double side = 0.0;
    EXPECT_TRUE(set.find_side(Bid({1}, {2}), side));
    EXPECT_EQ(side, -1.0);  // the edited record's direction 1
    EXPECT_TRUE(set.find_side(Bid({2}, {1}), side));
    EXPECT_EQ(side, 1.0);
    EXPECT_TRUE(set.find_side(Bid({4}, {9}), side));
    EXPECT_EQ(side, 0.0);
    set.clear_edit_records();
    EXPECT_FALSE(set.find_side(Bid({4}, {9}), side));

    EXPECT_TRUE(set.in_filter(Bid({8}, {9})));
    const std::vector<TPDF_BoundaryID> filter = {Bid({1}, {3}), Bid({2}, {5})};
    set.set_filter(filter.data(), 2);
    EXPECT_TRUE(set.in_filter(Bid({3}, {1})));
    EXPECT_FALSE(set.in_filter(Bid({8}, {9})));
    set.clear_filter();
    EXPECT_TRUE(set.in_filter(Bid({8}, {9})));

    set.remove_records(edits, 1);
    EXPECT_EQ(set.size(), 0u);
}

TEST(TENG_TrapIds, RemovalsAndRestores)
{
    TENG_TrapIds set;
    set.remove_ids({Bid({1}, {2})}, 0);  // empty set: nothing, removed list untouched
    EXPECT_TRUE(set.removed().empty());
    set.start_incr();
    for (int32_t i = 1; i <= 5; ++i)
        set.add1(Bid({i}, {i + 10}), i % 2 ? 1.0 : -1.0);
    set.end_incr();
    const auto before = Contents(set.entries());

    set.clear(0);
    EXPECT_EQ(set.size(), 0u);
    set.restore_removed();
    EXPECT_EQ(Contents(set.entries()), before);

    set.remove_ids({Bid({2}, {12}), Bid({4}, {14}), Bid({6}, {16})}, 0);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.removed().size(), 2u);
    set.restore_removed();
    EXPECT_EQ(Contents(set.entries()), before);
    EXPECT_TRUE(set.removed().empty());

    set.remove_ids({Bid({1}, {11})}, 1);
    set.restore_removed();
    EXPECT_EQ(set.size(), 4u);
    set.clear(1);
    EXPECT_EQ(set.size(), 0u);
}

TEST(TENG_TrapIds, MisusedIncrementModeIsFatalAndChangesNothing)
{
    TENG_TrapIds set;
    VX_LogCapture log;
    EXPECT_THROW(set.add1(Bid({1}, {2}), 1.0), GLIB_FatalException);
    EXPECT_THROW(set.end_incr(), GLIB_FatalException);
    set.start_incr();
    EXPECT_THROW(set.start_incr(), GLIB_FatalException);
    EXPECT_TRUE(set.incrementMode());
    EXPECT_EQ(set.end_incr(), 0);
    EXPECT_EQ(set.size(), 0u);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, L"add1 NOT IN INCREMENT MODE");
    EXPECT_EQ(log.Lines()[1].text, L"end_incr NOT IN INCREMENT MODE");
    EXPECT_EQ(log.Lines()[2].text, L"start_incr CALLED WHEN ALREADY IN INCREMENT MODE");
    EXPECT_EQ(log.Lines()[0].file, "TENG_TrapIds");
}

TEST(TENG_TrapIds, IncrementBufferGrowsByDoublingUpToTheStep)
{
    struct Case {
        uint32_t reserve, growth;
        std::vector<std::size_t> capacities;  // after appends 1, 3, 5, 8
    } cases[] = {{2, 3, {2, 4, 7, 10}}, {2, 0, {2, 4, 8, 8}}, {0, 5, {1, 4, 8, 8}}, {1, 1, {1, 3, 5, 8}}};
    for (const Case& k : cases) {
        TENG_TrapIds set;
        set.set_reserve(k.reserve, k.growth);
        set.start_incr();
        std::vector<std::size_t> seen;
        for (int32_t i = 1; i <= 8; ++i) {
            set.add1(Bid({i}, {}), 1.0);
            if (i == 1 || i == 3 || i == 5 || i == 8)
                seen.push_back(set.bufferCapacity());
        }
        EXPECT_EQ(seen, k.capacities) << k.reserve << " " << k.growth;
        EXPECT_EQ(set.end_incr(), 8);
    }
}

// The model: the set as a map from identifier to (identifier as added, side).
using Model = std::map<TPDF_BoundaryID, std::pair<TPDF_BoundaryID, float>>;

std::vector<Shown> ModelContents(const Model& m)
{
    std::vector<Shown> out;
    for (const auto& [key, value] : m) {
        Shown s{{}, {}, value.second};
        value.first.GetSides(&s.side1, &s.side2);
        out.push_back(s);
    }
    return out;
}

struct CancelledRun : std::runtime_error {
    CancelledRun() : std::runtime_error("cancelled") {}
};

TEST(TENG_TrapIds, RunsMatchAMapModelAndFailedRunsLoseNothing)
{
    std::mt19937 rng(61);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto randomId = [&] {
        std::vector<int32_t> a, b;
        for (int i = 0, n = 1 + pick(2); i < n; ++i)
            a.push_back(1 + pick(6));
        for (int i = 0, n = pick(3); i < n; ++i)
            b.push_back(1 + pick(6));
        return Bid(a, b);
    };
    VX_LogCapture quiet;  // the FATAL misuses
    TENG_TrapIds set;
    set.set_reserve(3, 4);
    Model model, removedModel;
    int failures = 0, successes = 0;
    for (int round = 0; round < 600; ++round) {
        const auto before = Contents(set.entries());
        ASSERT_EQ(before, ModelContents(model)) << "round " << round;
        // What the run does before its increment.
        Model next = model, removedNext;
        const int prelude = pick(3);
        std::vector<TPDF_BoundaryID> removal;
        if (prelude == 1) {
            removedNext = model;
            next.clear();
        } else if (prelude == 2) {
            for (int i = 0, n = pick(4); i < n; ++i)
                removal.push_back(randomId());
            std::sort(removal.begin(), removal.end());
            for (const auto& id : removal) {
                auto it = next.find(id);
                if (it != next.end()) {
                    removedNext.insert(*it);
                    next.erase(it);
                }
            }
        }
        std::vector<std::pair<TPDF_BoundaryID, float>> adds;
        for (int i = 0, n = pick(9); i < n; ++i)
            adds.emplace_back(randomId(), pick(2) ? 1.0f : -1.0f);
        // The failure: none, an allocation inside the set, a cancel after
        // some additions, or a second start_incr.
        const int failure = pick(4);
        const std::size_t cancelAt = adds.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(adds.size())));
        if (failure == 1)
            TENG_TrapIds::FailAllocationAfterForTests(pick(12));
        bool failed = false;
        int count = -1;
        try {
            if (prelude == 1)
                set.clear(0);
            else if (prelude == 2)
                set.remove_ids(removal, 0);
            set.start_incr();
            for (std::size_t i = 0; i < adds.size(); ++i) {
                if (failure == 2 && i == cancelAt)
                    throw CancelledRun();
                set.add1(adds[i].first, adds[i].second);
            }
            if (failure == 3)
                set.start_incr();
            count = set.end_incr();
        } catch (const GLIB_BadAllocException&) {
            failed = true;
        } catch (const CancelledRun&) {
            failed = true;
        } catch (const GLIB_FatalException&) {
            failed = true;
        }
        TENG_TrapIds::FailAllocationAfterForTests(-1);
        if (failed) {
            ++failures;
            set.abort_incr();
            set.restore_removed();
            EXPECT_FALSE(set.incrementMode());
            EXPECT_EQ(Contents(set.entries()), before) << "round " << round;
            removedModel.clear();
            continue;
        }
        ++successes;
        Model distinct;
        for (const auto& [id, side] : adds) {
            next.try_emplace(id, id, side);
            distinct.try_emplace(id, id, side);
        }
        EXPECT_EQ(count, static_cast<int>(distinct.size()));
        EXPECT_TRUE(set.removed().empty());
        model = std::move(next);
        // Lookups agree with the model, in both orientations.
        for (int q = 0; q < 5; ++q) {
            const TPDF_BoundaryID id = randomId();
            double side = 0.0;
            const auto it = model.find(id);
            ASSERT_EQ(set.contains(id), it != model.end());
            ASSERT_EQ(set.find_side(id, side), it != model.end());
        }
        if (pick(10) == 0) {
            std::vector<TPDF_BoundaryID> gone = {randomId(), randomId()};
            std::sort(gone.begin(), gone.end());
            set.remove_ids(gone, 1);
            for (const auto& id : gone)
                model.erase(id);
        }
    }
    EXPECT_GT(failures, 100);
    EXPECT_GT(successes, 100);
}

TEST(TENG_TrapIds, RegionPairsOfTheContext)
{
    TENG_RegionPage page(1);
    const int32_t a = page.Object(31, 1), b = page.Object(32, 2), c = page.Object(33, 3);
    EXPECT_FALSE(TENG_HasTraps(page.c));
    TENG_TrapIds& set = page.c.trapIds;
    set.start_incr();
    set.add1(Bid({31}, {32}), TENG_SideSign(0));
    set.end_incr();
    EXPECT_TRUE(TENG_HasTraps(page.c));
    EXPECT_TRUE(TENG_IsRegionPairTrapped(page.c, b, a));
    EXPECT_FALSE(TENG_IsRegionPairTrapped(page.c, a, c));
    double side = 0.0;
    EXPECT_TRUE(TENG_FindRegionPairSide(page.c, a, b, side));
    EXPECT_EQ(side, 1.0);
    EXPECT_TRUE(TENG_FindRegionPairSide(page.c, b, a, side));
    EXPECT_EQ(side, -1.0);
    EXPECT_TRUE(TENG_IsRegionPairInFilter(page.c, a, c));
    const std::vector<TPDF_BoundaryID> filter = {Bid({31}, {33})};
    set.set_filter(filter.data(), 1);
    EXPECT_TRUE(TENG_IsRegionPairInFilter(page.c, c, a));
    EXPECT_FALSE(TENG_IsRegionPairInFilter(page.c, a, b));
    set.clear_filter();
    TENG_RemoveTrapIDs(page.c, {Bid({32}, {31})});
    EXPECT_FALSE(TENG_IsBoundaryTrapped(page.c, Bid({31}, {32})));
    TENG_ClearTrapIDs(page.c);
    EXPECT_FALSE(TENG_HasTraps(page.c));
    EXPECT_EQ(TENG_SideSign(3), 0.0);
}

} // namespace
