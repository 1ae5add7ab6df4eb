#pragma once
// TRPR_TrapDirSwatchButton: the swatch between the two side swatches of the
// properties editor. It shows the trap colour and the trap direction (marks
// from the square towards the side the trap spreads into) and lets the
// operator change the direction by clicking: 1 becomes 0, 2 becomes 1, and
// anything else 2 when the swatch may cycle through 2, else 1.
//
// Directions: 0 left, 1 right, 2 both (centre), 5 not set (a line only, no
// square), 6 mixed (both marks dotted). Markers 1 and 2 draw the pictures
// 2821 and 2823 over the square; while a marker other than 0 or 3 is shown a
// click does not change the direction.

#include "ADMW/ADMW_SwatchButton.h"

class TRPR_TrapDirSwatchButton : public ADMW_SwatchButton
{
public:
    using ADMW_SwatchButton::ADMW_SwatchButton;

    void SetDirection(std::int32_t direction);
    void SetDirectionAndCycle(std::int32_t direction, bool mayCycleThrough2);
    void SetMarker(std::int32_t marker);
    std::int32_t GetDirection() const { return m_Direction; }
    bool MayCycleThrough2() const { return m_MayCycle; }
    std::int32_t GetMarker() const { return m_Marker; }

    void Draw(ADMDrawerRef drawer) override;
    void Notify(ADMNotifierRef notifier) override;

    static constexpr std::int32_t kMarker1Picture = 2821;
    static constexpr std::int32_t kMarker2Picture = 2823;

private:
    void RedrawSwatch();

    std::int32_t m_Direction = 2;
    bool m_MayCycle = true;
    std::int32_t m_Marker = 0;
};
