#include "CPDF/iCPDF_ColorSpaceHelpers.h"

#include <sstream>

#include "CPDF/CPDF_ValidationReport.h"

int32_t iCPDF_LengthIfArray(const GLOB_Object& array)
{
    if (array.GetType() != GLOB_TypeArray)
        return 0;
    return array.GetImpl()->ArrayLength(array);
}

GLOB_Object iCPDF_ElementAt(const GLOB_Object& array, int32_t index)
{
    if (index < 0 || index >= iCPDF_LengthIfArray(array))
        return GLOB_Object();
    return array.GetAt(index);
}

bool iCPDF_IsNameEqual(const GLOB_Object& object, const std::string& name)
{
    return object.GetType() == GLOB_TypeName && object.GetNameValue() == name;
}

bool iCPDF_IsNumber(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeInteger || kind == GLOB_TypeReal;
}

std::string iCPDF_Printed(const GLOB_Object& object)
{
    std::ostringstream out;
    object.Print(out);
    return out.str();
}

bool iCPDF_IsValidDeviceSpace(const GLOB_Object& object, const std::string& family, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeName && kind != GLOB_TypeArray) {
        messages.AddMessage(family + " colorspace must be type Name or Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Object name = object;
    if (kind == GLOB_TypeArray) {
        const int32_t length = iCPDF_LengthIfArray(object);
        if (length != 1) {
            messages.AddMessage(family + " colorspace array must be of length 1, found array of length ") << length;
            return false;
        }
        name = object.GetAt(0);
    }
    // An element that is no name has no name text: it fails the name test.
    const std::string text = name.GetType() == GLOB_TypeName ? name.GetNameValue() : iCPDF_Printed(name);
    if (text != family)
        messages.AddMessage(family + " colorspace name must be ") << family << ", found " << text;
    return messages.IsEmpty();
}
