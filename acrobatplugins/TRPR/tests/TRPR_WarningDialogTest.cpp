// The warning dialog driven through the headless dialog manager: its texts
// from the string table, the answers, and the remembered answers in the
// process-wide dictionary of switched-off warnings.

#include <gtest/gtest.h>

#include "GLOB/GLOB_ObjectFactory.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "TRPR_TestSupport.h"
#include "adm/ADM_Suites.h"

#include <string>

namespace
{
std::string WarningItemText(ADMDialogRef dialog, std::int32_t id)
{
    char buffer[1024] = {};
    ADM_ItemGetText(ADM_DialogGetItem(dialog, id), buffer, sizeof buffer);
    return buffer;
}

class TRPR_WarningDialogTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    GLOB_Object warnings = TRPR_MakeEmptyPrefDict();
    int shown = 0;

    void SetUp() override { TRPR_SetWarningPrefs(warnings); }
    void TearDown() override { TRPR_SetWarningPrefs(GLOB_Object()); }

    // The operator ticks the box (or not) and presses one of the buttons.
    void Answer(std::int32_t button, bool dontShowAgain)
    {
        ADM_GetModel().PushModalScript([=, this](ADMDialogRef dialog) {
            ++shown;
            if (dontShowAgain)
                ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_WarningDialog::kDontShowItem));
            ADM_ClickItem(ADM_DialogGetItem(dialog, button));
        });
    }
};

TEST_F(TRPR_WarningDialogTest, EachWarningShowsItsTexts)
{
    struct Case
    {
        std::int32_t id;
        const char* title;
        const char* messageStart;
        const char* ok;
        const char* cancel;
    };
    const Case cases[] = {
        {0, "Delete Incompatible Traps?", "This page has been trapped with other trapping software.\nPress 'Delete'",
         "Delete", "Cancel"},
        {1, "Process Complex Bitmaps?", "This page contains complex bitmaps", "Process", "Ignore"},
        {2, "Process CT/LW Document?", "This page contains CT/LW data", "Process", "Cancel"},
        {3, "Warning", "This page has been trapped with other trapping software.\nTessela", "Continue", "Cancel"},
    };
    for (const Case& c : cases)
    {
        std::string title, message, ok, cancel;
        ADM_GetModel().PushModalScript([&](ADMDialogRef dialog) {
            std::u16string t = dialog->title;
            title.assign(t.begin(), t.end());
            message = WarningItemText(dialog, TRPR_WarningDialog::kMessageItem);
            ok = WarningItemText(dialog, TRPR_WarningDialog::kOKItem);
            cancel = WarningItemText(dialog, TRPR_WarningDialog::kCancelItem);
            ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_WarningDialog::kOKItem));
        });
        TRPR_WarningDialog dialog;
        EXPECT_TRUE(dialog.ShowWarning(c.id));
        EXPECT_EQ(title, c.title) << c.id;
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << c.id << ": " << message;
        EXPECT_EQ(ok, c.ok) << c.id;
        EXPECT_EQ(cancel, c.cancel) << c.id;
    }
}

TEST_F(TRPR_WarningDialogTest, AnswersAreRememberedOnlyWithTheBoxTicked)
{
    Answer(TRPR_WarningDialog::kOKItem, false);
    EXPECT_TRUE(TRPR_WarningDialog().ShowWarning(0));
    EXPECT_FALSE(warnings.KnownPath("A"));

    // "Ignore" with the box ticked: later requests answer Ignore unasked.
    Answer(TRPR_WarningDialog::kCancelItem, true);
    EXPECT_FALSE(TRPR_WarningDialog().ShowWarning(1));
    ASSERT_TRUE(warnings.KnownPath("B"));
    EXPECT_FALSE(warnings.GetRequiredBoolean("B"));
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(TRPR_WarningDialog().ShowWarning(1));
    EXPECT_EQ(shown, 2);

    // Another warning's key does not suppress this one.
    Answer(TRPR_WarningDialog::kOKItem, true);
    EXPECT_TRUE(TRPR_WarningDialog().ShowWarning(3));
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(warnings.GetRequiredBoolean("D"));
    EXPECT_TRUE(TRPR_WarningDialog().ShowWarning(3));
    EXPECT_EQ(shown, 3);
}

TEST_F(TRPR_WarningDialogTest, ClearedWarningsShowAgain)
{
    warnings.PutBoolean("C", true);
    EXPECT_TRUE(TRPR_WarningDialog().ShowWarning(2));
    EXPECT_EQ(shown, 0);
    TRPR_SetWarningPrefs(TRPR_MakeEmptyPrefDict());
    Answer(TRPR_WarningDialog::kCancelItem, false);
    EXPECT_FALSE(TRPR_WarningDialog().ShowWarning(2));
    EXPECT_EQ(shown, 1);
}
}  // namespace
