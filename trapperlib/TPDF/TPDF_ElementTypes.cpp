#include "TPDF/TPDF_ElementTypes.h"

#include <string>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TSIF/TSIF_ScreeningConstants.h"

namespace {

// The form of a form element; false for any other element.
bool FormOf(const CPDE_Element& element, CPDF_FormXObject& form)
{
    if (element.GetKind() != CPDE_EK_FormXObject)
        return false;
    const CPDE_FormXObjectElement* body = element.AsFormXObjectElement();
    if (!body)
        return false;
    form = body->GetForm();
    return true;
}

} // namespace

int32_t TPDF_GetElementTypeKind(int32_t type)
{
    switch (type) {
    case TPDF_ET_FilledPath:
    case TPDF_ET_StrokedPath:
        return TPDF_EK_Path;
    case TPDF_ET_Text:
        return TPDF_EK_Text;
    case TPDF_ET_Image:
    case TPDF_ET_ImageMask:
    case TPDF_ET_ComplexBitmap:
        return TPDF_EK_Image;
    case TPDF_ET_Shading:
        return TPDF_EK_Shading;
    case TPDF_ET_RasterImageForm:
        return TPDF_EK_RasterImageForm;
    case TPDF_ET_CepsForm:
        return TPDF_EK_CepsForm;
    case TPDF_ET_BypassProxyForm:
        return TPDF_EK_BypassProxyForm;
    case TPDF_ET_OPIBypassProxyForm:
        return TPDF_EK_OPIBypassProxyForm;
    default:
        return TPDF_EK_None;
    }
}

int32_t TPDF_GetElementTypeCategory(int32_t type)
{
    switch (type) {
    case TPDF_ET_Shading:
        return TPDF_EC_Shading;
    case TPDF_ET_BypassProxyForm:
    case TPDF_ET_OPIBypassProxyForm:
        return TPDF_EC_BypassProxy;
    case TPDF_ET_Text:
    case TPDF_ET_Image:
    case TPDF_ET_RasterImageForm:
    case TPDF_ET_CepsForm:
        return TPDF_EC_Object;
    case TPDF_ET_ComplexBitmap:
        return TPDF_EC_ComplexBitmap;
    default:
        break;
    }
    const std::string text = "Element type " + std::to_string(type) + " unrecognized.";
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "TPDF_ElementTypes", __LINE__); // throws
    return -1;
}

int32_t TPDF_GetElementType(const CPDE_Element& element)
{
    if (!element.GetBody())
        return TPDF_ET_None;
    switch (element.GetKind()) {
    case CPDE_EK_FormXObject: {
        const CPDF_FormXObject form = element.AsFormXObjectElement()->GetForm();
        if (CPDF_HasCepsData(form))
            return TPDF_ET_CepsForm;
        if (CPDF_IsOPIBypassProxy(form))
            return TPDF_ET_OPIBypassProxyForm;
        if (CPDF_IsBypassProxy(form))
            return TPDF_ET_BypassProxyForm;
        if (CPDF_HasRasterImageInfo(form))
            return TPDF_ET_RasterImageForm;
        return TPDF_ET_None;
    }
    case CPDE_EK_ImageXObject:
    case CPDE_EK_InlineImage:
        return element.AsImageElementBase()->IsImageMask() ? TPDF_ET_ImageMask : TPDF_ET_Image;
    case CPDE_EK_Path: {
        const CPDE_PathElement* path = element.AsPathElement();
        if (path->IsFillOperator())
            return TPDF_ET_FilledPath;
        return path->IsStrokeOperator() ? TPDF_ET_StrokedPath : TPDF_ET_None;
    }
    case CPDE_EK_Shading:
        return TPDF_ET_Shading;
    case CPDE_EK_TextString:
        return TPDF_ET_Text;
    default:
        return TPDF_ET_None;
    }
}

bool TPDF_IsCepsForm(const CPDE_Element& element)
{
    CPDF_FormXObject form;
    return FormOf(element, form) && CPDF_HasCepsData(form);
}

bool TPDF_IsRasterImageForm(const CPDE_Element& element)
{
    CPDF_FormXObject form;
    return FormOf(element, form) && CPDF_HasRasterImageInfo(form);
}

bool TPDF_IsOPIBypassProxyForm(const CPDE_Element& element)
{
    CPDF_FormXObject form;
    return FormOf(element, form) && CPDF_IsOPIBypassProxy(form);
}

bool TPDF_IsBypassProxyForm(const CPDE_Element& element)
{
    CPDF_FormXObject form;
    return FormOf(element, form) && CPDF_IsBypassProxy(form) && !CPDF_IsOPIBypassProxy(form);
}

bool TPDF_IsOPIForm(const CPDE_Element& element)
{
    CPDF_FormXObject form;
    return FormOf(element, form) && CPDE_IsEmbeddingForm(form, element.GetGraphicsState().GetCTM(), false, 0.0);
}

bool TPDF_HasElementScreenedMark(const CPDE_Element& element)
{
    if (!element.GetBody())
        return false;
    const CPDF_MarkList& marks = element.GetMarks();
    return marks.GetCount() != 0 && marks.FindTag(TSIF_ElementScreenedKey) != CPDF_MarkList::kNotFound;
}

TPDF_PageScreenInfo TPDF_GetElementScreen(const CPDE_Element& element, const std::vector<std::string>& colorants,
                                          bool onlyMarked)
{
    std::string screenName;
    const bool screened = TPDF_IsElementScreened(element, &screenName);
    if ((onlyMarked && !screened) || !element.GetBody())
        return TPDF_PageScreenInfo();
    const TPDF_Halftone screen(CPDF_Halftone(element.GetGraphicsState().GetHalftone()), screenName);
    return TPDF_IdentifyPageScreen(screen, colorants);
}

void TPDF_SetElementScreen(CPDE_Element& element, const TPDF_Halftone& screen, bool mark)
{
    if (!element.GetBody())
        return;
    CPDF_GraphicsState state = element.GetGraphicsState();
    state.SetHalftone(screen.GetObject());
    GLOB_Object properties;
    if (mark) {
        const GLOB_Doc doc = GLOB_GetDefaultDoc();
        properties = doc.NewDict(1);
        properties.GetImpl()->DictPut(properties, TSIF_ScreenNameKey, doc.NewString(screen.GetScreenName()));
    }
    element.SetGraphicsState(state);
    if (mark)
        TPDF_SetElementScreened(element, properties);
    else
        TPDF_RemoveElementScreenedMarks(element);
}
