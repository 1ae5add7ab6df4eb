#include "CPDE/CPDE_Utils.h"

#include <cmath>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

constexpr double kLimitTolerance = 1.0 / 720.0;

double Length(const GRPH_Matrix& m, double x, double y)
{
    m.TransformVector(x, y);
    return std::hypot(x, y);
}

// An image drawn finer than the limit in both directions is real content,
// not a low-resolution proxy.
bool ImageExceedsLimit(const CPDE_ImageElementBase& image, const GRPH_Matrix& matrix, double limit)
{
    const CPDF_ImageParams params = image.GetImageParams();
    const GRPH_Matrix t = GRPH_Matrix::Multiply(matrix, image.GetGraphicsState().GetCTM());
    const double horizontal = params.GetWidth() / Length(t, 1, 0);
    const double vertical = params.GetHeight() / Length(t, 0, 1);
    return horizontal > limit + kLimitTolerance && vertical > limit + kLimitTolerance;
}

// The forms whose content is being examined, outermost first: a form that
// paints itself, directly or through others, is no placeholder.
bool IsPlaceholder(const CPDF_FormXObject& form, const GRPH_Matrix& matrix, double limit,
                   std::vector<GLOB_Object>& open);

bool IsOpen(const std::vector<GLOB_Object>& open, const GLOB_Object& form)
{
    for (const GLOB_Object& other : open)
        if (other.GetImpl() == form.GetImpl() && form.GetImpl()->IsSameObject(other, form))
            return true;
    return false;
}

bool IsPlaceholder(const CPDF_FormXObject& form, const GRPH_Matrix& matrix, double limit,
                   std::vector<GLOB_Object>& open)
{
    const GLOB_StreamData data = form.GetStreamData();
    if (GLOB_IsEmptyStream(data))
        return true;
    if (std::fabs(limit) <= kLimitTolerance)
        return false;
    if (IsOpen(open, form.GetObject()) || open.size() >= static_cast<size_t>(CPDE_ElementParser::kMaxNesting))
        return false;
    const GLOB_Object resources =
        form.HasResources() ? form.GetResources().GetDictionary() : GLOB_GetDefaultDoc().NewDict(0, false);
    CPDE_ElementParser parser(data, resources, CPDE_ElementParser::BuildAll);
    open.push_back(form.GetObject());
    bool holds = true;
    while (holds && parser.Next()) {
        const CPDE_Element element = parser.Current();
        switch (element.GetKind()) {
        case CPDE_EK_FormXObject:
            holds = IsPlaceholder(element.AsFormXObjectElement()->GetForm(), matrix, limit, open);
            break;
        case CPDE_EK_ImageXObject:
        case CPDE_EK_InlineImage: holds = !ImageExceedsLimit(*element.AsImageElementBase(), matrix, limit); break;
        case CPDE_EK_Raw: break;
        case CPDE_EK_Path: {
            const CPDE_PathElement* path = element.AsPathElement();
            holds = !path->IsFillOperator() && !path->IsStrokeOperator();
            break;
        }
        default: holds = false; break;
        }
    }
    open.pop_back();
    return holds;
}

}  // namespace

bool CPDE_IsEmbeddingForm(const CPDF_FormXObject& form, const GRPH_Matrix& matrix, bool allOPIForms,
                          double resolutionLimit)
{
    return form.HasOPI() && (allOPIForms || CPDE_IsOPIPlaceholderContent(form, matrix, resolutionLimit));
}

bool CPDE_IsOPIPlaceholderContent(const CPDF_FormXObject& form, const GRPH_Matrix& matrix, double resolutionLimit)
{
    std::vector<GLOB_Object> open;
    return IsPlaceholder(form, matrix, resolutionLimit, open);
}

bool CPDF_IsSeparationAll(const CPDF_ColorSpace& space)
{
    return space.GetFamily() == CPDF_CST_Separation && space.GetSeparationColorSpace().GetColorantName() == "All";
}

bool CPDE_UsesSeparationAll(const CPDE_Element& element)
{
    switch (element.GetKind()) {
    case CPDE_EK_ImageXObject: {
        const CPDF_Image image = element.AsImageXObjectElement()->GetImage();
        return image.GetMaskType() != 1 && CPDF_IsSeparationAll(image.GetColorSpace());
    }
    case CPDE_EK_Path:
    case CPDE_EK_TextString: {
        const CPDF_GraphicsState& state = element.GetGraphicsState();
        return CPDF_IsSeparationAll(state.GetFillColorSpace()) || CPDF_IsSeparationAll(state.GetStrokeColorSpace());
    }
    case CPDE_EK_Shading: {
        const CPDE_ShadingElement::ShadingPointer shading = element.AsShadingElement()->GetShading();
        return shading && shading->Type() != 0 && CPDF_IsSeparationAll(shading->GetColorSpace());
    }
    case CPDE_EK_TextObject:
        for (const CPDE_Element& sub : element.AsTextObjectElement()->GetSubElements())
            if (sub.GetKind() == CPDE_EK_TextString)
                return CPDE_UsesSeparationAll(sub);
        return false;
    default: return false;
    }
}

bool CPDE_SeeThroughEntries(const GLOB_Object& entries, std::initializer_list<const char*> alphaKeys)
{
    if (entries.IsEmpty() || entries.GetType() != GLOB_TypeDict)
        return false;
    for (const char* key : alphaKeys) {
        GLOB_Object value;
        if (entries.GetImpl()->DictGetIfKnown(entries, key, value) &&
            (value.GetType() == GLOB_TypeInteger || value.GetType() == GLOB_TypeReal) &&
            entries.GetNumber(key, 1.0) < 1.0)
            return true;
    }
    GLOB_Object value;
    if (entries.GetImpl()->DictGetIfKnown(entries, "SMask", value) && value.GetType() == GLOB_TypeDict)
        return true;
    if (entries.GetImpl()->DictGetIfKnown(entries, "BM", value)) {
        if (value.GetType() == GLOB_TypeArray && value.GetImpl()->ArrayLength(value) > 0)
            value = value.GetAt(0);
        if (value.GetType() == GLOB_TypeName) {
            const std::string mode = value.GetNameValue();
            return mode != "Normal" && mode != "Compatible";
        }
    }
    return false;
}

bool CPDE_GroupBlendsInProcessColours(const GLOB_Object& group)
{
    if (group.IsEmpty() || group.GetType() != GLOB_TypeDict || group.GetName("S", "") != "Transparency")
        return true;
    GLOB_Object space;
    if (!group.GetImpl()->DictGetIfKnown(group, "CS", space))
        return true;  // the device's own space, or the parent's
    switch (CPDF_ColorSpace::FamilyOfObject(space)) {
    case CPDF_CST_ICCBased: {
        if (space.GetType() != GLOB_TypeArray || space.GetImpl()->ArrayLength(space) < 2)
            return true;
        const GLOB_Object profile = space.GetAt(1);
        if (profile.GetType() != GLOB_TypeStream)
            return true;
        return profile.GetStreamDict().GetInteger("N", 4) == 4;
    }
    case CPDF_CST_DeviceRGB:
    case CPDF_CST_DeviceGray:
    case CPDF_CST_CalRGB:
    case CPDF_CST_CalGray:
    case CPDF_CST_Lab:
        return false;
    default:
        return true;  // CMYK, or no space a group may blend in: readers ignore it
    }
}
