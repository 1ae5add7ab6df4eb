#pragma once
// TRPR_TrapEditorDialog: the floating window in which the operator works while
// a tool mode of the trapping plug-in runs. One window serves every mode: a
// column of tool buttons on the left, a row of command buttons along the top,
// the page view in the middle with two scroll bars, and a bottom bar with the
// magnification box, the fit buttons, a status line and a Stop button.
//
// The dialog never changes the document. Every command becomes a message
// sent synchronously on the dialog's own dispatcher; the plug-in subscribes
// to them and answers through the update operations below (UpdateFromResults,
// SetSelection, SetPage, ...). The dialog also acts as the progress and
// cancel monitor while the page renders and while the plug-in runs display
// operations through RunOperations.
//
// At most one editor exists; the constructor records it in a process-wide
// pointer (GetCurrent) through which the timer and render callbacks reach it.

#include "ADMW/ADMW_ADMDialog.h"
#include "ADMW/ADMW_RolloverButton.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_PageState.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TRPR/TRPR_DisplayOptions.h"
#include "TRPR/view/TRPR_PageViewItem.h"
#include "TRPR/TRPR_ToolMode.h"
#include "TRPR/messages/TRPR_VisibleSeparationsMsg.h"
#include "host/HOST_Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TINF_ObjectsAtXYInterface;
class TINF_PagePropertiesInterface;
class TRPR_DebugTrapMsg;
class TRPR_MagnificationMsg;
class TRPR_PanZoomMsg;
class TRPR_UpdateTrapPathMsg;

// The separations shown: each a separation's index in the separated page and
// its display factor.
using TRPR_SeparationList = std::vector<TRPR_VisibleSeparationsMsg::Entry>;

class TRPR_TrapEditorDialog : public ADMW_ADMDialog, public GNRC_CancelCallback, public GLIB_MessageTarget
{
public:
    static constexpr std::int32_t kResourceID = 1200;
    static constexpr std::int32_t kPageViewItem = 1250;
    static constexpr std::int32_t kStatusItem = 1251;
    static constexpr std::int32_t kMagnificationItem = 1252;
    static constexpr std::int32_t kHorizontalScrollItem = 1253;
    static constexpr std::int32_t kVerticalScrollItem = 1254;
    static constexpr std::int32_t kMagnificationMenu = 1203;
    // Buttons.
    static constexpr std::int32_t kSelectObjectItem = 1260;
    static constexpr std::int32_t kSelectTrapItem = 1265;
    static constexpr std::int32_t kSelectBorderItem = 1270;
    static constexpr std::int32_t kEditTrapPathItem = 2820;
    static constexpr std::int32_t kPanItem = 1274;
    static constexpr std::int32_t kZoomInItem = 1278;
    static constexpr std::int32_t kZoomOutItem = 1282;
    static constexpr std::int32_t kHighlightOverprintItem = 1286;
    static constexpr std::int32_t kHighlightTrapsItem = 1290;
    static constexpr std::int32_t kHideTrapsItem = 1295;
    static constexpr std::int32_t kHideTransparentItem = 1300;
    static constexpr std::int32_t kSeparationViewerItem = 1304;
    static constexpr std::int32_t kPropertiesItem = 1308;
    static constexpr std::int32_t kDeleteSelectedItem = 1312;
    static constexpr std::int32_t kTrapPageItem = 1317;
    static constexpr std::int32_t kTrapSelectionItem = 1322;
    static constexpr std::int32_t kDeleteAllItem = 1327;
    static constexpr std::int32_t kUnusedItem1 = 1332;
    static constexpr std::int32_t kUnusedItem2 = 1337;
    static constexpr std::int32_t kKeepAwayItem = 1342;
    static constexpr std::int32_t kUndoItem = 1347;
    static constexpr std::int32_t kRedoItem = 1352;
    static constexpr std::int32_t kFitPageItem = 1357;
    static constexpr std::int32_t kFitWidthItem = 1361;
    static constexpr std::int32_t kStopItem = 1365;
    static constexpr std::int32_t kMergePathItem = 2825;
    static constexpr std::int32_t kDeletePathItem = 2831;

    // Page-view tools.
    static constexpr std::int32_t kSelectObjectTool = 0;
    static constexpr std::int32_t kSelectTrapTool = 1;
    static constexpr std::int32_t kSelectBorderTool = 2;
    static constexpr std::int32_t kEditTrapPathTool = 4;
    static constexpr std::int32_t kPanTool = 5;
    static constexpr std::int32_t kZoomInTool = 6;
    static constexpr std::int32_t kZoomOutTool = 7;

    // A resizable floating dialog.
    static constexpr std::int32_t kStyle = 4;

    // objectsAtXY and screeningQueries are the plug-in's query interfaces that
    // the page view uses for hit testing; they are not owned.
    TRPR_TrapEditorDialog(TRPR_ToolMode toolMode, TINF_ObjectsAtXYInterface* objectsAtXY,
                          TINF_PagePropertiesInterface* screeningQueries);
    ~TRPR_TrapEditorDialog() override;

    // The editor that exists now (null: none).
    static TRPR_TrapEditorDialog* GetCurrent();
    bool IsBlinking() const { return m_BlinkTimer != 0; }
    // Registers dialog resource 1200 with the dialog manager (once).
    static void RegisterResource();

    TRPR_ToolMode GetToolMode() const { return m_ToolMode; }

    // --- dialog toolkit ---
    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override;
    std::int32_t GetStyle() const override { return kStyle; }
    std::string GetSettingsName() override { return "TrapEdit"; }
    // Reads the selection and highlight colours and hands them to the render cache.
    void ReadSettings(const GLOB_Object& dict) override;
    // Lets the page view release its drawing resources.
    void OnClose();

    // --- progress ---
    bool ReportProgress(double fraction) override;
    // Runs the operations with the dialog as progress monitor (never
    // cancelled from here): the index of the first operation that did not
    // complete, or -1. An exception passes on after the clean-up.
    std::int32_t RunOperations(const std::vector<GNRC_Operation>& operations, TINF_OperationResults* results);

    // --- updates called by the plug-in ---
    void UpdateFromResults(const GRPH_Point& centre, std::int32_t rotation, const TINF_PageState& pageState,
                           const TPDF_SeparatedPage& separatedPage, const TRPR_SeparationList& separationList,
                           std::int32_t undoType, std::int32_t redoType, const TINF_OperationResults& results,
                           bool deferRedraw);
    void SetSelection(const TPDF_PageReference& selectionPage, std::int32_t numObjects, std::int32_t numTraps,
                      std::int32_t numBoundaries, bool trapEditable, bool noRefresh, bool blink, bool pageHasScreens,
                      bool selectionHasScreens);
    void SetPage(const TPDF_PageReference& viewPage);
    void SetSeparationList(const TRPR_SeparationList& list);
    void SetViewRect(const GRPH_Point& centre, bool preview);
    void SetRotation(std::int32_t degrees);
    // New bounds set by the plug-in (the window arrangement): the window
    // system tells no dialog of a place its own code gave it, so the editor
    // hears them as after the operator's resizing (it lays itself out and
    // remembers the place).
    void Place(const ADM_Rect& bounds);
    // The remembered place restored: laid out for its size as well.
    void ReadPlacement(const GLOB_Object& dict) override;
    // The page rectangle visible in the view, all zeros without a valid page.
    GRPH_Rect GetVisiblePageRect() const;
    // On: "Processing page..." in the status line; off: the selection summary.
    void ShowProcessingText(bool on);
    // The display-option check boxes keep only what is also applied.
    void SyncDisplayOptions();
    // Takes over the host front page view's zoom.
    void SendMagnificationMsg();
    void SendSeparationViewerMsg(bool on, bool follow, bool setButton);
    void SendPropertiesEditorMsg(bool on);
    bool IsSeparationViewerChecked() const;

    // --- state read by the plug-in ---
    TINF_PageState GetPageState() const { return m_PageState; }
    TPDF_SeparatedPage GetSeparatedPage() const { return m_SeparatedPage; }
    TPDF_PageReference GetSelectionPage() const { return m_SelectionPage; }
    const TRPR_SeparationList& GetSeparationList() const { return m_SeparationList; }
    std::int32_t GetUndoType() const { return m_UndoType; }
    std::int32_t GetRedoType() const { return m_RedoType; }
    // The display options of the check boxes (empty outside the trap modes).
    TRPR_DisplayOptions GetCheckedDisplayOptions() const;
    const TRPR_DisplayOptions& GetAppliedDisplayOptions() const { return m_PageState.displayOptions; }
    std::int32_t GetCurrentTool() const { return m_CurrentTool; }
    bool IsRendering() const { return m_Rendering; }
    bool IsRunningOperations() const { return m_RunningOperations; }
    // The last valid magnification read from the combo box (1.0 at first).
    double GetLastMagnification() const { return m_LastMagnification; }
    // Reads the combo box text: -1 fit page, -2 fit width, else a factor in 0.12 ... 64.
    double GetMagnification();
    TRPR_PageViewItem* GetPageView() const { return m_PageView.get(); }
    // The picture button made for a button of the resource (null when the
    // mode does not show it), its item and its state.
    ADMW_RolloverButton* Button(std::int32_t item) const;
    ADMItemRef GetButtonItem(std::int32_t item) const;
    bool IsChecked(std::int32_t item) const;
    bool IsButtonEnabled(std::int32_t item) const;
    // The edited trap path as it is sent: closed by a close-subpath operator
    // unless its last operator already ends a subpath.
    static GRPH_Path ClosedTrapPath(const GRPH_Path& path);

    // --- texts ---
    // The selection summary of the current counts ("2 objects, 1 border selected").
    std::string SelectionSummary() const;
    // The status text for the results of an operation.
    std::string ResultText(const TINF_OperationResults& results) const;
    // The name of an operation type in the undo and redo tips (empty for -1).
    static std::string OperationTypeName(std::int32_t type);

    // --- messages the dialog handles itself ---
    void OnMagnificationMsg(const TRPR_MagnificationMsg& message);
    void OnPanZoomMsg(const TRPR_PanZoomMsg& message);
    void OnDebugTrapMsg(const TRPR_DebugTrapMsg& message);
    void OnUpdateTrapPathMsg(const TRPR_UpdateTrapPathMsg& message);

    // --- rendering ---
    // A render that fails shows error box 10014 and asks for the editor to
    // be closed: the close box is hit from the host's next idle turn, after
    // this call and its callers have returned, because the plug-in may
    // destroy the editor on it. Until then a closing editor draws nothing.
    void Redraw(bool deferred, bool quietSeparations, bool noHighlights);
    bool IsClosePending() const { return m_ClosePending; }
    void SetRendering(bool on);
    void RepaintNow();
    void SetStatusText(const std::string& text);

private:
    bool IsTrapMode() const;
    bool IsEditorMode() const;
    void SetChecked(std::int32_t item, bool checked);
    void EnableButton(std::int32_t item, bool enable);
    std::int32_t AddToolButton(std::int32_t item, bool shown, unsigned tipId, const ADM_Rect& bounds,
                               std::int32_t gap, std::int32_t mode, ADMW_RolloverButtonGroup* group,
                               const std::int32_t pictures[4]);
    void AddLeftColumn();
    void AddTopRow();
    void Layout();
    // Lays out the items and fits the page view to its new size.
    void OnResized();
    void LayoutStatusLine();
    void EnableControls(bool enable, bool redrawCombo);
    void UpdateTrapButtons(bool enable);
    void UpdateUndoRedoButtons(bool enable);
    void UpdateScrollBarStates(bool enable);
    void SyncScrollBars();
    void SetTool(std::int32_t tool);
    // Checks the tool's radio button alone and hands the tool to the page view.
    void SelectTool(std::int32_t item, std::int32_t tool);
    void OnItemChanged(std::int32_t item, bool intermediate);
    void OnHighlightChanged(std::int32_t item);
    void OnHideChanged(std::int32_t item);
    void OnPathEdit(bool erase);
    void OnScroll(std::int32_t item, bool intermediate);
    void SendPerformOperation(std::int32_t type, const TRPR_DisplayOptions& options, bool separate, bool prompt);
    void SetUndoRedoTips();
    bool HasTraps() const;
    bool IsViewUsable() const;
    // Sends the visible page rectangle (no-redraw clear).
    void SendPanZoom(bool refreshScrollBars);
    std::int32_t EditedPathOperatorCount() const;

    TRPR_ToolMode m_ToolMode;
    TINF_ObjectsAtXYInterface* m_ObjectsAtXY;
    TINF_PagePropertiesInterface* m_ScreeningQueries;
    TINF_OperationResults m_Results;
    std::int32_t m_UndoType = -1;
    std::int32_t m_RedoType = -1;
    // Made by Init.
    std::unique_ptr<TRPR_PageViewItem> m_PageView;
    double m_LastMagnification = 1.0;
    std::int32_t m_LeftColumnWidth = 30;
    std::int32_t m_RightMargin = 0;
    std::int32_t m_TopBarHeight = 32;
    std::int32_t m_BottomBarHeight = 26;
    std::int32_t m_NumObjects = 0;
    std::int32_t m_NumTraps = 0;
    std::int32_t m_NumBoundaries = 0;
    bool m_PageHasScreens = false;
    bool m_SelectionHasScreens = false;
    bool m_TrapPathEditable = false;
    TINF_PageState m_PageState;
    // The page the view draws: the display page (the page under the applied
    // display options) as a reference for the render cache, made again only
    // when the plug-in hands over a new display page; the page itself while
    // there is none.
    const TPDF_PageReference& ShownPage();
    TPDF_PageReference m_ShownPage;
    std::int32_t m_ShownSerial = 0;
    TPDF_SeparatedPage m_SeparatedPage;
    TPDF_PageReference m_SelectionPage;
    TPDF_PageReference m_ViewPage;
    TRPR_SeparationList m_SeparationList;
    bool m_Rendering = false;
    // The 250 ms timer on the page view that blinks the highlighted group
    // (0: none), and the phase it hands to the render cache.
    std::int32_t m_BlinkTimer = 0;
    bool m_BlinkPhase = false;
    void StartBlinking();
    void StopBlinking();
    void ForgetBlinking();
    static bool BlinkTick(ADMItemRef item, std::int32_t timer);
    static void BlinkAbort(ADMItemRef item, std::int32_t timer, std::int32_t action);
    void RequestClose();
    void CancelCloseRequest();
    static void CloseOnIdle(void* clientData);
    bool m_ClosePending = false;
    HOST_Callback m_CloseCallback = nullptr;  // the idle procedure, made on the first request
    bool m_RunningOperations = false;
    std::vector<std::vector<GNRC_Operation>> m_OperationGroups;
    std::size_t m_CurrentGroup = 0;
    std::size_t m_IndexInGroup = 0;
    std::int32_t m_CurrentTool = kSelectObjectTool;
    ADMW_RolloverButtonGroup m_ToolGroup;
    ADMW_RolloverButtonGroup m_ZoomGroup;
    std::map<std::int32_t, std::unique_ptr<ADMW_RolloverButton>> m_Buttons;
    std::int32_t m_LeftColumnBottom = 0;
    std::int32_t m_TopRowRight = 0;
    std::int32_t m_MinWidth = 0;
    std::int32_t m_MinHeight = 0;
    ADM_Rect m_ComboBounds{30, 0, 100, 20};
};
