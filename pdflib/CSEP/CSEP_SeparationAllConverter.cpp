#include "CSEP/CSEP_SeparationAllConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

// A separate copy of a plate object: a new dictionary or array with the same
// entries, or a new stream over the same data.
GLOB_Object CopyForPlate(const CPDF_Doc& doc, const GLOB_Object& object)
{
    if (object.GetType() == GLOB_TypeStream)
        return doc.NewStream(object.GetStreamData(), GLOB_ShallowCopy(object.GetStreamDict(), false));
    const GLOB_Object copy = GLOB_ShallowCopy(object, true);
    return copy.IsEmpty() ? doc.CopyObject(object, false) : copy;
}

}  // namespace

void CSEP_SeparationAllConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    const double tint = source.GetNumComponents() > 0 ? source.GetComponent(0) : 0.0;
    for (int32_t i = 0; i < press.GetNumComponents(); ++i)
        press.SetComponent(i, tint);
}

void CSEP_SeparationAllConverter::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState&,
                                               std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceImage(image, sliced);
    plates.insert(plates.end(), GetJobContext().GetNumColorants(), sliced.front());
}

void CSEP_SeparationAllConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState&,
                                                     std::vector<CPDF_InlineImage>& plates)
{
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    if (!params.imageMask && params.colorSpace.GetFamily() == CPDF_CST_Indexed)
        throw GLIB_Exception(CSEP_kErrUnsupported, "no indexed inline images yet.", __FILE__, __LINE__);
    ReplicateInlineImage(image, GetJobContext().GetNumColorants(), plates, params.imageMask);
}

void CSEP_SeparationAllConverter::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState&,
                                                      std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceIndexedSpace(space, sliced, false);
    const CPDF_Doc doc = GetTargetDoc();
    for (uint32_t i = 0; i < GetJobContext().GetNumColorants(); ++i)
        plates.push_back(CopyForPlate(doc, sliced.front()));
}

void CSEP_SeparationAllConverter::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState&,
                                                 std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceShading(shading, sliced);
    const CPDF_Doc doc = GetTargetDoc();
    for (uint32_t i = 0; i < GetJobContext().GetNumColorants(); ++i)
        plates.push_back(CopyForPlate(doc, sliced.front()));
}
