// The plug-in's answers to the selection, editing and window messages of a
// running tool mode, sent the way the mode's windows deliver them.

#include <gtest/gtest.h>

#include "TPDF/TPDF_PageTrapInfo.h"
#include "TRPR/TRPR_HostHelpers.h"
#include "TRPR/TRPR_PanZoomMsg.h"
#include "TRPR/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR_TestSupport.h"

#include <functional>
#include <memory>

namespace
{
struct SelectionHost
{
    explicit SelectionHost(std::uint16_t major = 5) : host(major)
    {
        TRPR_ResetFileChangeCheck();
        std::ofstream(host.PathIn("Tessela.sif")) << "<Screens/>";
        host.WritePrefs("TrapperPrefs", "<< >>");
        EXPECT_TRUE(host.Load());
        host.loader.StartupFinished();
        host.OpenDocument();
        plugin = host.plugin.get();
    }
    ~SelectionHost() { TRPR_ResetFileChangeCheck(); }

    void Activate(TRPR_ViewTool& tool) { host.Viewer().SetActiveTool(tool.GetRecord(), true); }
    // As the mode's windows deliver a message to the plug-in.
    void Deliver(const GLIB_Message& message) { plugin->ForwardWindowMessage(message); }

    TRPR_TestHost host;
    TRPR_Plugin* plugin = nullptr;
};

// "ScreensHaveChange" of the page's screening state.
bool ScreensHaveChange(const CPDF_Page& page)
{
    GLOB_Object tools = TPDF_PageTrapInfo(page).GetTrapInfoDict();
    if (tools.IsEmpty())
        return false;
    GLOB_Object screening = tools.Get("TesselaInfo");
    return !screening.IsEmpty() && screening.GetBoolean("ScreensHaveChange", false);
}
}  // namespace

TEST(TRPR_SelectionCommandsTest, CloseMessagesEndTheToolModeOnlyWhereTheyShould)
{
    enum class Tool { TrapEditor, SeparationViewer };
    struct Case
    {
        const char* name;
        std::uint16_t major;
        Tool tool;
        std::function<std::unique_ptr<GLIB_Message>()> message;
        bool endsMode;
    };
    const Case cases[] = {
        {"trap editor closed", 5, Tool::TrapEditor, [] { return std::make_unique<TRPR_TrapEditorCloseMsg>(); }, true},
        {"screening editor closed", 5, Tool::TrapEditor,
         [] { return std::make_unique<TTSL_PropertiesEditorCloseMsg>(); }, true},
        {"separations closed, viewer on a new host", 6, Tool::SeparationViewer,
         [] { return std::make_unique<TRPR_SeparationViewerCloseMsg>(); }, true},
        {"separations closed, viewer on version 5", 5, Tool::SeparationViewer,
         [] { return std::make_unique<TRPR_SeparationViewerCloseMsg>(); }, false},
        {"separations closed in the trap editor", 6, Tool::TrapEditor,
         [] { return std::make_unique<TRPR_SeparationViewerCloseMsg>(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectionHost s(c.major);
        s.Activate(c.tool == Tool::TrapEditor ? static_cast<TRPR_ViewTool&>(s.plugin->TrapEditorTool())
                                              : static_cast<TRPR_ViewTool&>(s.plugin->SepsViewTool()));
        ASSERT_TRUE(s.plugin->IsToolModeRunning());
        s.Deliver(*c.message());
        EXPECT_EQ(s.plugin->IsToolModeRunning(), !c.endsMode);
    }
}

TEST(TRPR_SelectionCommandsTest, ActivatingTheTrapEditorGivesTheHostTheModesToolAgain)
{
    SelectionHost s;
    s.Activate(s.plugin->TrapEditorTool());
    s.host.Viewer().SetActiveTool(s.host.Viewer().DefaultTool(), true);
    ASSERT_TRUE(s.plugin->IsToolModeRunning());
    s.Deliver(TRPR_TrapEditorActivatedMsg());
    EXPECT_EQ(s.host.Viewer().ActiveTool(), s.plugin->TrapEditorTool().GetRecord());
    EXPECT_TRUE(s.plugin->IsToolModeRunning());
}

TEST(TRPR_SelectionCommandsTest, APanRedrawsTheHostRectangleOnceWhenItEnds)
{
    SelectionHost s;
    s.Activate(s.plugin->TrapEditorTool());
    const std::size_t before = s.host.PageView().Outlines().size();
    s.Deliver(TRPR_PanZoomMsg(GRPH_Rect(0, 0, 100, 100), true));
    s.Deliver(TRPR_PanZoomMsg(GRPH_Rect(0, 10, 100, 110), true));
    EXPECT_EQ(s.host.PageView().Outlines().size(), before);
    s.Deliver(TRPR_PanZoomMsg(GRPH_Rect(0, 20, 100, 120), false));
    EXPECT_EQ(s.host.PageView().Outlines().size(), before + 1);
}

TEST(TRPR_SelectionCommandsTest, OnlyTheFirstScreeningEditMarksThePageAndTellsTheHost)
{
    SelectionHost s;
    s.Activate(s.plugin->TrapEditorTool());
    CPDF_Page page = s.plugin->GetDisplayList().GetPageObject();
    ASSERT_FALSE(ScreensHaveChange(page));
    ASSERT_TRUE(s.plugin->AreScreensChanged());
    s.Deliver(TTSL_ApplyPageScreenMsg());
    EXPECT_TRUE(ScreensHaveChange(page));
    EXPECT_FALSE(s.plugin->AreScreensChanged());

    TPDF_PageTrapInfo(page).GetOrCreateScreenInfoDict().RemovePath("ScreensHaveChange");
    ASSERT_FALSE(ScreensHaveChange(page));
    s.Deliver(TTSL_ApplyPageScreenMsg());
    EXPECT_FALSE(ScreensHaveChange(page));
}
