#include "CSEP/CSEP_DeviceNConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CSEP/iCSEP_SliceHelpers.h"

void CSEP_DeviceNConverter::SetSourceColorSpace(const CPDF_ColorSpace& space)
{
    const std::vector<std::string> names = space.GetColorantNames();
    const int32_t components = space.GetCore() ? space.GetCore()->GetNumComponents() : 0;
    if (static_cast<int32_t>(m_PlateIndices.size()) < components) {
        m_PlateIndices.resize(static_cast<size_t>(components), 0);
        m_ComponentIndices.resize(static_cast<size_t>(components), 0);
    }
    m_MappedCount = 0;
    const std::vector<std::string> plates = GetJobContext().GetColorantNames();
    for (int32_t k = 0; k < components && k < static_cast<int32_t>(names.size()); ++k) {
        const int32_t plate = iCSEP_PlateIndex(plates, names[static_cast<size_t>(k)]);
        if (plate < 0)
            continue;
        m_PlateIndices[static_cast<size_t>(m_MappedCount)] = plate;
        m_ComponentIndices[static_cast<size_t>(m_MappedCount)] = k;
        ++m_MappedCount;
    }
}

void CSEP_DeviceNConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    for (int32_t j = 0; j < m_MappedCount; ++j) {
        const int32_t component = m_ComponentIndices[static_cast<size_t>(j)];
        iCSEP_SetPress(press, m_PlateIndices[static_cast<size_t>(j)],
                       component < source.GetNumComponents() ? source.GetComponent(component) : 0.0);
    }
}

std::vector<int32_t> CSEP_DeviceNConverter::ComponentOfPlates(const std::vector<std::string>& names) const
{
    const CSEP_SepJobContext context = GetJobContext();
    std::vector<int32_t> components(context.GetNumColorants(), -1);
    for (uint32_t i = 0; i < context.GetNumColorants(); ++i)
        components[i] = iCSEP_PlateIndex(names, context.GetColorantName(i));
    return components;
}

namespace {

// Entry i of the result: slice k of the plate's component, or the blank
// the caller makes for an unmatched plate. A component beyond the slices
// (names and components disagree) counts as unmatched.
template <class Item, class MakeBlank>
void MapSlices(const std::vector<int32_t>& componentOfPlate, const std::vector<Item>& slices,
               std::vector<Item>& plates, MakeBlank makeBlank)
{
    std::vector<Item> result(componentOfPlate.size());
    for (size_t i = 0; i < componentOfPlate.size(); ++i) {
        const int32_t k = componentOfPlate[i];
        result[i] = k >= 0 && static_cast<size_t>(k) < slices.size() ? slices[static_cast<size_t>(k)] : makeBlank();
    }
    plates = result;
}

}  // namespace

void CSEP_DeviceNConverter::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState&,
                                         std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceImage(image, sliced);
    MapSlices(ComponentOfPlates(image.GetColorSpace().GetColorantNames()), sliced, plates,
              [this] { return MakeBlankImage(); });
}

void CSEP_DeviceNConverter::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                               std::vector<CPDF_InlineImage>& plates)
{
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    std::vector<CPDF_InlineImage> sliced;
    if (params.imageMask) {
        const std::vector<std::string> names = state.GetFillColorSpace().GetColorantNames();
        ReplicateInlineImage(image, static_cast<uint32_t>(names.size()), sliced, true);
        MapSlices(ComponentOfPlates(names), sliced, plates, [&] { return CopyInlineImageForPlate(image, true); });
        return;
    }
    if (params.colorSpace.GetFamily() == CPDF_CST_Indexed)
        throw GLIB_Exception(CSEP_kErrUnsupported, "no indexed inline images yet.", __FILE__, __LINE__);
    SliceInlineImage(image, sliced);
    MapSlices(ComponentOfPlates(params.colorSpace.GetColorantNames()), sliced, plates,
              [this] { return MakeBlankInlineImage(); });
}

void CSEP_DeviceNConverter::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState&,
                                                std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceIndexedSpace(space, sliced, false);
    const int32_t entries = space.GetIndexedColorSpace().GetNumEntries();
    MapSlices(ComponentOfPlates(space.GetBaseColorSpace().GetColorantNames()), sliced, plates,
              [&] { return MakeBlankIndexedSpace(entries); });
}

void CSEP_DeviceNConverter::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState&,
                                           std::vector<GLOB_Object>& plates)
{
    std::vector<GLOB_Object> sliced;
    SliceShading(shading, sliced);
    GLOB_Object blank;
    MapSlices(ComponentOfPlates(CPDF_ColorSpace(shading.Get("ColorSpace")).GetColorantNames()), sliced, plates,
              [&] {
                  if (blank.IsEmpty())
                      blank = MakeBlankShading(shading);
                  return blank;
              });
}
