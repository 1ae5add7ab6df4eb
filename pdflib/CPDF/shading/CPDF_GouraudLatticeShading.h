#pragma once
// CPDF_GouraudLatticeShading: ShadingType 5, a lattice-form Gouraud-shaded triangle mesh.

#include <cstdint>
#include <string>

#include "CPDF/shading/CPDF_MeshShading.h"

class CPDF_GouraudLatticeShading : public CPDF_MeshShading {
public:
    // A new stream; VerticesPerRow comes from the encoding. A lattice has
    // no BitsPerFlag.
    CPDF_GouraudLatticeShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function);
    CPDF_GouraudLatticeShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, int32_t verticesPerRow,
          const GLOB_Object& stream);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_GouraudLatticeShading(const GLOB_Object& object);

    std::string TypeName() const override { return "GouraudLattice"; }
    bool Validate(const GLOB_Object& object, std::string* messages) const override;
    void SetBitsPerFlag(int32_t bits) override;
    int32_t GetVerticesPerRow() const;
    void SetVerticesPerRow(int32_t vertices);

    static bool IsValid(const GLOB_Object& object, std::string* messages);
};
