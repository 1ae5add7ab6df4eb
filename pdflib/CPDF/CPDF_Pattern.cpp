#include "CPDF/CPDF_Pattern.h"

#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ShadingPattern.h"
#include "CPDF/CPDF_TilingPattern.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

CPDF_Pattern::CPDF_Pattern(const GLOB_Object& object)
{
    const int32_t type = object.GetRequiredInteger(CPDF_PdfKeyPatternType);
    if (type == 1) {
        m_Body = TMPL_ReferenceCountPointer<CPDF_PatternBase>(GLIB_NEW CPDF_TilingPattern(object));
    } else if (type == 2) {
        m_Body = TMPL_ReferenceCountPointer<CPDF_PatternBase>(GLIB_NEW CPDF_ShadingPattern(object));
    } else {
        GLIB_OStringStream text;
        text << "Unknown pattern type: " << type;
        throw CPDF_Exception(1128013, text.str().c_str(), "CPDF_Pattern", __LINE__);
    }
}

bool CPDF_Pattern::IsEqual(const CPDF_Pattern& other) const
{
    if (!m_Body || !other.m_Body)
        return !m_Body && !other.m_Body;
    if (m_Body.get() == other.m_Body.get())
        return true;
    return GLOB_Object::CompareDeep(m_Body->GetObject(), other.m_Body->GetObject());
}

std::ostream& CPDF_Pattern::Dump(std::ostream& out) const
{
    if (!m_Body)
        return out << "<null pattern>";
    return out << "Pattern: PatternType " << m_Body->GetPatternType();
}
