#include "TRPR/editor/TRPR_TrapDirSwatchButton.h"

#include "ADMW/ADMW_Utils.h"

#include <algorithm>

namespace
{
constexpr const char* kIntermediateChangedNotifier = "ADM Intermediate Changed Notifier";
constexpr std::int32_t kSquareSize = 20;
}  // namespace

void TRPR_TrapDirSwatchButton::RedrawSwatch()
{
    if (!fItem)
        return;
    ADM_ItemInvalidate(fItem);
    ADM_ItemUpdate(fItem);
}

void TRPR_TrapDirSwatchButton::SetDirection(std::int32_t direction)
{
    m_Direction = direction;
    RedrawSwatch();
}

void TRPR_TrapDirSwatchButton::SetDirectionAndCycle(std::int32_t direction, bool mayCycleThrough2)
{
    m_Direction = direction;
    m_MayCycle = mayCycleThrough2;
    RedrawSwatch();
}

void TRPR_TrapDirSwatchButton::SetMarker(std::int32_t marker)
{
    m_Marker = marker;
    RedrawSwatch();
}

void TRPR_TrapDirSwatchButton::Draw(ADMDrawerRef drawer)
{
    if (!ADM_ItemIsVisible(fItem))
        return;
    const ADM_Rect r = ADM_ItemGetLocalRect(fItem);
    ADM_DrawerSetADMColor(drawer, kADMBlackColor);
    if (ADM_ItemGetBooleanValue(fItem))
        ADM_DrawerDrawSunkenRect(drawer, r);
    else
        ADM_DrawerDrawRect(drawer, r);
    const std::int32_t middleX = (r.left + r.right) / 2;
    const std::int32_t middleY = (r.top + r.bottom) / 2;
    if (m_Direction == 5)
    {
        ADM_DrawerDrawLine(drawer, {middleX, r.top + 1}, {middleX, r.bottom - 1});
        return;
    }
    const std::int32_t side = std::max(0, std::min(kSquareSize, r.Height() - 2));
    const ADM_Rect square{middleX - side / 2, middleY - side / 2, middleX - side / 2 + side,
                          middleY - side / 2 + side};
    ADM_DrawerSetRGBColor(drawer, GetColor());
    ADM_DrawerFillRect(drawer, square);
    ADM_DrawerSetADMColor(drawer, kADMBlackColor);
    ADM_DrawerDrawRect(drawer, square);
    if (m_Marker == 1 || m_Marker == 2)
    {
        ADMIconRef picture = ADM_IconCreate(m_Marker == 1 ? kMarker1Picture : kMarker2Picture, side, side);
        ADM_DrawerDrawIcon(drawer, picture, {square.left, square.top});
        ADM_IconDestroy(picture);
    }
    const bool left = m_Direction == 0 || m_Direction == 2 || m_Direction == 6;
    const bool right = m_Direction == 1 || m_Direction == 2 || m_Direction == 6;
    const ADM_RGBColor black = ADM_StandardColor(kADMBlackColor);
    const ADM_RGBColor white = ADM_StandardColor(kADMWhiteColor);
    auto mark = [&](ADM_Point from, ADM_Point to) {
        if (m_Direction == 6)
            ADMW_DrawDashedLine(drawer, from, to, black, white, 2, true);
        else
            ADM_DrawerDrawLine(drawer, from, to);
    };
    if (left)
        mark({r.left + 1, middleY}, {square.left, middleY});
    if (right)
        mark({square.right, middleY}, {r.right - 1, middleY});
}

void TRPR_TrapDirSwatchButton::Notify(ADMNotifierRef notifier)
{
    ADMW_SwatchButton::Notify(notifier);
    if (!ADM_NotifierIsNotifierType(notifier, kIntermediateChangedNotifier) || (m_Marker != 0 && m_Marker != 3))
        return;
    if (m_Direction == 1)
        m_Direction = 0;
    else if (m_Direction == 2)
        m_Direction = 1;
    else
        m_Direction = m_MayCycle ? 2 : 1;
    m_Marker = 0;
    RedrawSwatch();
}
