#pragma once
// CPDF_FontCore: the body of a font handle, one class per font "Subtype".

#include <cstdint>
#include <iosfwd>

#include "GLOB/GLOB_Object.h"

// Font types by "Subtype"; CPDF_FT_None for anything else.
enum CPDF_FontType : int32_t {
    CPDF_FT_Type1 = 0,
    CPDF_FT_TrueType = 1,
    CPDF_FT_MMType1 = 2,
    CPDF_FT_Type3 = 3,
    CPDF_FT_Type0 = 4,
    CPDF_FT_CIDFontType0 = 5,
    CPDF_FT_CIDFontType2 = 6,
    CPDF_FT_None = 7
};

class CPDF_FontCore {
public:
    explicit CPDF_FontCore(const GLOB_Object& dict) : m_Dict(dict) {}
    virtual ~CPDF_FontCore();
    CPDF_FontCore(const CPDF_FontCore&) = delete;
    CPDF_FontCore& operator=(const CPDF_FontCore&) = delete;

    virtual CPDF_FontType GetFontType() const = 0;
    const GLOB_Object& GetDict() const { return m_Dict; }
    // A readable description of the font (the text-state dump shows it).
    virtual void Dump(std::ostream& out) const;

private:
    GLOB_Object m_Dict;
};
