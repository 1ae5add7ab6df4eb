#pragma once
// CPDF_CoonsPatchShading: ShadingType 6, a Coons patch mesh.

#include <cstdint>
#include <string>

#include "CPDF/shading/CPDF_MeshShading.h"

class CPDF_CoonsPatchShading : public CPDF_MeshShading {
public:
    CPDF_CoonsPatchShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function);
    CPDF_CoonsPatchShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_CoonsPatchShading(const GLOB_Object& object);

    std::string TypeName() const override { return "CoonsPatch"; }
    bool Validate(const GLOB_Object& object, std::string* messages) const override;
    GRPH_Rect ComputeBounds() const override;
    // The four interior control points (next to corners P0, P3, P6, P9) of
    // the patch with the 12 boundary points in ring order, taken as a
    // tensor-product patch.
    static void ComputeInteriorPoints(const GRPH_Point* boundary, GRPH_Point* interior);

    static bool IsValid(const GLOB_Object& object, std::string* messages);
};
