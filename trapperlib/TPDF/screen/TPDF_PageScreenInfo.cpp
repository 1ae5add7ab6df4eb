#include "TPDF/screen/TPDF_PageScreenInfo.h"

bool TPDF_PageScreenInfo::HasAngles() const
{
    for (const int32_t angle : m_Angles)
        if (angle >= 0)
            return true;
    return false;
}

bool TPDF_PageScreenInfo::operator==(const TPDF_PageScreenInfo& other) const
{
    return this == &other || (m_ScreenID == other.m_ScreenID && m_CalibrationID == other.m_CalibrationID &&
                              m_Angles == other.m_Angles);
}
