#pragma once
// TENG_RingIndex: the position index of one long ring, begin value to arc
// index, kept as one sorted array. A value equal to others goes after them,
// and a search finds the first entry at or above a value, so that the
// first of several begins at one place is found. Rings grow by a few arcs
// per insertion; an array moves a few entries where a tree would allocate a
// node for each.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TENG_RingIndex
{
public:
    // Enters the arc after every entry of an equal or lower value.
    void Insert(double value, int32_t arc);
    // The arc of the first entry whose value is at or above `value`;
    // `otherwise` when every entry lies below it.
    int32_t FirstAtOrAbove(double value, int32_t otherwise) const;
    void Clear() { m_Entries.clear(); }
    std::size_t Size() const { return m_Entries.size(); }
    std::size_t Capacity() const { return m_Entries.capacity(); }

private:
    std::vector<std::pair<double, int32_t>> m_Entries;
};
