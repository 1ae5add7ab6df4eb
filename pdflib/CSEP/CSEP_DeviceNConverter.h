#pragma once
// CSEP_DeviceNConverter: a DeviceN space. Each component goes to the first
// plate of its colorant's name; components that name no plate are dropped.
// Objects are sliced per component and mapped by the names of their own
// colour space; unmatched plates get blanks.

#include "CSEP/CSEP_SliceConverter.h"

class CSEP_DeviceNConverter : public CSEP_SliceConverter {
public:
    void ConvertColor(const CPDF_Color& source, CPDF_Color& press) override;
    void ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState& state,
                      std::vector<GLOB_Object>& plates) override;
    void ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                            std::vector<CPDF_InlineImage>& plates) override;
    void ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState& state,
                             std::vector<GLOB_Object>& plates) override;
    void ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState& state,
                        std::vector<GLOB_Object>& plates) override;
    const char* GetName() const override { return "CSEP_DeviceNConverter"; }
    // Builds the component-to-plate map of the space.
    void SetSourceColorSpace(const CPDF_ColorSpace& space) override;

    int32_t GetMappedCount() const { return m_MappedCount; }
    const std::vector<int32_t>& GetPlateIndices() const { return m_PlateIndices; }
    const std::vector<int32_t>& GetComponentIndices() const { return m_ComponentIndices; }

private:
    // For each plate, the first component of that name, or -1.
    std::vector<int32_t> ComponentOfPlates(const std::vector<std::string>& names) const;

    std::vector<int32_t> m_PlateIndices;
    std::vector<int32_t> m_ComponentIndices;
    int32_t m_MappedCount = 0;
};
