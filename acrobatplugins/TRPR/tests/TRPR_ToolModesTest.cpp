// Tool modes started and ended through the host's tools and the plug-in's
// menu items, the binding to the front document's page that follows the
// host's notifications, and the guard around those notifications.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "testsupport/VX_LogCapture.h"

namespace
{
constexpr HOST_Word kPageView = HOST_PageViewModel::kPageView;

class TRPR_ToolModesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screening mode reads its screen description beside the plug-in.
        TRPR_ResetFileChangeCheck();
        TRPR_Plugin::ForgetRememberedFrames();
        std::ofstream(host.PathIn("Tessela.sif")) << "<Screens/>";
        host.WritePrefs("TrapperPrefs", "<< >>");
        ASSERT_TRUE(host.Load());
        host.loader.StartupFinished();
        plugin = host.plugin.get();
    }

    void TearDown() override
    {
        TRPR_ResetFileChangeCheck();
        TRPR_Plugin::ForgetRememberedFrames();
    }

    void Activate(TRPR_ViewTool& tool) { host.Viewer().SetActiveTool(tool.GetRecord(), true); }
    // Chooses a plug-in menu item through the host's callbacks.
    void Choose(const std::string& name)
    {
        HOST_MenuBar::Item* item =
            host.Viewer().Menus().GetItem(host.Viewer().Menus().FindItem("VAXO_Trapwright:" + name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_EQ(host.session.CallProtected([&] {
            reinterpret_cast<void (*)(void*)>(item->execute)(item->executeData);
        }),
                  0);
    }
    bool Ask(const std::string& name, bool marked)
    {
        HOST_MenuBar::Item* item =
            host.Viewer().Menus().GetItem(host.Viewer().Menus().FindItem("VAXO_Trapwright:" + name));
        HOST_Bool answer = marked ? reinterpret_cast<HOST_Bool (*)(void*)>(item->marked)(item->markedData)
                                  : reinterpret_cast<HOST_Bool (*)(void*)>(item->enabled)(item->enabledData);
        return answer != 0;
    }

    TRPR_TestHost host;
    TRPR_Plugin* plugin = nullptr;
};
}  // namespace

TEST_F(TRPR_ToolModesTest, ToolsStartSwitchAndEndModes)
{
    host.OpenDocument();
    Activate(plugin->TrapEditorTool());
    EXPECT_TRUE(plugin->IsToolModeRunning()) << (host.AlertTexts().empty() ? "" : host.AlertTexts()[0]);
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapEditorMode);
    EXPECT_EQ(plugin->GetRunningTool(), &plugin->TrapEditorTool());
    EXPECT_EQ(plugin->GetCurrentStore(), &plugin->TrapperPrefs());
    EXPECT_EQ(plugin->GetBoundPageView(), kPageView);
    // Selections group objects by element type and colour (keys of kind 1).
    EXPECT_EQ(plugin->GetObjectKey()->MakeKey(TSIF_ObjectSpec(), 7).GetWord(0), 1);
    // The colorant table of the bound page: the process colorants and the page's spot colour.
    EXPECT_EQ(plugin->GetColorantNames(),
              (std::vector<std::string>{"Black", "Cyan", "Gold", "Magenta", "Yellow"}));
    EXPECT_EQ(plugin->GetColorantColors().size(), 5u);
    EXPECT_EQ(plugin->GetDisplayList().GetPageIndex(), 0);
    // The mode word goes into the store's user dictionary; no units stored yet: points.
    EXPECT_EQ(plugin->TrapperPrefs().Get("User").GetInteger("DefaultTool", 0), 2);
    EXPECT_EQ(ADMW_GetUnits(), ADMW_kPoints);

    // The same tool again changes nothing.
    Activate(plugin->TrapEditorTool());
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapEditorMode);
    EXPECT_EQ(plugin->GetPreviousMode(), TRPR_kTrapEditorMode);

    // Another trapper tool switches the mode.
    Activate(plugin->TrapViewerTool());
    EXPECT_TRUE(plugin->IsToolModeRunning());
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapViewerMode);
    EXPECT_EQ(plugin->GetRunningTool(), &plugin->TrapViewerTool());

    // The separation viewer's tool leaves the running mode alone and gives
    // the host back the running tool.
    Activate(plugin->SepsViewTool());
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kTrapViewerMode);
    EXPECT_EQ(host.Viewer().ActiveTool(), plugin->TrapViewerTool().GetRecord());

    // The running tool's menu item is marked; choosing it ends the mode, and
    // the host's own tool becomes active; the mode's settings are saved.
    EXPECT_TRUE(Ask("VAXO:TRPR_TrapViewerToolMenu", true));
    EXPECT_FALSE(Ask("VAXO:TRPR_TrapEditorToolMenu", true));
    // The separator has no commands: enabled, never marked.
    EXPECT_TRUE(Ask("VAXO:TRPR_SeparatorToolMenu", false));
    EXPECT_FALSE(Ask("VAXO:TRPR_SeparatorToolMenu", true));
    Choose("VAXO:TRPR_TrapViewerToolMenu");
    EXPECT_FALSE(plugin->IsToolModeRunning());
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kNoToolMode);
    EXPECT_EQ(plugin->GetPreviousMode(), TRPR_kTrapViewerMode);
    EXPECT_EQ(plugin->GetRunningTool(), nullptr);
    EXPECT_EQ(host.Viewer().ActiveTool(), host.Viewer().DefaultTool());
    EXPECT_FALSE(Ask("VAXO:TRPR_TrapViewerToolMenu", true));
    EXPECT_EQ(plugin->TrapperPrefs().Get("User").GetName("Units", ""), "pts");
    EXPECT_TRUE(std::filesystem::exists(host.PathIn("appdata/TrapperPrefs.pref")));

    // Choosing an item whose tool does not run starts that tool's mode.
    Choose("VAXO:TRPR_AdvTrapEditorToolMenu");
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kAdvTrapEditorMode);
    EXPECT_EQ(host.Viewer().ActiveTool(), plugin->AdvTrapEditorTool().GetRecord());
}

TEST_F(TRPR_ToolModesTest, ASwitchToScreeningWithoutItsScreenFileEndsTheOldMode)
{
    host.OpenDocument();
    Activate(plugin->TrapEditorTool());
    ASSERT_TRUE(plugin->IsToolModeRunning());
    std::filesystem::remove(host.PathIn("Tessela.sif"));
    host.session.CallProtected([&] { Activate(plugin->TesselaTool()); });
    // The activation reports the file error; the old mode is over, not left half open.
    ASSERT_EQ(host.AlertTexts().size(), 1u);
    EXPECT_NE(host.AlertTexts()[0].find("Tessela.sif"), std::string::npos) << host.AlertTexts()[0];
    EXPECT_FALSE(plugin->IsToolModeRunning());
    EXPECT_EQ(plugin->GetRunningTool(), nullptr);
    EXPECT_EQ(plugin->GetCurrentMode(), TRPR_kNoToolMode);
    EXPECT_EQ(plugin->GetTrapEditor(), nullptr);
    EXPECT_EQ(host.Viewer().ActiveTool(), host.Viewer().DefaultTool());
    // The trap editor's tool starts afresh.
    Activate(plugin->TrapEditorTool());
    EXPECT_TRUE(plugin->IsToolModeRunning());
    EXPECT_NE(plugin->GetTrapEditor(), nullptr);
}

TEST_F(TRPR_ToolModesTest, ModesUseTheirOwnStores)
{
    host.OpenDocument();
    struct Case
    {
        TRPR_ViewTool* tool;
        XCHG_PluginPreferences* store;
        const char* arrangeTitle;  // set by the start on a version-5 host
    };
    const Case cases[] = {{&plugin->SepsViewTool(), &plugin->SeparationsPrefs(), "Ostravel Separation Viewer"},
                          {&plugin->TesselaTool(), &plugin->TesselaPrefs(), "Ostravel Tessela"},
                          {&plugin->TrapViewerTool(), &plugin->TrapperPrefs(), "Vaxo PDF Trapper"}};
    HOST_MenuBar::Item* arrange = host.Viewer().Menus().GetItem(plugin->TileMenuItem()->GetMenuItem());
    ASSERT_NE(arrange, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arrangeTitle);
        Activate(*c.tool);
        EXPECT_EQ(plugin->GetCurrentMode(), c.tool->GetToolMode());
        EXPECT_EQ(plugin->GetCurrentStore(), c.store);
        EXPECT_EQ(arrange->title, c.arrangeTitle);
        EXPECT_NE(reinterpret_cast<HOST_Bool (*)(void*)>(arrange->enabled)(arrange->enabledData), 0);
        plugin->EndToolMode(false);
        EXPECT_EQ(reinterpret_cast<HOST_Bool (*)(void*)>(arrange->enabled)(arrange->enabledData), 0);
    }
}

TEST_F(TRPR_ToolModesTest, SmoothLineArtIsTurnedOffOnlyWhenTheOperatorAgrees)
{
    host.OpenDocument();
    HOST_PageViewModel& view = host.PageView();
    view.SetPreference(83, 1);
    WIN_ScriptMessageBox(IDNO);
    Activate(plugin->TrapEditorTool());
    EXPECT_FALSE(plugin->IsToolModeRunning());
    EXPECT_EQ(host.Viewer().ActiveTool(), host.Viewer().DefaultTool());
    EXPECT_EQ(view.Preference(83), 1u);
    ASSERT_EQ(WIN_MessageBoxes().size(), 1u);
    EXPECT_NE(WIN_MessageBoxes()[0].text.find("Smooth Line Art option of the Vaxo Host Display preferences"), std::string::npos);

    // The separation viewer does not ask.
    Activate(plugin->SepsViewTool());
    EXPECT_TRUE(plugin->IsToolModeRunning());
    EXPECT_EQ(WIN_MessageBoxes().size(), 1u);
    plugin->EndToolMode(false);

    WIN_ScriptMessageBox(IDYES);
    Activate(plugin->TesselaTool());
    EXPECT_TRUE(plugin->IsToolModeRunning());
    EXPECT_EQ(view.Preference(83), 0u);
    EXPECT_EQ(WIN_MessageBoxes().size(), 2u);
}

TEST_F(TRPR_ToolModesTest, WithoutADocumentTheModeRunsUnbound)
{
    EXPECT_FALSE(Ask("VAXO:TRPR_TrapEditorToolMenu", false));
    VX_LogCapture log;
    Activate(plugin->TrapEditorTool());
    EXPECT_TRUE(plugin->IsToolModeRunning());
    EXPECT_EQ(plugin->GetBoundPageView(), 0u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, L"avDoc was null in TRPR_Plugin::SetToCurrentPage.");
    host.OpenDocument();
    EXPECT_TRUE(Ask("VAXO:TRPR_TrapEditorToolMenu", false));
}

TEST_F(TRPR_ToolModesTest, PageChangesRebindTheRunningMode)
{
    host.OpenDocument(3);
    Activate(plugin->TrapEditorTool());
    ASSERT_EQ(plugin->GetBoundPageNumber(), 0);

    struct Case
    {
        std::int32_t page;
        HOST_Word pageView;
        HOST_Word flags;
        std::int32_t bound;
    };
    const Case cases[] = {
        {1, kPageView, 4, 1},      // another page: rebinds
        {2, kPageView, 0, 1},      // scrolling or zooming (page-number bit clear): no rebind
        {2, 0x1234, 4, 1},         // another page view: ignored
        {2, kPageView, 4 | 1, 2},  // the bit among others
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        host.PageView().SetPageNumber(c.page);
        EXPECT_EQ(HOST_SendNotification(14, c.pageView, c.flags), 0);
        EXPECT_EQ(plugin->GetBoundPageNumber(), c.bound);
        EXPECT_TRUE(plugin->IsToolModeRunning());
        if (c.pageView == kPageView && (c.flags & 4))
        {
            EXPECT_EQ(plugin->GetDisplayList().GetPageIndex(), c.page);
        }
    }
    // A change of the shown page's contents rebinds as well.
    host.PageView().SetPageNumber(0);
    HOST_PDPage page = PDFL_PDCall84(host.document, 0);
    EXPECT_EQ(HOST_SendNotification(34, reinterpret_cast<HOST_Word>(page)), 0);
    EXPECT_EQ(plugin->GetBoundPageNumber(), 0);
    PDFL_PDCall136(page);
    // Saving reaches its handler, which does nothing.
    EXPECT_EQ(HOST_SendNotification(33, reinterpret_cast<HOST_Word>(host.document), HOST_Word(0)), 0);
    EXPECT_EQ(HOST_SendNotification(2, HOST_ViewerModel::kFrontViewerDocument), 0);
    EXPECT_TRUE(plugin->IsToolModeRunning());
}

TEST_F(TRPR_ToolModesTest, AFailingHandlerBecomesAHostErrorAndThePluginGoesOn)
{
    host.OpenDocument();
    Activate(plugin->TrapEditorTool());
    host.Viewer().ClearAlerts();
    // A document the host does not know: the handler's host call fails.
    EXPECT_EQ(HOST_SendNotification(7, HOST_Word(99)), 1);
    EXPECT_EQ(host.session.Frames().Depth(), 0);
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    std::vector<std::string> alerts = host.AlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("TRPR_Plugin::Notification_AVDocWillClose"), std::string::npos) << alerts[0];
    // The plug-in still answers.
    host.PageView().SetPageNumber(1);
    EXPECT_EQ(HOST_SendNotification(14, kPageView, HOST_Word(4)), 0);
    EXPECT_EQ(plugin->GetBoundPageNumber(), 1);
}

TEST(TRPR_WindowFramesTest, ModeAppliesTheStoredFrameAndPutsTheWindowBack)
{
    TRPR_Plugin::ForgetRememberedFrames();
    TRPR_TestHost host;
    // The editor has been shown before: the start does not lay the windows out.
    host.WritePrefs("TrapperPrefs", "<< /DocWindowRect [10 20 300 400] /Units /pts >>",
                    " /TrapEdit << /PosX 100 /PosY 100 /SizeX 700 /SizeY 500 >>");
    ASSERT_TRUE(host.Load());
    host.OpenDocument();
    TRPR_Plugin& plugin = *host.plugin;
    HOST_Word window = XCHG_AVCall50(HOST_ViewerModel::kFrontViewerDocument);
    HOST_WindowSet::Window* record = host.Viewer().Windows().Get(window);
    ASSERT_NE(record, nullptr);
    auto frame = [&] {
        const HOST_DevRect& f = record->frame;
        return std::vector<int>{f.left, f.top, f.right, f.bottom};
    };
    auto stored = [&](XCHG_PluginPreferences& store) {
        std::vector<int> values;
        GLOB_Object rect = store.Get("User").Get("DocWindowRect");
        for (int i = 0; !rect.IsEmpty() && i < 4; ++i)
            values.push_back(rect.GetAt(i).GetImpl()->IntegerValue(rect.GetAt(i)));
        return values;
    };
    ASSERT_EQ(frame(), (std::vector<int>{0, 0, 800, 600}));

    host.Viewer().SetActiveTool(plugin.TrapEditorTool().GetRecord(), true);
    ASSERT_TRUE(plugin.IsToolModeRunning());
    EXPECT_EQ(frame(), (std::vector<int>{10, 20, 300, 400}));

    // The operator moves the window during the mode; the end keeps that frame
    // for the next mode and puts the window back where it was.
    record->frame = HOST_DevRect{30, 40, 500, 600};
    plugin.EndToolMode(false);
    EXPECT_EQ(stored(plugin.TrapperPrefs()), (std::vector<int>{30, 40, 500, 600}));
    EXPECT_EQ(frame(), (std::vector<int>{0, 0, 800, 600}));

    // A switch records the frame in the store of the mode being left.
    host.Viewer().SetActiveTool(plugin.TrapViewerTool().GetRecord(), true);
    EXPECT_EQ(frame(), (std::vector<int>{30, 40, 500, 600}));
    record->frame = HOST_DevRect{1, 2, 3, 4};
    std::ofstream(host.PathIn("Tessela.sif")) << "<Screens/>";
    TRPR_ResetFileChangeCheck();
    host.Viewer().SetActiveTool(plugin.TesselaTool().GetRecord(), true);
    EXPECT_EQ(plugin.GetCurrentMode(), TRPR_kScreeningMode);
    // While screening, selections group by kind, colour and screen (kind 2).
    EXPECT_EQ(plugin.GetObjectKey()->MakeKey(TSIF_ObjectSpec(), 7).GetWord(0), 2);
    EXPECT_EQ(stored(plugin.TrapperPrefs()), (std::vector<int>{1, 2, 3, 4}));
    plugin.EndToolMode(false);
    TRPR_ResetFileChangeCheck();
    TRPR_Plugin::ForgetRememberedFrames();
}
