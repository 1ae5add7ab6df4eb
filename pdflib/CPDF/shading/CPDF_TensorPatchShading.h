#pragma once
// CPDF_TensorPatchShading: ShadingType 7, a tensor-product patch mesh.

#include <cstdint>
#include <string>

#include "CPDF/shading/CPDF_MeshShading.h"

class CPDF_TensorPatchShading : public CPDF_MeshShading {
public:
    CPDF_TensorPatchShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function);
    CPDF_TensorPatchShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_TensorPatchShading(const GLOB_Object& object);

    std::string TypeName() const override { return "TensorPatch"; }
    bool Validate(const GLOB_Object& object, std::string* messages) const override;

    static bool IsValid(const GLOB_Object& object, std::string* messages);
};
