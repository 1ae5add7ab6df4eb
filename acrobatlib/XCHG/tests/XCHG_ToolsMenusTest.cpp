// Tools, multi-tools, menu items and menus on the host's viewer model, and
// menu items chosen through vxhost --menu.

#include <gtest/gtest.h>

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_AVMenuObj.h"
#include "XCHG/XCHG_AVToolObj.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_MultiTool.h"
#include "XCHG/XCHG_Utils.h"
#include "XCHG_TestHost.h"
#include "testsupport/VX_Tools.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
class NamedPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_Recording"; }
};

class MinimalTool : public XCHG_AVToolObj
{
public:
    HOST_Atom GetToolType() override { return PDFL_CorCall5("Minimal"); }
};

TEST(XCHG_ToolTest, AToolWithOnlyItsTypeLeavesEverythingToTheHost)
{
    XCHG_TestHost host;
    MinimalTool tool;
    std::size_t callbacks = host.session.LiveCallbacks();
    tool.Unregister();  // never registered: destroys nothing
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks);

    tool.Register();
    HOST_ToolRecord* record = tool.GetRecord();
    ASSERT_EQ(host.session.Viewer().Tools(), std::vector<HOST_ToolRecord*>{record});
    EXPECT_EQ(XCHG_AVToolObj::FromRecord(record), &tool);
    EXPECT_EQ(reinterpret_cast<HOST_ToolClickProc>(record->doClick)(record, 0, 1, 2, 0, 1), 0);
    EXPECT_EQ(reinterpret_cast<HOST_ToolCursorProc>(record->adjustCursor)(record, 0, 1, 2), 0);
    EXPECT_EQ(reinterpret_cast<HOST_ToolKeyProc>(record->doKeyDown)(record, 'a', 0), 0);
    EXPECT_EQ(reinterpret_cast<HOST_ComputeProc>(record->computeEnabled)(record->computeEnabledData), 1);
    EXPECT_EQ(reinterpret_cast<HOST_ToolPersistentProc>(record->isPersistent)(record), 0);
    EXPECT_STREQ(PDFL_CorCall7(reinterpret_cast<HOST_ToolTypeProc>(record->getType)(record)), "Minimal");

    // The host activates it persistently, then goes back to its own tool.
    XCHG_AVCall21(record, 1);
    EXPECT_TRUE(tool.IsActive());
    EXPECT_TRUE(tool.IsPersistentNow());
    EXPECT_EQ(XCHG_AVCall18(), record);
    XCHG_AVCall21(XCHG_AVCall20(), 0);
    EXPECT_FALSE(tool.IsActive());
    EXPECT_FALSE(tool.IsPersistentNow());
    EXPECT_EQ(XCHG_AVCall19(), record);

    tool.Unregister();
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks);
    EXPECT_EQ(record->doClick, nullptr);
    EXPECT_EQ(host.session.Frames().Depth(), 0);
}

// A sub-tool that records what happens to it; the first one to be registered
// can make its multi-tool grow.
class SubTool : public XCHG_AVToolObj
{
public:
    explicit SubTool(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    HOST_Atom GetToolType() override { return 0; }
    void OnActivate(bool persistent) override { m_Log.push_back(m_Name + ".activate(" + (persistent ? "1" : "0") + ")"); }
    void OnDeactivate() override { m_Log.push_back(m_Name + ".deactivate"); }
    void OnRegister() override
    {
        m_Log.push_back(m_Name + ".register");
        if (onRegister)
            onRegister();
    }
    bool OnClick(HOST_Word, std::int16_t, std::int16_t, HOST_Word, std::int32_t) override
    {
        m_Log.push_back(m_Name + ".click");
        return true;
    }
    std::function<void()> onRegister;

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

class TwoModeTool : public XCHG_MultiTool
{
public:
    std::vector<std::string> log;
    std::vector<std::unique_ptr<SubTool>> tools;
    int current = 0;

    TwoModeTool()
    {
        tools.push_back(std::make_unique<SubTool>(log, "a"));
        tools.push_back(std::make_unique<SubTool>(log, "b"));
        tools[0]->onRegister = [this] { tools.push_back(std::make_unique<SubTool>(log, "c")); };
    }
    HOST_Atom GetToolType() override { return 0; }
    bool OnIsPersistent() override { return true; }
    XCHG_AVToolObj* GetSubTool(int index) override { return tools.at(static_cast<std::size_t>(index)).get(); }
    int GetSubToolCount() override { return static_cast<int>(tools.size()); }
    int GetCurrentIndex() override { return current; }
    void SetCurrentIndex(int index) override { current = index; }
};

TEST(XCHG_ToolTest, MultiToolForwardsToItsCurrentSubTool)
{
    XCHG_TestHost host;
    TwoModeTool tool;
    tool.Register();  // the count grows during the loop: c is registered too
    EXPECT_EQ(tool.log, (std::vector<std::string>{"a.register", "b.register", "c.register"}));
    tool.log.clear();
    tool.SetMode(1);  // inactive: a deactivated, nothing activated
    EXPECT_EQ(tool.log, std::vector<std::string>{"a.deactivate"});
    tool.log.clear();
    XCHG_AVCall21(tool.GetRecord(), 0);
    EXPECT_TRUE(tool.OnClick(0, 1, 1, 0, 1));
    tool.SetMode(2);  // active: the new one is activated with the tool's persistence
    EXPECT_EQ(tool.log, (std::vector<std::string>{"b.activate(0)", "b.click", "b.deactivate", "c.activate(1)"}));
    tool.Unregister();
}

// --- menus ---

class XCHG_MenuTest : public ::testing::Test
{
protected:
    XCHG_TestHost host{"VXRES 1\nSTRING 100 \"First\"\nSTRING 101 \"VAXO_Recording:C\"\n"};
    NamedPlugin plugin;
    HOST_MenuBar& Bar() { return host.session.Viewer().Menus(); }
};

TEST_F(XCHG_MenuTest, ItemsAreNamedAfterTheExtensionAndTitledFromResources)
{
    XCHG_AVMenuItemObj item;
    item.Create(100, "Trap", 0, 0, 0);
    HOST_MenuBar::Item* record = Bar().GetItem(item.GetMenuItem());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "VAXO_Recording:Trap");
    EXPECT_EQ(record->title, "First");

    item.Create(777, std::string(300, 'n').c_str(), 0, 0, 0);  // created again: the first one goes
    EXPECT_EQ(Bar().GetItem(item.GetMenuItem())->title, "*** Unknown string ID: 777 ***");
    EXPECT_EQ(Bar().GetItem(item.GetMenuItem())->name.size(), 255u);
    EXPECT_EQ(Bar().GetItem(item.GetMenuItem())->name, "VAXO_Recording:" + std::string(255 - 15, 'n'));

    // Chosen, the base class names the item.
    HOST_Word tools = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
    XCHG_AVCall89(tools, item.GetMenuItem(), 0);
    XCHG_AVCall80(tools);
    std::string reason;
    ASSERT_TRUE(Bar().Choose(Bar().GetItem(item.GetMenuItem())->name, &reason)) << reason;
    EXPECT_EQ(host.AlertTexts(),
              std::vector<std::string>{"MenuItem: *** Unknown string ID: 777 *** Execute callback invoked"});
    HOST_Word handle = item.GetMenuItem();
    item.Release();
    EXPECT_EQ(Bar().GetItem(handle), nullptr);
    EXPECT_EQ(Bar().OutstandingReferences(), 0);
}

TEST_F(XCHG_MenuTest, MenusAndFindingItemsByName)
{
    XCHG_AVMenuObj menu;
    menu.Create(100, "HelpSubMenu");
    ASSERT_NE(Bar().GetMenu(menu.GetMenu()), nullptr);
    EXPECT_EQ(Bar().GetMenu(menu.GetMenu())->name, "VAXO_Recording:HelpSubMenu");

    // Items B and D in Tools; the first item whose name is not below "VAXO_Recording:C" is D.
    XCHG_AVMenuItemObj b, d;
    b.Create(100, "B", 0, 0, 0);
    d.Create(100, "D", 0, 0, 0);
    HOST_Word tools = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
    XCHG_AVCall89(tools, b.GetMenuItem(), 9999);
    XCHG_AVCall89(tools, d.GetMenuItem(), 9999);
    EXPECT_EQ(XCHG_FindMenuItemIndex(tools, 101), 1);
    // Another plug-in's item found by name holds a reference of its own until
    // it is released; releasing our own item, which was never handed out,
    // leaves the references of both alone.
    HOST_Word other = Bar().NewItem("Other", "VAXO_Other:Item", 0);
    XCHG_AVCall89(tools, other, 9999);
    EXPECT_EQ(XCHG_AVCall74(XCHG_AVCall16(), "VAXO_Other:Item"), other);
    EXPECT_EQ(Bar().OutstandingReferences(), 2);  // Tools and the other item
    XCHG_AVCall92(b.GetMenuItem());
    EXPECT_EQ(Bar().OutstandingReferences(), 2);
    XCHG_AVCall92(other);
    EXPECT_EQ(Bar().OutstandingReferences(), 1);
    XCHG_AVCall92(other);  // released twice: the second release finds nothing to drop
    EXPECT_EQ(Bar().OutstandingReferences(), 1);
    XCHG_AVCall80(tools);
    menu.Release();
    EXPECT_EQ(Bar().GetMenu(menu.GetMenu()), nullptr);
    EXPECT_EQ(Bar().OutstandingReferences(), 0);
}

TEST_F(XCHG_MenuTest, HelpAndAboutItemsStandInTheHostsPlaces)
{
    COSF_InitPDFLibrary(false);  // the host error hook: a missing document is an exception
    XCHG_HelpMenuItem help;
    help.Create(100, "Guide.pdf");
    HOST_MenuBar::Item* record = Bar().GetItem(help.GetMenuItem());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "VAXO_Recording:ExtensionHelpVAXO_Recording");
    EXPECT_EQ(Bar().GetMenu(record->menu)->name, "UsingExtensions");
    std::string reason;
    ASSERT_TRUE(Bar().Choose(record->name, &reason)) << reason;
    EXPECT_EQ(host.AlertTexts(),
              std::vector<std::string>{"Unable to find the help file:\r\r" + host.folder + "/Help/ENU/Guide.pdf"});

    XCHG_AboutMenuItem about;
    about.Create(100);
    EXPECT_EQ(Bar().GetMenu(Bar().GetItem(about.GetMenuItem())->menu)->name, "AboutExtensionsMenu");
    // A host without the "AboutExtensions" entry: the item stands in no menu.
    Bar().Remove(Bar().FindItem("AboutExtensions"));
    XCHG_AboutMenuItem lonely;
    lonely.Create(100);
    ASSERT_NE(Bar().GetItem(lonely.GetMenuItem()), nullptr);
    EXPECT_EQ(Bar().GetItem(lonely.GetMenuItem())->menu, 0u);
    EXPECT_EQ(Bar().OutstandingReferences(), 0);
}

TEST(XCHG_VxhostMenuTest, MenuItemsChosenByName)
{
    struct Case
    {
        const char* args;
        int status;
        const char* contains;
    };
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    const Case cases[] = {
        {"--menu VAXO_TestPlugin:Command --menu VAXO_TestPlugin:Placeholder SAMPLE", 0,
         "note: XCHG_TestPlugin: command on trap-sample.pdf\nnote: MenuItem: Placeholder Execute callback invoked\n"},
        {"--menu VAXO_TestPlugin:Command", 1, "VAXO_TestPlugin:Command: the menu item is disabled\n"},
        {"--menu Nope SAMPLE", 1,
         "Nope: no such menu item (known: VAXO_TestPlugin:Command, VAXO_TestPlugin:Placeholder)\n"},
    };
    for (const Case& c : cases)
    {
        std::string args = c.args;
        if (auto at = args.find("SAMPLE"); at != std::string::npos)
            args.replace(at, 6, sample);
        SCOPED_TRACE(args);
        std::string out;
        int status = VX_RunTool(XCHG_VXHOST " --plugin " XCHG_TEST_PLUGIN " " + args + " 2>&1", &out);
        EXPECT_EQ(status, c.status);
        EXPECT_NE(out.find(c.contains), std::string::npos) << out;
    }
}
}  // namespace
