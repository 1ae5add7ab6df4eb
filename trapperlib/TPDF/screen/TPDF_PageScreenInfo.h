#pragma once
// TPDF_PageScreenInfo: the screen record of a page or of a group of
// objects: a screen ID (a position in the screen-system table), a
// calibration curve ID (a position in the calibration list) and one angle
// code per colorant (the screen-template entry the colorant uses; negative
// for none). IDs: -2 none (the default), -3 not defined, -1 a halftone that
// is no screen of the screening tables.

#include <cstdint>
#include <vector>

class TPDF_PageScreenInfo {
public:
    TPDF_PageScreenInfo() = default;
    TPDF_PageScreenInfo(int32_t screenID, int32_t calibrationID, const std::vector<int32_t>& angles)
        : m_ScreenID(screenID), m_CalibrationID(calibrationID), m_Angles(angles)
    {
    }

    int32_t GetScreenID() const { return m_ScreenID; }
    int32_t GetCalibrationID() const { return m_CalibrationID; }
    std::vector<int32_t> GetAngles() const { return m_Angles; }
    // At least one angle code is zero or positive.
    bool HasAngles() const;

    bool operator==(const TPDF_PageScreenInfo& other) const;

private:
    int32_t m_ScreenID = -2;
    int32_t m_CalibrationID = -2;
    std::vector<int32_t> m_Angles;
};
