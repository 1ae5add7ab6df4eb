#include "ADMW/ADMW_ItemText.h"

#include "ADMW/ADMW_HostFrame.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_ASExtraCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"

#include <cstring>
#include <string>

namespace
{
// Reads UTF-16 text of length n through read(buffer, units) into the text object.
template <class Read>
void ReadUnicodeInto(HOST_Text text, std::int32_t length, bool zeroed, Read read)
{
    PDFL_ASExtraCall94(text);  // ASExtra 94: empty
    if (length <= 0)
        return;
    std::size_t bytes = 2 * (static_cast<std::size_t>(length) + 2);
    auto* buffer = static_cast<char16_t*>(PDFL_ASCall1(bytes));
    if (!buffer)
        return;
    if (zeroed)
        std::memset(buffer, 0, bytes);
    bool done = ADMW_RunUnderHostFrame([&] {
        read(buffer, length + 2);
        PDFL_ASExtraCall13(text, buffer, 1);  // ASExtra 13: from UTF-16
    });
    PDFL_ASCall3(buffer);
    if (!done)
        PDFL_ASExtraCall19(text, "");  // ASExtra 19: the empty narrow text
}

bool IsExcluded(std::int32_t id, const std::int32_t* excluded)
{
    for (const std::int32_t* p = excluded; p && *p; ++p)
        if (*p == id)
            return true;
    return false;
}
}  // namespace

void ADMW_SetItemUnicodeText(ADMItemRef item, HOST_Text text)
{
    if (text)
        ADM_ItemSetTextW(item, PDFL_ASExtraCall21(text));  // Item 76
    else
        ADM_ItemSetText(item, "");  // Item 75
}

void ADMW_SetEntryUnicodeText(ADMEntryRef entry, HOST_Text text)
{
    if (text)
        ADM_EntrySetTextW(entry, PDFL_ASExtraCall21(text));  // Entry 46
    else
        ADM_EntrySetText(entry, "");  // Entry 45
}

void ADMW_SetListEntryUnicodeText(ADMListEntryRef entry, HOST_Text text)
{
    if (text)
        ADM_ListEntrySetTextW(entry, PDFL_ASExtraCall21(text));  // List Entry 51
    else
        ADM_ListEntrySetText(entry, "");  // List Entry 50
}

void ADMW_SetDialogUnicodeText(ADMDialogRef dialog, HOST_Text text)
{
    if (text)
        ADM_DialogSetTextW(dialog, PDFL_ASExtraCall21(text));  // Dialog 55
    else
        ADM_DialogSetText(dialog, "");  // Dialog 54
}

void ADMW_GetItemUnicodeText(ADMItemRef item, HOST_Text text)
{
    ReadUnicodeInto(text, ADM_ItemGetTextLengthW(item), false,  // Item 80
                    [item](char16_t* b, std::int32_t n) { ADM_ItemGetTextW(item, b, n); });  // Item 78
}

void ADMW_GetEntryUnicodeText(ADMEntryRef entry, HOST_Text text)
{
    ReadUnicodeInto(text, ADM_EntryGetTextLengthW(entry), true,
                    [entry](char16_t* b, std::int32_t n) { ADM_EntryGetTextW(entry, b, n); });
}

void ADMW_GetListEntryUnicodeText(ADMListEntryRef entry, HOST_Text text)
{
    ReadUnicodeInto(text, ADM_ListEntryGetTextLengthW(entry), true,
                    [entry](char16_t* b, std::int32_t n) { ADM_ListEntryGetTextW(entry, b, n); });
}

HOST_Text ADMW_CopyItemUnicodeText(ADMItemRef item)
{
    HOST_Text text = PDFL_ASExtraCall3();  // ASExtra 3: new
    ADMW_GetItemUnicodeText(item, text);
    return text;
}

HOST_Text ADMW_CopyEntryUnicodeText(ADMEntryRef entry)
{
    HOST_Text text = PDFL_ASExtraCall3();
    ADMW_GetEntryUnicodeText(entry, text);
    return text;
}

HOST_Text ADMW_CopyListEntryUnicodeText(ADMListEntryRef entry)
{
    HOST_Text text = PDFL_ASExtraCall3();
    ADMW_GetListEntryUnicodeText(entry, text);
    return text;
}

void ADMW_GrowItemToText(ADMItemRef item, HOST_Text text)
{
    HOST_Text kept = nullptr;
    bool done = ADMW_RunUnderHostFrame([&] {
        ADM_Rect bounds = ADM_ItemGetBoundsRect(item);  // Item 44
        kept = ADMW_CopyItemUnicodeText(item);
        HWND window = ADM_DialogGetWindowRef(ADM_ItemGetDialog(item));  // Item 23, Dialog 28
        std::int32_t font = ADM_ItemGetFont(item);                      // Item 74
        ADMDrawerRef drawer = ADM_DrawerCreate(window, bounds, font);   // Drawer 63
        ADMFontInfoRef info = ADM_DrawerGetFontInfo(drawer, font, bounds);  // Drawer 59
        const char16_t* unicode = text ? PDFL_ASExtraCall21(text) : nullptr;
        std::int32_t height = ADM_DrawerGetTextRectHeightW(drawer, info, bounds.Width(), unicode);  // Drawer 70
        ADM_DrawerReleaseFontInfo(drawer, info);  // Drawer 60
        ADM_DrawerDestroy(drawer);                // Drawer 64
        if (height > bounds.Height())
        {
            bounds.bottom = bounds.top + height;
            ADM_ItemSetBoundsRect(item, bounds);  // Item 43
        }
        ADM_ItemSetWantsLayout(item, true);  // Item 33
        ADMW_SetItemUnicodeText(item, kept);
        PDFL_ASExtraCall12(kept);
        kept = nullptr;
    });
    if (!done && kept)
    {
        ADMW_SetItemUnicodeText(item, kept);
        PDFL_ASExtraCall12(kept);
    }
}

void ADMW_SetItemTextAndLayout(ADMItemRef item, HOST_Text text, const std::int32_t* excluded)
{
    ADM_Rect before = ADM_ItemGetBoundsRect(item);
    ADMW_GrowItemToText(item, text);
    ADM_Rect after = ADM_ItemGetBoundsRect(item);
    std::int32_t growth = after.Height() - before.Height();
    if (growth == 0)
    {
        ADMW_SetItemUnicodeText(item, text);
        return;
    }
    ADMDialogRef dialog = ADM_ItemGetDialog(item);  // Item 23
    ADM_Rect dialogBounds = ADM_DialogGetBoundsRect(dialog);  // Dialog 40
    dialogBounds.bottom += growth;
    ADM_DialogSetBoundsRect(dialog, dialogBounds);  // Dialog 39
    ADM_DialogSetUpdateEnabled(dialog, false);      // Dialog 93
    const std::int32_t oldBottom = before.bottom;
    for (ADMItemRef other = ADM_DialogGetNextItem(dialog, -1); other;  // Dialog 72
         other = ADM_DialogGetNextItemRef(dialog, other))               // Dialog 75
    {
        std::int32_t id = ADM_ItemGetID(other);  // Item 22
        if (other == item || id < 0 || std::strcmp(ADM_ItemGetItemType(other), kADMItemGroupType) == 0 ||
            IsExcluded(id, excluded))
            continue;
        ADM_Rect r = ADM_ItemGetBoundsRect(other);
        if (r.bottom >= oldBottom)
            r.bottom += growth;
        if (r.top >= oldBottom)
            r.top += growth;
        ADM_ItemSetBoundsRect(other, r);  // Item 43
    }
    ADM_DialogSetUpdateEnabled(dialog, true);  // Dialog 93
    ADMW_SetItemUnicodeText(item, text);
}

// --- lists ---
ADMEntryRef ADMW_AddListEntry(ADMItemRef item, HOST_Text text, bool select, std::int32_t value)
{
    if (!item)
        return nullptr;
    ADMEntryRef entry = ADM_ListInsertEntry(ADM_ItemGetList(item), -1);  // Item 25, List 21
    ADM_EntrySetID(entry, value);                                        // Entry 16
    ADMW_SetEntryUnicodeText(entry, text);
    if (select)
        ADMW_SelectEntry(entry, true);
    return entry;
}

ADMEntryRef ADMW_AddListEntryUTF16(ADMItemRef item, const char16_t* text, bool select, std::int32_t value)
{
    if (!item)
        return nullptr;
    ADMEntryRef entry = ADM_ListInsertEntry(ADM_ItemGetList(item), -1);
    ADM_EntrySetID(entry, value);
    ADM_EntrySetTextW(entry, text);  // Entry 46
    if (select)
        ADMW_SelectEntry(entry, true);
    return entry;
}

ADMListEntryRef ADMW_AddHierarchyListEntry(ADMHierarchyListRef list, HOST_Text text, bool select,
                                           std::int32_t value)
{
    ADMListEntryRef entry = ADM_HierListInsertEntry(list, -1);  // Hierarchy List 38
    ADMW_SetListEntryUnicodeText(entry, text);
    ADM_ListEntrySetID(entry, value);  // List Entry 27
    if (select)
        ADMW_SelectHierarchyEntry(entry, true);
    return entry;
}

bool ADMW_AddFlaggedListEntry(ADMItemRef item)
{
    ADMEntryRef entry = ADM_ListInsertEntry(ADM_ItemGetList(item), -1);
    return ADM_EntryMakeSeparator(entry, true);  // Entry 22
}

int ADMW_GetListKind(ADMItemRef item)
{
    // std::string comparison includes the whole name, as comparing with the zero does.
    std::string type = ADM_ItemGetItemType(item);  // Item 30
    if (type == kADMPopupListType || type == kADMScrollingPopupListType)
        return ADMW_kPopupList;
    if (type == kADMListBoxType)
        return ADMW_kListBox;
    if (type == kADMTextEditPopupType || type == kADMTextEditScrollingPopupType)
        return ADMW_kEditPopup;
    return ADMW_kNotAList;
}

ADMEntryRef ADMW_GetActiveListEntry(ADMItemRef item)
{
    int kind = ADMW_GetListKind(item);
    ADMListRef list = ADM_ItemGetList(item);
    if (kind == ADMW_kPopupList || kind == ADMW_kEditPopup)
        return ADM_ListGetActiveEntry(list);  // List 27
    if (kind == ADMW_kListBox)
        return ADM_ListGetSelectedEntry(list, 0);  // List 28
    return nullptr;
}

std::int32_t ADMW_GetActiveListEntryValue(ADMItemRef item)
{
    return ADM_EntryGetID(ADMW_GetActiveListEntry(item));  // Entry 6
}

void ADMW_GetActiveListEntryText(ADMItemRef item, char* buffer, std::int32_t size)
{
    ADM_EntryGetText(ADMW_GetActiveListEntry(item), buffer, size);  // Entry 47
}

void ADMW_SelectListEntryAt(ADMItemRef item, std::int32_t index)
{
    ADMEntryRef entry = ADM_ListIndexEntry(ADM_ItemGetList(item), index);  // List 24
    if (!entry)
        return;
    int kind = ADMW_GetListKind(item);
    if (kind == ADMW_kPopupList)
        ADM_EntryActivate(entry, true);  // Entry 18
    else if (kind == ADMW_kListBox)
        ADMW_SelectEntry(entry, true);
}

void ADMW_SelectListEntryByText(ADMItemRef item, const char* text)
{
    ADMListRef list = ADM_ItemGetList(item);
    char buffer[512];
    for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)  // List 29
    {
        ADM_EntryGetText(ADM_ListIndexEntry(list, i), buffer, sizeof buffer);  // Entry 47
        if (std::strcmp(buffer, text ? text : "") == 0)
        {
            ADMW_SelectListEntryAt(item, i);
            return;
        }
    }
}

void ADMW_ClearList(ADMItemRef item)
{
    ADMListRef list = ADM_ItemGetList(item);
    for (std::int32_t n = ADM_ListNumberOfEntries(list); n > 0; --n)
        ADM_ListRemoveEntry(list, 0);  // List 22
}

void ADMW_SelectAllListEntries(ADMItemRef item, bool flag)
{
    ADMListRef list = ADM_ItemGetList(item);
    for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)
        ADM_EntrySelect(ADM_ListIndexEntry(list, i), flag);  // Entry 12
}

void ADMW_SelectEntry(ADMEntryRef entry, bool on)
{
    if (on)
    {
        ADMListRef list = ADM_EntryGetList(entry);  // Entry 7
        ADMItemRef owner = ADM_ListGetItem(list);   // List 2
        if (!(ADM_ItemGetItemStyle(owner) & 1))     // Item 32: bit 0 allows several
            while (ADM_ListNumberOfSelectedEntries(list) > 0)  // List 30
                ADM_EntrySelect(ADM_ListGetSelectedEntry(list, 0), false);  // List 28, Entry 12
    }
    ADM_EntrySelect(entry, on);
}

void ADMW_SelectHierarchyEntry(ADMListEntryRef entry, bool on)
{
    if (on)
    {
        ADMHierarchyListRef list = ADM_ListEntryGetList(entry);  // List Entry 4
        ADMItemRef owner = ADM_HierListGetItem(list);            // Hierarchy List 2
        if (!(ADM_ItemGetItemStyle(owner) & 1))
        {
            while (ADMListEntryRef parent = ADM_HierListGetParentEntry(list))  // Hierarchy List 54
                list = ADM_ListEntryGetList(parent);
            while (ADM_HierListNumberOfSelectedEntries(list) > 0)  // Hierarchy List 52
                ADM_ListEntrySelect(ADM_HierListGetSelectedEntry(list, 0), false);  // Hierarchy List 48
        }
    }
    ADM_ListEntrySelect(entry, on);  // List Entry 24
}

void ADMW_SetTextSelection(ADMItemRef item, std::int32_t firstCharacter, std::int32_t endCharacter)
{
    std::int32_t first = firstCharacter;
    std::int32_t end = endCharacter;
    ADMW_RunUnderHostFrame([&] {
        std::int32_t n = ADM_ItemGetTextLength(item);  // Item 79
        if (n <= 0 || (firstCharacter <= 0 && endCharacter <= 0))
            return;
        auto* buffer = static_cast<char*>(PDFL_ASCall1(static_cast<HOST_Size>(n) + 1));
        if (!buffer)
            return;
        ADM_ItemGetText(item, buffer, n + 1);  // Item 77
        auto bytePosition = [&](std::int32_t characters) {
            std::int32_t pos = 0;
            for (std::int32_t c = 0; c < characters && pos < n; ++c)
                pos += 1 + static_cast<std::int32_t>(
                               PDFL_PDCall305(static_cast<unsigned char>(buffer[pos])));  // PDModel 305
            return pos < n ? pos : n;
        };
        std::int32_t firstByte = bytePosition(firstCharacter);
        std::int32_t endByte = bytePosition(endCharacter);
        PDFL_ASCall3(buffer);
        first = firstByte;
        end = endByte;
    });
    ADM_ItemSetSelectionRange(item, first, end);  // Item 84
}
