#include "TRPR/editor/TRPR_TrapEditorDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "adm/ADM_ListEntries.h"
#include "GLIB/GLIB_Log.h"
#include "GNRC/GNRC_CancelCallbackScope.h"
#include "GRPH/GRPH_PathOperator.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/display/TPDF_EnsureLevelTables.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_DeleteScreensMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/messages/TRPR_MagnificationMsg.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerMsg.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TRPR_UpdateTrapPathMsg.h"
#include "TRPR/iTRPR_RunHooks.h"
#include "TRPR/resources/iTRPR_DialogResource.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_CursorGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Utils.h"
#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "host/HOST_Operator.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
TRPR_TrapEditorDialog* gCurrentEditor = nullptr;

// The windows the operator may still reach during a separations render and
// the Ctrl state: process-wide, as the hooks are.
HWND gEditorWindow = nullptr;
HWND gStopWindow = nullptr;
HWND gPageViewWindow = nullptr;
bool gEditorCtrlDown = false;

LRESULT EditorMouseHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT EditorKeyHook(int code, WPARAM wParam, LPARAM lParam);
iTRPR_RunHooks gEditorHooks("TRPR_TrapEditorDialog", &EditorMouseHook, &EditorKeyHook);

constexpr const char* kCloseHitNotifier = "ADM Close Hit Notifier";
constexpr const char* kActivateNotifier = "ADM Window Activate Notifier";
constexpr const char* kIntermediateChangedNotifier = "ADM Intermediate Changed Notifier";
constexpr const char* kScrollbarType = "ADM Scrollbar Type";

constexpr std::int32_t kScrollBarThickness = 13;
constexpr std::int32_t kLeftButtonSize = 26;
constexpr std::int32_t kTopButtonSize = 28;
constexpr std::int32_t kBottomButtonSize = 22;
constexpr double kMinMagnification = 0.12;
constexpr std::int32_t kBlinkMilliseconds = 250;
constexpr double kMaxMagnification = 64.0;

// String numbers.
constexpr unsigned kRenderFailedText = 10014;
constexpr unsigned kFitPageText = 14006;
constexpr unsigned kFitWidthText = 14007;
constexpr unsigned kRenderingText = 14038;
constexpr unsigned kProcessingText = 14039;
constexpr unsigned kUndoTip = 14035;
constexpr unsigned kRedoTip = 14034;

// Modes a button is shown in.
constexpr std::uint32_t kT = 1;  // trap viewer, editor, advanced editor
constexpr std::uint32_t kS = 2;  // screening
constexpr std::uint32_t kV = 4;  // separation viewer
constexpr std::uint32_t kAll = kT | kS | kV;

enum ButtonKind
{
    kToolRadio,
    kCheck,
    kPush,
    kZoomRadio
};

struct ButtonSpec
{
    std::int32_t item;
    ButtonKind kind;
    unsigned tip;
    unsigned screeningTip;  // 0: the same tip
    std::int32_t pictures[4];
    std::int32_t screeningPictures[4];  // first 0: the same pictures
    std::uint32_t modes;
    std::int32_t gap;
    std::int32_t screeningGap;
    std::int32_t tool;  // page-view tool of a tool radio
};

// The left column, top to bottom.
constexpr ButtonSpec kLeftColumn[] = {
    {1260, kToolRadio, 14030, 0, {1261, 1262, 1263, 1264}, {0}, kT | kS, 2, 10, 0},
    {1265, kToolRadio, 10066, 0, {1266, 1267, 1269, 1268}, {0}, kT, 2, 2, 1},
    {1270, kToolRadio, 10067, 0, {1271, 1272, 1273, 0}, {0}, kT, 10, 10, 2},
    {2820, kToolRadio, 10068, 0, {2821, 2822, 2824, 2823}, {0}, kT, 10, 10, 4},
    {1274, kToolRadio, 14031, 0, {1275, 1276, 1277, 0}, {0}, kAll, 2, 2, 5},
    {1278, kToolRadio, 14032, 0, {1279, 1280, 1281, 0}, {0}, kAll, 2, 2, 6},
    {1282, kToolRadio, 14033, 0, {1283, 1284, 1285, 0}, {0}, kAll, 10, 10, 7},
};

// The top row, left to right.
constexpr ButtonSpec kTopRow[] = {
    {1286, kCheck, 10069, 0, {1287, 1288, 1289, 0}, {0}, kT, 2, 2, -1},
    {1290, kCheck, 10070, 0, {1291, 1292, 1294, 1293}, {0}, kT, 2, 2, -1},
    {1295, kCheck, 10071, 0, {1296, 1297, 1299, 1298}, {0}, kT, 2, 2, -1},
    {1300, kCheck, 10072, 0, {1301, 1302, 1303, 0}, {0}, kT, 10, 10, -1},
    {1304, kCheck, 10073, 0, {1305, 1306, 1307, 0}, {0}, kT | kS, 2, 2, -1},
    {1308, kCheck, 10074, 0, {1309, 1310, 1311, 0}, {0}, kT, 10, 10, -1},
    {1317, kPush, 10078, 0, {1318, 1319, 1321, 1320}, {0}, kT, 2, 2, -1},
    {1322, kPush, 10079, 0, {1323, 1324, 1326, 1325}, {0}, kT, 10, 10, -1},
    {1327, kPush, 10077, 12037, {1328, 1329, 1331, 1330}, {1369, 1370, 1372, 1371}, kT | kS, 2, 2, -1},
    {1312, kPush, 10076, 12038, {1313, 1314, 1316, 1315}, {1373, 1374, 1376, 1375}, kT | kS, 10, 10, -1},
    {1342, kPush, 10082, 0, {1343, 1344, 1346, 1345}, {0}, kT, 2, 2, -1},
    {2825, kPush, 10083, 0, {2826, 2827, 2830, 2829}, {0}, kT, 2, 2, -1},
    {2831, kPush, 10084, 0, {2832, 2833, 2835, 2834}, {0}, kT, 10, 10, -1},
    {1347, kPush, 14035, 0, {1348, 1349, 1351, 1350}, {0}, kT | kS, 2, 2, -1},
    {1352, kPush, 14034, 0, {1353, 1354, 1356, 1355}, {0}, kT | kS, 10, 10, -1},
};

// The bottom bar's buttons.
constexpr ButtonSpec kFitPageSpec{1357, kZoomRadio, 14008, 0, {1358, 1359, 1360, 0}, {0}, kAll, 2, 2, -1};
constexpr ButtonSpec kFitWidthSpec{1361, kZoomRadio, 14009, 0, {1362, 1363, 1364, 0}, {0}, kAll, 2, 2, -1};
constexpr ButtonSpec kStopSpec{1365, kPush, 14010, 0, {1366, 1367, 1368, 0}, {0}, kAll, 0, 0, -1};

std::uint32_t ModeClass(TRPR_ToolMode mode)
{
    if (TRPR_IsSeparationViewerMode(mode))
        return kV;
    if (TRPR_IsScreeningMode(mode))
        return kS;
    return kT;
}

std::string LoadString(unsigned id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

// A string of the table formatted with integer arguments.
std::string FormatCounts(unsigned id, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0)
{
    char out[512];
    std::snprintf(out, sizeof out, LoadString(id).c_str(), a, b, c);
    return out;
}

LRESULT EditorMouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && gEditorHooks.IsActive())
    {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (info && info->hwnd != gEditorWindow && info->hwnd != gStopWindow && info->hwnd != gPageViewWindow)
            return 1;
    }
    return CallNextHookEx(gEditorHooks.GetMouseHook(), code, wParam, lParam);
}

LRESULT EditorKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && gEditorHooks.IsActive())
    {
        const bool up = (static_cast<std::uint64_t>(lParam) & 0x80000000u) != 0;
        if (wParam == VK_CONTROL)
            gEditorCtrlDown = !up;
        else if (wParam == VK_TAB && gEditorCtrlDown)
            return 1;
    }
    return CallNextHookEx(gEditorHooks.GetKeyHook(), code, wParam, lParam);
}

// Parses the whole text as a number (blanks around allowed); 0 when it is not one.
double ParseNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin)
        return 0.0;
    while (*end == ' ')
        ++end;
    return *end ? 0.0 : value;
}
}  // namespace

// --- construction ---

TRPR_TrapEditorDialog::TRPR_TrapEditorDialog(TRPR_ToolMode toolMode, TINF_ObjectsAtXYInterface* objectsAtXY,
                                             TINF_PagePropertiesInterface* screeningQueries)
    : m_ToolMode(toolMode), m_ObjectsAtXY(objectsAtXY), m_ScreeningQueries(screeningQueries)
{
    m_UndoType = -1;
    m_RedoType = -1;
    m_LastMagnification = 1.0;
    gCurrentEditor = this;
    ADMW_AcquireIconSuite();
}

TRPR_TrapEditorDialog::~TRPR_TrapEditorDialog()
{
    if (m_Rendering)
        SetRendering(false);
    ForgetBlinking();
    CancelCloseRequest();
    if (m_CloseCallback)
        PDFL_CorCall9(m_CloseCallback);
    m_Buttons.clear();
    m_PageView.reset();
    if (gCurrentEditor == this)
        gCurrentEditor = nullptr;
    ADMW_ReleaseIconSuite();
}

TRPR_TrapEditorDialog* TRPR_TrapEditorDialog::GetCurrent() { return gCurrentEditor; }

void TRPR_TrapEditorDialog::RegisterResource()
{
    // Every button is an item of the resource, replaced by a picture button at Init.
    std::vector<ADM_ItemTemplate> items;
    auto add = [&](std::int32_t id, const char* type, ADM_Rect r) { items.push_back({id, type, r, "", 0}); };
    add(kPageViewItem, kADMUserType, ADM_Rect{30, 32, 587, 421});
    add(kStatusItem, kADMTextStaticType, ADM_Rect{200, 438, 580, 452});
    add(kMagnificationItem, kADMTextEditPopupType, ADM_Rect{30, 436, 100, 456});
    add(kHorizontalScrollItem, kScrollbarType, ADM_Rect{30, 421, 587, 434});
    add(kVerticalScrollItem, kScrollbarType, ADM_Rect{587, 32, 600, 421});
    add(kUnusedItem1, kADMUserType, ADM_Rect{0, 0, 1, 1});
    add(kUnusedItem2, kADMUserType, ADM_Rect{0, 0, 1, 1});
    for (const ButtonSpec& spec : kLeftColumn)
        add(spec.item, kADMUserType, ADM_Rect{0, 0, 1, 1});
    for (const ButtonSpec& spec : kTopRow)
        add(spec.item, kADMUserType, ADM_Rect{0, 0, 1, 1});
    for (const ButtonSpec* spec : {&kFitPageSpec, &kFitWidthSpec, &kStopSpec})
        add(spec->item, kADMUserType, ADM_Rect{0, 0, 1, 1});
    ADM_Model& model = ADM_GetModel();
    if (model.resources.count(kResourceID))
        return;
    ADM_DialogTemplate resource;
    resource.width = 600;
    resource.height = 460;
    resource.items = std::move(items);
    model.AddDialogResource(kResourceID, std::move(resource));
}

bool TRPR_TrapEditorDialog::IsTrapMode() const { return ModeClass(m_ToolMode) == kT; }

bool TRPR_TrapEditorDialog::IsEditorMode() const
{
    return IsTrapMode() && (m_ToolMode & (TRPR_kTrapEditorMode | TRPR_kAdvTrapEditorMode)) != 0;
}

ADMW_RolloverButton* TRPR_TrapEditorDialog::Button(std::int32_t item) const
{
    auto found = m_Buttons.find(item);
    return found == m_Buttons.end() ? nullptr : found->second.get();
}

ADMItemRef TRPR_TrapEditorDialog::GetButtonItem(std::int32_t item) const
{
    ADMW_RolloverButton* button = Button(item);
    return button ? button->GetItemRef() : nullptr;
}

bool TRPR_TrapEditorDialog::IsChecked(std::int32_t item) const
{
    ADMW_RolloverButton* button = Button(item);
    return button && button->IsChecked();
}

void TRPR_TrapEditorDialog::SetChecked(std::int32_t item, bool checked)
{
    if (ADMW_RolloverButton* button = Button(item))
        button->SetChecked(checked);
}

void TRPR_TrapEditorDialog::EnableButton(std::int32_t item, bool enable)
{
    if (ADMW_RolloverButton* button = Button(item))
        button->SetEnabled(enable);
}

bool TRPR_TrapEditorDialog::IsButtonEnabled(std::int32_t item) const
{
    ADMW_RolloverButton* button = Button(item);
    return button && button->IsEnabled();
}

std::int32_t TRPR_TrapEditorDialog::AddToolButton(std::int32_t item, bool shown, unsigned tipId,
                                                  const ADM_Rect& bounds, std::int32_t gap, std::int32_t mode,
                                                  ADMW_RolloverButtonGroup* group, const std::int32_t pictures[4])
{
    if (ADMItemRef resourceItem = GetItem(item))
        ADM_DialogDestroyItem(fDialog, resourceItem);
    if (!shown)
        return 0;
    auto button = std::make_unique<ADMW_RolloverButton>(mode, group);
    // The button takes the resource item's number, as the dialog's items are addressed by it.
    button->Create(fDialog, bounds, item);
    const std::int32_t size = bounds.Width();
    for (int i = 0; i < 4; ++i)
    {
        const std::int32_t picture = pictures[i] ? pictures[i] : pictures[0];
        button->SetIcon(static_cast<ADMW_RolloverButton::Icon>(i), ADM_IconCreate(picture, size, size));
    }
    ADM_ItemSetTipString(button->GetItemRef(), LoadString(tipId).c_str());
    ADM_ItemEnableTip(button->GetItemRef(), true);
    ADM_ItemShow(button->GetItemRef(), true);
    // Initialised already: the dialog manager must not run it again once the dialog is made.
    ADM_ItemSetInitProc(button->GetItemRef(), nullptr);
    m_Buttons[item] = std::move(button);
    return size + gap;
}

namespace
{
std::int32_t RolloverMode(ButtonKind kind)
{
    switch (kind)
    {
    case kToolRadio:
    case kZoomRadio:
        return 3;
    case kCheck:
        return 1;
    default:
        return 0;
    }
}
}  // namespace

void TRPR_TrapEditorDialog::AddLeftColumn()
{
    const bool screening = ModeClass(m_ToolMode) == kS;
    std::int32_t y = m_TopBarHeight + 2;
    for (const ButtonSpec& spec : kLeftColumn)
    {
        const bool shown = (spec.modes & ModeClass(m_ToolMode)) != 0;
        const std::int32_t gap = screening ? spec.screeningGap : spec.gap;
        y += AddToolButton(spec.item, shown, spec.tip, ADM_Rect{2, y, 2 + kLeftButtonSize, y + kLeftButtonSize}, gap,
                           RolloverMode(spec.kind), &m_ToolGroup, spec.pictures);
    }
    m_LeftColumnBottom = y;
}

void TRPR_TrapEditorDialog::AddTopRow()
{
    const bool screening = ModeClass(m_ToolMode) == kS;
    std::int32_t x = 32;
    for (const ButtonSpec& spec : kTopRow)
    {
        const bool shown = (spec.modes & ModeClass(m_ToolMode)) != 0;
        unsigned tip = screening && spec.screeningTip ? spec.screeningTip : spec.tip;
        if (spec.item == kPropertiesItem && (m_ToolMode & 0xFFu) == TRPR_kTrapViewerMode)
            tip = 10075;
        const std::int32_t* pictures = screening && spec.screeningPictures[0] ? spec.screeningPictures : spec.pictures;
        x += AddToolButton(spec.item, shown, tip, ADM_Rect{x, 2, x + kTopButtonSize, 2 + kTopButtonSize},
                           screening ? spec.screeningGap : spec.gap, RolloverMode(spec.kind), nullptr, pictures);
    }
    m_TopRowRight = x;
}

std::int32_t TRPR_TrapEditorDialog::Init()
{
    ADMW_ResetResourceContext();
    AddCallback(GLIB_NEW GLIB_Callback<TRPR_TrapEditorDialog, TRPR_MagnificationMsg>(
        this, &TRPR_TrapEditorDialog::OnMagnificationMsg));
    AddCallback(
        GLIB_NEW GLIB_Callback<TRPR_TrapEditorDialog, TRPR_PanZoomMsg>(this, &TRPR_TrapEditorDialog::OnPanZoomMsg));
    if (IsTrapMode())
    {
        AddCallback(GLIB_NEW GLIB_Callback<TRPR_TrapEditorDialog, TRPR_DebugTrapMsg>(
            this, &TRPR_TrapEditorDialog::OnDebugTrapMsg));
        AddCallback(GLIB_NEW GLIB_Callback<TRPR_TrapEditorDialog, TRPR_UpdateTrapPathMsg>(
            this, &TRPR_TrapEditorDialog::OnUpdateTrapPathMsg));
    }
    ADM_DialogShow(fDialog, false);

    m_LeftColumnWidth = 30;
    m_RightMargin = 0;
    m_TopBarHeight = TRPR_IsSeparationViewerMode(m_ToolMode) ? 5 : 32;

    ADMItemRef combo = GetItem(kMagnificationItem);
    if (combo)
    {
        ADMListRef list = ADM_ItemGetList(combo);
        const char* entries[] = {"12%",   "25%",   "50%",   "100%", "200%", "400%",
                                 "800%",  "1600%", "3200%", "6400%"};
        for (const char* text : entries)
            ADM_EntrySetText(ADM_ListInsertEntry(list, -1), text);
        ADM_EntrySetText(ADM_ListInsertEntry(list, -1), LoadString(kFitPageText).c_str());
        ADM_EntrySetText(ADM_ListInsertEntry(list, -1), LoadString(kFitWidthText).c_str());
        char text[32];
        std::snprintf(text, sizeof text, "%.0f%%", 100.0);
        ADM_ItemSetText(combo, text);
        m_ComboBounds = ADM_ItemGetBoundsRect(combo);
        m_BottomBarHeight = std::max(m_ComboBounds.Height(), 22) + 4;
    }

    AddToolButton(kFitPageSpec.item, true, kFitPageSpec.tip, ADM_Rect{0, 0, kBottomButtonSize, kBottomButtonSize}, 2,
                  3, &m_ZoomGroup, kFitPageSpec.pictures);
    AddToolButton(kFitWidthSpec.item, true, kFitWidthSpec.tip, ADM_Rect{0, 0, kBottomButtonSize, kBottomButtonSize},
                  2, 3, &m_ZoomGroup, kFitWidthSpec.pictures);
    AddToolButton(kStopSpec.item, true, kStopSpec.tip, ADM_Rect{0, 0, kBottomButtonSize, kBottomButtonSize}, 0, 0,
                  nullptr, kStopSpec.pictures);
    ADM_ItemShow(GetButtonItem(kStopItem), false);
    SetStatusText(std::string());

    Layout();
    if (ADMItemRef placeholder = GetItem(kPageViewItem))
    {
        const ADM_Rect area = ADM_ItemGetBoundsRect(placeholder);
        ADM_DialogDestroyItem(fDialog, placeholder);
        m_PageView = std::make_unique<TRPR_PageViewItem>(m_ToolMode);
        m_PageView->Create(fDialog, kPageViewItem, area, m_ObjectsAtXY, m_ScreeningQueries, GetDispatcher());
        ADM_ItemSetInitProc(m_PageView->GetItemRef(), nullptr);
    }
    AddLeftColumn();
    m_MinHeight = m_BottomBarHeight + m_LeftColumnBottom + 10;
    AddTopRow();
    for (std::int32_t unused : {kUnusedItem1, kUnusedItem2})
        if (ADMItemRef item = GetItem(unused))
            ADM_ItemShow(item, false);
    const std::int32_t comboMinimum =
        m_ComboBounds.right + (ModeClass(m_ToolMode) == kS ? 176 : 76);
    m_MinWidth = std::max(comboMinimum, m_TopRowRight + 10);

    for (std::int32_t bar : {kHorizontalScrollItem, kVerticalScrollItem})
        if (ADMItemRef item = GetItem(bar))
            ADM_ItemShow(item, true);
    SetBoundsRect(ADM_Rect{100, 100, 100 + m_MinWidth, 100 + m_MinHeight});
    Layout();

    if (TRPR_IsSeparationViewerMode(m_ToolMode))
    {
        SelectTool(kPanItem, kPanTool);
    }
    else
    {
        SelectTool(kSelectObjectItem, kSelectObjectTool);
        SendSeparationViewerMsg(false, false, false);
    }

    unsigned title = 12006;
    if (TRPR_IsSeparationViewerMode(m_ToolMode))
        title = 10065;
    else if (m_ToolMode & TRPR_kTrapViewerMode)
        title = 10064;
    else if (m_ToolMode & TRPR_kTrapEditorMode)
        title = 10063;
    else if (m_ToolMode & TRPR_kAdvTrapEditorMode)
        title = 10062;
    ADM_DialogSetText(fDialog, LoadString(title).c_str());

    EnableControls(false, false);
    SendMagnificationMsg();
    return 0;
}

void TRPR_TrapEditorDialog::Destroy() { OnClose(); }

void TRPR_TrapEditorDialog::OnClose()
{
    ForgetBlinking();
    if (m_PageView)
        m_PageView->Destroy();
}

bool TRPR_TrapEditorDialog::IsViewUsable() const
{
    return m_PageView && m_PageView->GetPageView().IsUsable();
}

void TRPR_TrapEditorDialog::SendPanZoom(bool refreshScrollBars)
{
    TRPR_PanZoomMsg message(GetVisiblePageRect(), false);
    message.refreshScrollBars = refreshScrollBars;
    GetDispatcher().Send(message);
}

// --- layout ---

void TRPR_TrapEditorDialog::Layout()
{
    if (!fDialog)
        return;
    const ADM_Rect bounds = GetBoundsRect();
    const std::int32_t w = bounds.Width();
    const std::int32_t h = bounds.Height();
    const std::int32_t bar = m_BottomBarHeight;
    if (ADMItemRef view = GetItem(kPageViewItem))
        ADM_ItemSetBoundsRect(view, ADM_Rect{m_LeftColumnWidth, m_TopBarHeight, w - kScrollBarThickness - m_RightMargin,
                                             h - bar - kScrollBarThickness});
    if (ADMItemRef horizontal = GetItem(kHorizontalScrollItem))
        ADM_ItemSetBoundsRect(horizontal, ADM_Rect{m_LeftColumnWidth, h - bar - kScrollBarThickness,
                                                   w - kScrollBarThickness - m_RightMargin, h - bar});
    if (ADMItemRef vertical = GetItem(kVerticalScrollItem))
        ADM_ItemSetBoundsRect(vertical, ADM_Rect{w - kScrollBarThickness - m_RightMargin, m_TopBarHeight,
                                                 w - m_RightMargin, h - bar - kScrollBarThickness});
    if (ADMItemRef combo = GetItem(kMagnificationItem))
    {
        const std::int32_t height = m_ComboBounds.Height();
        const std::int32_t top = h - bar + (bar - height) / 2 - 2;
        m_ComboBounds = ADM_Rect{30, top, 30 + m_ComboBounds.Width(), top + height};
        ADM_ItemSetBoundsRect(combo, m_ComboBounds);
    }
    const std::int32_t buttonTop = h - bar + (bar - kBottomButtonSize) / 2;
    if (ADMItemRef fitPage = GetButtonItem(kFitPageItem))
        ADM_ItemSetBoundsRect(fitPage, ADM_Rect{m_ComboBounds.right + 2, buttonTop, m_ComboBounds.right + 2 +
                                                kBottomButtonSize, buttonTop + kBottomButtonSize});
    if (ADMItemRef fitWidth = GetButtonItem(kFitWidthItem))
        ADM_ItemSetBoundsRect(fitWidth, ADM_Rect{m_ComboBounds.right + 26, buttonTop, m_ComboBounds.right + 26 +
                                                 kBottomButtonSize, buttonTop + kBottomButtonSize});
    LayoutStatusLine();
}

void TRPR_TrapEditorDialog::OnResized()
{
    Layout();
    if (m_PageState.page.IsValid() && m_PageView)
    {
        const ADM_Rect area = ADM_ItemGetBoundsRect(m_PageView->GetItemRef());
        m_PageView->SetViewSize(area.Width(), area.Height());
        SendPanZoom(true);
    }
}

void TRPR_TrapEditorDialog::Place(const ADM_Rect& bounds)
{
    SetBoundsRect(bounds);
    // Heard as the operator's resizing: the items are laid out again and the
    // place is the one the editor remembers and saves.
    if (fDialog)
        ADM_SendNotification(fDialog, nullptr, kADMBoundsChangedNotifier);
}

void TRPR_TrapEditorDialog::ReadPlacement(const GLOB_Object& dict)
{
    ADMW_ADMDialog::ReadPlacement(dict);
    if (fDialog)
        OnResized();
}

void TRPR_TrapEditorDialog::LayoutStatusLine()
{
    if (!fDialog)
        return;
    const ADM_Rect bounds = GetBoundsRect();
    const std::int32_t w = bounds.Width();
    const std::int32_t h = bounds.Height();
    const std::int32_t bar = m_BottomBarHeight;
    const std::int32_t buttonTop = h - bar + (bar - kBottomButtonSize) / 2;
    const std::int32_t stopLeft = w - kBottomButtonSize - 20;
    if (ADMItemRef stop = GetButtonItem(kStopItem))
        ADM_ItemSetBoundsRect(stop, ADM_Rect{stopLeft, buttonTop, stopLeft + kBottomButtonSize,
                                             buttonTop + kBottomButtonSize});
    if (ADMItemRef status = GetItem(kStatusItem))
    {
        const std::int32_t left = m_ComboBounds.right + 26 + kBottomButtonSize + 4;
        std::int32_t right = w - 20;
        if (m_Rendering)
            right -= kBottomButtonSize + 4;
        const std::int32_t height = std::max(1, ADM_ItemGetBoundsRect(status).Height());
        const std::int32_t top = h - bar + (bar - height) / 2;
        ADM_ItemSetBoundsRect(status, ADM_Rect{left, top, std::max(left, right), top + height});
    }
}

// --- notifications ---

void TRPR_TrapEditorDialog::Notify(ADMNotifierRef notifier)
{
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (m_Rendering)
    {
        if (!item && ADM_NotifierIsNotifierType(notifier, kCloseHitNotifier))
            SetCancelled(true);
        else if (item && item == GetButtonItem(kStopItem) &&
                 ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
            SetCancelled(true);
        return;
    }
    ADMW_ADMDialog::Notify(notifier);
    if (!item)
    {
        if (ADM_NotifierIsNotifierType(notifier, kCloseHitNotifier))
        {
            TRPR_TrapEditorCloseMsg message;
            GetDispatcher().Send(message);
        }
        else if (ADM_NotifierIsNotifierType(notifier, kActivateNotifier))
        {
            TRPR_TrapEditorActivatedMsg message;
            GetDispatcher().Send(message);
        }
        else if (ADM_NotifierIsNotifierType(notifier, kADMBoundsChangedNotifier))
            OnResized();
        return;
    }
    const bool userChanged = ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier);
    const std::int32_t id = ADM_ItemGetID(item);
    const bool scrollBar = id == kHorizontalScrollItem || id == kVerticalScrollItem;
    const bool intermediate = scrollBar && ADM_NotifierIsNotifierType(notifier, kIntermediateChangedNotifier);
    if (!userChanged && !intermediate)
        return;
    std::int32_t number = id;
    for (const auto& [buttonItem, button] : m_Buttons)
        if (button->GetItemRef() == item)
            number = buttonItem;
    OnItemChanged(number, intermediate);
}

TRPR_DisplayOptions TRPR_TrapEditorDialog::GetCheckedDisplayOptions() const
{
    TRPR_DisplayOptions options;
    if (!IsTrapMode())
        return options;
    for (std::uint32_t flag = 0; flag < TPDF_DisplayOptions::kFlagCount; ++flag)
        if (IsChecked(TRPR_kDisplayOptionItems[flag]))
            options.Set(flag);
    return options;
}

void TRPR_TrapEditorDialog::SendPerformOperation(std::int32_t type, const TRPR_DisplayOptions& options,
                                                 bool separate, bool prompt)
{
    TRPR_PerformOperationMsg message(type, options, separate, prompt);
    GetDispatcher().Send(message);
}

void TRPR_TrapEditorDialog::SetTool(std::int32_t tool)
{
    m_CurrentTool = tool;
    if (m_PageView)
        m_PageView->SetMode(static_cast<TRPR_PageViewMode>(tool));
    UpdateTrapButtons(m_PageState.page.IsValid());
}

void TRPR_TrapEditorDialog::SelectTool(std::int32_t item, std::int32_t tool)
{
    if (ADMW_RolloverButton* button = Button(item))
    {
        button->SetChecked(true);
        m_ToolGroup.SelectOnly(button);
    }
    SetTool(tool);
}

void TRPR_TrapEditorDialog::OnItemChanged(std::int32_t item, bool intermediate)
{
    for (const ButtonSpec& spec : kLeftColumn)
        if (spec.item == item)
        {
            SetTool(spec.tool);
            return;
        }
    const bool alt = (ADMW_GetModifierKeys() & ADMW_kAltKey) != 0;
    switch (item)
    {
    case kHighlightOverprintItem:
    case kHighlightTrapsItem:
        OnHighlightChanged(item);
        break;
    case kHideTrapsItem:
    case kHideTransparentItem:
        OnHideChanged(item);
        break;
    case kSeparationViewerItem:
        SendSeparationViewerMsg(IsChecked(kSeparationViewerItem), true, false);
        break;
    case kPropertiesItem:
    {
        TRPR_PropertiesEditorMsg message(IsChecked(kPropertiesItem));
        GetDispatcher().Send(message);
        break;
    }
    case kTrapPageItem:
        SendPerformOperation(11, GetCheckedDisplayOptions(), IsSeparationViewerChecked(), !alt);
        break;
    case kTrapSelectionItem:
        SendPerformOperation(10, GetCheckedDisplayOptions(), IsSeparationViewerChecked(), !alt);
        break;
    case kKeepAwayItem:
        SendPerformOperation(8, GetCheckedDisplayOptions(), IsSeparationViewerChecked(), !alt);
        break;
    case kDeleteAllItem:
    case kDeleteSelectedItem:
        if (TRPR_IsScreeningMode(m_ToolMode))
        {
            TRPR_DeleteScreensMsg message(item == kDeleteSelectedItem);
            GetDispatcher().Send(message);
        }
        else
        {
            TRPR_DeleteTrapsMsg message(GetCheckedDisplayOptions(), item == kDeleteSelectedItem);
            GetDispatcher().Send(message);
        }
        break;
    case kMergePathItem:
    case kDeletePathItem:
        OnPathEdit(item == kDeletePathItem);
        break;
    case kUndoItem:
    case kRedoItem:
    {
        TRPR_UndoRedoOperationMsg message(item == kUndoItem);
        GetDispatcher().Send(message);
        break;
    }
    case kFitPageItem:
    case kFitWidthItem:
    {
        TRPR_MagnificationMsg message(item == kFitPageItem ? TRPR_MagnificationMsg::kFitPage
                                                           : TRPR_MagnificationMsg::kFitWidth);
        GetDispatcher().Send(message);
        break;
    }
    case kMagnificationItem:
    {
        TRPR_MagnificationMsg message(GetMagnification());
        GetDispatcher().Send(message);
        break;
    }
    case kHorizontalScrollItem:
    case kVerticalScrollItem:
        OnScroll(item, intermediate);
        break;
    default:
        break;
    }
}

void TRPR_TrapEditorDialog::OnHighlightChanged(std::int32_t item)
{
    TRPR_DisplayOptions options = GetCheckedDisplayOptions();
    const TRPR_DisplayOptions& applied = m_PageState.displayOptions;
    using Flag = TPDF_DisplayOptions;
    if (item == kHighlightTrapsItem && options.Test(Flag::TrapsHighlighted) && options.Test(Flag::TrapsHidden))
    {
        options.Reset(Flag::TrapsHidden);
        SendPerformOperation(1, options, IsSeparationViewerChecked(), false);
        return;
    }
    const bool overprintOn = options.Test(Flag::OverprintedObjectsHighlighted);
    const bool trapsOn = options.Test(Flag::TrapsHighlighted);
    const bool overprintApplied = applied.Test(Flag::OverprintedObjectsHighlighted);
    const bool trapsApplied = applied.Test(Flag::TrapsHighlighted);
    if ((overprintOn && !overprintApplied) || (trapsOn && !trapsApplied) ||
        (trapsApplied && !trapsOn && overprintApplied && overprintOn))
        SendPerformOperation(1, options, false, false);
    else
        Redraw(false, false, false);
}

void TRPR_TrapEditorDialog::OnHideChanged(std::int32_t)
{
    TRPR_DisplayOptions options = GetCheckedDisplayOptions();
    using Flag = TPDF_DisplayOptions;
    if (options.Test(Flag::TrapsHighlighted) && options.Test(Flag::TrapsHidden))
        options.Reset(Flag::TrapsHighlighted);
    SendPerformOperation(1, options, IsSeparationViewerChecked(), false);
}

GRPH_Path TRPR_TrapEditorDialog::ClosedTrapPath(const GRPH_Path& path)
{
    GRPH_Path copy;
    copy.AppendPath(path);
    const int count = copy.GetOperatorCount();
    const std::int32_t last = count > 0 ? copy.GetOperator(count - 1) : -1;
    if (last != GRPH_PathOperator::ClosePath && last != GRPH_PathOperator::Rect)
        copy.AddOperator(GRPH_PathOperator::ClosePath);
    return copy;
}

void TRPR_TrapEditorDialog::OnPathEdit(bool erase)
{
    const GRPH_Path edited = m_PageView ? m_PageView->GetTrapPath() : GRPH_Path();
    TRPR_ApplyTrapPathEditMsg message(ClosedTrapPath(edited), erase);
    GetDispatcher().Send(message);
    if (m_PageView)
        m_PageView->ClearTrapPath();
}


// --- magnification ---

double TRPR_TrapEditorDialog::GetMagnification()
{
    std::string text = ADMW_GetItemText(fDialog, kMagnificationItem);
    double result = m_LastMagnification;
    if (text == LoadString(kFitPageText))
        result = -1.0;
    else if (text == LoadString(kFitWidthText))
        result = -2.0;
    else
    {
        double value = ParseNumber(text);
        if (value == 0.0 && !text.empty() && text.back() == '%')
            value = ParseNumber(text.substr(0, text.size() - 1));
        if (value != 0.0)
            result = std::clamp(value * 0.01, kMinMagnification, kMaxMagnification);
    }
    m_LastMagnification = result;
    return result;
}

void TRPR_TrapEditorDialog::OnMagnificationMsg(const TRPR_MagnificationMsg& message)
{
    const double m = message.magnification;
    if (m == TRPR_MagnificationMsg::kFitPage)
    {
        ADMW_SetItemText(fDialog, kMagnificationItem, LoadString(kFitPageText).c_str());
        SetChecked(kFitPageItem, true);
        SetChecked(kFitWidthItem, false);
    }
    else if (m == TRPR_MagnificationMsg::kFitWidth)
    {
        ADMW_SetItemText(fDialog, kMagnificationItem, LoadString(kFitWidthText).c_str());
        SetChecked(kFitWidthItem, true);
        SetChecked(kFitPageItem, false);
    }
    else
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f%%", 100.0 * std::clamp(m, kMinMagnification, kMaxMagnification));
        ADMW_SetItemText(fDialog, kMagnificationItem, text);
        SetChecked(kFitPageItem, false);
        SetChecked(kFitWidthItem, false);
    }
    if (m_PageState.page.IsValid() && m_PageView)
    {
        m_PageView->SetMagnification(m);
        SendPanZoom(true);
    }
}

void TRPR_TrapEditorDialog::SendMagnificationMsg()
{
    double value = 1.0;
    const HOST_Word document = XCHG_AVCall12();
    const HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    if (pageView)
    {
        const HOST_Word type = XCHG_AVCall111(pageView);
        if (type == 1)
            value = -1.0;
        else if (type == 2)
            value = -2.0;
        else
            value = static_cast<std::int32_t>(static_cast<std::uint32_t>(XCHG_AVCall110(pageView))) / 65536.0;
    }
    OnMagnificationMsg(TRPR_MagnificationMsg(value));
}

void TRPR_TrapEditorDialog::OnPanZoomMsg(const TRPR_PanZoomMsg& message)
{
    if (!message.intermediate)
        Redraw(false, false, false);
    if (message.refreshScrollBars)
        SyncScrollBars();
}

void TRPR_TrapEditorDialog::OnDebugTrapMsg(const TRPR_DebugTrapMsg& message)
{
    std::string text = std::string("Turn ") + (message.on ? "on " : "off ") + "trap debug mode ";
    if (!message.command.empty())
        text += "arg : " + message.command;
    SetStatusText(text);
}

void TRPR_TrapEditorDialog::OnUpdateTrapPathMsg(const TRPR_UpdateTrapPathMsg&) { UpdateTrapButtons(true); }

// --- enabling ---

void TRPR_TrapEditorDialog::EnableControls(bool enable, bool redrawCombo)
{
    if (!TRPR_IsSeparationViewerMode(m_ToolMode))
    {
        if (IsTrapMode())
        {
            EnableButton(kTrapPageItem, enable && IsEditorMode());
            EnableButton(kKeepAwayItem, enable && (m_ToolMode & TRPR_kAdvTrapEditorMode) != 0);
            for (std::int32_t item : {kSelectTrapItem, kSelectBorderItem, kEditTrapPathItem, kHighlightOverprintItem,
                                      kHighlightTrapsItem, kHideTrapsItem, kHideTransparentItem, kPropertiesItem})
                EnableButton(item, enable);
            EnableButton(kSelectObjectItem, enable);
        }
        else
        {
            bool foreignTraps = false;
            if (m_PageState.page.IsValid())
                foreignTraps = TPDF_HdagTools(m_PageState.page.GetPageObject()).IsTrapped();
            EnableButton(kSelectObjectItem, enable && !foreignTraps);
        }
        if (enable && !IsButtonEnabled(kSelectObjectItem) && m_CurrentTool == kSelectObjectTool)
        {
            SelectTool(kPanItem, kPanTool);
        }
        UpdateTrapButtons(enable);
        UpdateUndoRedoButtons(enable);
        EnableButton(kSeparationViewerItem, enable);
    }
    for (std::int32_t item : {kPanItem, kZoomInItem, kZoomOutItem, kFitPageItem, kFitWidthItem})
        EnableButton(item, enable);
    ADMW_EnableItem(fDialog, kMagnificationItem, enable, redrawCombo);
    UpdateScrollBarStates(enable);
}

void TRPR_TrapEditorDialog::UpdateUndoRedoButtons(bool enable)
{
    const bool allowed = enable && (IsEditorMode() || TRPR_IsScreeningMode(m_ToolMode));
    EnableButton(kUndoItem, allowed && m_UndoType != -1);
    EnableButton(kRedoItem, allowed && m_RedoType != -1);
}

bool TRPR_TrapEditorDialog::HasTraps() const
{
    return m_PageState.page.IsValid() && !TRPR_IsScreeningMode(m_ToolMode) &&
           TPDF_PageTrapInfo(m_PageState.page.GetPageObject()).HasTraps();
}

std::int32_t TRPR_TrapEditorDialog::EditedPathOperatorCount() const
{
    if (!m_PageView)
        return 0;
    const GRPH_Path& path = m_PageView->GetTrapPath();
    std::int32_t count = path.GetOperatorCount();
    if (count > 0)
    {
        const std::int32_t last = path.GetOperator(count - 1);
        if (last == GRPH_PathOperator::ClosePath || last == GRPH_PathOperator::Rect)
            --count;
    }
    return count;
}

void TRPR_TrapEditorDialog::UpdateTrapButtons(bool enable)
{
    const bool hasTraps = HasTraps();
    if (TRPR_IsScreeningMode(m_ToolMode))
    {
        EnableButton(kDeleteAllItem, enable && m_PageHasScreens);
        EnableButton(kDeleteSelectedItem,
                     enable && m_PageHasScreens && m_SelectionHasScreens && m_NumObjects > 0);
        return;
    }
    if (!IsTrapMode())
        return;
    const bool editing = enable && IsEditorMode();
    for (std::int32_t item : {kDeleteAllItem, kHighlightTrapsItem, kHideTrapsItem, kSelectTrapItem})
        EnableButton(item, enable && hasTraps);
    EnableButton(kDeleteSelectedItem, editing && hasTraps && m_NumTraps > 0);
    EnableButton(kTrapSelectionItem, editing && (m_NumObjects > 0 || m_NumTraps > 0 || m_NumBoundaries > 0));
    const bool pathEditing =
        enable && (m_ToolMode & TRPR_kAdvTrapEditorMode) != 0 && hasTraps && m_TrapPathEditable;
    EnableButton(kEditTrapPathItem, pathEditing);
    const bool pathReady = pathEditing && m_CurrentTool == kEditTrapPathTool && EditedPathOperatorCount() >= 3;
    EnableButton(kMergePathItem, pathReady);
    EnableButton(kDeletePathItem, pathReady);
    if (!enable)
        return;
    if (!pathEditing && m_CurrentTool == kEditTrapPathTool)
    {
        SelectTool(kSelectTrapItem, kSelectTrapTool);
    }
    if (!hasTraps && m_CurrentTool == kSelectTrapTool)
    {
        SelectTool(kSelectBorderItem, kSelectBorderTool);
    }
}

void TRPR_TrapEditorDialog::UpdateScrollBarStates(bool enable)
{
    bool horizontal = false;
    bool vertical = false;
    if (IsViewUsable())
    {
        const TRPR_PageView& view = m_PageView->GetPageView();
        horizontal = enable && view.GetMagnification() > view.GetFitWidthZoom();
        vertical = enable && view.GetMagnification() > view.GetFitHeightZoom();
    }
    ADMW_EnableItem(fDialog, kHorizontalScrollItem, horizontal, false);
    ADMW_EnableItem(fDialog, kVerticalScrollItem, vertical, false);
}

namespace
{
void SetScrollBar(ADMItemRef bar, double minimum, double maximum, double value, double small, double large)
{
    if (!bar)
        return;
    ADM_ItemSetMinFloatValue(bar, static_cast<float>(minimum));
    ADM_ItemSetMaxFloatValue(bar, static_cast<float>(maximum));
    ADM_ItemSetFloatValue(bar, static_cast<float>(value));
    // The steps of the bar: the dialog manager of this platform keeps none.
    static_cast<void>(small);
    static_cast<void>(large);
}

void CheckRotation(std::int32_t rotation)
{
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270)
        GLIB_LogMessage(GLIB_LOG_FATAL, ("Unexpected page rotation " + std::to_string(rotation)).c_str(),
                        "TRPR_TrapEditorDialog", __LINE__);
}
}  // namespace

void TRPR_TrapEditorDialog::SyncScrollBars()
{
    if (!IsViewUsable())
        return;
    const TRPR_PageView& view = m_PageView->GetPageView();
    const double zoom = view.GetMagnification();
    const double small = (zoom > 32 ? 64.0 : 20.0) / zoom;
    const GRPH_Rect& page = view.GetPageRect();
    const GRPH_Rect visible = view.GetVisiblePageRect();
    const double cx = (visible.x0 + visible.x1) / 2;
    const double cy = (visible.y0 + visible.y1) / 2;
    const double w = visible.x1 - visible.x0;
    const double h = visible.y1 - visible.y0;
    ADMItemRef horizontal = GetItem(kHorizontalScrollItem);
    ADMItemRef vertical = GetItem(kVerticalScrollItem);
    const std::int32_t rotation = view.GetRotation();
    CheckRotation(rotation);
    switch (rotation)
    {
    case 0:
        SetScrollBar(horizontal, page.x0, page.x1, cx, small, w);
        SetScrollBar(vertical, page.y0, page.y1, page.y1 - cy, small, h);
        break;
    case 90:
        SetScrollBar(horizontal, page.y0, page.y1, cy, small, h);
        SetScrollBar(vertical, page.x0, page.x1, cx, small, w);
        break;
    case 180:
        SetScrollBar(horizontal, page.x0, page.x1, page.x1 - cx, small, w);
        SetScrollBar(vertical, page.y0, page.y1, cy, small, h);
        break;
    default:
        SetScrollBar(horizontal, page.y0, page.y1, page.y1 - cy, small, h);
        SetScrollBar(vertical, page.x0, page.x1, page.x1 - cx, small, w);
        break;
    }
    UpdateScrollBarStates(true);
}

void TRPR_TrapEditorDialog::OnScroll(std::int32_t item, bool intermediate)
{
    if (!IsViewUsable())
        return;
    const TRPR_PageView& view = m_PageView->GetPageView();
    const GRPH_Rect& page = view.GetPageRect();
    const GRPH_Rect visible = view.GetVisiblePageRect();
    GRPH_Point centre((visible.x0 + visible.x1) / 2, (visible.y0 + visible.y1) / 2);
    const double value = ADMW_GetItemFloatValue(fDialog, item);
    const bool horizontal = item == kHorizontalScrollItem;
    const std::int32_t rotation = view.GetRotation();
    CheckRotation(rotation);
    switch (rotation)
    {
    case 0:
        horizontal ? centre.x = value : centre.y = page.y1 - value;
        break;
    case 90:
        horizontal ? centre.y = value : centre.x = value;
        break;
    case 180:
        horizontal ? centre.x = page.x1 - value : centre.y = value;
        break;
    default:
        horizontal ? centre.y = page.y1 - value : centre.x = page.x1 - value;
        break;
    }
    if (intermediate)
    {
        m_PageView->PreviewScrollTo(centre);
        RepaintNow();
        return;
    }
    m_PageView->SetPanning(false);
    m_PageView->SetCenter(centre);
    SendPanZoom(false);
}

// --- texts ---

void TRPR_TrapEditorDialog::SetStatusText(const std::string& text)
{
    ADMItemRef status = GetItem(kStatusItem);
    if (!status)
        return;
    ADM_ItemSetText(status, text.c_str());
    std::int32_t width = static_cast<std::int32_t>(text.size()) * 6;
    if (HWND window = ADM_ItemGetWindowRef(status))
    {
        if (HDC dc = GetDC(window))
        {
            SIZE size{};
            if (GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size))
                width = static_cast<std::int32_t>(size.cx);
            ReleaseDC(window, dc);
        }
    }
    const bool tooWide = width > ADM_ItemGetBoundsRect(status).Width();
    ADM_ItemSetTipString(status, tooWide ? text.c_str() : "");
    ADM_ItemEnableTip(status, tooWide);
}

std::string TRPR_TrapEditorDialog::SelectionSummary() const
{
    static constexpr unsigned kTable[3][3][3] = {
        {{0, 10091, 10092}, {10093, 10094, 10095}, {10096, 10097, 10098}},
        {{14036, 10099, 10100}, {10101, 10102, 10103}, {10104, 10105, 10106}},
        {{14037, 10107, 10108}, {10109, 10110, 10111}, {10112, 10113, 10114}},
    };
    auto classOf = [](std::int32_t n) { return n <= 0 ? 0 : n == 1 ? 1 : 2; };
    const unsigned id = kTable[classOf(m_NumObjects)][classOf(m_NumTraps)][classOf(m_NumBoundaries)];
    if (id == 0)
        return std::string();
    std::int32_t counts[3] = {0, 0, 0};
    int n = 0;
    for (std::int32_t value : {m_NumObjects, m_NumTraps, m_NumBoundaries})
        if (value > 0)
            counts[n++] = value;
    return FormatCounts(id, counts[0], counts[1], counts[2]);
}

std::string TRPR_TrapEditorDialog::ResultText(const TINF_OperationResults& results) const
{
    const std::int32_t type = results.GetInteger(TINF_KeyOpType, -1);
    switch (type)
    {
    case 5:
    {
        const std::int32_t n = results.GetInteger(TINF_KeyNumTrapsDeleted, 0);
        return FormatCounts(n == 1 ? 10117 : 10116, n);
    }
    case 6:
        return LoadString(10115);
    case 8:
    {
        const std::int32_t n = results.GetInteger(TINF_KeyNumTrapped, 0);
        return FormatCounts(n == 1 ? 10118 : 10119, n);
    }
    case 10:
    case 11:
    {
        const std::int32_t t = results.GetInteger(TINF_KeyNumTrapped, 0);
        const std::int32_t o = results.GetInteger(TINF_KeyNumSetToOverprint, 0);
        const unsigned base = t == 1 ? 10088 : 10085;
        return FormatCounts(base + (o == 0 ? 0 : o == 1 ? 1 : 2), t, o);
    }
    case 16:
        return LoadString(12040);
    case 17:
        return LoadString(12039);
    default:
        return SelectionSummary();
    }
}

std::string TRPR_TrapEditorDialog::OperationTypeName(std::int32_t type)
{
    if (type == 18 || type < -1 || type > 19)
    {
        GLIB_LogMessage(GLIB_LOG_FATAL, ("Unexpected operation type" + std::to_string(type)).c_str(),
                        "TRPR_TrapEditorDialog", __LINE__);
        return std::string();
    }
    switch (type)
    {
    case 0: return LoadString(14040);
    case 5: return LoadString(10120);
    case 6: return LoadString(10121);
    case 7: return LoadString(10122);
    case 8: return LoadString(10123);
    case 10: return LoadString(10125);
    case 11: return LoadString(10126);
    case 14: return LoadString(12041);
    case 15: return LoadString(12042);
    case 16: return LoadString(12043);
    case 17: return LoadString(12044);
    default: return std::string();
    }
}

void TRPR_TrapEditorDialog::SetUndoRedoTips()
{
    char text[512];
    std::snprintf(text, sizeof text, LoadString(kUndoTip).c_str(), OperationTypeName(m_UndoType).c_str());
    if (ADMItemRef undo = GetButtonItem(kUndoItem))
        ADM_ItemSetTipString(undo, text);
    std::snprintf(text, sizeof text, LoadString(kRedoTip).c_str(), OperationTypeName(m_RedoType).c_str());
    if (ADMItemRef redo = GetButtonItem(kRedoItem))
        ADM_ItemSetTipString(redo, text);
}

void TRPR_TrapEditorDialog::ShowProcessingText(bool on)
{
    SetStatusText(on ? LoadString(kProcessingText) : SelectionSummary());
}

// --- updates ---

void TRPR_TrapEditorDialog::UpdateFromResults(const GRPH_Point& centre, std::int32_t rotation,
                                              const TINF_PageState& pageState,
                                              const TPDF_SeparatedPage& separatedPage,
                                              const TRPR_SeparationList& separationList, std::int32_t undoType,
                                              std::int32_t redoType, const TINF_OperationResults& results,
                                              bool deferRedraw)
{
    const bool displayOnly = results.GetInteger(TINF_KeyOpType, -1) == 2 &&
                             pageState.displayOptions == m_PageState.displayOptions;
    m_PageState = pageState;
    m_SeparatedPage = separatedPage;
    m_SeparationList = separationList;
    m_UndoType = undoType;
    m_RedoType = redoType;
    m_Results = results;
    if (displayOnly)
        return;
    SyncDisplayOptions();
    const bool valid = m_PageState.page.IsValid();
    GRPH_Rect pageRect;
    if (valid)
    {
        EnableControls(true, false);
        const CPDF_Page page = m_PageState.page.GetPageObject();
        pageRect = page.GetMediaBox();
        pageRect.Intersect(page.GetBleedBox());
        pageRect.Intersect(page.GetCropBox());
    }
    else
        EnableControls(false, false);
    if (m_PageView)
    {
        if (valid)
            m_PageView->SetUp(centre, GetMagnification(), pageRect, rotation);
        else
            m_PageView->Clear();
    }
    Redraw(deferRedraw, false, false);
    SetStatusText(ResultText(m_Results));
    SetUndoRedoTips();
    SyncScrollBars();
}

void TRPR_TrapEditorDialog::SetSelection(const TPDF_PageReference& selectionPage, std::int32_t numObjects,
                                         std::int32_t numTraps, std::int32_t numBoundaries, bool trapEditable,
                                         bool noRefresh, bool blink, bool pageHasScreens, bool selectionHasScreens)
{
    m_SelectionPage = selectionPage;
    m_NumObjects = numObjects;
    m_NumTraps = numTraps;
    m_NumBoundaries = numBoundaries;
    m_TrapPathEditable = numTraps == 1 && numObjects == 0 && numBoundaries == 0 && trapEditable;
    m_PageHasScreens = pageHasScreens;
    m_SelectionHasScreens = selectionHasScreens;
    if (noRefresh)
        return;
    const bool enable = m_PageState.page.IsValid();
    UpdateUndoRedoButtons(enable);
    UpdateTrapButtons(enable);
    Redraw(false, true, false);
    SetStatusText(SelectionSummary());
    if (blink)
        StartBlinking();
    else
        StopBlinking();
}

void TRPR_TrapEditorDialog::StartBlinking()
{
    if (m_BlinkTimer || !m_PageView || !m_PageView->GetItemRef())
        return;
    m_BlinkTimer = ADM_ItemCreateTimer(m_PageView->GetItemRef(), kBlinkMilliseconds, 0, &BlinkTick, &BlinkAbort);
}

void TRPR_TrapEditorDialog::StopBlinking()
{
    if (!m_BlinkTimer)
        return;
    const std::int32_t timer = m_BlinkTimer;
    m_BlinkTimer = 0;
    if (m_PageView && m_PageView->GetItemRef())
        ADM_ItemAbortTimer(m_PageView->GetItemRef(), timer);
}

// The timer ends with the page view item: no repaint, the cache shows the
// highlight steadily again.
void TRPR_TrapEditorDialog::ForgetBlinking()
{
    if (!m_BlinkTimer)
        return;
    m_BlinkTimer = 0;
    m_BlinkPhase = false;
    if (TRPR_Render* cache = TRPR_Render::GetInstance())
        cache->SetBlinkPhase(false);
}

// Each tick shows the highlighted group in the phase, flips the phase and
// paints at once; the timer runs on until it is aborted.
bool TRPR_TrapEditorDialog::BlinkTick(ADMItemRef, std::int32_t)
{
    TRPR_TrapEditorDialog* editor = GetCurrent();
    if (!editor)
        return false;
    if (TRPR_Render* cache = TRPR_Render::GetInstance())
        cache->SetBlinkPhase(editor->m_BlinkPhase);
    editor->m_BlinkPhase = !editor->m_BlinkPhase;
    editor->RepaintNow();
    return true;
}

// The blinking ends with the group shown.
void TRPR_TrapEditorDialog::BlinkAbort(ADMItemRef, std::int32_t, std::int32_t)
{
    TRPR_TrapEditorDialog* editor = GetCurrent();
    if (!editor)
        return;
    editor->m_BlinkPhase = false;
    if (TRPR_Render* cache = TRPR_Render::GetInstance())
        cache->SetBlinkPhase(false);
    editor->RepaintNow();
}

void TRPR_TrapEditorDialog::SetPage(const TPDF_PageReference& viewPage)
{
    m_ViewPage = viewPage;
    Redraw(false, false, false);
}

void TRPR_TrapEditorDialog::SetSeparationList(const TRPR_SeparationList& list)
{
    m_SeparationList = list;
    Redraw(false, true, false);
}

void TRPR_TrapEditorDialog::SetViewRect(const GRPH_Point& centre, bool preview)
{
    if (!m_PageView)
        return;
    if (preview)
    {
        const GRPH_Point old = m_PageView->GetPageView().GetCenter();
        m_PageView->PreviewScrollTo(centre);
        m_PageView->GetPageView().SetCenter(centre);
        SyncScrollBars();
        m_PageView->GetPageView().SetCenter(old);
        return;
    }
    m_PageView->SetCenter(centre);
    Redraw(false, false, false);
    SyncScrollBars();
}

void TRPR_TrapEditorDialog::SetRotation(std::int32_t degrees)
{
    if (m_PageView)
        m_PageView->SetRotation(degrees);
    Redraw(false, false, false);
    SyncScrollBars();
}

GRPH_Rect TRPR_TrapEditorDialog::GetVisiblePageRect() const
{
    return IsViewUsable() ? m_PageView->GetPageView().GetVisiblePageRect() : GRPH_Rect();
}

void TRPR_TrapEditorDialog::SyncDisplayOptions()
{
    if (!IsTrapMode())
        return;
    for (std::uint32_t flag = 0; flag < TPDF_DisplayOptions::kFlagCount; ++flag)
    {
        const std::int32_t item = TRPR_kDisplayOptionItems[flag];
        SetChecked(item, IsChecked(item) && m_PageState.displayOptions.Test(flag));
    }
}

void TRPR_TrapEditorDialog::SendSeparationViewerMsg(bool on, bool follow, bool setButton)
{
    TRPR_SeparationViewerMsg message(on);
    GetDispatcher().Send(message);
    if (setButton)
        SetChecked(kSeparationViewerItem, on);
    if (follow && on && !m_SeparatedPage.IsValid())
        SendPerformOperation(4, GetCheckedDisplayOptions(), true, false);
    else if (follow)
        Redraw(false, false, false);
}

void TRPR_TrapEditorDialog::SendPropertiesEditorMsg(bool on)
{
    TRPR_PropertiesEditorMsg message(on);
    GetDispatcher().Send(message);
    SetChecked(kPropertiesItem, on);
}

bool TRPR_TrapEditorDialog::IsSeparationViewerChecked() const
{
    return TRPR_IsSeparationViewerMode(m_ToolMode) || IsChecked(kSeparationViewerItem);
}

// --- rendering and progress ---

void TRPR_TrapEditorDialog::Redraw(bool deferred, bool quietSeparations, bool noHighlights)
{
    if (m_ClosePending)
        return;
    ADMItemRef view = m_PageView ? m_PageView->GetItemRef() : nullptr;
    if (deferred)
    {
        if (view)
        {
            ADM_ItemInvalidate(view);
            m_PageView->SetPanZoomPending(true);
        }
        return;
    }
    XCHG_CursorGuard wait(true);
    SetStatusText(LoadString(kRenderingText));

    bool separations = false;
    bool startedRendering = false;
    if (quietSeparations)
        separations = IsSeparationViewerChecked() && m_SeparatedPage.IsValid();
    else if (IsSeparationViewerChecked() && m_SeparatedPage.IsValid())
    {
        SetRendering(true);
        startedRendering = true;
        separations = !IsCancelled();
        if (!separations)
        {
            SetRendering(false);
            startedRendering = false;
        }
    }
    const bool highlight = !noHighlights && (IsChecked(kHighlightOverprintItem) || IsChecked(kHighlightTrapsItem));
    // The highlights are the display page's overlay: the page it was made
    // with holds the highlight shapes in grey, the display page itself is
    // the page's content.
    const TPDF_PageReference highlightPage = highlight ? m_PageState.displayPage.GetSource() : TPDF_PageReference();
    const bool anySelected = m_NumObjects > 0 || m_NumTraps > 0 || m_NumBoundaries > 0;
    const TPDF_PageReference selectionPage = anySelected ? m_SelectionPage : TPDF_PageReference();
    bool rendered = true;
    TRPR_Render* cache = IsViewUsable() ? TRPR_Render::GetInstance() : nullptr;
    if (cache)
    {
        if (separations)
        {
            std::vector<TRPR_Render::Separation> wanted(m_SeparationList.begin(), m_SeparationList.end());
            rendered = cache->RenderSeparations(m_PageView->GetPageView(), m_SeparatedPage, wanted, highlightPage,
                                                selectionPage, m_ViewPage, IsChecked(kHighlightOverprintItem),
                                                IsChecked(kHighlightTrapsItem));
            if (startedRendering && IsCancelled())
                m_SeparationList.assign(wanted.begin(), wanted.end());
        }
        else
            rendered = cache->RenderComposite(m_PageView->GetPageView(), ShownPage(), highlightPage,
                                              selectionPage, m_ViewPage, IsChecked(kHighlightOverprintItem),
                                              IsChecked(kHighlightTrapsItem));
    }
    if (startedRendering)
    {
        SetRendering(false);
        if (IsCancelled())
        {
            TRPR_VisibleSeparationsMsg message(m_SeparationList);
            GetDispatcher().Send(message);
        }
    }
    if (!rendered)
    {
        ADMW_AlertErrorID(kRenderFailedText);
        RequestClose();
    }
    SetStatusText(SelectionSummary());
    if (view)
        ADM_ItemInvalidate(view);
}

const TPDF_PageReference& TRPR_TrapEditorDialog::ShownPage()
{
    const TPDF_DisplayPageReference& display = m_PageState.displayPage;
    if (!m_PageState.page.IsValid() || !display.IsValid())
        return m_PageState.page;
    // A display page keeps its serial number for as long as it shows the
    // same content, so the cache draws it again only when it changed.
    if (display.GetSerial() != m_ShownSerial)
    {
        m_ShownPage = TPDF_PageReference(display.GetDoc(), display.GetPageIndex());
        m_ShownSerial = display.GetSerial();
    }
    return m_ShownPage;
}

void TRPR_TrapEditorDialog::RequestClose()
{
    if (m_ClosePending || !fDialog)
        return;
    if (!m_CloseCallback)
        m_CloseCallback = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&CloseOnIdle));
    XCHG_AVCall39(m_CloseCallback, this, 0);
    m_ClosePending = true;
}

void TRPR_TrapEditorDialog::CancelCloseRequest()
{
    if (!m_ClosePending)
        return;
    XCHG_AVCall40(m_CloseCallback, this);
    m_ClosePending = false;
}

void TRPR_TrapEditorDialog::CloseOnIdle(void* clientData)
{
    PDFL_GuardHostCallback("TRPR_TrapEditorDialog", "CloseOnIdle", [clientData] {
        auto* editor = static_cast<TRPR_TrapEditorDialog*>(clientData);
        ADMDialogRef dialog = editor->fDialog;
        editor->CancelCloseRequest();
        // The plug-in may destroy the editor inside this notification.
        if (dialog)
            ADM_SendNotification(dialog, nullptr, kCloseHitNotifier);
    });
}

void TRPR_TrapEditorDialog::SetRendering(bool on)
{
    m_Rendering = on;
    if (m_PageView && m_PageView->GetItemRef())
    {
        ADM_ItemEnable(m_PageView->GetItemRef(), !on);
        m_PageView->SetSuspended(on);
    }
    LayoutStatusLine();
    if (ADMItemRef stop = GetButtonItem(kStopItem))
    {
        ADM_ItemShow(stop, on);
        ADM_ItemInvalidate(stop);
    }
    EnableControls(!on, true);
    if (on)
    {
        gEditorWindow = fDialog ? GetWindowRef() : nullptr;
        gStopWindow = GetButtonItem(kStopItem) ? ADM_ItemGetWindowRef(GetButtonItem(kStopItem)) : nullptr;
        gPageViewWindow = GetItem(kPageViewItem) ? ADM_ItemGetWindowRef(GetItem(kPageViewItem)) : nullptr;
        gEditorCtrlDown = false;
        gEditorHooks.Start();
        if (TRPR_Render* cache = TRPR_Render::GetInstance())
            cache->SetCallbacks(this, [] {
                if (TRPR_TrapEditorDialog* editor = TRPR_TrapEditorDialog::GetCurrent())
                    editor->RepaintNow();
            });
        SetCancelled(false);
    }
    else
    {
        if (TRPR_Render* cache = TRPR_Render::GetInstance())
            cache->SetCallbacks(nullptr, std::function<void()>());
        gEditorHooks.End();
        gEditorWindow = gStopWindow = gPageViewWindow = nullptr;
        if (fDialog)
            ADM_DialogUpdate(fDialog);
    }
}

void TRPR_TrapEditorDialog::RepaintNow()
{
    if (!m_PageView || !m_PageView->GetItemRef())
        return;
    ADMItemRef view = m_PageView->GetItemRef();
    const bool suspended = m_PageView->IsSuspended();
    const bool panning = m_PageView->IsPanning();
    const bool pending = m_PageView->IsPanZoomPending();
    ADM_ItemEnable(view, true);
    m_PageView->SetSuspended(false);
    m_PageView->SetPanning(false);
    m_PageView->SetPanZoomPending(false);
    ADM_ItemInvalidate(view);
    ADM_ItemUpdate(view);
    m_PageView->SetSuspended(suspended);
    m_PageView->SetPanning(panning);
    m_PageView->SetPanZoomPending(pending);
    ADM_ItemEnable(view, !suspended);
}

bool TRPR_TrapEditorDialog::ReportProgress(double fraction)
{
    char text[512];
    if (m_RunningOperations)
    {
        if (m_CurrentGroup < m_OperationGroups.size())
        {
            const auto& group = m_OperationGroups[m_CurrentGroup];
            const double size = static_cast<double>(std::max<std::size_t>(1, group.size()));
            const int percent = static_cast<int>((fraction + static_cast<double>(m_IndexInGroup)) / size * 100.0);
            std::snprintf(text, sizeof text, " %d%% ", percent);
            SetStatusText(text + group.front().GetName());
        }
        WIN_PumpEvents();
        return false;
    }
    if (fraction > 0)
    {
        std::snprintf(text, sizeof text, " %d%% ", static_cast<int>(fraction * 100.0));
        SetStatusText(text + LoadString(kRenderingText));
    }
    WIN_PumpEvents();
    ADMItemRef stop = GetButtonItem(kStopItem);
    const bool stoppable = m_Rendering && stop && ADM_ItemIsVisible(stop);
    // While the Stop button shows, the host's operator hears the render's
    // per cents, and may press Stop at one of them.
    bool stopAsked = false;
    if (const HOST_OperatorTable* op = WIN_Operator(); stoppable && op && op->progress)
        stopAsked = op->progress(LoadString(kRenderingText).c_str(),
                                 static_cast<std::int32_t>(std::clamp(fraction, 0.0, 1.0) * 100.0));
    // The host's operator asked to stop: Stop is pressed.
    if ((WIN_TakeInterrupt() || stopAsked) && stoppable)
        ADM_ClickItem(stop);
    return IsCancelled();
}

std::int32_t TRPR_TrapEditorDialog::RunOperations(const std::vector<GNRC_Operation>& operations,
                                                  TINF_OperationResults* results)
{
    m_RunningOperations = true;
    m_OperationGroups.clear();
    for (const GNRC_Operation& operation : operations)
    {
        if (m_OperationGroups.empty() || operation.GetName() != m_OperationGroups.back().back().GetName())
            m_OperationGroups.emplace_back();
        m_OperationGroups.back().push_back(operation);
    }
    std::int32_t result = -1;
    try
    {
        std::int32_t index = 0;
        for (std::size_t g = 0; g < m_OperationGroups.size() && result == -1; ++g)
        {
            m_CurrentGroup = g;
            const auto& group = m_OperationGroups[g];
            for (std::size_t i = 0; i < group.size(); ++i, ++index)
            {
                m_IndexInGroup = i;
                bool done = false;
                {
                    GNRC_CancelCallbackScope scope(group[i], this, 0.0);
                    done = group[i].Execute(results);
                }
                if (!done)
                {
                    result = index;
                    break;
                }
            }
        }
    }
    catch (...)
    {
        m_OperationGroups.clear();
        m_RunningOperations = false;
        throw;
    }
    m_OperationGroups.clear();
    m_RunningOperations = false;
    return result;
}

void TRPR_TrapEditorDialog::ReadSettings(const GLOB_Object& dict)
{
    if (IsTrapMode())
    {
        // The overlays paint grey levels (selections in the four-level
        // table, highlights in the three-level one) and the cache reads the
        // grey back as a map index: every index names the level it falls in.
        const TPDF_LevelTables& levels = TPDF_EnsureLevelTables();
        TRPR_DisplayColors selection;
        TRPR_DisplayColors highlights;
        for (int index = 0; index < 256; ++index)
        {
            const auto value = static_cast<std::uint8_t>(index);
            const auto selectionLevel = static_cast<std::uint8_t>(levels.fourLevels.GetLevel(value));
            const auto highlightLevel = static_cast<std::uint8_t>(levels.threeLevels.GetLevel(value));
            selection.entries.emplace_back(selectionLevel, selectionLevel);
            highlights.entries.emplace_back(highlightLevel, highlightLevel);
        }
        for (std::uint8_t code = 0; code < 4; ++code)
        {
            selection.codes.push_back(code);
            highlights.codes.push_back(code);
        }
        const ADM_RGBColor object = TRPR_GetSelectedObjectColorPref(dict);
        selection.SetColor(2, object);
        selection.SetColor(0, object);
        selection.SetColor(1, TRPR_GetSelectedBoundaryColorPref(dict));
        selection.SetColor(3, TRPR_GetSelectedTrapColorPref(dict));
        const ADM_RGBColor highlight = TRPR_GetHighlightsColorPref(dict);
        for (std::uint8_t code : {std::uint8_t(1), std::uint8_t(0), std::uint8_t(2)})
            highlights.SetColor(code, highlight);
        if (TRPR_Render* cache = TRPR_Render::GetInstance())
        {
            cache->SetSelectionColors(selection);
            cache->SetHighlightColors(highlights, false);
        }
    }
    if (m_NumObjects > 0 || m_NumTraps > 0 || m_NumBoundaries > 0 || IsChecked(kHighlightOverprintItem) ||
        IsChecked(kHighlightTrapsItem))
        Redraw(false, false, false);
}
