#include "CPDF/shading/CPDF_GouraudShading.h"

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

CPDF_GouraudShading::CPDF_GouraudShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function)
{
    BuildNew(doc, colorSpace, encoding, data, dict, function, 4);
}

CPDF_GouraudShading::CPDF_GouraudShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream)
{
    BuildOver(colorSpace, encoding, stream, 4);
}

CPDF_GouraudShading::CPDF_GouraudShading(const GLOB_Object& object)
{
    Attach(object);
}

bool CPDF_GouraudShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

bool CPDF_GouraudShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    return ValidateKind(object, 4, messages);
}
