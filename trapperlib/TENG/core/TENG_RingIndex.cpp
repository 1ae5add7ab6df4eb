#include "TENG/core/TENG_RingIndex.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::size_t kMinPending = 64;

}  // namespace

bool TENG_RingIndex::ValueAbove(double v, const Entry& e)
{
    return v < e.value;
}

void TENG_RingIndex::Insert(double value, int32_t arc, int32_t begin)
{
    if (begin >= 0) {
        if (static_cast<std::size_t>(begin) >= m_ByBegin.size())
            m_ByBegin.resize(static_cast<std::size_t>(begin) + 1, -1);
        m_ByBegin[static_cast<std::size_t>(begin)] = arc;
    }
    // Rings are mostly indexed in ring order: the end is checked first.
    if ((m_Entries.empty() || !(value < m_Entries.back().value)) &&
        (m_Pending.empty() || !(value <= m_Pending.back().value))) {
        m_Entries.push_back(Entry{value, arc});
        return;
    }
    m_Pending.insert(std::upper_bound(m_Pending.begin(), m_Pending.end(), value, ValueAbove), Entry{value, arc});
    if (m_Pending.size() >= kMinPending && m_Pending.size() * m_Pending.size() >= m_Entries.size())
        MergePending();
}

void TENG_RingIndex::MergePending()
{
    // std::merge takes the first range's entry of two equal ones first. The
    // old array is freed: a merge comes once in many entries, and a long
    // ring's index is not kept twice.
    std::vector<Entry> merged;
    merged.reserve(m_Entries.size() + m_Pending.size());
    std::merge(m_Entries.begin(), m_Entries.end(), m_Pending.begin(), m_Pending.end(), std::back_inserter(merged),
               [](const Entry& a, const Entry& b) { return a.value < b.value; });
    m_Entries.swap(merged);
    m_Pending.clear();
}

int32_t TENG_RingIndex::LastAtOrBelow(double value, int32_t otherwise) const
{
    const auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), value, ValueAbove);
    const auto pending = std::upper_bound(m_Pending.begin(), m_Pending.end(), value, ValueAbove);
    if (pending == m_Pending.begin())
        return at == m_Entries.begin() ? otherwise : std::prev(at)->arc;
    // Of equal values, the pending one was entered later.
    if (at == m_Entries.begin() || !(std::prev(pending)->value < std::prev(at)->value))
        return std::prev(pending)->arc;
    return std::prev(at)->arc;
}
