#include "CPDF/shading/CPDF_Shading.h"

#include <ostream>
#include <typeinfo>

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/shading/CPDF_CoonsPatchShading.h"
#include "CPDF/shading/CPDF_GouraudLatticeShading.h"
#include "CPDF/shading/CPDF_GouraudShading.h"
#include "CPDF/shading/CPDF_TensorPatchShading.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/shading/CPDF_FunctionBasedShading.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

const char* const kSource = "CPDF_Shading";

template <class Body>
Body CastBody(const CPDF_ShadingCore* body)
{
    const Body* typed = dynamic_cast<const Body*>(body);
    if (!typed)
        throw std::bad_cast();
    return *typed;
}

template <class Body, class Source>
TMPL_ReferenceCountPointer<CPDF_ShadingCore> NewBody(const Source& source)
{
    return TMPL_ReferenceCountPointer<CPDF_ShadingCore>(GLIB_NEW Body(source));
}

void CheckRange(int32_t type)
{
    if (type < 1 || type > 7) {
        GLIB_OStringStream text;
        text << "Unknown Shading type: " << type;
        throw CPDF_Exception(1128012, text.str().c_str(), kSource, __LINE__);
    }
}

}  // namespace

CPDF_Shading::CPDF_Shading(const GLOB_Object& object)
{
    switch (ReadShadingType(object)) {
    case CPDF_ST_FunctionBased: m_Body = NewBody<CPDF_FunctionBasedShading>(object); break;
    case CPDF_ST_Axial: m_Body = NewBody<CPDF_AxialShading>(object); break;
    case CPDF_ST_Radial: m_Body = NewBody<CPDF_RadialShading>(object); break;
    case CPDF_ST_FreeFormGouraud: m_Body = NewBody<CPDF_GouraudShading>(object); break;
    case CPDF_ST_LatticeFormGouraud: m_Body = NewBody<CPDF_GouraudLatticeShading>(object); break;
    case CPDF_ST_CoonsPatch: m_Body = NewBody<CPDF_CoonsPatchShading>(object); break;
    default: m_Body = NewBody<CPDF_TensorPatchShading>(object); break;
    }
}

CPDF_Shading CPDF_Shading::FromMeshShading(const CPDF_ShadingCore& body)
{
    const GLOB_Object& object = body.GetObject();
    const int32_t type = object.GetRequiredInteger(CPDF_PdfKeyShadingType);
    CheckRange(type);
    CPDF_Shading shading;
    switch (type) {
    case CPDF_ST_FunctionBased:
        shading.m_Body = NewBody<CPDF_FunctionBasedShading>(CastBody<CPDF_FunctionBasedShading>(&body));
        break;
    case CPDF_ST_Axial: shading.m_Body = NewBody<CPDF_AxialShading>(CastBody<CPDF_AxialShading>(&body)); break;
    case CPDF_ST_Radial: shading.m_Body = NewBody<CPDF_RadialShading>(CastBody<CPDF_RadialShading>(&body)); break;
    case CPDF_ST_FreeFormGouraud:
        shading.m_Body = NewBody<CPDF_GouraudShading>(CastBody<CPDF_GouraudShading>(&body));
        break;
    case CPDF_ST_LatticeFormGouraud:
        shading.m_Body = NewBody<CPDF_GouraudLatticeShading>(CastBody<CPDF_GouraudLatticeShading>(&body));
        break;
    case CPDF_ST_CoonsPatch:
        shading.m_Body = NewBody<CPDF_CoonsPatchShading>(CastBody<CPDF_CoonsPatchShading>(&body));
        break;
    default:
        shading.m_Body = NewBody<CPDF_TensorPatchShading>(CastBody<CPDF_TensorPatchShading>(&body));
        break;
    }
    return shading;
}

int32_t CPDF_Shading::Type() const
{
    if (!m_Body)
        return CPDF_ST_None;
    const GLOB_Object& object = m_Body->GetObject();
    return object.GetRequiredInteger(CPDF_PdfKeyShadingType);
}

CPDF_ColorSpace CPDF_Shading::GetColorSpace() const
{
    return m_Body->GetColorSpace();
}

bool CPDF_Shading::IsMeshShading() const
{
    return dynamic_cast<const CPDF_MeshShading*>(m_Body.get()) != nullptr;
}

CPDF_GouraudShading CPDF_Shading::AsGouraudShading() const
{
    return CastBody<CPDF_GouraudShading>(m_Body.get());
}

CPDF_GouraudLatticeShading CPDF_Shading::AsGouraudLatticeShading() const
{
    return CastBody<CPDF_GouraudLatticeShading>(m_Body.get());
}

CPDF_CoonsPatchShading CPDF_Shading::AsCoonsPatchShading() const
{
    return CastBody<CPDF_CoonsPatchShading>(m_Body.get());
}

CPDF_TensorPatchShading CPDF_Shading::AsTensorPatchShading() const
{
    return CastBody<CPDF_TensorPatchShading>(m_Body.get());
}

CPDF_MeshShading CPDF_Shading::AsMeshShading() const
{
    return CastBody<CPDF_MeshShading>(m_Body.get());
}

CPDF_FunctionBasedShading CPDF_Shading::AsFunctionBasedShading() const
{
    return CastBody<CPDF_FunctionBasedShading>(m_Body.get());
}

CPDF_AxialShading CPDF_Shading::AsAxialShading() const
{
    return CastBody<CPDF_AxialShading>(m_Body.get());
}

CPDF_RadialShading CPDF_Shading::AsRadialShading() const
{
    return CastBody<CPDF_RadialShading>(m_Body.get());
}

void CPDF_Shading::RemoveBBox() const
{
    const GLOB_Object& object = m_Body->GetObject();
    object.GetImpl()->DictRemove(object, CPDF_PdfKeyBBox);
}

void CPDF_Shading::RemoveBackground() const
{
    const GLOB_Object& object = m_Body->GetObject();
    object.GetImpl()->DictRemove(object, CPDF_PdfKeyBackground);
}

std::ostream& CPDF_Shading::Dump(std::ostream& out) const
{
    if (!m_Body)
        return out << "Shading: Null";
    return m_Body->Dump(out);
}

std::ostream& operator<<(std::ostream& out, const CPDF_Shading& shading)
{
    return shading.Dump(out);
}

bool CPDF_Shading::Validate(const GLOB_Object& object, std::string* messages)
{
    int32_t type = 0;
    try {
        type = ReadShadingType(object);
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128012)
            throw;
        if (messages)
            *messages = e.GetNarrowMessage();
        return false;
    }
    switch (type) {
    case CPDF_ST_FunctionBased:
        return CPDF_FunctionBasedShading::IsValid(object, messages);
    case CPDF_ST_Axial:
        return CPDF_AxialShading::IsValid(object, messages);
    case CPDF_ST_Radial:
        return CPDF_RadialShading::IsValid(object, messages);
    case CPDF_ST_FreeFormGouraud:
        return CPDF_GouraudShading::IsValid(object, messages);
    case CPDF_ST_LatticeFormGouraud:
        return CPDF_GouraudLatticeShading::IsValid(object, messages);
    case CPDF_ST_CoonsPatch:
        return CPDF_CoonsPatchShading::IsValid(object, messages);
    default:
        return CPDF_TensorPatchShading::IsValid(object, messages);
    }
}

int32_t CPDF_Shading::ReadShadingType(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    GLIB_OStringStream text;
    if (kind != GLOB_TypeDict && kind != GLOB_TypeStream) {
        text << "A Shading must be a Stream or Dictionary, found: " << GLOB_GetTypeName(kind);
        throw CPDF_Exception(1128012, text.str().c_str(), kSource, __LINE__);
    }
    GLOB_Object entry;
    if (!object.GetImpl()->DictGetIfKnown(object, CPDF_PdfKeyShadingType, entry))
        throw CPDF_Exception(1128012, "Shading missing ShadingType entry", kSource, __LINE__);
    if (entry.GetType() != GLOB_TypeInteger) {
        text << "ShadingType must be an Integer, found: " << GLOB_GetTypeName(entry.GetType());
        throw CPDF_Exception(1128012, text.str().c_str(), kSource, __LINE__);
    }
    const int32_t type = entry.GetImpl()->IntegerValue(entry);
    CheckRange(type);
    return type;
}
