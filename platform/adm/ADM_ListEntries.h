#pragma once
// Owner-drawn list entries, item timers and the drawer's shapes beyond
// rectangles, for the headless dialog manager: a list can take its own entry
// draw, notify and track procedures and an entry height; entries can be
// marked; an item can run timers, which tests let elapse; a drawer records
// ovals, polygons, text and resource pictures. Tests draw and track single
// entries in place of an operator.

#include "adm/ADM_Model.h"

#include <string>
#include <vector>

// --- List suite: owner-drawn entries ---
void ADM_ListSetDrawProc(ADMListRef list, ADMEntryDrawProc proc);
void ADM_ListSetNotifyProc(ADMListRef list, ADMEntryNotifyProc proc);
void ADM_ListSetTrackProc(ADMListRef list, ADMEntryTrackProc proc);
void ADM_ListSetEntryHeight(ADMListRef list, std::int32_t height);
std::int32_t ADM_ListGetEntryHeight(ADMListRef list);
void ADM_ListSetMask(ADMListRef list, std::uint32_t mask);

// --- Entry suite ---
ADMItemRef ADM_EntryGetItem(ADMEntryRef entry);
std::int32_t ADM_EntryGetIndex(ADMEntryRef entry);
// The entry's rectangle in its list item: entries stacked from the top.
ADM_Rect ADM_EntryGetLocalRect(ADMEntryRef entry);
void ADM_EntryMark(ADMEntryRef entry, bool mark);
bool ADM_EntryIsMarked(ADMEntryRef entry);
void ADM_EntryDefaultDraw(ADMEntryRef entry, ADMDrawerRef drawer);
// Passes the notification on to the entry's list item.
void ADM_EntryDefaultNotify(ADMEntryRef entry, ADMNotifierRef notifier);
// A button down on the entry makes it the selected and active one; a button
// up notifies the entry with "ADM User Changed Notifier"; true.
bool ADM_EntryDefaultTrack(ADMEntryRef entry, ADMTrackerRef tracker);

// --- Item suite: timers ---
// A timer that calls the procedure after the delay; the procedure answers
// whether to run again. The abort procedure runs when an action of the mask
// or ADM_ItemAbortTimer stops it first. Identifiers start at 1.
std::int32_t ADM_ItemCreateTimer(ADMItemRef item, std::int32_t milliseconds, std::uint32_t abortMask,
                                 ADMItemTimerProc proc, ADMItemTimerAbortProc abortProc);
void ADM_ItemAbortTimer(ADMItemRef item, std::int32_t timerID);

// --- Drawer suite: shapes, text and pictures ---
void ADM_DrawerFillOval(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerDrawOval(ADMDrawerRef drawer, const ADM_Rect& r);
void ADM_DrawerFillPolygon(ADMDrawerRef drawer, const std::vector<ADM_Point>& points);
void ADM_DrawerDrawPolygon(ADMDrawerRef drawer, const std::vector<ADM_Point>& points);
// Text in the rectangle, aligned left.
void ADM_DrawerDrawTextLeft(ADMDrawerRef drawer, const std::string& text, const ADM_Rect& r);
// The picture resource of that number with its top-left corner at the point.
void ADM_DrawerDrawResPicture(ADMDrawerRef drawer, std::int32_t pictureID, ADM_Point topLeft);

// --- the operator (tests and scripts) ---
// Draws entry index of the list through its draw procedure into the entry's record.
void ADM_DrawListEntry(ADMListRef list, std::int32_t index);
// Runs the list's track procedure (or the default) for one action on entry index; its answer.
bool ADM_TrackListEntry(ADMListRef list, std::int32_t index, std::int32_t action);
// Lets time pass for every pending timer of every dialog's items, firing those that are due.
void ADM_ElapseTimers(std::int32_t milliseconds);
// The number of pending timers of the item.
std::size_t ADM_PendingTimers(ADMItemRef item);
