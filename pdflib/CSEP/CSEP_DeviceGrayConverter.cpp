#include "CSEP/CSEP_DeviceGrayConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CSEP/iCSEP_SliceHelpers.h"

namespace {

const std::string kBlackPlate = "Black";

}  // namespace

void CSEP_DeviceGrayConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    iCSEP_SetPress(press, 0, 0.0);
    iCSEP_SetPress(press, 1, 0.0);
    iCSEP_SetPress(press, 2, 0.0);
    iCSEP_SetPress(press, 3, 1.0 - (source.GetNumComponents() > 0 ? source.GetComponent(0) : 0.0));
}

void CSEP_DeviceGrayConverter::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState&,
                                            std::vector<GLOB_Object>& plates)
{
    SliceImageForColorant(image, kBlackPlate, plates, true);
}

void CSEP_DeviceGrayConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState&,
                                                  std::vector<CPDF_InlineImage>& plates)
{
    SliceInlineImageForColorant(image, kBlackPlate, plates, true);
}

void CSEP_DeviceGrayConverter::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState&,
                                                   std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceIndexedSpace(space, sliced, true);
    const GLOB_Object blank = MakeBlankIndexedSpace(space.GetIndexedColorSpace().GetNumEntries());
    const CSEP_SepJobContext context = GetJobContext();
    plates.clear();
    for (uint32_t i = 0; i < context.GetNumColorants(); ++i)
        plates.push_back(context.GetColorantName(i) == kBlackPlate ? sliced.front() : blank);
}

void CSEP_DeviceGrayConverter::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState&,
                                              std::vector<GLOB_Object>& plates)
{
    const GLOB_Object copy = GetTargetDoc().CopyObject(shading, false);
    const CSEP_SepJobContext context = GetJobContext();
    GLOB_Object blank;
    std::vector<GLOB_Object> result;
    for (uint32_t i = 0; i < context.GetNumColorants(); ++i) {
        if (context.GetColorantName(i) == kBlackPlate) {
            result.push_back(copy);
            continue;
        }
        if (blank.IsEmpty())
            blank = MakeBlankShading(shading);
        result.push_back(blank);
    }
    plates = result;
}
