#include "CPDF/iCPDF_ResourceReaders.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

const char* const kSource = "iCPDF_ResourceReaders";

// Indexed and Pattern spaces name a base space; real files nest at most once
// or twice, and a base that refers back to its own array must end.
constexpr int kMaxBaseDepth = 8;

[[noreturn]] void ThrowUnknown(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    text << "Unknown ColorSpace: ";
    object.Print(text);
    throw CPDF_Exception(1128003, text.str().c_str(), kSource, __LINE__);
}

int32_t ArrayLength(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

void Read(const GLOB_Object& object, iCPDF_ColorSpaceFacts& facts, int depth)
{
    if (depth > kMaxBaseDepth)
        ThrowUnknown(object);
    facts.family = iCPDF_ColorSpaceFamilyOfObject(object);
    facts.colorants.clear();
    const bool isArray = object.GetType() == GLOB_TypeArray;
    const GLOB_Object second = isArray && ArrayLength(object) > 1 ? object.GetAt(1) : GLOB_Object();
    switch (facts.family) {
    case 0: facts.components = 4; break;
    case 1: case 7: facts.components = 1; break;
    case 2: case 8: case 9: facts.components = 3; break;
    case 3:
        if (second.GetType() != GLOB_TypeName)
            ThrowUnknown(object);
        facts.components = 1;
        facts.colorants.push_back(second.GetNameValue());
        break;
    case 4:
        if (second.GetType() != GLOB_TypeArray)
            ThrowUnknown(object);
        facts.components = ArrayLength(second);
        for (int32_t i = 0; i < facts.components; ++i) {
            const GLOB_Object name = second.GetAt(i);
            if (name.GetType() != GLOB_TypeName)
                ThrowUnknown(object);
            facts.colorants.push_back(name.GetNameValue());
        }
        break;
    case 5: {
        if (second.GetType() != GLOB_TypeStream)
            ThrowUnknown(object);
        const GLOB_Object n = second.Get(CPDF_PdfKeyN);
        if (n.GetType() != GLOB_TypeInteger)
            ThrowUnknown(object);
        facts.components = n.GetImpl()->IntegerValue(n);
        break;
    }
    case 6: {
        if (second.IsEmpty())
            ThrowUnknown(object);
        iCPDF_ColorSpaceFacts base;
        Read(second, base, depth + 1);
        facts.components = 1;
        facts.colorants = std::move(base.colorants);
        break;
    }
    case 10:
        facts.components = 0;
        if (!second.IsEmpty()) {
            iCPDF_ColorSpaceFacts base;
            Read(second, base, depth + 1);
            facts.components = base.components;
            facts.colorants = std::move(base.colorants);
        }
        break;
    default:
        ThrowUnknown(object);
    }
}

}  // namespace

int32_t iCPDF_ColorSpaceFamilyFromName(const std::string& name)
{
    struct Family {
        const std::string* name;
        int32_t code;
    };
    static const Family kFamilies[] = {
        {&CPDF_PdfKeySeparation, 3}, {&CPDF_PdfKeyDeviceN, 4},  {&CPDF_PdfKeyDeviceCMYK, 0},
        {&CPDF_PdfKeyDeviceGray, 1}, {&CPDF_PdfKeyDeviceRGB, 2}, {&CPDF_PdfKeyICCBased, 5},
        {&CPDF_PdfKeyIndexed, 6},    {&CPDF_PdfKeyCalGray, 7},   {&CPDF_PdfKeyCalRGB, 8},
        {&CPDF_PdfKeyLab, 9},        {&CPDF_PdfKeyPattern, 10}};
    for (const Family& family : kFamilies)
        if (*family.name == name)
            return family.code;
    return -1;
}

int32_t iCPDF_ColorSpaceFamilyOfObject(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeName)
        return iCPDF_ColorSpaceFamilyFromName(object.GetNameValue());
    if (kind != GLOB_TypeArray || ArrayLength(object) < 1)
        return -1;
    const GLOB_Object first = object.GetAt(0);
    return first.GetType() == GLOB_TypeName ? iCPDF_ColorSpaceFamilyFromName(first.GetNameValue()) : -1;
}

iCPDF_ColorSpaceFacts iCPDF_ReadColorSpaceFacts(const GLOB_Object& object)
{
    iCPDF_ColorSpaceFacts facts;
    Read(object, facts, 0);
    return facts;
}

int32_t iCPDF_ReadShadingType(const GLOB_Object& shading)
{
    const GLOB_ObjectType kind = shading.GetType();
    GLIB_OStringStream text;
    if (kind == GLOB_TypeDict || kind == GLOB_TypeStream) {
        GLOB_Object type;
        if (shading.GetImpl()->DictGetIfKnown(shading, CPDF_PdfKeyShadingType, type)) {
            if (type.GetType() == GLOB_TypeInteger)
                return type.GetImpl()->IntegerValue(type);
            text << "ShadingType must be an Integer, found: " << GLOB_GetTypeName(type.GetType());
        } else {
            text << "Shading missing ShadingType entry";
        }
    } else {
        text << "A Shading must be a Stream or Dictionary, found: " << GLOB_GetTypeName(kind);
    }
    throw CPDF_Exception(1128012, text.str().c_str(), kSource, __LINE__);
}
