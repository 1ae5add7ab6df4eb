#include "CPDF/colour/CPDF_CalRGBColorSpace.h"

#include <cmath>
#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_CalRGBColorSpace::CPDF_CalRGBColorSpace()
{
    SetObject(iCPDF_DefaultCieSpace(CPDF_PdfKeyCalRGB));
}

CPDF_CalRGBColorSpace::CPDF_CalRGBColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_CalRGBColorSpace::GetNumComponents() const
{
    return 3;
}

CPDF_Color CPDF_CalRGBColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{0.0, 0.0, 0.0});
    return initial;
}

std::string CPDF_CalRGBColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyCalRGB;
}

std::ostream& CPDF_CalRGBColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName() << " [ WhitePoint ";
    GetWhitePoint().Dump(out);
    out << " BlackPoint ";
    GetBlackPoint().Dump(out);
    out << " Gamma ";
    GetGamma().Print(out);
    CPDF_Color first, second, third;
    GetMatrix(first, second, third);
    out << " Matrix [ ";
    first.Dump(out);
    out << " ";
    second.Dump(out);
    out << " ";
    third.Dump(out);
    out << "]" << " ]";
    return out;
}

bool CPDF_CalRGBColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

CPDF_Color CPDF_CalRGBColorSpace::GetWhitePoint() const
{
    return iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyWhitePoint, false);
}

CPDF_Color CPDF_CalRGBColorSpace::GetBlackPoint() const
{
    return iCPDF_ReadPoint(GetObject(), CPDF_PdfKeyBlackPoint, true);
}

bool CPDF_CalRGBColorSpace::FindBlackPoint(CPDF_Color* point) const
{
    if (iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyBlackPoint).IsEmpty())
        return false;
    if (point)
        *point = GetBlackPoint();
    return true;
}

GLOB_Object CPDF_CalRGBColorSpace::GetGamma() const
{
    GLOB_Object gamma;
    if (FindGamma(&gamma))
        return gamma;
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    return GLOB_ObjectVector{doc.NewInteger(1), doc.NewInteger(1), doc.NewInteger(1)}.MakeArray(&doc);
}

bool CPDF_CalRGBColorSpace::FindGamma(GLOB_Object* gamma) const
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyGamma);
    if (entry.GetType() != GLOB_TypeArray)
        return false;
    if (gamma)
        *gamma = entry;
    return true;
}

bool CPDF_CalRGBColorSpace::FindGammaValues(double gamma[3]) const
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyGamma);
    if (entry.IsEmpty())
        return false;
    for (int32_t i = 0; i < 3; ++i)
        gamma[i] = iCPDF_Number(iCPDF_SpaceElement(entry, i));
    return true;
}

void CPDF_CalRGBColorSpace::GetMatrix(CPDF_Color& first, CPDF_Color& second, CPDF_Color& third) const
{
    if (FindMatrix(&first, &second, &third))
        return;
    first = CPDF_Color(MATH_Vector3(1, 0, 0));
    second = CPDF_Color(MATH_Vector3(0, 1, 0));
    third = CPDF_Color(MATH_Vector3(0, 0, 1));
}

bool CPDF_CalRGBColorSpace::FindMatrix(CPDF_Color* first, CPDF_Color* second, CPDF_Color* third) const
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyMatrix);
    if (entry.IsEmpty())
        return false;
    CPDF_Color* columns[] = {first, second, third};
    for (int32_t c = 0; c < 3; ++c) {
        if (!columns[c])
            continue;
        columns[c]->SetComponents(MATH_Vector3(iCPDF_Number(iCPDF_SpaceElement(entry, 3 * c)),
                                               iCPDF_Number(iCPDF_SpaceElement(entry, 3 * c + 1)),
                                               iCPDF_Number(iCPDF_SpaceElement(entry, 3 * c + 2))));
    }
    return true;
}

bool CPDF_CalRGBColorSpace::FindMatrix3(MATH_Matrix3& matrix) const
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_SpaceDict(GetObject()), CPDF_PdfKeyMatrix);
    if (entry.IsEmpty())
        return false;
    for (int32_t i = 0; i < 9; ++i)
        matrix.m[i / 3][i % 3] = iCPDF_Number(iCPDF_SpaceElement(entry, i));
    return true;
}

void CPDF_CalRGBColorSpace::SetWhitePoint(const CPDF_Color& point)
{
    iCPDF_PutPoint(GetObject(), CPDF_PdfKeyWhitePoint, point);
}

void CPDF_CalRGBColorSpace::SetBlackPoint(const CPDF_Color& point)
{
    iCPDF_PutPoint(GetObject(), CPDF_PdfKeyBlackPoint, point);
}

void CPDF_CalRGBColorSpace::SetGamma(const GLOB_Object& gamma)
{
    iCPDF_PutSpaceEntry(GetObject(), CPDF_PdfKeyGamma, gamma);
}

void CPDF_CalRGBColorSpace::SetMatrix(const CPDF_Color& first, const CPDF_Color& second, const CPDF_Color& third)
{
    const GLOB_Doc doc = GetObject().GetDoc();
    const GLOB_Object matrix = doc.NewArray(9);
    int32_t index = 0;
    for (const CPDF_Color* column : {&first, &second, &third})
        for (int32_t i = 0; i < 3; ++i)
            iCPDF_ArrayPut(matrix, index++, doc.NewReal(column->GetComponent(i)));
    iCPDF_PutSpaceEntry(GetObject(), CPDF_PdfKeyMatrix, matrix);
}

CPDF_Color CPDF_CalRGBColorSpace::ConvertToXYZ(const CPDF_Color& color) const
{
    double abc[3] = {color.GetComponent(0), color.GetComponent(1), color.GetComponent(2)};
    double gamma[3];
    if (FindGammaValues(gamma))
        for (int32_t i = 0; i < 3; ++i)
            abc[i] = std::pow(abc[i], gamma[i]);
    MATH_Matrix3 matrix;
    if (!FindMatrix3(matrix))
        return CPDF_Color(MATH_Vector3(abc[0], abc[1], abc[2]));
    const double* m = &matrix.m[0][0];
    return CPDF_Color(MATH_Vector3(m[0] * abc[0] + m[3] * abc[1] + m[6] * abc[2],
                                   m[1] * abc[0] + m[4] * abc[1] + m[7] * abc[2],
                                   m[2] * abc[0] + m[5] * abc[1] + m[8] * abc[2]));
}

bool CPDF_CalRGBColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    GLOB_Object dict;
    if (!iCPDF_CheckCieSpace(object, CPDF_PdfKeyCalRGB, messages, dict))
        return false;
    const GLOB_Object gamma = iCPDF_Entry(dict, CPDF_PdfKeyGamma);
    if (!gamma.IsEmpty()) {
        if (gamma.GetType() != GLOB_TypeArray) {
            messages.AddMessage("CalRGB Gamma must be an array, found ") << GLOB_GetTypeName(gamma.GetType());
        } else {
            std::string details;
            if (!IsValidGamma(gamma, &details))
                messages.AddMessage(details);
        }
    }
    const GLOB_Object matrix = iCPDF_Entry(dict, CPDF_PdfKeyMatrix);
    if (!matrix.IsEmpty()) {
        if (matrix.GetType() != GLOB_TypeArray) {
            messages.AddMessage("CalRGB Matrix must be an array, found ") << GLOB_GetTypeName(matrix.GetType());
        } else if (iCPDF_LengthIfArray(matrix) != 9) {
            messages.AddMessage("CalRGB Matrix must be an array of length ") << 9 << ", found "
                                                                              << iCPDF_LengthIfArray(matrix);
        } else {
            for (int32_t i = 0; i < 9; ++i) {
                const GLOB_Object element = matrix.GetAt(i);
                if (!iCPDF_IsNumber(element))
                    messages.AddMessage("CalRGB Matrix entries must be numeric, at index ")
                        << i << " found " << GLOB_GetTypeName(element.GetType());
            }
        }
    }
    return messages.IsEmpty();
}

bool CPDF_CalRGBColorSpace::IsValidGamma(const GLOB_Object& gamma, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const int32_t length = iCPDF_LengthIfArray(gamma);
    if (length != 3)
        messages.AddMessage("CalRGB gamma must be an array of length 3, found length ") << length;
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object element = gamma.GetAt(i);
        if (iCPDF_IsNumber(element)) {
            const double value = iCPDF_NumberValue(element);
            if (!(value >= 0.0))
                messages.AddMessage("CalRGB gamma array entries must be nonnegative. At index ")
                    << i << " found " << value;
        } else {
            messages.AddMessage("CalRGB gamma array entries must be numeric, at index ")
                << i << " found type " << GLOB_GetTypeName(element.GetType());
        }
    }
    return messages.IsEmpty();
}
