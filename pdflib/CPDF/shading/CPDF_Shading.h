#pragma once
// CPDF_Shading: a counted handle on a shading body, chosen by the ShadingType
// of a shading dictionary or stream. An empty handle answers type 0.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "CPDF/shading/CPDF_ShadingCore.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_AxialShading;
class CPDF_ColorSpace;
class CPDF_CoonsPatchShading;
class CPDF_FunctionBasedShading;
class CPDF_GouraudLatticeShading;
class CPDF_GouraudShading;
class CPDF_MeshShading;
class CPDF_RadialShading;
class CPDF_TensorPatchShading;

class CPDF_Shading {
public:
    CPDF_Shading() = default;
    // Reads the type and builds the validated body of that type; throws
    // 1128012 and keeps nothing when the object is no valid shading.
    explicit CPDF_Shading(const GLOB_Object& object);

    // A handle over a new copy of a body of any kind, chosen by the
    // ShadingType of its object.
    static CPDF_Shading FromMeshShading(const CPDF_ShadingCore& body);

    // The ShadingType entry, or 0 for an empty handle.
    int32_t Type() const;
    GLOB_Object GetObject() const { return m_Body->GetObject(); }
    GRPH_Rect GetBounds() const { return m_Body->GetBounds(); }
    CPDF_ColorSpace GetColorSpace() const;
    bool IsMeshShading() const;
    CPDF_ShadingCore* GetCore() const { return m_Body.get(); }

    // Copies of the body under its own class; std::bad_cast for a body of
    // another class.
    CPDF_FunctionBasedShading AsFunctionBasedShading() const;
    CPDF_AxialShading AsAxialShading() const;
    CPDF_RadialShading AsRadialShading() const;
    CPDF_GouraudShading AsGouraudShading() const;
    CPDF_GouraudLatticeShading AsGouraudLatticeShading() const;
    CPDF_CoonsPatchShading AsCoonsPatchShading() const;
    CPDF_TensorPatchShading AsTensorPatchShading() const;
    CPDF_MeshShading AsMeshShading() const;

    void RemoveBBox() const;
    void RemoveBackground() const;

    // The body's dump, or "Shading: Null".
    std::ostream& Dump(std::ostream& out) const;

    // Whether the object is a valid shading of any type.
    static bool Validate(const GLOB_Object& object, std::string* messages);
    // The checked type, 1 to 7; throws 1128012 otherwise.
    static int32_t ReadShadingType(const GLOB_Object& object);

private:
    TMPL_ReferenceCountPointer<CPDF_ShadingCore> m_Body;
};

std::ostream& operator<<(std::ostream& out, const CPDF_Shading& shading);
