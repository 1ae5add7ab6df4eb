#pragma once
// The operations of the dialog manager's suites, as plain functions over the
// headless model. Each is commented with its suite and its entry position,
// counted from 0, in the published suite ("Item 76" is entry 76 of the
// "ADM Item Suite" version 6; Dialog is the "ADM Dialog Suite" 7, List the
// "ADM List Suite" 3, Entry the "ADM Entry Suite" 5, Drawer the "ADM Drawer
// Suite" 4, Hierarchy List the "ADM Hierarchy List Suite" 3, List Entry the
// "ADM List Entry Suite" 4). Operations without a number are the ones whose
// role is plain from their name.
//
// Text is UTF-16 in the W operations; narrow text keeps its bytes (each byte
// is one UTF-16 unit below 256, so narrow text reads back byte for byte).

#include "adm/ADM_Model.h"

#include <cstddef>
#include <string>

// --- Basic suite ---
// String id of the resource module, index 0, into the buffer; 0 or an error number.
std::int32_t ADM_BasicGetIndexString(ADMPluginRef plugin, std::int32_t id, std::int32_t index, char* buffer,
                                     std::int32_t size);
void ADM_BasicSetAppUnits(std::int32_t appUnits, std::int32_t actualUnits);
std::int32_t ADM_BasicGetAppUnits(std::int32_t appUnits);
// The screen area that contains the point (the main one when none does).
ADM_Rect ADM_BasicGetScreenArea(ADM_Point point);
// The colour picker, titled, starting at the colour: true with the chosen
// colour, false (the starting colour handed back) when cancelled.
bool ADM_BasicChooseColor(const char* title, const ADM_RGBColor& in, ADM_RGBColor& out);

// The standard open-file (save-file) dialog: title, filter description and
// pattern, start folder; the chosen path goes into the buffer (cut to fit).
// False when the operator cancelled.
bool ADM_BasicStandardGetFileDialog(const char* title, const char* filter, const char* pattern,
                                    const char* startFolder, char* path, std::int32_t size);
bool ADM_BasicStandardPutFileDialog(const char* title, const char* filter, const char* pattern,
                                    const char* startFolder, char* path, std::int32_t size);

// --- Dialog suite ---
// Creates a floating dialog from the resource (initProc then runs once).
ADMDialogRef ADM_DialogCreate(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style,
                              ADMDialogInitProc initProc, void* userData);
// Runs a modal dialog from the resource; the number of the item that ended it.
std::int32_t ADM_DialogModal(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style,
                             ADMDialogInitProc initProc, void* userData);
void ADM_DialogDestroy(ADMDialogRef dialog);
void ADM_DialogEndModal(ADMDialogRef dialog, std::int32_t itemID, bool cancelled);
void* ADM_DialogGetUserData(ADMDialogRef dialog);
void ADM_DialogSetNotifyProc(ADMDialogRef dialog, ADMDialogNotifyProc proc);
void ADM_DialogSetDestroyProc(ADMDialogRef dialog, ADMDialogDestroyProc proc);
// The dialog's default notification handling.
void ADM_DialogDefaultNotify(ADMDialogRef dialog, ADMNotifierRef notifier);
// The dialog's own tracker and drawer, and their default handling.
void ADM_DialogSetTrackProc(ADMDialogRef dialog, ADMDialogTrackProc proc);
void ADM_DialogSetDrawProc(ADMDialogRef dialog, ADMDialogDrawProc proc);
bool ADM_DialogDefaultTrack(ADMDialogRef dialog, ADMTrackerRef tracker);
void ADM_DialogDefaultDraw(ADMDialogRef dialog, ADMDrawerRef drawer);
HWND ADM_DialogGetWindowRef(ADMDialogRef dialog);                      // Dialog 28
void ADM_DialogSetBoundsRect(ADMDialogRef dialog, const ADM_Rect& r);  // Dialog 39
ADM_Rect ADM_DialogGetBoundsRect(ADMDialogRef dialog);                 // Dialog 40
void ADM_DialogMove(ADMDialogRef dialog, std::int32_t h, std::int32_t v);
std::int32_t ADM_DialogGetMinWidth(ADMDialogRef dialog);
std::int32_t ADM_DialogGetMinHeight(ADMDialogRef dialog);
std::int32_t ADM_DialogGetDialogStyle(ADMDialogRef dialog);
void ADM_DialogSetText(ADMDialogRef dialog, const char* text);              // Dialog 54
// Shows or hides the dialog; a dialog is shown when it is made.
void ADM_DialogShow(ADMDialogRef dialog, bool show);
bool ADM_DialogIsVisible(ADMDialogRef dialog);
// Repaints the dialog at once (counted).
void ADM_DialogUpdate(ADMDialogRef dialog);
void ADM_DialogSetTextW(ADMDialogRef dialog, const char16_t* text);         // Dialog 55
ADMItemRef ADM_DialogGetItem(ADMDialogRef dialog, std::int32_t itemID);
ADMItemRef ADM_DialogCreateItem(ADMDialogRef dialog, std::int32_t itemID, const char* type, const ADM_Rect& bounds,
                                ADMItemInitProc initProc, void* userData);
void ADM_DialogDestroyItem(ADMDialogRef dialog, ADMItemRef item);
// First item after the start (-1: the first of all), then the next one.
ADMItemRef ADM_DialogGetNextItem(ADMDialogRef dialog, std::int32_t after);  // Dialog 72
ADMItemRef ADM_DialogGetNextItemRef(ADMDialogRef dialog, ADMItemRef item);  // Dialog 75
void ADM_DialogSetUpdateEnabled(ADMDialogRef dialog, bool enabled);         // Dialog 93
void ADM_DialogSetDefaultItemID(ADMDialogRef dialog, std::int32_t itemID);
void ADM_DialogSetCancelItemID(ADMDialogRef dialog, std::int32_t itemID);

// --- Item suite ---
ADMItemRef ADM_ItemCreate(ADMDialogRef dialog, std::int32_t itemID, const char* type, const ADM_Rect& bounds);
void ADM_ItemSetInitProc(ADMItemRef item, ADMItemInitProc proc);
void ADM_ItemSetDrawProc(ADMItemRef item, ADMItemDrawProc proc);
void ADM_ItemSetTrackProc(ADMItemRef item, ADMItemTrackProc proc);
void ADM_ItemSetNotifyProc(ADMItemRef item, ADMItemNotifyProc proc);
void ADM_ItemSetDestroyProc(ADMItemRef item, ADMItemDestroyProc proc);
void ADM_ItemSetUserData(ADMItemRef item, void* data);
void* ADM_ItemGetUserData(ADMItemRef item);
void ADM_ItemDefaultDraw(ADMItemRef item, ADMDrawerRef drawer);
bool ADM_ItemDefaultTrack(ADMItemRef item, ADMTrackerRef tracker);
// Passes the notification on to the item's dialog.
void ADM_ItemDefaultNotify(ADMItemRef item, ADMNotifierRef notifier);
std::int32_t ADM_ItemGetID(ADMItemRef item);                               // Item 22
ADMDialogRef ADM_ItemGetDialog(ADMItemRef item);                          // Item 23
HWND ADM_ItemGetWindowRef(ADMItemRef item);
ADMListRef ADM_ItemGetList(ADMItemRef item);                              // Item 25
ADMHierarchyListRef ADM_ItemGetHierarchyList(ADMItemRef item);
const char* ADM_ItemGetItemType(ADMItemRef item);                         // Item 30
std::int32_t ADM_ItemGetItemStyle(ADMItemRef item);                       // Item 32
void ADM_ItemSetItemStyle(ADMItemRef item, std::int32_t style);
void ADM_ItemSetWantsLayout(ADMItemRef item, bool flag);                  // Item 33
void ADM_ItemShow(ADMItemRef item, bool show);
bool ADM_ItemIsVisible(ADMItemRef item);
void ADM_ItemEnable(ADMItemRef item, bool enable);
bool ADM_ItemIsEnabled(ADMItemRef item);
void ADM_ItemActivate(ADMItemRef item, bool activate);
void ADM_ItemSetBoundsRect(ADMItemRef item, const ADM_Rect& r);           // Item 43
ADM_Rect ADM_ItemGetBoundsRect(ADMItemRef item);                          // Item 44
ADM_Rect ADM_ItemGetLocalRect(ADMItemRef item);
void ADM_ItemMove(ADMItemRef item, std::int32_t h, std::int32_t v);
void ADM_ItemInvalidate(ADMItemRef item);
void ADM_ItemUpdate(ADMItemRef item);
std::int32_t ADM_ItemGetFont(ADMItemRef item);                            // Item 74
void ADM_ItemSetText(ADMItemRef item, const char* text);                  // Item 75
void ADM_ItemSetTextW(ADMItemRef item, const char16_t* text);             // Item 76
void ADM_ItemGetText(ADMItemRef item, char* buffer, std::int32_t size);   // Item 77
void ADM_ItemGetTextW(ADMItemRef item, char16_t* buffer, std::int32_t units);  // Item 78
std::int32_t ADM_ItemGetTextLength(ADMItemRef item);                      // Item 79
std::int32_t ADM_ItemGetTextLengthW(ADMItemRef item);                     // Item 80
void ADM_ItemSetSelectionRange(ADMItemRef item, std::int32_t start, std::int32_t end);  // Item 84
void ADM_ItemSetBooleanValue(ADMItemRef item, bool value);
bool ADM_ItemGetBooleanValue(ADMItemRef item);
void ADM_ItemSetMaxBooleanValue(ADMItemRef item, std::int32_t value);
void ADM_ItemSetIntValue(ADMItemRef item, std::int32_t value);
std::int32_t ADM_ItemGetIntValue(ADMItemRef item);
void ADM_ItemSetFloatValue(ADMItemRef item, float value);
float ADM_ItemGetFloatValue(ADMItemRef item);
void ADM_ItemSetMinFloatValue(ADMItemRef item, float value);
void ADM_ItemSetMaxFloatValue(ADMItemRef item, float value);
void ADM_ItemSetPrecision(ADMItemRef item, std::int32_t places);
void ADM_ItemSetUnits(ADMItemRef item, std::int32_t units);
std::int32_t ADM_ItemGetUnits(ADMItemRef item);
void ADM_ItemSetTipString(ADMItemRef item, const char* text);
void ADM_ItemEnableTip(ADMItemRef item, bool enable);
void ADM_ItemSetMask(ADMItemRef item, std::uint32_t mask);

// --- List suite ---
ADMItemRef ADM_ListGetItem(ADMListRef list);                                 // List 2
ADMEntryRef ADM_ListInsertEntry(ADMListRef list, std::int32_t index);         // List 21
void ADM_ListRemoveEntry(ADMListRef list, std::int32_t index);                // List 22
ADMEntryRef ADM_ListIndexEntry(ADMListRef list, std::int32_t index);          // List 24
ADMEntryRef ADM_ListGetActiveEntry(ADMListRef list);                          // List 27
ADMEntryRef ADM_ListGetSelectedEntry(ADMListRef list, std::int32_t n);        // List 28
std::int32_t ADM_ListNumberOfEntries(ADMListRef list);                        // List 29
std::int32_t ADM_ListNumberOfSelectedEntries(ADMListRef list);                // List 30

// --- Entry suite ---
std::int32_t ADM_EntryGetID(ADMEntryRef entry);                               // Entry 6
ADMListRef ADM_EntryGetList(ADMEntryRef entry);                               // Entry 7
void ADM_EntrySelect(ADMEntryRef entry, bool select);                         // Entry 12
bool ADM_EntryIsSelected(ADMEntryRef entry);
void ADM_EntrySetID(ADMEntryRef entry, std::int32_t id);                      // Entry 16
void ADM_EntryActivate(ADMEntryRef entry, bool activate);                     // Entry 18
bool ADM_EntryMakeSeparator(ADMEntryRef entry, bool flag);                    // Entry 22
void ADM_EntrySetText(ADMEntryRef entry, const char* text);                   // Entry 45
void ADM_EntrySetTextW(ADMEntryRef entry, const char16_t* text);              // Entry 46
void ADM_EntryGetText(ADMEntryRef entry, char* buffer, std::int32_t size);    // Entry 47
void ADM_EntryGetTextW(ADMEntryRef entry, char16_t* buffer, std::int32_t units);
std::int32_t ADM_EntryGetTextLengthW(ADMEntryRef entry);

// --- Hierarchy List suite ---
ADMItemRef ADM_HierListGetItem(ADMHierarchyListRef list);                                  // Hierarchy List 2
ADMListEntryRef ADM_HierListInsertEntry(ADMHierarchyListRef list, std::int32_t index);     // Hierarchy List 38
ADMListEntryRef ADM_HierListGetSelectedEntry(ADMHierarchyListRef list, std::int32_t n);    // Hierarchy List 48
std::int32_t ADM_HierListNumberOfSelectedEntries(ADMHierarchyListRef list);                // Hierarchy List 52
ADMListEntryRef ADM_HierListGetParentEntry(ADMHierarchyListRef list);                      // Hierarchy List 54
ADMListEntryRef ADM_HierListIndexEntry(ADMHierarchyListRef list, std::int32_t index);

// --- List Entry suite ---
ADMHierarchyListRef ADM_ListEntryGetList(ADMListEntryRef entry);                 // List Entry 4
void ADM_ListEntrySelect(ADMListEntryRef entry, bool select);                    // List Entry 24
bool ADM_ListEntryIsSelected(ADMListEntryRef entry);
void ADM_ListEntrySetID(ADMListEntryRef entry, std::int32_t id);                 // List Entry 27
std::int32_t ADM_ListEntryGetID(ADMListEntryRef entry);
void ADM_ListEntrySetText(ADMListEntryRef entry, const char* text);              // List Entry 50
void ADM_ListEntrySetTextW(ADMListEntryRef entry, const char16_t* text);         // List Entry 51
void ADM_ListEntryGetTextW(ADMListEntryRef entry, char16_t* buffer, std::int32_t units);
std::int32_t ADM_ListEntryGetTextLengthW(ADMListEntryRef entry);
ADMHierarchyListRef ADM_ListEntryCreateChildList(ADMListEntryRef entry);

// --- Notifier suite ---
ADMItemRef ADM_NotifierGetItem(ADMNotifierRef notifier);
ADMDialogRef ADM_NotifierGetDialog(ADMNotifierRef notifier);
bool ADM_NotifierIsNotifierType(ADMNotifierRef notifier, const char* type);

// --- Tracker suite ---
std::int32_t ADM_TrackerGetAction(ADMTrackerRef tracker);
ADM_Point ADM_TrackerGetPoint(ADMTrackerRef tracker);
std::uint32_t ADM_TrackerGetModifiers(ADMTrackerRef tracker);
char ADM_TrackerGetCharacter(ADMTrackerRef tracker);
std::uint16_t ADM_TrackerGetVirtualKey(ADMTrackerRef tracker);

// --- Drawer suite ---
ADMFontInfoRef ADM_DrawerGetFontInfo(ADMDrawerRef drawer, std::int32_t font, const ADM_Rect& bounds);  // Drawer 59
void ADM_DrawerReleaseFontInfo(ADMDrawerRef drawer, ADMFontInfoRef info);                              // Drawer 60
ADMDrawerRef ADM_DrawerCreate(HWND window, const ADM_Rect& bounds, std::int32_t font);                  // Drawer 63
void ADM_DrawerDestroy(ADMDrawerRef drawer);                                                           // Drawer 64
// Height of the text laid out in lines of at most the width (words wrap at blanks).
std::int32_t ADM_DrawerGetTextRectHeightW(ADMDrawerRef drawer, ADMFontInfoRef info, std::int32_t width,
                                          const char16_t* text);  // Drawer 70
void ADM_DrawerSetRGBColor(ADMDrawerRef drawer, const ADM_RGBColor& color);
void ADM_DrawerSetADMColor(ADMDrawerRef drawer, std::int32_t standardColor);
ADM_RGBColor ADM_DrawerGetRGBColor(ADMDrawerRef drawer);
void ADM_DrawerDrawLine(ADMDrawerRef drawer, ADM_Point from, ADM_Point to);
void ADM_DrawerDrawRect(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerFillRect(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerDrawSunkenRect(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerDrawRaisedRect(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerClearRect(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerDrawIcon(ADMDrawerRef drawer, ADMIconRef icon, ADM_Point topLeft);

// --- Icon suite ---
ADMIconRef ADM_IconCreate(std::int32_t id, std::int32_t width, std::int32_t height);
void ADM_IconDestroy(ADMIconRef icon);
std::size_t ADM_LiveIcons();

// The standard colours of the drawer as RGB (black, white, background, shadow 8, highlight 9).
ADM_RGBColor ADM_StandardColor(std::int32_t standardColor);
