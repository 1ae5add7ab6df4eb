#include "ADMW/ADMW_RolloverButton.h"

#include <algorithm>

ADMW_RolloverButton::ADMW_RolloverButton() = default;

ADMW_RolloverButton::ADMW_RolloverButton(std::int32_t mode, ADMW_RolloverButtonGroup* group)
    : m_Mode(mode), m_Group(group)
{
}

ADMW_RolloverButton::~ADMW_RolloverButton()
{
    for (ADMIconRef& icon : m_Icons)
        if (icon)
            ADM_IconDestroy(icon);  // through the icon suite
    if (m_Group)
        m_Group->Remove(this);
}

ADMItemRef ADMW_RolloverButton::Create(ADMDialogRef dialog, const ADM_Rect& bounds, std::int32_t itemID)
{
    ADMItemRef item = BaseADMItem::Create(dialog, itemID, kADMUserType, bounds);
    if (m_Group)
        m_Group->Add(this);
    return item;
}

void ADMW_RolloverButton::SetIcon(Icon which, ADMIconRef icon)
{
    if (m_Icons[which] && m_Icons[which] != icon)
        ADM_IconDestroy(m_Icons[which]);
    m_Icons[which] = icon;
}

std::int32_t ADMW_RolloverButton::Init()
{
    ADM_ItemShow(fItem, false);
    ADM_ItemSetBooleanValue(fItem, false);
    ADM_ItemSetMask(fItem, 0x08040804);
    return 0;
}

void ADMW_RolloverButton::Redraw()
{
    if (!fItem)
        return;
    ADM_ItemInvalidate(fItem);
    ADM_ItemUpdate(fItem);
}

void ADMW_RolloverButton::Draw(ADMDrawerRef drawer)
{
    ADM_Rect r = ADM_ItemGetLocalRect(fItem);
    ADM_DrawerClearRect(drawer, r);
    if (!ADM_ItemIsVisible(fItem))
        return;
    bool on = ADM_ItemGetBooleanValue(fItem);
    if (m_Enabled && m_Tracking && m_Hover)
        on = !on;
    ADMIconRef icon = !m_Enabled                  ? m_Icons[kDisabledIcon]
                      : on                        ? m_Icons[kOnIcon]
                      : (m_Tracking || m_Hover) ? m_Icons[kHoverIcon]
                                                  : m_Icons[kOffIcon];
    ADM_DrawerDrawIcon(drawer, icon, {r.left, r.top});
    if (m_Mode == 2)
    {
        std::int32_t d = std::min(r.right - r.left, r.bottom - r.top) / 4;
        ADM_Rect square{r.left + d, r.top + d, r.right - d, r.bottom - d};
        if (on)
            square = {square.left + 1, square.top + 1, square.right + 1, square.bottom + 1};
        ADM_DrawerSetRGBColor(drawer, m_Enabled ? m_Color : ADM_RGBColor{0x7FFF, 0x7FFF, 0x7FFF});
        ADM_DrawerFillRect(drawer, square);
    }
}

bool ADMW_RolloverButton::Track(ADMTrackerRef tracker)
{
    if (!m_Enabled || (m_Mode == 3 && ADM_ItemGetBooleanValue(fItem)))
        return false;
    bool result = false;
    switch (ADM_TrackerGetAction(tracker))
    {
    case kADMButtonDownAction:
        m_Tracking = true;
        break;
    case kADMButtonUpAction:
        if (m_Tracking)
        {
            m_Tracking = false;
            if (m_Hover && m_Mode != 0)
                ADM_ItemSetBooleanValue(fItem, !ADM_ItemGetBooleanValue(fItem));
            result = m_Hover;
        }
        else
        {
            if (m_Mode != 0)
                ADM_ItemSetBooleanValue(fItem, !ADM_ItemGetBooleanValue(fItem));
            result = true;
        }
        if (m_Mode == 0)
        {
            ADM_ItemSetBooleanValue(fItem, false);
            m_Hover = false;
        }
        break;
    case kADMLeaveAction:
        m_Hover = false;
        break;
    case kADMEnterAction:
        m_Hover = true;
        break;
    default:
        break;
    }
    Redraw();
    if (result && m_Mode == 3 && m_Group)
        m_Group->SelectOnly(this);
    return result;
}

void ADMW_RolloverButton::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // The dialog manager's item follows, so that its state reads as the button shows it.
    if (fItem)
        ADM_ItemEnable(fItem, enabled);
    Redraw();
}

void ADMW_RolloverButton::SetChecked(bool checked)
{
    ADM_ItemSetBooleanValue(fItem, checked);
    m_Hover = false;
    Redraw();
}

ADMW_RolloverButtonGroup::~ADMW_RolloverButtonGroup()
{
    for (ADMW_RolloverButton* button : m_Members)
        button->ClearGroup();
}

void ADMW_RolloverButtonGroup::Add(ADMW_RolloverButton* button)
{
    if (std::find(m_Members.begin(), m_Members.end(), button) == m_Members.end())
        m_Members.push_back(button);
}

void ADMW_RolloverButtonGroup::Remove(ADMW_RolloverButton* button) { std::erase(m_Members, button); }

void ADMW_RolloverButtonGroup::SelectOnly(ADMW_RolloverButton* button)
{
    const bool value = button->IsChecked();
    for (ADMW_RolloverButton* other : m_Members)
        if (other != button && other->IsChecked() != !value)
            other->SetChecked(!value);
}
