#pragma once
// ADMW_SwatchButton: a button that shows a colour (ink and trap colours). Mode
// 0 is a plain button, 1 a toggle, 2 a toggle that shows a hatch while off;
// the on/off value is the item's boolean value. A disabled swatch draws flat
// and ignores the mouse. A completed click reaches the dialog as an
// "ADM User Changed Notifier" of the item.

#include "adm/BaseADMItem.h"

#include <string>

class ADMW_SwatchButton : public BaseADMItem
{
public:
    explicit ADMW_SwatchButton(ADMItemRef item);
    ADMW_SwatchButton(std::int32_t mode, const ADM_RGBColor& color, const std::string& name);

    ADMItemRef Create(ADMDialogRef dialog, const ADM_Rect& bounds);
    void SetColor(const ADM_RGBColor& color, const std::string& name);
    void SetMode(std::int32_t mode);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled; }
    const ADM_RGBColor& GetColor() const { return m_Color; }

    std::int32_t Init() override;
    void Draw(ADMDrawerRef drawer) override;
    bool Track(ADMTrackerRef tracker) override;

    static constexpr std::uint32_t kActionMask = 0x08040804;

private:
    void ApplyTip();
    void Redraw();

    std::int32_t m_Mode = 0;
    bool m_Enabled = true;
    ADM_RGBColor m_Color;
    std::string m_ColorName;
    bool m_Tracking = false;
    bool m_Hover = false;
};
