// The engine's stable sort against std::stable_sort: the same order for
// every length on either side of the insertion limit, with many equal keys
// (the side pairs of one sub-path, the components of one group) keeping
// their order.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "TENG/core/TENG_StableSort.h"

TEST(TENG_StableSortTest, SameOrderAsTheStandardStableSort)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> key(0, 3);
    const auto byKey = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
    const std::ptrdiff_t lengths[] = {0, 1, 2, 3, 17, TENG_kInsertionSortLimit, TENG_kInsertionSortLimit + 1, 100};
    for (const std::ptrdiff_t n : lengths) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::pair<int, int>> ours;
            for (int i = 0; i < n; ++i)
                ours.emplace_back(key(rng), i);
            std::vector<std::pair<int, int>> theirs = ours;
            TENG_StableSort(ours.begin(), ours.end(), byKey);
            std::stable_sort(theirs.begin(), theirs.end(), byKey);
            ASSERT_EQ(ours, theirs) << "length " << n;
        }
    }
}
