#include "TRPR/screening/TTSL_PropertiesDialog.h"

#include "ADMT/ADMT_GridClass.h"
#include "ADMW/ADMW_SwatchButton.h"
#include "ADMW/ADMW_Utils.h"
#include "CPDF/colour/CPDF_Colorant.h"
#include "GLIB/GLIB_Log.h"
#include "TRPR/TRPR_Utils.h"
#include "TRPR/editor/TSHR_GroupEntryPainters.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_ApplyPropertiesMsg.h"
#include "TRPR/screening/TTSL_ObjectColorAnglesTable.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"
#include "TRPR/screening/TTSL_ScreeningResources.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kAutoCalibration = "%% AUTO %%";

std::string ScreeningString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

// size: the buffer of the text (the object count's is 32 bytes).
std::string FormatCount(std::int64_t id, std::int32_t count, std::size_t size = 32)
{
    char text[64];
    size = std::min(size, sizeof text);
    std::snprintf(text, size, ScreeningString(id).c_str(), count);
    return text;
}

// "<label> ( <detail> ) ", as the screen labels of the editor read.
std::string WithDetail(const std::string& label, const std::string& detail) { return label + " ( " + detail + " ) "; }

ADMListRef ListOf(ADMDialogRef dialog, std::int32_t item) { return ADM_ItemGetList(ADM_DialogGetItem(dialog, item)); }

// Leaves no entry of the popup chosen and its text empty.
void ClearPopup(ADMDialogRef dialog, std::int32_t item)
{
    if (ADMEntryRef active = ADM_ListGetActiveEntry(ListOf(dialog, item)))
        ADM_EntryActivate(active, false);
    ADMW_SetItemText(dialog, item, "");
}

void SelectPopup(ADMDialogRef dialog, std::int32_t item, std::int32_t entry)
{
    ADMListRef list = ListOf(dialog, item);
    if (ADMEntryRef chosen = ADM_ListIndexEntry(list, entry))
    {
        ADM_EntryActivate(chosen, true);
        char16_t text[256] = {};
        ADM_EntryGetTextW(chosen, text, 256);
        ADM_ItemSetTextW(ADM_DialogGetItem(dialog, item), text);
    }
    else
        ClearPopup(dialog, item);
}

bool IsProcessColorantName(const std::string& name)
{
    return name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black";
}

TSIF_ScreenSystem ScreenSystemAt(std::int32_t screen)
{
    TSIF_ScreenSystem system;
    if (screen >= 0 && screen < TSIF_GetScreenSystemCount())
        TSIF_GetScreenSystem(system, screen);
    return system;
}

bool SameScreening(const TPDF_PageScreenInfo& a, const TPDF_PageScreenInfo& b)
{
    return a.GetScreenID() == b.GetScreenID() && a.GetCalibrationID() == b.GetCalibrationID() &&
           a.GetAngles() == b.GetAngles();
}

// The group's description with another screening; the rest stays.
TSIF_ObjectSpec WithScreening(const TSIF_ObjectSpec& spec, const TPDF_PageScreenInfo& screening)
{
    TSIF_ObjectSpec changed(spec.GetObject(), spec.GetKind(), spec.TestFlag(TSIF_ObjectSpec::ColorantsDefined),
                            spec.GetColorants(), screening.GetScreenID(), screening.GetCalibrationID(),
                            screening.GetAngles());
    return changed;
}
}  // namespace

std::string TTSL_FormatGroupLabel(std::int32_t count, std::int32_t kind)
{
    struct Forms
    {
        std::int64_t singular, plural;
    };
    static constexpr Forms kForms[] = {{12071, 12072}, {14046, 14047}, {14048, 14049}, {12073, 12074},
                                       {12081, 12082}, {12079, 12080}, {12075, 12076}, {12077, 12078}};
    const Forms forms = kind >= 0 && kind <= 7 ? kForms[kind] : Forms{14044, 14045};
    // The copydot labels run past 32 bytes.
    return FormatCount(count > 1 ? forms.plural : forms.singular, count, 64);
}

TTSL_PropertiesDialog::TTSL_PropertiesDialog(std::uint32_t mode) : TSHR_PropertiesDialog(mode) { RegisterResource(); }

TTSL_PropertiesDialog::~TTSL_PropertiesDialog() { DestroyDialog(); }

void TTSL_PropertiesDialog::RegisterResource() { TTSL_RegisterPropertiesDialog(); }

std::string TTSL_PropertiesDialog::GetSettingsName() { return "Props"; }
std::int32_t TTSL_PropertiesDialog::GetGroupListId() { return kGroupListItem; }

std::int32_t TTSL_PropertiesDialog::Init()
{
    TSHR_PropertiesDialog::Init();

    // The group swatch takes the place of its placeholder.
    if (ADMItemRef placeholder = GetItem(kSwatchItem))
    {
        const ADM_Rect bounds = ADM_ItemGetBoundsRect(placeholder);
        ADM_DialogDestroyItem(fDialog, placeholder);
        m_Swatch = std::make_unique<ADMW_SwatchButton>(0, ADM_RGBColor{}, std::string());
        ADMItemRef item = m_Swatch->BaseADMItem::Create(fDialog, kSwatchItem, kADMUserType, bounds);
        ADM_ItemSetBooleanValue(item, false);
    }

    ADMT_RegisterGridClass();
    m_AnglesTable = std::make_unique<TTSL_ObjectColorAnglesTable>(
        fDialog, ADM_ItemGetBoundsRect(GetItem(kAnglesTableItem)), kAnglesTableItem, kAnglesTableEditItem, this);
    m_AnglesTable->Create();

    ADMListRef screens = ListOf(fDialog, kScreenItem);
    ADM_EntrySetText(ADM_ListInsertEntry(screens, 0), ScreeningString(12097).c_str());
    for (std::int32_t i = 0; i < TSIF_GetScreenSystemCount(); ++i)
        ADM_EntrySetText(ADM_ListInsertEntry(screens, i + 1), TSIF_GetScreenSystemDisplayName(i).c_str());
    m_UnknownEntry = -1;

    ADMListRef calibrations = ListOf(fDialog, kCalibrationItem);
    for (std::int32_t i = 0; i < TSIF_GetCalibrationCount(); ++i)
        ADM_EntrySetText(ADM_ListInsertEntry(calibrations, i), TSIF_GetCalibrationName(i).c_str());

    for (std::int32_t item : {kCalibrationItem, kApplyItem, kRevertItem, kApplyToAllItem})
        ADMW_EnableItem(fDialog, item, false, false);
    SetCancelItemID(kCancelItem);
    SetDefaultItemID(kApplyItem);
    return 0;
}

void TTSL_PropertiesDialog::Destroy()
{
    if (m_AnglesTable)
    {
        m_AnglesTable.reset();
        ADMT_UnregisterGridClass();
    }
    m_Swatch.reset();
}

void TTSL_PropertiesDialog::SetColorants(const std::vector<std::string>& displayed,
                                         const std::vector<std::string>& names, const std::vector<CPDF_Color>& colors)
{
    SetColorantColors(colors);
    m_ColorantNames = names;
    if (m_AnglesTable)
        m_AnglesTable->FillRows(displayed, names, colors);
    EnableApplyRevert(false);
    if (fDialog)
        ADMW_EnableItem(fDialog, kApplyToAllItem, false, false);
    UpdateControls();
}

void TTSL_PropertiesDialog::SetPageScreen(const TPDF_PageScreenInfo& screen)
{
    m_EditedPage = screen;
    m_AppliedPage = screen;
}

void TTSL_PropertiesDialog::SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group)
{
    if (askFirst && !AskApplyChanges())
        return;
    TSHR_PropertiesDialog::SetSelection(selection, false, group);
    m_EditedPage = m_AppliedPage;
    if (!fDialog)
        return;
    const std::int32_t count = GetSelection().GetNumObjects();
    ADMW_SetItemText(fDialog, kObjectCountItem, FormatCount(count < 2 ? 14044 : 14045, count).c_str());
    EnableApplyRevert(false);
    UpdateApplyToAll();
    UpdateControls();
}

bool TTSL_PropertiesDialog::HasChanges() const
{
    return TSHR_PropertiesDialog::HasChanges() || !SameScreening(m_EditedPage, m_AppliedPage);
}

void TTSL_PropertiesDialog::MarkCurrentGroupModified()
{
    if (GetSelection().GetNumGroups() > 0)
        TSHR_PropertiesDialog::MarkCurrentGroupModified();
}

TPDF_PageScreenInfo TTSL_PropertiesDialog::GetCurrentScreening() const
{
    const TPDF_SelectionList selection = GetSelection();
    if (selection.GetNumGroups() == 0)
        return m_EditedPage;
    return selection.GetGroupObjectSpec(selection.GetSelectedGroup()).GetScreens();
}

void TTSL_PropertiesDialog::StoreCurrentScreening(const TPDF_PageScreenInfo& screening)
{
    TPDF_SelectionList& selection = EditedSelection();
    if (selection.GetNumGroups() == 0)
    {
        m_EditedPage = screening;
        return;
    }
    const std::uint32_t group = selection.GetSelectedGroup();
    selection.ApplyObjectPropertiesToGroup(group, WithScreening(selection.GetGroupObjectSpec(group), screening));
}

void TTSL_PropertiesDialog::SetScreen(std::int32_t screen)
{
    const TPDF_PageScreenInfo current = GetCurrentScreening();
    std::int32_t calibration = current.GetCalibrationID();
    std::vector<std::int32_t> assignment = current.GetAngles();
    if (screen >= 0)
    {
        calibration = TSIF_FindCalibrationIndex(ScreenSystemAt(screen).GetCalibration());
        assignment.clear();
        TSIF_MapColorantsToTemplate(assignment, screen, m_ColorantNames);
    }
    StoreCurrentScreening(TPDF_PageScreenInfo(screen, calibration, assignment));
}

void TTSL_PropertiesDialog::SetCalibration(std::int32_t calibration)
{
    const TPDF_PageScreenInfo current = GetCurrentScreening();
    StoreCurrentScreening(TPDF_PageScreenInfo(current.GetScreenID(), calibration, current.GetAngles()));
}

void TTSL_PropertiesDialog::ApplyToAllGroups()
{
    TPDF_SelectionList& selection = EditedSelection();
    const std::uint32_t current = selection.GetSelectedGroup();
    const TPDF_PageScreenInfo screening = selection.GetGroupObjectSpec(current).GetScreens();
    for (std::uint32_t group = 0; group < selection.GetNumGroups(); ++group)
    {
        const TSIF_ObjectSpec spec = selection.GetGroupObjectSpec(group);
        if (group != current && spec.IsScreenableKind() && !SameScreening(spec.GetScreens(), screening))
            selection.ApplyObjectPropertiesToGroup(group, WithScreening(spec, screening));
    }
}

void TTSL_PropertiesDialog::UpdateApplyToAll()
{
    if (!fDialog)
        return;
    const TPDF_SelectionList selection = GetSelection();
    bool enable = false;
    if (selection.GetNumGroups() > 0)
    {
        const TSIF_ObjectSpec current = selection.GetGroupObjectSpec(selection.GetSelectedGroup());
        const std::int32_t screen = current.GetScreenID();
        if (current.IsScreenableKind() && screen != -3 && screen != -1)
            for (std::uint32_t group = 0; group < selection.GetNumGroups() && !enable; ++group)
            {
                const TSIF_ObjectSpec other = selection.GetGroupObjectSpec(group);
                enable = other.IsScreenableKind() && !SameScreening(other.GetScreens(), current.GetScreens());
            }
    }
    ADMW_EnableItem(fDialog, kApplyToAllItem, enable, false);
}

void TTSL_PropertiesDialog::EnableApplyRevert(bool enable)
{
    if (!fDialog)
        return;
    ADMW_EnableItem(fDialog, kApplyItem, enable, false);
    ADMW_EnableItem(fDialog, kRevertItem, enable, false);
}

void TTSL_PropertiesDialog::MarkChanged()
{
    MarkCurrentGroupModified();
    EnableApplyRevert(true);
    UpdateApplyToAll();
}

void TTSL_PropertiesDialog::SelectScreenEntry(std::int32_t screen)
{
    if (screen == -2)
        SelectPopup(fDialog, kScreenItem, 0);
    else if (screen == -1)
    {
        if (m_UnknownEntry < 0)
        {
            ADMListRef list = ListOf(fDialog, kScreenItem);
            m_UnknownEntry = ADM_ListNumberOfEntries(list);
            ADM_EntrySetText(ADM_ListInsertEntry(list, m_UnknownEntry), ScreeningString(12098).c_str());
        }
        SelectPopup(fDialog, kScreenItem, m_UnknownEntry);
    }
    else if (screen >= 0)
        SelectPopup(fDialog, kScreenItem, screen + 1);
}

std::int32_t TTSL_PropertiesDialog::ScreenOfEntry(std::int32_t entry) const
{
    if (entry == 0)
        return -2;
    if (entry == m_UnknownEntry)
        return entry;
    return entry - 1;
}

void TTSL_PropertiesDialog::ShowScreening(bool enable, const TPDF_PageScreenInfo& screening, const TPDF_TintList* tints)
{
    const std::int32_t screen = screening.GetScreenID();
    if (screen == -2 || screen == -1)
    {
        SelectScreenEntry(screen);
        ADMW_EnableItem(fDialog, kScreenItem, enable, false);
        ADMW_EnableItem(fDialog, kCalibrationItem, false, false);
        if (screen == -2 && m_EditedPage.GetScreenID() >= 0)
            SelectPopup(fDialog, kCalibrationItem, m_EditedPage.GetCalibrationID());
        else
            ClearPopup(fDialog, kCalibrationItem);
        if (m_AnglesTable)
            m_AnglesTable->Update(tints, nullptr);
    }
    else if (screen < 0)
    {
        GLIB_LogMessage(GLIB_LOG_ERROR, ("Screen index contains bad value : " + std::to_string(screen)).c_str(),
                        "TTSL_PropertiesDialog", __LINE__);
        return;
    }
    else
    {
        ADMW_EnableItem(fDialog, kScreenItem, enable, false);
        SelectScreenEntry(screen);
        SelectPopup(fDialog, kCalibrationItem, screening.GetCalibrationID());
        ADMW_EnableItem(fDialog, kCalibrationItem, enable && ScreenSystemAt(screen).GetOverwriteCalibration(), false);
        if (m_AnglesTable)
            m_AnglesTable->Update(tints, &screening);
    }

    // Entry 0 names the page's own screen while groups are shown.
    std::string first = ScreeningString(12097);
    const std::int32_t pageScreen = m_EditedPage.GetScreenID();
    if (GetSelection().GetNumGroups() > 0 && pageScreen != -2)
    {
        if (pageScreen == -1)
            first = WithDetail(ScreeningString(12100), ScreeningString(12098));
        else if (pageScreen >= 0)
            first = WithDetail(ScreeningString(12100), TSIF_GetScreenSystemDisplayName(pageScreen));
    }
    ADMListRef list = ListOf(fDialog, kScreenItem);
    if (ADMEntryRef entry = ADM_ListIndexEntry(list, 0))
    {
        ADM_EntrySetText(entry, first.c_str());
        if (ADM_ListGetActiveEntry(list) == entry)
            ADMW_SetItemText(fDialog, kScreenItem, first.c_str());
    }
}

void TTSL_PropertiesDialog::UpdateControls()
{
    if (!fDialog)
        return;
    static constexpr std::int32_t kScreeningItems[] = {kScreenLabelItem, kScreenItem, kCalibrationLabelItem,
                                                       kCalibrationItem};
    const HOST_Word document = XCHG_AVCall12();
    if (!document || !XCHG_AVCall49(document))
    {
        EnableApplyRevert(false);
        ADMW_EnableItem(fDialog, kApplyToAllItem, false, false);
        for (std::int32_t item : kScreeningItems)
            ADMW_ShowItem(fDialog, item, false);
        for (std::int32_t item : {kPageLabelItem, kGroupLabelItem, kObjectCountItem})
            ADMW_ShowItem(fDialog, item, false);
        if (m_AnglesTable)
            m_AnglesTable->Hide();
        if (m_Swatch && m_Swatch->GetItemRef())
            ADM_ItemShow(m_Swatch->GetItemRef(), false);
        ADM_DialogUpdate(fDialog);
        return;
    }

    const TPDF_SelectionList selection = GetSelection();
    const bool groups = selection.GetNumGroups() > 0;
    ADMW_ShowItem(fDialog, kPageLabelItem, !groups);
    ADMW_ShowItem(fDialog, kGroupLabelItem, groups);
    ADMW_ShowItem(fDialog, kObjectCountItem, groups);
    if (m_Swatch && m_Swatch->GetItemRef())
        ADM_ItemShow(m_Swatch->GetItemRef(), groups);
    for (std::int32_t item : kScreeningItems)
        ADMW_ShowItem(fDialog, item, true);
    if (m_AnglesTable)
        m_AnglesTable->Show();

    if (groups)
    {
        const std::uint32_t group = selection.GetSelectedGroup();
        const TSIF_ObjectSpec spec = selection.GetGroupObjectSpec(group);
        const bool screenable = spec.IsScreenableKind();
        ADMW_SetItemText(fDialog, kGroupLabelItem,
                         TTSL_FormatGroupLabel(selection.GetNumObjectsInGroup(group), spec.GetKind()).c_str());
        if (m_Swatch)
        {
            ADM_RGBColor color;
            TRPR_CompositeColorantTints(spec.GetColorants(), GetColorantColors(), color);
            m_Swatch->SetColor(color, std::string());
        }
        if (!screenable)
        {
            ADMW_EnableItem(fDialog, kScreenItem, false, false);
            ADMW_EnableItem(fDialog, kCalibrationItem, false, false);
        }
        ShowScreening(screenable, spec.GetScreens(), &spec.GetColorants());
    }
    else
    {
        const std::string label = SameScreening(m_EditedPage, m_AppliedPage)
                                      ? ScreeningString(12099)
                                      : WithDetail(ScreeningString(12099), ScreeningString(12101));
        ADMW_SetItemText(fDialog, kPageLabelItem, label.c_str());
        ShowScreening(true, m_EditedPage, nullptr);
    }
    ADM_DialogUpdate(fDialog);
}

void TTSL_PropertiesDialog::OnItemChanged(std::int32_t item)
{
    bool changed = false;
    switch (item)
    {
    case kApplyItem:
        ApplyChanges();
        EnableApplyRevert(false);
        break;
    case kRevertItem:
        RevertChanges();
        EnableApplyRevert(false);
        UpdateApplyToAll();
        break;
    case kApplyToAllItem:
        ApplyToAllGroups();
        GetDispatcher().Send(TTSL_ApplyPropertiesMsg());
        EnableApplyRevert(false);
        ADMW_EnableItem(fDialog, kApplyToAllItem, false, false);
        break;
    case kScreenItem: {
        const std::int32_t entry = ADMW_GetSelectedListEntry(fDialog, kScreenItem);
        if (entry < 0 || entry == m_UnknownEntry)
            break;
        const std::int32_t screen = ScreenOfEntry(entry);
        if (screen == GetCurrentScreening().GetScreenID())
            break;
        SetScreen(screen);
        changed = true;
        break;
    }
    case kCalibrationItem: {
        const std::int32_t calibration = ADMW_GetSelectedListEntry(fDialog, kCalibrationItem);
        if (calibration < 0 || calibration == GetCurrentScreening().GetCalibrationID())
            break;
        const std::string name = TSIF_GetCalibrationName(calibration);
        if (name == kAutoCalibration)
        {
            ADMW_AlertNote(ADMW_FormatResourceString(12110, name.c_str()).c_str());
            break;
        }
        SetCalibration(calibration);
        changed = true;
        break;
    }
    default:
        break;
    }
    if (changed)
        MarkChanged();
    UpdateControls();
}

void TTSL_PropertiesDialog::OnTableChanged()
{
    if (!m_AnglesTable)
        return;
    const TPDF_PageScreenInfo current = GetCurrentScreening();
    const std::int32_t screen = current.GetScreenID();
    // Without a screen system the table shows no template column.
    if (screen < 0)
        return;
    const std::vector<std::int32_t> shown = m_AnglesTable->GetAssignment();
    const std::vector<std::int32_t> assigned = current.GetAngles();
    if (shown == assigned)
        return;
    bool processChanged = false;
    for (std::size_t i = 0; i < m_ColorantNames.size() && !processChanged; ++i)
    {
        const std::int32_t a = i < shown.size() ? shown[i] : -1;
        const std::int32_t b = i < assigned.size() ? assigned[i] : -1;
        processChanged = a != b && IsProcessColorantName(m_ColorantNames[i]);
    }
    if (ScreenSystemAt(screen).GetReassignAngles() || !processChanged)
    {
        StoreCurrentScreening(TPDF_PageScreenInfo(screen, current.GetCalibrationID(), shown));
        MarkChanged();
        return;
    }
    UpdateControls();
    ADMW_AlertNote(ScreeningString(12102).c_str());
}

void TTSL_PropertiesDialog::ApplyChanges()
{
    if (GetSelection().GetNumGroups() > 0)
    {
        GetDispatcher().Send(TTSL_ApplyPropertiesMsg());
        return;
    }
    GetDispatcher().Send(TTSL_ApplyPageScreenMsg(m_EditedPage));
    m_AppliedPage = m_EditedPage;
}

void TTSL_PropertiesDialog::RevertChanges()
{
    if (GetSelection().GetNumGroups() > 0)
    {
        GetDispatcher().Send(TTSL_RevertPropertiesMsg(static_cast<std::int32_t>(GetSelection().GetSelectedGroup())));
        return;
    }
    m_EditedPage = m_AppliedPage;
}

bool TTSL_PropertiesDialog::AskApplyChanges()
{
    if (!HasChanges())
        return true;
    if (ADMW_AskWarningID(GetSelection().GetNumGroups() > 0 ? 12109 : 12108))
        ApplyChanges();
    else
        RevertChanges();
    return true;
}

void TTSL_PropertiesDialog::OnClose() { GetDispatcher().Send(TTSL_PropertiesEditorCloseMsg()); }

void TTSL_PropertiesDialog::DrawGroupEntry(std::int32_t group, const ADM_Rect& rect, ADMDrawerRef drawer, bool selected)
{
    const TPDF_SelectionList selection = GetSelection();
    if (group < 0 || static_cast<std::uint32_t>(group) >= selection.GetNumGroups() ||
        selection.GetNumObjectsInGroup(static_cast<std::uint32_t>(group)) == 0)
        return;
    const TSIF_ObjectSpec spec = selection.GetGroupObjectSpec(static_cast<std::uint32_t>(group));
    const TPDF_TintList& tints = spec.GetColorants();
    const std::vector<CPDF_Color>& colors = GetColorantColors();
    switch (spec.GetKind())
    {
    case 1:
        TSHR_DrawTextSwatch(tints, colors, rect, drawer, selected);
        break;
    case 3:
        TSHR_DrawGradientSwatch(tints, colors, rect, drawer, selected);
        break;
    case 2:
        TSHR_DrawPictureSwatch(3650, rect, drawer);
        break;
    case 4:
        TSHR_DrawPictureSwatch(3654, rect, drawer);
        break;
    case 5:
        TSHR_DrawPictureSwatch(3653, rect, drawer);
        break;
    case 6:
        TSHR_DrawPictureSwatch(3651, rect, drawer);
        break;
    case 7:
        TSHR_DrawPictureSwatch(3652, rect, drawer);
        break;
    default:
        TSHR_DrawDiscSwatch(tints, colors, rect, drawer, selected);
        break;
    }
}
