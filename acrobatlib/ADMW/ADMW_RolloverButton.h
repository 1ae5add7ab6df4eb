#pragma once
// ADMW_RolloverButton: a picture button with its own icons for off, on,
// hover and disabled (the trap editor's tool palette). Mode 0 is a push
// button that always returns to off, 1 a toggle (also the default
// constructor's -1), 2 a toggle with a colour square, 3 a radio button of an
// ADMW_RolloverButtonGroup. The button owns its icons; the group (kept by the
// owner) does not own its buttons.

#include "adm/BaseADMItem.h"

#include <vector>

class ADMW_RolloverButtonGroup;

class ADMW_RolloverButton : public BaseADMItem
{
public:
    ADMW_RolloverButton();
    ADMW_RolloverButton(std::int32_t mode, ADMW_RolloverButtonGroup* group);
    ~ADMW_RolloverButton() override;

    // A new user item; the button joins its group.
    // itemID: the number of the resource item the button stands for, so that
    // the button is found under it (kADMUniqueItemID: a number of its own).
    ADMItemRef Create(ADMDialogRef dialog, const ADM_Rect& bounds, std::int32_t itemID = kADMUniqueItemID);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled; }
    void SetChecked(bool checked);
    bool IsChecked() const { return fItem && ADM_ItemGetBooleanValue(fItem); }
    void SetColor(const ADM_RGBColor& color) { m_Color = color; }

    enum Icon
    {
        kOffIcon,
        kOnIcon,
        kHoverIcon,
        kDisabledIcon
    };
    // Takes ownership of the icon (the one it replaces is destroyed).
    void SetIcon(Icon which, ADMIconRef icon);

    std::int32_t Init() override;
    void Draw(ADMDrawerRef drawer) override;
    bool Track(ADMTrackerRef tracker) override;

    // The group forgets itself (group ends).
    void ClearGroup() { m_Group = nullptr; }

private:
    void Redraw();

    std::int32_t m_Mode = -1;
    ADMW_RolloverButtonGroup* m_Group = nullptr;
    bool m_Enabled = true;
    bool m_Tracking = false;
    bool m_Hover = false;
    ADM_RGBColor m_Color;
    ADMIconRef m_Icons[4] = {nullptr, nullptr, nullptr, nullptr};
};

class ADMW_RolloverButtonGroup
{
public:
    ADMW_RolloverButtonGroup() = default;
    ADMW_RolloverButtonGroup(const ADMW_RolloverButtonGroup&) = delete;
    ADMW_RolloverButtonGroup& operator=(const ADMW_RolloverButtonGroup&) = delete;
    ~ADMW_RolloverButtonGroup();

    void Add(ADMW_RolloverButton* button);
    void Remove(ADMW_RolloverButton* button);
    // Every other member whose value is not the opposite of the button's takes the opposite.
    void SelectOnly(ADMW_RolloverButton* button);
    const std::vector<ADMW_RolloverButton*>& Members() const { return m_Members; }

private:
    std::vector<ADMW_RolloverButton*> m_Members;
};
