#include "CPDF/shading/CPDF_RadialShading.h"

#include <cmath>
#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

namespace {

struct Circle {
    GRPH_Point c;
    double r;
    bool extend;
};

GRPH_Rect CircleBox(const Circle& circle)
{
    return GRPH_Rect(circle.c.x - circle.r, circle.c.y - circle.r, circle.c.x + circle.r, circle.c.y + circle.r);
}

}  // namespace

CPDF_RadialShading::CPDF_RadialShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace,
                                       const GLOB_Object& function, const GRPH_Point& startCentre,
                                       double startRadius, const GRPH_Point& endCentre, double endRadius)
    : CPDF_ShadingCore(MakeShadingDict(doc, CPDF_ST_Radial, colorSpace, function))
{
    const double coords[6] = {startCentre.x, startCentre.y, startRadius, endCentre.x, endCentre.y, endRadius};
    PutEntry(CPDF_PdfKeyCoords, MakeRealArray(doc, coords, 6));
}

CPDF_RadialShading::CPDF_RadialShading(const GLOB_Object& object)
{
    Attach(object);
}

GRPH_Rect CPDF_RadialShading::ComputeBounds() const
{
    const CPDF_ShadingExtend extend = GetExtend();
    const Circle start{GetStartCentre(), GetStartRadius(), extend[0]};
    const Circle end{GetEndCentre(), GetEndRadius(), extend[1]};
    // A is the larger circle, the start circle on a tie.
    const Circle& a = start.r < end.r ? end : start;
    const Circle& b = start.r < end.r ? start : end;
    const double dx = b.c.x - a.c.x, dy = b.c.y - a.c.y;
    const double length2 = dx * dx + dy * dy;
    const double disc = length2 - (a.r - b.r) * (a.r - b.r);

    GRPH_Rect bounds = CircleBox(a);
    if (disc > 0) {
        // Neither circle lies inside the other.
        bounds.AddPoint(GRPH_Point(b.c.x - b.r, b.c.y - b.r));
        bounds.AddPoint(GRPH_Point(b.c.x + b.r, b.c.y + b.r));
        if (a.extend && a.r != b.r) {
            // The two outer tangents widen into a cone beyond A.
            const double k = (a.r - b.r) / length2, t = std::sqrt(disc) / length2;
            for (double sign : {1.0, -1.0}) {
                const GRPH_Point n(k * dx + sign * t * -dy, k * dy + sign * t * dx);
                const GRPH_Point ta(a.c.x + a.r * n.x, a.c.y + a.r * n.y);
                const GRPH_Point tb(b.c.x + b.r * n.x, b.c.y + b.r * n.y);
                bounds.AddPoint(CPDF_ClampToInteger16(ta, GRPH_Point(ta.x - tb.x, ta.y - tb.y)));
            }
        }
        if (a.extend && a.r == b.r)
            bounds.AddPoint(CPDF_ClampToInteger16(a.c, GRPH_Point(-dx, -dy)));
        if (b.extend) {
            if (a.r != b.r) {
                // Beyond B the circles shrink to the apex.
                const double s = a.r / (a.r - b.r);
                bounds.AddPoint(GRPH_Point(a.c.x + dx * s, a.c.y + dy * s));
            } else {
                bounds.AddPoint(CPDF_ClampToInteger16(b.c, GRPH_Point(dx, dy)));
            }
        }
    } else if (a.extend) {
        // One circle inside the other: extending the larger covers the plane.
        bounds = GRPH_Rect(-32768, -32768, 32767, 32767);
    }
    bounds.Normalize();
    return bounds;
}

std::ostream& CPDF_RadialShading::Dump(std::ostream& out) const
{
    return out << "Shading: " << TypeName();
}

bool CPDF_RadialShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

GRPH_Point CPDF_RadialShading::GetStartCentre() const { return GRPH_Point(GetCoord(0), GetCoord(1)); }
double CPDF_RadialShading::GetStartRadius() const { return GetCoord(2); }
GRPH_Point CPDF_RadialShading::GetEndCentre() const { return GRPH_Point(GetCoord(3), GetCoord(4)); }
double CPDF_RadialShading::GetEndRadius() const { return GetCoord(5); }

void CPDF_RadialShading::SetStartCentre(const GRPH_Point& point)
{
    SetCoord(0, point.x);
    SetCoord(1, point.y);
}

void CPDF_RadialShading::SetStartRadius(double radius) { SetCoord(2, radius); }

void CPDF_RadialShading::SetEndCentre(const GRPH_Point& point)
{
    SetCoord(3, point.x);
    SetCoord(4, point.y);
}

void CPDF_RadialShading::SetEndRadius(double radius) { SetCoord(5, radius); }

bool CPDF_RadialShading::FindDomain(double* domain) const { return FindParameterDomain(domain); }

void CPDF_RadialShading::GetDomain(double* domain) const { GetParameterDomain(domain); }

void CPDF_RadialShading::SetDomain(const double* domain) { SetParameterDomain(domain); }

bool CPDF_RadialShading::FindExtend(CPDF_ShadingExtend* extend) const { return FindExtendEntry(extend); }

CPDF_ShadingExtend CPDF_RadialShading::GetExtend() const { return GetExtendEntry(); }

void CPDF_RadialShading::SetExtend(const CPDF_ShadingExtend& extend) { SetExtendEntry(extend); }

GLOB_Object CPDF_RadialShading::GetFunctionObject() const { return GetFunctionEntry(); }

bool CPDF_RadialShading::CheckRadius(double radius, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (!(radius >= 0))
        report.AddMessage("Radial shading radius must be non negative, not ") << radius;
    return report.IsEmpty();
}

bool CPDF_RadialShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    std::string common;
    if (!ValidateCommon(object, CPDF_ST_Radial, &common)) {
        report.AddMessage(common);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object entry;
    std::string detail;
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyCoords, entry)) {
        report.AddMessage("RadialShadding missing Coords entry");
    } else if (!CPDF_CheckNumberArray(entry, 6, &detail)) {
        report.AddMessage("RadialShading has invalid Coords: ") << detail;
    } else {
        const double r0 = object.GetRequiredNumber("/Coords[2]"), r1 = object.GetRequiredNumber("/Coords[5]");
        if (!CheckRadius(r0, &detail))
            report.AddMessage("RadialShading has invalid start radius: ") << detail;
        if (!CheckRadius(r1, &detail))
            report.AddMessage("RadialShading has invalid end radius: ") << detail;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyDomain, entry) && !CPDF_CheckNumberArray(entry, 2, &detail))
        report.AddMessage("RadialShading has invalid Domain: ") << detail;
    if (!impl->DictKnown(object, CPDF_PdfKeyFunction))
        report.AddMessage("RadialShading missing Function entry.");
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyExtend, entry) && !CPDF_ShadingExtend::Check(entry, &detail))
        report.AddMessage("RadialShading has invalid Extend parameter: ") << detail;
    return report.IsEmpty();
}
