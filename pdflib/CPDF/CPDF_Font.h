#pragma once
// CPDF_Font: a counted handle on a font body, the body class chosen by the
// font dictionary's "Subtype".

#include <string>

#include "CPDF/CPDF_FontCore.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_Font {
public:
    CPDF_Font() = default;
    // Throws 1128007 when the dictionary is no font of a known subtype.
    explicit CPDF_Font(const GLOB_Object& dict);
    // Takes ownership of a body made elsewhere (null gives an empty handle).
    explicit CPDF_Font(CPDF_FontCore* core) : m_Core(core) {}

    bool IsEmpty() const { return !m_Core; }
    CPDF_FontCore* GetCore() const { return m_Core.get(); }
    // The body's type; CPDF_FT_None for an empty handle.
    CPDF_FontType GetFontType() const { return m_Core ? m_Core->GetFontType() : CPDF_FT_None; }
    // Both empty, one shared body, or font dictionaries that the one back end
    // of both reports to be the same object.
    bool IsSameFont(const CPDF_Font& other) const;

    // Exact, case-sensitive; CPDF_FT_None for any other text.
    static CPDF_FontType SubtypeFromName(const std::string& name);
    // Empty for CPDF_FT_None; empty with a warning for codes outside the table.
    static std::string SubtypeName(int32_t type);
    // The "Subtype" of a dictionary whose "Type" is /Font; otherwise empty.
    static std::string GetSubtype(const GLOB_Object& dict);
    static std::string GetBaseFontName(const GLOB_Object& dict);

private:
    TMPL_ReferenceCountPointer<CPDF_FontCore> m_Core;
};
