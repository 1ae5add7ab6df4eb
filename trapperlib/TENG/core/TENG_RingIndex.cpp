#include "TENG/core/TENG_RingIndex.h"

#include <algorithm>

void TENG_RingIndex::Insert(double value, int32_t arc)
{
    // Rings are mostly indexed in ring order: the end is checked first.
    if (m_Entries.empty() || !(value < m_Entries.back().first)) {
        m_Entries.emplace_back(value, arc);
        return;
    }
    const auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), value,
                                     [](double v, const std::pair<double, int32_t>& e) { return v < e.first; });
    m_Entries.emplace(at, value, arc);
}

int32_t TENG_RingIndex::FirstAtOrAbove(double value, int32_t otherwise) const
{
    const auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), value,
                                     [](const std::pair<double, int32_t>& e, double v) { return e.first < v; });
    return at == m_Entries.end() ? otherwise : at->second;
}
