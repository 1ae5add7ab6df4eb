#include "TRPR/view/TRPR_Magnification.h"

#include <algorithm>
#include <cmath>

namespace
{
// The largest device coordinate the host's fixed-point page drawing takes with room to spare.
constexpr double kMagnificationFixedRange = 31968.0;
constexpr double kMagnificationPageTolerance = 0.015;
}  // namespace

void TRPR_Magnification::SetPageRect(const GRPH_Rect& pageRect)
{
    m_PageRect = pageRect;
    const double extent = std::max({std::fabs(pageRect.x0), std::fabs(pageRect.y0), std::fabs(pageRect.x1),
                                    std::fabs(pageRect.y1)});
    // A page at the origin with no extent can take any magnification.
    m_MaxMagnification = extent > 0.0 ? std::min(kMagnificationFixedRange / extent, kMaximum) : kMaximum;
    m_Valid = true;
    SetMagnification(m_Magnification);
}

void TRPR_Magnification::SetMagnification(double m)
{
    if (!(m >= kMinimum))  // NaN too
        m = kMinimum;
    if (m > kMaximum)
        m = kMaximum;
    m_Magnification = m;
    m_OvershootRatio = m > m_MaxMagnification ? m / m_MaxMagnification : 1.0;
}

double TRPR_Magnification::GetRenderMagnification() const { return std::min(m_Magnification, m_MaxMagnification); }

double TRPR_Magnification::NextZoomIn(double m)
{
    if (m < kSteps[1])
        return kSteps[1];
    for (int i = 2; i < kStepCount; ++i)
        if (kSteps[i] > m)
            return kSteps[i];
    return kSteps[kStepCount - 1];
}

double TRPR_Magnification::NextZoomOut(double m)
{
    if (m > kSteps[kStepCount - 2])
        return kSteps[kStepCount - 2];
    for (int i = kStepCount - 3; i >= 0; --i)
        if (kSteps[i] < m)
            return kSteps[i];
    return kSteps[0];
}

bool TRPR_Magnification::operator==(const TRPR_Magnification& other) const
{
    auto near = [](double a, double b) { return std::fabs(a - b) <= kMagnificationPageTolerance; };
    return m_Valid == other.m_Valid && near(m_PageRect.x0, other.m_PageRect.x0) &&
           near(m_PageRect.y0, other.m_PageRect.y0) && near(m_PageRect.x1, other.m_PageRect.x1) &&
           near(m_PageRect.y1, other.m_PageRect.y1) && m_MaxMagnification == other.m_MaxMagnification &&
           m_OvershootRatio == other.m_OvershootRatio && m_Magnification == other.m_Magnification;
}
