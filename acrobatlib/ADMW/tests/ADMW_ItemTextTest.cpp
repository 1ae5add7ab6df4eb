// Item text through host text objects, growing a text item with the layout
// below it, list selection and character selection over double-byte text.

#include <gtest/gtest.h>

#include "ADMW/ADMW_ItemText.h"
#include "ADMW_TestSupport.h"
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
