#pragma once
// CPDF_MeshShading: the shared body of the mesh shadings (types 4 to 7), a
// view over a shading stream whose data is a bit-packed mesh described by
// BitsPerFlag, BitsPerCoordinate, BitsPerComponent and Decode.

#include <cstdint>
#include <string>

#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "CPDF/shading/CPDF_ShadingCore.h"
#include "GLOB/stream/GLOB_StreamData.h"

class GLOB_Doc;

class CPDF_MeshShading : public CPDF_ShadingCore {
public:
    CPDF_MeshShading() = default;
    // A new stream in the document from the data and dictionary, with
    // ColorSpace, Function (unless the function object is empty or null)
    // and the encoding.
    CPDF_MeshShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
                     const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function);
    // Writes ColorSpace and the encoding into an existing stream.
    CPDF_MeshShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_MeshShading(const GLOB_Object& object);

    GRPH_Rect ComputeBounds() const override;
    std::string TypeName() const override { return "Mesh"; }
    std::ostream& Dump(std::ostream& out) const override;
    bool Validate(const GLOB_Object& object, std::string* messages) const override;
    virtual void SetBitsPerFlag(int32_t bits);

    CPDF_MeshEncoding GetMeshEncoding() const;
    GLOB_StreamData GetStreamData() const;
    // BitsPerFlag (through SetBitsPerFlag), BitsPerCoordinate,
    // BitsPerComponent and Decode; not VerticesPerRow.
    void SetMeshEncoding(const CPDF_MeshEncoding& encoding);

    static bool IsValid(const GLOB_Object& object, std::string* messages);

protected:
    // The checks of the kinds 4, 6 and 7: the common ones, then the mesh ones.
    static bool ValidateKind(const GLOB_Object& object, int32_t type, std::string* messages);
    // The building steps shared by the kinds (a virtual call in a base
    // constructor would not reach the kind's SetBitsPerFlag).
    void BuildNew(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
                  const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function, int32_t type);
    void BuildOver(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream,
                   int32_t type);
    // Points of the stored records.
    GRPH_Rect BoundsOfRecords() const;
};
