#include "CPDF/font/CPDF_Font.h"

#include "CPDF/font/CPDF_CIDType0Font.h"
#include "CPDF/font/CPDF_CIDType2Font.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontCache.h"
#include "CPDF/font/CPDF_MMType1Font.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/font/CPDF_TrueTypeFont.h"
#include "CPDF/font/CPDF_Type0Font.h"
#include "CPDF/font/CPDF_Type1Font.h"
#include "CPDF/font/CPDF_Type3Font.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GRPH/GRPH_Matrix.h"

namespace {

const char* const kSource = "CPDF_Font";

const std::string* const kSubtypes[] = {&CPDF_PdfKeyType1,   &CPDF_PdfKeyTrueType,     &CPDF_PdfKeyMMType1,
                                        &CPDF_PdfKeyType3,   &CPDF_PdfKeyType0,        &CPDF_PdfKeyCIDFontType0,
                                        &CPDF_PdfKeyCIDFontType2};

CPDF_FontCore* MakeCore(CPDF_FontType type, const GLOB_Object& dict, const FONT_ResourceContext& context)
{
    switch (type) {
    case CPDF_FT_Type1: return GLIB_NEW CPDF_Type1Font(dict, context);
    case CPDF_FT_TrueType: return GLIB_NEW CPDF_TrueTypeFont(dict, context);
    case CPDF_FT_MMType1: return GLIB_NEW CPDF_MMType1Font(dict, context);
    case CPDF_FT_Type3: return GLIB_NEW CPDF_Type3Font(dict, context);
    case CPDF_FT_Type0: return GLIB_NEW CPDF_Type0Font(dict, context);
    case CPDF_FT_CIDFontType0: return GLIB_NEW CPDF_CIDType0Font(dict, context);
    case CPDF_FT_CIDFontType2: return GLIB_NEW CPDF_CIDType2Font(dict, context);
    default: return nullptr;
    }
}

CPDF_FontCore* MakeBody(const GLOB_Object& dict, const FONT_ResourceContext& context)
{
    const std::string subtype = CPDF_Font::GetSubtype(dict);
    const CPDF_FontType type = CPDF_Font::SubtypeFromName(subtype);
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
    return MakeCore(type, dict, context);
}

template <class T>
T TypedCopy(const CPDF_FontCore* core, const char* name)
{
    const T* typed = dynamic_cast<const T*>(core);
    if (!typed)
        throw CPDF_Exception(1128007, (std::string("The font is no ") + name).c_str(), kSource, __LINE__);
    return T(typed->GetDict(), typed->GetResourceContext());
}

}  // namespace

CPDF_Font::CPDF_Font(const GLOB_Object& dict, const CPDF_FontCache* cache, const FONT_ResourceContext* context)
{
    if (cache) {
        m_Core = cache->Find(dict);
        if (m_Core) {
            if (context)
                m_Core->SetResourceContext(*context);
            return;
        }
    }
    m_Core = TMPL_ReferenceCountPointer<CPDF_FontCore>(MakeBody(dict, context ? *context : FONT_ResourceContext()));
    if (cache)
        cache->Add(*this);
}

GRPH_Rect CPDF_Font::GetFontBBoxInSpace(const GRPH_Matrix& matrix) const
{
    // All four corners: two would give an inverted or too small box under a
    // rotation or a mirror.
    GRPH_Rect box = m_Core->GetFontBBox();
    box.Transform(matrix);
    return box;
}

CPDF_Type1Font CPDF_Font::AsType1Font() const { return TypedCopy<CPDF_Type1Font>(m_Core.get(), "Type1 font"); }
CPDF_TrueTypeFont CPDF_Font::AsTrueTypeFont() const
{
    return TypedCopy<CPDF_TrueTypeFont>(m_Core.get(), "TrueType font");
}
CPDF_MMType1Font CPDF_Font::AsMMType1Font() const
{
    return TypedCopy<CPDF_MMType1Font>(m_Core.get(), "MMType1 font");
}
CPDF_Type3Font CPDF_Font::AsType3Font() const { return TypedCopy<CPDF_Type3Font>(m_Core.get(), "Type3 font"); }
CPDF_Type0Font CPDF_Font::AsType0Font() const { return TypedCopy<CPDF_Type0Font>(m_Core.get(), "Type0 font"); }
CPDF_CIDType0Font CPDF_Font::AsCIDType0Font() const
{
    return TypedCopy<CPDF_CIDType0Font>(m_Core.get(), "CIDFontType0 font");
}
CPDF_CIDType2Font CPDF_Font::AsCIDType2Font() const
{
    return TypedCopy<CPDF_CIDType2Font>(m_Core.get(), "CIDFontType2 font");
}

bool CPDF_Font::EnsureEmbedded()
{
    if (m_Core->IsEmbedded())
        return true;
    if (!m_Core->Embed())
        return false;
    CPDF_FontCore* fresh = MakeBody(m_Core->GetDict(), m_Core->GetResourceContext());
    // Replaced inside the shared count block, so every copy and the cache
    // entry see the new body.
    TMPL_ReferenceCountBlock<CPDF_FontCore>* block = m_Core.GetBlock();
    CPDF_FontCore* old = block->object;
    block->object = fresh;
    delete old;
    return true;
}

CPDF_Font::CPDF_Font(const GLOB_Object& dict) : CPDF_Font(dict, nullptr, nullptr) {}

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
