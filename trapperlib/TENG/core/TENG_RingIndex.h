#pragma once
// TENG_RingIndex: the position index of one long ring, begin value to arc
// index, and the arc of each begin ID (IDs are numbered from 0 up within a
// spath, so a plain array holds them). A value equal to others goes after
// them, as the ring puts a new arc after the begins at its place, and a
// search finds the last entry at or below a value: the ring walk from there
// to the arc that holds a position passes over no begin at that place.
//
// Rings grow by a few arcs per insertion, mostly at their end; an array
// moves a few entries where a tree would allocate a node for each. A ring
// that many objects split along its whole length (outlines stacked one on
// another) takes entries anywhere: those gather in a short sorted array of
// their own, merged into the long one when it has grown to about the square
// root of the long one's size, so that no entry moves the whole ring.
//
// An entry is packed to 12 bytes (a pair of a double and an index would be
// padded to 16): a map of millions of arcs has an entry for nearly every one.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TENG_RingIndex
{
public:
    // Enters the arc after every entry of an equal or lower value, and as
    // the arc of its begin ID.
    void Insert(double value, int32_t arc, int32_t begin);
    // The arc of the last entry whose value is at or below `value`;
    // `otherwise` when every entry lies above it.
    int32_t LastAtOrBelow(double value, int32_t otherwise) const;
    // The arc last entered with this begin ID; -1 none. A rolled-back ring
    // may leave an entry for an arc it dropped: the caller checks the arc.
    int32_t ArcOfBegin(int32_t begin) const
    {
        return begin >= 0 && static_cast<std::size_t>(begin) < m_ByBegin.size()
                   ? m_ByBegin[static_cast<std::size_t>(begin)]
                   : -1;
    }
    void Clear()
    {
        m_Entries.clear();
        m_Pending.clear();
        m_ByBegin.clear();
    }
    std::size_t Size() const { return m_Entries.size() + m_Pending.size(); }
    std::size_t Capacity() const { return m_Entries.capacity(); }

private:
#pragma pack(push, 4)
    struct Entry {
        double value;
        int32_t arc;
    };
#pragma pack(pop)
    static_assert(sizeof(Entry) == 12);
    static bool ValueAbove(double v, const Entry& e);
    void MergePending();

    // Both sorted by value, equal values in the order entered. An entry
    // goes to m_Entries only when it lies at or above all of m_Entries and
    // above all of m_Pending, so that of equal values in both, the one in
    // m_Entries was entered first.
    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Pending;
    std::vector<int32_t> m_ByBegin;
};
