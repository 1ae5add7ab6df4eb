#include "CPDF/font/CPDF_FontCache.h"

#include "CPDF/font/CPDF_Font.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>

CPDF_FontCache::CPDF_FontCache() : m_Body(GLIB_NEW Body)
{
    m_Body->entries.reserve(kCapacity);
}

TMPL_ReferenceCountPointer<CPDF_FontCore> CPDF_FontCache::Find(const GLOB_Object& dict) const
{
    std::vector<Entry>& entries = m_Body->entries;
    for (auto hit = entries.begin(); hit != entries.end(); ++hit) {
        if (!hit->body->IsSameDictionary(dict))
            continue;
        ++hit->uses;
        TMPL_ReferenceCountPointer<CPDF_FontCore> found = hit->body;
        // The entries are kept in order of use counts, most first; only the
        // hit's count grew, so the stable order moves it in front of the
        // entries before it that now have fewer uses (a stable sort would,
        // but allocates its buffer at every hit).
        const auto to = std::find_if(entries.begin(), hit, [&](const Entry& e) { return e.uses < hit->uses; });
        std::rotate(to, hit, hit + 1);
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
