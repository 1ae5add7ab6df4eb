#include "CPDF/colour/CPDF_LabColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"

namespace {

const CPDF_LabColorSpace::Pair kDefaultRange{-100.0, 100.0};

double Limit(double value, double low, double high)
{
    if (value <= low)
        return low;
    if (value >= high)
        return high;
    return value;
}

// The inverse of the CIE lightness function.
double Inverse(double x)
{
    if (x >= 0.20689655172413793)
        return x * x * x;
    return (x - 0.13793103448275862) * 0.12841854934601665;
}

}  // namespace

CPDF_LabColorSpace::CPDF_LabColorSpace()
{
    SetObject(iCPDF_DefaultCieSpace(CPDF_PdfKeyLab));
}

CPDF_LabColorSpace::CPDF_LabColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_LabColorSpace::GetNumComponents() const
{
    return 3;
}

CPDF_Color CPDF_LabColorSpace::GetInitialColor() const
{
    return CPDF_Color(MATH_Vector3(0.0, GetARange().first, GetBRange().first));
}

std::string CPDF_LabColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyLab;
}

std::ostream& CPDF_LabColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName() << " [ WhitePoint ";
    GetWhitePoint().Dump(out);
    out << " BlackPoint ";
    GetBlackPoint().Dump(out);
    const Pair a = GetARange(), b = GetBRange();
    out << " a* range " << "[ " << a.first << ", " << a.second << " ]";
    out << " b* range " << "[ " << b.first << ", " << b.second << " ]";
    out << " ]";
    return out;
}

bool CPDF_LabColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

CPDF_Color CPDF_LabColorSpace::GetWhitePoint() const
{
    return iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyWhitePoint, false);
}

bool CPDF_LabColorSpace::HasBlackPoint(CPDF_Color* point) const
{
    if (iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyBlackPoint).IsEmpty())
        return false;
    if (point)
        *point = iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyBlackPoint, false);
    return true;
}

CPDF_Color CPDF_LabColorSpace::GetBlackPoint() const
{
    return iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyBlackPoint, true);
}

bool CPDF_LabColorSpace::GetRange(double* aRange, double* bRange) const
{
    const GLOB_Object range = iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyRange);
    if (range.IsEmpty())
        return false;
    if (aRange) {
        aRange[0] = iCPDF_Number(iCPDF_SpaceElement(range, 0));
        aRange[1] = iCPDF_Number(iCPDF_SpaceElement(range, 1));
    }
    if (bRange) {
        bRange[0] = iCPDF_Number(iCPDF_SpaceElement(range, 2));
        bRange[1] = iCPDF_Number(iCPDF_SpaceElement(range, 3));
    }
    return true;
}

CPDF_LabColorSpace::Pair CPDF_LabColorSpace::GetARange() const
{
    double a[2];
    return GetRange(a, nullptr) ? Pair{a[0], a[1]} : kDefaultRange;
}

CPDF_LabColorSpace::Pair CPDF_LabColorSpace::GetBRange() const
{
    double b[2];
    return GetRange(nullptr, b) ? Pair{b[0], b[1]} : kDefaultRange;
}

void CPDF_LabColorSpace::SetWhitePoint(const CPDF_Color& point)
{
    iCPDF_PutPoint(GetObject(), CPDF_PdfKeyWhitePoint, point);
}

void CPDF_LabColorSpace::SetBlackPoint(const CPDF_Color& point)
{
    iCPDF_PutPoint(GetObject(), CPDF_PdfKeyBlackPoint, point);
}

void CPDF_LabColorSpace::SetRange(const Pair& a, const Pair& b)
{
    const GLOB_Doc doc = GetObject().GetDoc();
    const GLOB_Object range = doc.NewArray(4);
    iCPDF_ArrayPut(range, 0, doc.NewReal(a.first));
    iCPDF_ArrayPut(range, 1, doc.NewReal(a.second));
    iCPDF_ArrayPut(range, 2, doc.NewReal(b.first));
    iCPDF_ArrayPut(range, 3, doc.NewReal(b.second));
    iCPDF_PutSpaceEntry(GetObject(), CPDF_PdfKeyRange, range);
}

void CPDF_LabColorSpace::SetARange(const Pair& a)
{
    SetRange(a, GetBRange());
}

void CPDF_LabColorSpace::SetBRange(const Pair& b)
{
    SetRange(GetARange(), b);
}

CPDF_Color CPDF_LabColorSpace::ConvertToXYZ(const CPDF_Color& lab) const
{
    const MATH_Vector3 white = iCPDF_XYZ(GetWhitePoint());
    const Pair aRange = GetARange(), bRange = GetBRange();
    const double l = Limit(lab.GetComponent(0), 0.0, 100.0);
    const double a = Limit(lab.GetComponent(1), aRange.first, aRange.second);
    const double b = Limit(lab.GetComponent(2), bRange.first, bRange.second);
    const double m = (l + 16.0) / 116.0;
    const double p = m + a / 500.0;
    const double q = m - b / 200.0;
    return CPDF_Color(MATH_Vector3(white.x * Inverse(p), white.y * Inverse(m), white.z * Inverse(q)));
}

bool CPDF_LabColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    GLOB_Object dict;
    if (!iCPDF_CheckCieSpace(object, CPDF_PdfKeyLab, messages, dict))
        return false;
    const GLOB_Object range = iCPDF_Entry(dict, CPDF_PdfKeyRange);
    if (range.IsEmpty())
        return messages.IsEmpty();
    if (range.GetType() != GLOB_TypeArray) {
        messages.AddMessage("Lab Range entry should be an array, found ") << GLOB_GetTypeName(range.GetType());
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(range);
    if (length != 4) {
        messages.AddMessage("Lab Range array should be length 4, found ") << length;
        return false;
    }
    const char* const names[] = {"a*", "b*"};
    for (int32_t pair = 0; pair < 2; ++pair) {
        const GLOB_Object low = range.GetAt(2 * pair), high = range.GetAt(2 * pair + 1);
        if (!iCPDF_IsNumber(low) || !iCPDF_IsNumber(high)) {
            messages.AddMessage("Lab Range parameters should be numeric, ")
                << "found '" << names[pair] << "' range: [" << iCPDF_Printed(low) << ", " << iCPDF_Printed(high)
                << "]";
            continue;
        }
        std::string details;
        if (!IsValidRange(iCPDF_NumberValue(low), iCPDF_NumberValue(high), &details))
            messages.AddMessage(std::string("Lab space has invalid '") + names[pair] + "' range: ") << details;
    }
    return messages.IsEmpty();
}

bool CPDF_LabColorSpace::IsValidRange(double low, double high, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (low > high)
        messages.AddMessage("Range start point is greater than its end point: ") << low << " > " << high;
    return messages.IsEmpty();
}
