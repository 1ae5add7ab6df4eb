#include "CSEP/CSEP_ResourceCache.h"

#include "GLIB/GLIB_Log.h"

namespace {

const char* const kPrefixes[CSEP_RC_Count] = {"CS", "gs", "Fn", "Fm", "Im", "Ii", "Pt", "Sh"};

}  // namespace

const char* CSEP_ResourceCache::GetPrefix(CSEP_ResourceCategory category) { return kPrefixes[category]; }

void CSEP_ResourceCache::ResetCounters()
{
    for (int32_t& counter : m_Counters)
        counter = 0;
}

CSEP_ResourceCache::Map::iterator CSEP_ResourceCache::Find(CSEP_ResourceCategory category,
                                                           const std::string& sourceName)
{
    return m_Maps[category].find(sourceName);
}

CSEP_ResourceCache::Map::iterator CSEP_ResourceCache::End(CSEP_ResourceCategory category)
{
    return m_Maps[category].end();
}

void CSEP_ResourceCache::SetEntry(CSEP_ResourceCategory category, const std::string& sourceName, const Entry& entry)
{
    m_Maps[category][sourceName] = entry;
}

std::string CSEP_ResourceCache::MakeName(CSEP_ResourceCategory category)
{
    ++m_Counters[category];
    return std::string(kPrefixes[category]) + std::to_string(m_Counters[category]);
}

CSEP_ResourceCache::Iterator CSEP_ResourceCache::Begin(CSEP_ResourceCategory category) const
{
    return Iterator(m_Maps[category].begin(), m_Maps[category].end());
}

CSEP_ResourceCache::Entry CSEP_ResourceCache::Iterator::Next(std::string& sourceName)
{
    if (m_Current == m_End)
        GLIB_LogMessage(GLIB_LOG_FATAL, "No more elements remaining", __FILE__, __LINE__);
    sourceName = m_Current->first;
    Entry entry = m_Current->second;
    ++m_Current;
    return entry;
}
