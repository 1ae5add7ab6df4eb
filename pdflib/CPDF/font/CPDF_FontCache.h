#pragma once
// CPDF_FontCache: up to 30 font bodies of one parse, keyed by the identity of
// their font dictionaries, so that a font selected again shares the body that
// already holds its loaded program. Entries are kept in order of hits (most
// first, stable); the last entry is evicted first. Copies share one cache.

#include <cstdint>
#include <vector>

#include "CPDF/font/CPDF_FontCore.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_Font;

class CPDF_FontCache {
public:
    static constexpr std::size_t kCapacity = 30;

    CPDF_FontCache();

    // The cached body of the dictionary (empty when none); counts the hit.
    TMPL_ReferenceCountPointer<CPDF_FontCore> Find(const GLOB_Object& dict) const;
    // Adds the handle's body, sharing its count block; evicts when full.
    void Add(const CPDF_Font& font) const;
    void Remove(const GLOB_Object& dict) const;
    // The cached bodies in order.
    std::vector<CPDF_FontCore*> GetBodies() const;

private:
    struct Entry {
        std::int32_t uses = 0;
        TMPL_ReferenceCountPointer<CPDF_FontCore> body;
    };
    struct Body {
        std::vector<Entry> entries;
    };
    TMPL_ReferenceCountPointer<Body> m_Body;
};
