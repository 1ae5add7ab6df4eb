#include "CSEP/CSEP_ColorSeparator.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"

CSEP_ColorSeparator::CSEP_ColorSeparator() : m_Current(&m_Gray)
{
    SelectConverter(CPDF_ColorSpace::MakeDeviceGray());
}

void CSEP_ColorSeparator::SetJobContext(const CSEP_SepJobContext& context)
{
    for (CSEP_ToPressSpaceConverter* converter :
         {static_cast<CSEP_ToPressSpaceConverter*>(&m_CMYK), static_cast<CSEP_ToPressSpaceConverter*>(&m_Gray),
          static_cast<CSEP_ToPressSpaceConverter*>(&m_DeviceN), static_cast<CSEP_ToPressSpaceConverter*>(&m_RGB),
          static_cast<CSEP_ToPressSpaceConverter*>(&m_Null), static_cast<CSEP_ToPressSpaceConverter*>(&m_Separation),
          static_cast<CSEP_ToPressSpaceConverter*>(&m_SeparationAll),
          static_cast<CSEP_ToPressSpaceConverter*>(&m_SeparationNone),
          static_cast<CSEP_ToPressSpaceConverter*>(&m_TilingPattern),
          static_cast<CSEP_ToPressSpaceConverter*>(&m_CIEBased)})
        converter->SetJobContext(context);
    m_JobContext = context;
}

CSEP_ToPressSpaceConverter* CSEP_ColorSeparator::ConverterFor(const CPDF_ColorSpace& space, CPDF_ColorSpace& served)
{
    served = space;
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceCMYK: return &m_CMYK;
    case CPDF_CST_DeviceGray: return &m_Gray;
    case CPDF_CST_DeviceRGB: return &m_RGB;
    case CPDF_CST_Separation: {
        const std::string colorant = space.GetSeparationColorSpace().GetColorantName();
        if (colorant == "All")
            return &m_SeparationAll;
        if (colorant == "None")
            return &m_SeparationNone;
        return &m_Separation;
    }
    case CPDF_CST_DeviceN: return &m_DeviceN;
    case CPDF_CST_ICCBased:
    case CPDF_CST_CalGray:
    case CPDF_CST_CalRGB:
    case CPDF_CST_Lab: return &m_CIEBased;
    case CPDF_CST_Indexed: return &m_Null;
    case CPDF_CST_Pattern: {
        const CPDF_ColorSpace base = space.GetBaseColorSpace();
        if (base.IsNull())
            return &m_TilingPattern;
        // A Pattern space over a Pattern space is no colour space.
        if (base.GetFamily() == CPDF_CST_Pattern)
            break;
        return ConverterFor(base, served);
    }
    default: break;
    }
    GLIB_OStringStream text;
    text << "Encountered illegal colorspace: ";
    space.Dump(text);
    throw GLIB_Exception(CSEP_kErrIllegalColorSpace, text.str(), __FILE__, __LINE__);
}

void CSEP_ColorSeparator::SelectConverter(const CPDF_ColorSpace& space)
{
    // The device families carry no parameters: selecting the one in force
    // again changes nothing (content sets them with every rg, g and k).
    const int32_t family = space.GetFamily();
    if (m_Current && family == m_ColorSpace.GetFamily() &&
        (family == CPDF_CST_DeviceGray || family == CPDF_CST_DeviceRGB || family == CPDF_CST_DeviceCMYK))
        return;
    CPDF_ColorSpace served;
    CSEP_ToPressSpaceConverter* converter = ConverterFor(space, served);
    converter->SetSourceColorSpace(served);
    m_Current = converter;
    m_ColorSpace = space;
}

void CSEP_ColorSeparator::ConvertColor(const CPDF_Color& source, CPDF_Color& press, const CPDF_GraphicsState&)
{
    press.Clear();
    m_Current->ConvertColor(source, press);
}

void CSEP_ColorSeparator::ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState& state,
                                       std::vector<GLOB_Object>& plates)
{
    m_Current->ConvertImage(image, state, plates);
}

void CSEP_ColorSeparator::ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                             std::vector<CPDF_InlineImage>& plates)
{
    m_Current->ConvertInlineImage(image, state, plates);
}

void CSEP_ColorSeparator::ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState& state,
                                              std::vector<GLOB_Object>& plates)
{
    m_Current->ConvertIndexedSpace(space, state, plates);
}

void CSEP_ColorSeparator::ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState& state,
                                         std::vector<GLOB_Object>& plates)
{
    m_Current->ConvertShading(shading, state, plates);
}
