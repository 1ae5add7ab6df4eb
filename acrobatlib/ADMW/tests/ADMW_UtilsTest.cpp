// Message boxes and their host frame, resource texts (the whole exception
// code), units, float ranges, modifier keys, dashed lines and hatching.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "ADMW_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "host/HOST_Product.h"
#include "testsupport/VX_LogCapture.h"

namespace
{
class ADMW_UtilsTest : public ::testing::Test
{
protected:
    ADMW_TestHost host;
    void TearDown() override { ADMW_UnitsCode = -1; }
};

constexpr ADM_RGBColor kA{0xFFFF, 0, 0};
constexpr ADM_RGBColor kB{0, 0, 0xFFFF};

TEST_F(ADMW_UtilsTest, QuestionBoxesAnswerAndKeepTheHostBalanced)
{
    host.session.Viewer().SetCursor(77);
    host.session.Viewer().SetBusy(true);
    struct Case
    {
        int answer;
        int expected;
    };
    for (const Case& c : {Case{IDYES, 1}, Case{IDNO, 0}, Case{IDCANCEL, 2}, Case{IDOK, 2}})
    {
        WIN_ScriptMessageBox(c.answer);
        EXPECT_EQ(ADMW_AskQuestionID(100), c.expected) << c.answer;
    }
    WIN_ScriptMessageBox(IDYES);
    EXPECT_TRUE(ADMW_AskWarningID(101));
    WIN_ScriptMessageBox(IDNO);
    EXPECT_FALSE(ADMW_AskWarningID(101));

    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].text, "Continue?");
    EXPECT_EQ(boxes[0].caption, HOST_kProductName);
    EXPECT_EQ(boxes[0].type, MB_YESNOCANCEL | 0x20u);
    EXPECT_EQ(boxes[4].text, "Overwrite?");
    EXPECT_EQ(boxes[4].type, MB_YESNO | 0x30u);
    EXPECT_EQ(boxes[0].owner, nullptr);  // no document, no parent
    EXPECT_EQ(host.session.Viewer().ModalDepth(), 0);
    EXPECT_EQ(host.session.Viewer().Cursor(), 77u);
    EXPECT_FALSE(host.session.Viewer().Busy());
}

TEST_F(ADMW_UtilsTest, AnExceptionIsReportedByItsWholeCode)
{
    // 1125002 cut to 16 bits is 10890, which names an unrelated string.
    VX_LogCapture log;
    ADMW_ReportException(GLIB_Exception(1125002, "disk full", __FILE__, __LINE__));
    ADMW_AlertErrorIDWithText(200, "Trap.par");
    ADMW_AlertNoteID(4242);
    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "An unrecoverable error has occurred.  Details: disk full");
    EXPECT_EQ(boxes[0].type, MB_OK | 0x10u);
    EXPECT_EQ(boxes[1].text, "Cannot read Trap.par now");
    EXPECT_EQ(boxes[2].text, "");
    EXPECT_EQ(boxes[2].type, MB_OK | 0x40u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, GLIB_LOG_ERROR);
    EXPECT_EQ(log.Lines().back().text, L"Cannot load resource string id [4242] due to ADM error [1]");
}

TEST_F(ADMW_UtilsTest, UnitTextsAndCodes)
{
    struct Case
    {
        const char* text;
        std::int32_t code;
    };
    for (const Case& c : {Case{"pts", 0}, Case{"in", 1}, Case{"mm", 2}, Case{"cm", -1}, Case{"PTS", -1},
                          Case{"", -1}})
        EXPECT_EQ(ADMW_TextToUnits(c.text), c.code) << c.text;
    EXPECT_EQ(ADMW_UnitsToText(2), "mm");
    EXPECT_EQ(ADMW_UnitsToText(3), "");

    EXPECT_EQ(ADMW_GetUnits(), -1);
    ADMW_SetUnits(2);
    EXPECT_EQ(ADM_BasicGetAppUnits(kADMAppUnits1), kADMMillimeterUnits);
    VX_LogCapture log;
    ADMW_SetUnits(7);
    EXPECT_EQ(ADMW_GetUnits(), 0);
    EXPECT_EQ(ADM_BasicGetAppUnits(kADMAppUnits1), kADMPointUnits);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_WARNING);
    EXPECT_EQ(log.Lines()[0].text, L"Unexpected units value: 7");
}

TEST_F(ADMW_UtilsTest, ItemAccessorsByNumber)
{
    ADM_GetModel().AddDialogResource(700, ADM_DialogTemplate{200, 100, 0, 0, {{5, kADMTextEditType, {}, "", 0}}});
    ADMDialogRef dialog = ADM_DialogCreate(nullptr, "D", 700, 4, nullptr, nullptr);
    ADMW_SetItemFloatRange(dialog, 5, 0.01f, 1.0f, 1, true);
    ADMItemRef item = ADM_DialogGetItem(dialog, 5);
    EXPECT_EQ(item->units, kADMPercentUnits);
    EXPECT_FLOAT_EQ(item->minValue, 1.0f);
    EXPECT_FLOAT_EQ(item->maxValue, 100.0f);
    EXPECT_EQ(item->precision, 1);

    ADMW_SetItemText(dialog, 5, "Schwarz \xe9");  // narrow text in the host's script
    EXPECT_EQ(item->text, u"Schwarz \u00e9");
    EXPECT_EQ(ADMW_GetItemText(dialog, 5), "Schwarz \xe9");
    ADM_ItemSetBoundsRect(item, {30, 40, 80, 60});
    ADMW_MoveItemByID(dialog, 5, 5, 6);
    EXPECT_EQ(item->bounds, (ADM_Rect{5, 6, 55, 26}));
    ADMW_SetItemUnits(dialog, 5);
    EXPECT_EQ(item->units, kADMAppUnits1);
    EXPECT_EQ(host.session.LiveTexts(), 0u);
}

TEST_F(ADMW_UtilsTest, ModifierKeysComeFromTheKeyboardState)
{
    EXPECT_EQ(ADMW_GetModifierKeys(), 0u);
    WIN_ScriptKeyDown(VK_SHIFT, true);
    WIN_ScriptKeyDown(VK_SPACE, true);
    EXPECT_EQ(ADMW_GetModifierKeys(), ADMW_kShiftKey | ADMW_kSpaceKey);
    WIN_ScriptKeyDown(VK_SHIFT, false);
    WIN_ScriptKeyDown(VK_MENU, true);
    WIN_ScriptKeyDown(VK_CONTROL, true);
    EXPECT_EQ(ADMW_GetModifierKeys(), ADMW_kControlKey | ADMW_kAltKey | ADMW_kSpaceKey);
}

std::vector<ADM_DrawOp> Draw(const std::function<void(ADMDrawerRef)>& paint)
{
    ADMDrawerRef drawer = ADM_DrawerCreate(nullptr, {}, 0);
    paint(drawer);
    std::vector<ADM_DrawOp> ops = drawer->ownOps;
    ADM_DrawerDestroy(drawer);
    return ops;
}

TEST_F(ADMW_UtilsTest, DashedLinesAlternateAndEndWithTheLastPiece)
{
    struct Case
    {
        const char* what;
        ADM_Point from, to;
        std::int32_t dash;
        bool single;
        std::vector<std::pair<ADM_Rect, ADM_RGBColor>> expected;
    };
    const Case cases[] = {
        {"two colours", {0, 0}, {10, 0}, 4, false, {{{0, 0, 4, 0}, kA}, {{4, 0, 8, 0}, kB}, {{8, 0, 10, 0}, kA}}},
        {"single colour", {0, 0}, {10, 0}, 4, true, {{{0, 0, 4, 0}, kA}, {{8, 0, 10, 0}, kA}}},
        {"backwards along y", {3, 9}, {0, 0}, 4, false, {{{3, 9, 1, 5}, kA}, {{1, 5, 0, 1}, kB}, {{0, 1, 0, 0}, kA}}},
        {"dash 0 counts as 1", {0, 0}, {2, 1}, 0, false, {{{0, 0, 1, 0}, kA}, {{1, 0, 2, 1}, kB}}},
    };
    for (const Case& c : cases)
    {
        auto ops = Draw([&](ADMDrawerRef d) { ADMW_DrawDashedLine(d, c.from, c.to, kA, kB, c.dash, c.single); });
        ASSERT_EQ(ops.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < ops.size(); ++i)
        {
            EXPECT_EQ(ops[i].rect, c.expected[i].first) << c.what << " " << i;
            EXPECT_EQ(ops[i].color, c.expected[i].second) << c.what << " " << i;
        }
    }
}

TEST_F(ADMW_UtilsTest, HatchLinesAreParallelInsideAndEvenlySpaced)
{
    // 4 lines over 40 x 40 at (10, 20): spacing 2 * 40 / 5 = 16 both ways.
    auto ops = Draw([](ADMDrawerRef d) { ADMW_DrawHatch(d, {10, 20, 50, 60}, kA, kB, 1000, 4, false); });
    const std::vector<ADM_Rect> expected = {
        {10, 36, 26, 20}, {10, 52, 42, 20}, {18, 60, 50, 28}, {34, 60, 50, 44}};
    ASSERT_EQ(ops.size(), expected.size());
    for (std::size_t i = 0; i < ops.size(); ++i)
        EXPECT_EQ(ops[i].rect, expected[i]) << i;
    EXPECT_TRUE(Draw([](ADMDrawerRef d) { ADMW_DrawHatch(d, {0, 0, 2, 2}, kA, kB, 1, 4, false); }).empty());
}
}  // namespace
