#include "TSIF/TSIF_ScreenSystem.h"

#include "TSIF/TSIF_ScreeningConstants.h"

TSIF_ScreenSystem::TSIF_ScreenSystem(const std::string& displayName, const std::string& description,
                                     const std::string& name, int32_t screenType, const std::string& screenName,
                                     double frequency, double resolutionX, double resolutionY,
                                     const std::string& calibration, bool overwriteCalibration,
                                     const std::string& harmony, bool reassignAngles,
                                     const std::vector<TSIF_ColorantEntry>& colorants, int32_t shadow,
                                     int32_t highlight, int32_t silkpoint, const std::string& ostravelName,
                                     const std::string& dotShapeName, const std::string& spotFunction)
    : m_Valid(true),
      m_DisplayName(displayName),
      m_Description(description),
      m_Name(name),
      m_ScreenType(screenType),
      m_ScreenName(screenName),
      m_Frequency(frequency),
      m_ResolutionX(resolutionX),
      m_ResolutionY(resolutionY),
      m_OverwriteCalibration(overwriteCalibration),
      m_Harmony(harmony),
      m_ReassignAngles(reassignAngles),
      m_Colorants(colorants),
      m_Shadow(shadow),
      m_Highlight(highlight),
      m_Silkpoint(silkpoint),
      m_OstravelName(ostravelName),
      m_DotShapeName(dotShapeName),
      m_SpotFunction(spotFunction)
{
    SetCalibration(calibration);
}

void TSIF_ScreenSystem::SetDefaults()
{
    m_DisplayName.clear();
    m_Description.clear();
    SetName(TSIF_DefaultSystemName, 0);
    m_ScreenName = TSIF_DefaultScreenName;
    m_OstravelName = TSIF_DefaultOstravelName;
    m_Frequency = 100.0;
    m_ResolutionX = 2400.0;
    m_ResolutionY = 2400.0;
    m_ReassignAngles = false;
    m_Colorants.clear();
    m_Colorants.push_back({TSIF_CyanName, TSIF_CyanName, std::string(), 165.0});
    m_Colorants.push_back({TSIF_MagentaName, TSIF_MagentaName, std::string(), 105.0});
    m_Colorants.push_back({TSIF_YellowName, TSIF_YellowName, std::string(), 0.0});
    m_Colorants.push_back({TSIF_BlackName, TSIF_BlackName, std::string(), 45.0});
    m_Colorants.push_back({TSIF_DefaultColorantName, TSIF_BlackName, std::string(), 45.0});
    SetCalibration(std::string());
    m_OverwriteCalibration = true;
    m_Harmony.clear();
    m_Silkpoint = 0;
    m_Shadow = 1;
    m_Highlight = 1;
    m_SpotFunction = TSIF_RoundDotSpotFunction;
    m_Valid = true;
}

void TSIF_ScreenSystem::SetName(const std::string& name, int32_t screenType)
{
    m_Name = name;
    m_ScreenType = screenType;
}

void TSIF_ScreenSystem::SetCalibration(const std::string& calibration)
{
    m_Calibration = calibration;
}

std::string TSIF_ScreenSystem::MapColorant(const std::string& colorant) const
{
    const bool byMappedName = m_ScreenType == 0;
    const std::string* fallback = nullptr;
    for (const TSIF_ColorantEntry& entry : m_Colorants) {
        const std::string& value = byMappedName ? entry.mappedName : entry.pattern;
        if (entry.name == colorant)
            return value;
        if (!fallback && entry.name == TSIF_DefaultColorantName)
            fallback = &value;
    }
    return fallback ? *fallback : std::string();
}
