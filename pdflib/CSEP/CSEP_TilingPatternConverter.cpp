#include "CSEP/CSEP_TilingPatternConverter.h"

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CSEP/iCSEP_SliceHelpers.h"

namespace {

[[noreturn]] void RefuseTilingCall(int line)
{
    throw GLIB_Exception(CSEP_kErrIllegalCall, "Illegal method called on a CSEP_TilingPatternConverter.", __FILE__,
                         line);
}

}  // namespace

void CSEP_TilingPatternConverter::ConvertColor(const CPDF_Color&, CPDF_Color&) { RefuseTilingCall(__LINE__); }

void CSEP_TilingPatternConverter::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState&,
                                               std::vector<GLOB_Object>& plates)
{
    if (!image.GetImageParams().IsImageMask())
        RefuseTilingCall(__LINE__);
    // The mask, unchanged, on every plate.
    const GLOB_Object copy = GetTargetDoc().CopyObject(image.GetObject(), false);
    plates.insert(plates.end(), GetJobContext().GetNumColorants(), copy);
}

void CSEP_TilingPatternConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState&,
                                                     std::vector<CPDF_InlineImage>& plates)
{
    if (!image.GetImageObjects().imageMask)
        RefuseTilingCall(__LINE__);
    ReplicateInlineImage(image, GetJobContext().GetNumColorants(), plates, true);
}

void CSEP_TilingPatternConverter::ConvertIndexedSpace(const CPDF_ColorSpace&, const CPDF_GraphicsState&,
                                                      std::vector<GLOB_Object>&)
{
    RefuseTilingCall(__LINE__);
}

void CSEP_TilingPatternConverter::ConvertShading(const GLOB_Object&, const CPDF_GraphicsState&,
                                                 std::vector<GLOB_Object>&)
{
    RefuseTilingCall(__LINE__);
}
