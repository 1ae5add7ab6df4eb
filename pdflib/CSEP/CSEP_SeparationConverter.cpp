#include "CSEP/CSEP_SeparationConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

std::string ColorantOf(const CPDF_ColorSpace& space) { return space.GetSeparationColorSpace().GetColorantName(); }

}  // namespace

void CSEP_SeparationConverter::SetSourceColorSpace(const CPDF_ColorSpace& space)
{
    const std::string colorant = ColorantOf(space);
    const int32_t plate = iCSEP_PlateIndex(GetJobContext().GetColorantNames(), colorant);
    if (plate < 0) {
        GLIB_OStringStream text;
        text << "Internal Error. Separation " << colorant << " is not in the list of separations to generate.";
        throw GLIB_Exception(CSEP_kErrIllegalColorSpace, text.str(), __FILE__, __LINE__);
    }
    m_PlateIndex = plate;
}

void CSEP_SeparationConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    iCSEP_SetPress(press, m_PlateIndex, source.GetNumComponents() > 0 ? source.GetComponent(0) : 0.0);
}

void CSEP_SeparationConverter::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState&,
                                            std::vector<GLOB_Object>& plates)
{
    SliceImageForColorant(image, ColorantOf(image.GetColorSpace()), plates, false);
}

void CSEP_SeparationConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                                  std::vector<CPDF_InlineImage>& plates)
{
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    if (params.imageMask) {
        SliceInlineImageForColorant(image, ColorantOf(state.GetFillColorSpace()), plates, true);
        return;
    }
    if (params.colorSpace.GetFamily() == CPDF_CST_Indexed)
        throw GLIB_Exception(CSEP_kErrUnsupported, "no indexed inline images yet.", __FILE__, __LINE__);
    SliceInlineImageForColorant(image, ColorantOf(params.colorSpace), plates, false);
}

void CSEP_SeparationConverter::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState&,
                                                   std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceIndexedSpace(space, sliced, false);
    const std::string colorant = ColorantOf(space.GetBaseColorSpace());
    const GLOB_Object blank = MakeBlankIndexedSpace(space.GetIndexedColorSpace().GetNumEntries());
    const CSEP_SepJobContext context = GetJobContext();
    for (uint32_t i = 0; i < context.GetNumColorants(); ++i)
        plates.push_back(context.GetColorantName(i) == colorant ? sliced.front() : blank);
}

void CSEP_SeparationConverter::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState&,
                                              std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceShading(shading, sliced);
    const std::string colorant = ColorantOf(CPDF_ColorSpace(shading.Get("ColorSpace")));
    const CSEP_SepJobContext context = GetJobContext();
    GLOB_Object blank;
    for (uint32_t i = 0; i < context.GetNumColorants(); ++i) {
        if (context.GetColorantName(i) == colorant) {
            plates.push_back(sliced.front());
            continue;
        }
        if (blank.IsEmpty())
            blank = MakeBlankShading(shading);
        plates.push_back(blank);
    }
}
