#pragma once
// A font body for tests of code that only carries fonts: a font type and a
// dictionary, nothing read from a font program.

#include <ostream>

#include "CPDF/CPDF_Font.h"
#include "GLOB/GLOB_Doc.h"

class CPDF_TestFontCore : public CPDF_FontCore {
public:
    CPDF_TestFontCore(const GLOB_Object& dict, CPDF_FontType type) : CPDF_FontCore(dict), m_Type(type) {}
    CPDF_FontType GetFontType() const override { return m_Type; }
    void Dump(std::ostream& out) const override { out << "test font " << GetDict().GetName("BaseFont", ""); }

private:
    CPDF_FontType m_Type;
};

// A new Type1 font dictionary in the document with a fake body over it.
inline CPDF_Font CPDF_MakeTestFont(const GLOB_Doc& doc, const char* baseFont,
                                   CPDF_FontType type = CPDF_FT_Type1)
{
    const GLOB_Object dict = doc.NewDict(0, true);
    dict.GetImpl()->DictPut(dict, "Type", doc.NewName("Font"));
    dict.GetImpl()->DictPut(dict, "Subtype", doc.NewName("Type1"));
    dict.GetImpl()->DictPut(dict, "BaseFont", doc.NewName(baseFont));
    return CPDF_Font(new CPDF_TestFontCore(dict, type));
}
