// Platemend's start-up in the stand-in host, with the plug-in library loaded
// as the host loads it: refusal without "CanEdit", the button before
// "endToolsGroup" or the "Tools" menu item, and the oldest host accepted, 3.0.

#include <gtest/gtest.h>

#include "host/HOST_PluginLoader.h"
#include "host/HOST_Session.h"

#include <string>
#include <vector>

namespace
{
struct Start
{
    std::vector<std::string> bar;
    std::vector<std::string> tools;
    std::vector<std::string> alerts;
    std::size_t hostTools = 0;
    bool initialized = false;
};

// Loads the plug-in into a host whose main tool bar holds "endToolsGroup"
// and filler buttons.
Start StartPlatemend(bool canEdit, std::size_t buttons, std::uint16_t major, std::uint16_t minor)
{
    HOST_Session host;
    host.SetConfig("CanEdit", canEdit ? 1 : 0);
    host.Viewer().SetVersion(major, minor);
    HOST_ToolBarSet& bars = host.Viewer().ToolBars();
    bars.AddButton(bars.HostBar(), bars.NewButton("endToolsGroup", 0, true), false, 0);
    for (std::size_t i = 1; i < buttons; ++i)
        bars.AddButton(bars.HostBar(), bars.NewButton("Host" + std::to_string(i), 0, false), false, 0);
    HOST_PluginLoader loader;
    std::string error;
    EXPECT_TRUE(loader.Load(EXSR_PLUGIN_FILE, &error)) << error;
    loader.StartupFinished();
    Start start;
    start.initialized = !loader.Plugins().empty() && loader.Plugins()[0]->initialized;
    for (HOST_Word button : bars.GetBar(bars.HostBar())->buttons)
        start.bar.push_back(bars.GetButton(button)->name);
    HOST_MenuBar& menus = host.Viewer().Menus();
    for (HOST_Word item : menus.GetMenu(menus.FindMenu("Tools"))->items)
        start.tools.push_back(menus.GetItem(item)->name);
    for (const auto& alert : host.Viewer().Alerts())
        start.alerts.push_back(alert.text);
    start.hostTools = host.Viewer().Tools().size();
    // No document: the button is off.
    if (!start.bar.empty() && start.bar[0] == "VAXO:EXSR_ToolButton")
    {
        EXPECT_FALSE(bars.IsEnabled("VAXO:EXSR_ToolButton"));
    }
    loader.Finish();
    return start;
}

TEST(EXSR_PluginTest, StartUpRules)
{
    const Start refused = StartPlatemend(false, 1, 5, 0);
    EXPECT_TRUE(refused.initialized);
    EXPECT_EQ(refused.alerts, std::vector<std::string>{"The Separation Repair plugin only works with the Vaxo "
                                                       "Host program.  It will not run under Vaxo Host LE."});
    EXPECT_EQ(refused.hostTools, 0u);
    EXPECT_EQ(refused.bar, std::vector<std::string>{"endToolsGroup"});

    const Start room = StartPlatemend(true, 2, 5, 0);
    EXPECT_EQ(room.bar, (std::vector<std::string>{"VAXO:EXSR_ToolButton", "endToolsGroup", "Host1"}));
    EXPECT_TRUE(room.tools.empty());
    EXPECT_EQ(room.hostTools, 1u);

    const Start full = StartPlatemend(true, HOST_ToolBarSet::kCapacity, 5, 0);
    EXPECT_EQ(full.tools, std::vector<std::string>{"VAXO_EXSR:VAXO:EXSR_PlatemendToolButton"});
    EXPECT_EQ(full.bar.size(), HOST_ToolBarSet::kCapacity);

    EXPECT_TRUE(StartPlatemend(true, 2, 3, 0).initialized);
    EXPECT_FALSE(StartPlatemend(true, 2, 2, 9).initialized);
}
}  // namespace
