#pragma once
// CSEP_TilingPatternConverter: a Pattern space without an underlying space
// (coloured tiling and shading patterns, which the resource separation
// separates on its own). Only image masks, which carry no colour, reach
// every plate unchanged; anything else is refused with 1129003.

#include "CSEP/CSEP_SliceConverter.h"

class CSEP_TilingPatternConverter : public CSEP_SliceConverter {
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
    const char* GetName() const override { return "CSEP_TilingPatternConverter"; }
    void SetSourceColorSpace(const CPDF_ColorSpace&) override {}
};
