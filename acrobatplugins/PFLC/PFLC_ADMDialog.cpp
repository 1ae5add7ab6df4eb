#include "PFLC/PFLC_ADMDialog.h"

#include <cstdio>
#include <cstring>

#include "PFLC/PFLC_LocatorTool.h"
#include "PFLC/PFLC_ReportItem.h"
#include "GLIB/GLIB_TextConversion.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "adm/ADM_Model.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"

namespace {
constexpr const char* kPflcActivateNotifier = "ADM Activate Window Notifier";
constexpr const char* kPflcCloseHitNotifier = "ADM Close Hit Notifier";
// The dialog style of the base: a floating window.
constexpr std::int32_t kPflcDialogStyle = 2;

std::string PflcNumberText(long value, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

PFLC_ADMDialog::PFLC_ADMDialog(PFLC_LocatorTool& tool) : ADMC_ModelessDialogBase(kPflcDialogStyle), m_Tool(tool)
{
    RegisterResource();
}

PFLC_ADMDialog::~PFLC_ADMDialog() = default;

void PFLC_ADMDialog::RegisterResource()
{
    ADM_Model& model = ADM_GetModel();
    if (model.resources.count(kResourceID)) {
        return;
    }
    // Dialog units ("MS Sans Serif" 9) to pixels.
    const auto units = static_cast<std::int32_t>(GetDialogBaseUnits());
    const std::int32_t baseX = units & 0xFFFF;
    const std::int32_t baseY = (units >> 16) & 0xFFFF;
    auto px = [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        const std::int32_t left = x * baseX / 4;
        const std::int32_t top = y * baseY / 8;
        return ADM_Rect{left, top, left + w * baseX / 4, top + h * baseY / 8};
    };
    ADM_DialogTemplate t;
    t.width = 355 * baseX / 4;
    t.height = 55 * baseY / 8;
    t.items = {
        {1011, kADMFrameType, px(3, 1, 47, 33), "", 0},
        {kLevel, kADMTextStaticType, px(7, 14, 40, 12), "", 0},
        {1009, kADMFrameType, px(51, 1, 241, 33), "", 0},
        {kMessage, kADMTextStaticType, px(54, 13, 233, 17), "No content", 0},
        {1010, kADMFrameType, px(293, 1, 56, 33), "", 0},
        {kPage, kADMTextStaticType, px(295, 14, 48, 8), "Page: ", 0},
        {kNumberList, kADMPopupListType, px(8, 38, 48, 18), "", 0},
        {kPrevious, kADMButtonType, px(63, 38, 34, 13), "Previous", 0},
        {kNext, kADMButtonType, px(101, 38, 34, 13), "Next", 0},
        {kShowAll, kADMButtonType, px(145, 38, 39, 13), "Show all", 0},
        {kGoToReport, kADMButtonType, px(293, 39, 50, 13), "Go to report", 0},
    };
    model.AddDialogResource(kResourceID, std::move(t));
}

std::int32_t PFLC_ADMDialog::Init()
{
    Show(false);
    return 0;
}

void PFLC_ADMDialog::Show(bool show)
{
    if (GetDialogRef() != nullptr) {
        ShowWindow(GetWindowRef(), show ? SW_SHOW : SW_HIDE);
    }
}

bool PFLC_ADMDialog::IsVisible() const
{
    return GetDialogRef() != nullptr && IsWindowVisible(GetWindowRef()) != 0;
}

void PFLC_ADMDialog::SetItems(PFLC_ReportItem* item)
{
    m_Item = item;
    if (m_Item == nullptr) {
        return;
    }
    SetItemText(kLevel, m_Item->GetLevelText() + ":");
    SetItemText(kMessage, GLIB_WideToNarrow(m_Item->GetMessage()));
    SetItemText(kPage, "Page: " + PflcNumberText(static_cast<long>(m_Item->GetPage()) + 1, "%ld"));
    FillNumberList(true);
}

void PFLC_ADMDialog::FillNumberList(bool rebuild)
{
    if (m_Item == nullptr) {
        return;
    }
    EnableItem(kPrevious, m_Item->HasPrevious(), true);
    EnableItem(kNext, m_Item->HasNext(), true);
    EnableItem(kShowAll, m_Item->GetRectCount() > 1, true);
    ADMItemRef listItem = GetItem(kNumberList);
    if (listItem == nullptr) {
        return;
    }
    if (rebuild && ADM_ListNumberOfEntries(ADM_ItemGetList(listItem)) > 0) {
        // A new item empties the list.
        const ADM_Rect bounds = ADM_ItemGetBoundsRect(listItem);
        ADM_DialogDestroyItem(GetDialogRef(), listItem);
        listItem = ADM_DialogCreateItem(GetDialogRef(), kNumberList, kADMScrollingPopupListType, bounds, nullptr,
                                        nullptr);
    }
    const auto count = static_cast<std::int32_t>(m_Item->GetRectCount());
    if (count == 0) {
        return;
    }
    ADMListRef list = ADM_ItemGetList(listItem);
    if (rebuild) {
        for (std::int32_t number = 1; number <= count; ++number) {
            ADMEntryRef entry = ADM_ListInsertEntry(list, number - 1);
            ADM_EntrySetText(entry, PflcNumberText(number, "%d").c_str());
            ADM_EntrySetID(entry, number);
        }
    }
    const std::string current = PflcNumberText(m_Item->GetCurrentNumber(), "%d");
    const std::int32_t entries = ADM_ListNumberOfEntries(list);
    for (std::int32_t index = 0; index < entries; ++index) {
        char text[32] = {0};
        ADM_EntryGetText(ADM_ListIndexEntry(list, index), text, sizeof text);
        if (current == text) {
            SelectListEntry(kNumberList, index);
            break;
        }
    }
}

void PFLC_ADMDialog::ShowCurrentRect()
{
    const PFLC_Rect rect = m_Item->GetCurrentRect();
    FillNumberList(false);
    m_Tool.SetSingleRect(rect);
    const HOST_Word pageView = m_Tool.GetPageView();
    if (pageView != 0) {
        const HOST_FixedRect fixed = PFLC_ToFixedRect(rect);
        HOST_DevRect device;
        XCHG_AVCall413(pageView, &fixed, &device);
        XCHG_AVCall407(pageView, &device, 1, 1, 5);
    }
}

void PFLC_ADMDialog::Notify(ADMNotifierRef notifier)
{
    ADMC_ModelessDialogBase::Notify(notifier);
    if (ADM_NotifierIsNotifierType(notifier, kPflcActivateNotifier)) {
        if (XCHG_AVCall18() != m_Tool.GetRecord()) {
            XCHG_AVCall21(m_Tool.GetRecord(), 1);
        }
        ADMC_ModelessDialogBase::Notify(notifier);
        return;
    }
    if (ADM_NotifierIsNotifierType(notifier, kPflcCloseHitNotifier)) {
        XCHG_AVCall21(XCHG_AVCall20(), 1);
        m_Tool.Reset();
        return;
    }
    if (!ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier) || m_Item == nullptr) {
        return;
    }
    ADMItemRef changed = ADM_NotifierGetItem(notifier);
    const std::int32_t id = changed != nullptr ? ADM_ItemGetID(changed) : 0;

    // Back to the problem's page first when the operator has paged away.
    const HOST_Word document = XCHG_AVCall12();
    const HOST_Word pageView = document != 0 ? XCHG_AVCall49(document) : 0;
    if (pageView != 0 && static_cast<std::int32_t>(XCHG_AVCall112(pageView)) != m_Tool.GetTargetPage()) {
        XCHG_AVCall117(pageView, static_cast<HOST_Word>(m_Tool.GetTargetPage()));
    }

    switch (id) {
    case kPrevious:
        m_Item->Previous();
        ShowCurrentRect();
        break;
    case kNext:
        m_Item->Next();
        ShowCurrentRect();
        break;
    case kShowAll:
        FillNumberList(false);
        m_Tool.SetRects(m_Item->GetRects());
        break;
    case kGoToReport: {
        // The active document, known by its PDF document.
        const HOST_PDDoc shown = document != 0 ? XCHG_AVCall48(document) : nullptr;
        const auto stillInFront = [&] {
            const HOST_Word front = XCHG_AVCall12();
            return front != 0 && XCHG_AVCall48(front) == shown;
        };
        int steps = 0;
        while (steps < kMaxStepsBack && shown != nullptr && stillInFront()) {
            XCHG_AVCall123(XCHG_AVCall49(XCHG_AVCall12()));
            ++steps;
        }
        if (steps == kMaxStepsBack && stillInFront()) {
            XCHG_AVCall5("User has changed so many views that vaxo preflight plug-in can not go back to report. "
                         "Please open the report by yourself.");
        }
        XCHG_AVCall21(XCHG_AVCall20(), 1);
        m_Tool.Reset();
        break;
    }
    case kNumberList: {
        ADMEntryRef entry = ADM_ListGetActiveEntry(ADM_ItemGetList(changed));
        const std::int32_t number = entry != nullptr ? ADM_EntryGetID(entry) : 0;
        if (m_Item->SelectByNumber(number)) {
            ShowCurrentRect();
        } else {
            XCHG_AVCall5(" The selected entry does not exist. ");
        }
        break;
    }
    default:
        break;
    }
}
