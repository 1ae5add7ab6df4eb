#include "CPDF/gstate/CPDF_Halftone.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/gstate/CPDF_Type1Halftone.h"
#include "CPDF/gstate/CPDF_Type5Halftone.h"
#include "CPDF/gstate/CPDF_UnknownHalftone.h"
#include "CPDF/CPDF_ValidationReport.h"

namespace {

bool IsDictOrStream(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

} // namespace

CPDF_Halftone::CPDF_Halftone(const GLOB_Object& object)
{
    int32_t type = CPDF_HT_Null;
    m_Core = TMPL_ReferenceCountPointer<CPDF_HalftoneCore>(CreateCore(object, &type));
    m_Type = type;
}

CPDF_Halftone::CPDF_Halftone(const CPDF_HalftoneCore& core) : CPDF_Halftone(core.GetObject()) {}

CPDF_Halftone::~CPDF_Halftone() = default;

GLOB_Object CPDF_Halftone::GetObject() const
{
    return m_Core ? m_Core->GetObject() : GLOB_Object();
}

bool CPDF_Halftone::IsEqual(const CPDF_Halftone& other) const
{
    if (m_Type != other.m_Type)
        return false;
    if (m_Type == CPDF_HT_Null)
        return true;
    return GLOB_Object::CompareDeep(GetObject(), other.GetObject());
}

CPDF_Type1Halftone CPDF_Halftone::AsType1Halftone() const
{
    return *static_cast<const CPDF_Type1Halftone*>(m_Core.get());
}

CPDF_Type5Halftone CPDF_Halftone::AsType5Halftone() const
{
    return *static_cast<const CPDF_Type5Halftone*>(m_Core.get());
}

std::ostream& CPDF_Halftone::Dump(std::ostream& out) const
{
    if (m_Type == CPDF_HT_Null || !m_Core)
        return out << "Halftone: CPDF_HT_Null";
    return m_Core->Dump(out);
}

int32_t CPDF_Halftone::ReadHalftoneType(const GLOB_Object& object)
{
    if (!IsDictOrStream(object))
        return CPDF_HT_Null;
    GLOB_Object type;
    if (!object.GetImpl()->DictGetIfKnown(object, CPDF_PdfKeyHalftoneType, type) ||
        type.GetType() != GLOB_TypeInteger)
        return CPDF_HT_Null;
    return type.GetImpl()->IntegerValue(type);
}

CPDF_HalftoneCore* CPDF_Halftone::CreateCore(const GLOB_Object& object, int32_t* type)
{
    const int32_t halftoneType = ReadHalftoneType(object);
    if (type)
        *type = halftoneType;
    switch (halftoneType) {
    case CPDF_HT_Null:
        return nullptr;
    case 1:
        return new CPDF_Type1Halftone(object);
    case 5:
        return new CPDF_Type5Halftone(object);
    default:
        return new CPDF_UnknownHalftone(object);
    }
}

bool CPDF_Halftone::IsValidObject(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (!IsDictOrStream(object)) {
        messages.AddMessage("Halftone must be a dictionary or a stream. Found ") << GLOB_GetTypeName(object.GetType());
        return false;
    }
    GLOB_Object entry;
    if (!object.GetImpl()->DictGetIfKnown(object, CPDF_PdfKeyHalftoneType, entry))
        return false;
    if (entry.GetType() != GLOB_TypeInteger) {
        // Reported with the value found, where a number would stand.
        entry.Print(messages.AddMessage("HalftoneType must be Null, 1, 5, 6, 10 or 16. Found "));
        return false;
    }
    const int32_t type = entry.GetImpl()->IntegerValue(entry);
    if (type == 1 || type == 5 || type == 6 || type == 10 || type == 16)
        return true;
    messages.AddMessage("HalftoneType must be Null, 1, 5, 6, 10 or 16. Found ") << type;
    return false;
}
