// Closing the trap editor from the running mode: a page that cannot be
// rendered, and the operator's close box. The plug-in ends the mode on the
// close and, on hosts of version 5, destroys the editor; a render failure
// therefore only asks for the close, which the host's next idle turn brings.

#include <gtest/gtest.h>

#include "TRPR/editor/TRPR_PropertiesDialog.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR_SelectionTestSupport.h"
#include "host/HOST_PageDrawing.h"
#include "win/WIN_Api.h"

#include <algorithm>

namespace
{
const char* const kRenderFailed = "An error occurred while trying to render the current page in the Trapwright.";

std::size_t RenderFailedBoxes()
{
    const auto& boxes = WIN_MessageBoxes();
    return static_cast<std::size_t>(std::count_if(
        boxes.begin(), boxes.end(), [](const WIN_MessageBoxRecord& box) { return box.text == kRenderFailed; }));
}

bool Shown(const TRPR_TrapEditorDialog* editor)
{
    return editor && editor->GetDialogRef() && ADM_DialogIsVisible(editor->GetDialogRef());
}

struct FailingDrawings
{
    explicit FailingDrawings(int count) { HOST_FailNextPageDrawings(count); }
    ~FailingDrawings() { HOST_FailNextPageDrawings(0); }
};

TEST(TRPR_TrapEditorCloseTest, AFailedRenderClosesTheEditorOnlyAfterRedrawReturned)
{
    for (std::uint16_t major : {5, 6})
    {
        SCOPED_TRACE(major);
        SelectionHost s(major, "1 0 0 0 k 100 300 200 200 re f");
        s.StartTrapEditor();
        TRPR_TrapEditorDialog* editor = s.plugin->GetTrapEditor();
        ASSERT_TRUE(Shown(editor));
        const std::size_t before = RenderFailedBoxes();
        {
            // A fresh cache draws the page again, and the host fails to.
            TRPR_ReleaseRenderCache();
            FailingDrawings failing(10);
            editor->Redraw(false, false, false);
            // Redraw has returned: the editor is still the mode's, and whole.
            EXPECT_EQ(s.plugin->GetTrapEditor(), editor);
            EXPECT_TRUE(s.plugin->IsToolModeRunning());
            EXPECT_TRUE(editor->IsClosePending());
            EXPECT_TRUE(Shown(editor));
            // A closing editor draws no more, so the box comes once.
            editor->Redraw(false, false, false);
            EXPECT_EQ(RenderFailedBoxes(), before + 1);
        }
        EXPECT_EQ(s.host.Viewer().RunIdleProcs(), 0);
        EXPECT_FALSE(s.plugin->IsToolModeRunning());
        if (major == 5)
            EXPECT_EQ(s.plugin->GetTrapEditor(), nullptr);
        else
        {
            ASSERT_EQ(s.plugin->GetTrapEditor(), editor);
            EXPECT_FALSE(Shown(editor));
            EXPECT_FALSE(editor->IsClosePending());
        }
        // The close was asked for once: the next idle turn does nothing.
        EXPECT_EQ(s.host.Viewer().RunIdleProcs(), 0);
        EXPECT_EQ(RenderFailedBoxes(), before + 1);
        EXPECT_TRUE(s.host.AlertTexts().empty());
    }
}

TEST(TRPR_TrapEditorCloseTest, AnEditorDestroyedBeforeTheIdleTurnLeavesNothingBehind)
{
    SelectionHost s(5, "1 0 0 0 k 100 300 200 200 re f");
    s.StartTrapEditor();
    {
        TRPR_ReleaseRenderCache();
        FailingDrawings failing(10);
        s.plugin->GetTrapEditor()->Redraw(false, false, false);
    }
    ASSERT_TRUE(s.plugin->GetTrapEditor()->IsClosePending());
    s.plugin->EndToolMode(false);
    ASSERT_EQ(s.plugin->GetTrapEditor(), nullptr);
    // The destroyed editor took its idle procedure with it.
    EXPECT_EQ(s.host.Viewer().RunIdleProcs(), 0);
    EXPECT_FALSE(s.plugin->IsToolModeRunning());
}

TEST(TRPR_TrapEditorCloseTest, TheCloseBoxOnAVersion5HostEndsTheModeAndDestroysTheEditor)
{
    SelectionHost s(5, "1 0 0 0 k 100 300 200 200 re f");
    s.StartTrapEditor();
    ADMDialogRef dialog = s.plugin->GetTrapEditor()->GetDialogRef();
    ADM_SendNotification(dialog, nullptr, "ADM Close Hit Notifier");
    EXPECT_FALSE(s.plugin->IsToolModeRunning());
    EXPECT_EQ(s.plugin->GetTrapEditor(), nullptr);
    EXPECT_EQ(s.plugin->GetPropertiesDialog(), nullptr);
    EXPECT_TRUE(s.host.AlertTexts().empty());
    // The next mode starts with a new editor.
    s.StartTrapEditor();
    EXPECT_TRUE(Shown(s.plugin->GetTrapEditor()));
}

TEST(TRPR_TrapEditorCloseTest, ThePropertiesEditorsCloseBoxOnlyHidesIt)
{
    SelectionHost s(5, "1 0 0 0 k 100 300 200 200 re f");
    s.StartTrapEditor();
    TRPR_PropertiesDialog* properties = s.plugin->GetPropertiesDialog();
    ASSERT_NE(properties, nullptr);
    ADM_DialogShow(properties->GetDialogRef(), true);
    ADM_SendNotification(properties->GetDialogRef(), nullptr, "ADM Close Hit Notifier");
    EXPECT_TRUE(s.plugin->IsToolModeRunning());
    ASSERT_EQ(s.plugin->GetPropertiesDialog(), properties);
    EXPECT_FALSE(ADM_DialogIsVisible(properties->GetDialogRef()));
    EXPECT_FALSE(s.plugin->GetTrapEditor()->IsChecked(TRPR_TrapEditorDialog::kPropertiesItem));
    EXPECT_TRUE(Shown(s.plugin->GetTrapEditor()));
}
}  // namespace
