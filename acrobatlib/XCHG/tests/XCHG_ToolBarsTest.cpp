// Tool buttons and tool bars on the host's viewer model, and tool buttons
// pressed through vxhost --button with two tool-bar plug-ins.

#include <gtest/gtest.h>

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_AVToolButtonObj.h"
#include "XCHG/XCHG_FlyoutToolBar.h"
#include "XCHG/XCHG_ToolBar.h"
#include "XCHG_TestHost.h"
#include "testsupport/VX_Tools.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class XCHG_ToolBarsTest : public ::testing::Test
{
protected:
    XCHG_TestHost host{"VXRES 1\nSTRING 100 \"Traps the page\"\n"};
    HOST_ToolBarSet& Bars() { return host.session.Viewer().ToolBars(); }
    std::vector<std::string> NamesIn(HOST_Word bar)
    {
        std::vector<std::string> names;
        for (HOST_Word button : Bars().GetBar(bar)->buttons)
            names.push_back(Bars().GetButton(button)->name);
        return names;
    }
};

// A bar of the host's own kind with the placement operations.
class HostBar : public XCHG_AVToolBarObj
{
public:
    HOST_Word bar = 0;
    HOST_Word GetHostToolBar() override { return bar; }
};

TEST_F(XCHG_ToolBarsTest, ButtonsCarryNameToolTipAndCallbacksAndReleaseEverything)
{
    std::size_t callbacks = host.session.LiveCallbacks();
    XCHG_AVToolButtonObj button;
    button.Create("VAXO:TRPR_TrapViewerToolButton", 0, 100);
    HOST_ToolBarSet::Button* record = Bars().GetButton(button.GetToolButton());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "VAXO:TRPR_TrapViewerToolButton");  // no extension prefix
    EXPECT_EQ(record->toolTip, "Traps the page");
    EXPECT_FALSE(record->separator);
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks + 3);

    // The default procedures: enabled, not marked, a placeholder alert.
    EXPECT_EQ(reinterpret_cast<HOST_ComputeProc>(record->enabled)(record->enabledData), 1);
    EXPECT_EQ(reinterpret_cast<HOST_ComputeProc>(record->marked)(record->markedData), 0);
    ASSERT_TRUE(Bars().Press("VAXO:TRPR_TrapViewerToolButton", nullptr));
    EXPECT_EQ(host.AlertTexts().back(), "ToolButton: VAXO:TRPR_TrapViewerToolButton Execute callback invoked");

    // Created again: the first host button goes; tool-tip id 0 sets none.
    HOST_Word first = button.GetToolButton();
    button.Create("Second", 0, 0);
    EXPECT_EQ(Bars().GetButton(first), nullptr);
    EXPECT_EQ(Bars().GetButton(button.GetToolButton())->toolTip, "");
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks + 3);

    button.Release();
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks);
    EXPECT_EQ(button.GetToolButton(), 0u);
    EXPECT_TRUE(Bars().PressableNames().empty());

    XCHG_AVToolButtonObj separator;
    separator.CreateSeparator("Sep");
    EXPECT_TRUE(Bars().GetButton(separator.GetToolButton())->separator);
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks);
    separator.Release();

    // A button destroyed without Release leaves no host button that calls back.
    {
        XCHG_AVToolButtonObj dropped;
        dropped.Create("Dropped", 0, 0);
    }
    EXPECT_TRUE(Bars().PressableNames().empty());
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks);
}

TEST_F(XCHG_ToolBarsTest, PlacementOperationsAndRoom)
{
    HostBar bar;
    XCHG_AVToolButtonObj a, b, c, d, e, f;
    a.Create("A", 0, 0);
    // Without a host tool bar nothing is placed and there is no room.
    bar.AppendButton(a);
    EXPECT_FALSE(bar.IsRoomFor(1, 0));
    EXPECT_EQ(Bars().GetButton(a.GetToolButton())->bar, 0u);

    bar.bar = XCHG_AVCall348(reinterpret_cast<HOST_Word>("Bar"), reinterpret_cast<HOST_Word>("Title"));
    b.Create("B", 0, 0);
    c.Create("C", 0, 0);
    d.Create("D", 0, 0);
    e.Create("E", 0, 0);
    f.Create("F", 0, 0);
    bar.AppendButton(a);                  // A
    bar.PrependButton(b);                 // B A
    bar.InsertButtonAfter(c, "B");        // B C A
    bar.InsertButtonBeforeButton(d, a);   // B C D A
    bar.InsertButtonAfter(e, "Missing");  // no reference: as AppendButton
    bar.InsertButtonBefore(f, "C");       // B F C D A E
    EXPECT_EQ(NamesIn(bar.bar), (std::vector<std::string>{"B", "F", "C", "D", "A", "E"}));
    bar.InsertButtonAfterButton(b, e);    // moves B to the end
    EXPECT_EQ(NamesIn(bar.bar), (std::vector<std::string>{"F", "C", "D", "A", "E", "B"}));

    EXPECT_TRUE(bar.IsRoomFor(HOST_ToolBarSet::kCapacity - 7, 1));
    EXPECT_FALSE(bar.IsRoomFor(HOST_ToolBarSet::kCapacity - 6, 1));
    // A released button leaves its bar.
    d.Release();
    EXPECT_EQ(NamesIn(bar.bar), (std::vector<std::string>{"F", "C", "A", "E", "B"}));
}

TEST_F(XCHG_ToolBarsTest, ToolBarPlacementRecordAndEndSeparatorByHostVersion)
{
    XCHG_ToolBarPlacement placement;
    unsigned char bytes[40];
    std::memcpy(bytes, &placement, sizeof bytes);
    const unsigned char expected[40] = {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F,
                                        0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);

    for (int major : {5, 6})
    {
        SCOPED_TRACE(major);
        host.session.Viewer().SetVersion(static_cast<std::uint16_t>(major), 0);
        std::string name = "VAXO:Bar" + std::to_string(major);
        XCHG_ToolBar bar;
        bar.Create(name.c_str(), "Title", placement);
        HOST_ToolBarSet::Bar* record = Bars().GetBar(bar.GetHostToolBar());
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->placed);
        EXPECT_EQ(Bars().FindBar(name), bar.GetHostToolBar());
        if (major == 5)
            EXPECT_TRUE(record->buttons.empty());
        else
        {
            ASSERT_EQ(NamesIn(bar.GetHostToolBar()),
                      std::vector<std::string>{name + ":VAXO:EndToolBarSeparator"});
            EXPECT_TRUE(Bars().GetButton(bar.GetEndSeparator())->separator);
        }
    }
    // A record that does not give its size 40 is refused by the host.
    XCHG_ToolBarPlacement wrong;
    wrong.size = 36;
    XCHG_ToolBar refused;
    EXPECT_ANY_THROW(refused.Create("VAXO:Wrong", "Title", wrong));
}

TEST_F(XCHG_ToolBarsTest, FlyoutOpensFromItsButton)
{
    XCHG_FlyoutToolBar flyout;
    XCHG_AVToolButtonObj opener, inside;
    opener.Create("Opener", 0, 0);
    inside.Create("Inside", 0, 0);
    flyout.AppendButton(inside);  // not made yet: nothing happens
    flyout.Create();
    flyout.AppendButton(inside);
    flyout.AttachToButton(opener);
    flyout.UpdateButtonStates();
    EXPECT_EQ(Bars().GetButton(opener.GetToolButton())->flyout, flyout.GetHostToolBar());
    EXPECT_EQ(NamesIn(flyout.GetHostToolBar()), std::vector<std::string>{"Inside"});
    EXPECT_EQ(Bars().FindBar(""), 0u);  // fly-outs are not found by name
}

// The item goes to the top of the menu that belongs to the tool bar's name,
// above a separator made once when that menu held a single item.
TEST_F(XCHG_ToolBarsTest, MenuItemsGoAboveASeparatorInTheToolBarsMenu)
{
    HOST_MenuBar& menus = host.session.Viewer().Menus();
    HOST_Word submenu = menus.NewMenu("VAXO:BarMenu", "Bar");
    HOST_Word holder = menus.NewItem("Bar", "VAXO:Bar", submenu);
    menus.Insert(menus.FindMenu("Tools"), holder, 0);
    menus.Insert(submenu, menus.NewItem("Show", "Show", 0), 0);
    XCHG_AVMenuItemObj first, second;
    first.Create(100, "First", 0, 0, 0);
    second.Create(100, "Second", 0, 0, 0);
    {
        XCHG_ToolBar bar;
        bar.AddMenuItem("VAXO:Bar", first);
        bar.AddMenuItem("VAXO:Bar", second);
        bar.AddMenuItem("VAXO:NoSuchItem", second);  // nothing to put it into
        std::vector<std::string> names;
        for (HOST_Word item : menus.GetMenu(submenu)->items)
            names.push_back(menus.GetItem(item)->name);
        EXPECT_EQ(names, (std::vector<std::string>{":Second", ":First", "VAXO:VaxoToolsMenuBarSeparator",
                                                   "Show"}));
        EXPECT_EQ(menus.GetItem(bar.GetSeparatorMenuItem())->title, "-");
    }
    // The tool bar's release of the separator it made leaves the menu's references alone.
    EXPECT_EQ(menus.OutstandingReferences(), 0);
}

std::string RunVxhost(const std::string& args, int* status)
{
    std::string out;
    *status = VX_RunTool(XCHG_VXHOST " " + args + " 2>&1", &out);
    return out;
}

// Two plug-ins of the suite share the main tool bar; a tool button that
// selects a tool is enabled only on a file that may be changed.
TEST(XCHG_VxhostButtonTest, MainToolBarSharedAndToolButtonsPressedByName)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    const std::string plugins = std::string("--plugin ") + XCHG_TOOLBAR_PLUGIN_A + " --plugin " XCHG_TOOLBAR_PLUGIN_B;
    int status = 0;

    std::string out = RunVxhost(plugins + " --button VAXO:ToolBarAButton " + sample, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("ToolBarA: main tool bar host 1, existed before: no, end separator: no\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("ToolBarB: main tool bar host 1, existed before: no, end separator: no\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("note: ToolBarA: tool active, persistent: no\n"), std::string::npos) << out;

    out = RunVxhost("--host-version 6.0 " + plugins + " --button VAXO:ToolBarBButton " + sample, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("ToolBarA: main tool bar VAXO:XCHG_VaxoToolBar 2, existed before: no, end separator: yes\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("ToolBarB: main tool bar VAXO:XCHG_VaxoToolBar 2, existed before: yes, end separator: yes\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("note: ToolBarB: tool active, persistent: yes\n"), std::string::npos) << out;

    // qpdf is the oracle for a file without the right to change it.
    const std::string locked = testing::TempDir() + "xchg-toolbar-locked.pdf";
    ASSERT_EQ(std::system(("qpdf --encrypt u o 256 --modify=none -- " + sample + " " + locked).c_str()), 0);
    out = RunVxhost(plugins + " --password u --button VAXO:ToolBarAButton " + locked, &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("VAXO:ToolBarAButton: the tool button is disabled\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("tool active"), std::string::npos) << out;
    std::remove(locked.c_str());

    // Without a file the button is disabled; an unknown name lists the known ones.
    out = RunVxhost(plugins + " --button VAXO:ToolBarAButton", &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("VAXO:ToolBarAButton: the tool button is disabled\n"), std::string::npos) << out;
    out = RunVxhost(plugins + " --button Nope " + sample, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("Nope: no such tool button (known: VAXO:ToolBarAButton, VAXO:ToolBarBButton)\n"),
              std::string::npos)
        << out;
}
}  // namespace
