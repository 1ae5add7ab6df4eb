#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"

#include <algorithm>
#include <sstream>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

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

GLOB_Object iCPDF_SpaceDict(const GLOB_Object& space)
{
    GLOB_Object dict = iCPDF_ElementAt(space, 1);
    return dict.GetType() == GLOB_TypeDict ? dict : GLOB_Object();
}

GLOB_Object iCPDF_Entry(const GLOB_Object& dict, const std::string& key)
{
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict)
        return GLOB_Object();
    GLOB_Object value = dict.Get(key);
    return value.GetType() == GLOB_TypeNull ? GLOB_Object() : value;
}

void iCPDF_PutSpaceEntry(const GLOB_Object& space, const std::string& key, const GLOB_Object& value)
{
    const GLOB_Object dict = iCPDF_SpaceDict(space);
    if (dict.IsEmpty()) {
        std::ostringstream text;
        text << "Unknown ColorSpace: ";
        space.Print(text);
        throw CPDF_Exception(1128003, text.str(), "iCPDF_ColorSpaceHelpers", __LINE__);
    }
    iCPDF_DictPut(dict, key, value);
}

std::string iCPDF_ReadStreamBytes(const GLOB_Object& stream, size_t limit)
{
    std::string bytes;
    const GLOB_StreamData data = stream.GetStreamData();
    const GLOB_StreamReadState state = data.OpenRead(0);
    try {
        while (bytes.size() < limit) {
            FILT_FilterBuffer& chunk = data.Read(state);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            const size_t take = std::min(chunk.DataAvailable(), limit - bytes.size());
            bytes.append(reinterpret_cast<const char*>(chunk.GetReadPos()), take);
            chunk.Consume(chunk.DataAvailable());
        }
    } catch (...) {
        data.CloseRead(state);
        throw;
    }
    data.CloseRead(state);
    return bytes;
}

int32_t iCPDF_ComponentCount(const GLOB_Object& integer, const char* what)
{
    if (integer.GetType() == GLOB_TypeInteger) {
        const int32_t count = integer.GetImpl()->IntegerValue(integer);
        if (count >= 0 && count <= 65535)
            return count;
    }
    std::ostringstream text;
    text << "Unknown ColorSpace: " << what << " ";
    integer.Print(text);
    throw CPDF_Exception(1128003, text.str(), "iCPDF_ColorSpaceHelpers", __LINE__);
}

namespace {

// Reads a point and checks it; 1128002 while reading becomes a message with
// the exception's description.
void CheckPoint(const GLOB_Object& entry, bool white, const std::string& start, CPDF_ValidationReport& report)
{
    try {
        const CPDF_Color point(entry);
        std::string details;
        const bool valid = white ? CPDF_ColorSpaceCore::IsValidWhitePoint(point, &details)
                                 : CPDF_ColorSpaceCore::IsValidXYZ(point, &details);
        if (!valid)
            report.AddMessage(start) << details;
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128002)
            throw;
        e.Describe(report.AddMessage(start));
    }
}

}  // namespace

bool iCPDF_CheckCieSpace(const GLOB_Object& object, const std::string& family, CPDF_ValidationReport& report,
                         GLOB_Object& dict)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        report.AddMessage(family + " colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(object);
    if (length != 2) {
        report.AddMessage(family + " colorspace array length must be 2, found ") << length;
        return false;
    }
    const GLOB_Object first = object.GetAt(0);
    if (!iCPDF_IsNameEqual(first, family)) {
        report.AddMessage(family + " colorspace array 0 entry must be '" + family + "', found ") << iCPDF_Printed(first);
        return false;
    }
    dict = object.GetAt(1);
    if (dict.GetType() != GLOB_TypeDict) {
        report.AddMessage(family + " colorspace array 1 entry must be a dictionary, found ")
            << GLOB_GetTypeName(dict.GetType());
        return false;
    }
    const GLOB_Object white = iCPDF_Entry(dict, CPDF_PdfKeyWhitePoint);
    if (white.IsEmpty())
        report.AddMessage(family + " colorspace missing whitepoint.");
    CheckPoint(white, true, family + " colorspace has invalid whitepoint: ", report);
    const GLOB_Object black = iCPDF_Entry(dict, CPDF_PdfKeyBlackPoint);
    if (!black.IsEmpty())
        CheckPoint(black, false, family + " colorspace has invalid blackpoint: ", report);
    return true;
}

CPDF_Color iCPDF_ReadPoint(const GLOB_Object& space, const std::string& key, bool absentIsZero)
{
    const GLOB_Object entry = iCPDF_Entry(iCPDF_SpaceDict(space), key);
    if (entry.IsEmpty() && absentIsZero)
        return CPDF_Color(3);
    return CPDF_Color(entry);
}

void iCPDF_PutPoint(const GLOB_Object& space, const std::string& key, const CPDF_Color& point)
{
    const GLOB_Doc doc = space.GetDoc();
    iCPDF_PutSpaceEntry(space, key, point.MakeArrayObject(&doc));
}

GLOB_Object iCPDF_DefaultCieSpace(const std::string& family)
{
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    const GLOB_Object dict = doc.NewDict(1);
    iCPDF_DictPut(dict, CPDF_PdfKeyWhitePoint, CPDF_Color(std::vector<double>{1.0, 1.0, 1.0}).MakeArrayObject(&doc));
    const GLOB_Object array = doc.NewArray(2);
    iCPDF_ArrayPut(array, 0, doc.NewName(family));
    iCPDF_ArrayPut(array, 1, dict);
    return array;
}

GLOB_Object iCPDF_SpaceElement(const GLOB_Object& space, int32_t index)
{
    if (index >= 0 && index < iCPDF_LengthIfArray(space))
        return space.GetAt(index);
    std::ostringstream text;
    text << "Unknown ColorSpace: ";
    space.Print(text);
    throw CPDF_Exception(1128003, text.str(), "iCPDF_ColorSpaceHelpers", __LINE__);
}

namespace {

[[noreturn]] void RefuseKind(const char* expected, const GLOB_Object& found, int line)
{
    throw CPDF_Exception(1128003,
                         std::string("Unknown ColorSpace: expected ") + expected + ", found " +
                             GLOB_GetTypeName(found.GetType()),
                         "iCPDF_ColorSpaceHelpers", line);
}

}  // namespace

double iCPDF_Number(const GLOB_Object& number)
{
    if (!iCPDF_IsNumber(number))
        RefuseKind("a number", number, __LINE__);
    return iCPDF_NumberValue(number);
}

std::string iCPDF_Name(const GLOB_Object& name)
{
    if (name.GetType() != GLOB_TypeName)
        RefuseKind("a name", name, __LINE__);
    return name.GetNameValue();
}

std::string iCPDF_StringOrStreamBytes(const GLOB_Object& object, size_t limit)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeString) {
        std::string bytes = object.GetText();
        if (bytes.size() > limit)
            bytes.resize(limit);
        return bytes;
    }
    if (kind != GLOB_TypeStream)
        RefuseKind("a string or stream", object, __LINE__);
    return iCPDF_ReadStreamBytes(object, limit);
}

MATH_Vector3 iCPDF_XYZ(const CPDF_Color& point)
{
    if (point.GetNumComponents() != 3)
        throw CPDF_Exception(1128002,
                             "Color in XYZ space should have 3 components, found " +
                                 std::to_string(point.GetNumComponents()),
                             "iCPDF_ColorSpaceHelpers", __LINE__);
    return MATH_Vector3(point.GetComponent(0), point.GetComponent(1), point.GetComponent(2));
}
