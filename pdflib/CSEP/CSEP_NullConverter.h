#pragma once
// CSEP_NullConverter: the converter of a family whose work goes elsewhere
// (an Indexed space is converted by the converter of its base). Every
// conversion is a caller's fault and refused with 1129003.

#include "CSEP/CSEP_ToPressSpaceConverter.h"

class CSEP_NullConverter : public CSEP_ToPressSpaceConverter {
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
    const char* GetName() const override { return "CSEP_NullConverter"; }
};
