// Skip ranges of the crossing search: inserting, extending, touching and
// bridging ranges keeps them ascending and disjoint.

#include <gtest/gtest.h>

#include <vector>

#include "TENG/core/TENG_SkipRanges.h"

TEST(TENG_SkipRanges, RangesStayAscendingAndDisjoint)
{
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        int32_t first, last;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {"empty table", {}, 5, 9, {5, 9}},
        {"inserted in front", {20, 30}, 5, 9, {5, 9, 20, 30}},
        {"inserted between", {0, 3, 20, 30}, 10, 12, {0, 3, 10, 12, 20, 30}},
        {"appended", {0, 3}, 10, 12, {0, 3, 10, 12}},
        {"overlap extends", {10, 20}, 15, 25, {10, 25}},
        {"touching after joins", {10, 20}, 21, 25, {10, 25}},
        {"touching before joins", {10, 20}, 5, 9, {5, 20}},
        {"bridge merges two", {0, 3, 10, 12, 20, 30}, 4, 19, {0, 30}},
        {"covers several", {5, 6, 8, 9, 40, 50}, 0, 10, {0, 10, 40, 50}},
        {"inside one", {0, 100}, 10, 20, {0, 100}},
        {"own range to the end", {3, 4}, 7, 1000000000, {3, 4, 7, 1000000000}},
    };
    for (const Case& k : cases) {
        std::vector<int32_t> r = k.before;
        TENG_AddSkipRange(k.first, k.last, r);
        EXPECT_EQ(r, k.after) << k.name;
    }
    const std::vector<int32_t> r = {0, 3, 10, 12};
    EXPECT_TRUE(TENG_InSkipRanges(3, r));
    EXPECT_FALSE(TENG_InSkipRanges(4, r));
    EXPECT_TRUE(TENG_InSkipRanges(10, r));
    EXPECT_FALSE(TENG_InSkipRanges(13, r));
}
