#include "EXCS/EXCS_ColorDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "CPDF/colour/CPDF_Color.h"
#include "EXCS/EXCS_ColorSepTool.h"
#include "EXCS/EXCS_View.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Utils.h"
#include "XUTL/XUTL_BlendColors.h"
#include "adm/ADM_ListEntries.h"
#include "win/WIN_Api.h"
#include "win/WIN_Input.h"

#include <algorithm>
#include <string>

namespace
{
const char* const kResolutionTexts[6] = {"     Fit", "  150 dpi", "  300 dpi", "  600 dpi", " 1200 dpi", " 2400 dpi"};
const char* const kMagnificationTexts[5] = {"       1x", "       2x", "       4x", "       8x", "      16x"};

std::string ResourceText(unsigned id)
{
    char text[256];
    XCHG_LoadResourceString(id, text, sizeof text);
    return text;
}

void FillList(ADMDialogRef dialog, std::int32_t item, const char* const* texts, int count)
{
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog, item));
    if (!list)
        return;
    while (ADM_ListNumberOfEntries(list) > 0)
        ADM_ListRemoveEntry(list, ADM_ListNumberOfEntries(list) - 1);
    for (int i = 0; i < count; ++i)
    {
        ADMEntryRef entry = ADM_ListInsertEntry(list, i);
        ADM_EntrySetText(entry, texts[i]);
        ADM_EntrySetID(entry, i + 1);
    }
}

// Selects the entry of that id (and makes it the active one).
void SelectEntryWithID(ADMDialogRef dialog, std::int32_t item, std::int32_t id)
{
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog, item));
    for (int i = 0; list && i < ADM_ListNumberOfEntries(list); ++i)
        if (ADM_EntryGetID(ADM_ListIndexEntry(list, i)) == id)
            ADMW_SelectListEntry(dialog, item, i);
}
}  // namespace

EXCS_ColorDialog::~EXCS_ColorDialog() { DestroyDialog(); }

std::int32_t EXCS_ColorDialog::Init()
{
    ADMW_ResetResourceContext();
    ADMDialogRef dialog = GetDialogRef();
    FillList(dialog, kResolutionList, kResolutionTexts, 6);
    SelectEntryWithID(dialog, kResolutionList, 3);
    FillList(dialog, kMagnificationList, kMagnificationTexts, 5);
    SelectEntryWithID(dialog, kMagnificationList, 1);
    ADMW_SetItemText(dialog, kStatusText, ResourceText(1405).c_str());
    ADMW_SetItemText(dialog, kButton, ResourceText(1408).c_str());
    // The plate list takes the placeholder's place.
    ADM_Rect bounds{2, 35, 123, 122};
    if (ADMItemRef placeholder = ADM_DialogGetItem(dialog, kPlateList))
    {
        bounds = ADM_ItemGetBoundsRect(placeholder);
        ADM_DialogDestroyItem(dialog, placeholder);
    }
    ADMItemRef list = ADM_DialogCreateItem(dialog, kPlateList, kADMListBoxType, bounds, nullptr, this);
    ADM_ItemSetItemStyle(list, 1);
    ADM_ItemSetUserData(list, this);
    ADM_ItemSetDrawProc(list, &DrawPlateList);
    ADM_ItemSetTrackProc(list, &TrackPlateList);
    ADM_ItemSetMask(list, 0x40004);
    Show(false);
    return 0;
}

void EXCS_ColorDialog::Show(bool show)
{
    if (HWND window = ADM_DialogGetWindowRef(GetDialogRef()))
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

bool EXCS_ColorDialog::IsVisible() const
{
    HWND window = GetDialogRef() ? ADM_DialogGetWindowRef(GetDialogRef()) : nullptr;
    return window && IsWindowVisible(window);
}

void EXCS_ColorDialog::SetMaxResolution(int count)
{
    ADMDialogRef dialog = GetDialogRef();
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog, kResolutionList));
    if (!list)
        return;
    count = std::clamp(count, 0, 5);
    // The headless dialog manager's entries carry no enabled state: the
    // dialog keeps it (Fit is always enabled).
    m_ResolutionEnabled.assign(6, false);
    m_ResolutionEnabled[0] = true;
    for (int k = 1; k <= count && k < ADM_ListNumberOfEntries(list); ++k)
    {
        ADMEntryRef entry = ADM_ListIndexEntry(list, k);
        ADM_EntrySetID(entry, k + 1);
        ADM_EntrySetText(entry, ResourceText(k + 1).c_str());
        m_ResolutionEnabled[k] = true;
    }
    m_EnabledResolutions = count;
}

void EXCS_ColorDialog::SwatchColor(double c, double m, double y, double k, std::uint16_t rgb[3])
{
    c = std::min(c, 1.0), m = std::min(m, 1.0), y = std::min(y, 1.0), k = std::min(k, 1.0);
    double channel[3] = {1 - std::min(1.0, c + k), 1 - std::min(1.0, m + k), 1 - std::min(1.0, y + k)};
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<std::uint16_t>(channel[i] * 65535);
}

void EXCS_ColorDialog::Fill(EXCS_View& view)
{
    ADMDialogRef dialog = GetDialogRef();
    if (!dialog)
        return;
    if (view.GetMaxResolutionIndex() != m_EnabledResolutions)
        SetMaxResolution(view.GetMaxResolutionIndex());
    ADMW_SelectListEntry(dialog, kResolutionList, view.GetResolutionIndex());
    ADMW_SelectListEntry(dialog, kMagnificationList, view.GetMagnificationIndex());
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog, kPlateList));
    if (!list)
        return;
    while (ADM_ListNumberOfEntries(list) > 0)
        ADM_ListRemoveEntry(list, ADM_ListNumberOfEntries(list) - 1);
    m_Plates.clear();
    const auto& names = view.GetPlateNames();
    const auto& colors = view.GetPlateColors();
    for (std::size_t k = 0; k < names.size() && k < colors.size(); ++k)
    {
        ADMEntryRef entry = ADM_ListInsertEntry(list, static_cast<std::int32_t>(k));
        ADM_EntrySetID(entry, static_cast<std::int32_t>(k));
        ADM_EntrySetText(entry, names[k].c_str());
        std::uint16_t rgb[3];
        const CPDF_Color& color = colors[k];
        SwatchColor(color.GetComponent(0), color.GetComponent(1), color.GetComponent(2), color.GetComponent(3), rgb);
        std::uint8_t r = static_cast<std::uint8_t>(rgb[0] / 257), g = static_cast<std::uint8_t>(rgb[1] / 257),
                     b = static_cast<std::uint8_t>(rgb[2] / 257);
        XUTL_BlendColors(r, g, b);
        PlateRecord record;
        record.red = static_cast<std::uint16_t>(r * 257);
        record.green = static_cast<std::uint16_t>(g * 257);
        record.blue = static_cast<std::uint16_t>(b * 257);
        record.visible = view.IsPlateVisible(static_cast<int>(k)) ? 1 : 0;
        m_Plates.push_back(record);
    }
}

void EXCS_ColorDialog::SetStatus(int state)
{
    m_State = state;
    unsigned status = 1406, button = 1408;
    bool enabled = false;
    if (state == 0)
        status = 1405, enabled = true;
    else if (state == 2)
        status = 1403, button = 1407, enabled = true;
    else if (state == 3)
        status = 1404, button = 1407, enabled = true;
    ADMDialogRef dialog = GetDialogRef();
    if (!dialog)
        return;
    ADMW_SetItemText(dialog, kStatusText, ResourceText(status).c_str());
    ADMW_SetItemText(dialog, kButton, ResourceText(button).c_str());
    ADMW_EnableItem(dialog, kButton, enabled, true);
}

bool EXCS_ColorDialog::PollCancel()
{
    // Pending input first: a Stop pressed meanwhile sets the tool's flag, and
    // so does the operator's interrupt (Ctrl-C) while the button reads "Stop".
    WIN_PumpEvents();
    if (WIN_TakeInterrupt() && (m_State == 2 || m_State == 3))
        if (ADMItemRef button = ADM_DialogGetItem(GetDialogRef(), kButton))
            ADM_ClickItem(button);
    return m_Tool->IsCancelled();
}

void EXCS_ColorDialog::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item)
    {
        if (ADM_NotifierIsNotifierType(notifier, "ADM Activate Window Notifier"))
        {
            if (XCHG_AVCall18() != m_Tool->GetRecord())
                XCHG_AVCall21(m_Tool->GetRecord(), 1);
        }
        else if (ADM_NotifierIsNotifierType(notifier, "ADM Close Hit Notifier"))
        {
            m_Tool->CloseWindows();
            XCHG_AVCall21(XCHG_AVCall20(), 1);
        }
        else if (ADM_NotifierIsNotifierType(notifier, "ADM Show Window Notifier"))
        {
            Fill(m_Tool->CurrentOrDefaultView());
        }
        return;
    }
    if (!ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    ADMDialogRef dialog = GetDialogRef();
    switch (ADM_ItemGetID(item))
    {
    case kResolutionList: {
        m_Tool->SetResolution(ADMW_GetSelectedListEntry(dialog, kResolutionList));
        EXCS_View& view = m_Tool->CurrentOrDefaultView();
        if (view.GetResolutionIndex() != 0)
        {
            ADMW_EnableItem(dialog, kMagnificationList, true, true);
            m_Tool->SetDragEnabled(true);
        }
        else
        {
            if (view.GetMagnificationIndex() != 0)
            {
                SelectEntryWithID(dialog, kMagnificationList, 1);
                m_Tool->SetMagnification(0);
            }
            ADMW_EnableItem(dialog, kMagnificationList, false, true);
            m_Tool->SetDragEnabled(false);
        }
        break;
    }
    case kMagnificationList:
        m_Tool->SetMagnification(ADMW_GetSelectedListEntry(dialog, kMagnificationList));
        break;
    case kButton:
        if (m_State != 2 && m_State != 3)
        {
            m_Tool->SetCancelled(false);
            m_Tool->Update(true);
        }
        else
        {
            m_Tool->SetCancelled(true);
        }
        break;
    default:
        break;
    }
}

void EXCS_ColorDialog::DrawPlateEntry(int k, ADMDrawerRef drawer, const ADM_Rect& entry)
{
    if (k < 0 || k >= static_cast<int>(m_Plates.size()))
        return;
    const PlateRecord& record = m_Plates[k];
    auto at = [&](int l, int t, int r, int b) { return ADM_Rect{entry.left + l, entry.top + t, entry.left + r, entry.top + b}; };
    ADM_DrawerSetADMColor(drawer, kADMWhiteColor);
    ADM_DrawerFillRect(drawer, entry);
    ADM_DrawerSetADMColor(drawer, kADMWhiteColor);
    ADM_DrawerDrawRect(drawer, at(2, 0, 17, 16));
    ADM_DrawerSetADMColor(drawer, kADMBlackColor);
    ADM_DrawerDrawRect(drawer, at(3, 1, 16, 15));
    ADM_DrawerSetRGBColor(drawer, ADM_RGBColor{record.red, record.green, record.blue});
    ADM_DrawerFillRect(drawer, at(4, 2, 15, 14));
    ADM_DrawerSetADMColor(drawer, kADMBlackColor);
    ADM_DrawerDrawRect(drawer, at(22, 1, 36, 15));
    if (record.visible)
    {
        ADM_DrawerDrawLine(drawer, ADM_Point{entry.left + 22, entry.top + 1}, ADM_Point{entry.left + 35, entry.top + 14});
        ADM_DrawerDrawLine(drawer, ADM_Point{entry.left + 35, entry.top + 1}, ADM_Point{entry.left + 22, entry.top + 14});
    }
    // The plate's name, left-aligned from x = 41.
    if (ADMItemRef list = ADM_DialogGetItem(GetDialogRef(), kPlateList))
        if (ADMEntryRef named = ADM_ListIndexEntry(ADM_ItemGetList(list), k))
        {
            char text[257];
            ADM_EntryGetText(named, text, sizeof text);
            ADM_DrawerSetADMColor(drawer, kADMBlackColor);
            ADM_DrawerDrawTextLeft(drawer, text, at(41, 0, entry.Width(), entry.Height()));
        }
}

bool EXCS_ColorDialog::TrackPlateEntry(int k, std::int32_t action, ADM_Point point)
{
    if (action != kADMButtonUpAction || k < 0 || k >= static_cast<int>(m_Plates.size()))
        return true;
    PlateRecord& record = m_Plates[k];
    if (point.h >= 2 && point.h <= 17)
    {
        std::uint16_t rgb[3] = {record.red, record.green, record.blue};
        EXCS_ChooseColor(rgb, ADM_DialogGetWindowRef(GetDialogRef()));
        // The picker works in 8 bits a channel: a colour confirmed as it was
        // shown comes back in other low bytes and is still the same colour.
        if (rgb[0] >> 8 == record.red >> 8 && rgb[1] >> 8 == record.green >> 8 && rgb[2] >> 8 == record.blue >> 8)
            return true;
        double c = 1 - rgb[0] / 65535.0, m = 1 - rgb[1] / 65535.0, y = 1 - rgb[2] / 65535.0;
        double black = std::min({c, m, y});
        double components[4] = {c - black, m - black, y - black, black};
        m_Tool->SetPlateColor(k, CPDF_Color(components, 4));
        record.red = rgb[0], record.green = rgb[1], record.blue = rgb[2];
    }
    else if (point.h >= 22 && point.h <= 36)
    {
        bool visible = !m_Tool->CurrentOrDefaultView().IsPlateVisible(k);
        m_Tool->SetPlateVisible(k, visible);
        record.visible = visible ? 1 : 0;
    }
    if (ADMItemRef list = ADM_DialogGetItem(GetDialogRef(), kPlateList))
        ADM_ItemInvalidate(list);
    return true;
}

void EXCS_ColorDialog::DrawPlateList(ADMItemRef item, ADMDrawerRef drawer)
{
    auto* self = static_cast<EXCS_ColorDialog*>(ADM_ItemGetUserData(item));
    ADM_ItemDefaultDraw(item, drawer);
    ADM_Rect local = ADM_ItemGetLocalRect(item);
    for (int k = 0; self && k < static_cast<int>(self->m_Plates.size()); ++k)
    {
        ADM_Rect entry{local.left, local.top + k * kEntryHeight, local.right, local.top + (k + 1) * kEntryHeight};
        if (entry.top >= local.bottom)
            break;
        self->DrawPlateEntry(k, drawer, entry);
    }
}

bool EXCS_ColorDialog::TrackPlateList(ADMItemRef item, ADMTrackerRef tracker)
{
    auto* self = static_cast<EXCS_ColorDialog*>(ADM_ItemGetUserData(item));
    if (!self)
        return false;
    ADM_Point point = ADM_TrackerGetPoint(tracker);
    int k = point.v / kEntryHeight;
    ADM_Point inEntry{point.h, point.v - k * kEntryHeight};
    self->TrackPlateEntry(k, ADM_TrackerGetAction(tracker), inEntry);
    // The change is the tool's; the dialog manager has nothing to report.
    return false;
}

void EXCS_ChooseColor(std::uint16_t rgb[3], HWND owner) { XCHG_ChooseColor(rgb[0], rgb[1], rgb[2], owner); }
