#include "CPDF/colour/CPDF_ICCBasedColorSpace.h"

#include <algorithm>
#include <ostream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"

CPDF_ICCBasedColorSpace::CPDF_ICCBasedColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

CPDF_ICCBasedColorSpace::CPDF_ICCBasedColorSpace(const GLOB_Doc& doc, const GLOB_StreamData& profile,
                                                 int32_t components)
{
    const GLOB_Object stream = doc.NewStream(profile, GLOB_Object());
    iCPDF_DictPut(stream.GetStreamDict(), CPDF_PdfKeyN, doc.NewInteger(components));
    const GLOB_Object array = doc.NewArray(2);
    iCPDF_ArrayPut(array, 0, doc.NewName(CPDF_PdfKeyICCBased));
    iCPDF_ArrayPut(array, 1, stream);
    SetObject(array);
}

GLOB_Object CPDF_ICCBasedColorSpace::StreamDict() const
{
    const GLOB_Object stream = iCPDF_ElementAt(GetObject(), 1);
    return stream.GetType() == GLOB_TypeStream ? stream.GetStreamDict() : GLOB_Object();
}

int32_t CPDF_ICCBasedColorSpace::GetNumComponents() const
{
    return iCPDF_ComponentCount(iCPDF_Entry(StreamDict(), CPDF_PdfKeyN), "ICCBased dimension");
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
    const int32_t n = GetNumComponents();
    out << "ColorSpace: " << GetFamilyName() << " [ Dimension " << n << " Alternate: ";
    {
        iCPDF_ColorSpaceNesting nesting;
        GetAlternateColorSpace().Dump(out);
    }
    out << " Range [ ";
    for (int32_t i = 0; i < n; ++i) {
        const Pair range = GetRangeInterval(i);
        out << "[ " << range.first << ", " << range.second << " ]" << " ";
    }
    out << " ] ]";
    return out;
}

bool CPDF_ICCBasedColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

CPDF_ColorSpace CPDF_ICCBasedColorSpace::GetAlternateColorSpace() const
{
    CPDF_ColorSpace alternate;
    if (HasAlternateColorSpace(&alternate))
        return alternate;
    const int32_t n = GetNumComponents();
    switch (n) {
    case 1: return CPDF_ColorSpace::MakeDeviceGray();
    case 3: return CPDF_ColorSpace::MakeDeviceRGB();
    case 4: return CPDF_ColorSpace::MakeDeviceCMYK();
    default: break;
    }
    // No device space stands in for other dimensions: the space is unusable,
    // which is bad input, not a broken program.
    throw CPDF_Exception(1128003, "Unknown ColorSpace: Invalid ICCBased colorspace dimension: " + std::to_string(n),
                         "CPDF_ICCBasedColorSpace", __LINE__);
}

bool CPDF_ICCBasedColorSpace::HasAlternateColorSpace(CPDF_ColorSpace* space) const
{
    const GLOB_Object alternate = iCPDF_Entry(StreamDict(), CPDF_PdfKeyAlternate);
    if (alternate.IsEmpty())
        return false;
    if (space)
        *space = CPDF_ColorSpace(alternate);
    return true;
}

GLOB_StreamData CPDF_ICCBasedColorSpace::GetProfileData() const
{
    const GLOB_Object stream = iCPDF_SpaceElement(GetObject(), 1);
    if (stream.GetType() != GLOB_TypeStream)
        throw CPDF_Exception(1128003, "Unknown ColorSpace: ICCBased profile is no stream", "CPDF_ICCBasedColorSpace",
                             __LINE__);
    return stream.GetStreamData();
}

bool CPDF_ICCBasedColorSpace::GetRange(Pair pairs[kMaxRangePairs]) const
{
    const GLOB_Object range = iCPDF_Entry(StreamDict(), CPDF_PdfKeyRange);
    if (range.IsEmpty())
        return false;
    const int32_t n = std::min(GetNumComponents(), kMaxRangePairs);
    for (int32_t i = 0; i < n; ++i)
        pairs[i] = Pair{iCPDF_Number(iCPDF_SpaceElement(range, 2 * i)), iCPDF_Number(iCPDF_SpaceElement(range, 2 * i + 1))};
    return true;
}

CPDF_ICCBasedColorSpace::Pair CPDF_ICCBasedColorSpace::GetRangeInterval(int32_t index) const
{
    Pair pairs[kMaxRangePairs] = {};
    if (!GetRange(pairs))
        return Pair{0.0, 1.0};
    return index >= 0 && index < kMaxRangePairs ? pairs[index] : Pair{0.0, 0.0};
}

bool CPDF_ICCBasedColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("ICCBased colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(object);
    if (length != 2) {
        messages.AddMessage("ICCBased colorspace array length must be 2, found ") << length;
        return false;
    }
    const GLOB_Object first = object.GetAt(0);
    if (!iCPDF_IsNameEqual(first, CPDF_PdfKeyICCBased)) {
        messages.AddMessage("ICCBased colorspace array 0 entry must be 'ICCBased', found ") << iCPDF_Printed(first);
        return false;
    }
    const GLOB_Object stream = object.GetAt(1);
    if (stream.GetType() != GLOB_TypeStream) {
        messages.AddMessage("ICCBased colorspace array 1 entry must be a stream, found ")
            << GLOB_GetTypeName(stream.GetType());
        return false;
    }
    const GLOB_Object dict = stream.GetStreamDict();
    const GLOB_Object dimension = iCPDF_Entry(dict, CPDF_PdfKeyN);
    if (dimension.IsEmpty()) {
        messages.AddMessage("ICCBased colorspace missing dimension.");
        return false;
    }
    if (dimension.GetType() != GLOB_TypeInteger) {
        messages.AddMessage("ICCBaseed colorspace dimension should be an integer, found ")
            << GLOB_GetTypeName(dimension.GetType());
        return false;
    }
    const int32_t n = dimension.GetImpl()->IntegerValue(dimension);
    std::string details;
    if (!IsValidDimension(n, &details)) {
        messages.AddMessage("ICCBased colorspace invalid dimension: ") << details;
        return false;
    }
    const GLOB_Object alternate = iCPDF_Entry(dict, CPDF_PdfKeyAlternate);
    if (!alternate.IsEmpty()) {
        try {
            const CPDF_ColorSpace space(alternate);
            iCPDF_ColorSpaceNesting nesting;
            if (!IsValidAlternateColorSpace(space, n, &details))
                messages.AddMessage("ICCBased colorspace has invalid alternate space: ") << details;
        } catch (const CPDF_Exception& e) {
            if (e.GetCode() != 1128003)
                throw;
            e.Describe(messages.AddMessage("ICCBased colorspace has invalid alternate space: "));
        }
    }
    const GLOB_Object range = iCPDF_Entry(dict, CPDF_PdfKeyRange);
    if (!range.IsEmpty()) {
        if (range.GetType() != GLOB_TypeArray) {
            messages.AddMessage("ICCBased Range parameter should be type Array, found ")
                << GLOB_GetTypeName(range.GetType());
        } else if (iCPDF_LengthIfArray(range) != 2 * n) {
            messages.AddMessage("ICCBased Range parameter should have length 2*Dimension = ")
                << 2 * n << ", found " << iCPDF_LengthIfArray(range);
        } else {
            for (int32_t i = 0; i < 2 * n; ++i) {
                const GLOB_Object element = range.GetAt(i);
                if (!iCPDF_IsNumber(element))
                    messages.AddMessage("ICCBased Range array entries should be numeric, ")
                        << "at index " << i << " found " << GLOB_GetTypeName(element.GetType());
            }
        }
    }
    return messages.IsEmpty();
}

bool CPDF_ICCBasedColorSpace::IsValidDimension(int32_t components, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (components != 1 && components != 3 && components != 4)
        messages.AddMessage("ICCBased colorspace dimension must be 1, 3, or 4; found ") << components;
    return messages.IsEmpty();
}

bool CPDF_ICCBasedColorSpace::IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, int32_t components,
                                                         std::string* report)
{
    CPDF_ValidationReport messages(report);
    const int32_t count = alternate.IsNull() ? 0 : alternate.GetCore()->GetNumComponents();
    if (count != components)
        messages.AddMessage("ICCBased alternate colorspace dimension must match space dimension. ")
            << "Expected " << components << ", found " << count;
    if (alternate.GetFamily() == CPDF_CST_Pattern)
        messages.AddMessage("ICCBased alternate colorspace cannot be a pattern space. ");
    return messages.IsEmpty();
}
