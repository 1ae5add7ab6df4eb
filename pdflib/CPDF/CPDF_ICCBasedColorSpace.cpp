#include "CPDF/CPDF_ICCBasedColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

namespace {

int32_t IccComponents(const GLOB_Object& object)
{
    const GLOB_Object stream = iCPDF_ElementAt(object, 1);
    if (stream.GetType() != GLOB_TypeStream)
        return 0;
    const GLOB_Object n = stream.GetStreamDict().Get(CPDF_PdfKeyN);
    return n.GetType() == GLOB_TypeInteger ? n.GetImpl()->IntegerValue(n) : 0;
}

}  // namespace

CPDF_ICCBasedColorSpace::CPDF_ICCBasedColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_ICCBasedColorSpace::GetNumComponents() const
{
    return IccComponents(GetObject());
}

CPDF_Color CPDF_ICCBasedColorSpace::GetInitialColor() const
{
    return CPDF_Color(GetNumComponents());
}

std::string CPDF_ICCBasedColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyICCBased;
}

std::ostream& CPDF_ICCBasedColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_ICCBasedColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_ICCBasedColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("ICCBased colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeyICCBased))
        messages.AddMessage("ICCBased colorspace array entry 0 must be 'ICCBased', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
