#include "CPDF/shading/CPDF_Pattern.h"

#include <ostream>
#include <typeinfo>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "CPDF/shading/CPDF_TilingPattern.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

template <class Body>
Body CastBody(const CPDF_PatternBase* body)
{
    const Body* typed = dynamic_cast<const Body*>(body);
    if (!typed)
        throw std::bad_cast();
    return *typed;
}

}  // namespace

CPDF_Pattern::CPDF_Pattern(const GLOB_Object& object)
{
    GLOB_Object entry;
    const GLOB_ObjectType kind = object.GetType();
    if ((kind != GLOB_TypeDict && kind != GLOB_TypeStream) ||
        !object.GetImpl()->DictGetIfKnown(object, CPDF_PdfKeyPatternType, entry) ||
        entry.GetType() != GLOB_TypeInteger)
        throw CPDF_Exception(1128013, ("Invalid or missing " + CPDF_PdfKeyPatternType + " key").c_str(),
                             "CPDF_Pattern", __LINE__);
    const int32_t type = entry.GetImpl()->IntegerValue(entry);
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
    return m_Body->Dump(out);
}

CPDF_TilingPattern CPDF_Pattern::AsTilingPattern() const
{
    return CastBody<CPDF_TilingPattern>(m_Body.get());
}

CPDF_ShadingPattern CPDF_Pattern::AsShadingPattern() const
{
    return CastBody<CPDF_ShadingPattern>(m_Body.get());
}
