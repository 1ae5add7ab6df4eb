#include "CPDF/resource/iCPDF_ResourceReaders.h"

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

const char* const kSource = "iCPDF_ResourceReaders";

}  // namespace

iCPDF_ColorSpaceFacts iCPDF_GetColorSpaceFacts(const CPDF_ColorSpace& colorSpace)
{
    iCPDF_ColorSpaceFacts facts;
    facts.family = colorSpace.GetFamily();
    if (colorSpace.IsNull())
        return facts;
    facts.components = colorSpace.GetCore()->GetNumComponents();
    facts.colorants = colorSpace.GetColorantNames();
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
