// Item text through host text objects, growing a text item with the layout
// below it, list selection and character selection over double-byte text.

#include <gtest/gtest.h>

#include "ADMW/ADMW_ItemText.h"
#include "ADMW_TestSupport.h"
#include "adm/ADM_Operator.h"
#include "host/HOST_TextEntries.h"
#include "win/WIN_Api.h"

namespace
{
class ADMW_ItemTextTest : public ::testing::Test
{
protected:
    ADMW_TestHost host;
    ADMDialogRef dialog = nullptr;

    void SetUp() override
    {
        ADM_DialogTemplate t;
        t.width = 300;
        t.height = 200;
        ADM_GetModel().AddDialogResource(500, t);
        dialog = ADM_DialogCreate(nullptr, "Test", 500, kADMFloatingDialogStyle, nullptr, nullptr);
        ADM_DialogSetBoundsRect(dialog, {100, 100, 400, 300});
    }
    void TearDown() override { HOST_TextEntries::SetDoubleByteScript(false); }

    // Line height and width of a text in the dialog font, measured by FreeType.
    static std::int32_t LineHeight()
    {
        HDC dc = GetDC(nullptr);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA m;
        EXPECT_TRUE(GetTextMetricsA(dc, &m));
        ReleaseDC(nullptr, dc);
        return m.tmHeight + m.tmExternalLeading;
    }
    static std::int32_t Width(const std::string& text)
    {
        HDC dc = GetDC(nullptr);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size;
        EXPECT_TRUE(GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size));
        ReleaseDC(nullptr, dc);
        return size.cx;
    }
};

TEST_F(ADMW_ItemTextTest, NullTextShowsAnEmptyItemAndTextsRoundTrip)
{
    ADMItemRef item = ADM_ItemCreate(dialog, 1, kADMTextStaticType, {0, 0, 50, 20});
    HOST_Text text = MakeText(u"Grün \u65e5\u672c");
    ADMW_SetItemUnicodeText(item, text);
    EXPECT_EQ(item->text, u"Grün \u65e5\u672c");
    HOST_Text copy = ADMW_CopyItemUnicodeText(item);
    EXPECT_EQ(TextOf(copy), u"Grün \u65e5\u672c");
    ADMW_SetItemUnicodeText(item, nullptr);
    EXPECT_EQ(item->text, u"");
    ADMW_GetItemUnicodeText(item, copy);
    EXPECT_EQ(TextOf(copy), u"");
    PDFL_ASExtraCall12(text);
    PDFL_ASExtraCall12(copy);
    EXPECT_EQ(host.session.LiveBlocks(), 0u);
}

TEST_F(ADMW_ItemTextTest, GrowingByTwelveMovesItemsBelowAndGrowsSpanningFramesAndTheDialog)
{
    const std::string words = "Overprinting separations";
    const std::int32_t width = 100;
    ASSERT_GT(Width(words), width);  // two lines
    ASSERT_LE(Width("Overprinting"), width);
    ASSERT_LE(Width("separations"), width);
    const std::int32_t line = LineHeight();
    const std::int32_t oldBottom = 10 + 2 * line - 12;
    ADMItemRef text = ADM_ItemCreate(dialog, 1, kADMTextStaticType, {10, 10, 10 + width, oldBottom});
    ADMItemRef below = ADM_ItemCreate(dialog, 2, kADMButtonType, {10, oldBottom, 60, oldBottom + 20});
    ADMItemRef frame = ADM_ItemCreate(dialog, 3, kADMFrameType, {5, 5, 200, oldBottom + 30});
    ADMItemRef group = ADM_ItemCreate(dialog, 4, kADMItemGroupType, {5, 5, 200, oldBottom + 30});
    ADMItemRef negative = ADM_ItemCreate(dialog, -1, kADMButtonType, {10, oldBottom + 40, 60, oldBottom + 60});
    ADMItemRef excluded = ADM_ItemCreate(dialog, 7, kADMButtonType, {70, oldBottom + 40, 90, oldBottom + 60});
    ADMItemRef above = ADM_ItemCreate(dialog, 8, kADMButtonType, {120, 0, 150, 8});

    HOST_Text t = MakeText(u"Overprinting separations");
    const std::int32_t exclude[] = {7, 0};
    ADMW_SetItemTextAndLayout(text, t, exclude);
    PDFL_ASExtraCall12(t);

    EXPECT_EQ(text->text, u"Overprinting separations");
    EXPECT_EQ(text->bounds, (ADM_Rect{10, 10, 10 + width, oldBottom + 12}));
    EXPECT_EQ(below->bounds, (ADM_Rect{10, oldBottom + 12, 60, oldBottom + 32}));
    EXPECT_EQ(frame->bounds, (ADM_Rect{5, 5, 200, oldBottom + 42}));
    EXPECT_EQ(group->bounds, (ADM_Rect{5, 5, 200, oldBottom + 30}));
    EXPECT_EQ(negative->bounds, (ADM_Rect{10, oldBottom + 40, 60, oldBottom + 60}));
    EXPECT_EQ(excluded->bounds, (ADM_Rect{70, oldBottom + 40, 90, oldBottom + 60}));
    EXPECT_EQ(above->bounds, (ADM_Rect{120, 0, 150, 8}));
    EXPECT_EQ(ADM_DialogGetBoundsRect(dialog), (ADM_Rect{100, 100, 400, 312}));
    EXPECT_TRUE(dialog->updateEnabled);
    EXPECT_EQ(host.session.LiveTexts(), 0u);
}

TEST_F(ADMW_ItemTextTest, AFittingTextChangesNoBounds)
{
    ADMItemRef text = ADM_ItemCreate(dialog, 1, kADMTextStaticType, {10, 10, 200, 10 + 2 * LineHeight()});
    ADMItemRef below = ADM_ItemCreate(dialog, 2, kADMButtonType, {10, 40, 60, 60});
    HOST_Text t = MakeText(u"Short");
    ADMW_SetItemTextAndLayout(text, t, nullptr);
    PDFL_ASExtraCall12(t);
    EXPECT_EQ(text->text, u"Short");
    EXPECT_EQ(text->bounds, (ADM_Rect{10, 10, 200, 10 + 2 * LineHeight()}));
    EXPECT_EQ(below->bounds, (ADM_Rect{10, 40, 60, 60}));
    EXPECT_EQ(ADM_DialogGetBoundsRect(dialog), (ADM_Rect{100, 100, 400, 300}));
}

TEST_F(ADMW_ItemTextTest, AHostErrorWhileReadingLeavesTheEmptyText)
{
    ADMItemRef item = ADM_ItemCreate(dialog, 1, kADMTextStaticType, {0, 0, 50, 20});
    ADM_ItemSetTextW(item, u"kept");
    HOST_Text t = MakeText(u"old");
    host.session.ASExtra().Install<HOST_ASExtraEntry<13>>(
        [](HOST_Text, const char16_t*, HOST_Word) { HOST_RaiseError(HOST_kErrBadParameter); });
    ADMW_GetItemUnicodeText(item, t);
    EXPECT_EQ(TextOf(t), u"");
    PDFL_ASExtraCall12(t);
    EXPECT_EQ(host.session.LiveBlocks(), 0u);
    EXPECT_EQ(host.session.Frames().Depth(), 0);
}

TEST_F(ADMW_ItemTextTest, SelectionCountsWholeDoubleByteCharacters)
{
    ADMItemRef edit = ADM_ItemCreate(dialog, 1, kADMTextEditType, {0, 0, 50, 20});
    ADM_ItemSetText(edit, "\x82\xa0\x82\xa2" "ab");  // two double-byte characters, then "ab"
    struct Case
    {
        bool doubleByte;
        std::int32_t first, end, firstByte, endByte;
    };
    for (const Case& c : {Case{true, 1, 3, 2, 5}, Case{true, 0, 9, 0, 6}, Case{false, 1, 3, 1, 3},
                          Case{false, 2, 40, 2, 6}})
    {
        HOST_TextEntries::SetDoubleByteScript(c.doubleByte);
        ADMW_SetTextSelection(edit, c.first, c.end);
        EXPECT_EQ(edit->selectionStart, c.firstByte) << c.doubleByte << " " << c.first;
        EXPECT_EQ(edit->selectionEnd, c.endByte) << c.doubleByte << " " << c.end;
    }
    EXPECT_EQ(host.session.LiveBlocks(), 0u);
}

TEST_F(ADMW_ItemTextTest, ListSelectionFollowsTheListKindAndStyle)
{
    ADMItemRef single = ADM_ItemCreate(dialog, 1, kADMListBoxType, {0, 0, 50, 80});
    for (const char16_t* name : {u"Cyan", u"Magenta", u"Yellow"})
        ADMW_AddListEntryUTF16(single, name, true, 0);
    EXPECT_EQ(ADM_ListNumberOfSelectedEntries(single->list.get()), 1);
    EXPECT_TRUE(single->list->entries[2]->selected);

    ADMItemRef multi = ADM_ItemCreate(dialog, 2, kADMListBoxType, {0, 0, 50, 80});
    ADM_ItemSetItemStyle(multi, 1);
    ADMW_AddListEntryUTF16(multi, u"Cyan", true, 0);
    ADMW_AddListEntryUTF16(multi, u"Magenta", true, 0);
    EXPECT_EQ(ADM_ListNumberOfSelectedEntries(multi->list.get()), 2);

    ADMItemRef popup = ADM_ItemCreate(dialog, 3, kADMPopupListType, {0, 0, 50, 20});
    ADMItemRef editPopup = ADM_ItemCreate(dialog, 4, kADMTextEditPopupType, {0, 0, 50, 20});
    for (ADMItemRef item : {popup, editPopup})
    {
        ADMW_AddListEntryUTF16(item, u"pts", false, 10);
        ADMW_AddListEntryUTF16(item, u"mm", false, 12);
        ADMW_SelectListEntryByText(item, "mm");
    }
    EXPECT_EQ(ADMW_GetActiveListEntryValue(popup), 12);
    EXPECT_EQ(ADMW_GetActiveListEntry(editPopup), nullptr);  // an edit popup is left alone

    ADMW_ClearList(single);
    EXPECT_EQ(ADM_ListNumberOfEntries(single->list.get()), 0);
    EXPECT_EQ(ADMW_GetListKind(ADM_ItemCreate(dialog, 5, kADMButtonType, {})), ADMW_kNotAList);
}

TEST_F(ADMW_ItemTextTest, HierarchySelectionUnselectsFromTheRoot)
{
    ADMItemRef tree = ADM_ItemCreate(dialog, 1, kADMHierarchyListBoxType, {0, 0, 80, 80});
    ADMHierarchyListRef root = tree->hierList.get();
    ADMListEntryRef first = ADMW_AddHierarchyListEntry(root, nullptr, true, 1);
    ADMListEntryRef parent = ADMW_AddHierarchyListEntry(root, nullptr, false, 2);
    ADMListEntryRef child = ADMW_AddHierarchyListEntry(ADM_ListEntryCreateChildList(parent), nullptr, true, 3);
    EXPECT_FALSE(first->selected);
    EXPECT_TRUE(child->selected);
    EXPECT_EQ(ADM_HierListNumberOfSelectedEntries(root), 1);
    EXPECT_EQ(ADM_ListEntryGetID(child), 3);
}
}  // namespace

namespace
{
// What the host's operator reads of a dialog (vxhost --show): each shown item
// in order, its kind and state, its text in UTF-8 with line breaks written
// out, and a list's entries by their number as --set takes them.
TEST_F(ADMW_ItemTextTest, TheOperatorReadsTheTextsTheDialogShows)
{
    ADM_ItemSetTextW(ADM_ItemCreate(dialog, 7, kADMTextStaticType, {0, 0, 50, 20}),
                     u"Gr\u00fcn \u65e5\u672c \U0001F600\r\nline 2");
    ADMItemRef check = ADM_ItemCreate(dialog, 3, kADMCheckBoxType, {0, 20, 50, 40});
    ADM_ItemSetTextW(check, u"Keep");
    ADM_ItemSetBooleanValue(check, true);
    ADM_ItemEnable(check, false);
    ADMItemRef hidden = ADM_ItemCreate(dialog, 4, kADMTextEditType, {0, 40, 50, 60});
    ADM_ItemSetTextW(hidden, u"not shown");
    ADM_ItemShow(hidden, false);
    // A popup: the separator is not shown but keeps its number; the active entry is the chosen one.
    ADMItemRef popup = ADM_ItemCreate(dialog, 5, kADMPopupListType, {0, 60, 50, 80});
    ADMListRef list = ADM_ItemGetList(popup);
    const char16_t* texts[] = {u"Points", u"-", u"Inches"};
    for (int i = 0; i < 3; ++i)
        ADM_EntrySetTextW(ADM_ListInsertEntry(list, i), texts[i]);
    ADM_EntryMakeSeparator(ADM_ListIndexEntry(list, 1), true);
    ADM_EntryActivate(ADM_ListIndexEntry(list, 2), true);
    // A hierarchy: the child follows its parent, indented, counted on.
    ADMItemRef tree = ADM_ItemCreate(dialog, 6, kADMHierarchyListBoxType, {0, 80, 50, 120});
    ADMListEntryRef parent = ADM_HierListInsertEntry(ADM_ItemGetHierarchyList(tree), 0);
    ADM_ListEntrySetTextW(parent, u"Set 1");
    ADMListEntryRef child = ADM_HierListInsertEntry(ADM_ListEntryCreateChildList(parent), 0);
    ADM_ListEntrySetTextW(child, u"Cyan");
    ADM_ListEntrySelect(child, true);
    ADM_ItemCreate(dialog, 8, kADMButtonType, {0, 120, 50, 140});

    const HOST_OperatorDialog record = ADM_OperatorDialogOf(dialog);
    ASSERT_NE(record.describe, nullptr);
    const std::string expected = "7 text: Gr\xC3\xBCn \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\\nline 2\n"
                                 "3 check on disabled: Keep\n"
                                 "5 list: \n"
                                 "5 #0: Points\n"
                                 "5 #2 selected: Inches\n"
                                 "6 list: \n"
                                 "6 #0: Set 1\n"
                                 "6 #1 selected:   Cyan\n"
                                 "8 button: \n";
    char text[512];
    ASSERT_EQ(record.describe(record.context, text, sizeof text), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(std::string(text), expected);
    // A short buffer gets the start and a zero, and the whole length.
    char start[6];
    EXPECT_EQ(record.describe(record.context, start, sizeof start), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(std::string(start), "7 tex");
}
}  // namespace
