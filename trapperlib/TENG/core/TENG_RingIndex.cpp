#include "TENG/core/TENG_RingIndex.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::size_t kMinPending = 64;

bool ValueAbove(double v, const std::pair<double, int32_t>& e)
{
    return v < e.first;
}

}  // namespace

void TENG_RingIndex::Insert(double value, int32_t arc, int32_t begin)
{
    if (begin >= 0) {
        if (static_cast<std::size_t>(begin) >= m_ByBegin.size())
            m_ByBegin.resize(static_cast<std::size_t>(begin) + 1, -1);
        m_ByBegin[static_cast<std::size_t>(begin)] = arc;
    }
    // Rings are mostly indexed in ring order: the end is checked first.
    if ((m_Entries.empty() || !(value < m_Entries.back().first)) &&
        (m_Pending.empty() || !(value <= m_Pending.back().first))) {
        m_Entries.emplace_back(value, arc);
        return;
    }
    m_Pending.emplace(std::upper_bound(m_Pending.begin(), m_Pending.end(), value, ValueAbove), value, arc);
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
               [](const Entry& a, const Entry& b) { return a.first < b.first; });
    m_Entries.swap(merged);
    m_Pending.clear();
}

int32_t TENG_RingIndex::LastAtOrBelow(double value, int32_t otherwise) const
{
    const auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), value, ValueAbove);
    const auto pending = std::upper_bound(m_Pending.begin(), m_Pending.end(), value, ValueAbove);
    if (pending == m_Pending.begin())
        return at == m_Entries.begin() ? otherwise : std::prev(at)->second;
    // Of equal values, the pending one was entered later.
    if (at == m_Entries.begin() || !(std::prev(pending)->first < std::prev(at)->first))
        return std::prev(pending)->second;
    return std::prev(at)->second;
}
