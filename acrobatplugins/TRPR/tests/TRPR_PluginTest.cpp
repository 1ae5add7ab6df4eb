// The plug-in object's life cycle in the stand-in host: what start-up builds
// (tools, buttons, menu tree, notifications) on hosts of version 5 and 6,
// the button order chosen by the stored default tool, the locale library,
// a host that cannot edit, preference repair, and what unload takes out
// again. Then the Trapwright library itself, loaded by vxhost.

#include <gtest/gtest.h>

#include "PDFL/PDFL_CorCalls5.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>

namespace
{
std::string Host(const std::string& name) { return "VAXO_Trapwright:" + name; }

// The names of a host menu's items, in order.
std::vector<std::string> ItemNames(HOST_ViewerModel& viewer, const std::string& menuName)
{
    std::vector<std::string> names;
    HOST_MenuBar& bar = viewer.Menus();
    if (HOST_MenuBar::Menu* menu = bar.GetMenu(bar.FindMenu(menuName)))
        for (HOST_Word item : menu->items)
            names.push_back(bar.GetItem(item)->name);
    return names;
}

std::vector<std::string> ButtonNames(HOST_ViewerModel& viewer, HOST_Word bar)
{
    std::vector<std::string> names;
    if (HOST_ToolBarSet::Bar* record = viewer.ToolBars().GetBar(bar))
        for (HOST_Word button : record->buttons)
            names.push_back(viewer.ToolBars().GetButton(button)->name);
    return names;
}

std::vector<std::int32_t> PluginNotifications(HOST_ViewerModel& viewer, const void* plugin)
{
    std::vector<std::int32_t> numbers;
    for (const auto& n : viewer.Notifications())
        if (n.clientData == plugin)
            numbers.push_back(n.number);
    return numbers;
}

const std::vector<std::int32_t> kNotificationOrder{14, 2, 34, 4, 7, 56, 33, 6, 92};

void ExpectBalanced(HOST_Session& session)
{
    EXPECT_EQ(session.Frames().Depth(), 0);
    EXPECT_EQ(session.Frames().Pushes(), session.Frames().Pops());
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
}
}  // namespace

TEST(TRPR_PluginTest, StartUpOnVersion5BuildsToolsMenusButtonsAndNotifications)
{
    TRPR_TestHost host(5);
    std::string error;
    ASSERT_TRUE(host.Load(&error)) << error;
    ASSERT_TRUE(host.plugin);
    TRPR_Plugin& plugin = *host.plugin;
    HOST_ViewerModel& viewer = host.Viewer();
    EXPECT_EQ(host.loader.Plugins()[0]->extension->name, "VAXO_Trapwright");

    // The five tools, registered in order, each with its type name.
    struct ToolCase
    {
        TRPR_ViewTool* tool;
        const char* type;
        TRPR_ToolMode mode;
    };
    const ToolCase tools[] = {{&plugin.TrapViewerTool(), "VAXO:TRPR_Viewer", 1},
                              {&plugin.TrapEditorTool(), "VAXO:TRPR_Editor", 2},
                              {&plugin.AdvTrapEditorTool(), "VAXO:TRPR_AdvEditor", 4},
                              {&plugin.SepsViewTool(), "VAXO:TRPR_SeparationViewer", 0xFF00},
                              {&plugin.TesselaTool(), "VAXO:TTSL_Tessela", 0xFF0000}};
    ASSERT_EQ(viewer.Tools().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(tools[i].type);
        EXPECT_EQ(viewer.Tools()[i], tools[i].tool->GetRecord());
        auto getType = reinterpret_cast<HOST_ToolTypeProc>(tools[i].tool->GetRecord()->getType);
        EXPECT_STREQ(PDFL_CorCall7(getType(tools[i].tool->GetRecord())), tools[i].type);
        EXPECT_EQ(tools[i].tool->GetToolMode(), tools[i].mode);
        EXPECT_EQ(tools[i].tool->GetPlugin(), &plugin);
        EXPECT_TRUE(tools[i].tool->IsRegistered());
        // Green outline colour from the plug-in's colour resource.
        EXPECT_EQ(tools[i].tool->GetOutlineColor().space, 1);
        EXPECT_EQ(tools[i].tool->GetOutlineColor().value[1], 0x10000);
        EXPECT_EQ(tools[i].tool->GetOutlineColor().value[0], 0);
    }
    EXPECT_EQ(host.PageView().DrawProcCount(), 5u);

    // The nine notifications, in registration order, with the plug-in as client data.
    EXPECT_EQ(PluginNotifications(viewer, &plugin), kNotificationOrder);

    // Menu tree of a version-5 host.
    EXPECT_EQ(ItemNames(viewer, "UsingExtensions"),
              (std::vector<std::string>{Host("HelpSubMenuItem"), Host("ExtensionHelpVAXO_Trapwright")}));
    EXPECT_EQ(ItemNames(viewer, Host("HelpSubMenu")),
              (std::vector<std::string>{Host("TrapperHelp"), Host("TrapperQuickStart")}));
    EXPECT_EQ(ItemNames(viewer, "AboutExtensionsMenu"),
              (std::vector<std::string>(2, Host("ExtensionAboutVAXO_Trapwright"))));
    EXPECT_EQ(ItemNames(viewer, "Tools"),
              (std::vector<std::string>{Host("ToolsSubMenuItem"), Host("VAXO:TTSL_TesselaToolMenu")}));
    EXPECT_EQ(ItemNames(viewer, Host("ToolsSubMenu")),
              (std::vector<std::string>{Host("VAXO:TRPR_TrapViewerToolMenu"), Host("VAXO:TRPR_TrapEditorToolMenu"),
                                        Host("VAXO:TRPR_AdvTrapEditorToolMenu"), Host("VAXO:TRPR_SeparatorToolMenu"),
                                        Host("VAXO:TRPR_SeparationViewerToolMenu")}));
    HOST_MenuBar::Item* separator = viewer.Menus().GetItem(viewer.Menus().FindItem(Host("VAXO:TRPR_SeparatorToolMenu")));
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->title, "-");
    // The preference items under Edit's preferences menu, the arrange item in Window's tiling submenu.
    EXPECT_EQ(ItemNames(viewer, "Prefs"),
              (std::vector<std::string>{Host("TesselaPreferences"), Host("Preferences")}));
    EXPECT_EQ(ItemNames(viewer, "TileMenu"), (std::vector<std::string>{Host("VAXO:TRPR_TileWindowToolMenu")}));

    // Buttons: the first trap button on the host bar, the other two in its fly-out;
    // no separation viewer button on version 5; the screening button.
    std::vector<std::string> hostButtons = ButtonNames(viewer, viewer.ToolBars().HostBar());
    EXPECT_NE(std::find(hostButtons.begin(), hostButtons.end(), "VAXO:TRPR_TrapEditorToolButton"), hostButtons.end());
    EXPECT_NE(std::find(hostButtons.begin(), hostButtons.end(), "VAXO:TTSL_TesselaToolButton"), hostButtons.end());
    EXPECT_EQ(std::find(hostButtons.begin(), hostButtons.end(), "VAXO:TRPR_SeparationViewerToolButton"),
              hostButtons.end());
    HOST_ToolBarSet::Button* first =
        viewer.ToolBars().GetButton(plugin.GetButtonOrder()[0]->GetToolButton());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ButtonNames(viewer, first->flyout),
              (std::vector<std::string>{"VAXO:TRPR_AdvTrapEditorToolButton", "VAXO:TRPR_TrapViewerToolButton"}));
    EXPECT_TRUE(host.AlertTexts().empty());
    EXPECT_TRUE(WIN_MessageBoxes().empty());

    // The progress texts of the operation kinds (a sample of the table).
    const TINF_OperationFactory& factory = plugin.GetOperationFactory();
    EXPECT_EQ(factory.GetOperationTitle(0), L"Applying Properties");
    EXPECT_EQ(factory.GetOperationButton(1), L"Stop");
    EXPECT_EQ(factory.GetOperationTitle(11), L"Trapping Page");
    EXPECT_EQ(factory.GetOperationButton(11), L"Cancel");
    EXPECT_EQ(factory.GetOperationTitle(18), L"Applying Tessela changes to page");
    EXPECT_EQ(factory.GetOperationTitle(20), L"Scanning page for Screens");

    // Unload takes it all out of the host again.
    host.loader.StartupFinished();
    host.Finish();
    EXPECT_TRUE(PluginNotifications(viewer, &plugin).empty());
    EXPECT_EQ(host.PageView().DrawProcCount(), 0u);
    for (const ToolCase& c : tools)
        EXPECT_FALSE(c.tool->IsRegistered());
    EXPECT_EQ(viewer.Menus().FindItem(Host("VAXO:TRPR_TrapEditorToolMenu")), 0u);
    EXPECT_EQ(viewer.Menus().FindItem(Host("HelpSubMenuItem")), 0u);
    hostButtons = ButtonNames(viewer, viewer.ToolBars().HostBar());
    EXPECT_EQ(std::count_if(hostButtons.begin(), hostButtons.end(),
                            [](const std::string& n) { return n.rfind("VAXO:T", 0) == 0; }),
              0);
    ExpectBalanced(host.session);
}

TEST(TRPR_PluginTest, StartUpOnVersion6PutsToolItemsIntoTheToolBarMenu)
{
    TRPR_TestHost host(6);
    HOST_ViewerModel& viewer = host.Viewer();
    // The maker's tool-bar menu, as a newer host shows it under View.
    HOST_MenuBar& bar = viewer.Menus();
    HOST_Word makerMenu = bar.NewMenu("VaxoToolBarMenu", "Vaxo Tools");
    bar.Insert(bar.FindMenu("View"), bar.NewItem("Vaxo Tools", "VAXO:XCHG_VaxoToolBar", makerMenu), 9999);
    ASSERT_TRUE(host.Load());
    // The separation viewer's button, help and About item exist on newer hosts.
    std::vector<std::string> hostButtons = ButtonNames(viewer, viewer.ToolBars().HostBar());
    std::vector<std::string> all;
    for (HOST_Word bar : {viewer.ToolBars().HostBar(), viewer.ToolBars().FindBar("VAXO:XCHG_VaxoToolBar")})
        for (const std::string& name : ButtonNames(viewer, bar))
            all.push_back(name);
    EXPECT_NE(std::find(all.begin(), all.end(), "VAXO:TRPR_SeparationViewerToolButton"), all.end());
    EXPECT_EQ(ItemNames(viewer, "UsingExtensions").size(), 3u);
    EXPECT_EQ(ItemNames(viewer, "AboutExtensionsMenu").size(), 3u);
    // "ToolsSubMenu" stays out of the host's menus.
    EXPECT_TRUE(ItemNames(viewer, "Tools").empty());
    EXPECT_EQ(viewer.Menus().GetItem(viewer.Menus().FindItem(Host("VAXO:TRPR_TrapEditorToolMenu"))), nullptr);

    host.loader.StartupFinished();
    EXPECT_TRUE(host.AlertTexts().empty()) << host.AlertTexts()[0];
    // Now the five tool items stand in the maker's tool-bar menu, each put at
    // the top, so the last one added comes first; the menu's separator went in
    // when it held one item.
    std::vector<std::string> names = ItemNames(viewer, "VaxoToolBarMenu");
    EXPECT_EQ(names, (std::vector<std::string>{Host("VAXO:TTSL_TesselaToolMenu"),
                                               Host("VAXO:TRPR_SeparationViewerToolMenu"),
                                               Host("VAXO:TRPR_TrapViewerToolMenu"),
                                               Host("VAXO:TRPR_TrapEditorToolMenu"),
                                               "VAXO:VaxoToolsMenuBarSeparator",
                                               Host("VAXO:TRPR_AdvTrapEditorToolMenu")}));
    host.Finish();
    ExpectBalanced(host.session);
}

TEST(TRPR_PluginTest, StoredDefaultToolOrdersTheTrapButtons)
{
    struct Case
    {
        const char* user;
        std::vector<std::string> order;
    };
    const std::string viewer = "VAXO:TRPR_TrapViewerToolButton";
    const std::string editor = "VAXO:TRPR_TrapEditorToolButton";
    const std::string advanced = "VAXO:TRPR_AdvTrapEditorToolButton";
    const Case cases[] = {
        {"<< /DefaultTool 1 >>", {viewer, editor, advanced}},
        {"<< /DefaultTool 2 >>", {editor, advanced, viewer}},
        {"<< /DefaultTool 4 >>", {advanced, editor, viewer}},
        {"<< /DefaultTool 3 >>", {editor, advanced, viewer}},
        {"<< >>", {editor, advanced, viewer}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.user);
        TRPR_TestHost host;
        host.WritePrefs("TrapperPrefs", c.user);
        ASSERT_TRUE(host.Load());
        std::vector<std::string> order;
        for (XCHG_ToolButtonTool* button : host.plugin->GetButtonOrder())
            order.push_back(host.Viewer().ToolBars().GetButton(button->GetToolButton())->name);
        EXPECT_EQ(order, c.order);
        // The first one stands on the host bar and opens the other two.
        HOST_ToolBarSet::Button* first =
            host.Viewer().ToolBars().GetButton(host.plugin->GetButtonOrder()[0]->GetToolButton());
        EXPECT_EQ(first->bar, host.Viewer().ToolBars().HostBar());
        EXPECT_EQ(ButtonNames(host.Viewer(), first->flyout), (std::vector<std::string>{c.order[1], c.order[2]}));
    }
}

TEST(TRPR_PluginTest, FullToolBarKeepsTheButtonsOutButRegistersTheTools)
{
    // The alerts name the stand-in host; the separation viewer's button exists above version 5 only.
    const std::string bar = "There is not enough room in the Vaxo Host toolbar for the ";
    struct Case
    {
        std::uint16_t major;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {5,
         {bar + "Vaxo PDF Trapper buttons. You must start the trapper using the Tools menu.",
          bar + "Ostravel Tessela button. You must start Tessela using the Tools menu."}},
        {6,
         {bar + "Vaxo PDF Trapper buttons. You must start the trapper using the Tools menu.",
          bar + "Ostravel Ruzuzazezod Viewer button. You must start the Ruzuzazezod Viwier using the Tools menu.",
          bar + "Ostravel Tessela button. You must start Tessela using the Tools menu."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.major);
        TRPR_TestHost host(c.major);
        // Above version 5 the buttons go to the maker's own bar.
        HOST_ToolBarSet& bars = host.Viewer().ToolBars();
        const HOST_Word bar = XCHG_GetMainToolBar().GetHostToolBar();
        while (bars.IsRoomFor(bar, 1, 1))
            bars.AddButton(bar, bars.NewButton("filler", 0, false), false, 0);
        ASSERT_TRUE(host.Load());
        std::vector<std::string> texts;
        for (const auto& box : WIN_MessageBoxes())
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(host.plugin->GetButtonOrder()[0], nullptr);
        EXPECT_EQ(host.Viewer().Tools().size(), 5u);
        // The tool items still start the trapper (on version 5 in the Tools submenu).
        if (c.major == 5)
        {
            EXPECT_NE(host.Viewer().Menus().FindItem(Host("VAXO:TRPR_TrapEditorToolMenu")), 0u);
        }
    }
}

TEST(TRPR_PluginTest, HostThatCannotEditGetsNothing)
{
    TRPR_TestHost host;
    host.session.SetConfig("CanEdit", 0);
    ASSERT_TRUE(host.Load());
    EXPECT_FALSE(host.loader.Plugins()[0]->initialized);
    ASSERT_EQ(WIN_MessageBoxes().size(), 1u);
    EXPECT_NE(WIN_MessageBoxes()[0].text.find("needs a viewer that can change documents"), std::string::npos);
    EXPECT_TRUE(host.Viewer().Tools().empty());
    EXPECT_TRUE(PluginNotifications(host.Viewer(), host.plugin.get()).empty());
    EXPECT_EQ(host.Viewer().Menus().FindItem(Host("HelpSubMenuItem")), 0u);
}

TEST(TRPR_PluginTest, ResourcesCarryEveryDialogsStringsOnce)
{
    // Each string number is defined once in the plug-in's resources.
    const std::string text = TRPR_GetResourceText();
    std::set<std::string> seen;
    const std::regex line("(^|\n)STRING (\\d+) ");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(seen.insert((*it)[2].str()).second) << "STRING " << (*it)[2].str() << " twice";

    // The loaded plug-in finds the strings of the core, the trap set dialogs,
    // the colour tables and the properties editor.
    TRPR_TestHost host;
    ASSERT_TRUE(host.Load());
    for (unsigned id : {10375u, 10176u, 10328u, 10285u})
    {
        char buffer[256] = {};
        XCHG_LoadResourceString(id, buffer, sizeof buffer);
        EXPECT_NE(buffer[0], '\0') << id;
    }
}

TEST(TRPR_PluginTest, LocaleLibraryIsLookedForUnlessTheHostIsEnglish)
{
    struct Case
    {
        const char* language;
        bool library;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"ENU", false, {}},
        {"DEU", false, {"No alternate Trapper plugin resources for language 'DEU'; using English"}},
        {"FRA", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        TRPR_TestHost host;
        host.Viewer().SetLanguage(c.language);
        if (c.library)
            std::ofstream(host.PathIn(std::string("TestPlug.") + c.language))
                << "VXRES 1\nSTRING 10022 \"Trapper Editor (FRA)\"\n";
        VX_LogCapture log;
        ASSERT_TRUE(host.Load());
        std::vector<std::string> errors;
        for (const VX_LogLine& line : log.Lines())
            if (line.level == GLIB_LOG_ERROR)
                errors.push_back(std::string(line.text.begin(), line.text.end()));
        EXPECT_EQ(errors, c.logged);
        HOST_MenuBar::Item* item =
            host.Viewer().Menus().GetItem(host.Viewer().Menus().FindItem(Host("VAXO:TRPR_TrapEditorToolMenu")));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->title, c.library ? "Trapper Editor (FRA)" : "Vaxo PDF Trap Editor");
    }
}

TEST(TRPR_PluginTest, InitializeFinishedRepairsStoredPreferences)
{
    struct Case
    {
        const char* stored;
        const char* units;
        bool warned;
    };
    const Case cases[] = {{"<< /Units /cm >>", "mm", true},
                          {"<< /Units /in >>", "in", false},
                          {"<< >>", "", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        TRPR_TestHost host;
        host.WritePrefs("TrapperPrefs", c.stored);
        ASSERT_TRUE(host.Load());
        VX_LogCapture log;  // after start-up, which installs the framework's report hooks
        host.loader.StartupFinished();
        GLOB_Object user = host.plugin->TrapperPrefs().Get("User");
        ASSERT_FALSE(user.IsEmpty());
        EXPECT_FALSE(user.Get("DisabledWarnings").IsEmpty());
        EXPECT_EQ(user.GetName("Units", ""), c.units);
        std::size_t warnings = std::count_if(log.Lines().begin(), log.Lines().end(), [](const VX_LogLine& l) {
            return l.level == GLIB_LOG_WARNING && l.text.find(L"'cm' units preference as 'mm'") != std::wstring::npos;
        });
        EXPECT_EQ(warnings, c.warned ? 1u : 0u);
    }
}

TEST(TRPR_PluginTest, ViewAccelerationFollowsTheViewerPluginsTable)
{
    {
        TRPR_TestHost host;
        ASSERT_TRUE(host.Load());
        EXPECT_FALSE(host.plugin->IsViewAccelerationOn());
    }
    static bool on = true;
    struct Table
    {
        static HOST_Bool Answer() { return on ? 1 : 0; }
    };
    TRPR_TestHost host;
    HOST_FunctionTable& table = host.session.AddHostTable("EXVE_HFT", {1}, 2);
    table.Entries()[1] = reinterpret_cast<HOST_Proc>(&Table::Answer);
    ASSERT_TRUE(host.Load());
    EXPECT_TRUE(host.plugin->IsViewAccelerationOn());
    on = false;
    EXPECT_FALSE(host.plugin->IsViewAccelerationOn());
}

// --- the library, loaded by vxhost ---

TEST(TRPR_VxhostTest, TrapwrightLoadsStartsAndUnloadsInVxhost)
{
    std::string folder = testing::TempDir() + "trpr-vxhost-config";
    std::filesystem::create_directories(folder);
    std::string env = "XDG_CONFIG_HOME=" + folder + " ";
    std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    std::string out;
    int status = VX_RunTool(env + TRPR_VXHOST " --debug --plugin " TRPR_TRAPWRIGHT_PLUGIN " " + sample + " 2>&1", &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("CarbonLib extension is compatible with Trapwright plugin"), std::string::npos) << out;
    EXPECT_EQ(out.find("caught"), std::string::npos) << out;

    // Choosing the trap editor's item twice starts the mode and ends it again;
    // the mode's settings land in the preference files.
    status = VX_RunTool(env + TRPR_VXHOST " --plugin " TRPR_TRAPWRIGHT_PLUGIN
                              " --menu VAXO_Trapwright:VAXO:TRPR_TrapEditorToolMenu"
                              " --menu VAXO_Trapwright:VAXO:TRPR_TrapEditorToolMenu " +
                            sample + " 2>&1",
                        &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("caught"), std::string::npos) << out;
    std::ifstream prefs(folder + "/vaxo/TrapperPrefs.pref");
    std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("%VaxoPrefs-1.0", 0), 0u);
    EXPECT_NE(text.find("/DefaultTool 2"), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

TEST(TRPR_PluginTest, MalformedStoredValuesCountAsAbsent)
{
    // Preference files are outside data: values of the wrong kind must not stop start-up.
    for (const char* user : {"<< /DefaultTool /viewer /Units 12 >>", "7", "<< /DefaultTool 4.5 /Units (cm) >>"})
    {
        SCOPED_TRACE(user);
        TRPR_TestHost host;
        host.WritePrefs("TrapperPrefs", user);
        ASSERT_TRUE(host.Load());
        EXPECT_TRUE(host.loader.Plugins()[0]->initialized);
        ASSERT_NE(host.plugin->GetButtonOrder()[0], nullptr);
        EXPECT_EQ(host.Viewer().ToolBars().GetButton(host.plugin->GetButtonOrder()[0]->GetToolButton())->name,
                  "VAXO:TRPR_TrapEditorToolButton");
        host.loader.StartupFinished();
        host.OpenDocument();
        host.Viewer().SetActiveTool(host.plugin->TrapViewerTool().GetRecord(), true);
        EXPECT_TRUE(host.plugin->IsToolModeRunning());
        EXPECT_TRUE(host.AlertTexts().empty());
    }
}
