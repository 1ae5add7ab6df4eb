// Boxsmith's start-up in the stand-in host, with the plug-in library loaded
// as the host loads it: a host that may not edit gets a note and nothing
// else; otherwise the tools, the buttons (in the main tool bar before
// "endToolsGroup", the geometry button in the trim button's fly-out) or,
// without room, the menu items; the oldest host accepted is 4.0.

#include <gtest/gtest.h>

#include "host/HOST_PluginLoader.h"
#include "host/HOST_Session.h"

#include <string>
#include <vector>

namespace
{
const char* const kTrimButton = "VAXO:EXGM_TrimToolButton";
const char* const kGeomButton = "VAXO:EXGM_GeomToolButton";

class EXGM_PluginTest : public ::testing::Test
{
protected:
    HOST_Session session;
    HOST_ToolBarSet& Bars() { return session.Viewer().ToolBars(); }
    HOST_MenuBar& Menus() { return session.Viewer().Menus(); }

    std::vector<std::string> ButtonsIn(HOST_Word bar)
    {
        std::vector<std::string> names;
        for (HOST_Word button : Bars().GetBar(bar)->buttons)
            names.push_back(Bars().GetButton(button)->name);
        return names;
    }
    std::vector<std::string> ItemsIn(const char* menuName)
    {
        std::vector<std::string> names;
        if (HOST_Word menu = Menus().FindMenu(menuName))
            for (HOST_Word item : Menus().GetMenu(menu)->items)
                names.push_back(Menus().GetItem(item)->name);
        return names;
    }
    // The host's own end-of-tools marker, then other buttons up to the bar's room.
    void PrepareHostBar(std::size_t buttons)
    {
        const HOST_Word bar = Bars().HostBar();
        Bars().AddButton(bar, Bars().NewButton("endToolsGroup", 0, true), false, 0);
        for (std::size_t i = 1; i < buttons; ++i)
            Bars().AddButton(bar, Bars().NewButton("Host" + std::to_string(i), 0, false), false, 0);
    }
    std::string Load(HOST_PluginLoader& loader)
    {
        std::string error;
        EXPECT_TRUE(loader.Load(EXGM_PLUGIN_FILE, &error)) << error;
        return error;
    }
};

TEST_F(EXGM_PluginTest, AHostThatMayNotEditGetsANoteAndNothingElse)
{
    session.SetConfig("CanEdit", 0);
    HOST_PluginLoader loader;
    Load(loader);
    ASSERT_EQ(loader.Plugins().size(), 1u);
    EXPECT_TRUE(loader.Plugins()[0]->initialized);
    ASSERT_FALSE(session.Viewer().Alerts().empty());
    EXPECT_EQ(session.Viewer().Alerts().back().text,
              "The Vaxo Geometry plugin only works with the Vaxo Host program.  It will not run under "
              "Vaxo Host LE.");
    EXPECT_TRUE(session.Viewer().Tools().empty());
    EXPECT_EQ(Bars().FindButton(Bars().HostBar(), kTrimButton), 0u);
    EXPECT_TRUE(ItemsIn("Tools").empty());
    loader.StartupFinished();
    loader.Finish();
}

TEST_F(EXGM_PluginTest, ButtonsGoBeforeTheEndOfTheToolsWhenTheBarHasRoom)
{
    PrepareHostBar(3);
    HOST_PluginLoader loader;
    Load(loader);
    EXPECT_TRUE(session.Viewer().Alerts().empty());
    ASSERT_EQ(session.Viewer().Tools().size(), 2u);
    EXPECT_EQ(ButtonsIn(Bars().HostBar()),
              (std::vector<std::string>{kTrimButton, "endToolsGroup", "Host1", "Host2"}));
    HOST_ToolBarSet::Button* trim = Bars().GetButton(Bars().FindButton(Bars().HostBar(), kTrimButton));
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->toolTip, "Ostravel Geometry Editor Tool");
    ASSERT_NE(trim->flyout, 0u);
    EXPECT_EQ(ButtonsIn(trim->flyout), std::vector<std::string>{kGeomButton});
    // No document: the buttons are off; the edit tools are on.
    EXPECT_FALSE(Bars().IsEnabled(kTrimButton));
    EXPECT_FALSE(Bars().IsEnabled(kGeomButton));
    for (HOST_ToolRecord* tool : session.Viewer().Tools())
        EXPECT_EQ(reinterpret_cast<HOST_ComputeProc>(tool->computeEnabled)(tool->computeEnabledData), 1);
    EXPECT_TRUE(ItemsIn("Tools").empty());
    loader.StartupFinished();
    loader.Finish();
    EXPECT_EQ(Bars().FindButton(Bars().HostBar(), kTrimButton), 0u);
}

TEST(EXGM_PluginStartTest, WithoutRoomTheToolsBecomeMenuItems)
{
    struct Case
    {
        std::uint16_t major;
        bool inTools;
    };
    for (const Case& c : {Case{5, true}, Case{7, false}})
    {
        HOST_Session host;
        host.Viewer().SetVersion(c.major, 0);
        HOST_ToolBarSet& bars = host.Viewer().ToolBars();
        // Later hosts: the main tool bar is the suite's own, found by its name.
        const HOST_Word bar = c.major <= 5 ? bars.HostBar() : bars.NewBar("VAXO:XCHG_VaxoToolBar", "Vaxo Tools", false);
        bars.AddButton(bar, bars.NewButton("endToolsGroup", 0, true), false, 0);
        for (std::size_t i = 1; i < HOST_ToolBarSet::kCapacity; ++i)
            bars.AddButton(bar, bars.NewButton("Host" + std::to_string(i), 0, false), false, 0);
        // The maker's entry of the menu bar with its submenu, as an earlier plug-in left it.
        HOST_MenuBar& bar0 = host.Viewer().Menus();
        const HOST_Word makerMenu = bar0.NewMenu("VAXO:MakerSubmenu", "Vaxo Tools");
        bar0.Insert(makerMenu, bar0.NewItem("Other", "VAXO_Other:Item", 0), 0);
        bar0.Insert(bar0.FindMenu("Help"), bar0.NewItem("Vaxo Tools", "VAXO:XCHG_VaxoToolBar", makerMenu), 9999);
        HOST_PluginLoader loader;
        std::string error;
        ASSERT_TRUE(loader.Load(EXGM_PLUGIN_FILE, &error)) << error;
        ASSERT_TRUE(loader.Plugins()[0]->initialized) << c.major;
        loader.StartupFinished();
        HOST_MenuBar& menus = host.Viewer().Menus();
        std::vector<std::string> tools;
        for (HOST_Word item : menus.GetMenu(menus.FindMenu("Tools"))->items)
            tools.push_back(menus.GetItem(item)->name);
        const std::vector<std::string> ours{"VAXO_EXGM_Geometry:VAXO:EXGM_GeometryToolButton",
                                            "VAXO_EXGM_Geometry:VAXO:EXGM_TrimToolButton"};
        if (c.inTools)
            EXPECT_EQ(tools, ours);
        else
        {
            EXPECT_TRUE(tools.empty());
            // Made after start-up and handed to the maker's shared menu, each at
            // its top; version-7 hosts keep that menu under "Advanced".
            std::vector<std::string> shared;
            const HOST_Word sharedMenu = menus.FindMenu("VAXO:VaxoToolsSubMenuName");
            ASSERT_NE(sharedMenu, 0u);
            for (HOST_Word item : menus.GetMenu(sharedMenu)->items)
                shared.push_back(menus.GetItem(item)->name);
            ASSERT_GE(shared.size(), 2u);
            EXPECT_EQ(shared[0], ours[1]);
            EXPECT_EQ(shared[1], ours[0]);
        }
        EXPECT_EQ(bars.FindButton(bar, kTrimButton), 0u);
        loader.Finish();
    }
}

TEST(EXGM_PluginStartTest, TheOldestHostAcceptedIs4)
{
    for (std::uint16_t minor : {9, 0})
    {
        HOST_Session host;
        host.Viewer().SetVersion(minor == 9 ? 3 : 4, minor);
        HOST_PluginLoader loader;
        std::string error;
        ASSERT_TRUE(loader.Load(EXGM_PLUGIN_FILE, &error)) << error;
        EXPECT_EQ(loader.Plugins()[0]->initialized, minor == 0);
        EXPECT_EQ(host.Viewer().Tools().size(), minor == 0 ? 2u : 0u);
        loader.Finish();
    }
}
}  // namespace
