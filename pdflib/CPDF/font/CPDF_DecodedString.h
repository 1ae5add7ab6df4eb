#pragma once
// CPDF_DecodedString: the decoded characters of a shown string, in string
// order. Copies share one body until one of them changes it.

#include "CPDF/font/CPDF_DecodedChar.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"
#include "TMPL/TMPL_Stack.h"

#include <cstdint>

class CPDF_DecodedString : public TMPL_RefCountPrivateBase<TMPL_Stack<CPDF_DecodedChar>> {
public:
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(GetCore().Size()); }
    const CPDF_DecodedChar& operator[](std::uint32_t index) const { return GetCore()[index]; }
    void Append(const CPDF_DecodedChar& c) { GetMutableCore().Push(c); }
    void Clear() { GetMutableCore().Clear(); }
    // Room for n characters, so that appending them copies none again.
    void Reserve(std::uint32_t n) { GetMutableCore().Reserve(n); }
};
