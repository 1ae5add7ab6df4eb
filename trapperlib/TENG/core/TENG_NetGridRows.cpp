#include "TENG/core/TENG_NetGridRows.h"

#include <algorithm>

#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_IdSet.h"
#include "TENG/core/TENG_NetGrid.h"

int64_t TENG_NetGridRows::BytesFor(const TENG_NetGrid& grid)
{
    // Offsets per cell and at most one value per slot (the bits of the
    // values are counted once their largest is known).
    const int64_t cells = static_cast<int64_t>(grid.cellTable.size()) + 1;
    return 4 * cells + 4 * static_cast<int64_t>(grid.segSlots.count);
}

int64_t TENG_NetGridRows::Bytes() const
{
    return static_cast<int64_t>(m_Offsets.capacity() * sizeof(int32_t) + m_Values.capacity() * sizeof(int32_t) +
                                m_Met.capacity() * sizeof(uint64_t) + m_Refused.capacity() * sizeof(int32_t));
}

void TENG_NetGridRows::Clear()
{
    m_Valid = false;
    std::vector<int32_t>().swap(m_Offsets);
    std::vector<int32_t>().swap(m_Values);
    std::vector<uint64_t>().swap(m_Met);
    std::vector<int32_t>().swap(m_Refused);
    staleWork = 0;
}

bool TENG_NetGridRows::Build(const TENG_NetGrid& grid, int64_t maxBytes)
{
    Clear();
    if (BytesFor(grid) > maxBytes)
        return false;
    const std::size_t n = grid.cellTable.size();
    const TENG_NetCell* records = grid.cells.Data<TENG_NetCell>();
    const int32_t* slots = grid.segSlots.Data<int32_t>();
    int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int32_t entry = grid.cellTable[i];
        if (entry >= 0 && records[entry].segHead >= 0)
            total += records[entry].segTotal;
    }
    if (total > grid.segSlots.count)
        return false;  // the counts do not match the lists
    m_Offsets.resize(n + 1);
    m_Values.reserve(static_cast<std::size_t>(total));
    int32_t maxValue = -1;
    for (std::size_t i = 0; i < n; ++i) {
        m_Offsets[i] = static_cast<int32_t>(m_Values.size());
        const int32_t entry = grid.cellTable[i];
        if (entry < 0)
            continue;
        int32_t at = records[entry].segHead;
        if (at < 0)
            continue;
        for (int32_t v = slots[at];;) {
            if (v > kMaxValue || m_Values.size() >= static_cast<std::size_t>(total)) {
                Clear();
                return false;
            }
            m_Values.push_back(v);
            maxValue = std::max(maxValue, v);
            v = slots[++at];
            if (v <= TENG_NetGrid::kEmptySlot)
                break;
            if (v < 0) {
                at = -v;
                v = slots[at];
            }
        }
    }
    m_Offsets[n] = static_cast<int32_t>(m_Values.size());
    const std::size_t words = static_cast<std::size_t>(maxValue + 1) / 64 + 1;
    if (Bytes() + static_cast<int64_t>(words * sizeof(uint64_t)) > maxBytes) {
        Clear();
        return false;
    }
    m_Met.assign(words, 0);
    m_Valid = true;
    return true;
}

int32_t TENG_NetGridRows::Box(int32_t columns, int32_t c0, int32_t c1, int32_t r0, int32_t r1, TENG_IdSet* seen,
                              TENG_GVec& out)
{
    const int32_t before = out.count;
    uint64_t* met = m_Met.data();
    m_Refused.clear();
    try {
        Scan(columns, c0, c1, r0, r1, seen, out);
    } catch (...) {
        // A table that could not grow: the bits must not outlive the query.
        std::fill(m_Met.begin(), m_Met.end(), uint64_t{0});
        throw;
    }
    // Every bit set belongs to a value appended or refused.
    const int32_t* appended = out.Data<int32_t>();
    for (int32_t i = before; i < out.count; ++i)
        met[appended[i] >> 6] = 0;
    for (const int32_t v : m_Refused)
        met[v >> 6] = 0;
    return out.count - before;
}

void TENG_NetGridRows::Scan(int32_t columns, int32_t c0, int32_t c1, int32_t r0, int32_t r1, TENG_IdSet* seen,
                            TENG_GVec& out)
{
    uint64_t* met = m_Met.data();
    const int32_t* values = m_Values.data();
    for (int32_t r = r0; r <= r1; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
        const int32_t from = m_Offsets[row + static_cast<std::size_t>(c0)];
        const int32_t to = m_Offsets[row + static_cast<std::size_t>(c1) + 1];
        for (int32_t i = from; i < to; ++i) {
            const int32_t v = values[i];
            uint64_t& word = met[v >> 6];
            const uint64_t bit = uint64_t{1} << (v & 63);
            if (word & bit)
                continue;
            word |= bit;
            if (seen == nullptr || seen->Insert(v))
                out.Append<int32_t>(v);
            else
                m_Refused.push_back(v);
        }
    }
}
