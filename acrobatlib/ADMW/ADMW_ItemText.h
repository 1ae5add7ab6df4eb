#pragma once
// Texts of dialog items, list entries, hierarchical entries and dialog titles
// passed through host text objects (UTF-16, any language), growing a text
// item to its text with the items below moved, and the list and selection
// helpers of the toolkit. Plain functions over the dialog manager's suites.
// A null text object stands for the empty text.

#include "adm/ADM_Suites.h"
#include "host/HOST_DocTypes.h"

#include <cstdint>

// List kinds of an item, from its type name.
constexpr int ADMW_kNotAList = 0;
constexpr int ADMW_kPopupList = 1;
constexpr int ADMW_kListBox = 2;
constexpr int ADMW_kEditPopup = 3;

void ADMW_SetItemUnicodeText(ADMItemRef item, HOST_Text text);
void ADMW_SetEntryUnicodeText(ADMEntryRef entry, HOST_Text text);
void ADMW_SetListEntryUnicodeText(ADMListEntryRef entry, HOST_Text text);
void ADMW_SetDialogUnicodeText(ADMDialogRef dialog, HOST_Text text);

// Fill the text object with the element's text (empty after a host error).
void ADMW_GetItemUnicodeText(ADMItemRef item, HOST_Text text);
void ADMW_GetEntryUnicodeText(ADMEntryRef entry, HOST_Text text);
void ADMW_GetListEntryUnicodeText(ADMListEntryRef entry, HOST_Text text);
// A new text object with the element's text; the caller destroys it.
HOST_Text ADMW_CopyItemUnicodeText(ADMItemRef item);
HOST_Text ADMW_CopyEntryUnicodeText(ADMEntryRef entry);
HOST_Text ADMW_CopyListEntryUnicodeText(ADMListEntryRef entry);

// Makes the item tall enough for the text at its width (never shorter); the
// item keeps its old text. A host error leaves the text as it was.
void ADMW_GrowItemToText(ADMItemRef item, HOST_Text text);
// Sets the text; when the item grows, the dialog grows by as much, and the
// other items move down (those below it) or grow (those reaching past it),
// except group frames, items with negative numbers and the excluded numbers
// (a zero-terminated array; null excludes nothing).
void ADMW_SetItemTextAndLayout(ADMItemRef item, HOST_Text text, const std::int32_t* excluded);

ADMEntryRef ADMW_AddListEntry(ADMItemRef item, HOST_Text text, bool select, std::int32_t value);
ADMEntryRef ADMW_AddListEntryUTF16(ADMItemRef item, const char16_t* text, bool select, std::int32_t value);
ADMListEntryRef ADMW_AddHierarchyListEntry(ADMHierarchyListRef list, HOST_Text text, bool select,
                                           std::int32_t value);
bool ADMW_AddFlaggedListEntry(ADMItemRef item);
int ADMW_GetListKind(ADMItemRef item);
ADMEntryRef ADMW_GetActiveListEntry(ADMItemRef item);
std::int32_t ADMW_GetActiveListEntryValue(ADMItemRef item);
void ADMW_GetActiveListEntryText(ADMItemRef item, char* buffer, std::int32_t size);
void ADMW_SelectListEntryAt(ADMItemRef item, std::int32_t index);
void ADMW_SelectListEntryByText(ADMItemRef item, const char* text);
void ADMW_ClearList(ADMItemRef item);
void ADMW_SelectAllListEntries(ADMItemRef item, bool flag);
void ADMW_SelectEntry(ADMEntryRef entry, bool on);
void ADMW_SelectHierarchyEntry(ADMListEntryRef entry, bool on);

// Selects characters first..end of an edit item; characters of the host's
// narrow script may take more than one byte.
void ADMW_SetTextSelection(ADMItemRef item, std::int32_t firstCharacter, std::int32_t endCharacter);
