#pragma once
// CSEP_ColorSeparator: one converter of each colour family, the one serving
// the current colour space, and the forwarding of every conversion to it.
// The content separator holds one for the fill side and one for the stroke
// side; the resource separator holds one. A new separator starts with the
// DeviceGray converter current.

#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CSEP/CSEP_CIEBasedConverter.h"
#include "CSEP/CSEP_DeviceCMYKConverter.h"
#include "CSEP/CSEP_DeviceGrayConverter.h"
#include "CSEP/CSEP_DeviceNConverter.h"
#include "CSEP/CSEP_DeviceRGBConverter.h"
#include "CSEP/CSEP_NullConverter.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/CSEP_SepNoneConverter.h"
#include "CSEP/CSEP_SeparationAllConverter.h"
#include "CSEP/CSEP_SeparationConverter.h"
#include "CSEP/CSEP_TilingPatternConverter.h"

class CSEP_ColorSeparator {
public:
    CSEP_ColorSeparator();
    CSEP_ColorSeparator(const CSEP_ColorSeparator&) = delete;
    CSEP_ColorSeparator& operator=(const CSEP_ColorSeparator&) = delete;

    // Hands the job's context to every converter; before any conversion.
    void SetJobContext(const CSEP_SepJobContext& context);
    // Makes the converter of the space current and tells it the space;
    // 1129002 for a space of no family, nothing changed then.
    void SelectConverter(const CPDF_ColorSpace& space);
    CPDF_ColorSpace GetColorSpace() const { return m_ColorSpace; }
    CSEP_ToPressSpaceConverter& GetConverter() const { return *m_Current; }

    // The press colour is cleared first.
    void ConvertColor(const CPDF_Color& source, CPDF_Color& press, const CPDF_GraphicsState& state);
    void ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState& state, std::vector<GLOB_Object>& plates);
    void ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                            std::vector<CPDF_InlineImage>& plates);
    void ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState& state,
                             std::vector<GLOB_Object>& plates);
    void ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState& state,
                        std::vector<GLOB_Object>& plates);

private:
    CSEP_ToPressSpaceConverter* ConverterFor(const CPDF_ColorSpace& space, CPDF_ColorSpace& served);

    CSEP_ToPressSpaceConverter* m_Current = nullptr;
    CSEP_DeviceCMYKConverter m_CMYK;
    CSEP_DeviceGrayConverter m_Gray;
    CSEP_DeviceNConverter m_DeviceN;
    CSEP_DeviceRGBConverter m_RGB;
    CSEP_NullConverter m_Null;
    CSEP_SeparationConverter m_Separation;
    CSEP_SeparationAllConverter m_SeparationAll;
    CSEP_SepNoneConverter m_SeparationNone;
    CSEP_TilingPatternConverter m_TilingPattern;
    CSEP_CIEBasedConverter m_CIEBased;
    CPDF_ColorSpace m_ColorSpace;
    CSEP_SepJobContext m_JobContext;
};
