#include "CPDF/shading/CPDF_TensorPatchShading.h"

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

CPDF_TensorPatchShading::CPDF_TensorPatchShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function)
{
    BuildNew(doc, colorSpace, encoding, data, dict, function, 7);
}

CPDF_TensorPatchShading::CPDF_TensorPatchShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream)
{
    BuildOver(colorSpace, encoding, stream, 7);
}

CPDF_TensorPatchShading::CPDF_TensorPatchShading(const GLOB_Object& object)
{
    Attach(object);
}

bool CPDF_TensorPatchShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

bool CPDF_TensorPatchShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    return ValidateKind(object, 7, messages);
}
