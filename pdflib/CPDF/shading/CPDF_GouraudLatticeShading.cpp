#include "CPDF/shading/CPDF_GouraudLatticeShading.h"

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

CPDF_GouraudLatticeShading::CPDF_GouraudLatticeShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function)
{
    BuildNew(doc, colorSpace, encoding, data, dict, function, 5);
    SetVerticesPerRow(static_cast<int32_t>(encoding.GetVerticesPerRow()));
}

CPDF_GouraudLatticeShading::CPDF_GouraudLatticeShading(const CPDF_ColorSpace& colorSpace,
                                                       const CPDF_MeshEncoding& encoding, int32_t verticesPerRow,
                                                       const GLOB_Object& stream)
{
    BuildOver(colorSpace, encoding, stream, 5);
    SetVerticesPerRow(verticesPerRow);
}

CPDF_GouraudLatticeShading::CPDF_GouraudLatticeShading(const GLOB_Object& object)
{
    Attach(object);
}

bool CPDF_GouraudLatticeShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

void CPDF_GouraudLatticeShading::SetBitsPerFlag(int32_t) {}

int32_t CPDF_GouraudLatticeShading::GetVerticesPerRow() const
{
    return GetObject().GetInteger("VerticesPerRow", 0);
}

void CPDF_GouraudLatticeShading::SetVerticesPerRow(int32_t vertices)
{
    GetObject().PutInteger("VerticesPerRow", vertices);
}

bool CPDF_GouraudLatticeShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    std::string local;
    if (!ValidateCommon(object, 5, &local) || !CPDF_MeshShading::IsValid(object, &local)) {
        report.AddMessage(local);
        return false;
    }
    if (!object.GetImpl()->DictKnown(object, "VerticesPerRow"))
        report.AddMessage("GouraudLattice shading missing VerticesPerRow");
    return report.IsEmpty();
}
