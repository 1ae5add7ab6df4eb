#include "CPDF/resource/CPDF_ResourceCache.h"

CPDF_ResourceCache::CPDF_ResourceCache() : m_Counters{} {}

void CPDF_ResourceCache::Record(uint32_t signature, const std::string& name)
{
    // A multimap inserts an equal key after those already there.
    m_Signatures.emplace(signature, name);
    m_RecentAdds.clear();
}

void CPDF_ResourceCache::RememberAdd(const std::string& description, RecentAdd add)
{
    m_RecentAdds.insert_or_assign(description, std::move(add));
}

const CPDF_ResourceCache::RecentAdd* CPDF_ResourceCache::FindRecentAdd(const std::string& description) const
{
    const auto found = m_RecentAdds.find(description);
    return found == m_RecentAdds.end() ? nullptr : &found->second;
}

uint32_t CPDF_ResourceCache::GetCounter(int32_t category) const
{
    if (category < 0 || category >= kCategoryCount)
        return 0;
    return m_Counters[category];
}

uint32_t CPDF_ResourceCache::NextNumber(int32_t category)
{
    if (category < 0 || category >= kCategoryCount)
        return 0;
    return ++m_Counters[category];
}
