#include "TRPR/dialogs/TRPR_ProgressMonitorDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_UserMessageCallbackRegistration.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_CancelCallbackScope.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TRPR/iTRPR_RunHooks.h"
#include "TRPR/resources/iTRPR_DialogResource.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "host/HOST_Operator.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace
{
// The windows the operator may still reach during a run and the Ctrl state:
// process-wide, as the hooks are.
HWND gDialogWindow = nullptr;
HWND gCancelWindow = nullptr;
bool gCtrlDown = false;

LRESULT MouseHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam);
iTRPR_RunHooks gHooks("TRPR_ProgressMonitorDialog", &MouseHook, &KeyHook);

constexpr int kIconSize = 16;
constexpr int kColumnGap = 4;
constexpr double kReportInterval = 0.25;
constexpr std::uint32_t kShowAfterMs = 3000;
constexpr std::int64_t kShowWhenEstimateMs = 10000;

LRESULT MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && gHooks.IsActive())
    {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (info && info->hwnd != gDialogWindow && info->hwnd != gCancelWindow)
            return 1;
    }
    return CallNextHookEx(gHooks.GetMouseHook(), code, wParam, lParam);
}

LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && gHooks.IsActive())
    {
        const bool up = (static_cast<std::uint64_t>(lParam) & 0x80000000u) != 0;
        if (wParam == VK_CONTROL)
            gCtrlDown = !up;
        else if (wParam == VK_TAB && gCtrlDown)
            return 1;
    }
    return CallNextHookEx(gHooks.GetKeyHook(), code, wParam, lParam);
}

std::u16string ToUTF16(const std::wstring& text)
{
    std::u16string out;
    for (wchar_t c : text)
    {
        const auto code = static_cast<std::uint32_t>(c);
        if (code >= 0x10000)
        {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

// The width of the text in the dialog's font; the fallback when it cannot be measured.
std::int32_t TextWidth(HWND window, const std::string& text, std::int32_t fallback)
{
    HDC dc = GetDC(window);
    if (!dc)
        return fallback;
    SIZE size{};
    const bool measured = GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(window, dc);
    return measured ? static_cast<std::int32_t>(size.cx) : fallback;
}
}  // namespace

void TRPR_ProgressMonitorDialog::RegisterResource()
{
    iTRPR_RegisterDialogResource(kDialogID, 301, 66,
                                 {{kTextTemplateItem, kADMTextStaticType, 8, 8, 285, 10, ""},
                                  {kBarTemplateItem, kADMTextStaticType, 8, 20, 285, 9, ""},
                                  {kNoteIconItem, "ADM Picture Static Type", 8, 33, 10, 10, ""},
                                  {kNoteTextItem, kADMTextStaticType, 24, 34, 270, 9,
                                   "Encountered large bitmaps.  Time to complete is unknown."},
                                  {kCancelItem, kADMButtonType, 125, 46, 50, 14, "Cancel"}});
}

TRPR_ProgressMonitorDialog::TRPR_ProgressMonitorDialog()
{
    m_CancelAllowed = true;
    SetCancelled(false);
    ADMW_AcquireIconSuite();
}

TRPR_ProgressMonitorDialog::~TRPR_ProgressMonitorDialog()
{
    RemoveHooks();
    DestroyRunItems();
    m_Icon.reset();
    for (ADMIconRef frame : m_Frames)
        ADM_IconDestroy(frame);
    ADMW_ReleaseIconSuite();
}

void TRPR_ProgressMonitorDialog::Open()
{
    RegisterResource();
    Create(XCHG_GetPluginModule(), "VAXO:ProgressDialog", kDialogID, kStyle);
}

std::int32_t TRPR_ProgressMonitorDialog::Init()
{
    ADM_DialogShow(fDialog, false);
    ADMItemRef progressBar = GetItem(kBarTemplateItem);
    GLIB_ASSERT((ADMItemRef)progressBar != 0);
    m_BarTemplate = ADM_ItemGetBoundsRect(progressBar);
    ADM_DialogDestroyItem(fDialog, progressBar);
    ADMItemRef staticText = GetItem(kTextTemplateItem);
    GLIB_ASSERT((ADMItemRef)staticText != 0);
    m_TextTemplate = ADM_ItemGetBoundsRect(staticText);
    ADM_DialogDestroyItem(fDialog, staticText);

    SetDefaultItemID(0);
    SetCancelItemID(kCancelItem);

    ADMItemRef icon = GetItem(kNoteIconItem);
    ADMItemRef text = GetItem(kNoteTextItem);
    if (icon && text)
    {
        ADM_ItemShow(icon, false);
        ADM_ItemShow(text, false);
        const ADM_Rect t = ADM_ItemGetBoundsRect(text);
        const std::int32_t left = t.left - 22;
        const std::int32_t top = t.top + (t.Height() - kIconSize) / 2;
        ADM_ItemSetBoundsRect(icon, ADM_Rect{left, top, left + kIconSize, top + kIconSize});
    }

    for (ADMIconRef frame : m_Frames)
        ADM_IconDestroy(frame);
    m_Frames.clear();
    for (std::int32_t i = 0; i < kFrameCount; ++i)
        m_Frames.push_back(ADM_IconCreate(kFirstFrameIcon + i, kIconSize, kIconSize));
    m_Icon = std::make_unique<ADMW_AnimatedIconItem>(m_Frames);
    m_Icon->Create(fDialog, ADM_Rect{0, 0, kIconSize, kIconSize});
    return 0;
}

void TRPR_ProgressMonitorDialog::InstallHooks()
{
    gDialogWindow = GetWindowRef();
    gCancelWindow = ADM_ItemGetWindowRef(GetItem(kCancelItem));
    gCtrlDown = false;
    gHooks.Start();
}

void TRPR_ProgressMonitorDialog::RemoveHooks()
{
    gHooks.End();
    gDialogWindow = nullptr;
    gCancelWindow = nullptr;
}

void TRPR_ProgressMonitorDialog::DestroyRunItems()
{
    if (fDialog)
    {
        for (ADMItemRef bar : m_Bars)
            ADM_DialogDestroyItem(fDialog, bar);
        for (ADMItemRef text : m_Texts)
            ADM_DialogDestroyItem(fDialog, text);
    }
    m_Bars.clear();
    m_Texts.clear();
    m_IconPositions.clear();
}

void TRPR_ProgressMonitorDialog::BuildColumns()
{
    const auto count = static_cast<std::int32_t>(m_Groups.size());
    const std::int32_t templateWidth = m_BarTemplate.Width();
    const std::int32_t width = (templateWidth - kColumnGap * (count - 1)) / count;
    for (std::int32_t k = 0; k < count; ++k)
    {
        const std::int32_t left = m_BarTemplate.left + k * (width + kColumnGap);
        ADMItemRef bar = ADM_DialogCreateItem(fDialog, kADMUniqueItemID, "ADM Progress Bar Type",
                                              ADM_Rect{left, m_BarTemplate.top, left + width, m_BarTemplate.bottom},
                                              nullptr, nullptr);
        ADM_ItemSetMinFloatValue(bar, 0);
        ADM_ItemSetMaxFloatValue(bar, 100);
        ADM_ItemSetFloatValue(bar, 0);
        ADM_ItemShow(bar, true);
        m_Bars.push_back(bar);

        const std::string name = m_Groups[static_cast<std::size_t>(k)].front().GetName();
        const std::int32_t textWidth = std::min(TextWidth(GetWindowRef(), name, width), width);
        const std::int32_t textLeft = left + (width - textWidth) / 2;
        ADMItemRef text = ADM_DialogCreateItem(
            fDialog, kADMUniqueItemID, kADMTextStaticType,
            ADM_Rect{textLeft, m_TextTemplate.top, textLeft + textWidth, m_TextTemplate.bottom}, nullptr, nullptr);
        ADM_ItemSetText(text, name.c_str());
        ADM_ItemShow(text, true);
        m_Texts.push_back(text);

        m_IconPositions.push_back(ADM_Point{textLeft + textWidth + 4,
                                            m_TextTemplate.top + (m_TextTemplate.Height() - kIconSize) / 2});
    }
}

void TRPR_ProgressMonitorDialog::EndRun()
{
    m_Groups.clear();
    RemoveHooks();
    if (fDialog)
        ADM_DialogShow(fDialog, false);
    m_Results = nullptr;
}

std::int32_t TRPR_ProgressMonitorDialog::Start(const std::vector<GNRC_Operation>& operations,
                                               TINF_OperationResults* results, bool& cancelled)
{
    m_Results = results;
    InstallHooks();
    std::int32_t result = -1;
    try
    {
        ADMW_ShowItem(fDialog, kNoteIconItem, false);
        ADMW_ShowItem(fDialog, kNoteTextItem, false);
        GNRC_CancelCallback::Reset();
        cancelled = false;
        m_Total = operations.size();
        ADMW_ShowItem(fDialog, kCancelItem, m_CancelAllowed);

        m_Groups.clear();
        for (const GNRC_Operation& operation : operations)
        {
            if (m_Groups.empty() || operation.GetName() != m_Groups.back().back().GetName())
                m_Groups.emplace_back();
            m_Groups.back().push_back(operation);
        }
        DestroyRunItems();
        if (!m_Groups.empty())
            BuildColumns();

        m_StartTime = GLOB_GetProcessMilliseconds();
        m_Done = 0;
        for (std::size_t g = 0; g < m_Groups.size() && result == -1; ++g)
        {
            if (m_Icon && m_Icon->GetItemRef())
                ADMW_MoveItem(m_Icon->GetItemRef(), m_IconPositions[g].h, m_IconPositions[g].v);
            m_CurrentGroup = g;
            const std::vector<GNRC_Operation>& group = m_Groups[g];
            ADM_ItemSetTextW(GetItem(kCancelItem), ToUTF16(group.front().GetDescription()).c_str());
            // The operator hears each group as it starts and may cancel
            // before any of its work is done.
            m_IndexInGroup = 0;
            TellOperator(0.0);
            if (IsCancelled())
            {
                cancelled = true;
                result = static_cast<std::int32_t>(m_Done);
                break;
            }
            for (std::size_t i = 0; i < group.size(); ++i)
            {
                m_IndexInGroup = i;
                // Each operation reports its own fraction from 0.
                SetProgressValue(0.0);
                bool done = false;
                {
                    GLIB_UserMessageCallbackRegistration registration(this);
                    GNRC_CancelCallbackScope scope(group[i], this, kReportInterval);
                    done = group[i].Execute(results);
                }
                if (!done)
                {
                    cancelled = IsCancelled();
                    result = static_cast<std::int32_t>(m_Done);
                    break;
                }
                ++m_Done;
            }
            if (result == -1)
            {
                ADM_ItemSetFloatValue(m_Bars[g], 100);
                ADM_ItemInvalidate(m_Bars[g]);
                ADM_ItemUpdate(m_Bars[g]);
                // The operator hears the full bar too, whatever the last
                // report of the group's operations was.
                TellOperator(1.0);
            }
        }
    }
    catch (...)
    {
        EndRun();
        throw;
    }
    EndRun();
    return result;
}

bool TRPR_ProgressMonitorDialog::ReportProgress(double fraction)
{
    // The host delivers pending events: the Cancel button, repaints, the
    // operator's interrupt.
    WIN_PumpEvents();
    if (WIN_TakeInterrupt())
        PressCancel();
    if (IsCancelled())
        return true;
    if (!fDialog)
        return false;
    if (!ADM_DialogIsVisible(fDialog) && fraction > 0)
    {
        const std::uint32_t elapsed = GLOB_GetProcessMilliseconds() - m_StartTime;
        const double estimate = static_cast<double>(m_Total - m_Done) * elapsed / fraction;
        if (estimate > static_cast<double>(kShowWhenEstimateMs) || elapsed > kShowAfterMs)
        {
            ADM_DialogShow(fDialog, true);
            ADM_DialogUpdate(fDialog);
        }
    }
    if (!ADM_DialogIsVisible(fDialog))
        return false;
    if (m_CurrentGroup < m_Bars.size() && m_CurrentGroup < m_Groups.size())
    {
        const double inGroup = static_cast<double>(m_Groups[m_CurrentGroup].size());
        const double percent = (fraction + static_cast<double>(m_IndexInGroup)) / inGroup * 100.0;
        ADM_ItemSetFloatValue(m_Bars[m_CurrentGroup], static_cast<float>(static_cast<std::int32_t>(percent)));
        ADM_ItemInvalidate(m_Bars[m_CurrentGroup]);
        ADM_ItemUpdate(m_Bars[m_CurrentGroup]);
    }
    if (m_Icon)
        m_Icon->NextFrame();
    // The operator hears the bar's per cent while the dialog shows.
    TellOperator(fraction);
    return IsCancelled();
}

void TRPR_ProgressMonitorDialog::PressCancel()
{
    if (!m_CancelAllowed || !fDialog)
        return;
    if (ADMItemRef cancel = GetItem(kCancelItem))
        ADM_ClickItem(cancel);
}

void TRPR_ProgressMonitorDialog::TellOperator(double fraction)
{
    // The host's operator sees the report with the running group's name and
    // whole per cent, and may press Cancel at it.
    const HOST_OperatorTable* op = WIN_Operator();
    if (!op || !op->progress || !fDialog || m_CurrentGroup >= m_Groups.size() || m_Groups[m_CurrentGroup].empty())
        return;
    const std::vector<GNRC_Operation>& group = m_Groups[m_CurrentGroup];
    const double percent = (fraction + static_cast<double>(m_IndexInGroup)) / static_cast<double>(group.size()) * 100.0;
    const std::string name = group.front().GetName();
    if (op->progress(name.c_str(), static_cast<std::int32_t>(std::clamp(percent, 0.0, 100.0))))
        PressCancel();
}

void TRPR_ProgressMonitorDialog::Notify(ADMNotifierRef notifier)
{
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (item && ADM_ItemGetID(item) == kCancelItem && ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
    {
        SetCancelled(true);
        RemoveHooks();
        ADM_DialogShow(fDialog, false);
        return;
    }
    ADMW_ADMDialog::Notify(notifier);
}

void TRPR_ProgressMonitorDialog::HandleUserMessage(const char*, int, int, int code,
                                                   const GLIB_WStringArray& parameters)
{
    switch (code)
    {
    case 1222004:
        if (m_Results)
        {
            GNRC_Atom flag;
            flag.SetBoolean(true);
            m_Results->SetAtom(TINF_KeyTilingPatternIgnored, flag);
        }
        break;
    case 1227003:
        ADMW_ShowItem(fDialog, kNoteIconItem, true);
        ADMW_ShowItem(fDialog, kNoteTextItem, true);
        ADM_DialogUpdate(fDialog);
        if (m_Results)
        {
            GNRC_Atom flag;
            flag.SetBoolean(true);
            m_Results->SetAtom(TINF_KeyComplexBitmaps, flag);
        }
        break;
    case 1227004:
        if (m_Results)
        {
            // A missing or malformed count reads as 0.
            const long skipped = parameters.empty() ? 0 : std::wcstol(parameters.front().c_str(), nullptr, 10);
            GNRC_Atom flag;
            flag.SetBoolean(true);
            m_Results->SetAtom(TINF_KeyComplexBitmaps, flag);
            GNRC_Atom count;
            count.SetInteger(static_cast<std::int32_t>(skipped));
            m_Results->SetAtom(TINF_KeyNumSkippedBitmaps, count);
        }
        break;
    default:
        break;
    }
}
