#include "CPDF/shading/CPDF_AxialShading.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

CPDF_AxialShading::CPDF_AxialShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace,
                                     const GLOB_Object& function, const GRPH_Point& start, const GRPH_Point& end)
    : CPDF_ShadingCore(MakeShadingDict(doc, CPDF_ST_Axial, colorSpace, function))
{
    const double coords[4] = {start.x, start.y, end.x, end.y};
    PutEntry(CPDF_PdfKeyCoords, MakeRealArray(doc, coords, 4));
}

CPDF_AxialShading::CPDF_AxialShading(const GLOB_Object& object)
{
    Attach(object);
}

GRPH_Rect CPDF_AxialShading::ComputeBounds() const
{
    const GRPH_Point s = GetStartPoint(), e = GetEndPoint();
    const GRPH_Point d(e.x - s.x, e.y - s.y);
    GRPH_Rect bounds(s.x, s.y, e.x, e.y);
    // The band across the axis between the perpendiculars through S and E.
    bounds.AddPoint(CPDF_ClampToInteger16(s, GRPH_Point(-d.y, d.x)));
    bounds.AddPoint(CPDF_ClampToInteger16(e, GRPH_Point(d.y, -d.x)));
    const CPDF_ShadingExtend extend = GetExtend();
    if (extend[0])
        bounds.AddPoint(CPDF_ClampToInteger16(s, GRPH_Point(-d.x, -d.y)));
    if (extend[1])
        bounds.AddPoint(CPDF_ClampToInteger16(e, d));
    bounds.Normalize();
    return bounds;
}

std::ostream& CPDF_AxialShading::Dump(std::ostream& out) const
{
    return out << "Shading: " << TypeName();
}

bool CPDF_AxialShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

GRPH_Point CPDF_AxialShading::GetStartPoint() const { return GRPH_Point(GetCoord(0), GetCoord(1)); }
GRPH_Point CPDF_AxialShading::GetEndPoint() const { return GRPH_Point(GetCoord(2), GetCoord(3)); }

void CPDF_AxialShading::SetStartPoint(const GRPH_Point& point)
{
    SetCoord(0, point.x);
    SetCoord(1, point.y);
}

void CPDF_AxialShading::SetEndPoint(const GRPH_Point& point)
{
    SetCoord(2, point.x);
    SetCoord(3, point.y);
}

bool CPDF_AxialShading::FindDomain(double* domain) const { return FindParameterDomain(domain); }

void CPDF_AxialShading::GetDomain(double* domain) const { GetParameterDomain(domain); }

void CPDF_AxialShading::SetDomain(const double* domain) { SetParameterDomain(domain); }

bool CPDF_AxialShading::FindExtend(CPDF_ShadingExtend* extend) const { return FindExtendEntry(extend); }

CPDF_ShadingExtend CPDF_AxialShading::GetExtend() const { return GetExtendEntry(); }

void CPDF_AxialShading::SetExtend(const CPDF_ShadingExtend& extend) { SetExtendEntry(extend); }

GLOB_Object CPDF_AxialShading::GetFunctionObject() const { return GetFunctionEntry(); }

bool CPDF_AxialShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    std::string common;
    if (!ValidateCommon(object, CPDF_ST_Axial, &common)) {
        report.AddMessage(common);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object entry;
    std::string detail;
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyCoords, entry))
        report.AddMessage("AxialShadding missing Coords entry");
    else if (!CPDF_CheckNumberArray(entry, 4, &detail))
        report.AddMessage("AxialShading has invalid Coords: ") << detail;
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyDomain, entry) && !CPDF_CheckNumberArray(entry, 2, &detail))
        report.AddMessage("AxialShading has invalid Domain: ") << detail;
    if (!impl->DictKnown(object, CPDF_PdfKeyFunction))
        report.AddMessage("AxialShading missing Function entry.");
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyExtend, entry) && !CPDF_ShadingExtend::Check(entry, &detail))
        report.AddMessage("AxialShading has invalid Extend parameter: ") << detail;
    return report.IsEmpty();
}
