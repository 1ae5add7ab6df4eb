#include "CPDF/CPDF_FontCache.h"

#include "CPDF/CPDF_Font.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>

CPDF_FontCache::CPDF_FontCache() : m_Body(GLIB_NEW Body)
{
    m_Body->entries.reserve(kCapacity);
}

TMPL_ReferenceCountPointer<CPDF_FontCore> CPDF_FontCache::Find(const GLOB_Object& dict) const
{
    std::vector<Entry>& entries = m_Body->entries;
    for (Entry& entry : entries) {
        if (!entry.body->IsSameDictionary(dict))
            continue;
        ++entry.uses;
        TMPL_ReferenceCountPointer<CPDF_FontCore> found = entry.body;
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.uses > b.uses; });
        return found;
    }
    return TMPL_ReferenceCountPointer<CPDF_FontCore>();
}

void CPDF_FontCache::Add(const CPDF_Font& font) const
{
    std::vector<Entry>& entries = m_Body->entries;
    Entry entry;
    entry.body.ShareBlock(font.GetCountBlock());
    if (entries.size() >= kCapacity) {
        entries.pop_back();
        const auto firstUnused =
            std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.uses == 0; });
        entries.insert(firstUnused, entry);
    } else {
        entries.push_back(entry);
    }
}

void CPDF_FontCache::Remove(const GLOB_Object& dict) const
{
    std::vector<Entry>& entries = m_Body->entries;
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.body->IsSameDictionary(dict); });
    if (it != entries.end())
        entries.erase(it);
}

std::vector<CPDF_FontCore*> CPDF_FontCache::GetBodies() const
{
    std::vector<CPDF_FontCore*> bodies;
    for (const Entry& entry : m_Body->entries)
        bodies.push_back(entry.body.get());
    return bodies;
}
