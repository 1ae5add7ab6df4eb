#pragma once
// Skip ranges of a crossing search: ascending, disjoint ranges [first, last]
// of segment indices that are not to be tested, kept as flat pairs.

#include <cstdint>
#include <vector>

// Merges [first, last] into the ranges: overlapping or touching ranges
// (last + 1 = next first) are joined, a range that bridges several merges
// them, any other is inserted in place.
void TENG_AddSkipRange(int32_t first, int32_t last, std::vector<int32_t>& ranges);

// True when the index lies in one of the ranges.
bool TENG_InSkipRanges(int32_t index, const std::vector<int32_t>& ranges);
