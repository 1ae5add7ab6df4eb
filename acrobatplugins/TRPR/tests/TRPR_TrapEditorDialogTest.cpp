// The trap editor driven through the dialog manager's stand-in: the buttons
// of each mode, the messages its buttons send, the display-option rules, the
// magnification box, the status texts, the enabling rules, the runs of
// operations it monitors and the hooks of its rendering mode.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GNRC/GNRC_Atom.h"
#include "GNRC/GNRC_OperationCore.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_DeleteScreensMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/messages/TRPR_MagnificationMsg.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerMsg.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/tools/TRPR_TrapEditorTool.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/view/TRPR_Render.h"
#include "adm/ADM_ListEntries.h"
#include "TRPR_TestSupport.h"
#include "TRPR_OutlandishBoxes.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"

namespace
{
using Dialog = TRPR_TrapEditorDialog;

// Every message the editor sends, as its log text.
struct Recorder : GLIB_MessageTarget
{
    template <class Msg>
    void Listen(GLIB_Observable& sender)
    {
        sender.AddCallback(GLIB_NEW GLIB_Callback<Recorder, Msg>(this, &Recorder::Record<Msg>));
    }
    template <class Msg>
    void Record(const Msg& message)
    {
        log.push_back(message.Describe());
    }
    std::vector<std::string> log;
};

class Step : public GNRC_OperationCore
{
public:
    Step(const std::string& name, std::function<bool(Step&)> work)
        : GNRC_OperationCore(name, L"Cancel", nullptr, 0.0), m_Work(std::move(work))
    {
    }
    bool Execute(GNRC_AtomDict*) override { return m_Work(*this); }

private:
    std::function<bool(Step&)> m_Work;
};

GNRC_Operation Op(const std::string& name, std::function<bool(Step&)> work = [](Step&) { return true; })
{
    return GNRC_Operation(new Step(name, std::move(work)));
}

TRPR_DisplayOptions Options(std::initializer_list<std::uint32_t> flags)
{
    TRPR_DisplayOptions options;
    for (std::uint32_t flag : flags)
        options.Set(flag);
    return options;
}

class TRPR_TrapEditorDialogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        editor.reset();
        WIN_ResetInput();
    }

    void Open(TRPR_ToolMode mode)
    {
        Dialog::RegisterResource();
        editor = std::make_unique<Dialog>(mode, nullptr, nullptr);
        recorder.Listen<TRPR_PerformOperationMsg>(*editor);
        recorder.Listen<TRPR_DeleteTrapsMsg>(*editor);
        recorder.Listen<TRPR_DeleteScreensMsg>(*editor);
        recorder.Listen<TRPR_UndoRedoOperationMsg>(*editor);
        recorder.Listen<TRPR_ApplyTrapPathEditMsg>(*editor);
        recorder.Listen<TRPR_SeparationViewerMsg>(*editor);
        recorder.Listen<TRPR_PropertiesEditorMsg>(*editor);
        recorder.Listen<TRPR_VisibleSeparationsMsg>(*editor);
        recorder.Listen<TRPR_TrapEditorCloseMsg>(*editor);
        recorder.Listen<TRPR_TrapEditorActivatedMsg>(*editor);
        ASSERT_NE(editor->Create(nullptr, "VAXO:TrapEditor", Dialog::kResourceID, editor->GetStyle()), nullptr);
    }

    // Shows page 1 of a fresh document, with or without traps.
    void ShowPage(bool withTraps, const TRPR_DisplayOptions& applied = {}, std::int32_t undoType = -1,
                  std::int32_t redoType = -1, const TINF_OperationResults& results = {})
    {
        if (!host.document)
            host.OpenDocument();
        TINF_PageState state;
        state.page = TPDF_PageReference(CPDF_WrapPDDoc(host.document), 0);
        TPDF_PageTrapInfo(state.page.GetPageObject()).SetHasTraps(withTraps);
        state.displayOptions = applied;
        editor->UpdateFromResults(GRPH_Point(306, 396), 0, state, TPDF_SeparatedPage(), {}, undoType, redoType,
                                  results, false);
    }

    // A click on a picture button; false when the button ignored it.
    bool Click(std::int32_t item)
    {
        ADMItemRef button = editor->GetButtonItem(item);
        return button && ADM_TrackAction(button, kADMButtonUpAction);
    }
    std::string Status() const { return ADMW_GetItemText(editor->GetDialogRef(), Dialog::kStatusItem); }
    std::string Combo() const { return ADMW_GetItemText(editor->GetDialogRef(), Dialog::kMagnificationItem); }
    std::string Tip(std::int32_t item) const
    {
        ADMItemRef button = editor->GetButtonItem(item);
        return button ? std::string(button->tip.begin(), button->tip.end()) : std::string();
    }

    TRPR_TestHost host;
    Recorder recorder;
    std::unique_ptr<Dialog> editor;
};
}  // namespace

TEST_F(TRPR_TrapEditorDialogTest, EachModeHasItsButtonsTitleAndInitialTool)
{
    struct Case
    {
        TRPR_ToolMode mode;
        const char* title;
        std::vector<std::int32_t> shown;
        std::vector<std::int32_t> absent;
        std::int32_t checkedTool;
        std::vector<std::string> sentAtInit;
    };
    const std::vector<Case> cases = {
        {TRPR_kSeparationViewerMode,
         "Ostravel Separation Viewer",
         {Dialog::kPanItem, Dialog::kZoomInItem, Dialog::kZoomOutItem, Dialog::kFitPageItem, Dialog::kFitWidthItem},
         {Dialog::kSelectObjectItem, Dialog::kSelectTrapItem, Dialog::kTrapPageItem, Dialog::kSeparationViewerItem,
          Dialog::kUndoItem},
         Dialog::kPanItem,
         {}},
        {TRPR_kTrapViewerMode,
         "Vaxo PDF Trap Viewer",
         {Dialog::kSelectObjectItem, Dialog::kSelectTrapItem, Dialog::kEditTrapPathItem, Dialog::kTrapPageItem,
          Dialog::kMergePathItem, Dialog::kRedoItem},
         {},
         Dialog::kSelectObjectItem,
         {"TRPR_SeparationViewerMsg 0"}},
        {TRPR_kAdvTrapEditorMode,
         "Vaxo Advanced PDF Trap Editor",
         {Dialog::kKeepAwayItem, Dialog::kHighlightTrapsItem, Dialog::kPropertiesItem},
         {},
         Dialog::kSelectObjectItem,
         {"TRPR_SeparationViewerMsg 0"}},
        {TRPR_kScreeningMode,
         "Ostravel Tessela",
         {Dialog::kSelectObjectItem, Dialog::kSeparationViewerItem, Dialog::kDeleteAllItem, Dialog::kUndoItem},
         {Dialog::kSelectTrapItem, Dialog::kTrapPageItem, Dialog::kHighlightTrapsItem, Dialog::kPropertiesItem},
         Dialog::kSelectObjectItem,
         {"TRPR_SeparationViewerMsg 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        recorder.log.clear();
        Open(c.mode);
        const std::u16string title = editor->GetDialogRef()->title;
        EXPECT_EQ(std::string(title.begin(), title.end()), c.title);
        for (std::int32_t item : c.shown)
            EXPECT_TRUE(editor->GetButtonItem(item) && ADM_ItemIsVisible(editor->GetButtonItem(item))) << item;
        for (std::int32_t item : c.absent)
            EXPECT_EQ(editor->GetButtonItem(item), nullptr) << item;
        EXPECT_TRUE(editor->IsChecked(c.checkedTool));
        EXPECT_EQ(recorder.log, c.sentAtInit);
        // Hidden and disabled until the plug-in shows the first page.
        EXPECT_FALSE(ADM_DialogIsVisible(editor->GetDialogRef()));
        EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kPanItem));
        EXPECT_EQ(Combo(), "100%");
        editor.reset();
    }

    // The screening mode's delete buttons speak of screens; the viewer's properties button views.
    Open(TRPR_kScreeningMode);
    EXPECT_EQ(Tip(Dialog::kDeleteAllItem), "Delete all screens");
    EXPECT_EQ(Tip(Dialog::kDeleteSelectedItem), "Delete selected objects' screens");
    editor.reset();
    Open(TRPR_kTrapViewerMode);
    EXPECT_EQ(Tip(Dialog::kPropertiesItem), "Properties Viewer");
}

TEST_F(TRPR_TrapEditorDialogTest, ButtonsSendTheirMessages)
{
    Open(TRPR_kTrapEditorMode);
    ShowPage(true, {}, 11, -1);
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, false, false, false);
    struct Case
    {
        std::int32_t item;
        bool alt;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {Dialog::kTrapPageItem,
         false,
         {"TRPR_PerformOperationMsg: operation type: 11  display options: 0000  sepOpNeeded 0 prompt for parameters: 1"}},
        {Dialog::kTrapPageItem,
         true,
         {"TRPR_PerformOperationMsg: operation type: 11  display options: 0000  sepOpNeeded 0 prompt for parameters: 0"}},
        {Dialog::kTrapSelectionItem,
         false,
         {"TRPR_PerformOperationMsg: operation type: 10  display options: 0000  sepOpNeeded 0 prompt for parameters: 1"}},
        {Dialog::kDeleteAllItem, false, {"TRPR_DeleteTrapsMsg 0"}},
        {Dialog::kDeleteSelectedItem, false, {"TRPR_DeleteTrapsMsg 1"}},
        {Dialog::kUndoItem, false, {"TRPR_UndoRedoOperationMsg 1"}},
        // Nothing to redo, and keep-away belongs to the advanced editor.
        {Dialog::kRedoItem, false, {}},
        {Dialog::kKeepAwayItem, false, {}},
        {Dialog::kPropertiesItem, false, {"TRPR_PropertiesEditorMsg 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        recorder.log.clear();
        WIN_ScriptKeyDown(VK_MENU, c.alt);
        Click(c.item);
        EXPECT_EQ(recorder.log, c.sent);
    }
    WIN_ScriptKeyDown(VK_MENU, false);

    // The separation viewer box asks for the plates the first time it goes on.
    recorder.log.clear();
    Click(Dialog::kSeparationViewerItem);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{
                  "TRPR_SeparationViewerMsg 1",
                  "TRPR_PerformOperationMsg: operation type: 4  display options: 0000  sepOpNeeded 1 prompt for "
                  "parameters: 0"}));

    // The close box and the activation of the window.
    recorder.log.clear();
    ADM_SendNotification(editor->GetDialogRef(), nullptr, "ADM Close Hit Notifier");
    ADM_SendNotification(editor->GetDialogRef(), nullptr, "ADM Window Activate Notifier");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"TRPR_TrapEditorCloseMsg", "TRPR_TrapEditorActivatedMsg"}));
}

TEST_F(TRPR_TrapEditorDialogTest, ScreeningDeleteButtonsDeleteScreens)
{
    Open(TRPR_kScreeningMode);
    ShowPage(false);
    editor->SetSelection(TPDF_PageReference(), 2, 0, 0, false, false, false, true, true);
    recorder.log.clear();
    Click(Dialog::kDeleteAllItem);
    Click(Dialog::kDeleteSelectedItem);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"TRPR_DeleteScreens", "TRPR_DeleteScreens"}));
    // Without screens on the page both are off.
    editor->SetSelection(TPDF_PageReference(), 2, 0, 0, false, false, false, false, false);
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kDeleteAllItem));
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kDeleteSelectedItem));
}

TEST_F(TRPR_TrapEditorDialogTest, DisplayOptionBoxesAskForADisplayOperationOnlyWhenNeeded)
{
    using F = TPDF_DisplayOptions;
    struct Case
    {
        const char* name;
        TRPR_DisplayOptions applied;
        std::vector<std::int32_t> checked;  // before the click
        std::int32_t clicked;
        std::vector<std::string> sent;
    };
    const std::string display = "TRPR_PerformOperationMsg: operation type: 1  display options: ";
    const Case cases[] = {
        {"highlight traps, not applied", {}, {}, Dialog::kHighlightTrapsItem,
         {display + "1000  sepOpNeeded 0 prompt for parameters: 0"}},
        {"highlight traps clears hide traps", {}, {Dialog::kHideTrapsItem}, Dialog::kHighlightTrapsItem,
         {display + "1000  sepOpNeeded 0 prompt for parameters: 0"}},
        {"highlight traps off while overprint stays", Options({F::TrapsHighlighted, F::OverprintedObjectsHighlighted}),
         {Dialog::kHighlightTrapsItem, Dialog::kHighlightOverprintItem}, Dialog::kHighlightTrapsItem,
         {display + "0100  sepOpNeeded 0 prompt for parameters: 0"}},
        {"highlight off only redraws", Options({F::OverprintedObjectsHighlighted}),
         {Dialog::kHighlightOverprintItem}, Dialog::kHighlightOverprintItem, {}},
        {"hide traps clears highlight traps", {}, {Dialog::kHighlightTrapsItem}, Dialog::kHideTrapsItem,
         {display + "0010  sepOpNeeded 0 prompt for parameters: 0"}},
        {"hide transparent", {}, {}, Dialog::kHideTransparentItem,
         {display + "0001  sepOpNeeded 0 prompt for parameters: 0"}},
    };
    Open(TRPR_kTrapEditorMode);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShowPage(true, c.applied);
        for (std::int32_t item : {Dialog::kHighlightOverprintItem, Dialog::kHighlightTrapsItem, Dialog::kHideTrapsItem,
                                  Dialog::kHideTransparentItem})
            editor->Button(item)->SetChecked(
                std::find(c.checked.begin(), c.checked.end(), item) != c.checked.end());
        recorder.log.clear();
        ASSERT_TRUE(Click(c.clicked));
        EXPECT_EQ(recorder.log, c.sent);
    }

    // The boxes keep only what the last operation applied.
    editor->Button(Dialog::kHideTrapsItem)->SetChecked(true);
    editor->Button(Dialog::kHighlightTrapsItem)->SetChecked(true);
    ShowPage(true, Options({F::TrapsHidden}));
    EXPECT_TRUE(editor->IsChecked(Dialog::kHideTrapsItem));
    EXPECT_FALSE(editor->IsChecked(Dialog::kHighlightTrapsItem));
}

TEST_F(TRPR_TrapEditorDialogTest, MagnificationBoxReadsAndShowsTheZoom)
{
    Open(TRPR_kTrapEditorMode);
    struct Case
    {
        const char* text;
        double expected;
    };
    // Each case starts from the previous result; "abc" keeps it.
    const Case cases[] = {{"150", 1.5},  {"150%", 1.5}, {"5", 0.12},        {"9000", 64.0},
                          {"abc", 64.0}, {"0", 64.0},   {"Fit Width", -2.0}, {"Fit Page", -1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ADMW_SetItemText(editor->GetDialogRef(), Dialog::kMagnificationItem, c.text);
        EXPECT_DOUBLE_EQ(editor->GetMagnification(), c.expected);
        EXPECT_DOUBLE_EQ(editor->GetLastMagnification(), c.expected);
    }

    struct Shown
    {
        double magnification;
        const char* text;
        bool fitPage;
        bool fitWidth;
    };
    const Shown shown[] = {{0.5, "50%", false, false},
                           {100, "6400%", false, false},
                           {0.01, "12%", false, false},
                           {-1, "Fit Page", true, false},
                           {-2, "Fit Width", false, true}};
    for (const Shown& s : shown)
    {
        SCOPED_TRACE(s.text);
        editor->OnMagnificationMsg(TRPR_MagnificationMsg(s.magnification));
        EXPECT_EQ(Combo(), s.text);
        EXPECT_EQ(editor->IsChecked(Dialog::kFitPageItem), s.fitPage);
        EXPECT_EQ(editor->IsChecked(Dialog::kFitWidthItem), s.fitWidth);
    }

    // The fit buttons go through the dialog's own messages.
    ShowPage(false);
    editor->OnMagnificationMsg(TRPR_MagnificationMsg(2.0));
    ASSERT_TRUE(Click(Dialog::kFitWidthItem));
    EXPECT_EQ(Combo(), "Fit Width");
    EXPECT_FALSE(editor->IsChecked(Dialog::kFitPageItem));
}

TEST_F(TRPR_TrapEditorDialogTest, TrackRectOfOutlandishBoxesStaysInTheWord)
{
    // The view tool marks the editor's visible part of the page on the host's
    // page view in 16.16 points: edges past +-32768 points stop at the ends of
    // the word instead of overflowing it.
    constexpr HOST_Fixed kMax = 2147483647, kMin = -2147483647 - 1;
    Open(TRPR_kTrapEditorMode);
    host.OpenDocument(1);
    TRPR_TrapEditorTool tool;
    HOST_FixedRect rect;
    tool.GetTrackRect(0, rect);  // no editor yet: nothing to mark
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 0);
    tool.SetTrapEditor(editor.get());
    for (const TRPR_OutlandishBox& c : TRPR_OutlandishBoxes())
        for (int rotation : {0, 90, 180, 270})
        {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rotation));
            TINF_PageState state;
            state.page = TPDF_PageReference(CPDF_WrapPDDoc(host.document), 0);
            state.page.GetPageObject().SetBox(CPDF_PdfKeyMediaBox, c.box);
            editor->OnMagnificationMsg(TRPR_MagnificationMsg(64));
            editor->UpdateFromResults(c.centre, rotation, state, TPDF_SeparatedPage(), {}, -1, -1, {}, false);
            tool.GetTrackRect(0, rect);
            EXPECT_LE(rect.left, rect.right);
            EXPECT_LE(rect.bottom, rect.top);
            EXPECT_EQ(rect.left == kMin && rect.bottom == kMin, c.pastLow);
            EXPECT_EQ(rect.right == kMax && rect.top == kMax, c.pastHigh);
        }
}

TEST_F(TRPR_TrapEditorDialogTest, StatusLineTellsResultsAndSelection)
{
    Open(TRPR_kTrapEditorMode);
    struct Result
    {
        std::int32_t type;
        std::int32_t trapped;
        std::int32_t overprint;
        std::int32_t deleted;
        const char* text;
    };
    const Result results[] = {
        {8, 1, 0, 0, "1 keep away trap generated"},
        {8, 3, 0, 0, "3 keep away traps generated"},
        {11, 1, 0, 0, "1 trap generated"},
        {11, 1, 2, 0, "1 trap generated, 2 objects set to overprint"},
        {10, 4, 1, 0, "4 traps generated, 1 object set to overprint"},
        {10, 0, 0, 0, "0 traps generated"},
        {5, 0, 0, 1, "1 trap deleted"},
        {5, 0, 0, 7, "7 traps deleted"},
        {6, 0, 0, 0, "All traps deleted"},
        {16, 0, 0, 0, "Selected objects' screens deleted"},
        {17, 0, 0, 0, "All screens and default screen deleted"},
        {1, 9, 9, 9, ""},  // another type: the (empty) selection summary
    };
    for (const Result& r : results)
    {
        SCOPED_TRACE(r.text);
        TINF_OperationResults operation;
        auto put = [&](const char* key, std::int32_t value) {
            GNRC_Atom atom;
            atom.SetInteger(value);
            operation.SetAtom(key, atom);
        };
        put(TINF_KeyOpType, r.type);
        put(TINF_KeyNumTrapped, r.trapped);
        put(TINF_KeyNumSetToOverprint, r.overprint);
        put(TINF_KeyNumTrapsDeleted, r.deleted);
        ShowPage(false, {}, -1, -1, operation);
        EXPECT_EQ(Status(), r.text);
    }

    struct Selection
    {
        std::int32_t objects, traps, borders;
        const char* text;
    };
    const Selection selections[] = {
        {0, 0, 0, ""},
        {2, 0, 1, "2 objects, 1 border selected"},
        {1, 0, 0, "1 object selected"},
        {0, 0, 3, "3 borders selected"},
        {1, 1, 1, "1 object, 1 trap, 1 border selected"},
        {0, 5, 2, "5 traps, 2 borders selected"},
        {3, 2, 0, "3 objects, 2 traps selected"},
    };
    for (const Selection& s : selections)
    {
        SCOPED_TRACE(s.text);
        editor->SetSelection(TPDF_PageReference(), s.objects, s.traps, s.borders, false, false, false, false, false);
        EXPECT_EQ(Status(), s.text);
    }
    editor->ShowProcessingText(true);
    EXPECT_EQ(Status(), "Processing page...");
    editor->ShowProcessingText(false);
    EXPECT_EQ(Status(), "3 objects, 2 traps selected");

    // The undo and redo tips name the operation they would act on.
    ShowPage(true, {}, 7, 11);
    EXPECT_EQ(Tip(Dialog::kUndoItem), "Undo Edit Trap Shape");
    EXPECT_EQ(Tip(Dialog::kRedoItem), "Redo Trap Page");
    EXPECT_EQ(Dialog::OperationTypeName(-1), "");
    EXPECT_EQ(Dialog::OperationTypeName(19), "");
    EXPECT_EQ(Dialog::OperationTypeName(17), "Delete Default Screen and Objects Screens");
    for (std::int32_t bad : {18, 20, -2})
    {
        VX_LogCapture log;
        EXPECT_THROW(Dialog::OperationTypeName(bad), GLIB_FatalException) << bad;
    }

    editor->OnDebugTrapMsg(TRPR_DebugTrapMsg(true, "ids"));
    EXPECT_EQ(Status(), "Turn on trap debug mode arg : ids");
    editor->OnDebugTrapMsg(TRPR_DebugTrapMsg(false, ""));
    EXPECT_EQ(Status(), "Turn off trap debug mode ");
}

TEST_F(TRPR_TrapEditorDialogTest, ControlsFollowThePageTheModeAndTheSelection)
{
    Open(TRPR_kTrapEditorMode);
    // A page without traps: no trap tools, and a current Select trap falls back to Select border.
    ShowPage(true);
    ASSERT_TRUE(Click(Dialog::kSelectTrapItem));
    EXPECT_EQ(editor->GetCurrentTool(), Dialog::kSelectTrapTool);
    ShowPage(false);
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kSelectTrapItem));
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kDeleteAllItem));
    EXPECT_EQ(editor->GetCurrentTool(), Dialog::kSelectBorderTool);
    EXPECT_TRUE(editor->IsChecked(Dialog::kSelectBorderItem));
    EXPECT_FALSE(editor->IsChecked(Dialog::kSelectTrapItem));
    EXPECT_TRUE(editor->IsButtonEnabled(Dialog::kTrapPageItem));
    // Nothing selected: nothing to trap or delete.
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kTrapSelectionItem));
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kUndoItem));

    ShowPage(true, {}, 11, -1);
    editor->SetSelection(TPDF_PageReference(), 0, 2, 0, false, false, false, false, false);
    EXPECT_TRUE(editor->IsButtonEnabled(Dialog::kDeleteSelectedItem));
    EXPECT_TRUE(editor->IsButtonEnabled(Dialog::kTrapSelectionItem));
    EXPECT_TRUE(editor->IsButtonEnabled(Dialog::kUndoItem));
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kRedoItem));
    // Trap path editing is the advanced editor's.
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, false, false, false);
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kEditTrapPathItem));

    // Without a page everything but the window itself is off.
    TINF_PageState none;
    editor->UpdateFromResults(GRPH_Point(), 0, none, TPDF_SeparatedPage(), {}, 11, -1, TINF_OperationResults(), false);
    for (std::int32_t item : {Dialog::kPanItem, Dialog::kTrapPageItem, Dialog::kUndoItem, Dialog::kFitPageItem})
        EXPECT_FALSE(editor->IsButtonEnabled(item)) << item;
    EXPECT_EQ(editor->GetVisiblePageRect().x1, 0.0);

    // The viewer never undoes, and the advanced editor edits a lone editable trap.
    editor.reset();
    Open(TRPR_kTrapViewerMode);
    ShowPage(true, {}, 11, 10);
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kUndoItem));
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kTrapPageItem));
    editor.reset();
    Open(TRPR_kAdvTrapEditorMode);
    ShowPage(true);
    EXPECT_TRUE(editor->IsButtonEnabled(Dialog::kKeepAwayItem));
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, false, false, false);
    EXPECT_TRUE(editor->IsButtonEnabled(Dialog::kEditTrapPathItem));
    editor->SetSelection(TPDF_PageReference(), 1, 1, 0, true, false, false, false, false);
    EXPECT_FALSE(editor->IsButtonEnabled(Dialog::kEditTrapPathItem));
}

TEST_F(TRPR_TrapEditorDialogTest, ABlinkingSelectionFlipsTheHighlightEveryTickUntilASelectionWithoutBlink)
{
    Open(TRPR_kTrapEditorMode);
    ShowPage(true);
    TRPR_Render* cache = TRPR_Render::GetInstance();
    ASSERT_NE(cache, nullptr);
    ADMItemRef view = editor->GetPageView() ? editor->GetPageView()->GetItemRef() : nullptr;
    ASSERT_NE(view, nullptr);
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, true, false, false);
    ASSERT_TRUE(editor->IsBlinking());
    // Another blinking selection keeps the one timer.
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, true, false, false);
    EXPECT_EQ(ADM_PendingTimers(view), 1u);

    ADM_ElapseTimers(100);  // shorter than the period: no tick
    EXPECT_FALSE(cache->GetBlinkPhase());
    std::vector<bool> phases;
    for (int tick = 0; tick < 4; ++tick)
    {
        ADM_ElapseTimers(250);
        phases.push_back(cache->GetBlinkPhase());
    }
    EXPECT_EQ(phases, (std::vector<bool>{false, true, false, true}));

    // Hidden at the moment the blinking stops: shown again.
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, false, false, false);
    EXPECT_FALSE(editor->IsBlinking());
    EXPECT_EQ(ADM_PendingTimers(view), 0u);
    EXPECT_FALSE(cache->GetBlinkPhase());
    // Closing the window while it blinks shows the highlight steadily again.
    editor->SetSelection(TPDF_PageReference(), 0, 1, 0, true, false, true, false, false);
    ADM_ElapseTimers(250);
    ADM_ElapseTimers(250);
    ASSERT_TRUE(cache->GetBlinkPhase());
    editor.reset();
    EXPECT_FALSE(cache->GetBlinkPhase());
}

TEST_F(TRPR_TrapEditorDialogTest, EditedTrapPathIsClosedBeforeItIsSent)
{
    auto path = [](std::vector<std::int32_t> ops) {
        GRPH_Path p;
        for (std::int32_t op : ops)
        {
            if (op == GRPH_PathOperator::ClosePath)
                p.AddOperator(op);
            else if (op == GRPH_PathOperator::Rect)
                p.AddOperatorPoints(op, std::vector<GRPH_Point>(3, GRPH_Point(1, 1)).data(), 3);
            else
                p.AddPointOperator(op, GRPH_Point(op, op));
        }
        return p;
    };
    struct Case
    {
        std::vector<std::int32_t> in;
        std::vector<std::int32_t> out;
    };
    const Case cases[] = {
        {{5, 4, 4, 0}, {5, 4, 4, 0}},
        {{5, 4, 4}, {5, 4, 4, 0}},
        {{6}, {6}},
        {{}, {0}},
    };
    for (const Case& c : cases)
    {
        const GRPH_Path closed = Dialog::ClosedTrapPath(path(c.in));
        std::vector<std::int32_t> ops(closed.GetOperators(), closed.GetOperators() + closed.GetOperatorCount());
        EXPECT_EQ(ops, c.out);
    }
}

TEST_F(TRPR_TrapEditorDialogTest, RunOperationsReportsGroupsAndStopsAtTheFirstFailure)
{
    Open(TRPR_kTrapEditorMode);
    std::vector<std::string> statuses;
    auto report = [&](Step& step) {
        step.NotifyProgress(0.5);
        statuses.push_back(Status());
        return true;
    };
    TINF_OperationResults results;
    EXPECT_EQ(editor->RunOperations({Op("Trapping Page", report), Op("Trapping Page", report),
                                     Op("Separating Page", report)},
                                    &results),
              -1);
    EXPECT_EQ(statuses, (std::vector<std::string>{" 25% Trapping Page", " 75% Trapping Page",
                                                  " 50% Separating Page"}));
    EXPECT_FALSE(editor->IsRunningOperations());

    EXPECT_EQ(editor->RunOperations({Op("A"), Op("B"), Op("B", [](Step&) { return false; }), Op("C")}, &results), 2);

    EXPECT_THROW(editor->RunOperations({Op("A", [this](Step&) -> bool {
                                           EXPECT_TRUE(editor->IsRunningOperations());
                                           throw GLIB_Exception(1222001, "failed", __FILE__, __LINE__);
                                       })},
                                       &results),
                 GLIB_Exception);
    EXPECT_FALSE(editor->IsRunningOperations());
    // A run is never cancelled from the editor.
    editor->SetCancelled(true);
    EXPECT_EQ(editor->RunOperations({Op("A", [](Step& step) { return !step.GetCancelCallback()->ReportProgress(0.1); })},
                                    &results),
              -1);
}

TEST_F(TRPR_TrapEditorDialogTest, RenderingModeKeepsTheOperatorToStopAndTheCloseBox)
{
    Open(TRPR_kTrapEditorMode);
    ShowPage(false);
    HWND other = WIN_CreateWindow(nullptr, nullptr);
    editor->SetRendering(true);
    EXPECT_TRUE(editor->IsRendering());
    EXPECT_TRUE(ADM_ItemIsVisible(editor->GetButtonItem(Dialog::kStopItem)));
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 1u);
    EXPECT_EQ(WIN_HookCount(WH_KEYBOARD), 1u);
    // Only the editor, its Stop button and its page view take the mouse.
    EXPECT_TRUE(WIN_ScriptMouseEvent(other, WM_LBUTTONDOWN));
    EXPECT_FALSE(WIN_ScriptMouseEvent(editor->GetWindowRef(), WM_LBUTTONDOWN));
    EXPECT_FALSE(WIN_ScriptMouseEvent(ADM_ItemGetWindowRef(editor->GetButtonItem(Dialog::kStopItem)), WM_LBUTTONDOWN));
    // Ctrl+Tab is swallowed, a plain Tab passes.
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_TAB, true));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_CONTROL, true));
    EXPECT_TRUE(WIN_ScriptKeyEvent(VK_TAB, true));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_CONTROL, false));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_TAB, true));
    // The close box and Stop only ask to cancel; other items are dropped.
    recorder.log.clear();
    ADM_SendNotification(editor->GetDialogRef(), nullptr, "ADM Close Hit Notifier");
    EXPECT_TRUE(editor->IsCancelled());
    editor->SetCancelled(false);
    ADM_TrackAction(editor->GetButtonItem(Dialog::kStopItem), kADMButtonUpAction);
    EXPECT_TRUE(editor->IsCancelled());
    EXPECT_TRUE(recorder.log.empty());
    editor->SetRendering(false);
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
    EXPECT_EQ(WIN_HookCount(WH_KEYBOARD), 0u);
    EXPECT_FALSE(ADM_ItemIsVisible(editor->GetButtonItem(Dialog::kStopItem)));
    // Progress of a render shows in the status line and answers the cancel request.
    EXPECT_TRUE(editor->ReportProgress(0.42));
    EXPECT_EQ(Status(), " 42% Rendering page...");
    DestroyWindow(other);
}

TEST_F(TRPR_TrapEditorDialogTest, AHookThatCannotBeRemovedStopsFilteringAndGoesAtTheNextRender)
{
    Open(TRPR_kTrapEditorMode);
    ShowPage(false);
    HWND other = WIN_CreateWindow(nullptr, nullptr);
    VX_LogCapture log;
    editor->SetRendering(true);
    WIN_FailNextUnhook(5);  // ERROR_ACCESS_DENIED
    editor->SetRendering(false);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
    EXPECT_EQ(log.Texts()[0], "Cannot unhook windows mouse hook! Error: 5");
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 1u);
    EXPECT_FALSE(WIN_ScriptMouseEvent(other, WM_LBUTTONDOWN));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_CONTROL, true));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_TAB, true));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_CONTROL, false));

    editor->SetRendering(true);
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 1u);
    EXPECT_TRUE(WIN_ScriptMouseEvent(other, WM_LBUTTONDOWN));
    editor->SetRendering(false);
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
    EXPECT_EQ(WIN_HookCount(WH_KEYBOARD), 0u);
    EXPECT_EQ(log.Size(), 1u);
    DestroyWindow(other);
}
