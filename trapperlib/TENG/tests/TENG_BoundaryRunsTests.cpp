// Boundary runs: hidden parts, runs closing the ring, runs joined across
// hidden parts, excluded parts, one boundary's runs and malformed rings.

#include <gtest/gtest.h>

#include <vector>

#include "TENG/trapgen/TENG_BoundaryRuns.h"

namespace {

std::vector<TENG_BoundaryRun> Runs(const std::vector<TENG_RunPart>& parts, const TENG_RunRules& rules,
                                   int32_t first = 0) {
    TENG_GVec table;
    TENG_InitRunTable(table);
    TENG_WalkRingRuns({parts.data(), static_cast<int32_t>(parts.size()), first, 7}, rules, table);
    std::vector<TENG_BoundaryRun> out;
    for (int32_t i = 0; i < table.count; ++i) out.push_back(table.Data<TENG_BoundaryRun>()[i]);
    return out;
}

// A ring 0 -> 1 -> ... -> n-1 -> first.
std::vector<TENG_RunPart> Ring(std::vector<TENG_RunPart> parts) {
    for (size_t i = 0; i + 1 < parts.size(); ++i) parts[i].next = static_cast<int32_t>(i + 1);
    parts.back().next = -1;
    return parts;
}

TENG_RunPart P(int32_t a, int32_t b, int32_t hidden = 0, int32_t exclusion = 0) { return {a, b, hidden, exclusion, -1}; }

using RunList = std::vector<std::pair<int32_t, int32_t>>;

RunList Pairs(const std::vector<TENG_BoundaryRun>& runs) {
    RunList out;
    for (const TENG_BoundaryRun& r : runs) {
        EXPECT_EQ(r.subPath, 7);
        out.emplace_back(r.firstPart, r.endPart);
    }
    return out;
}

TEST(TENG_BoundaryRuns, OutlineWalk) {
    struct Case {
        const char* name;
        std::vector<TENG_RunPart> parts;
        RunList runs;
    };
    const Case cases[] = {
        {"all hidden", Ring({P(1, 2, 1), P(1, 2, 2), P(1, 3, 1)}), {}},
        {"one boundary all round", Ring({P(1, 2), P(1, 2), P(1, 2)}), {{0, 0}}},
        // Ring parts 0, 1 and 3 lie between 1 and 2 with hidden part 2 among them:
        // one run from 0 to 4; parts 4 and 5 make the other, closing at 0.
        {"joined across hidden", Ring({P(1, 2), P(1, 2), P(1, 3, 1), P(1, 2), P(1, 3), P(1, 3)}), {{4, 0}, {0, 4}}},
        // An excluded part is no run and breaks the runs around it.
        {"excluded part", Ring({P(1, 2), P(1, 2, 0, 1), P(1, 2)}), {{2, 1}}},
        {"first part hidden", Ring({P(1, 2, 1), P(1, 2), P(2, 1)}), {{2, 1}, {1, 2}}},
        {"single part", Ring({P(1, 2)}), {{0, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pairs(Runs(c.parts, TENG_OutlineRunRules())), c.runs) << c.name;
}

TEST(TENG_BoundaryRuns, RunsOfOneBoundary) {
    struct Pair {
        int32_t b, c;
    };
    TENG_RunRules rules = TENG_OutlineRunRules();
    rules.accept = [](const TENG_RunPart& p, const void* data) {
        const Pair& pair = *static_cast<const Pair*>(data);
        return (p.first == pair.b && p.second == pair.c) || (p.first == pair.c && p.second == pair.b);
    };
    const Pair pair{3, 1};
    rules.data = &pair;
    const auto parts = Ring({P(1, 2), P(1, 2), P(1, 3, 1), P(1, 2), P(1, 3), P(1, 3)});
    EXPECT_EQ(Pairs(Runs(parts, rules)), (RunList{{4, 0}}));
}

TEST(TENG_BoundaryRuns, MalformedRingsEnd) {
    // 0 -> 1 -> 2 -> 1: the ring never comes back to its first part.
    std::vector<TENG_RunPart> parts = {P(1, 2), P(1, 2), P(1, 3)};
    parts[0].next = 1;
    parts[1].next = 2;
    parts[2].next = 1;
    EXPECT_LE(Runs(parts, TENG_OutlineRunRules()).size(), parts.size() + 1);
    // A successor past the table.
    std::vector<TENG_RunPart> broken = {P(1, 2), P(1, 3)};
    broken[0].next = 1;
    broken[1].next = 9;
    EXPECT_LE(Runs(broken, TENG_OutlineRunRules()).size(), 3u);
    EXPECT_TRUE(Runs(broken, TENG_OutlineRunRules(), 5).empty());
}

TEST(TENG_BoundaryRuns, TableGrowsPastItsFirstStep) {
    std::vector<TENG_RunPart> parts;
    for (int32_t i = 0; i < 50; ++i) parts.push_back(P(1, 10 + i));
    const auto runs = Runs(Ring(parts), TENG_OutlineRunRules());
    ASSERT_EQ(runs.size(), 50u);
    // Every part differs from the next, so the walk starts at part 1.
    EXPECT_EQ(runs[0].firstPart, 1);
    EXPECT_EQ(runs[0].endPart, 2);
    EXPECT_EQ(runs[49].firstPart, 0);
    EXPECT_EQ(runs[49].endPart, 1);
}

}  // namespace
