// The properties editor's colour tables and trap-direction swatch: tint cells
// as shown for object and trap groups, the trap tint column's typed texts and
// the entries they become, the swatch's direction cycle and drawing, and the
// plug-in's object keys.

#include <gtest/gtest.h>

#include "ADMT/ADMT_GridClass.h"
#include "TRPR/editor/TRPR_ObjectColorsTable.h"
#include "TRPR/core/TRPR_ObjectKey.h"
#include "TRPR/editor/TRPR_TrapColorsTable.h"
#include "TRPR/editor/TRPR_TrapDirSwatchButton.h"
#include "TRPR/editor/TRPR_TrapTintCell.h"
#include "TRPR_TrapSetTestSupport.h"

namespace
{
const std::vector<std::string> kNames{"Cyan", "Magenta", "Yellow", "Black"};
const std::vector<CPDF_Color> kColors{CPDF_Color({1, 0, 0, 0}), CPDF_Color({0, 1, 0, 0}), CPDF_Color({0, 0, 1, 0}),
                                      CPDF_Color({0, 0, 0, 1})};
constexpr TPDF_TintRecord kUnset{0, 0, 0};

TPDF_TintRecord Plain(double tint) { return {tint, 1, 0}; }

class TRPR_ColorTablesTest : public ::testing::Test
{
protected:
    TRPR_TrapSetTestHost host;
    ADMDialogRef dialog = nullptr;

    void SetUp() override
    {
        ADMT_RegisterGridClass();
        ADM_GetModel().AddDialogResource(2100, ADM_DialogTemplate{400, 400, 0, 0, {}});
        dialog = ADM_DialogCreate(nullptr, "VAXO:PropertiesDialog", 2100, kADMFloatingDialogStyle, nullptr, nullptr);
    }
    void TearDown() override
    {
        ADM_ResetModel();
        ADMT_UnregisterGridClass();
    }
    std::vector<std::string> Row(ADMT_Table& table, std::int32_t row, std::int32_t columns)
    {
        std::vector<std::string> cells;
        for (std::int32_t column = 0; column < columns; ++column)
            cells.push_back(table.GetCellText(row, column));
        return cells;
    }
};

TEST_F(TRPR_ColorTablesTest, ObjectTableShowsEachRowsTintUnsetAsZero)
{
    TRPR_ObjectColorsTable table(dialog, {10, 10, 150, 120});
    table.Create();
    // Rows in trapping order, entries in the page's colorant order.
    table.FillRows({"Black", "Cyan", "Spot"}, kNames, kColors);
    EXPECT_EQ(Row(table, 0, 2), (std::vector<std::string>{"Black", ""}));
    EXPECT_EQ(table.GetRowCount(), 3);
    table.ShowTints(kNames, {Plain(0.5), kUnset, Plain(0.25), Plain(1.0)});
    EXPECT_EQ(Row(table, 0, 2), (std::vector<std::string>{"Black", "100.0"}));
    EXPECT_EQ(Row(table, 1, 2), (std::vector<std::string>{"Cyan", "50.0"}));
    EXPECT_EQ(Row(table, 2, 2), (std::vector<std::string>{"Spot", ""}));  // no entry of its own
    table.ShowTints(kNames, {kUnset, kUnset, kUnset, kUnset});
    EXPECT_EQ(table.GetCellText(1, 1), "0.0");
}

TEST_F(TRPR_ColorTablesTest, TrapTableShowsDashesOnlyBesideAOneSidedColour)
{
    TRPR_TrapColorsTable table(dialog, {10, 10, 230, 120}, 2124, 2144, true, nullptr);
    table.Create();
    table.FillRows(kNames, kNames, kColors);
    const TPDF_TintList side1{Plain(1.0), kUnset, kUnset, kUnset};
    const TPDF_TintList side2{kUnset, Plain(0.4), kUnset, kUnset};
    const TPDF_TintList trap{Plain(1.0), Plain(0.4), {0, 0, TPDF_TintKindMixed}, {0.2, 3, 2}};
    table.ShowTints(kNames, trap, side1, side2);
    EXPECT_EQ(Row(table, 0, 4), (std::vector<std::string>{"Cyan", "100.0", "100.0", "0.0"}));
    EXPECT_EQ(Row(table, 2, 4), (std::vector<std::string>{"Yellow", "0.0", "*", "0.0"}));
    EXPECT_EQ(Row(table, 3, 4), (std::vector<std::string>{"Black", "0.0", "#", "0.0"}));
    table.ShowTints(kNames, trap, side1, {});
    EXPECT_EQ(Row(table, 1, 4), (std::vector<std::string>{"Magenta", "-", "40.0", ""}));
    table.ShowTints(kNames, {}, {}, {});
    EXPECT_EQ(Row(table, 0, 4), (std::vector<std::string>{"Cyan", "", "", ""}));
    table.FillRows(kNames, kNames, kColors);
    EXPECT_EQ(Row(table, 1, 4), (std::vector<std::string>{"Magenta", "", "", ""}));
}

TEST_F(TRPR_ColorTablesTest, TrapTintCellsTakeNumbersAndTheSymbolsTheSidesAllow)
{
    struct Case
    {
        TRPR_TrapTintContext context;
        const char* typed;
        const char* shown;  // null: refused
        TPDF_TintRecord entry;
    };
    const TRPR_TrapTintContext plain;
    const TRPR_TrapTintContext set{true, false, false, false};
    const TRPR_TrapTintContext oneSided{true, false, true, false};
    const TRPR_TrapTintContext approx{false, true, false, false};
    const TRPR_TrapTintContext mixed{false, false, false, true};
    const TPDF_TintRecord old{0.3, 1, 2};
    const Case cases[] = {
        {plain, "50", "50.0", {0.5, 1, 0}},
        {plain, "0", "0.0", {0.0, 1, 0}},
        {plain, "101", nullptr, {}},
        {plain, "#", nullptr, {}},
        {plain, "abc", nullptr, {}},
        {set, "#", "#", {0.3, 3, 2}},
        {set, " # 40", "#40.0", {0.4, 1, 2}},
        {set, "#140", nullptr, {}},
        {set, "-", nullptr, {}},
        {oneSided, "-", "-", {0.0, 0, 2}},
        {approx, "~", "~", {0.0, 3, 1}},
        {mixed, "*", "*", {}},
        {plain, "*", nullptr, {}},
    };
    for (const Case& c : cases)
    {
        std::string text = c.typed;
        const std::size_t boxes = WIN_MessageBoxes().size();
        EXPECT_EQ(TRPR_ValidateTrapTintText(c.context, text), c.shown != nullptr) << c.typed;
        if (!c.shown)
        {
            EXPECT_EQ(WIN_MessageBoxes().size(), boxes + 1) << c.typed;
            continue;
        }
        EXPECT_EQ(text, c.shown) << c.typed;
        if (text != "*")
        {
            EXPECT_EQ(TRPR_ParseTintCell(text, old), c.entry) << c.typed;
        }
    }
}

TEST_F(TRPR_ColorTablesTest, RefusedTintTellsWhichSymbolsTheCellTakes)
{
    const std::pair<TRPR_TrapTintContext, const char*> cases[] = {
        {{}, "The value must be between 0% and 100% ."},
        {{true, false, false, false}, "The value must be between 0% and 100% , #, #xxx.x."},
        {{true, true, true, false}, "The value must be between 0% and 100% , -, #, #xxx.x, ~."},
    };
    for (const auto& [context, message] : cases)
    {
        std::string text = "x";
        EXPECT_FALSE(TRPR_ValidateTrapTintText(context, text));
        EXPECT_EQ(WIN_MessageBoxes().back().text, message);
    }
}

TEST_F(TRPR_ColorTablesTest, DirectionSwatchCyclesOnClicksUnlessAMarkerIsShown)
{
    TRPR_TrapDirSwatchButton swatch(0, ADM_RGBColor{0, 65535, 65535}, "");
    ADMItemRef item = swatch.Create(dialog, {10, 10, 110, 40});
    ADM_ItemShow(item, true);
    auto click = [&] { ADM_SendNotification(dialog, item, "ADM Intermediate Changed Notifier"); };
    std::vector<std::int32_t> seen;
    swatch.SetDirectionAndCycle(1, true);
    for (int i = 0; i < 4; ++i)
    {
        click();
        seen.push_back(swatch.GetDirection());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 2, 1, 0}));
    seen.clear();
    swatch.SetDirectionAndCycle(5, false);
    for (int i = 0; i < 3; ++i)
    {
        click();
        seen.push_back(swatch.GetDirection());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 0, 1}));
    swatch.SetMarker(1);
    click();
    EXPECT_EQ(swatch.GetDirection(), 1);
    EXPECT_EQ(swatch.GetMarker(), 1);
    swatch.SetMarker(3);
    click();
    EXPECT_EQ(swatch.GetDirection(), 0);
    EXPECT_EQ(swatch.GetMarker(), 0);
}

TEST_F(TRPR_ColorTablesTest, DirectionSwatchDrawsTheMarksOfItsDirection)
{
    TRPR_TrapDirSwatchButton swatch(0, ADM_RGBColor{0, 65535, 65535}, "");
    ADMItemRef item = swatch.Create(dialog, {0, 0, 100, 30});
    ADM_ItemShow(item, true);
    auto count = [&](ADM_DrawOp::Kind kind) {
        return std::count_if(item->drawing.begin(), item->drawing.end(),
                             [kind](const ADM_DrawOp& op) { return op.kind == kind; });
    };
    swatch.SetDirection(5);
    ADM_DrawItem(item);
    EXPECT_EQ(count(ADM_DrawOp::kFillRect), 0);
    ASSERT_EQ(count(ADM_DrawOp::kLine), 1);
    swatch.SetDirection(0);
    ADM_DrawItem(item);
    ASSERT_EQ(count(ADM_DrawOp::kFillRect), 1);
    const auto fill = std::find_if(item->drawing.begin(), item->drawing.end(),
                                   [](const ADM_DrawOp& op) { return op.kind == ADM_DrawOp::kFillRect; });
    EXPECT_EQ(fill->rect, (ADM_Rect{40, 5, 60, 25}));  // 20 pixels, centred
    EXPECT_EQ(fill->color, (ADM_RGBColor{0, 65535, 65535}));
    ASSERT_EQ(count(ADM_DrawOp::kLine), 1);
    const auto line = std::find_if(item->drawing.begin(), item->drawing.end(),
                                   [](const ADM_DrawOp& op) { return op.kind == ADM_DrawOp::kLine; });
    EXPECT_EQ(line->rect.right, 40);  // from the left edge to the square
    swatch.SetDirection(2);
    swatch.SetMarker(2);
    ADM_DrawItem(item);
    EXPECT_EQ(count(ADM_DrawOp::kLine), 2);
    EXPECT_EQ(count(ADM_DrawOp::kIcon), 1);
}

TEST(TRPR_ObjectKeyTest, ObjectsOfOneTypeAndColourShareAKey)
{
    TRPR_ObjectKey maker;
    const TSIF_ObjectSpec text(7, 0x10003, true, {}, 0, 0, 0, {});
    const TPDF_ObjectKey key = maker.MakeKey(text, 12);
    EXPECT_EQ(key, TPDF_ObjectKey(1, 3, 12, 0, 0));
    EXPECT_EQ(key.GetTail(), -1);
}
}  // namespace
