#include "TRPR/TRPR_PropertiesDialog.h"

#include "ADMT/ADMT_GridClass.h"
#include "ADMW/ADMW_3StateCheckBox.h"
#include "ADMW/ADMW_SwatchButton.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TRPR/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/TRPR_ObjectColorsTable.h"
#include "TRPR/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/TRPR_PropertiesTexts.h"
#include "TRPR/TRPR_RevertPropertiesMsg.h"
#include "TRPR/TRPR_TrapColorsTable.h"
#include "TRPR/TRPR_TrapDirSwatchButton.h"
#include "TRPR/TRPR_TrapSetResources.h"
#include "TRPR/TRPR_TrapTintCell.h"
#include "TRPR/TRPR_Utils.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr std::uint32_t kViewerBit = 1;
constexpr std::uint32_t kEditorBit = 2;
constexpr std::uint32_t kAdvancedEditorBit = 4;
constexpr double kPropertyTolerance = 0.00001;
constexpr const char* kVisibleKey = "Visible";

std::string PropertyString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

// -1 "not set" shows nothing, -2 "mixed" shows "*", anything else the number.
void SetNumberItem(ADMDialogRef dialog, std::int32_t item, double value)
{
    if (value == -1.0)
        ADMW_SetItemText(dialog, item, "");
    else if (value == -2.0)
        ADMW_SetItemText(dialog, item, PropertyString(10333).c_str());
    else
    {
        ADMW_SetItemFloatValue(dialog, item, static_cast<float>(value));
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        ADMW_SetItemText(dialog, item, text);
    }
}

// -1 and -2 leave no entry chosen (an empty text); else the entry.
void SetPopupItem(ADMDialogRef dialog, std::int32_t item, std::int32_t value)
{
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog, item));
    if (value < 0)
    {
        if (ADMEntryRef active = ADM_ListGetActiveEntry(list))
            ADM_EntryActivate(active, false);
        ADMW_SetItemText(dialog, item, "");
        return;
    }
    ADMW_SelectListEntry(dialog, item, value);
}

ADM_RGBColor CompositeOf(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors)
{
    ADM_RGBColor rgb;
    TRPR_CompositeColorantTints(tints, colors, rgb);
    return rgb;
}

bool HasSetEntryOfUse(const TPDF_TintList& list, std::size_t index, bool approximate)
{
    if (index >= list.size() || (list[index].m_Flags & 1) == 0)
        return false;
    const std::int32_t use = list[index].m_Kind;
    return approximate ? (use == 1 || use == 3) : use == 2;
}

const std::int32_t kGroupItems[] = {2115, 2120, 2121, 2122, 2123, 2126, 2127, 2128, 2129, 2130, 2131, 2132,
                                    2133, 2134, 2135, 2136, 2137, 2138, 2139, 2140};
}  // namespace

TRPR_PropertiesDialog::TRPR_PropertiesDialog(std::uint32_t toolMode)
    : TSHR_PropertiesDialog(toolMode), m_Details(static_cast<const GLOB_Doc*>(nullptr)),
      m_Defaults(static_cast<const GLOB_Doc*>(nullptr))
{
    TRPR_RegisterPropertiesDialog();
}

TRPR_PropertiesDialog::~TRPR_PropertiesDialog()
{
    DestroyDialog();
}

bool TRPR_PropertiesDialog::IsEditable() const { return (GetMode() & (kEditorBit | kAdvancedEditorBit)) != 0; }

std::int32_t TRPR_PropertiesDialog::GetGroupListId() { return kGroupListItem; }
std::string TRPR_PropertiesDialog::GetSettingsName() { return "Props"; }

std::int32_t TRPR_PropertiesDialog::Init()
{
    TSHR_PropertiesDialog::Init();
    const bool editable = IsEditable();
    if (!editable)
        ADM_DialogSetText(fDialog, PropertyString(10285).c_str());
    m_Swatch1 = std::make_unique<ADMW_SwatchButton>(GetItem(kSwatch1Item));
    m_TrapSwatch = std::make_unique<TRPR_TrapDirSwatchButton>(GetItem(kTrapSwatchItem));
    m_Swatch2 = std::make_unique<ADMW_SwatchButton>(GetItem(kSwatch2Item));
    ADMT_RegisterGridClass();
    m_ObjectTable = std::make_unique<TRPR_ObjectColorsTable>(fDialog, ADM_ItemGetBoundsRect(GetItem(kObjectTableItem)));
    m_ObjectTable->Create();
    m_TrapTable = std::make_unique<TRPR_TrapColorsTable>(fDialog, ADM_ItemGetBoundsRect(GetItem(kTrapTableItem)),
                                                         kTrapTableItem, 2144, editable, this);
    m_TrapTable->Create();
    // Large system fonts: the columns grow with the dialog.
    if (ADM_ItemGetBoundsRect(GetItem(kSwatch1Item)).left > 207)
        for (ADMT_Table* table : {static_cast<ADMT_Table*>(m_ObjectTable.get()), static_cast<ADMT_Table*>(m_TrapTable.get())})
            for (std::int32_t column = 0; column < table->GetColumnCount(); ++column)
                table->SetColumnWidth(column, table->GetColumnWidth(column) * 7 / 6);
    m_Overprint = std::make_unique<ADMW_3StateCheckBox>(GetItem(kOverprintItem));
    m_MiteredCorners = std::make_unique<ADMW_3StateCheckBox>(GetItem(kMiteredCornersItem));
    m_ClippedChokes = std::make_unique<ADMW_3StateCheckBox>(GetItem(kClippedChokesItem));
    for (std::int32_t item : {kWidthItem, kHeightItem})
    {
        ADMW_SetItemFloatRange(fDialog, item, 0.03f, 15.0f, 3, false);
        ADMW_SetItemUnits(fDialog, item);
    }
    ADMW_SetItemFloatRange(fDialog, kMiterLimitItem, 1.0f, 100.0f, 0, false);
    ADM_ItemSetUnits(GetItem(kMiterLimitItem), kADMNoUnits);
    ADMListRef trimming = ADM_ItemGetList(GetItem(kTrimmingItem));
    for (int i = 0; i <= 1; ++i)
        ADM_EntrySetText(ADM_ListInsertEntry(trimming, i), TRPR_TrapShapingStyleText(i).c_str());
    ADMListRef joins = ADM_ItemGetList(GetItem(kLineJoinItem));
    for (int i = 0; i <= 2; ++i)
        ADM_EntrySetText(ADM_ListInsertEntry(joins, i), TRPR_LineJoinText(i).c_str());
    ADMW_EnableItem(fDialog, kGroupFrame, false, false);
    HideGroupItems();
    if (!editable)
    {
        m_TrapSwatch->SetEnabled(false);
        for (std::int32_t item = 2127; item <= 2140; ++item)
            if (GetItem(item))
                ADMW_EnableItem(fDialog, item, false, false);
    }
    EnableApplyRevert(false, false);
    SetCancelItemID(kEditCancelItem);
    SetDefaultItemID(kApplyItem);
    return 0;
}

void TRPR_PropertiesDialog::Destroy()
{
    const bool hadTables = m_ObjectTable || m_TrapTable;
    m_ObjectTable.reset();
    m_TrapTable.reset();
    if (hadTables)
        ADMT_UnregisterGridClass();
    m_Swatch1.reset();
    m_TrapSwatch.reset();
    m_Swatch2.reset();
    m_Overprint.reset();
    m_MiteredCorners.reset();
    m_ClippedChokes.reset();
}

void TRPR_PropertiesDialog::WritePlacement(const GLOB_Object& dict)
{
    TSHR_PropertiesDialog::WritePlacement(dict);
    dict.PutBoolean(kVisibleKey, m_Visible);
}

void TRPR_PropertiesDialog::ReadPlacement(const GLOB_Object& dict)
{
    TSHR_PropertiesDialog::ReadPlacement(dict);
    if (!dict.IsEmpty() && dict.GetType() == GLOB_TypeDict)
        m_Visible = dict.GetBoolean(std::string(kVisibleKey), true);
}

void TRPR_PropertiesDialog::SetPageColorants(const TPDF_ColorantDetails& details, const std::vector<std::string>& names,
                                             const std::vector<CPDF_Color>& colors)
{
    if (colors.size() != GetColorantColors().size())
        SetSelection(TPDF_SelectionList(), true, -1);
    m_Details = details;
    SetColorants(details.GetTrapOrder(), names, colors);
}

void TRPR_PropertiesDialog::SetColorants(const std::vector<std::string>& trapOrder,
                                         const std::vector<std::string>& names, const std::vector<CPDF_Color>& colors)
{
    m_TrapOrder = trapOrder;
    m_ColorantNames = names;
    SetColorantColors(colors);
    if (m_ObjectTable)
        m_ObjectTable->FillRows(trapOrder, names, colors);
    if (m_TrapTable)
        m_TrapTable->FillRows(trapOrder, names, colors);
    EnableApplyRevert(false, false);
    UpdateControls();
}

void TRPR_PropertiesDialog::SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group)
{
    if (askFirst && !AskApplyChanges())
        return;
    TSHR_PropertiesDialog::SetSelection(selection, false, group);
    const TPDF_SelectionList edited = GetSelection();
    if (fDialog)
        ADMW_SetItemText(fDialog, kSummaryItem,
                         TRPR_FormatSelectionSummary(edited.GetNumObjects(), edited.GetNumTraps(),
                                                     edited.GetNumBoundaries())
                             .c_str());
    EnableApplyRevert(false, false);
}

void TRPR_PropertiesDialog::EnableApplyRevert(bool apply, bool revert)
{
    if (!fDialog)
        return;
    ADMW_EnableItem(fDialog, kApplyItem, apply, false);
    ADMW_EnableItem(fDialog, kRevertItem, revert, false);
}

void TRPR_PropertiesDialog::HideGroupItems()
{
    for (ADMW_SwatchButton* swatch : {m_Swatch1.get(), static_cast<ADMW_SwatchButton*>(m_TrapSwatch.get()), m_Swatch2.get()})
        if (swatch && swatch->GetItemRef())
            ADM_ItemShow(swatch->GetItemRef(), false);
    if (m_ObjectTable)
        m_ObjectTable->Hide();
    if (m_TrapTable)
        m_TrapTable->Hide();
    for (std::int32_t item : kGroupItems)
        if (GetItem(item))
            ADMW_ShowItem(fDialog, item, false);
}

std::string TRPR_PropertiesDialog::DensityText(const TPDF_TintList& tints, bool forced) const
{
    if (tints.empty())
        return std::string();
    // The densities of the colorants mixed: -1.7 log10(1 - t (1 - 10^(-0.6 d))) summed.
    double density = 0;
    for (std::size_t i = 0; i < tints.size() && i < m_ColorantNames.size(); ++i)
    {
        if ((tints[i].m_Flags & 1) == 0 || !m_Details.HasColorant(m_ColorantNames[i]))
            continue;
        const double d = m_Details.FindColorant(m_ColorantNames[i]).GetNeutralDensity();
        const double t = std::clamp(tints[i].m_Tint, 0.0, 1.0);
        density += -1.7 * std::log10(1.0 - t * (1.0 - std::pow(10.0, -0.6 * d)));
    }
    if (!(density > 0) && !forced)
        return std::string();
    char text[32];
    std::snprintf(text, sizeof text, PropertyString(10324).c_str(), density);
    return text;
}

void TRPR_PropertiesDialog::UpdateControls()
{
    if (!fDialog)
        return;
    const TPDF_SelectionList selection = GetSelection();
    if (selection.GetNumGroups() == 0)
        HideGroupItems();
    else
    {
        const std::uint32_t group = selection.GetSelectedGroup();
        if (selection.GetNumObjectsInGroup(group) > 0)
            ShowObjectGroup(group);
        else
            ShowTrapGroup(group);
    }
    ADM_DialogSetUpdateEnabled(fDialog, true);
}

void TRPR_PropertiesDialog::ShowObjectGroup(std::uint32_t group)
{
    HideGroupItems();
    TPDF_SelectionList selection = GetSelection();
    const TSIF_ObjectSpec spec = selection.GetGroupObjectSpec(group);
    std::int32_t kind = 0;
    TPDF_TintList color;
    selection.GetGroupTypeAndColor(group, kind, color);
    const TPDF_TintList& tints = spec.GetColorants();
    ADMW_SetItemText(fDialog, kCaptionItem,
                     TRPR_FormatObjectGroupCaption(selection.GetNumObjectsInGroup(group), kind).c_str());
    m_Swatch1->SetColor(CompositeOf(tints, GetColorantColors()), std::string());
    ADM_ItemShow(m_Swatch1->GetItemRef(), true);
    ADMW_SetItemText(fDialog, kDensity1Item, DensityText(tints, true).c_str());
    m_ObjectTable->ShowTints(m_ColorantNames, tints);
    m_ObjectTable->Show();
    if (selection.GroupHasOp(group))
    {
        m_Overprint->SetState(std::clamp(spec.GetMode(), 0, 2));
        ADMW_EnableItem(fDialog, kOverprintItem, IsEditable() || (GetMode() & kViewerBit) != 0, false);
    }
    else
    {
        m_Overprint->SetState(0);
        ADMW_EnableItem(fDialog, kOverprintItem, false, false);
    }
    for (std::int32_t item : {kCaptionItem, 2120, kDensity1Item, kOverprintItem})
        ADMW_ShowItem(fDialog, item, true);
}

void TRPR_PropertiesDialog::ShowTrapGroup(std::uint32_t group)
{
    HideGroupItems();
    TPDF_SelectionList selection = GetSelection();
    std::int32_t traps = 0, borders = 0;
    selection.GetGroupTrapCounts(group, &traps, &borders);
    ADMW_SetItemText(fDialog, kCaptionItem, TRPR_FormatSelectionSummary(0, traps, borders).c_str());
    const TPDF_TrapMark merged = selection.GetGroupTrapMark(group);
    if (borders > 0)
    {
        m_Record = TPDF_TrapMark();
        m_Record.m_Colors = merged.GetColors();
    }
    else
        m_Record = merged;
    TPDF_TintList side1, side2;
    selection.GetGroupBoundaryColors(group, side1, side2, false);
    const std::vector<CPDF_Color>& colors = GetColorantColors();
    m_Swatch1->SetColor(CompositeOf(side1, colors), std::string());
    m_Swatch2->SetColor(CompositeOf(side2, colors), std::string());
    m_TrapSwatch->SetColor(CompositeOf(m_Record.m_Colors, colors), std::string());
    const std::int32_t direction =
        m_Record.m_Kind == 1 ? 1 : m_Record.m_Kind == 2 ? 0 : m_Record.m_Direction;
    m_TrapSwatch->SetDirectionAndCycle(direction, true);
    for (ADMW_SwatchButton* swatch : {m_Swatch1.get(), static_cast<ADMW_SwatchButton*>(m_TrapSwatch.get()), m_Swatch2.get()})
        ADM_ItemShow(swatch->GetItemRef(), true);
    ADMW_SetItemText(fDialog, kTrapDensityItem, DensityText(m_Record.m_Colors, direction != 5).c_str());
    ADMW_SetItemText(fDialog, kDensity1Item, DensityText(side1, true).c_str());
    ADMW_SetItemText(fDialog, kDensity2Item, DensityText(side2, true).c_str());
    m_TrapTable->ShowTints(m_ColorantNames, m_Record.m_Colors, side1, side2);
    m_TrapTable->Show();
    SetNumberItem(fDialog, kWidthItem, m_Record.m_Width);
    SetNumberItem(fDialog, kHeightItem, m_Record.m_Height);
    SetPopupItem(fDialog, kTrimmingItem,
                 m_Record.m_TrapShaping == 3 ? -1 : m_Record.m_TrapShaping == 4 ? -2 : m_Record.m_TrapShaping);
    SetPopupItem(fDialog, kLineJoinItem, m_Record.m_LineJoin == 4 ? -1 : m_Record.m_LineJoin == 5 ? -2 : m_Record.m_LineJoin);
    SetNumberItem(fDialog, kMiterLimitItem, m_Record.m_LineJoin == 5 ? -2.0 : m_Record.m_MiterLimit);
    m_MiteredCorners->SetState(m_Record.m_MiteredCorners >= 3 ? 0 : m_Record.m_MiteredCorners);
    m_ClippedChokes->SetState(m_Record.m_ClippedChokes >= 3 ? 0 : m_Record.m_ClippedChokes);
    for (std::int32_t item : kGroupItems)
        if (item != kOverprintItem && GetItem(item))
            ADMW_ShowItem(fDialog, item, true);
    if (IsEditable())
    {
        const bool advanced = (GetMode() & kAdvancedEditorBit) != 0;
        for (std::int32_t item = 2127; item <= 2131; ++item)
            ADMW_EnableItem(fDialog, item, true, false);
        for (std::int32_t item : {2132, 2133, 2134, 2135, 2138, 2139, 2140})
            ADMW_EnableItem(fDialog, item, advanced, false);
        const bool miter = advanced && m_Record.m_LineJoin == 0;
        ADMW_EnableItem(fDialog, 2136, miter, false);
        ADMW_EnableItem(fDialog, kMiterLimitItem, miter, false);
    }
}

void TRPR_PropertiesDialog::ApplyTrapRecord(const TPDF_TrapMark& mark)
{
    TPDF_SelectionList& selection = EditedSelection();
    selection.ApplyTrapPropertiesToGroup(selection.GetSelectedGroup(), mark);
    std::int32_t traps = 0, borders = 0;
    selection.GetGroupTrapCounts(selection.GetSelectedGroup(), &traps, &borders);
    EnableApplyRevert(mark.Validate(borders == 0), true);
}

void TRPR_PropertiesDialog::OnItemChanged(std::int32_t item)
{
    TPDF_SelectionList& selection = EditedSelection();
    const std::uint32_t group = selection.GetSelectedGroup();
    switch (item)
    {
    case kApplyItem:
        if (selection.GetNumObjectsInGroup(group) == 0 && !ValidateTrapGroup(group))
            return;
        GetDispatcher().Send(TRPR_ApplyPropertiesMsg());
        EnableApplyRevert(false, false);
        return;
    case kRevertItem:
        GetDispatcher().Send(TRPR_RevertPropertiesMsg(static_cast<std::int32_t>(group)));
        EnableApplyRevert(false, false);
        return;
    case kOverprintItem: {
        TSIF_ObjectSpec spec = selection.GetGroupObjectSpec(group);
        if ((GetMode() & (kEditorBit | kAdvancedEditorBit)) == 0)
        {
            m_Overprint->SetState(std::clamp(spec.GetMode(), 0, 2));  // the viewer shows only
            return;
        }
        const std::int32_t state = m_Overprint->GetState();
        if (state == spec.GetMode())
            return;
        spec.SetMode(state);
        selection.ApplyObjectPropertiesToGroup(group, spec);
        EnableApplyRevert(true, true);
        return;
    }
    case kWidthItem:
    case kHeightItem:
    case kMiterLimitItem: {
        const double value = ADMW_GetItemFloatValue(fDialog, item);
        double& field = item == kWidthItem ? m_Record.m_Width : item == kHeightItem ? m_Record.m_Height : m_Record.m_MiterLimit;
        bool changed = false;
        if (std::fabs(value - field) > kPropertyTolerance)
        {
            field = value;
            changed = true;
        }
        if (item == kWidthItem && std::fabs(m_Record.m_Height - m_Record.m_Width) > kPropertyTolerance)
        {
            m_Record.m_Height = m_Record.m_Width;
            SetNumberItem(fDialog, kHeightItem, m_Record.m_Height);
            changed = true;
        }
        if (changed)
            ApplyTrapRecord(m_Record);
        return;
    }
    case kTrimmingItem:
    case kLineJoinItem: {
        const std::int32_t chosen = ADMW_GetSelectedListEntry(fDialog, item);
        std::int32_t& field = item == kTrimmingItem ? m_Record.m_TrapShaping : m_Record.m_LineJoin;
        if (chosen < 0 || chosen == field)
            return;
        field = chosen;
        if (item == kLineJoinItem)
        {
            const bool miter = (GetMode() & kAdvancedEditorBit) != 0 && chosen == 0;
            ADMW_EnableItem(fDialog, 2136, miter, false);
            ADMW_EnableItem(fDialog, kMiterLimitItem, miter, false);
        }
        ApplyTrapRecord(m_Record);
        return;
    }
    case kMiteredCornersItem:
    case kClippedChokesItem: {
        const std::int32_t state = (item == kMiteredCornersItem ? m_MiteredCorners : m_ClippedChokes)->GetState();
        std::int32_t& field = item == kMiteredCornersItem ? m_Record.m_MiteredCorners : m_Record.m_ClippedChokes;
        if (state == field)
            return;
        field = state;
        ApplyTrapRecord(m_Record);
        return;
    }
    case kTrapSwatchItem:
        if (m_TrapSwatch->GetDirection() != m_Record.m_Direction)
        {
            m_Record.m_Direction = m_TrapSwatch->GetDirection();
            ApplyTrapRecord(m_Record);
        }
        return;
    default:
        return;
    }
}

void TRPR_PropertiesDialog::OnClose() { GetDispatcher().Send(TRPR_PropertiesEditorCloseMsg()); }

bool TRPR_PropertiesDialog::AskApplyChanges()
{
    if (!HasChanges())
        return true;
    if (ADMW_AskWarningID(10335))
    {
        TPDF_SelectionList selection = GetSelection();
        const std::uint32_t group = selection.GetSelectedGroup();
        if (selection.GetNumObjectsInGroup(group) == 0 && !ValidateTrapGroup(group))
            return false;
        GetDispatcher().Send(TRPR_ApplyPropertiesMsg());
    }
    else
        GetDispatcher().Send(TRPR_RevertPropertiesMsg(static_cast<std::int32_t>(GetSelection().GetSelectedGroup())));
    return true;
}

bool TRPR_PropertiesDialog::AcceptValue(std::int32_t row, std::int32_t column, const std::string& text)
{
    if (column > TRPR_TrapColorsTable::kSide2Column)
    {
        GLIB_LogMessage(GLIB_LOG_FATAL, ("Invalid column: " + std::to_string(column)).c_str(), "TRPR_PropertiesDialog",
                        __LINE__);
        return false;
    }
    if (column != TRPR_TrapColorsTable::kTrapColumn || row < 0 || !m_TrapTable)
        return false;
    const std::vector<std::string>& rows = m_TrapTable->GetRowNames();
    if (static_cast<std::size_t>(row) >= rows.size())
        return false;
    const auto found = std::find(m_ColorantNames.begin(), m_ColorantNames.end(), rows[static_cast<std::size_t>(row)]);
    const auto index = static_cast<std::size_t>(found - m_ColorantNames.begin());
    TPDF_TintList side1, side2;
    TPDF_SelectionList selection = GetSelection();
    selection.GetGroupBoundaryColors(selection.GetSelectedGroup(), side1, side2, false);
    TRPR_TrapTintContext context;
    context.sidesHaveSetEntry = HasSetEntryOfUse(side1, index, false) || HasSetEntryOfUse(side2, index, false);
    context.sidesHaveApproxEntry = HasSetEntryOfUse(side1, index, true) || HasSetEntryOfUse(side2, index, true);
    context.groupOneSided = false;
    context.trapEntryMixed = index < m_Record.m_Colors.size() && m_Record.m_Colors[index].m_Kind == TPDF_TintKindMixed;
    std::string shown = text;
    if (!TRPR_ValidateTrapTintText(context, shown))
        return false;
    if (index < m_Record.m_Colors.size() && shown != PropertyString(10333))
    {
        m_Record.m_Colors[index] = TRPR_ParseTintCell(shown, m_Record.m_Colors[index]);
        ApplyTrapRecord(m_Record);
        m_TrapSwatch->SetColor(CompositeOf(m_Record.m_Colors, GetColorantColors()), std::string());
        ADMW_SetItemText(fDialog, kTrapDensityItem, DensityText(m_Record.m_Colors, true).c_str());
    }
    return true;
}

void TRPR_PropertiesDialog::OnEditBegin(std::int32_t, std::int32_t) { SetDefaultItemID(kEditDefaultItem); }
void TRPR_PropertiesDialog::OnEditEnd(std::int32_t, std::int32_t) { SetDefaultItemID(kApplyItem); }

void TRPR_PropertiesDialog::OnCellChanged(std::int32_t row, std::int32_t column)
{
    if (!m_TrapTable || column != TRPR_TrapColorsTable::kTrapColumn || row < 0)
        return;
    const std::vector<std::string>& rows = m_TrapTable->GetRowNames();
    if (static_cast<std::size_t>(row) >= rows.size())
        return;
    const auto found = std::find(m_ColorantNames.begin(), m_ColorantNames.end(), rows[static_cast<std::size_t>(row)]);
    const auto index = static_cast<std::size_t>(found - m_ColorantNames.begin());
    if (index < m_Record.m_Colors.size())
        m_TrapTable->SetCellText(row, column, TRPR_FormatPropertyValue(m_Record.m_Colors[index], false));
}

bool TRPR_PropertiesDialog::CanChangeGroup()
{
    const TPDF_SelectionList selection = GetSelection();
    const std::uint32_t group = selection.GetSelectedGroup();
    return selection.GetNumGroups() == 0 || selection.GetNumObjectsInGroup(group) > 0 || ValidateTrapGroup(group);
}

bool TRPR_PropertiesDialog::ValidateTrapGroup(std::uint32_t group)
{
    const TPDF_SelectionList selection = GetSelection();
    if (group >= selection.GetNumGroups() || !selection.GroupHasChanges(group))
        return true;
    std::int32_t traps = 0, borders = 0;
    selection.GetGroupTrapCounts(group, &traps, &borders);
    std::vector<std::int32_t> failed;
    if (m_Record.Validate(borders == 0, &failed) || failed.empty())
        return true;
    const bool advanced = (GetMode() & kAdvancedEditorBit) != 0;
    std::string text;
    if (borders > 0)
        text += PropertyString(10348);
    text += PropertyString(10336);
    for (std::int32_t code : failed)
    {
        static constexpr std::int64_t kLines[] = {10337, 10338, 0, 10339, 10340, 10341, 10343, 10346, 10347, 10344, 10345};
        if (code < 0 || code > 10 || code == 2 || (code == 1 && borders == 0) || (code >= 5 && code <= 9 && !advanced))
            continue;
        text += PropertyString(kLines[code]);
    }
    ADMW_AlertError(text.c_str());
    return false;
}
