#include "TRPR/editor/TRPR_SeparationsDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLOB/GLOB_Object.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/messages/TRPR_UpdateSeparationsMsg.h"
#include "TRPR/resources/iTRPR_DialogResource.h"
#include "XCHG/XCHG_Utils.h"
#include "XUTL/XUTL_BlendColors.h"
#include "adm/ADM_ListEntries.h"

#include <algorithm>
#include <cmath>

namespace
{
TRPR_SeparationsDialog* gCurrentSeparations = nullptr;

constexpr const char* kCloseHitNotifier = "ADM Close Hit Notifier";
// The tracker reports a move of the pointer with this action.
constexpr std::int32_t kMouseMovedAction = 1;

// Entry geometry, inside an entry of 20 pixels.
constexpr ADM_Rect kVisibilityBox{2, 1, 20, 19};
constexpr ADM_Rect kRampArea{23, 1, 74, 19};
constexpr std::int32_t kRampLeft = 24;
constexpr std::int32_t kNameLeft = 77;
// A drag that ends this close to the middle snaps to it.
constexpr std::int32_t kSnapDistance = 3;
// Pictures of the visibility box.
constexpr std::int32_t kOffPicture = 2705;
constexpr std::int32_t kOnPicture = 2706;
constexpr std::int32_t kDisabledPicture = 2707;
// Pictures of the compact buttons: off, on, hover, disabled.
constexpr std::int32_t kButtonPictures[4] = {2701, 2702, 2703, 2704};
constexpr std::int32_t kButtonPitch = TRPR_SeparationsDialog::kButtonSize + 4;

bool Inside(const ADM_Rect& r, ADM_Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// A 16-bit RGB colour from CMYK fractions (each channel 1 - min(1, ink + K)),
// corrected for the screen on 8-bit channels.
ADM_RGBColor DisplayColor(double c, double m, double y, double k)
{
    auto channel = [](double ink) {
        const double value = 1.0 - std::min(1.0, std::max(0.0, ink));
        return static_cast<std::uint16_t>(std::lround(value * 65535.0));
    };
    std::uint8_t red = static_cast<std::uint8_t>(channel(c + k) >> 8);
    std::uint8_t green = static_cast<std::uint8_t>(channel(m + k) >> 8);
    std::uint8_t blue = static_cast<std::uint8_t>(channel(y + k) >> 8);
    XUTL_BlendColors(red, green, blue);
    return ADM_RGBColor{static_cast<std::uint16_t>(red * 257), static_cast<std::uint16_t>(green * 257),
                        static_cast<std::uint16_t>(blue * 257)};
}

// The colour's CMYK fractions: four components as they are, one as black,
// three (RGB) as their complements.
void ToCMYK(const CPDF_Color& color, double cmyk[4])
{
    cmyk[0] = cmyk[1] = cmyk[2] = cmyk[3] = 0.0;
    const std::int32_t n = color.GetNumComponents();
    if (n >= 4)
        for (int i = 0; i < 4; ++i)
            cmyk[i] = color.GetComponent(i);
    else if (n == 3)
        for (int i = 0; i < 3; ++i)
            cmyk[i] = 1.0 - color.GetComponent(i);
    else if (n == 1)
        cmyk[3] = color.GetComponent(0);
}

// The colour with its value (of hue, saturation and value) scaled.
ADM_RGBColor ScaleValue(const ADM_RGBColor& color, double scale)
{
    const double r = color.red / 65535.0;
    const double g = color.green / 65535.0;
    const double b = color.blue / 65535.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    double hue = 0.0;
    if (delta > 0)
    {
        if (max == r)
            hue = std::fmod((g - b) / delta, 6.0);
        else if (max == g)
            hue = (b - r) / delta + 2.0;
        else
            hue = (r - g) / delta + 4.0;
        if (hue < 0)
            hue += 6.0;
    }
    const double saturation = max > 0 ? delta / max : 0.0;
    const double value = max * std::clamp(scale, 0.0, 1.0);
    const double chroma = value * saturation;
    const double x = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
    const double m = value - chroma;
    double rgb[3] = {0, 0, 0};
    switch (static_cast<int>(hue) % 6)
    {
    case 0: rgb[0] = chroma, rgb[1] = x; break;
    case 1: rgb[0] = x, rgb[1] = chroma; break;
    case 2: rgb[1] = chroma, rgb[2] = x; break;
    case 3: rgb[1] = x, rgb[2] = chroma; break;
    case 4: rgb[0] = x, rgb[2] = chroma; break;
    default: rgb[0] = chroma, rgb[2] = x; break;
    }
    auto word = [&](double v) { return static_cast<std::uint16_t>(std::lround(std::clamp(v + m, 0.0, 1.0) * 65535.0)); };
    return ADM_RGBColor{word(rgb[0]), word(rgb[1]), word(rgb[2])};
}

void DrawListProc(ADMItemRef, ADMDrawerRef drawer)
{
    if (gCurrentSeparations)
        gCurrentSeparations->DrawList(drawer);
}

bool TrackListProc(ADMItemRef, ADMTrackerRef tracker)
{
    return gCurrentSeparations && gCurrentSeparations->TrackList(tracker);
}
}  // namespace

TRPR_SeparationsDialog::TRPR_SeparationsDialog(TRPR_ToolMode toolMode) : m_ToolMode(toolMode)
{
    gCurrentSeparations = this;
    ADMW_AcquireIconSuite();
}

TRPR_SeparationsDialog::~TRPR_SeparationsDialog()
{
    ClearList();
    if (gCurrentSeparations == this)
        gCurrentSeparations = nullptr;
    ADMW_ReleaseIconSuite();
}

TRPR_SeparationsDialog* TRPR_SeparationsDialog::GetCurrent() { return gCurrentSeparations; }

void TRPR_SeparationsDialog::RegisterResource()
{
    iTRPR_RegisterDialogResource(kResourceID, 110, 90, {{kListItem, kADMTextStaticType, 0, 0, 110, 90, ""}});
}

std::int32_t TRPR_SeparationsDialog::Init()
{
    ADM_Rect area{4, 4, 200, 200};
    if (ADMItemRef placeholder = GetItem(kListItem))
    {
        area = ADM_ItemGetBoundsRect(placeholder);
        ADM_DialogDestroyItem(fDialog, placeholder);
    }
    area.left += 4;
    area.top += 4;
    area.right -= 4;
    area.bottom = area.top + std::max(0, (area.Height() - 8 - 16) / kEntryHeight) * kEntryHeight + 16;
    m_List = ADM_DialogCreateItem(fDialog, kListItem, kADMListBoxType, area, nullptr, nullptr);
    ADM_ItemSetDrawProc(m_List, &DrawListProc);
    ADM_ItemSetTrackProc(m_List, &TrackListProc);
    return 0;
}

void TRPR_SeparationsDialog::Destroy()
{
    ClearList();
    m_List = nullptr;
}

void TRPR_SeparationsDialog::ClearList()
{
    if (m_List && fDialog)
    {
        ADMListRef list = ADM_ItemGetList(m_List);
        for (std::int32_t i = ADM_ListNumberOfEntries(list) - 1; i >= 0; --i)
            ADM_ListRemoveEntry(list, i);
    }
    m_Entries.clear();
    m_Buttons.clear();
    m_PressedEntry = -1;
    m_TogglingVisibility = false;
    m_DraggingRamp = false;
}

void TRPR_SeparationsDialog::SetSeparations(const std::vector<std::string>& separations,
                                            const std::vector<std::string>& colorantNames,
                                            const std::vector<CPDF_Color>& colors)
{
    ClearList();
    for (const std::string& name : separations)
    {
        auto entry = std::make_unique<Entry>();
        entry->name = name;
        auto found = std::find(colorantNames.begin(), colorantNames.end(), name);
        entry->index = found == colorantNames.end() ? 0 : static_cast<std::int32_t>(found - colorantNames.begin());
        double cmyk[4] = {0, 0, 0, 0};
        if (static_cast<std::size_t>(entry->index) < colors.size())
            ToCMYK(colors[static_cast<std::size_t>(entry->index)], cmyk);
        for (double& ink : cmyk)
            ink = std::clamp(ink, 0.0, 1.0);
        const ADM_RGBColor full = DisplayColor(cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
        for (std::int32_t s = 0; s < kRampSteps; ++s)
        {
            if (s <= kMiddleStep)
            {
                const double f = static_cast<double>(s) / kMiddleStep;
                entry->colors[s] = DisplayColor(cmyk[0] * f, cmyk[1] * f, cmyk[2] * f, cmyk[3] * f);
                entry->factors[s] = f;
            }
            else
            {
                const double f = static_cast<double>(s) / kRampSteps * 2.0;
                entry->colors[s] = ScaleValue(full, 2.0 - f);
                entry->factors[s] = f;
            }
        }
        entry->current = full;
        entry->visible = true;

        if (m_List && fDialog)
        {
            ADMEntryRef listEntry = ADM_ListInsertEntry(ADM_ItemGetList(m_List), -1);
            ADM_EntrySetText(listEntry, name.c_str());
            ADM_EntrySetID(listEntry, entry->index);
        }
        if (fDialog)
        {
            const std::size_t index = m_Buttons.size();
            auto button = std::make_unique<ADMW_RolloverButton>(1, nullptr);
            button->Create(fDialog, ButtonBounds(index));
            for (int i = 0; i < 4; ++i)
                button->SetIcon(static_cast<ADMW_RolloverButton::Icon>(i),
                                ADM_IconCreate(kButtonPictures[i], kButtonSize, kButtonSize));
            ADM_ItemSetTipString(button->GetItemRef(), name.c_str());
            ADM_ItemSetText(button->GetItemRef(), name.c_str());
            button->SetColor(full);
            button->SetChecked(true);
            button->SetEnabled(m_Enabled);
            ADM_ItemShow(button->GetItemRef(), !m_ListMode);
            m_Buttons.push_back(std::move(button));
        }
        m_Entries.push_back(std::move(entry));
    }
    m_ColorantNames = colorantNames;
    if (m_List)
    {
        ADM_ItemInvalidate(m_List);
    }
}

void TRPR_SeparationsDialog::SetVisibleSeparations(const std::vector<std::string>&,
                                                   const std::vector<std::string>& colorantNames,
                                                   const std::vector<std::int32_t>& visibility)
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& entry = *m_Entries[i];
        auto found = std::find(colorantNames.begin(), colorantNames.end(), entry.name);
        const std::size_t at = static_cast<std::size_t>(found - colorantNames.begin());
        entry.visible = found != colorantNames.end() && at < visibility.size() && visibility[at] > 0;
        if (i < m_Buttons.size())
            m_Buttons[i]->SetChecked(entry.visible);
    }
    if (m_ListMode && m_List)
        ADM_ItemInvalidate(m_List);
}

void TRPR_SeparationsDialog::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    for (auto& button : m_Buttons)
        button->SetEnabled(enabled);
    if (m_List)
        ADM_ItemInvalidate(m_List);
    if (fDialog)
        ADM_DialogUpdate(fDialog);
}

std::vector<TRPR_SeparationState> TRPR_SeparationsDialog::GetSeparationStates() const
{
    std::vector<TRPR_SeparationState> states;
    for (const auto& entry : m_Entries)
        if (entry->visible)
            states.push_back({entry->name, entry->factors[static_cast<std::size_t>(entry->step)]});
    return states;
}

ADMW_RolloverButton* TRPR_SeparationsDialog::CompactButton(std::size_t index) const
{
    return index < m_Buttons.size() ? m_Buttons[index].get() : nullptr;
}

ADM_Rect TRPR_SeparationsDialog::ButtonBounds(std::size_t index) const
{
    std::int32_t width = fDialog ? GetBoundsRect().Width() : 0;
    const std::int32_t perRow = std::max<std::int32_t>(1, (width - 4) / kButtonPitch);
    const auto i = static_cast<std::int32_t>(index);
    const std::int32_t left = 4 + (i % perRow) * kButtonPitch;
    const std::int32_t top = 4 + (i / perRow) * kButtonPitch;
    return ADM_Rect{left, top, left + kButtonSize, top + kButtonSize};
}

void TRPR_SeparationsDialog::Layout()
{
    if (!fDialog)
        return;
    const ADM_Rect bounds = GetBoundsRect();
    const std::int32_t width = bounds.Width();
    const std::int32_t height = bounds.Height();
    const std::int32_t perRow = std::max<std::int32_t>(1, (width - 4) / kButtonPitch);
    const std::int32_t count = static_cast<std::int32_t>(m_Entries.size());
    const std::int32_t rows = (count + perRow - 1) / perRow;
    const bool listMode = width > 2 * kButtonSize + 12 && height > 2 * kButtonSize + 12 &&
                          height > kButtonPitch * (rows + 1) + 4;
    m_ListMode = listMode;
    if (m_List)
    {
        ADM_ItemShow(m_List, listMode);
        if (listMode)
        {
            const std::int32_t listHeight = std::max(0, (height - 8 - 16) / kEntryHeight) * kEntryHeight + 16;
            ADM_ItemSetBoundsRect(m_List, ADM_Rect{4, 4, width - 4, 4 + listHeight});
        }
    }
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
    {
        ADMItemRef item = m_Buttons[i]->GetItemRef();
        ADM_ItemShow(item, !listMode);
        const ADM_Rect place = ButtonBounds(i);
        if (!listMode && !(ADM_ItemGetBoundsRect(item) == place))
            ADM_ItemSetBoundsRect(item, place);
    }
}

void TRPR_SeparationsDialog::SendUpdate()
{
    TRPR_UpdateSeparationsMsg message;
    GetDispatcher().Send(message);
}

void TRPR_SeparationsDialog::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    if (fDialog)
        m_Visible = ADM_DialogIsVisible(fDialog);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item)
    {
        if (ADM_NotifierIsNotifierType(notifier, kCloseHitNotifier))
        {
            TRPR_SeparationViewerCloseMsg message;
            GetDispatcher().Send(message);
        }
        else if (ADM_NotifierIsNotifierType(notifier, kADMBoundsChangedNotifier))
            Layout();
        return;
    }
    if (!ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier) || m_ListMode || !m_Enabled)
        return;
    for (std::size_t i = 0; i < m_Buttons.size() && i < m_Entries.size(); ++i)
    {
        if (m_Buttons[i]->GetItemRef() == item)
        {
            m_Entries[i]->visible = m_Buttons[i]->IsChecked();
            SendUpdate();
            return;
        }
    }
}

std::int32_t TRPR_SeparationsDialog::EntryAt(std::int32_t y) const
{
    if (y < 0)
        return -1;
    const std::int32_t index = y / kEntryHeight;
    return index < static_cast<std::int32_t>(m_Entries.size()) ? index : -1;
}

bool TRPR_SeparationsDialog::TrackList(ADMTrackerRef tracker)
{
    if (!m_Enabled)
        return false;
    const ADM_Point point = ADM_TrackerGetPoint(tracker);
    const std::int32_t action = ADM_TrackerGetAction(tracker);
    if (action == kADMButtonDownAction)
    {
        const std::int32_t index = EntryAt(point.v);
        m_PressedEntry = index;
        m_TogglingVisibility = false;
        m_DraggingRamp = false;
        if (index < 0)
            return false;
        const ADM_Point local{point.h, point.v - index * kEntryHeight};
        Entry& entry = *m_Entries[static_cast<std::size_t>(index)];
        if (Inside(kVisibilityBox, local))
        {
            m_TogglingVisibility = true;
            m_VisibleAtPress = entry.visible;
        }
        else if (Inside(kRampArea, local))
        {
            m_DraggingRamp = true;
            entry.step = std::clamp(point.h - kRampLeft, 0, kRampSteps - 1);
            entry.current = entry.colors[static_cast<std::size_t>(entry.step)];
        }
        if (m_List)
            ADM_ItemInvalidate(m_List);
        return false;
    }
    if (m_PressedEntry < 0)
        return false;
    Entry& entry = *m_Entries[static_cast<std::size_t>(m_PressedEntry)];
    const ADM_Point local{point.h, point.v - m_PressedEntry * kEntryHeight};
    if (m_DraggingRamp && (action == kMouseMovedAction || action == kADMButtonUpAction))
    {
        std::int32_t step = std::clamp(point.h - kRampLeft, 0, kRampSteps - 1);
        if (std::abs(step - kMiddleStep) <= kSnapDistance)
            step = kMiddleStep;
        entry.step = step;
        entry.current = entry.colors[static_cast<std::size_t>(step)];
        const std::size_t index = static_cast<std::size_t>(m_PressedEntry);
        if (index < m_Buttons.size())
            m_Buttons[index]->SetColor(entry.current);
    }
    if (m_List)
        ADM_ItemInvalidate(m_List);
    if (action != kADMButtonUpAction)
        return false;

    const std::size_t index = static_cast<std::size_t>(m_PressedEntry);
    const bool toggling = m_TogglingVisibility;
    const bool dragging = m_DraggingRamp;
    m_PressedEntry = -1;
    m_TogglingVisibility = false;
    m_DraggingRamp = false;
    if (toggling)
    {
        if (!Inside(kVisibilityBox, local))
            return false;
        entry.visible = !m_VisibleAtPress;
        if (index < m_Buttons.size())
            m_Buttons[index]->SetChecked(entry.visible);
        SendUpdate();
        return false;
    }
    if (dragging && entry.visible)
        SendUpdate();
    return false;
}

void TRPR_SeparationsDialog::DrawList(ADMDrawerRef drawer)
{
    const ADM_RGBColor grey{0x7FFF, 0x7FFF, 0x7FFF};
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry& entry = *m_Entries[i];
        const std::int32_t top = static_cast<std::int32_t>(i) * kEntryHeight;
        auto at = [top](const ADM_Rect& r) { return ADM_Rect{r.left, r.top + top, r.right, r.bottom + top}; };
        ADM_DrawerSetADMColor(drawer, kADMBackgroundColor);
        ADM_DrawerFillRect(drawer, ADM_Rect{0, top, kNameLeft + 200, top + kEntryHeight});
        ADM_DrawerSetADMColor(drawer, kADMShadowColor);
        ADM_DrawerDrawRect(drawer, at(kRampArea));
        for (std::int32_t s = 0; s < kRampSteps; ++s)
        {
            ADM_DrawerSetRGBColor(drawer, entry.colors[static_cast<std::size_t>(s)]);
            ADM_DrawerDrawLine(drawer, {kRampLeft + s, top + 2}, {kRampLeft + s, top + 10});
        }
        ADM_DrawerSetADMColor(drawer, kADMBlackColor);
        ADM_DrawerDrawLine(drawer, {kRampLeft + kMiddleStep, top + 11}, {kRampLeft + kMiddleStep, top + 18});
        if (m_Enabled)
            ADM_DrawerSetADMColor(drawer, kADMBlackColor);
        else
            ADM_DrawerSetRGBColor(drawer, grey);
        const std::int32_t x = kRampLeft + entry.step;
        ADM_DrawerFillRect(drawer, ADM_Rect{x - 7, top + 12, x, top + 18});
        ADM_DrawerFillRect(drawer, ADM_Rect{x + 1, top + 12, x + 8, top + 18});

        bool shownVisible = entry.visible;
        if (m_TogglingVisibility && m_PressedEntry == static_cast<std::int32_t>(i))
            shownVisible = !m_VisibleAtPress;
        const std::int32_t picture = !m_Enabled ? kDisabledPicture : shownVisible ? kOnPicture : kOffPicture;
        ADMIconRef icon = ADM_IconCreate(picture, 18, 18);
        ADM_DrawerDrawIcon(drawer, icon, {kVisibilityBox.left, top + kVisibilityBox.top});
        ADM_IconDestroy(icon);
        // The separation's name, grey while the dialog is disabled.
        if (m_Enabled)
            ADM_DrawerSetADMColor(drawer, kADMBlackColor);
        else
            ADM_DrawerSetRGBColor(drawer, grey);
        ADM_DrawerDrawTextLeft(drawer, entry.name, ADM_Rect{kNameLeft, top, kNameLeft + 200, top + kEntryHeight});
    }
}

void TRPR_SeparationsDialog::WritePlacement(const GLOB_Object& dict)
{
    ADMW_ADMDialog::WritePlacement(dict);
    // Shown or hidden by the operator or through the trap editor's button.
    if (fDialog)
        m_Visible = ADM_DialogIsVisible(fDialog);
    dict.PutBoolean("Visible", m_Visible);
}

void TRPR_SeparationsDialog::ReadPlacement(const GLOB_Object& dict)
{
    ADMW_ADMDialog::ReadPlacement(dict);
    m_Visible = dict.GetBoolean("Visible", false);
    if (fDialog)
        ADM_DialogShow(fDialog, m_Visible);
}
