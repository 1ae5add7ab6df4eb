#pragma once
// TSIF_ScreenSystem: the record of one screen system of the screening
// descriptions (frequency, dot shape, calibration, minimum dots and the
// colorant entries that pick screen-template entries). The screening tables
// own the records; everyone else works on copies. A default-constructed
// record is not valid; the full constructor and SetDefaults make it valid.

#include <cstdint>
#include <string>
#include <vector>

#include "TSIF/TSIF_ColorantEntry.h"

class TSIF_ScreenSystem {
public:
    TSIF_ScreenSystem() = default;
    // The values of one ScreenSystem element, in the element's order.
    TSIF_ScreenSystem(const std::string& displayName, const std::string& description, const std::string& name,
                      int32_t screenType, const std::string& screenName, double frequency, double resolutionX,
                      double resolutionY, const std::string& calibration, bool overwriteCalibration,
                      const std::string& harmony, bool reassignAngles, const std::vector<TSIF_ColorantEntry>& colorants,
                      int32_t shadow, int32_t highlight, int32_t silkpoint, const std::string& ostravelName,
                      const std::string& dotShapeName, const std::string& spotFunction);

    // The built-in screen system ("Petalune", screen "CoverPage", 100 lpi,
    // process colorants at 165/105/0/45 and Default as Black); the dot-shape
    // name keeps its value.
    void SetDefaults();
    void SetName(const std::string& name, int32_t screenType);
    void SetCalibration(const std::string& calibration);
    // The template entry a colorant uses: mappedName (screen type 0) or
    // pattern (other types) of the first entry of that name, else of the
    // first "Default" entry, else empty.
    std::string MapColorant(const std::string& colorant) const;

    bool IsValid() const { return m_Valid; }
    std::string GetDisplayName() const { return m_DisplayName; }
    std::string GetDescription() const { return m_Description; }
    std::string GetName() const { return m_Name; }
    int32_t GetScreenType() const { return m_ScreenType; }
    std::string GetScreenName() const { return m_ScreenName; }
    double GetFrequency() const { return m_Frequency; }
    double GetResolutionX() const { return m_ResolutionX; }
    double GetResolutionY() const { return m_ResolutionY; }
    std::string GetCalibration() const { return m_Calibration; }
    bool GetOverwriteCalibration() const { return m_OverwriteCalibration; }
    std::string GetHarmony() const { return m_Harmony; }
    bool GetReassignAngles() const { return m_ReassignAngles; }
    std::vector<TSIF_ColorantEntry> GetColorants() const { return m_Colorants; }
    int32_t GetShadow() const { return m_Shadow; }
    int32_t GetHighlight() const { return m_Highlight; }
    int32_t GetSilkpoint() const { return m_Silkpoint; }
    std::string GetOstravelName() const { return m_OstravelName; }
    std::string GetDotShapeName() const { return m_DotShapeName; }
    std::string GetSpotFunction() const { return m_SpotFunction; }

private:
    bool m_Valid = false;
    std::string m_DisplayName;
    std::string m_Description;
    std::string m_Name;
    int32_t m_ScreenType = -1;
    std::string m_ScreenName;
    double m_Frequency = 0.0;
    double m_ResolutionX = 0.0;
    double m_ResolutionY = 0.0;
    std::string m_Calibration;
    bool m_OverwriteCalibration = false;
    std::string m_Harmony;
    bool m_ReassignAngles = false;
    std::vector<TSIF_ColorantEntry> m_Colorants;
    int32_t m_Shadow = 0;
    int32_t m_Highlight = 0;
    int32_t m_Silkpoint = 0;
    std::string m_OstravelName;
    std::string m_DotShapeName;
    std::string m_SpotFunction;
};
