#include "TENG/core/TENG_SkipRanges.h"

#include <algorithm>

void TENG_AddSkipRange(int32_t first, int32_t last, std::vector<int32_t>& ranges)
{
    if (last < first)
        std::swap(first, last);
    const std::size_t pairs = ranges.size() / 2;
    // The first range that ends at or after first - 1 (touching counts).
    std::size_t i = 0;
    while (i < pairs && static_cast<int64_t>(ranges[2 * i + 1]) + 1 < first)
        ++i;
    // The ranges from i that start at or before last + 1 join the new one.
    std::size_t j = i;
    while (j < pairs && static_cast<int64_t>(ranges[2 * j]) - 1 <= last)
        ++j;
    if (j > i) {
        first = std::min(first, ranges[2 * i]);
        last = std::max(last, ranges[2 * (j - 1) + 1]);
        ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(2 * i),
                     ranges.begin() + static_cast<std::ptrdiff_t>(2 * j));
    }
    const int32_t pair[2] = {first, last};
    ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(2 * i), pair, pair + 2);
}

bool TENG_InSkipRanges(int32_t index, const std::vector<int32_t>& ranges)
{
    // The ranges are ascending and disjoint: bisect for the last one that
    // starts at or before the index.
    std::size_t lo = 0, hi = ranges.size() / 2;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (ranges[2 * mid] <= index)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo > 0 && index <= ranges[2 * (lo - 1) + 1];
}
