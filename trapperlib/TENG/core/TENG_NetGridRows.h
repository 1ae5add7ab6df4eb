#pragma once
// TENG_NetGridRows: the net's segment lists copied into one array in cell
// order (row by row, each cell's list in its own order), with the offset of
// every cell's first value, so that a box query reads each row of the box as
// one contiguous run instead of following a cell record and a block chain per
// cell. Duplicates are skipped with one bit per segment value, set while a
// query runs and cleared from what it met.
//
// The copy is made from the lists and goes stale when a segment is added;
// the net keeps using its lists until queries on the stale copy have done
// about as much work as copying again (so a net that changes between every
// query never pays for copies), and makes no copy that would pass its memory
// cap.

#include <cstdint>
#include <vector>

class TENG_NetGrid;
class TENG_IdSet;
struct TENG_GVec;

class TENG_NetGridRows
{
public:
    // Values at most this (and so bits) in a copy; larger ones keep the lists.
    static constexpr int32_t kMaxValue = (1 << 28) - 1;

    // The copy of the grid's segment lists; false (no copy held) when it
    // would need more than maxBytes or a value passes kMaxValue.
    bool Build(const TENG_NetGrid& grid, int64_t maxBytes);
    void Clear();
    bool Valid() const { return m_Valid; }
    // Bytes held.
    int64_t Bytes() const;
    // Bytes a copy of the grid's lists would hold.
    static int64_t BytesFor(const TENG_NetGrid& grid);

    // The box query on the copy: columns c0..c1 of rows r0..r1 (within the
    // grid), as TENG_NetGrid::BoxSegments; seen may be null.
    int32_t Box(int32_t columns, int32_t c0, int32_t c1, int32_t r0, int32_t r1, TENG_IdSet* seen,
                TENG_GVec& out);

    // The values of the cell at table index i (within the grid), in the
    // order of its list; only while Valid().
    const int32_t* CellValues(std::size_t i, int32_t& count) const
    {
        count = m_Offsets[i + 1] - m_Offsets[i];
        return m_Values.data() + m_Offsets[i];
    }

    // Work (cells) queries did on the lists since the copy went stale.
    int64_t staleWork = 0;

private:
    void Scan(int32_t columns, int32_t c0, int32_t c1, int32_t r0, int32_t r1, TENG_IdSet* seen, TENG_GVec& out);

    bool m_Valid = false;
    std::vector<int32_t> m_Offsets;  // per cell, plus one past the last
    std::vector<int32_t> m_Values;
    std::vector<uint64_t> m_Met;     // a bit per value; all clear between queries
    std::vector<int32_t> m_Refused; // values met that seen already held
};
