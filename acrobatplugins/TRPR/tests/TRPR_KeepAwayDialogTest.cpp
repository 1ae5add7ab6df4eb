// The keep-away dialog driven through the headless dialog manager: what it
// shows of a parameter set, the height following the width, and what
// confirming and cancelling leave in the set.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/dialogs/TRPR_KeepAwayDialog.h"
#include "TRPR_TestSupport.h"
#include "adm/ADM_Suites.h"

#include <functional>

namespace
{
class TRPR_KeepAwayDialogTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    TPDF_TrappingParameters params{nullptr};

    void SetUp() override
    {
        params.SetTrapWidth(0.25);
        params.SetTrapHeight(0.3);
        params.SetLineJoinStyle(0);
        params.SetMiterLimit(7);
    }

    bool Run(const std::function<void(ADMDialogRef)>& act, std::int32_t button)
    {
        ADM_GetModel().PushModalScript([&](ADMDialogRef dialog) {
            act(dialog);
            ADM_ClickItem(ADM_DialogGetItem(dialog, button));
        });
        TRPR_KeepAwayDialog dialog;
        return dialog.Run(params);
    }

    static ADMItemRef Item(ADMDialogRef dialog, std::int32_t id) { return ADM_DialogGetItem(dialog, id); }

    // The operator types a number into a field and leaves it.
    static void Type(ADMDialogRef dialog, std::int32_t id, float value)
    {
        ADM_ItemSetFloatValue(Item(dialog, id), value);
        ADM_SendNotification(dialog, Item(dialog, id), kADMUserChangedNotifier);
    }

    static void Choose(ADMDialogRef dialog, std::int32_t id, std::int32_t index)
    {
        ADMW_SelectListEntry(dialog, id, index);
        ADM_SendNotification(dialog, Item(dialog, id), kADMUserChangedNotifier);
    }
};

TEST_F(TRPR_KeepAwayDialogTest, ItShowsTheSetAndConfirmingStoresItWithKeepAwayOn)
{
    float width = 0, height = 0, limit = 0;
    std::int32_t join = -1;
    bool limitEnabled = false;
    std::string joinTexts;
    ASSERT_TRUE(Run(
        [&](ADMDialogRef dialog) {
            width = ADMW_GetItemFloatValue(dialog, TRPR_KeepAwayDialog::kWidthField);
            height = ADMW_GetItemFloatValue(dialog, TRPR_KeepAwayDialog::kHeightField);
            limit = ADMW_GetItemFloatValue(dialog, TRPR_KeepAwayDialog::kMiterLimitField);
            join = ADMW_GetSelectedListEntry(dialog, TRPR_KeepAwayDialog::kLineJoinChoice);
            limitEnabled = ADM_ItemIsEnabled(Item(dialog, TRPR_KeepAwayDialog::kMiterLimitField));
            ADMListRef list = ADM_ItemGetList(Item(dialog, TRPR_KeepAwayDialog::kLineJoinChoice));
            for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)
            {
                char text[32] = {};
                ADM_EntryGetText(ADM_ListIndexEntry(list, i), text, sizeof text);
                joinTexts += std::string(i ? "|" : "") + text;
            }
            EXPECT_EQ(Item(dialog, TRPR_KeepAwayDialog::kWidthField)->minValue, 0.03f);
            EXPECT_EQ(Item(dialog, TRPR_KeepAwayDialog::kWidthField)->maxValue, 15.0f);
            EXPECT_EQ(Item(dialog, TRPR_KeepAwayDialog::kMiterLimitField)->maxValue, 100.0f);
            Type(dialog, TRPR_KeepAwayDialog::kMiterLimitField, 12);
        },
        TRPR_KeepAwayDialog::kConfirmItem));
    EXPECT_FLOAT_EQ(width, 0.25f);
    EXPECT_FLOAT_EQ(height, 0.3f);
    EXPECT_FLOAT_EQ(limit, 7.0f);
    EXPECT_EQ(join, 0);
    EXPECT_TRUE(limitEnabled);
    EXPECT_EQ(joinTexts, "Miter|Round|Bevel");
    EXPECT_TRUE(params.GetKeepAwayEnabled());
    EXPECT_DOUBLE_EQ(params.GetTrapWidth(), 0.25);
    EXPECT_DOUBLE_EQ(params.GetTrapHeight(), 0.3);
    EXPECT_DOUBLE_EQ(params.GetMiterLimit(), 12.0);
}

TEST_F(TRPR_KeepAwayDialogTest, BevelDisablesTheMiterLimitButKeepsIt)
{
    bool limitEnabled = true;
    ASSERT_TRUE(Run(
        [&](ADMDialogRef dialog) {
            Choose(dialog, TRPR_KeepAwayDialog::kLineJoinChoice, 2);
            limitEnabled = ADM_ItemIsEnabled(Item(dialog, TRPR_KeepAwayDialog::kMiterLimitField));
        },
        TRPR_KeepAwayDialog::kConfirmItem));
    EXPECT_FALSE(limitEnabled);
    EXPECT_EQ(params.GetLineJoinStyle(), 2);
    EXPECT_DOUBLE_EQ(params.GetMiterLimit(), 7.0);
}

TEST_F(TRPR_KeepAwayDialogTest, TheHeightFollowsTheWidthAndCanThenBeChangedAlone)
{
    float heightAfterWidth = 0;
    std::string mirrored;
    ASSERT_TRUE(Run(
        [&](ADMDialogRef dialog) {
            ADMItemRef width = Item(dialog, TRPR_KeepAwayDialog::kWidthField);
            // While typed, the width's text shows in the height field.
            ADM_SendNotification(dialog, width, "ADM Text Selection Change Notification");
            ADM_ItemSetText(width, "0.5");
            ADM_SendNotification(dialog, width, "ADM Intermediate Changed Notifier");
            char text[32] = {};
            ADM_ItemGetText(Item(dialog, TRPR_KeepAwayDialog::kHeightField), text, sizeof text);
            mirrored = text;
            Type(dialog, TRPR_KeepAwayDialog::kWidthField, 0.5f);
            heightAfterWidth = ADMW_GetItemFloatValue(dialog, TRPR_KeepAwayDialog::kHeightField);
            Type(dialog, TRPR_KeepAwayDialog::kHeightField, 0.75f);
        },
        TRPR_KeepAwayDialog::kConfirmItem));
    EXPECT_EQ(mirrored, "0.5");
    EXPECT_FLOAT_EQ(heightAfterWidth, 0.5f);
    EXPECT_DOUBLE_EQ(params.GetTrapWidth(), 0.5);
    EXPECT_DOUBLE_EQ(params.GetTrapHeight(), 0.75);
}

TEST_F(TRPR_KeepAwayDialogTest, AWidthHeldAtItsBoundTakesTheHeightAlong)
{
    float height = 0;
    ASSERT_TRUE(Run(
        [&](ADMDialogRef dialog) {
            // The operator typed 20: the dialog manager holds the field at 15 and says so.
            ADMItemRef width = Item(dialog, TRPR_KeepAwayDialog::kWidthField);
            ADM_ItemSetFloatValue(width, 15.0f);
            ADM_SendNotification(dialog, width, "ADM Number Out Of Bounds Notifier");
            height = ADMW_GetItemFloatValue(dialog, TRPR_KeepAwayDialog::kHeightField);
            ADM_SendNotification(dialog, width, kADMUserChangedNotifier);
        },
        TRPR_KeepAwayDialog::kConfirmItem));
    EXPECT_FLOAT_EQ(height, 15.0f);
    EXPECT_DOUBLE_EQ(params.GetTrapHeight(), 15.0);
    EXPECT_DOUBLE_EQ(params.GetTrapWidth(), 15.0);
}

TEST_F(TRPR_KeepAwayDialogTest, CancelLeavesKeepAwayOffButTheWidthMayHaveChanged)
{
    EXPECT_FALSE(Run([](ADMDialogRef dialog) { Type(dialog, TRPR_KeepAwayDialog::kWidthField, 1.0f); },
                     TRPR_KeepAwayDialog::kCancelItem));
    EXPECT_FALSE(params.GetKeepAwayEnabled());
    EXPECT_DOUBLE_EQ(params.GetTrapWidth(), 1.0);
    EXPECT_DOUBLE_EQ(params.GetTrapHeight(), 0.3);
}
}  // namespace
