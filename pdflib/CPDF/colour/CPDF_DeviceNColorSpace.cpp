#include "CPDF/colour/CPDF_DeviceNColorSpace.h"

#include <ostream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_Colorant.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_SampleTable.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "CPDF/colour/iCPDF_TintTransform.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

}  // namespace

CPDF_DeviceNColorSpace::CPDF_DeviceNColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

CPDF_DeviceNColorSpace::CPDF_DeviceNColorSpace(const std::vector<std::string>& colorants,
                                               const CPDF_ColorSpace& alternate, const GLOB_Object& tintTransform)
{
    SetObject(MakeDeviceNArray(GLOB_GetDefaultDoc(), colorants, alternate, tintTransform, false));
}

CPDF_DeviceNColorSpace::CPDF_DeviceNColorSpace(const GLOB_Doc& doc, const std::vector<std::string>& colorants,
                                               const CPDF_ColorSpace& alternate, const GLOB_Object& tintTransform,
                                               bool indirect)
{
    SetObject(MakeDeviceNArray(doc, colorants, alternate, tintTransform, indirect));
}

CPDF_DeviceNColorSpace::CPDF_DeviceNColorSpace(const GLOB_Doc& doc, const std::vector<std::string>& colorants,
                                               const CPDF_ColorSpace& alternate,
                                               const std::vector<CPDF_Color>& fullTints, bool indirect)
{
    const CPDF_SampleTable table(fullTints, 16);
    SetObject(MakeDeviceNArray(doc, colorants, alternate, table.MakeStreamObject(doc), indirect));
}

GLOB_Object CPDF_DeviceNColorSpace::MakeDeviceNArray(const GLOB_Doc& doc, const std::vector<std::string>& colorants,
                                                     const CPDF_ColorSpace& alternate,
                                                     const GLOB_Object& tintTransform, bool indirect)
{
    const GLOB_Object array = doc.NewArray(4, indirect);
    iCPDF_ArrayPut(array, 0, doc.NewName(CPDF_PdfKeyDeviceN));
    iCPDF_ArrayPut(array, 1, MakeColorantArray(doc, colorants));
    iCPDF_ArrayPut(array, 2, alternate.MakeObject(&doc));
    iCPDF_ArrayPut(array, 3, tintTransform);
    return array;
}

GLOB_Object CPDF_DeviceNColorSpace::MakeColorantArray(const GLOB_Doc& doc, const std::vector<std::string>& names)
{
    const GLOB_Object array = doc.NewArray(static_cast<int32_t>(names.size()));
    int32_t index = 0;
    for (const std::string& name : names)
        iCPDF_ArrayPut(array, index++, doc.NewName(name));
    return array;
}

int32_t CPDF_DeviceNColorSpace::GetNumComponents() const
{
    const int32_t count = iCPDF_LengthIfArray(iCPDF_SpaceElement(GetObject(), 1));
    if (count > CPDF_Color::kMaxComponents)
        throw CPDF_Exception(1128003, "Unknown ColorSpace: DeviceN colorspace with " + std::to_string(count) +
                                          " colorants",
                             "CPDF_DeviceNColorSpace", __LINE__);
    return count;
}

CPDF_Color CPDF_DeviceNColorSpace::GetInitialColor() const
{
    return CPDF_Color(std::vector<double>(static_cast<size_t>(GetNumComponents()), 1.0));
}

bool CPDF_DeviceNColorSpace::AppendColorantNames(std::vector<std::string>* names) const
{
    if (!names)
        return true;
    const GLOB_Object array = iCPDF_SpaceElement(GetObject(), 1);
    const int32_t count = GetNumComponents();
    std::vector<std::string> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        read.push_back(iCPDF_Name(array.GetAt(i)));
    names->swap(read);
    return true;
}

std::string CPDF_DeviceNColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyDeviceN;
}

std::ostream& CPDF_DeviceNColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName() << " [ Colorants ( ";
    for (const std::string& name : GetColorantNames())
        out << "'" << name << "' ";
    out << ") " << " AlternateColorSpace ";
    const CPDF_ColorSpace alternate = GetAlternateColorSpace();
    iCPDF_ColorSpaceNesting nesting;
    alternate.Dump(out);
    out << " ]";
    return out;
}

bool CPDF_DeviceNColorSpace::CanConvertToColorants() const
{
    return true;
}

std::vector<std::string> CPDF_DeviceNColorSpace::GetConversionColorants() const
{
    return GetColorantNames();
}

CPDF_Color CPDF_DeviceNColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    return color;
}

bool CPDF_DeviceNColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

CPDF_ColorSpace CPDF_DeviceNColorSpace::GetAlternateColorSpace() const
{
    return CPDF_ColorSpace(iCPDF_SpaceElement(GetObject(), 2));
}

void CPDF_DeviceNColorSpace::SetAlternateColorSpace(const CPDF_ColorSpace& space)
{
    const GLOB_Doc doc = GetObject().GetDoc();
    iCPDF_ArrayPut(GetObject(), 2, space.MakeObject(&doc));
}

CPDF_Function CPDF_DeviceNColorSpace::GetTintTransform() const
{
    return CPDF_Function(iCPDF_SpaceElement(GetObject(), 3));
}

CPDF_Color CPDF_DeviceNColorSpace::ConvertToAlternateColor(const CPDF_Color& tints) const
{
    const int32_t components = iCPDF_TintTransform::AlternateComponents(GetAlternateColorSpace());
    const int32_t colorants = GetNumComponents();
    if (tints.GetNumComponents() < colorants)
        throw CPDF_Exception(1128008, "DeviceN tints: " + std::to_string(tints.GetNumComponents()) + " for " +
                                          std::to_string(colorants) + " colorants",
                             "CPDF_DeviceNColorSpace", __LINE__);
    return iCPDF_TintTransform::Evaluate(GetTintTransform(), tints.GetComponents(), colorants, components);
}

void CPDF_DeviceNColorSpace::GetColorantAlternateColor(int32_t index, CPDF_ColorSpace& space, CPDF_Color& color,
                                                       bool useAttributes) const
{
    const std::string name = iCPDF_Name(iCPDF_SpaceElement(iCPDF_SpaceElement(GetObject(), 1), index));
    if (useAttributes) {
        CPDF_ColorSpace separation;
        if (FindColorantSpace(name, separation)) {
            iCPDF_ColorSpaceNesting nesting;
            separation.GetSeparationColorSpace().GetAlternateColorAtFullTint(space, color);
            return;
        }
    }
    CPDF_Color solo(GetNumComponents());
    solo.SetComponent(index, 1.0);
    color = ConvertToAlternateColor(solo);
    space = GetAlternateColorSpace();
}

void CPDF_DeviceNColorSpace::GetColorantAlternateColorByName(const std::string& name, CPDF_Color& color,
                                                             bool useAttributes, CPDF_ColorSpace* space) const
{
    if (CPDF_Colorant::IsAllOrNone(name))
        return;
    const std::vector<std::string> names = GetColorantNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            CPDF_ColorSpace scratch;
            GetColorantAlternateColor(static_cast<int32_t>(i), space ? *space : scratch, color, useAttributes);
            return;
        }
}

void CPDF_DeviceNColorSpace::SetTintTransform(const GLOB_Object& function)
{
    iCPDF_ArrayPut(GetObject(), 3, function);
}

void CPDF_DeviceNColorSpace::SetColorantNames(const std::vector<std::string>& names)
{
    iCPDF_ArrayPut(GetObject(), 1, MakeColorantArray(GetObject().GetDoc(), names));
}

bool CPDF_DeviceNColorSpace::GetAttribute(const std::string& key, GLOB_Object* value) const
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_ElementAt(GetObject(), 4), key);
    if (entry.IsEmpty())
        return false;
    if (value)
        *value = entry;
    return true;
}

bool CPDF_DeviceNColorSpace::FindColorantSpace(const std::string& name, CPDF_ColorSpace& space) const
{
    if (CPDF_Colorant::IsAllOrNone(name))
        return false;
    GLOB_Object colorants;
    if (!GetAttribute(CPDF_PdfKeyColorants, &colorants))
        return false;
    const GLOB_Object entry = iCPDF_Entry(colorants, name);
    if (entry.IsEmpty())
        return false;
    try {
        space = CPDF_ColorSpace(entry);
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128003)
            throw;
        return false;
    }
    return space.GetFamily() == CPDF_CST_Separation;
}

bool CPDF_DeviceNColorSpace::HasColorantSeparation(const std::string& name) const
{
    CPDF_ColorSpace space;
    return FindColorantSpace(name, space);
}

bool CPDF_DeviceNColorSpace::ColorantSharesAlternate(const std::string& name) const
{
    if (CPDF_Colorant::IsAllOrNone(name))
        return false;
    try {
        const CPDF_ColorSpace alternate = GetAlternateColorSpace();
        CPDF_ColorSpace separation;
        if (!FindColorantSpace(name, separation))
            return false;
        iCPDF_ColorSpaceNesting nesting;
        return separation.GetSeparationColorSpace().GetAlternateColorSpace().IsEqual(alternate);
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128003)
            throw;
        return false;
    }
}

bool CPDF_DeviceNColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("DeviceN colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(object);
    if (length != 4 && length != 5) {
        messages.AddMessage("DeviceN colorspace array length must be 4 or 5, found ") << length;
        return false;
    }
    const GLOB_Object first = object.GetAt(0);
    if (!iCPDF_IsNameEqual(first, CPDF_PdfKeyDeviceN)) {
        messages.AddMessage("DeviceN colorspace array entry 0 must be 'DeviceN', found ") << iCPDF_Printed(first);
        return false;
    }
    const GLOB_Object colorants = object.GetAt(1);
    bool colorantsValid = false;
    int32_t colorantCount = 0;
    if (colorants.GetType() != GLOB_TypeArray) {
        messages.AddMessage("DeviceN colorspace array entry 1 must be an array, found ") << iCPDF_Printed(colorants);
    } else {
        const int32_t count = iCPDF_LengthIfArray(colorants);
        colorantCount = count;
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object name = colorants.GetAt(i);
            if (name.GetType() == GLOB_TypeName)
                names.push_back(name.GetNameValue());
            else
                messages.AddMessage("DeviceN colorspace colorant vector must contain names, ")
                    << "at index " << i << " found " << GLOB_GetTypeName(name.GetType());
        }
        std::string details;
        colorantsValid = IsValidColorantList(names, &details);
        if (!colorantsValid)
            messages.AddMessage(details);
    }
    bool alternateValid = false;
    int32_t alternateComponents = 0;
    try {
        const CPDF_ColorSpace alternate(object.GetAt(2));
        std::string details;
        alternateValid = IsValidAlternateColorSpace(alternate, &details);
        if (!alternateValid) {
            messages.AddMessage("DeviceN colorspace has invalid alternate colorspace: ") << details;
        } else {
            iCPDF_ColorSpaceNesting nesting;
            alternateComponents = alternate.GetCore()->GetNumComponents();
        }
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128003)
            throw;
        alternateValid = false;
        e.Describe(messages.AddMessage("DeviceN colorspace has invalid alternate colorspace: "));
    }
    const GLOB_Object tintTransform = object.GetAt(3);
    bool typeFound = false;
    try {
        CPDF_Function::GetTypeOfObject(tintTransform);
        typeFound = true;
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128008)
            throw;
        e.Describe(messages.AddMessage("DeviceN colorspace has invalid tint transform: "));
    }
    if (typeFound) {
        const CPDF_Function function(tintTransform);
        const int32_t inputs = function.GetCore()->GetNumInputs();
        const int32_t outputs = function.GetCore()->GetNumOutputs();
        if (colorantsValid && inputs != colorantCount)
            messages.AddMessage("DeviceN colorspace has ")
                << colorantCount << " colorants, but a tint transform domain of dimension " << inputs;
        if (alternateValid && outputs != alternateComponents)
            messages.AddMessage("DeviceN colorspace has an alternate colorspace of dimension ")
                << alternateComponents << " , but a tint transform range of dimension " << outputs;
    }
    return messages.IsEmpty();
}

bool CPDF_DeviceNColorSpace::IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (!CPDF_IsAlternateFamily(alternate.GetFamily()))
        messages.AddMessage("Invalid DeviceN alternate colorspace: ") << alternate.GetFamilyName();
    return messages.IsEmpty();
}

bool CPDF_DeviceNColorSpace::IsValidColorantList(const std::vector<std::string>& names, std::string* report)
{
    CPDF_ValidationReport messages(report);
    for (const std::string& name : names)
        if (name == CPDF_PdfKeyAll) {
            messages.AddMessage("Colorant array contains invalid entry ") << name;
            break;
        }
    return messages.IsEmpty();
}
