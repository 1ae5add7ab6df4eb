// The windows of the tool modes: which windows each mode opens, the messages
// the plug-in is subscribed to on each, what the end of a mode does with them
// on old and new hosts, the settings saved when a mode is left, the separation
// viewer's tool while another mode runs, and a default trap set that cannot
// be loaded.

#include <gtest/gtest.h>

#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_DeleteScreensMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"
#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerMsg.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TRPR_UpdateSeparationsMsg.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "host/HOST_AcroViewEntries.h"
#include "testsupport/VX_LogCapture.h"

#include <stdexcept>

#include <typeindex>

namespace
{
// Starts the tool's mode through the host, as the operator does.
void Activate(TRPR_TestHost& host, TRPR_ViewTool& tool) { host.Viewer().SetActiveTool(tool.GetRecord(), true); }

bool Visible(const ADMW_ADMDialog* dialog) { return dialog && dialog->GetDialogRef() && ADM_DialogIsVisible(dialog->GetDialogRef()); }

// One instance of every message the plug-in can be subscribed to, with a name.
struct Sample
{
    const char* name;
    std::function<void(GLIB_MessageDispatcher&)> send;
    const std::type_info& type;
};

template <class Msg>
Sample Make(const char* name)
{
    return Sample{name, [](GLIB_MessageDispatcher& d) { Msg message; d.Send(message); }, typeid(Msg)};
}

const std::vector<Sample>& EditorMessages()
{
    static const std::vector<Sample> samples = {
        Make<TRPR_TrapEditorCloseMsg>("close"),
        Make<TRPR_TrapEditorActivatedMsg>("activated"),
        Make<TRPR_PanZoomMsg>("pan-zoom"),
        Make<TRPR_VisibleSeparationsMsg>("visible separations"),
        Make<TRPR_SeparationViewerMsg>("separation viewer"),
        Make<TRPR_PerformOperationMsg>("perform"),
        Make<TTSL_ContextMenuSelectMsg>("context menu"),
        Make<TRPR_SelectByPositionMsg>("select by position"),
        Make<TRPR_SelectByPropertyMsg>("select by property"),
        Make<TRPR_PropertiesEditorMsg>("properties editor"),
        Make<TRPR_DeleteTrapsMsg>("delete traps"),
        Make<TRPR_DeleteScreensMsg>("delete screens"),
        Make<TRPR_SelectTrapsOrBordersMsg>("traps or borders"),
        Make<TRPR_DebugTrapMsg>("debug"),
        Make<TRPR_UndoRedoOperationMsg>("undo"),
        Make<TRPR_ApplyTrapPathEditMsg>("path edit"),
    };
    return samples;
}

class TRPR_ToolModeWindowsTest : public ::testing::Test
{
protected:
    void Load(std::uint16_t major = 5, const std::string& user = "<< >>", const std::string& more = "")
    {
        TRPR_ResetFileChangeCheck();
        TRPR_Plugin::ForgetRememberedFrames();
        host = std::make_unique<TRPR_TestHost>(major);
        std::ofstream(host->PathIn("Tessela.sif")) << "<Screens/>";
        host->WritePrefs("TrapperPrefs", user, more);
        ASSERT_TRUE(host->Load());
        host->loader.StartupFinished();
        plugin = host->plugin.get();
    }
    void TearDown() override
    {
        host.reset();
        TRPR_ResetFileChangeCheck();
        TRPR_Plugin::ForgetRememberedFrames();
    }
    // Every message's hook records the message's name.
    void RecordAll()
    {
        auto add = [this](const Sample& s) {
            plugin->SetWindowMessageHook(s.type, [this, name = s.name](const GLIB_Message&) { received.push_back(name); });
        };
        for (const Sample& s : EditorMessages())
            add(s);
        for (const Sample& s : {Make<TRPR_RevertPropertiesMsg>("revert"), Make<TRPR_ApplyPropertiesMsg>("apply"),
                                Make<TRPR_PropertiesEditorCloseMsg>("properties closed"),
                                Make<TSHR_PropertiesEditorHighlightGrpMsg>("highlight group"),
                                Make<TRPR_UpdateSeparationsMsg>("update separations"),
                                Make<TRPR_SeparationViewerCloseMsg>("separations closed")})
            add(s);
    }

    std::unique_ptr<TRPR_TestHost> host;
    TRPR_Plugin* plugin = nullptr;
    std::vector<std::string> received;
};
}  // namespace

TEST_F(TRPR_ToolModeWindowsTest, EachModeOpensItsWindowsAndSubscribesItsMessages)
{
    Load();
    host->OpenDocument();
    RecordAll();
    struct Mode
    {
        const char* name;
        std::function<TRPR_ViewTool&()> tool;
        std::size_t editorMessages;
        bool trapWindows;
        const char* title;
    };
    const std::vector<Mode> modes = {
        {"trap editor", [this]() -> TRPR_ViewTool& { return plugin->TrapEditorTool(); }, 16, true,
         "Vaxo PDF Trap Editor"},
        {"separation viewer", [this]() -> TRPR_ViewTool& { return plugin->SepsViewTool(); }, 6, false,
         "Ostravel Separation Viewer"},
        {"screening", [this]() -> TRPR_ViewTool& { return plugin->TesselaTool(); }, 16, false, "Ostravel Tessela"},
    };
    for (const Mode& m : modes)
    {
        SCOPED_TRACE(m.name);
        Activate(*host, m.tool());
        ASSERT_TRUE(plugin->IsToolModeRunning());
        TRPR_TrapEditorDialog* editor = plugin->GetTrapEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(Visible(editor));
        const std::u16string title = editor->GetDialogRef()->title;
        EXPECT_EQ(std::string(title.begin(), title.end()), m.title);
        EXPECT_EQ(editor->GetToolMode(), m.tool().GetToolMode());
        EXPECT_EQ(plugin->TrapViewerTool().GetTrapEditor(), editor);
        EXPECT_EQ(plugin->TesselaTool().GetTrapEditor(), editor);
        EXPECT_EQ(plugin->GetTrapSetDialogs() != nullptr, m.trapWindows);
        EXPECT_EQ(plugin->GetPropertiesDialog() != nullptr, m.trapWindows);
        // Each mode has one properties editor at most, the screening mode its own.
        EXPECT_EQ(plugin->GetScreeningDialog() != nullptr, TRPR_IsScreeningMode(m.tool().GetToolMode()));
        ASSERT_NE(plugin->GetProgressMonitor(), nullptr);
        EXPECT_FALSE(Visible(plugin->GetProgressMonitor()));
        ASSERT_NE(plugin->GetSeparationsDialog(), nullptr);
        // The separation viewer shows its palette at once; the others leave it alone.
        EXPECT_EQ(editor->IsSeparationViewerChecked(), TRPR_IsSeparationViewerMode(m.tool().GetToolMode()));

        received.clear();
        for (const Sample& s : EditorMessages())
            s.send(editor->GetDispatcher());
        EXPECT_EQ(received.size(), m.editorMessages);
        if (m.editorMessages == 6)
        {
            EXPECT_EQ(received, (std::vector<std::string>{"close", "activated", "pan-zoom", "visible separations",
                                                          "separation viewer", "perform"}));
        }
        received.clear();
        Make<TRPR_UpdateSeparationsMsg>("").send(plugin->GetSeparationsDialog()->GetDispatcher());
        Make<TRPR_SeparationViewerCloseMsg>("").send(plugin->GetSeparationsDialog()->GetDispatcher());
        if (TRPR_PropertiesDialog* properties = plugin->GetPropertiesDialog())
            for (const Sample& s : {Make<TRPR_RevertPropertiesMsg>(""), Make<TRPR_ApplyPropertiesMsg>(""),
                                    Make<TRPR_PropertiesEditorCloseMsg>(""),
                                    Make<TSHR_PropertiesEditorHighlightGrpMsg>("")})
                s.send(properties->GetDispatcher());
        EXPECT_EQ(received.size(), m.trapWindows ? 6u : 2u);
        plugin->EndToolMode(false);
    }
}

TEST_F(TRPR_ToolModeWindowsTest, EndingAModeDestroysOrHidesItsWindowsByHostVersion)
{
    for (std::uint16_t major : {5, 7})
    {
        SCOPED_TRACE(major);
        Load(major);
        host->OpenDocument();
        Activate(*host, plugin->TrapEditorTool());
        ASSERT_NE(plugin->GetTrapEditor(), nullptr);
        TRPR_ProgressMonitorDialog* monitor = plugin->GetProgressMonitor();
        plugin->EndToolMode(false);
        // The progress monitor stays for every later mode.
        EXPECT_EQ(plugin->GetProgressMonitor(), monitor);
        EXPECT_EQ(plugin->GetTrapSetDialogs(), nullptr);
        EXPECT_EQ(plugin->TrapEditorTool().GetTrapEditor(), nullptr);
        if (major == 5)
        {
            EXPECT_EQ(plugin->GetTrapEditor(), nullptr);
            EXPECT_EQ(plugin->GetPropertiesDialog(), nullptr);
            EXPECT_EQ(plugin->GetSeparationsDialog(), nullptr);
        }
        else
        {
            ASSERT_NE(plugin->GetTrapEditor(), nullptr);
            EXPECT_FALSE(Visible(plugin->GetTrapEditor()));
            EXPECT_FALSE(Visible(plugin->GetPropertiesDialog()));
        }
        // The next mode starts with new windows of its own kind.
        Activate(*host, plugin->SepsViewTool());
        ASSERT_NE(plugin->GetTrapEditor(), nullptr);
        EXPECT_EQ(plugin->GetTrapEditor()->GetToolMode(), TRPR_kSeparationViewerMode);
        EXPECT_TRUE(Visible(plugin->GetTrapEditor()));
        EXPECT_EQ(plugin->GetPropertiesDialog(), nullptr);
        host.reset();
    }
}

TEST_F(TRPR_ToolModeWindowsTest, AModeEndedFromThePropertiesEditorsCloseMessageReleasesTheEditorSafely)
{
    for (std::uint16_t major : {5, 7})
    {
        SCOPED_TRACE(major);
        Load(major);
        host->OpenDocument();
        Activate(*host, plugin->TrapEditorTool());
        TRPR_PropertiesDialog* editor = plugin->GetPropertiesDialog();
        ASSERT_NE(editor, nullptr);
        // The mode ends on the editor's close message, inside the editor's notification.
        plugin->SetWindowMessageHook(typeid(TRPR_PropertiesEditorCloseMsg),
                                     [this](const GLIB_Message&) { plugin->EndToolMode(false); });
        ADM_SendNotification(editor->GetDialogRef(), nullptr, "ADM Close Hit Notifier");
        EXPECT_FALSE(plugin->IsToolModeRunning());
        if (major == 5)
        {
            EXPECT_EQ(plugin->GetPropertiesDialog(), nullptr);
            EXPECT_EQ(ADM_FindDialog(TRPR_PropertiesDialog::kResourceID), nullptr);
            EXPECT_EQ(TSHR_PropertiesDialog::GetCurrent(), nullptr);
        }
        else
        {
            EXPECT_EQ(plugin->GetPropertiesDialog(), editor);
            EXPECT_FALSE(Visible(editor));
        }
        host.reset();
    }
}

TEST_F(TRPR_ToolModeWindowsTest, LeavingAModeSavesItsWindowsIntoItsOwnStore)
{
    Load();
    host->OpenDocument();
    Activate(*host, plugin->SepsViewTool());
    ADM_OperatorMoveDialog(plugin->GetTrapEditor()->GetDialogRef(), ADM_Rect{120, 80, 820, 620}, true);
    Activate(*host, plugin->TrapEditorTool());
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapEditorMode);
    GLOB_Object saved = plugin->SeparationsPrefs().Get("TrapEdit");
    ASSERT_FALSE(saved.IsEmpty());
    EXPECT_EQ(saved.GetInteger("PosX", -1), 120);
    EXPECT_EQ(saved.GetInteger("PosY", -1), 80);
    EXPECT_FALSE(plugin->SeparationsPrefs().Get("Seps").IsEmpty());
    EXPECT_TRUE(plugin->TrapperPrefs().Get("TrapEdit").IsEmpty());

    // The trap editor's mode keeps its own placement.
    ADM_OperatorMoveDialog(plugin->GetTrapEditor()->GetDialogRef(), ADM_Rect{10, 20, 710, 560}, true);
    plugin->EndToolMode(false);
    EXPECT_EQ(plugin->TrapperPrefs().Get("TrapEdit").GetInteger("PosX", -1), 10);
    EXPECT_EQ(plugin->SeparationsPrefs().Get("TrapEdit").GetInteger("PosX", -1), 120);
    Activate(*host, plugin->TrapEditorTool());
    EXPECT_EQ(plugin->GetTrapEditor()->GetBoundsRect().left, 10);
}

TEST_F(TRPR_ToolModeWindowsTest, SeparationViewerToolTogglesThePaletteOfTheRunningMode)
{
    Load();
    host->OpenDocument();
    std::vector<bool> shown;
    plugin->SetWindowMessageHook(typeid(TRPR_SeparationViewerMsg), [&](const GLIB_Message& message) {
        shown.push_back(static_cast<const TRPR_SeparationViewerMsg&>(message).show);
    });
    Activate(*host, plugin->TrapEditorTool());
    shown.clear();
    TRPR_TrapEditorDialog* editor = plugin->GetTrapEditor();

    Activate(*host, plugin->SepsViewTool());
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    EXPECT_TRUE(editor->IsChecked(TRPR_TrapEditorDialog::kSeparationViewerItem));
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapEditorMode);
    EXPECT_EQ(plugin->GetTrapEditor(), editor);
    EXPECT_EQ(host->Viewer().ActiveTool(), plugin->TrapEditorTool().GetRecord());

    ADM_DialogShow(plugin->GetSeparationsDialog()->GetDialogRef(), true);
    Activate(*host, plugin->SepsViewTool());
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(editor->IsChecked(TRPR_TrapEditorDialog::kSeparationViewerItem));
}

TEST_F(TRPR_ToolModeWindowsTest, TheSeparationViewerItemByModeAndHostVersion)
{
    struct Case
    {
        const char* name;
        bool document;
        TRPR_ToolMode mode;
        bool enabledOn5;
        bool marked;
        // What a choice of the item leaves: the mode running and the palette.
        TRPR_ToolMode modeAfter;
        bool shownAfter;
    };
    const std::vector<Case> cases = {
        {"no mode", true, TRPR_kNoToolMode, false, false, TRPR_kSeparationViewerMode, true},
        {"trap editor without a page", false, TRPR_kTrapEditorMode, false, false, TRPR_kTrapEditorMode, true},
        {"trap editor on a page", true, TRPR_kTrapEditorMode, true, false, TRPR_kTrapEditorMode, true},
        {"separation viewer", true, TRPR_kSeparationViewerMode, true, true, TRPR_kSeparationViewerMode, true},
    };
    for (std::uint16_t major : {5, 6})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " on host " + std::to_string(major));
            Load(major);
            if (c.document)
                host->OpenDocument();
            if (c.mode == TRPR_kTrapEditorMode)
                Activate(*host, plugin->TrapEditorTool());
            else if (c.mode == TRPR_kSeparationViewerMode)
                Activate(*host, plugin->SepsViewTool());
            ASSERT_EQ(plugin->IsToolModeRunning(), c.mode != TRPR_kNoToolMode);
            EXPECT_EQ(plugin->CanShowSeparations(), major > 5 || c.enabledOn5);
            EXPECT_EQ(plugin->AreSeparationsShown(), c.marked);
            plugin->ToggleSeparationViewer();
            EXPECT_EQ(plugin->GetCurrentMode(), c.modeAfter);
            EXPECT_EQ(plugin->AreSeparationsShown(), c.shownAfter);
            EXPECT_EQ(Visible(plugin->GetSeparationsDialog()), c.shownAfter);
            // A second choice hides the palette a trapper mode showed.
            if (c.mode == TRPR_kTrapEditorMode)
            {
                plugin->ToggleSeparationViewer();
                EXPECT_FALSE(plugin->AreSeparationsShown());
                EXPECT_FALSE(plugin->GetTrapEditor()->IsSeparationViewerChecked());
                EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapEditorMode);
            }
            // The palette goes with the mode's end.
            if (plugin->IsToolModeRunning())
                plugin->EndToolMode(false);
            EXPECT_FALSE(plugin->AreSeparationsShown());
            EXPECT_EQ(plugin->CanShowSeparations(), major > 5);
            host.reset();
        }
}

TEST_F(TRPR_ToolModeWindowsTest, DefaultTrapSetThatCannotBeLoadedIsReportedAndTheModeRuns)
{
    Load(5, "<< /DefaultTrapSet (/nonexistent/Heavy.par) >>");
    host->OpenDocument();
    VX_LogCapture log;
    Activate(*host, plugin->TrapEditorTool());
    EXPECT_TRUE(plugin->IsToolModeRunning());
    bool logged = false;
    for (const auto& line : log.Lines())
        logged |= line.text == L"Failed to load trap set default file '/nonexistent/Heavy.par'; using plugin default "
                               L"trapping parameters.";
    EXPECT_TRUE(logged);
    std::vector<std::string> boxes;
    for (const auto& box : WIN_MessageBoxes())
        boxes.push_back(box.text);
    for (const std::string& alert : host->AlertTexts())
        boxes.push_back(alert);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                        "Failed to load trap set defaults from file '/nonexistent/Heavy.par'"),
              boxes.end());
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Using plugin default trapping parameters"), boxes.end());
}

TEST_F(TRPR_ToolModeWindowsTest, FirstStartLaysOutTheDocumentWindowAndTheModesWindows)
{
    // 1024 x 768: the stand-in host's document area is the main screen.
    Load();
    host->OpenDocument();
    HOST_WindowSet::Window* window = host->Viewer().Windows().Get(XCHG_AVCall50(HOST_ViewerModel::kFrontViewerDocument));
    ASSERT_NE(window, nullptr);
    auto frame = [&] {
        const HOST_DevRect& f = window->frame;
        return std::vector<int>{f.left, f.top, f.right, f.bottom};
    };
    auto bounds = [](const ADMW_ADMDialog* dialog) {
        const ADM_Rect r = dialog->GetBoundsRect();
        return std::vector<int>{r.left, r.top, r.right, r.bottom};
    };

    Activate(*host, plugin->SepsViewTool());
    EXPECT_EQ(frame(), (std::vector<int>{0, 0, 250, 300}));
    EXPECT_EQ(bounds(plugin->GetSeparationsDialog()), (std::vector<int>{0, 310, 250, 475}));
    EXPECT_EQ(bounds(plugin->GetTrapEditor()), (std::vector<int>{260, 0, 1024, 768}));
    GLOB_Object stored = plugin->SeparationsPrefs().Get("User").Get("DocWindowRect");
    ASSERT_FALSE(stored.IsEmpty());
    EXPECT_EQ(stored.GetAt(2).GetImpl()->IntegerValue(stored.GetAt(2)), 250);
    plugin->EndToolMode(false);
    // The end puts the window back.
    EXPECT_EQ(frame(), (std::vector<int>{0, 0, 800, 600}));

    // The trapper modes put the properties editor under the document window.
    Activate(*host, plugin->TrapEditorTool());
    TRPR_PropertiesDialog* properties = plugin->GetPropertiesDialog();
    ASSERT_NE(properties, nullptr);
    const ADM_Rect side = properties->GetBoundsRect();
    EXPECT_EQ(side.left, 0);
    EXPECT_EQ(side.top, 768 - side.Height() - 175);
    EXPECT_EQ(frame(), (std::vector<int>{0, 0, side.Width(), 768 - side.Height() - 185}));
    EXPECT_EQ(bounds(plugin->GetSeparationsDialog()), (std::vector<int>{0, 768 - 165, side.Width(), 768}));
    EXPECT_EQ(bounds(plugin->GetTrapEditor()), (std::vector<int>{side.Width() + 10, 0, 1024, 768}));
    EXPECT_TRUE(plugin->GetTrapEditor()->IsChecked(TRPR_TrapEditorDialog::kPropertiesItem));

    // A later start keeps the operator's layout.
    ADM_OperatorMoveDialog(plugin->GetTrapEditor()->GetDialogRef(), ADM_Rect{300, 40, 900, 600}, true);
    plugin->EndToolMode(false);
    Activate(*host, plugin->TrapEditorTool());
    EXPECT_EQ(bounds(plugin->GetTrapEditor()), (std::vector<int>{300, 40, 900, 600}));
}

TEST_F(TRPR_ToolModeWindowsTest, StoredFrameOutsideTheDocumentAreaComesBackToItsOrigin)
{
    // The editor has been shown before: the start applies the stored frame as it is.
    Load(5, "<< /DocWindowRect [2000 10 2300 400] /Units /pts >>",
         " /TrapEdit << /PosX 100 /PosY 100 /SizeX 700 /SizeY 500 >>");
    host->OpenDocument();
    Activate(*host, plugin->TrapEditorTool());
    HOST_WindowSet::Window* window = host->Viewer().Windows().Get(XCHG_AVCall50(HOST_ViewerModel::kFrontViewerDocument));
    ASSERT_NE(window, nullptr);
    const HOST_DevRect& f = window->frame;
    EXPECT_EQ((std::vector<int>{f.left, f.top, f.right, f.bottom}), (std::vector<int>{0, 0, 300, 390}));
}

namespace
{
// The front document window as the operator sees it: "maximised",
// "minimised" or its frame.
std::string WindowState(TRPR_TestHost& host)
{
    HOST_WindowSet::Window* window = host.Viewer().Windows().Get(XCHG_AVCall50(HOST_ViewerModel::kFrontViewerDocument));
    if (!window)
        return "no window";
    if (IsZoomed(window->platform))
        return "maximised";
    if (IsIconic(window->platform))
        return "minimised";
    const HOST_DevRect& f = window->frame;
    return std::to_string(f.left) + " " + std::to_string(f.top) + " " + std::to_string(f.right) + " " +
           std::to_string(f.bottom);
}

void Maximise(TRPR_TestHost& host)
{
    HOST_WindowSet::Window* window = host.Viewer().Windows().Get(XCHG_AVCall50(HOST_ViewerModel::kFrontViewerDocument));
    ASSERT_NE(window, nullptr);
    ShowWindow(window->platform, SW_MAXIMIZE);
}
}  // namespace

TEST_F(TRPR_ToolModeWindowsTest, StoredFramesMaximiseMinimiseOrLeaveTheWindowAsTheyName)
{
    struct Case
    {
        const char* rect;
        bool maximised;      // the operator maximised the window before the mode
        std::string during;  // while the trap editor runs
        std::string after;   // once it ended
    };
    const Case cases[] = {
        // Saved while maximised: stays maximised and unarranged.
        {"[-1 -1 -1 -1]", true, "maximised", "maximised"},
        {"[-2 -2 -2 -2]", false, "minimised", "0 0 800 600"},
        // A frame applied to a maximised window un-maximises it; the end maximises it again.
        {"[10 20 300 400]", true, "10 20 300 400", "maximised"},
        // An element outside 16 bits: no stored frame, the window stays where it is.
        {"[40000 10 40300 400]", false, "0 0 800 600", "0 0 800 600"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rect);
        Load(5, std::string("<< /DocWindowRect ") + c.rect + " /Units /pts >>",
             " /TrapEdit << /PosX 100 /PosY 100 /SizeX 700 /SizeY 500 >>");
        host->OpenDocument();
        if (c.maximised)
            Maximise(*host);
        Activate(*host, plugin->TrapEditorTool());
        EXPECT_EQ(WindowState(*host), c.during);
        plugin->EndToolMode(false);
        EXPECT_EQ(WindowState(*host), c.after);
        TearDown();
    }
}

TEST_F(TRPR_ToolModeWindowsTest, MaximisedDocumentIsLaidOutAtTheFirstStartAndMaximisedAgainAtTheEnd)
{
    Load();
    host->OpenDocument();
    Maximise(*host);
    Activate(*host, plugin->TrapEditorTool());
    const ADM_Rect side = plugin->GetPropertiesDialog()->GetBoundsRect();
    EXPECT_EQ(WindowState(*host), "0 0 " + std::to_string(side.Width()) + " " + std::to_string(768 - side.Height() - 185));
    plugin->EndToolMode(false);
    EXPECT_EQ(WindowState(*host), "maximised");
    // The frame the operator had in the mode is the one stored, not the maximised one.
    GLOB_Object stored = plugin->TrapperPrefs().Get("User").Get("DocWindowRect");
    ASSERT_FALSE(stored.IsEmpty());
    EXPECT_EQ(stored.GetAt(2).GetImpl()->IntegerValue(stored.GetAt(2)), side.Width());
}

namespace
{
// What the host's window look-up throws in the test below.
std::function<void()> gWindowLookUpFailure;
HOST_Word FailingWindowOfDocument(HOST_Word)
{
    gWindowLookUpFailure();
    return 0;
}
}  // namespace

TEST_F(TRPR_ToolModeWindowsTest, HandlerFailuresBecomeHostErrorsAndTheNextNotificationIsAnswered)
{
    // Deactivating the document while a mode runs saves its frame: the look-up
    // of its window fails in three ways.
    struct Case
    {
        const char* name;
        std::function<void()> failure;
        std::string report;  // the one alert
    };
    const std::string wrapper = "TRPR_Plugin::Notification_AVDocDidDeactivate";
    const Case cases[] = {
        {"library", [] { throw GLIB_Exception(1000, "no window", "test", 1); },
         wrapper + " caught an exception: no window : code 1000"},
        {"memory", [] { throw GLIB_BadAllocException(64, "test", 1); },
         "Out of Memory\n\nTry to increase the amount of memory\ndedicated to this program"},
        {"system", [] { throw std::runtime_error("no window"); }, wrapper + " caught a system exception: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load();
        host->OpenDocument();
        Activate(*host, plugin->TrapEditorTool());
        HOST_FunctionTable& viewer = host->session.AcroView();
        const HOST_Proc original = viewer.Entries()[50];
        gWindowLookUpFailure = c.failure;
        viewer.Install<HOST_AcroViewEntry<50>>(&FailingWindowOfDocument);
        const int depth = host->session.Frames().Depth();
        const std::size_t alerts = host->Viewer().Alerts().size();
        EXPECT_EQ(HOST_SendNotification(6, HOST_ViewerModel::kFrontViewerDocument), 1);
        ASSERT_EQ(host->Viewer().Alerts().size(), alerts + 1);
        EXPECT_EQ(host->Viewer().Alerts().back().text, c.report);
        EXPECT_EQ(host->session.Frames().Depth(), depth);
        // The next one is answered: the frame is stored.
        viewer.Entries()[50] = original;
        plugin->GetCurrentStore()->SetObject("User", plugin->GetCurrentStore()->GetDoc().NewDict());
        EXPECT_EQ(HOST_SendNotification(6, HOST_ViewerModel::kFrontViewerDocument), 0);
        EXPECT_FALSE(plugin->GetCurrentStore()->Get("User").Get("DocWindowRect").IsEmpty());
        TearDown();
    }
}

TEST_F(TRPR_ToolModeWindowsTest, DocumentOpenedDuringAModeGetsTheStoredFrameAndItsOwnBackAtTheEnd)
{
    Load(5, "<< /DocWindowRect [10 20 300 400] /Units /pts >>",
         " /TrapEdit << /PosX 100 /PosY 100 /SizeX 700 /SizeY 500 >>");
    host->OpenDocument();
    Activate(*host, plugin->TrapEditorTool());
    ASSERT_EQ(WindowState(*host), "10 20 300 400");
    // The stand-in host shows one document at a time under one handle: the
    // document that opens now is one the plug-in has not seen, at a frame of its own.
    TRPR_Plugin::ForgetRememberedFrames();
    HOST_WindowSet::Window* window = host->Viewer().Windows().Get(XCHG_AVCall50(HOST_ViewerModel::kFrontViewerDocument));
    ASSERT_NE(window, nullptr);
    window->frame = HOST_DevRect{50, 60, 450, 460};
    EXPECT_EQ(HOST_SendNotification(4, HOST_ViewerModel::kFrontViewerDocument, HOST_Word{0}), 0);
    EXPECT_EQ(WindowState(*host), "10 20 300 400");
    plugin->EndToolMode(false);
    EXPECT_EQ(WindowState(*host), "50 60 450 460");
}

TEST_F(TRPR_ToolModeWindowsTest, FailedScreenCommitWithoutCancelOffersCancelAgainInTheNextRun)
{
    Load();
    host->OpenDocument();
    Activate(*host, plugin->TesselaTool());
    ASSERT_TRUE(plugin->IsToolModeRunning());
    TRPR_ProgressMonitorDialog& progress = plugin->GetProgressDialog();
    // A pending change whose commit fails: the page it belongs to is gone.
    plugin->DisplayList().MarkDirty();
    host->CloseDocument();
    const std::size_t alerts = host->Viewer().Alerts().size() + WIN_MessageBoxes().size();
    plugin->CommitPendingScreens(true);
    EXPECT_GT(host->Viewer().Alerts().size() + WIN_MessageBoxes().size(), alerts);
    EXPECT_TRUE(plugin->GetDisplayList().IsCommitBlocked());
    EXPECT_TRUE(progress.IsCancelAllowed());
}
