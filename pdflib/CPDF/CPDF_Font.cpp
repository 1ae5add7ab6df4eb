#include "CPDF/CPDF_Font.h"

#include "CPDF/CPDF_CIDType0Font.h"
#include "CPDF/CPDF_CIDType2Font.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_MMType1Font.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_TrueTypeFont.h"
#include "CPDF/CPDF_Type0Font.h"
#include "CPDF/CPDF_Type1Font.h"
#include "CPDF/CPDF_Type3Font.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

const char* const kSource = "CPDF_Font";

const std::string* const kSubtypes[] = {&CPDF_PdfKeyType1,   &CPDF_PdfKeyTrueType,     &CPDF_PdfKeyMMType1,
                                        &CPDF_PdfKeyType3,   &CPDF_PdfKeyType0,        &CPDF_PdfKeyCIDFontType0,
                                        &CPDF_PdfKeyCIDFontType2};

CPDF_FontCore* MakeCore(CPDF_FontType type, const GLOB_Object& dict)
{
    switch (type) {
    case CPDF_FT_Type1: return GLIB_NEW CPDF_Type1Font(dict);
    case CPDF_FT_TrueType: return GLIB_NEW CPDF_TrueTypeFont(dict);
    case CPDF_FT_MMType1: return GLIB_NEW CPDF_MMType1Font(dict);
    case CPDF_FT_Type3: return GLIB_NEW CPDF_Type3Font(dict);
    case CPDF_FT_Type0: return GLIB_NEW CPDF_Type0Font(dict);
    case CPDF_FT_CIDFontType0: return GLIB_NEW CPDF_CIDType0Font(dict);
    case CPDF_FT_CIDFontType2: return GLIB_NEW CPDF_CIDType2Font(dict);
    default: return nullptr;
    }
}

}  // namespace

CPDF_Font::CPDF_Font(const GLOB_Object& dict)
{
    const std::string subtype = GetSubtype(dict);
    const CPDF_FontType type = SubtypeFromName(subtype);
    if (type == CPDF_FT_None) {
        GLIB_OStringStream text;
        if (!subtype.empty()) {
            text << "The font dictionary has an unsupport " << "CPDF_PdfKeySubtype value: " << subtype;
        } else {
            text << "The font dictionary has an incorrect " << CPDF_PdfKeyType << " value: ";
            GLOB_Object typeEntry;
            if (dict.GetType() == GLOB_TypeDict)
                typeEntry = dict.Get(CPDF_PdfKeyType);
            typeEntry.Print(text);
        }
        throw CPDF_Exception(1128007, text.str().c_str(), kSource, __LINE__);
    }
    m_Core = TMPL_ReferenceCountPointer<CPDF_FontCore>(MakeCore(type, dict));
}

CPDF_FontType CPDF_Font::SubtypeFromName(const std::string& name)
{
    for (int32_t i = 0; i < CPDF_FT_None; ++i)
        if (*kSubtypes[i] == name)
            return static_cast<CPDF_FontType>(i);
    return CPDF_FT_None;
}

std::string CPDF_Font::SubtypeName(int32_t type)
{
    if (type >= 0 && type < CPDF_FT_None)
        return *kSubtypes[type];
    if (type != CPDF_FT_None) {
        GLIB_OStringStream text;
        text << "Unexpected font type: " << type;
        GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kSource, __LINE__);
    }
    return std::string();
}

std::string CPDF_Font::GetSubtype(const GLOB_Object& dict)
{
    if (dict.GetType() != GLOB_TypeDict || !dict.HasType(CPDF_PdfKeyFont))
        return std::string();
    const GLOB_Object subtype = dict.Get(CPDF_PdfKeySubtype);
    return subtype.GetType() == GLOB_TypeName ? subtype.GetNameValue() : std::string();
}

std::string CPDF_Font::GetBaseFontName(const GLOB_Object& dict)
{
    if (dict.GetType() != GLOB_TypeDict)
        return std::string();
    const GLOB_Object name = dict.Get(CPDF_PdfKeyBaseFont);
    return name.GetType() == GLOB_TypeName ? name.GetNameValue() : std::string();
}

bool CPDF_Font::IsSameFont(const CPDF_Font& other) const
{
    if (m_Core.get() == other.m_Core.get())
        return true;
    if (!m_Core || !other.m_Core)
        return false;
    const GLOB_Object& a = m_Core->GetDict();
    const GLOB_Object& b = other.m_Core->GetDict();
    GLOB_Impl* impl = a.GetImpl();
    return impl && impl == b.GetImpl() && impl->IsSameObject(a, b);
}
