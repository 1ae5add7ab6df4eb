#include "CSEP/CSEP_SepNoneConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CSEP/iCSEP_SliceHelpers.h"

void CSEP_SepNoneConverter::ConvertColor(const CPDF_Color&, CPDF_Color&) {}

void CSEP_SepNoneConverter::ConvertImage(const CPDF_Image&, const CPDF_GraphicsState&,
                                         std::vector<GLOB_Object>& plates)
{
    plates.assign(GetJobContext().GetNumColorants(), MakeBlankImage());
}

void CSEP_SepNoneConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState&,
                                               std::vector<CPDF_InlineImage>& plates)
{
    plates.clear();
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    for (uint32_t i = 0; i < GetJobContext().GetNumColorants(); ++i) {
        if (params.imageMask)
            plates.push_back(CopyInlineImageForPlate(image, true));
        else if (params.colorSpace.GetFamily() == CPDF_CST_Indexed)
            throw GLIB_Exception(CSEP_kErrUnsupported, "no indexed inline images yet.", __FILE__, __LINE__);
        else
            plates.push_back(MakeBlankInlineImage());
    }
}

void CSEP_SepNoneConverter::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState&,
                                                std::vector<GLOB_Object>& plates)
{
    plates.assign(GetJobContext().GetNumColorants(),
                  MakeBlankIndexedSpace(space.GetIndexedColorSpace().GetNumEntries()));
}

void CSEP_SepNoneConverter::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState&,
                                           std::vector<GLOB_Object>& plates)
{
    plates.assign(GetJobContext().GetNumColorants(), MakeBlankShading(shading));
}
