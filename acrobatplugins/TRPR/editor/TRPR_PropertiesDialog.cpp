#include "TRPR/editor/TRPR_PropertiesDialog.h"

#include "ADMT/ADMT_GridClass.h"
#include "ADMW/ADMW_3StateCheckBox.h"
#include "ADMW/ADMW_SwatchButton.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"
#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/editor/TRPR_ObjectColorsTable.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/editor/TRPR_PropertiesTexts.h"
#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"
#include "TRPR/editor/TRPR_TrapColorsTable.h"
#include "TRPR/editor/TRPR_TrapDirSwatchButton.h"
#include "TRPR/resources/TRPR_TrapSetResources.h"
#include "TRPR/editor/TRPR_TrapTintCell.h"
#include "TRPR/TRPR_Utils.h"
#include "TRPR/editor/TSHR_GroupEntryPainters.h"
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

constexpr std::int32_t kSymbolicFlag = 2;
constexpr std::int32_t kSetFlag = 1;

// Which side of the group's first boundary makes it one-sided: 1 or 2, 0 none.
int OneSidedSideOfFirstBoundary(const TPDF_SelectionList& selection, std::uint32_t group, const TPDF_TintList& side1,
                                const TPDF_TintList& side2)
{
    TPDF_BoundaryList traps, plain;
    selection.GetBoundariesOfGroup(group, &traps, &plain);
    const TPDF_BoundaryList& list = traps && !traps->empty() ? traps : plain;
    if (!list || list->empty())
        return 0;
    const TPDF_BoundaryID& first = list->front();
    auto hasSymbol = [](const TPDF_TintList& tints) {
        return std::any_of(tints.begin(), tints.end(),
                           [](const TPDF_TintRecord& e) { return e.m_Kind == 2 && (e.m_Flags & kSetFlag); });
    };
    if (first.GetSide1Count() == 1 && first.GetSide2Count() == 0 && hasSymbol(side1))
        return 1;
    if (first.GetSide2Count() == 1 && first.GetSide1Count() == 0 && hasSymbol(side2))
        return 2;
    return 0;
}

// Of the set side entries whose kind passes, the larger tint (a on a tie); null when neither.
const TPDF_TintRecord* LargerSetEntry(const TPDF_TintRecord& a, const TPDF_TintRecord& b, bool (*passes)(std::int32_t))
{
    const bool useA = (a.m_Flags & kSetFlag) && passes(a.m_Kind);
    const bool useB = (b.m_Flags & kSetFlag) && passes(b.m_Kind);
    if (useA && useB)
        return b.m_Tint > a.m_Tint ? &b : &a;
    return useA ? &a : useB ? &b : nullptr;
}

const std::int32_t kGroupItems[] = {2115, 2120, 2121, 2122, 2123, 2126, 2127, 2128, 2129, 2130, 2131, 2132,
                                    2133, 2134, 2135, 2136, 2137, 2138, 2139, 2140};
}  // namespace

TPDF_TintList TRPR_EffectiveTrapTints(const TPDF_TintList& side1, const TPDF_TintList& side2,
                                      const TPDF_TintList& trap, bool oneSided)
{
    const std::size_t count = std::max({side1.size(), side2.size(), trap.size()});
    TPDF_TintList result(count);
    const TPDF_TintRecord none{0, 0, 0};
    for (std::size_t i = 0; i < count; ++i)
    {
        const TPDF_TintRecord& a = i < side1.size() ? side1[i] : none;
        const TPDF_TintRecord& b = i < side2.size() ? side2[i] : none;
        const TPDF_TintRecord& t = i < trap.size() ? trap[i] : none;
        TPDF_TintRecord& out = result[i];
        if ((t.m_Flags & kSetFlag) && (t.m_Flags & kSymbolicFlag))
        {
            bool (*passes)(std::int32_t) = nullptr;
            if (t.m_Kind == 2)
                passes = [](std::int32_t kind) { return kind == 2; };
            else if (t.m_Kind == 1 || t.m_Kind == 3)
                passes = [](std::int32_t kind) { return kind == 1 || kind == 3; };
            else
            {
                GLIB_LogMessage(GLIB_LOG_FATAL, ("Unexpected ColorantUse " + std::to_string(t.m_Kind)).c_str(),
                                "TRPR_PropertiesDialog", __LINE__);
                continue;
            }
            const TPDF_TintRecord* chosen = oneSided ? &a : LargerSetEntry(a, b, passes);
            out = chosen ? *chosen : TPDF_TintRecord{0, 0, t.m_Kind};
            out.m_Flags |= kSymbolicFlag;
            if (!chosen || !(chosen->m_Flags & kSetFlag))
                out.m_Flags &= ~kSetFlag;
        }
        else if (t.m_Flags & kSetFlag)
            out = t;
        else if (oneSided)
        {
            out = a;
            if (a.m_Tint != 0)
                out.m_Flags |= kSymbolicFlag;
            else
                out.m_Flags &= ~kSetFlag;
        }
        else
        {
            const TPDF_TintRecord* chosen = LargerSetEntry(a, b, [](std::int32_t) { return true; });
            out = chosen ? *chosen : a;
        }
    }
    return result;
}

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

void TRPR_PropertiesDialog::SetDefaultTrapping(const TPDF_TrappingParameters& defaults)
{
    m_Defaults = TPDF_TrappingParameters(defaults.GetObject().CopyToDefaultDoc());
}

void TRPR_PropertiesDialog::ClearDisabledSizeFields()
{
    if (!fDialog)
        return;
    for (std::int32_t item : {kWidthItem, kHeightItem})
        if (!ADM_ItemIsEnabled(GetItem(item)))
            ADMW_SetItemText(fDialog, item, "");
}

void TRPR_PropertiesDialog::DrawGroupEntry(std::int32_t group, const ADM_Rect& rect, ADMDrawerRef drawer,
                                           bool selected)
{
    const TPDF_SelectionList selection = GetSelection();
    if (group < 0 || static_cast<std::uint32_t>(group) >= selection.GetNumGroups())
        return;
    const auto index = static_cast<std::uint32_t>(group);
    const std::vector<CPDF_Color>& colors = GetColorantColors();
    const ADM_Rect inner{rect.left + 10, rect.top + 2, rect.right - 2, rect.bottom - 2};
    if (selection.GetNumObjectsInGroup(index) > 0)
    {
        std::int32_t kind = 0;
        TPDF_TintList color;
        selection.GetGroupTypeAndColor(index, kind, color);
        const TPDF_TintList tints = selection.GetGroupObjectSpec(index).GetColorants();
        switch (kind)
        {
        case 0:
            TSHR_DrawDiscSwatch(tints, colors, rect, drawer, selected);
            return;
        case 1:  // a stroke: the outline of a box in the colour
            ADM_DrawerSetRGBColor(drawer, CompositeOf(tints, colors));
            ADM_DrawerDrawRect(drawer, inner);
            ADM_DrawerDrawRect(drawer, {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1});
            return;
        case 2:
            TSHR_DrawTextSwatch(tints, colors, rect, drawer, selected);
            return;
        case 5:
            TSHR_DrawGradientSwatch(tints, colors, rect, drawer, selected);
            return;
        default:
            break;
        }
        // A picture of the kind, and a square of the colour beside it.
        static constexpr std::int32_t kPictures[] = {0, 0, 0, 2270, 2271, 0, 2272, 2274, 2273, 2275, 2276, 2277, 2278};
        if (kind >= 3 && kind <= 12)
            TSHR_DrawPictureSwatch(kPictures[kind], rect, drawer);
        ADM_DrawerSetRGBColor(drawer, CompositeOf(tints, colors));
        ADM_DrawerFillRect(drawer, {inner.right - 10, inner.top, inner.right, inner.bottom});
        return;
    }
    // A trap group: its two side colours as halves, the trap between them.
    TPDF_TintList side1, side2;
    selection.GetGroupBoundaryColors(index, side1, side2, false);
    const TPDF_TintList trap =
        TRPR_EffectiveTrapTints(side1, side2, selection.GetGroupTrapMark(index).GetColors(), false);
    const std::int32_t middle = (inner.left + inner.right) / 2;
    ADM_DrawerSetRGBColor(drawer, CompositeOf(side1, colors));
    ADM_DrawerFillRect(drawer, {inner.left, inner.top, middle - 2, inner.bottom});
    ADM_DrawerSetRGBColor(drawer, CompositeOf(trap, colors));
    ADM_DrawerFillRect(drawer, {middle - 2, inner.top, middle + 2, inner.bottom});
    ADM_DrawerSetRGBColor(drawer, CompositeOf(side2, colors));
    ADM_DrawerFillRect(drawer, {middle + 2, inner.top, inner.right, inner.bottom});
}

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
    // Whether the operator left the editor shown or hid it.
    if (fDialog)
        m_Visible = ADM_DialogIsVisible(fDialog);
    dict.PutBoolean(kVisibleKey, m_Visible);
}

void TRPR_PropertiesDialog::ReadPlacement(const GLOB_Object& dict)
{
    TSHR_PropertiesDialog::ReadPlacement(dict);
    if (!dict.IsEmpty() && dict.GetType() == GLOB_TypeDict)
        m_Visible = dict.GetBoolean(std::string(kVisibleKey), true);
    if (fDialog)
        ADM_DialogShow(fDialog, m_Visible);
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
    // The colorants with a tint and a known density; a tint outside 0..1
    // (a damaged mark) counts as not set.
    std::vector<double> densities, values;
    for (std::size_t i = 0; i < tints.size() && i < m_ColorantNames.size(); ++i)
    {
        const double t = tints[i].m_Tint;
        if ((tints[i].m_Flags & 1) == 0 || !(t >= 0.0 && t <= 1.0) || !m_Details.HasColorant(m_ColorantNames[i]))
            continue;
        densities.push_back(m_Details.FindColorant(m_ColorantNames[i]).GetNeutralDensity());
        values.push_back(t);
    }
    const double density = TPDF_ColorDensity(CPDF_Color(densities), CPDF_Color(values));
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
    // A one-sided group shows its one side as side 1.
    const int oneSide = OneSidedSideOfFirstBoundary(selection, group, side1, side2);
    m_OneSided = oneSide != 0;
    m_Exchanged = oneSide == 2;
    if (m_Exchanged)
    {
        side1 = side2;
        side2.assign(side1.size(), TPDF_TintRecord{0, 0, 0});
    }
    m_Side1 = side1;
    m_Side2 = side2;
    const std::vector<CPDF_Color>& colors = GetColorantColors();
    m_Swatch1->SetColor(CompositeOf(side1, colors), std::string());
    m_Swatch2->SetColor(CompositeOf(side2, colors), std::string());
    const std::int32_t direction =
        m_Record.m_Kind == 1 ? 1 : m_Record.m_Kind == 2 ? 0 : m_Record.m_Direction;
    m_TrapSwatch->SetDirectionAndCycle(direction, !m_OneSided);
    for (ADMW_SwatchButton* swatch : {m_Swatch1.get(), static_cast<ADMW_SwatchButton*>(m_TrapSwatch.get()), m_Swatch2.get()})
        ADM_ItemShow(swatch->GetItemRef(), swatch != m_Swatch2.get() || !m_OneSided);
    ShowTrapTints();
    ADMW_SetItemText(fDialog, kDensity1Item, DensityText(side1, true).c_str());
    ADMW_SetItemText(fDialog, kDensity2Item, m_OneSided ? "" : DensityText(side2, true).c_str());
    m_TrapTable->Show();
    SetNumberItem(fDialog, kWidthItem, m_Record.m_Width);
    SetNumberItem(fDialog, kHeightItem, m_Record.m_Height);
    const std::int32_t shaping = m_OneSided || m_Record.m_TrapShaping == 3 ? -1
                                 : m_Record.m_TrapShaping == 4             ? -2
                                                                           : m_Record.m_TrapShaping;
    const std::int32_t join = m_OneSided || m_Record.m_LineJoin == 4 ? -1
                              : m_Record.m_LineJoin == 5             ? -2
                                                                     : m_Record.m_LineJoin;
    SetPopupItem(fDialog, kTrimmingItem, shaping);
    SetPopupItem(fDialog, kLineJoinItem, join);
    SetNumberItem(fDialog, kMiterLimitItem, m_OneSided ? -1.0 : join == -2 ? -2.0 : m_Record.m_MiterLimit);
    m_MiteredCorners->SetState(m_OneSided || m_Record.m_MiteredCorners >= 3 ? 0 : m_Record.m_MiteredCorners);
    m_ClippedChokes->SetState(m_OneSided || m_Record.m_ClippedChokes >= 3 ? 0 : m_Record.m_ClippedChokes);
    for (std::int32_t item : kGroupItems)
        if (item != kOverprintItem && GetItem(item))
            ADMW_ShowItem(fDialog, item, true);
    if (IsEditable())
    {
        const bool advanced = (GetMode() & kAdvancedEditorBit) != 0 && !m_OneSided;
        for (std::int32_t item = 2127; item <= 2131; ++item)
            ADMW_EnableItem(fDialog, item, true, false);
        for (std::int32_t item : {2132, 2133, 2134, 2135, 2138, 2139, 2140})
            ADMW_EnableItem(fDialog, item, advanced, false);
        const bool miter = advanced && join == 0;
        ADMW_EnableItem(fDialog, 2136, miter, false);
        ADMW_EnableItem(fDialog, kMiterLimitItem, miter, false);
    }
}

// The trap swatch, trap density and colour table of the effective trap tints.
void TRPR_PropertiesDialog::ShowTrapTints()
{
    const TPDF_TintList trap = TRPR_EffectiveTrapTints(m_Side1, m_Side2, m_Record.m_Colors, m_OneSided);
    m_TrapSwatch->SetColor(CompositeOf(trap, GetColorantColors()), std::string());
    ADMW_SetItemText(fDialog, kTrapDensityItem, DensityText(trap, m_TrapSwatch->GetDirection() != 5).c_str());
    m_TrapTable->ShowTints(m_ColorantNames, trap, m_Side1, m_Side2);
}

// The operator clicked the trap-direction swatch, which has cycled.
void TRPR_PropertiesDialog::TrapDirectionChanged()
{
    TPDF_SelectionList& selection = EditedSelection();
    std::int32_t traps = 0, borders = 0;
    selection.GetGroupTrapCounts(selection.GetSelectedGroup(), &traps, &borders);
    const TPDF_TintList trap = TRPR_EffectiveTrapTints(m_Side1, m_Side2, m_Record.m_Colors, m_OneSided);
    const bool recomputed = trap != m_Record.m_Colors;
    m_Record.m_Colors = trap;
    const std::int32_t direction = m_TrapSwatch->GetDirection();
    if (m_OneSided)
    {
        m_Record.m_Kind = direction == 0 ? 2 : 1;
        m_Record.m_Direction = direction == 0 ? (m_Exchanged ? 0 : 1) : (m_Exchanged ? 1 : 0);
    }
    else
        m_Record.m_Direction = direction;
    const std::int32_t marker = m_TrapSwatch->GetMarker();
    if ((recomputed && borders > 0) || marker == 1 || marker == 2)
    {
        m_Record.m_Width = m_Defaults.GetTrapWidth();
        m_Record.m_Height = m_Defaults.GetTrapHeight();
        m_Record.m_TrapShaping = m_Defaults.GetTrapShaping();
        m_Record.m_LineJoin = m_Defaults.GetLineJoinStyle();
        m_Record.m_MiterLimit = m_Defaults.GetMiterLimit();
        m_Record.m_MiteredCorners = m_Defaults.GetMiterCorners3Color() ? 1 : 0;
        m_Record.m_ClippedChokes = m_Defaults.GetClippedChoke3Color() ? 1 : 0;
    }
    // The basic editor cannot set these: they take fixed values.
    if ((GetMode() & kEditorBit) != 0 && (GetMode() & kAdvancedEditorBit) == 0)
    {
        if (m_Record.m_TrapShaping == 3 || m_Record.m_TrapShaping == 4)
            m_Record.m_TrapShaping = 0;
        if (m_Record.m_LineJoin == 4 || m_Record.m_LineJoin == 5)
            m_Record.m_LineJoin = 2;
        if (m_Record.m_MiterLimit == -1.0 || m_Record.m_MiterLimit == -2.0)
            m_Record.m_MiterLimit = 5.0;
        if (m_Record.m_MiteredCorners == 2 || m_Record.m_MiteredCorners == 3)
            m_Record.m_MiteredCorners = 0;
        if (m_Record.m_ClippedChokes == 2 || m_Record.m_ClippedChokes == 3)
            m_Record.m_ClippedChokes = 0;
    }
    const TPDF_TrapMark record = m_Record;
    ApplyTrapRecord(record);  // Apply by the lenient check, Revert on
    ShowTrapGroup(selection.GetSelectedGroup());
    m_Record = record;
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
        TrapDirectionChanged();
        return;
    default:
        return;
    }
}

void TRPR_PropertiesDialog::Notify(ADMNotifierRef notifier)
{
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (fDialog && item && ADM_ItemGetID(item) == kWidthItem)
    {
        if (ADM_NotifierIsNotifierType(notifier, "ADM Intermediate Changed Notifier"))
            ADMW_SetItemText(fDialog, kHeightItem, ADMW_GetItemText(fDialog, kWidthItem).c_str());
        else if (ADM_NotifierIsNotifierType(notifier, "ADM Number Out Of Bounds Notifier"))
        {
            ADM_ItemSetFloatValue(GetItem(kHeightItem), ADM_ItemGetFloatValue(item));
            ADMW_SetItemText(fDialog, kHeightItem, ADMW_GetItemText(fDialog, kWidthItem).c_str());
            TSHR_PropertiesDialog::Notify(notifier);
            if (CanEdit(1))
                OnItemChanged(kWidthItem);
            return;
        }
    }
    TSHR_PropertiesDialog::Notify(notifier);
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
    context.groupOneSided = TRPR_GroupHasOneSidedBoundary(selection, selection.GetSelectedGroup());
    context.trapEntryMixed = index < m_Record.m_Colors.size() && m_Record.m_Colors[index].m_Kind == TPDF_TintKindMixed;
    std::string shown = text;
    if (!TRPR_ValidateTrapTintText(context, shown))
        return false;
    if (index < m_Record.m_Colors.size() && shown != PropertyString(10333))
    {
        m_Record.m_Colors[index] = TRPR_ParseTintCell(shown, m_Record.m_Colors[index]);
        // Symbolic and unset entries take their colour from the sides.
        const TPDF_TintList effective = TRPR_EffectiveTrapTints(m_Side1, m_Side2, m_Record.m_Colors, m_OneSided);
        if (effective != m_Record.m_Colors)
            m_Record.m_Colors = effective;
        ApplyTrapRecord(m_Record);
        m_TrapSwatch->SetColor(CompositeOf(effective, GetColorantColors()), std::string());
        ADMW_SetItemText(fDialog, kTrapDensityItem, DensityText(effective, true).c_str());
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
