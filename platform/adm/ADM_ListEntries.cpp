#include "adm/ADM_ListEntries.h"

#include "adm/ADM_Painter.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"
#include "win/WIN_ControlLook.h"
#include "win/WIN_Paint.h"

#include <algorithm>

namespace
{
void RecordShape(ADMDrawerRef drawer, ADM_DrawOp op)
{
    if (!drawer)
        return;
    op.color = drawer->color;
    ADM_PaintOp(*drawer, op);
    if (drawer->ops)
        drawer->ops->push_back(std::move(op));
}

ADM_Rect BoundsOf(const std::vector<ADM_Point>& points)
{
    ADM_Rect r{};
    if (points.empty())
        return r;
    r = {points[0].h, points[0].v, points[0].h, points[0].v};
    for (const ADM_Point& p : points)
    {
        r.left = std::min(r.left, p.h);
        r.top = std::min(r.top, p.v);
        r.right = std::max(r.right, p.h);
        r.bottom = std::max(r.bottom, p.v);
    }
    return r;
}

ADM_DrawOp MakeOp(ADM_DrawOp::Kind kind, const ADM_Rect& r)
{
    ADM_DrawOp op;
    op.kind = kind;
    op.rect = r;
    return op;
}

std::int32_t gNextTimer = 0;
}  // namespace

void ADM_ListSetDrawProc(ADMListRef list, ADMEntryDrawProc proc) { list->entryDrawProc = proc; }
void ADM_ListSetNotifyProc(ADMListRef list, ADMEntryNotifyProc proc) { list->entryNotifyProc = proc; }
void ADM_ListSetTrackProc(ADMListRef list, ADMEntryTrackProc proc) { list->entryTrackProc = proc; }
void ADM_ListSetEntryHeight(ADMListRef list, std::int32_t height) { list->entryHeight = height; }
std::int32_t ADM_ListGetEntryHeight(ADMListRef list) { return list->entryHeight; }
void ADM_ListSetMask(ADMListRef list, std::uint32_t mask) { ADM_ItemSetMask(list->item, mask); }

ADMItemRef ADM_EntryGetItem(ADMEntryRef entry) { return entry->list->item; }

std::int32_t ADM_EntryGetIndex(ADMEntryRef entry)
{
    const auto& entries = entry->list->entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].get() == entry)
            return static_cast<std::int32_t>(i);
    return -1;
}

ADM_Rect ADM_EntryGetLocalRect(ADMEntryRef entry)
{
    const ADM_Rect item = ADM_ItemGetLocalRect(entry->list->item);
    const std::int32_t top = ADM_EntryGetIndex(entry) * entry->list->entryHeight;
    return {item.left, top, item.right, top + entry->list->entryHeight};
}

void ADM_EntryMark(ADMEntryRef entry, bool mark) { entry->marked = mark; }
bool ADM_EntryIsMarked(ADMEntryRef entry) { return entry->marked; }

void ADM_EntryDefaultDraw(ADMEntryRef entry, ADMDrawerRef drawer)
{
    const ADM_Rect r = ADM_EntryGetLocalRect(entry);
    ADM_DrawerClearRect(drawer, r);
    // The row as the list shows it: its text, on the selection colour when chosen.
    ADMItemRef item = entry->list->item;
    if (!drawer || !drawer->window || !item)
        return;
    HDC dc = GetDC(drawer->window);
    const RECT row{r.left, r.top, r.right, r.bottom};
    WIN_PaintFill(dc, row, RGB(0xFF, 0xFF, 0xFF));
    WIN_LookListRow(dc, row, WIN_LookEntry{ADM_PaintText(entry->text), entry->selected, entry->separator},
                    item->enabled);
    ReleaseDC(drawer->window, dc);
}

void ADM_EntryDefaultNotify(ADMEntryRef entry, ADMNotifierRef notifier)
{
    ADMItemRef item = entry->list->item;
    if (item->notifyProc)
        item->notifyProc(item, notifier);
    else
        ADM_ItemDefaultNotify(item, notifier);
}

bool ADM_EntryDefaultTrack(ADMEntryRef entry, ADMTrackerRef tracker)
{
    const std::int32_t action = ADM_TrackerGetAction(tracker);
    if (action == kADMButtonDownAction)
    {
        for (auto& other : entry->list->entries)
            other->selected = other.get() == entry;
        entry->list->active = entry;
        return true;
    }
    if (action != kADMButtonUpAction)
        return true;
    ADMItemRef item = entry->list->item;
    ADM_NotifierRec notifier;
    notifier.dialog = item->dialog;
    notifier.item = item;
    notifier.type = kADMUserChangedNotifier;
    ADM_GetModel().notifications.push_back(notifier.type);
    if (entry->list->entryNotifyProc)
        entry->list->entryNotifyProc(entry, &notifier);
    else
        ADM_EntryDefaultNotify(entry, &notifier);
    return true;
}

std::int32_t ADM_ItemCreateTimer(ADMItemRef item, std::int32_t milliseconds, std::uint32_t abortMask,
                                 ADMItemTimerProc proc, ADMItemTimerAbortProc abortProc)
{
    ADM_TimerRec timer;
    timer.id = ++gNextTimer;
    timer.remaining = milliseconds;
    timer.abortMask = abortMask;
    timer.proc = proc;
    timer.abortProc = abortProc;
    item->timers.push_back(timer);
    return timer.id;
}

void ADM_ItemAbortTimer(ADMItemRef item, std::int32_t timerID)
{
    auto& timers = item->timers;
    auto found = std::find_if(timers.begin(), timers.end(), [&](const ADM_TimerRec& t) { return t.id == timerID; });
    if (found == timers.end())
        return;
    const ADM_TimerRec timer = *found;
    timers.erase(found);
    if (timer.abortProc)
        timer.abortProc(item, timer.id, 0);
}

void ADM_DrawerFillOval(ADMDrawerRef drawer, const ADM_Rect& r) { RecordShape(drawer, MakeOp(ADM_DrawOp::kFillOval, r)); }
void ADM_DrawerDrawOval(ADMDrawerRef drawer, const ADM_Rect& r) { RecordShape(drawer, MakeOp(ADM_DrawOp::kFrameOval, r)); }

void ADM_DrawerFillPolygon(ADMDrawerRef drawer, const std::vector<ADM_Point>& points)
{
    ADM_DrawOp op = MakeOp(ADM_DrawOp::kFillPolygon, BoundsOf(points));
    op.points = points;
    RecordShape(drawer, std::move(op));
}

void ADM_DrawerDrawPolygon(ADMDrawerRef drawer, const std::vector<ADM_Point>& points)
{
    ADM_DrawOp op = MakeOp(ADM_DrawOp::kFramePolygon, BoundsOf(points));
    op.points = points;
    RecordShape(drawer, std::move(op));
}

void ADM_DrawerDrawTextLeft(ADMDrawerRef drawer, const std::string& text, const ADM_Rect& r)
{
    ADM_DrawOp op = MakeOp(ADM_DrawOp::kText, r);
    op.text = text;
    RecordShape(drawer, std::move(op));
}

void ADM_DrawerDrawResPicture(ADMDrawerRef drawer, std::int32_t pictureID, ADM_Point topLeft)
{
    ADM_DrawOp op = MakeOp(ADM_DrawOp::kPicture, {topLeft.h, topLeft.v, topLeft.h, topLeft.v});
    op.pictureID = pictureID;
    RecordShape(drawer, std::move(op));
}

void ADM_DrawListEntry(ADMListRef list, std::int32_t index)
{
    ADMEntryRef entry = ADM_ListIndexEntry(list, index);
    if (!entry)
        return;
    entry->drawing.clear();
    ADM_DrawerRec drawer;
    drawer.window = list->item->window;
    drawer.ops = &entry->drawing;
    if (list->entryDrawProc)
        list->entryDrawProc(entry, &drawer);
    else
        ADM_EntryDefaultDraw(entry, &drawer);
}

bool ADM_TrackListEntry(ADMListRef list, std::int32_t index, std::int32_t action)
{
    ADMEntryRef entry = ADM_ListIndexEntry(list, index);
    if (!entry || !list->item->enabled)
        return false;
    const ADM_Rect r = ADM_EntryGetLocalRect(entry);
    ADM_TrackerRec tracker{action, {r.left + 1, r.top + 1}, 0, 0, 0};
    return list->entryTrackProc ? list->entryTrackProc(entry, &tracker) : ADM_EntryDefaultTrack(entry, &tracker);
}

void ADM_ElapseTimers(std::int32_t milliseconds)
{
    std::vector<ADMItemRef> items;
    for (auto& dialog : ADM_GetModel().dialogs)
        for (auto& item : dialog->items)
            if (!item->timers.empty())
                items.push_back(item.get());
    for (ADMItemRef item : items)
    {
        std::vector<ADM_TimerRec> due;
        for (auto it = item->timers.begin(); it != item->timers.end();)
        {
            it->remaining -= milliseconds;
            if (it->remaining <= 0)
            {
                due.push_back(*it);
                it = item->timers.erase(it);
            }
            else
                ++it;
        }
        for (const ADM_TimerRec& timer : due)
            if (timer.proc && timer.proc(item, timer.id))
                item->timers.push_back(timer);
    }
}

std::size_t ADM_PendingTimers(ADMItemRef item) { return item->timers.size(); }
