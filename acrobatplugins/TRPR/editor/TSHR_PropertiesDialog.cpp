#include "TRPR/editor/TSHR_PropertiesDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "adm/ADM_ListEntries.h"

namespace
{
constexpr const char* kCloseHitNotifier = "ADM Close Hit Notifier";

constexpr std::int32_t kHoldMilliseconds = 500;
constexpr std::int32_t kEntryHeight = 15;
constexpr std::uint32_t kTrackMask = 0x40004;
constexpr std::int32_t kListStyle = 8;
constexpr std::int32_t kHighlightColor = 9;

TSHR_PropertiesDialog*& CurrentEditor()
{
    static TSHR_PropertiesDialog* editor = nullptr;
    return editor;
}

// The press-and-hold highlight: a message went out for the pending press,
// and the timer that sends it.
bool gHighlightSent = false;
std::int32_t gHoldTimer = 0;

// The button has been held long enough: highlight the pressed group alone.
bool HoldTimerProc(ADMItemRef item, std::int32_t)
{
    gHoldTimer = 0;
    gHighlightSent = true;
    TSHR_PropertiesDialog* editor = CurrentEditor();
    ADMListRef list = ADM_ItemGetList(item);
    ADMEntryRef active = list ? ADM_ListGetActiveEntry(list) : nullptr;
    if (editor && active)
        editor->GetDispatcher().Send(TSHR_PropertiesEditorHighlightGrpMsg(true, ADM_EntryGetIndex(active)));
    return false;
}

void HoldAbortProc(ADMItemRef, std::int32_t, std::int32_t) {}

void EntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer)
{
    ADM_EntryDefaultDraw(entry, drawer);
    const ADM_Rect rect = ADM_EntryGetLocalRect(entry);
    const bool selected = ADM_EntryIsSelected(entry);
    ADM_DrawerSetRGBColor(drawer, selected ? ADM_StandardColor(kHighlightColor) : ADM_RGBColor{65535, 65535, 65535});
    ADM_DrawerFillRect(drawer, rect);
    if (ADM_EntryIsMarked(entry))
    {
        ADM_DrawerSetRGBColor(drawer, selected ? ADM_RGBColor{65535, 65535, 65535} : ADM_RGBColor{0, 0, 0});
        ADM_DrawerDrawTextLeft(drawer, "*", {rect.left, rect.top, rect.left + 8, rect.top + kEntryHeight});
    }
    if (TSHR_PropertiesDialog* editor = CurrentEditor())
        editor->DrawGroupEntry(ADM_EntryGetIndex(entry), rect, drawer, selected);
}

void EntryNotifyProc(ADMEntryRef entry, ADMNotifierRef notifier)
{
    ADM_EntryDefaultNotify(entry, notifier);
    ADM_EntrySelect(entry, true);
}

bool EntryTrackProc(ADMEntryRef entry, ADMTrackerRef tracker)
{
    TSHR_PropertiesDialog* editor = CurrentEditor();
    if (editor && !editor->TrackGroupEntry(ADM_EntryGetIndex(entry), ADM_TrackerGetAction(tracker)))
        return false;
    return ADM_EntryDefaultTrack(entry, tracker);
}

// The group list's notifications: the operator picked an entry.
void GroupListNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    ADM_ItemDefaultNotify(item, notifier);
    TSHR_PropertiesDialog* editor = CurrentEditor();
    if (!editor || !ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    ADMListRef list = ADM_ItemGetList(item);
    ADMEntryRef active = ADM_ListGetActiveEntry(list);
    for (std::int32_t i = 0; active && i < ADM_ListNumberOfEntries(list); ++i)
        if (ADM_ListIndexEntry(list, i) == active)
            editor->OnGroupPicked(i);
}
}  // namespace

TSHR_PropertiesDialog::TSHR_PropertiesDialog(std::uint32_t mode) : m_Mode(mode) { CurrentEditor() = this; }

namespace
{
// The editor stops being the one the list procedures reach.
void Forget(const TSHR_PropertiesDialog* editor)
{
    if (CurrentEditor() != editor)
        return;
    CurrentEditor() = nullptr;
    gHoldTimer = 0;
    gHighlightSent = false;
}
}  // namespace

TSHR_PropertiesDialog::~TSHR_PropertiesDialog() { Forget(this); }

void TSHR_PropertiesDialog::Release(TSHR_PropertiesDialog* editor)
{
    if (!editor)
        return;
    if (editor->m_NotifyDepth == 0)
    {
        delete editor;
        return;
    }
    Forget(editor);
    editor->m_ReleasePending = true;
}

TSHR_PropertiesDialog* TSHR_PropertiesDialog::GetCurrent() { return CurrentEditor(); }

std::int32_t TSHR_PropertiesDialog::GetStyle() const { return 2; }

std::int32_t TSHR_PropertiesDialog::Init()
{
    GLIB_LogMessage(GLIB_LOG_INFO, "Initializing property dialog", "TSHR_PropertiesDialog", __LINE__);
    ADMW_ResetResourceContext();
    const std::int32_t id = GetGroupListId();
    ADM_Rect bounds;
    if (ADMItemRef placeholder = GetItem(id))
    {
        bounds = ADM_ItemGetBoundsRect(placeholder);
        ADM_DialogDestroyItem(fDialog, placeholder);
    }
    ADMItemRef list = ADM_DialogCreateItem(fDialog, id, kADMListBoxType, bounds, nullptr, nullptr);
    ADM_ItemSetItemStyle(list, kListStyle);
    ADM_ItemSetNotifyProc(list, &GroupListNotifyProc);
    ADMListRef entries = ADM_ItemGetList(list);
    ADM_ListSetDrawProc(entries, &EntryDrawProc);
    ADM_ListSetNotifyProc(entries, &EntryNotifyProc);
    ADM_ListSetTrackProc(entries, &EntryTrackProc);
    ADM_ListSetMask(entries, kTrackMask);
    ADM_ListSetEntryHeight(entries, kEntryHeight);
    return 0;
}

bool TSHR_PropertiesDialog::TrackGroupEntry(std::int32_t index, std::int32_t action)
{
    ADMItemRef list = fDialog ? GetItem(GetGroupListId()) : nullptr;
    if (action == kADMButtonDownAction)
    {
        if (index != static_cast<std::int32_t>(m_Selection.GetSelectedGroup()))
        {
            if (!CanChangeGroup())
            {
                UpdateControls();
                return false;
            }
            m_Selection.SetSelectedGroup(static_cast<std::uint32_t>(index));
            UpdateControls();
        }
        gHighlightSent = false;
        if (list)
        {
            if (gHoldTimer)
                ADM_ItemAbortTimer(list, gHoldTimer);
            gHoldTimer = ADM_ItemCreateTimer(list, kHoldMilliseconds, 0, &HoldTimerProc, &HoldAbortProc);
        }
    }
    else if (action == kADMButtonUpAction)
    {
        if (gHoldTimer && list)
            ADM_ItemAbortTimer(list, gHoldTimer);
        gHoldTimer = 0;
        if (gHighlightSent)
            GetDispatcher().Send(TSHR_PropertiesEditorHighlightGrpMsg(false, -1));
    }
    return true;
}

void TSHR_PropertiesDialog::Notify(ADMNotifierRef notifier)
{
    // A handler reached from here may release the editor: it goes once the
    // outermost notification is done with it.
    ++m_NotifyDepth;
    try
    {
        HandleNotification(notifier);
    }
    catch (...)
    {
        if (--m_NotifyDepth == 0 && m_ReleasePending)
            delete this;
        throw;
    }
    if (--m_NotifyDepth == 0 && m_ReleasePending)
        delete this;
}

void TSHR_PropertiesDialog::HandleNotification(ADMNotifierRef notifier)
{
    if (ADM_NotifierIsNotifierType(notifier, kCloseHitNotifier))
    {
        if (!CanEdit(1) || !AskApplyChanges())
            return;
        OnClose();
    }
    ADMW_ADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (item && ADM_ItemGetID(item) != GetGroupListId() &&
        ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier) && CanEdit(1))
        OnItemChanged(ADM_ItemGetID(item));
}

void TSHR_PropertiesDialog::SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group)
{
    if (askFirst && !AskApplyChanges())
        return;
    m_Selection = selection;
    const auto count = static_cast<std::int32_t>(m_Selection.GetNumGroups());
    if (group >= 0 && count > 0)
        m_Selection.SetSelectedGroup(static_cast<std::uint32_t>(group < count ? group : count - 1));
    RebuildGroupList();
    UpdateControls();
}

void TSHR_PropertiesDialog::RebuildGroupList()
{
    if (!fDialog)
        return;
    ADMListRef list = ADM_ItemGetList(GetItem(GetGroupListId()));
    if (!list)
        return;
    for (std::int32_t i = ADM_ListNumberOfEntries(list) - 1; i >= 0; --i)
        ADM_ListRemoveEntry(list, i);
    const auto count = static_cast<std::int32_t>(m_Selection.GetNumGroups());
    for (std::int32_t i = 0; i < count; ++i)
        ADM_ListInsertEntry(list, -1);
    if (count > 0)
        if (ADMEntryRef current = ADM_ListIndexEntry(list, static_cast<std::int32_t>(m_Selection.GetSelectedGroup())))
        {
            ADM_EntrySelect(current, true);
            ADM_EntryActivate(current, true);
        }
}

void TSHR_PropertiesDialog::OnGroupPicked(std::int32_t index)
{
    if (index == static_cast<std::int32_t>(m_Selection.GetSelectedGroup()))
        return;
    if (!CanChangeGroup())
    {
        RebuildGroupList();
        UpdateControls();
        return;
    }
    m_Selection.SetSelectedGroup(static_cast<std::uint32_t>(index));
    UpdateControls();
}

bool TSHR_PropertiesDialog::HasChanges() const { return m_Selection.HasChanges(); }
void TSHR_PropertiesDialog::MarkCurrentGroupModified()
{
    if (!fDialog)
        return;
    if (ADMItemRef item = GetItem(GetGroupListId()))
        if (ADMEntryRef active = ADM_ListGetActiveEntry(ADM_ItemGetList(item)))
            ADM_EntryMark(active, true);
}
bool TSHR_PropertiesDialog::CanChangeGroup() { return true; }
bool TSHR_PropertiesDialog::CanEdit(std::int32_t) { return true; }
