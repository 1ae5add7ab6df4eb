#pragma once
// TRPR_Magnification: the zoom factor of the trap editor's page view and the
// page it applies to. The host draws pages with 16.16 fixed-point device
// coordinates, so a page can only be rendered up to the magnification at which
// its farthest corner still fits that range; a larger request is kept as an
// overshoot ratio, by which the image rendered at the largest safe
// magnification is stretched on screen.

#include "GRPH/GRPH_Rect.h"

class TRPR_Magnification
{
public:
    static constexpr double kMinimum = 0.001;
    static constexpr double kMaximum = 64.0;
    // The zoom tools' steps (the smallest is 0.12, not 0.125).
    static constexpr int kStepCount = 10;
    static constexpr double kSteps[kStepCount] = {0.12, 0.25, 0.5, 1, 2, 4, 8, 16, 32, 64};

    // Stores the page and works out the largest safe magnification; the model
    // becomes valid. The requested magnification is kept.
    void SetPageRect(const GRPH_Rect& pageRect);
    // Clamps m into [kMinimum, kMaximum] and updates the overshoot ratio.
    void SetMagnification(double m);

    static double NextZoomIn(double m);
    static double NextZoomOut(double m);

    bool IsValid() const { return m_Valid; }
    const GRPH_Rect& GetPageRect() const { return m_PageRect; }
    double GetMaxMagnification() const { return m_MaxMagnification; }
    double GetOvershootRatio() const { return m_OvershootRatio; }
    double GetMagnification() const { return m_Magnification; }
    // The magnification pages are rendered at: min(m, maximum).
    double GetRenderMagnification() const;

    // Valid flags equal, page corners within 0.015, the three factors exactly equal.
    bool operator==(const TRPR_Magnification& other) const;

    // Forgets the page (the view is cleared).
    void Invalidate() { m_Valid = false; }

private:
    bool m_Valid = false;
    GRPH_Rect m_PageRect;
    double m_MaxMagnification = kMaximum;
    double m_OvershootRatio = 1.0;
    double m_Magnification = 1.0;
};
