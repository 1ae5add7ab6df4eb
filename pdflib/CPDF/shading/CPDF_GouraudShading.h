#pragma once
// CPDF_GouraudShading: ShadingType 4, a free-form Gouraud-shaded triangle mesh.

#include <cstdint>
#include <string>

#include "CPDF/shading/CPDF_MeshShading.h"

class CPDF_GouraudShading : public CPDF_MeshShading {
public:
    CPDF_GouraudShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function);
    CPDF_GouraudShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_GouraudShading(const GLOB_Object& object);

    std::string TypeName() const override { return "Gouraud"; }
    bool Validate(const GLOB_Object& object, std::string* messages) const override;

    static bool IsValid(const GLOB_Object& object, std::string* messages);
};
