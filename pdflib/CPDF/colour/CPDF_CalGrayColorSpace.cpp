#include "CPDF/colour/CPDF_CalGrayColorSpace.h"

#include <cmath>
#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_CalGrayColorSpace::CPDF_CalGrayColorSpace()
{
    SetObject(iCPDF_DefaultCieSpace(CPDF_PdfKeyCalGray));
}

CPDF_CalGrayColorSpace::CPDF_CalGrayColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_CalGrayColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_CalGrayColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{0.0});
    return initial;
}

std::string CPDF_CalGrayColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyCalGray;
}

std::ostream& CPDF_CalGrayColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName() << " [ WhitePoint ";
    GetWhitePoint().Dump(out);
    out << " BlackPoint ";
    GetBlackPoint().Dump(out);
    out << " Gamma " << GetGamma() << " ]";
    return out;
}

bool CPDF_CalGrayColorSpace::CanConvertToColorants() const
{
    return true;
}

std::vector<std::string> CPDF_CalGrayColorSpace::GetConversionColorants() const
{
    static const std::vector<std::string> colorants{CPDF_PdfKeyBlack};
    return colorants;
}

CPDF_Color CPDF_CalGrayColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    // A gray level g lays down the Black tint 1 - g, as for DeviceGray: white
    // areas carry no ink.
    CPDF_Color tints(1);
    tints.SetComponent(0, 1.0 - (color.GetNumComponents() > 0 ? color.GetComponent(0) : 0.0));
    return tints;
}

bool CPDF_CalGrayColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

CPDF_Color CPDF_CalGrayColorSpace::GetWhitePoint() const
{
    return iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyWhitePoint, false);
}

CPDF_Color CPDF_CalGrayColorSpace::GetBlackPoint() const
{
    return iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyBlackPoint, true);
}

bool CPDF_CalGrayColorSpace::FindBlackPoint(CPDF_Color* point) const
{
    if (iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyBlackPoint).IsEmpty())
        return false;
    if (point)
        *point = GetBlackPoint();
    return true;
}

double CPDF_CalGrayColorSpace::GetGamma() const
{
    double gamma = 1.0;
    FindGamma(&gamma);
    return gamma;
}

bool CPDF_CalGrayColorSpace::FindGamma(double* gamma) const
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyGamma);
    if (entry.IsEmpty())
        return false;
    if (gamma)
        *gamma = iCPDF_Number(entry);
    return true;
}

void CPDF_CalGrayColorSpace::SetWhitePoint(const CPDF_Color& point)
{
    iCPDF_PutPoint(GetObject(), CPDF_PdfKeyWhitePoint, point);
}

void CPDF_CalGrayColorSpace::SetBlackPoint(const CPDF_Color& point)
{
    iCPDF_PutPoint(GetObject(), CPDF_PdfKeyBlackPoint, point);
}

void CPDF_CalGrayColorSpace::SetGamma(double gamma)
{
    iCPDF_PutSpaceEntry(GetObject(), CPDF_PdfKeyGamma, GetObject().GetDoc().NewReal(gamma));
}

CPDF_Color CPDF_CalGrayColorSpace::ConvertToXYZ(const CPDF_Color& color) const
{
    double a = color.GetComponent(0);
    const double gamma = GetGamma();
    if (gamma != 1.0)
        a = std::pow(a, gamma);
    const MATH_Vector3 white = iCPDF_XYZ(GetWhitePoint());
    return CPDF_Color(MATH_Vector3(white.x * a, white.y * a, white.z * a));
}

bool CPDF_CalGrayColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    GLOB_Object dict;
    if (!iCPDF_CheckCieSpace(object, CPDF_PdfKeyCalGray, messages, dict))
        return false;
    const GLOB_Object gamma = iCPDF_Entry(dict, CPDF_PdfKeyGamma);
    if (!gamma.IsEmpty()) {
        if (!iCPDF_IsNumber(gamma)) {
            messages.AddMessage("CalGray gamma must be a number, found ") << GLOB_GetTypeName(gamma.GetType());
        } else {
            std::string details;
            if (!IsValidGamma(iCPDF_NumberValue(gamma), &details))
                messages.AddMessage("CalGray colorspace has invalid gamma: ") << details;
        }
    }
    return messages.IsEmpty();
}

bool CPDF_CalGrayColorSpace::IsValidGamma(double gamma, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (!(gamma > 0.0))
        messages.AddMessage("CalGray gamma value must be non-negative, found ") << gamma;
    return messages.IsEmpty();
}
