#pragma once
// CSEP_SepNoneConverter: the Separation colorant "None" paints no plate:
// every plate gets a blank (an image mask a copy of itself).

#include "CSEP/CSEP_SliceConverter.h"

class CSEP_SepNoneConverter : public CSEP_SliceConverter {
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
    const char* GetName() const override { return "CSEP_SepNoneConverter"; }
};
