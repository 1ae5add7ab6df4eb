// What a dialog's picture shows of its standard items: each kind of item
// drawn as a person sees it (texts, titles, check marks, entries and the
// chosen one), owner-drawn list entries through the list's procedure, tool
// buttons with their titles, and frames that let the items they surround
// show through. Ink is judged by pixels, never by reading the drawing back.

#include <gtest/gtest.h>

#include "adm/ADM_ListEntries.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_WindowPicture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kDialogID = 4000;
constexpr std::uint32_t kSelectionBlue = 0x0078D7;

struct Area
{
    int left, top, right, bottom;
};

// Dark pixels (text and marks; the dialog is grey and fields white).
int Ink(const WIN_Picture& p, const Area& a)
{
    int count = 0;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
        {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            count += (c >> 16 & 0xFF) < 0x60 && (c >> 8 & 0xFF) < 0x60 && (c & 0xFF) < 0x60;
        }
    return count;
}

int Count(const WIN_Picture& p, const Area& a, std::uint32_t colour)
{
    int count = 0;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
            count += p.pixels[static_cast<std::size_t>(y) * p.width + x] == colour;
    return count;
}

class ADM_DrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { ADM_ResetModel(); }
    void TearDown() override { ADM_ResetModel(); }

    // A 200 x 120 dialog of the items, the setup run on it, then composed.
    WIN_Picture Picture(std::vector<ADM_ItemTemplate> items, const std::function<void(ADMDialogRef)>& setup = {})
    {
        ADM_DialogTemplate t;
        t.width = 200;
        t.height = 120;
        t.items = std::move(items);
        ADM_GetModel().AddDialogResource(kDialogID, t);
        ADMDialogRef dialog = ADM_DialogCreate(nullptr, "Test", kDialogID, kADMFloatingDialogStyle, nullptr, nullptr);
        if (setup)
            setup(dialog);
        WIN_Picture picture;
        EXPECT_TRUE(ADM_ComposeDialog(dialog, &picture));
        return picture;
    }
};

TEST_F(ADM_DrawingTest, EachStandardItemShowsItsTextInItsRectangle)
{
    // The item at (10, 10)-(150, 30); its text's ink lies there and nowhere else.
    struct Case
    {
        const char* type;
        const char* text;
        std::function<void(ADMItemRef)> setup;
        Area inked;  // where the text stands
    };
    const Case cases[] = {
        {kADMTextStaticType, "Resolution", {}, {10, 10, 150, 30}},
        {kADMTextEditType, "0.25", {}, {12, 12, 148, 28}},
        {kADMButtonType, "Update", {}, {40, 12, 120, 28}},
        {kADMCheckBoxType, "Only common borders", {}, {27, 10, 150, 30}},
        {kADMFrameType, "Trap Set", {}, {16, 10, 80, 22}},
        {kADMItemGroupType, "Options", {}, {16, 10, 80, 22}},
        // A number field without typed text shows its value with its places and unit.
        {kADMTextEditType, "",
         [](ADMItemRef item) {
             ADM_ItemSetMinFloatValue(item, 0);
             ADM_ItemSetMaxFloatValue(item, 15);
             ADM_ItemSetPrecision(item, 3);
             ADM_ItemSetUnits(item, kADMPointUnits);
             ADM_ItemSetFloatValue(item, 0.25f);
         },
         {12, 12, 148, 28}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type + std::string(" ") + c.text);
        ADM_ResetModel();
        const WIN_Picture p = Picture({{1, c.type, ADM_Rect{10, 10, 150, 30}, c.text, 0}}, [&](ADMDialogRef d) {
            if (c.setup)
                c.setup(ADM_DialogGetItem(d, 1));
        });
        EXPECT_GT(Ink(p, c.inked), 20);
        EXPECT_EQ(Ink(p, {0, 32, 200, 120}), 0);
    }
}

TEST_F(ADM_DrawingTest, CheckBoxesShowTheirState)
{
    // The box is the 13 x 13 square at the item's left, centred: a tick when on.
    for (int state : {0, 1})
    {
        SCOPED_TRACE(state);
        ADM_ResetModel();
        const WIN_Picture p = Picture({{1, kADMCheckBoxType, ADM_Rect{10, 10, 150, 27}, "", 0}}, [&](ADMDialogRef d) {
            ADM_ItemSetBooleanValue(ADM_DialogGetItem(d, 1), state == 1);
        });
        const int tick = Ink(p, {12, 14, 21, 23});
        if (state)
            EXPECT_GT(tick, 6);
        else
            EXPECT_EQ(tick, 0);
    }
}

TEST_F(ADM_DrawingTest, ListsShowTheirEntriesAndTheChosenOne)
{
    auto fill = [](ADMItemRef item, int chosen) {
        ADMListRef list = ADM_ItemGetList(item);
        for (const char* text : {"Cyan", "Magenta", "Yellow"})
            ADM_EntrySetText(ADM_ListInsertEntry(list, -1), text);
        ADM_EntrySelect(ADM_ListIndexEntry(list, chosen), true);
        ADM_EntryActivate(ADM_ListIndexEntry(list, chosen), true);
    };
    // A list box: three rows of 15 pixels from its top, the second on the selection colour.
    WIN_Picture p = Picture({{1, kADMListBoxType, ADM_Rect{10, 10, 150, 110}, "", 0}},
                            [&](ADMDialogRef d) { fill(ADM_DialogGetItem(d, 1), 1); });
    EXPECT_GT(Ink(p, {12, 12, 148, 25}), 10);
    EXPECT_EQ(Count(p, {12, 12, 148, 25}, kSelectionBlue), 0);
    EXPECT_GT(Count(p, {12, 26, 148, 39}, kSelectionBlue), 100);
    EXPECT_GT(Ink(p, {12, 41, 148, 55}), 10);
    EXPECT_EQ(Ink(p, {12, 56, 148, 108}), 0);
    // A popup, its rectangle as tall as it opens: closed, it shows the chosen
    // entry (and its arrow) at its top, and nothing of the others below.
    ADM_ResetModel();
    p = Picture({{1, kADMPopupListType, ADM_Rect{10, 10, 150, 110}, "", 0}},
                [&](ADMDialogRef d) { fill(ADM_DialogGetItem(d, 1), 2); });
    EXPECT_GT(Ink(p, {12, 12, 120, 30}), 10);
    EXPECT_EQ(Ink(p, {10, 40, 150, 110}), 0);
}

TEST_F(ADM_DrawingTest, OwnerDrawnEntriesGoThroughTheirListsProcedure)
{
    // Each entry fills its row's left 20 pixels red.
    static int drawn = 0;
    drawn = 0;
    const WIN_Picture p = Picture({{1, kADMListBoxType, ADM_Rect{10, 10, 150, 110}, "", 0}}, [](ADMDialogRef d) {
        ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(d, 1));
        ADM_ListSetEntryHeight(list, 20);
        ADM_ListSetDrawProc(list, [](ADMEntryRef entry, ADMDrawerRef drawer) {
            ++drawn;
            const ADM_Rect r = ADM_EntryGetLocalRect(entry);
            ADM_DrawerSetRGBColor(drawer, ADM_RGBColor{0xFFFF, 0, 0});
            ADM_DrawerFillRect(drawer, ADM_Rect{r.left, r.top, r.left + 20, r.bottom});
        });
        ADM_ListInsertEntry(list, -1);
        ADM_ListInsertEntry(list, -1);
    });
    EXPECT_EQ(drawn, 2);
    // Rows 0-19 and 20-39 of the item, at dialog (10, 10).
    EXPECT_EQ(Count(p, {10, 10, 30, 50}, 0xFF0000), 20 * 40);
    EXPECT_EQ(Count(p, {10, 50, 30, 110}, 0xFF0000), 0);
}

TEST_F(ADM_DrawingTest, ToolButtonsShowTheirTitlesAndFramesLetItemsShowThrough)
{
    // A user item that draws an icon: its tool tip as its title (initials
    // where the title does not fit). The frame is made after the text it
    // surrounds and hides none of it.
    const WIN_Picture p = Picture(
        {{1, kADMTextStaticType, ADM_Rect{20, 60, 180, 80}, "Inside the frame", 0},
         {2, kADMFrameType, ADM_Rect{10, 50, 190, 110}, "", 0},
         {3, kADMUserType, ADM_Rect{10, 10, 30, 30}, "", 0},
         {4, kADMUserType, ADM_Rect{40, 10, 140, 30}, "", 0}},
        [](ADMDialogRef d) {
            for (std::int32_t id : {3, 4})
            {
                ADMItemRef item = ADM_DialogGetItem(d, id);
                ADM_ItemSetTipString(item, "Zoom In");
                ADM_ItemSetDrawProc(item, [](ADMItemRef self, ADMDrawerRef drawer) {
                    ADMIconRef icon = ADM_IconCreate(20000, self->bounds.Width(), self->bounds.Height());
                    ADM_DrawerDrawIcon(drawer, icon, ADM_Point{0, 0});
                    ADM_IconDestroy(icon);
                });
            }
        });
    EXPECT_GT(Ink(p, {12, 12, 28, 28}), 10);
    EXPECT_GT(Ink(p, {42, 12, 138, 28}), 30);
    EXPECT_GT(Ink(p, {20, 60, 180, 80}), 40);
    // The frame's own line: black at its left edge, beside the text.
    EXPECT_EQ(Ink(p, {10, 52, 11, 108}), 56);
}

}  // namespace
