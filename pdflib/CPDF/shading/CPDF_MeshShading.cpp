#include "CPDF/shading/CPDF_MeshShading.h"

#include <ostream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectType.h"

CPDF_MeshShading::CPDF_MeshShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace,
                                   const CPDF_MeshEncoding& encoding, const GLOB_StreamData& data,
                                   const GLOB_Object& dict, const GLOB_Object& function)
{
    BuildNew(doc, colorSpace, encoding, data, dict, function, 0);
}

CPDF_MeshShading::CPDF_MeshShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
                                   const GLOB_Object& stream)
{
    BuildOver(colorSpace, encoding, stream, 0);
}

CPDF_MeshShading::CPDF_MeshShading(const GLOB_Object& object)
{
    Attach(object);
}

void CPDF_MeshShading::BuildNew(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace,
                                const CPDF_MeshEncoding& encoding, const GLOB_StreamData& data,
                                const GLOB_Object& dict, const GLOB_Object& function, int32_t type)
{
    const GLOB_Object stream = doc.NewStream(data, dict);
    stream.PutCopied(CPDF_PdfKeyColorSpace, colorSpace.MakeObject(&doc));
    if (!function.IsEmpty() && function.GetType() != GLOB_TypeNull)
        stream.PutCopied(CPDF_PdfKeyFunction, doc.CopyObject(function, false));
    SetObject(stream);
    SetMeshEncoding(encoding);
    if (type)
        stream.PutInteger(CPDF_PdfKeyShadingType, type);
}

void CPDF_MeshShading::BuildOver(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
                                 const GLOB_Object& stream, int32_t type)
{
    const GLOB_Doc doc = stream.GetDoc();
    SetObject(stream);
    PutEntry(CPDF_PdfKeyColorSpace, colorSpace.MakeObject(&doc));
    SetMeshEncoding(encoding);
    if (type)
        stream.PutInteger(CPDF_PdfKeyShadingType, type);
}

std::ostream& CPDF_MeshShading::Dump(std::ostream& out) const
{
    return out << "Shading: " << TypeName();
}

bool CPDF_MeshShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

void CPDF_MeshShading::SetBitsPerFlag(int32_t bits)
{
    GetObject().PutInteger("BitsPerFlag", bits);
}

CPDF_MeshEncoding CPDF_MeshShading::GetMeshEncoding() const
{
    return CPDF_MeshEncoding(GetObject());
}

GLOB_StreamData CPDF_MeshShading::GetStreamData() const
{
    return GetObject().GetStreamData();
}

void CPDF_MeshShading::SetMeshEncoding(const CPDF_MeshEncoding& encoding)
{
    SetBitsPerFlag(encoding.GetBitsPerFlag());
    GetObject().PutInteger("BitsPerCoordinate", encoding.GetBitsPerCoordinate());
    GetObject().PutInteger("BitsPerComponent", encoding.GetBitsPerComponent());
    const GLOB_Doc doc = GetObject().GetDoc();
    PutEntry(CPDF_PdfKeyDecode, encoding.GetDecodeValues().MakeArrayObject(&doc));
}

GRPH_Rect CPDF_MeshShading::BoundsOfRecords() const
{
    CPDF_MeshReader reader(GetStreamData(), GetShadingType(), GetMeshEncoding());
    CPDF_MeshVertex record;
    GRPH_Rect bounds;
    bool first = true;
    while (reader.ReadVertex(record))
        for (const GRPH_Point& point : record.points) {
            if (first)
                bounds = GRPH_Rect(point);
            first = false;
            bounds.AddPoint(point);
        }
    return bounds;
}

GRPH_Rect CPDF_MeshShading::ComputeBounds() const
{
    return BoundsOfRecords();
}

bool CPDF_MeshShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeStream) {
        report.AddMessage("Expected Mesh shading to be a Stream, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    std::string detail;
    if (!CPDF_MeshEncoding::IsValid(object.GetStreamDict(), &detail))
        report.AddMessage("Mesh shading has invalid encoding parameters: ") << detail;
    return report.IsEmpty();
}

bool CPDF_MeshShading::ValidateKind(const GLOB_Object& object, int32_t type, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    std::string local;
    if (ValidateCommon(object, type, &local) && IsValid(object, &local))
        return true;
    report.AddMessage(local);
    return false;
}
