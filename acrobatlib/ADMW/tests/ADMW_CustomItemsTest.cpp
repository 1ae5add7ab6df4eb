// Swatch, rollover, animated icon and three-state items driven through the
// dialog manager's tracker, and the string-entry dialog run by a script.

#include <gtest/gtest.h>

#include "ADMW/ADMW_3StateCheckBox.h"
#include "ADMW/ADMW_AnimatedIconItem.h"
#include "ADMW/ADMW_RolloverButton.h"
#include "ADMW/ADMW_StringEntryDialog.h"
#include "ADMW/ADMW_SwatchButton.h"
#include "ADMW_TestSupport.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"

#include <algorithm>

namespace
{
class ADMW_CustomItemsTest : public ::testing::Test
{
protected:
    ADMW_TestHost host;
    ADMDialogRef dialog = nullptr;

    void SetUp() override
    {
        ADM_GetModel().AddDialogResource(800, ADM_DialogTemplate{300, 200, 0, 0, {}});
        dialog = ADM_DialogCreate(nullptr, "Palette", 800, kADMFloatingDialogStyle, nullptr, nullptr);
    }

    static std::size_t Clicks()
    {
        const auto& n = ADM_GetModel().notifications;
        return static_cast<std::size_t>(std::count(n.begin(), n.end(), std::string(kADMUserChangedNotifier)));
    }
    static bool Press(ADMItemRef item, std::initializer_list<std::int32_t> actions)
    {
        bool clicked = false;
        for (std::int32_t action : actions)
            clicked = ADM_TrackAction(item, action);
        return clicked;
    }
};

TEST_F(ADMW_CustomItemsTest, AToggleSwatchDraggedOutChangesNothingAndBackInFlips)
{
    ADMW_SwatchButton swatch(1, {0xFFFF, 0, 0}, "Red");
    ADMItemRef item = swatch.Create(dialog, {10, 10, 30, 30});
    EXPECT_FALSE(ADM_ItemIsVisible(item));
    EXPECT_EQ(item->actionMask, 0x08040804u);
    EXPECT_EQ(item->tip, u"Red");
    EXPECT_TRUE(item->tipEnabled);
    ADM_ItemShow(item, true);

    EXPECT_FALSE(Press(item, {kADMButtonDownAction, kADMLeaveAction, kADMButtonUpAction}));
    EXPECT_FALSE(ADM_ItemGetBooleanValue(item));
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_TRUE(Press(item, {kADMButtonDownAction, kADMLeaveAction, kADMEnterAction, kADMButtonUpAction}));
    EXPECT_TRUE(ADM_ItemGetBooleanValue(item));
    EXPECT_EQ(Clicks(), 1u);

    // On and enabled: frame, sunken bevel, highlight frame, colour inside 3 pixels.
    ADM_DrawItem(item);
    ASSERT_EQ(item->drawing.size(), 4u);
    EXPECT_EQ(item->drawing[1].kind, ADM_DrawOp::kSunkenRect);
    EXPECT_EQ(item->drawing[3].kind, ADM_DrawOp::kFillRect);
    EXPECT_EQ(item->drawing[3].rect, (ADM_Rect{3, 3, 17, 17}));
    EXPECT_EQ(item->drawing[3].color, (ADM_RGBColor{0xFFFF, 0, 0}));

    swatch.SetEnabled(false);
    EXPECT_FALSE(Press(item, {kADMButtonDownAction, kADMButtonUpAction}));
    EXPECT_TRUE(ADM_ItemGetBooleanValue(item));
    ADM_DrawItem(item);
    ASSERT_EQ(item->drawing.size(), 2u);  // flat: frame and colour
    EXPECT_EQ(item->drawing[1].rect, (ADM_Rect{1, 1, 19, 19}));
}

TEST_F(ADMW_CustomItemsTest, AnOffHatchSwatchDrawsFourHatchLines)
{
    ADMW_SwatchButton swatch(2, {0, 0xFFFF, 0}, "");
    ADMItemRef item = swatch.Create(dialog, {0, 0, 22, 22});
    ADM_ItemShow(item, true);
    ADM_DrawItem(item);
    auto lines = std::count_if(item->drawing.begin(), item->drawing.end(),
                               [](const ADM_DrawOp& op) { return op.kind == ADM_DrawOp::kLine; });
    EXPECT_GT(lines, 4);  // four hatch lines in one-pixel dashes
    for (const ADM_DrawOp& op : item->drawing)
        if (op.kind == ADM_DrawOp::kLine)
            for (std::int32_t v : {op.rect.left, op.rect.top, op.rect.right, op.rect.bottom})
            {
                EXPECT_GE(v, 2);
                EXPECT_LE(v, 20);
            }
}

TEST_F(ADMW_CustomItemsTest, PushRolloversClickAndReturnToOff)
{
    ADMW_RolloverButton push(0, nullptr);
    ADMItemRef item = push.Create(dialog, {0, 0, 20, 20});
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(Press(item, {kADMEnterAction, kADMButtonDownAction, kADMButtonUpAction}));
        EXPECT_FALSE(ADM_ItemGetBooleanValue(item));
    }
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(ADMW_CustomItemsTest, RadioRolloversTurnTheOthersOfTheirGroupOff)
{
    ADMW_RolloverButtonGroup group;
    ADMW_RolloverButton a(3, &group), b(3, &group), outside(3, nullptr);
    ADMItemRef ia = a.Create(dialog, {0, 0, 20, 20});
    ADMItemRef ib = b.Create(dialog, {20, 0, 40, 20});
    ADMItemRef io = outside.Create(dialog, {40, 0, 60, 20});
    EXPECT_EQ(group.Members().size(), 2u);
    a.SetChecked(true);
    outside.SetChecked(true);
    a.SetIcon(ADMW_RolloverButton::kOnIcon, ADM_IconCreate(1, 16, 16));

    const int redrawsBefore = ia->updates;
    EXPECT_TRUE(Press(ib, {kADMEnterAction, kADMButtonDownAction, kADMButtonUpAction}));
    EXPECT_TRUE(b.IsChecked());
    EXPECT_FALSE(a.IsChecked());
    EXPECT_GT(ia->updates, redrawsBefore);
    EXPECT_TRUE(ADM_ItemGetBooleanValue(io));

    const std::size_t clicks = Clicks();
    EXPECT_FALSE(Press(ib, {kADMEnterAction, kADMButtonDownAction, kADMButtonUpAction}));
    EXPECT_TRUE(b.IsChecked());
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(ADM_LiveIcons(), 1u);
}

TEST_F(ADMW_CustomItemsTest, ButtonsAndGroupsForgetEachOther)
{
    auto group = std::make_unique<ADMW_RolloverButtonGroup>();
    {
        ADMW_RolloverButton gone(3, group.get());
        gone.Create(dialog, {0, 0, 20, 20});
        gone.SetIcon(ADMW_RolloverButton::kHoverIcon, ADM_IconCreate(2, 16, 16));
    }
    EXPECT_TRUE(group->Members().empty());
    EXPECT_EQ(ADM_LiveIcons(), 0u);
    ADMW_RolloverButton stays(3, group.get());
    stays.Create(dialog, {0, 0, 20, 20});
    group.reset();
    EXPECT_TRUE(Press(stays.GetItemRef(), {kADMEnterAction, kADMButtonDownAction, kADMButtonUpAction}));
}

TEST_F(ADMW_CustomItemsTest, AnimatedIconsWrapAndDrawNothingWithoutFrames)
{
    ADMIconRef f0 = ADM_IconCreate(10, 16, 16), f1 = ADM_IconCreate(11, 16, 16);
    ADMW_AnimatedIconItem icon(std::vector<ADMIconRef>{});
    ADMItemRef item = icon.Create(dialog, {0, 0, 16, 16});
    icon.NextFrame();
    EXPECT_EQ(icon.GetFrameIndex(), 0u);
    ASSERT_EQ(item->drawing.size(), 1u);
    EXPECT_EQ(item->drawing[0].kind, ADM_DrawOp::kClearRect);

    icon.SetFrames({f0, f1});
    icon.NextFrame();
    EXPECT_EQ(item->drawing.back().icon, f1);
    icon.NextFrame();
    EXPECT_EQ(icon.GetFrameIndex(), 0u);
    EXPECT_EQ(item->drawing.back().icon, f0);
}

TEST_F(ADMW_CustomItemsTest, ThreeStateBoxKeepsItsStateOnBadValues)
{
    ADMItemRef item = ADM_ItemCreate(dialog, 30, kADMCheckBoxType, {0, 0, 60, 16});
    ADMW_3StateCheckBox box(item);
    EXPECT_EQ(item->maxBooleanValue, 2);
    box.SetState(2);
    EXPECT_EQ(box.GetState(), 2);
    VX_LogCapture log;
    box.SetState(3);
    EXPECT_EQ(box.GetState(), 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, L"Unexpected 3-state: 3");
    SendMessageA(ADM_ItemGetWindowRef(item), ADM_kSetCheckMessage, 5, 0);
    EXPECT_THROW(box.GetState(), GLIB_FatalException);
}

TEST_F(ADMW_CustomItemsTest, StringEntryDialogIsCentredAndReturnsTheValue)
{
    ADMW_StringEntryDialog entry;
    ADM_GetModel().PushModalScript([](ADMDialogRef d) {
        ADMItemRef edit = ADM_DialogGetItem(d, ADMW_StringEntryDialog::kEditItem);
        EXPECT_EQ(edit->text, u"12");
        EXPECT_TRUE(edit->focused);
        EXPECT_EQ(edit->selectionEnd, 2);
        EXPECT_EQ(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kPromptItem)->text, u"Width:");
        EXPECT_EQ(d->title, u"Set column");
        ADM_ItemSetText(edit, "0.25 pt");
        ADM_ClickItem(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kOKItem));
    });
    EXPECT_TRUE(entry.Run("Set column", "Width:", "12", {300, 200, 400, 240}));
    EXPECT_EQ(entry.GetValue(), "0.25 pt");
    ASSERT_EQ(ADM_GetModel().shownModalBounds.size(), 1u);
    const ADM_Rect shown = ADM_GetModel().shownModalBounds[0];
    EXPECT_EQ(shown.left + shown.Width() / 2, 350);
    EXPECT_EQ(shown.top + shown.Height() / 2, 220);

    ADM_GetModel().PushModalScript([](ADMDialogRef d) {
        ADM_ItemSetText(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kEditItem), "typed");
        ADM_ClickItem(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kCancelItem));
    });
    EXPECT_FALSE(entry.Run("Set column", "Width:", "12", {300, 200, 400, 240}));
    EXPECT_EQ(entry.GetValue(), "12");
    EXPECT_EQ(host.session.LiveTexts(), 0u);
}
}  // namespace
