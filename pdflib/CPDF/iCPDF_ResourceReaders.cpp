#include "CPDF/iCPDF_ResourceReaders.h"

#include "CPDF/CPDF_ColorSpace.h"
#include "CPDF/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/iCPDF_ColorSpaceNesting.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

const char* const kSource = "iCPDF_ResourceReaders";

// The names of a Separation (element 1) or DeviceN (the array of element 1).
std::vector<std::string> NamesInArray(const GLOB_Object& object, int32_t family)
{
    std::vector<std::string> names;
    if (object.GetType() != GLOB_TypeArray || object.GetImpl()->ArrayLength(object) < 2)
        return names;
    const GLOB_Object second = object.GetAt(1);
    if (family == CPDF_CST_Separation) {
        if (second.GetType() == GLOB_TypeName)
            names.push_back(second.GetNameValue());
        return names;
    }
    if (second.GetType() != GLOB_TypeArray)
        return names;
    const int32_t length = second.GetImpl()->ArrayLength(second);
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object name = second.GetAt(i);
        if (name.GetType() == GLOB_TypeName)
            names.push_back(name.GetNameValue());
    }
    return names;
}

std::vector<std::string> ColorantsOf(const CPDF_ColorSpace& colorSpace)
{
    std::vector<std::string> names;
    if (colorSpace.IsNull())
        return names;
    const CPDF_ColorSpaceCore* core = colorSpace.GetCore();
    const int32_t family = colorSpace.GetFamily();
    if (family == CPDF_CST_Separation || family == CPDF_CST_DeviceN) {
        if (!core->AppendColorantNames(&names))
            names = NamesInArray(core->GetObject(), family);
        return names;
    }
    CPDF_ColorSpace base;
    if (core->HasBaseColorSpace(&base)) {
        iCPDF_ColorSpaceNesting nesting;
        return ColorantsOf(base);
    }
    core->AppendColorantNames(&names);
    return names;
}

}  // namespace

iCPDF_ColorSpaceFacts iCPDF_GetColorSpaceFacts(const CPDF_ColorSpace& colorSpace)
{
    iCPDF_ColorSpaceFacts facts;
    facts.family = colorSpace.GetFamily();
    if (colorSpace.IsNull())
        return facts;
    facts.components = colorSpace.GetCore()->GetNumComponents();
    facts.colorants = ColorantsOf(colorSpace);
    return facts;
}

iCPDF_ColorSpaceFacts iCPDF_ReadColorSpaceFacts(const GLOB_Object& object)
{
    return iCPDF_GetColorSpaceFacts(CPDF_ColorSpace(object));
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
