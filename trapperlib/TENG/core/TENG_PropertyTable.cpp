#include "TENG/core/TENG_PropertyTable.h"

#include <algorithm>

namespace {

uint32_t PropertyMask(const std::vector<int32_t>& values)
{
    if (values.size() >= 32)
        return 0;
    uint32_t mask = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != -3)
            mask |= 1u << i;
    return mask;
}

} // namespace

bool TENG_PropertyTable::Before(const TENG_PropertyRecord& a, const TENG_PropertyRecord& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    if (a.mask != b.mask)
        return a.mask < b.mask;
    return std::lexicographical_compare(a.values.begin(), a.values.end(), b.values.begin(), b.values.end());
}

int32_t TENG_PropertyTable::Intern(int32_t key, const std::vector<int32_t>& values)
{
    if (key == -1 || key == -2)
        return key;
    TENG_PropertyRecord record{key, values, PropertyMask(values)};
    auto found = m_Index.find(record);
    if (found != m_Index.end())
        return found->second;
    const int32_t index = static_cast<int32_t>(records.size());
    records.push_back(record);
    try {
        m_Index.emplace(std::move(record), index);
    } catch (...) {
        records.pop_back();
        throw;
    }
    return index;
}

void TENG_PropertyTable::Clear()
{
    m_Index.clear();
    records.clear();
}
