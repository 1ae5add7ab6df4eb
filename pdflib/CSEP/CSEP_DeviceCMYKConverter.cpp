#include "CSEP/CSEP_DeviceCMYKConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CSEP/iCSEP_SliceHelpers.h"

void CSEP_DeviceCMYKConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    for (int32_t k = 0; k < 4; ++k)
        iCSEP_SetPress(press, k, k < source.GetNumComponents() ? source.GetComponent(k) : 0.0);
}

void CSEP_DeviceCMYKConverter::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState&,
                                            std::vector<GLOB_Object>& plates)
{
    SliceImage(image, plates);
    for (uint32_t i = 4; i < GetJobContext().GetNumColorants(); ++i)
        plates.push_back(MakeBlankImage());
}

void CSEP_DeviceCMYKConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState&,
                                                  std::vector<CPDF_InlineImage>& plates)
{
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    std::vector<CPDF_InlineImage> result;
    if (params.imageMask)
        ReplicateInlineImage(image, 4, result, true);
    else if (params.colorSpace.GetFamily() == CPDF_CST_Indexed)
        throw GLIB_Exception(CSEP_kErrUnsupported, "no indexed inline images yet.", __FILE__, __LINE__);
    else
        SliceInlineImage(image, result);
    for (uint32_t i = 4; i < GetJobContext().GetNumColorants(); ++i)
        result.push_back(params.imageMask ? CopyInlineImageForPlate(image, true) : MakeBlankInlineImage());
    plates = result;
}

void CSEP_DeviceCMYKConverter::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState&,
                                                   std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> result;
    SliceIndexedSpace(space, result, false);
    const uint32_t count = GetJobContext().GetNumColorants();
    if (count >= 5) {
        const GLOB_Object blank = MakeBlankIndexedSpace(space.GetIndexedColorSpace().GetNumEntries());
        for (uint32_t i = 4; i < count; ++i)
            result.push_back(blank);
    }
    plates = result;
}

void CSEP_DeviceCMYKConverter::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState&,
                                              std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> result;
    SliceShading(shading, result);
    const uint32_t count = GetJobContext().GetNumColorants();
    if (count >= 5) {
        const GLOB_Object blank = MakeBlankShading(shading);
        for (uint32_t i = 4; i < count; ++i)
            result.push_back(blank);
    }
    plates = result;
}
