#include "CPDF/shading/CPDF_FunctionBasedShading.h"

#include <ostream>
#include <utility>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

namespace {

// The PDF array holds xmin xmax ymin ymax; the rectangle xmin ymin xmax ymax.
GRPH_Rect SwapMiddle(GRPH_Rect rect)
{
    std::swap(rect.y0, rect.x1);
    return rect;
}

}  // namespace

CPDF_FunctionBasedShading::CPDF_FunctionBasedShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace,
                                                     const GLOB_Object& function, const GRPH_Rect& domain)
    : CPDF_ShadingCore(MakeShadingDict(doc, CPDF_ST_FunctionBased, colorSpace, function))
{
    PutEntry(CPDF_PdfKeyDomain, CPDF_NewRectArray(doc, SwapMiddle(domain)));
}

CPDF_FunctionBasedShading::CPDF_FunctionBasedShading(const GLOB_Object& object)
{
    Attach(object);
}

GRPH_Rect CPDF_FunctionBasedShading::ComputeBounds() const
{
    GRPH_Rect bounds = GetDomain();
    bounds.Transform(GetMatrix());
    bounds.Normalize();
    return bounds;
}

std::ostream& CPDF_FunctionBasedShading::Dump(std::ostream& out) const
{
    return out << "Shading: " << TypeName();
}

bool CPDF_FunctionBasedShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

bool CPDF_FunctionBasedShading::FindDomain(GRPH_Rect* domain) const
{
    double v[4];
    if (!FindNumbers(CPDF_PdfKeyDomain, domain ? v : nullptr, 4))
        return false;
    if (domain)
        *domain = SwapMiddle(GRPH_Rect(v[0], v[1], v[2], v[3]));
    return true;
}

GRPH_Rect CPDF_FunctionBasedShading::GetDomain() const
{
    GRPH_Rect domain(0, 0, 1, 1);
    FindDomain(&domain);
    return domain;
}

void CPDF_FunctionBasedShading::SetDomain(const GRPH_Rect& domain)
{
    PutEntry(CPDF_PdfKeyDomain, CPDF_NewRectArray(GetObject().GetDoc(), SwapMiddle(domain)));
}

bool CPDF_FunctionBasedShading::FindMatrix(GRPH_Matrix* matrix) const
{
    double v[6];
    if (!FindNumbers(CPDF_PdfKeyMatrix, matrix ? v : nullptr, 6))
        return false;
    if (matrix)
        *matrix = GRPH_Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
    return true;
}

GRPH_Matrix CPDF_FunctionBasedShading::GetMatrix() const
{
    GRPH_Matrix matrix;
    FindMatrix(&matrix);
    return matrix;
}

void CPDF_FunctionBasedShading::SetMatrix(const GRPH_Matrix& matrix)
{
    PutEntry(CPDF_PdfKeyMatrix, CPDF_NewMatrixArray(GetObject().GetDoc(), matrix));
}

bool CPDF_FunctionBasedShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    std::string common;
    if (!ValidateCommon(object, CPDF_ST_FunctionBased, &common)) {
        report.AddMessage(common);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object entry;
    std::string detail;
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyDomain, entry) && !CPDF_CheckNumberArray(entry, 4, &detail))
        report.AddMessage("Shading has invalid Domain: ") << detail;
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyMatrix, entry) && !CPDF_CheckNumberArray(entry, 6, &detail))
        report.AddMessage("Shading has invalid Matrix: ") << detail;
    if (!impl->DictKnown(object, CPDF_PdfKeyFunction))
        report.AddMessage("FunctionBasedShading missing Function entry.");
    return report.IsEmpty();
}
