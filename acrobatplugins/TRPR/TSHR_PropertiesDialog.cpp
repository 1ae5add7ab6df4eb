#include "TRPR/TSHR_PropertiesDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"

namespace
{
constexpr const char* kCloseHitNotifier = "ADM Close Hit Notifier";

TSHR_PropertiesDialog*& CurrentEditor()
{
    static TSHR_PropertiesDialog* editor = nullptr;
    return editor;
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

TSHR_PropertiesDialog::~TSHR_PropertiesDialog()
{
    if (CurrentEditor() == this)
        CurrentEditor() = nullptr;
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
    ADM_ItemSetItemStyle(list, 8);
    ADM_ItemSetNotifyProc(list, &GroupListNotifyProc);
    ADM_ItemSetMask(list, 0x40004);
    return 0;
}

void TSHR_PropertiesDialog::Notify(ADMNotifierRef notifier)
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
bool TSHR_PropertiesDialog::CanChangeGroup() { return true; }
bool TSHR_PropertiesDialog::CanEdit(std::int32_t) { return true; }
