#include "GLOB/memory/iGLOB_MemDict.h"

#include <algorithm>
#include <cstring>

iGLOB_MemDict::iGLOB_MemDict(int32_t sizeHint)
{
    if (sizeHint > 0)
        m_Entries.reserve(static_cast<size_t>(std::min(sizeHint, kMaxReservedEntries)));
}

int32_t iGLOB_MemDict::Find(const std::string& key) const
{
    const size_t size = key.size();
    const char* data = key.data();
    for (size_t i = 0, n = m_Entries.size(); i < n; ++i) {
        const std::string& k = m_Entries[i].m_Key;
        if (k.size() == size && std::memcmp(k.data(), data, size) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void iGLOB_MemDict::Put(const std::string& key, const GLOB_NativeId& value)
{
    const int32_t i = Find(key);
    if (i >= 0)
        m_Entries[static_cast<size_t>(i)].m_Value.Set(value);
    else
        m_Entries.push_back(Entry{key, iGLOB_MemoryObject(value)});
}

void iGLOB_MemDict::Remove(const std::string& key)
{
    const int32_t i = Find(key);
    if (i >= 0)
        m_Entries.erase(m_Entries.begin() + i);
}

const GLOB_NativeId* iGLOB_MemDict::Get(const std::string& key) const
{
    const int32_t i = Find(key);
    return i >= 0 ? &m_Entries[static_cast<size_t>(i)].m_Value.Id() : nullptr;
}

bool iGLOB_MemDict::GetEntry(uint32_t index, const std::string** key, const GLOB_NativeId** value) const
{
    if (index >= m_Entries.size())
        return false;
    if (key)
        *key = &m_Entries[index].m_Key;
    if (value)
        *value = &m_Entries[index].m_Value.Id();
    return true;
}

void iGLOB_MemDict::ForgetAll()
{
    for (Entry& entry : m_Entries)
        entry.m_Value.Forget();
}
