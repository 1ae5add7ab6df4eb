#pragma once
// CPDF_FontCache: the fonts made for one set of pages, shared by the parsers
// and graphics states that make fonts. A parse begun without one makes an
// empty cache of its own.

class CPDF_FontCache {
public:
    CPDF_FontCache() = default;
};
