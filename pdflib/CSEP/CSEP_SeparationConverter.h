#pragma once
// CSEP_SeparationConverter: a Separation space of a named colorant. Its tint
// goes to the plate of that name; objects go to the plate named by their own
// colour space, every other plate gets a blank.

#include "CSEP/CSEP_SliceConverter.h"

class CSEP_SeparationConverter : public CSEP_SliceConverter {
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
    const char* GetName() const override { return "CSEP_SeparationConverter"; }
    // Finds the plate of the space's colorant; 1129002 when it is none.
    void SetSourceColorSpace(const CPDF_ColorSpace& space) override;

    int32_t GetPlateIndex() const { return m_PlateIndex; }

private:
    int32_t m_PlateIndex = -1;
};
