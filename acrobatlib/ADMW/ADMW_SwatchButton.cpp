#include "ADMW/ADMW_SwatchButton.h"

#include "ADMW/ADMW_Utils.h"

namespace
{
ADM_Rect Inset(const ADM_Rect& r, std::int32_t d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }
}  // namespace

ADMW_SwatchButton::ADMW_SwatchButton(ADMItemRef item) : BaseADMItem(item) {}

ADMW_SwatchButton::ADMW_SwatchButton(std::int32_t mode, const ADM_RGBColor& color, const std::string& name)
    : m_Mode(mode), m_Color(color), m_ColorName(name)
{
}

ADMItemRef ADMW_SwatchButton::Create(ADMDialogRef dialog, const ADM_Rect& bounds)
{
    return BaseADMItem::Create(dialog, kADMUniqueItemID, kADMUserType, bounds);
}

std::int32_t ADMW_SwatchButton::Init()
{
    ADM_ItemShow(fItem, false);  // the owner shows it once placed
    ADM_ItemSetBooleanValue(fItem, false);
    ADM_ItemSetMask(fItem, kActionMask);
    if (!m_ColorName.empty())
        ApplyTip();
    return 0;
}

void ADMW_SwatchButton::ApplyTip()
{
    ADM_ItemSetTipString(fItem, m_ColorName.c_str());
    ADM_ItemEnableTip(fItem, !m_ColorName.empty());
}

void ADMW_SwatchButton::Redraw()
{
    if (!fItem)
        return;
    ADM_ItemInvalidate(fItem);
    ADM_ItemUpdate(fItem);
}

void ADMW_SwatchButton::Draw(ADMDrawerRef drawer)
{
    if (!ADM_ItemIsVisible(fItem))
        return;
    const ADM_Rect r = ADM_ItemGetLocalRect(fItem);
    bool on = ADM_ItemGetBooleanValue(fItem);
    ADM_DrawerSetADMColor(drawer, kADMBlackColor);
    ADM_DrawerDrawRect(drawer, r);
    std::int32_t fillInset = 1;
    if (m_Enabled)
    {
        if (m_Tracking && m_Hover)
            on = !on;
        if (m_Mode != 2)
        {
            if (on)
                ADM_DrawerDrawSunkenRect(drawer, Inset(r, 1));
            else
                ADM_DrawerDrawRaisedRect(drawer, Inset(r, 1));
            ADM_DrawerSetADMColor(drawer, on ? kADMHighlightColor : kADMShadowColor);
            ADM_DrawerDrawRect(drawer, Inset(r, 2));
            fillInset = 3;
        }
    }
    const ADM_Rect fill = Inset(r, fillInset);
    ADM_DrawerSetRGBColor(drawer, m_Color);
    ADM_DrawerFillRect(drawer, fill);
    if (m_Mode == 2 && !on)
        ADMW_DrawHatch(drawer, Inset(fill, 1), ADM_StandardColor(kADMBlackColor), ADM_StandardColor(kADMWhiteColor),
                       1, 4, false);
}

bool ADMW_SwatchButton::Track(ADMTrackerRef tracker)
{
    BaseADMItem::Track(tracker);
    if (!m_Enabled)
        return false;
    bool result = false;
    const bool toggles = m_Mode == 1 || m_Mode == 2;
    switch (ADM_TrackerGetAction(tracker))
    {
    case kADMButtonDownAction:
        m_Tracking = true;
        m_Hover = true;
        break;
    case kADMButtonUpAction:
        if (m_Tracking)
        {
            m_Tracking = false;
            if (toggles && m_Hover)
                ADM_ItemSetBooleanValue(fItem, !ADM_ItemGetBooleanValue(fItem));
            result = m_Hover;
        }
        else
        {
            if (toggles)
                ADM_ItemSetBooleanValue(fItem, !ADM_ItemGetBooleanValue(fItem));
            result = true;
        }
        break;
    case kADMLeaveAction:
        if (m_Tracking)
            m_Hover = false;
        break;
    case kADMEnterAction:
        if (m_Tracking)
            m_Hover = true;
        break;
    default:
        break;
    }
    Redraw();
    return result;
}

void ADMW_SwatchButton::SetColor(const ADM_RGBColor& color, const std::string& name)
{
    m_Color = color;
    m_ColorName = name;
    if (fItem)
        ApplyTip();
    Redraw();
}

void ADMW_SwatchButton::SetMode(std::int32_t mode)
{
    m_Mode = mode;
    if (mode == 0 && fItem)
    {
        ADM_ItemSetBooleanValue(fItem, false);
        Redraw();
    }
}

void ADMW_SwatchButton::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    Redraw();
}
