#include "TENG/core/TENG_RegionRowIndex.h"

#include <cstring>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionIds.h"

namespace {

constexpr std::size_t kFirstSlots = std::size_t{1} << 12;

const unsigned char* RowBytes(const TENG_EngineContext& c, int32_t row)
{
    return static_cast<const unsigned char*>(c.regionColours.storage) +
           static_cast<std::size_t>(row) * static_cast<std::size_t>(c.regionColours.recordSize);
}

} // namespace

TENG_RegionRowIndex& TENG_RegionRowIndex::Instance()
{
    static TENG_RegionRowIndex index;
    return index;
}

bool TENG_RegionRowIndex::SameRow(const TENG_EngineContext& c, int32_t a, int32_t b) const
{
    return std::memcmp(RowBytes(c, a), RowBytes(c, b), static_cast<std::size_t>(c.regionColours.recordSize)) == 0;
}

uint64_t TENG_RegionRowIndex::HashOf(const TENG_EngineContext& c, int32_t row) const
{
    // FNV-1a over the row's bytes.
    uint64_t h = 1469598103934665603ull;
    const unsigned char* p = RowBytes(c, row);
    for (int32_t i = 0; i < c.regionColours.recordSize; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h ^ (h >> 29);
}

void TENG_RegionRowIndex::Grow(const TENG_EngineContext& c)
{
    const std::size_t size = m_Slots.empty() ? kFirstSlots : m_Slots.size() * 2;
    std::vector<int32_t> old;
    old.swap(m_Slots);
    m_Used = 0;
    if (size > kMaxSlots) {
        // Full: start again empty (the rows listed so far only miss).
        m_Slots.assign(kMaxSlots, 0);
        return;
    }
    m_Slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (int32_t row : old) {
        if (row <= 0 || row >= c.regionColours.count)
            continue;
        std::size_t at = static_cast<std::size_t>(HashOf(c, row)) & mask;
        while (m_Slots[at] != 0)
            at = (at + 1) & mask;
        m_Slots[at] = row;
        ++m_Used;
    }
}

int32_t TENG_RegionRowIndex::Keep(TENG_EngineContext& c, int32_t id, int32_t rowsBefore)
{
    if (id >= 0 || TENG_IsGeneratedId(id))
        return id;
    const int32_t row = -id;
    TENG_GVec& table = c.regionColours;
    if (row != rowsBefore || table.count != rowsBefore + 1 || table.recordSize <= 0)
        return id;
    if (m_Slots.empty() || 2 * (m_Used + 1) > m_Slots.size())
        Grow(c);
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(HashOf(c, row)) & mask;
    std::size_t free = m_Slots.size();  // the first slot whose row is gone
    for (; m_Slots[at] != 0; at = (at + 1) & mask) {
        const int32_t listed = m_Slots[at];
        if (listed >= row) {
            // Dropped from the table (and perhaps made again since).
            if (free == m_Slots.size())
                free = at;
            continue;
        }
        if (SameRow(c, listed, row)) {
            --table.count;
            ++m_GivenBack;
            return -listed;
        }
    }
    if (free != m_Slots.size()) {
        m_Slots[free] = row;
    } else {
        m_Slots[at] = row;
        ++m_Used;
    }
    return id;
}
