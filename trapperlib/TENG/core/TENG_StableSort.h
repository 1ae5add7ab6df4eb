#pragma once
// TENG_StableSort: std::stable_sort's order for a range. A short range (the
// usual case in the boolean operation: the side pairs or components of one
// trap band) is sorted by insertion, without the temporary buffer that
// std::stable_sort allocates for any range of two or more.

#include <algorithm>
#include <cstddef>
#include <utility>

inline constexpr std::ptrdiff_t TENG_kInsertionSortLimit = 32;

template <typename It, typename Less>
void TENG_StableSort(It first, It last, Less less)
{
    if (last - first > TENG_kInsertionSortLimit) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It i = first; i != last; ++i) {
        auto x = std::move(*i);
        It j = i;
        for (; j != first && less(x, *(j - 1)); --j)
            *j = std::move(*(j - 1));
        *j = std::move(x);
    }
}
