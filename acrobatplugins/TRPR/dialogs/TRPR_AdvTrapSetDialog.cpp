#include "TRPR/dialogs/TRPR_AdvTrapSetDialog.h"

#include "ADMT/ADMT_GridClass.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TRPR/TRPR_Utils.h"

#include <cmath>
#include <functional>
#include <utility>

namespace
{
constexpr double kAdvEqualTolerance = 0.00001;

enum class FieldKind
{
    kNumber,   // shown as stored
    kPercent,  // shown times 100
    kInteger,
    kChoice,
    kBox
};

enum class FieldUnits
{
    kNone,
    kApp,    // the plug-in's unit setting
    kPoints  // always points
};

// One item of a panel and the parameter behind it.
struct AdvField
{
    std::int32_t item;
    std::int32_t panel;
    FieldKind kind;
    float low;  // the range as the dialog shows it
    float high;
    std::int32_t decimals;
    FieldUnits units;
    std::function<double(const TPDF_TrappingParameters&)> get;
    std::function<void(TPDF_TrappingParameters&, double)> set;
    std::string (*choiceText)(int);
};

#define ADV_NUMBER(getter, setter)                                                                                     \
    [](const TPDF_TrappingParameters& p) { return static_cast<double>(p.getter()); },                                 \
        [](TPDF_TrappingParameters& p, double v) { p.setter(v); }
#define ADV_INT(getter, setter)                                                                                        \
    [](const TPDF_TrappingParameters& p) { return static_cast<double>(p.getter()); },                                 \
        [](TPDF_TrappingParameters& p, double v) { p.setter(static_cast<std::int32_t>(v)); }
#define ADV_BOOL(getter, setter)                                                                                       \
    [](const TPDF_TrappingParameters& p) { return p.getter() ? 1.0 : 0.0; },                                           \
        [](TPDF_TrappingParameters& p, double v) { p.setter(v != 0); }

const std::vector<AdvField>& AdvFields()
{
    using K = FieldKind;
    using U = FieldUnits;
    static const std::vector<AdvField> fields = {
        {1912, TRPR_kPanelGeneral, K::kNumber, 0.03f, 15.0f, 3, U::kApp, ADV_NUMBER(GetTrapWidth, SetTrapWidth), nullptr},
        {1913, TRPR_kPanelGeneral, K::kNumber, 0.03f, 15.0f, 3, U::kApp, ADV_NUMBER(GetTrapHeight, SetTrapHeight),
         nullptr},
        {1916, TRPR_kPanelGeneral, K::kNumber, 0, 10, 3, U::kNone,
         ADV_NUMBER(GetCommonDensityLimit, SetCommonDensityLimit), nullptr},
        {1919, TRPR_kPanelGeneral, K::kPercent, 0, 100, 1, U::kNone,
         ADV_NUMBER(GetSlidingTrapLimit, SetSlidingTrapLimit), nullptr},
        {1923, TRPR_kPanelGeometry, K::kChoice, 0, 1, 0, U::kNone, ADV_INT(GetTrapShaping, SetTrapShaping),
         &TRPR_TrapShapingStyleText},
        {1925, TRPR_kPanelGeometry, K::kChoice, 0, 2, 0, U::kNone, ADV_INT(GetLineJoinStyle, SetLineJoinStyle),
         &TRPR_LineJoinText},
        {1927, TRPR_kPanelGeometry, K::kNumber, 1, 100, 0, U::kNone, ADV_NUMBER(GetMiterLimit, SetMiterLimit), nullptr},
        {1928, TRPR_kPanelGeometry, K::kBox, 0, 1, 0, U::kNone, ADV_BOOL(GetMiterCorners3Color, SetMiterCorners3Color),
         nullptr},
        {1929, TRPR_kPanelGeometry, K::kBox, 0, 1, 0, U::kNone, ADV_BOOL(GetClippedChoke3Color, SetClippedChoke3Color),
         nullptr},
        {1932, TRPR_kPanelBlack, K::kPercent, 1, 1000, 1, U::kNone, ADV_NUMBER(GetBlackWidthScaling, SetBlackWidthScaling),
         nullptr},
        {1936, TRPR_kPanelBlack, K::kPercent, 1, 100, 1, U::kNone, ADV_NUMBER(GetBlackColorLimit, SetBlackColorLimit),
         nullptr},
        {1938, TRPR_kPanelBlack, K::kBox, 0, 1, 0, U::kNone, ADV_BOOL(GetBlackFillOverprint, SetBlackFillOverprint),
         nullptr},
        {1939, TRPR_kPanelBlack, K::kBox, 0, 1, 0, U::kNone, ADV_BOOL(GetBlackBitmapOverprint, SetBlackBitmapOverprint),
         nullptr},
        {1941, TRPR_kPanelSmallText, K::kPercent, 0, 1000, 1, U::kNone,
         ADV_NUMBER(GetSmallFontTrapScaling, SetSmallFontTrapScaling), nullptr},
        {1944, TRPR_kPanelSmallText, K::kNumber, 0, 1000, 1, U::kPoints,
         ADV_NUMBER(GetSmallFontSizeLimit, SetSmallFontSizeLimit), nullptr},
        {1948, TRPR_kPanelSmallText, K::kNumber, 0, 1000, 1, U::kPoints,
         ADV_NUMBER(GetBlackFontSizeOverprintLimit, SetBlackFontSizeOverprintLimit), nullptr},
        {1950, TRPR_kPanelImages, K::kBox, 0, 1, 0, U::kNone,
         ADV_BOOL(GetImageToObjectTrapping, SetImageToObjectTrapping), nullptr},
        {1951, TRPR_kPanelImages, K::kBox, 0, 1, 0, U::kNone,
         ADV_BOOL(GetImageToImageTrapping, SetImageToImageTrapping), nullptr},
        {1953, TRPR_kPanelImages, K::kChoice, 0, 3, 0, U::kNone, ADV_INT(GetImageTrapPlacement, SetImageTrapPlacement),
         &TRPR_ImageTrapPlacementText},
        {1955, TRPR_kPanelImages, K::kInteger, 10, 1000, 0, U::kNone, ADV_INT(GetImageResolution, SetImageResolution),
         nullptr},
        {1958, TRPR_kPanelImages, K::kChoice, 0, 2, 0, U::kNone, ADV_INT(GetBitmapTrapping, SetBitmapTrapping),
         &TRPR_BitmapTrappingOptionText},
        {1963, TRPR_kPanelInks, K::kPercent, 0, 101, 2, U::kNone, ADV_NUMBER(GetStepLimitAbsolute, SetStepLimitAbsolute),
         nullptr},
        {1981, TRPR_kPanelThinLines, K::kNumber, 0, 100, 1, U::kNone,
         ADV_NUMBER(GetLineSplitFactor, SetLineSplitFactor), nullptr},
        {1986, TRPR_kPanelThinLines, K::kNumber, 0, 100, 1, U::kPoints,
         ADV_NUMBER(GetBlackStrokeWidthOverprintLimit, SetBlackStrokeWidthOverprintLimit), nullptr},
    };
    return fields;
}

#undef ADV_NUMBER
#undef ADV_INT
#undef ADV_BOOL

const AdvField* FindAdvField(std::int32_t item)
{
    for (const AdvField& field : AdvFields())
        if (field.item == item)
            return &field;
    return nullptr;
}

// The item numbers each panel shows.
std::pair<std::int32_t, std::int32_t> PanelRange(std::int32_t panel)
{
    static const std::pair<std::int32_t, std::int32_t> ranges[] = {
        {1910, 1921}, {1922, 1930}, {1931, 1939}, {1940, 1949}, {1950, 1958}, {1960, 1967}, {1980, 1987}};
    return ranges[panel];
}

// Set while the operator types into the width field (process-wide).
bool gTypingAdvWidth = false;

void AdvWidthNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    auto* base = static_cast<BaseADMDialog*>(ADM_DialogGetUserData(ADM_ItemGetDialog(item)));
    if (auto* dialog = dynamic_cast<TRPR_AdvTrapSetDialog*>(base))
        dialog->OnWidthNotify(item, notifier);
    else
        ADM_ItemDefaultNotify(item, notifier);
}

bool ValidPanel(std::int32_t panel) { return panel >= 0 && panel < TRPR_kPanelCount; }

void FatalPanel(std::int32_t panel)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, ("Invalid trap parameters panel: " + std::to_string(panel)).c_str(),
                    "TRPR_AdvTrapSetDialog", __LINE__);
}
}  // namespace

// --- the panel list ---
void iTRPR_AdvTrapSetPanelList::Notify(ADMNotifierRef notifier)
{
    BaseADMItem::Notify(notifier);
    if (!ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    ADMListRef list = ADM_ItemGetList(fItem);
    ADMEntryRef active = ADM_ListGetActiveEntry(list);
    if (!active)
        return;
    for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)
        if (ADM_ListIndexEntry(list, i) == active)
            m_Dialog.OnPanelPicked(i);
}

// --- the dialog ---
TRPR_AdvTrapSetDialog::TRPR_AdvTrapSetDialog(const std::string& settingsName) : TRPR_ModalTrapSetDialog(settingsName)
{
}

TRPR_AdvTrapSetDialog::~TRPR_AdvTrapSetDialog()
{
    m_InksTable.reset();
    m_PanelList.reset();
}

std::string TRPR_AdvTrapSetDialog::GetDialogName() { return "VAXO:AdvTrapSetDialog"; }
std::int32_t TRPR_AdvTrapSetDialog::GetResourceID() { return kResourceID; }

void TRPR_AdvTrapSetDialog::InitItems()
{
    ADMItemRef placeholder = GetItem(kListPlaceholder);
    const ADM_Rect listBounds = placeholder ? ADM_ItemGetBoundsRect(placeholder) : ADM_Rect{};
    if (placeholder)
        ADM_DialogDestroyItem(fDialog, placeholder);
    ADMItemRef list = ADM_DialogCreateItem(fDialog, kPanelList, kADMListBoxType, listBounds, nullptr, nullptr);
    if (!list || !ADM_ItemGetList(list))
        GLIB_LogMessage(GLIB_LOG_FATAL, "Failed to create advanced trap set listbox", "TRPR_AdvTrapSetDialog",
                        __LINE__);
    ADM_ItemSetItemStyle(list, 8);
    ADMListRef entries = ADM_ItemGetList(list);
    for (std::int32_t panel = 0; panel < TRPR_kPanelCount; ++panel)
    {
        ADMEntryRef entry = ADM_ListInsertEntry(entries, panel);
        ADM_EntrySetText(entry, TRPR_AdvTrapSetPanelText(panel).c_str());
    }
    ADMEntryRef current = ADM_ListIndexEntry(entries, m_Panel);
    ADM_EntrySelect(current, true);
    ADM_EntryActivate(current, true);
    m_PanelList = std::make_unique<iTRPR_AdvTrapSetPanelList>(list, *this);

    if (ADMItemRef area = GetItem(kPanelPlaceholder))
    {
        m_PanelArea = ADM_ItemGetBoundsRect(area);
        ADM_DialogDestroyItem(fDialog, area);
    }

    for (const AdvField& field : AdvFields())
    {
        ADMItemRef item = GetItem(field.item);
        if (!item)
            continue;
        if (field.kind == FieldKind::kChoice)
        {
            ADMListRef choices = ADM_ItemGetList(item);
            for (std::int32_t i = static_cast<std::int32_t>(field.low); i <= static_cast<std::int32_t>(field.high); ++i)
                ADM_EntrySetText(ADM_ListInsertEntry(choices, i), field.choiceText(i).c_str());
        }
        else if (field.kind != FieldKind::kBox)
        {
            const bool percent = field.kind == FieldKind::kPercent;
            const float scale = percent ? 100.0f : 1.0f;
            ADMW_SetItemFloatRange(fDialog, field.item, field.low / scale, field.high / scale, field.decimals, percent);
            if (field.units == FieldUnits::kApp)
                ADMW_SetItemUnits(fDialog, field.item);
            else if (field.units == FieldUnits::kPoints)
                ADM_ItemSetUnits(item, kADMPointUnits);
            else if (!percent)
                ADM_ItemSetUnits(item, kADMNoUnits);
        }
    }
    ADM_ItemSetNotifyProc(GetItem(1912), &AdvWidthNotifyProc);
    // The trap shape is the advanced editor's to change; elsewhere it is shown only.
    for (std::int32_t item = 1922; item <= 1930; ++item)
        if (GetItem(item))
            ADMW_EnableItem(fDialog, item, IsAdvancedEditor(), false);
    ADMW_EnableItem(fDialog, kUpItem, false, false);
    ADMW_EnableItem(fDialog, kDownItem, false, false);
    ADMW_EnableItem(fDialog, kColorantOrderLabel, false, false);

    if (!m_InksTable)
    {
        ADMT_RegisterGridClass();
        ADMItemRef tableArea = GetItem(kInksTablePlaceholder);
        const ADM_Rect bounds = tableArea ? ADM_ItemGetBoundsRect(tableArea) : ADM_Rect{};
        m_InksTable = std::make_unique<TRPR_AdvTrapSetInksTable>(fDialog, bounds, this);
        m_InksTable->Create();
    }
    for (std::int32_t panel = 0; panel < TRPR_kPanelCount; ++panel)
        ShowPanel(panel, panel == m_Panel);
    m_Initialised = true;
}

void TRPR_AdvTrapSetDialog::OnClose()
{
    m_PanelList.reset();
    if (m_InksTable)
    {
        m_InksTable.reset();
        ADMT_UnregisterGridClass();
    }
    m_Initialised = false;
}

void TRPR_AdvTrapSetDialog::ShowPanel(std::int32_t panel, bool show)
{
    if (!ValidPanel(panel))
    {
        FatalPanel(panel);
        return;
    }
    const auto [first, last] = PanelRange(panel);
    for (std::int32_t item = first; item <= last; ++item)
        if (item != kInksTablePlaceholder && GetItem(item))
            ADMW_ShowItem(fDialog, item, show);
    if (panel == TRPR_kPanelInks && m_InksTable)
    {
        if (show)
            m_InksTable->Show();
        else
            m_InksTable->Hide();
    }
}

void TRPR_AdvTrapSetDialog::SelectPanel(std::int32_t panel)
{
    if (panel == m_Panel)
        return;
    if (m_Panel == TRPR_kPanelInks && m_InksTable)
        m_InksTable->StoreToParameters(GetTrappingInfo());
    ShowPanel(m_Panel, false);
    ShowPanel(panel, true);
    m_Panel = panel;
    UpdateCommonItems();
}

bool TRPR_AdvTrapSetDialog::IsInksEditValid()
{
    return !(m_Panel == TRPR_kPanelInks && m_InksTable && !m_InksTable->IsEditSettled());
}

void TRPR_AdvTrapSetDialog::OnPanelPicked(std::int32_t index)
{
    std::int32_t requested = index;
    if (m_Panel == TRPR_kPanelInks && requested != TRPR_kPanelInks && !IsInksEditValid())
    {
        ADMListRef list = ADM_ItemGetList(GetItem(kPanelList));
        ADM_EntrySelect(ADM_ListIndexEntry(list, index), false);
        ADMEntryRef inks = ADM_ListIndexEntry(list, TRPR_kPanelInks);
        ADM_EntrySelect(inks, true);
        ADM_EntryActivate(inks, true);
        requested = TRPR_kPanelInks;
    }
    SelectPanel(requested);
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);
}

void TRPR_AdvTrapSetDialog::UpdateItems()
{
    if (!ValidPanel(m_Panel))
    {
        FatalPanel(m_Panel);
        return;
    }
    const TPDF_TrappingParameters parameters = GetWorkingParameters();
    for (const AdvField& field : AdvFields())
    {
        if (field.panel != m_Panel || !GetItem(field.item))
            continue;
        const double value = field.get(parameters);
        switch (field.kind)
        {
        case FieldKind::kBox:
            ADMW_SetItemBooleanValue(fDialog, field.item, value != 0);
            break;
        case FieldKind::kChoice:
            ADMW_SelectListEntry(fDialog, field.item, static_cast<std::int32_t>(value));
            break;
        case FieldKind::kInteger:
            ADMW_SetItemIntValue(fDialog, field.item, static_cast<std::int32_t>(value));
            break;
        case FieldKind::kPercent:
            ADMW_SetItemFloatValue(fDialog, field.item, static_cast<float>(value * 100.0));
            break;
        case FieldKind::kNumber:
            ADMW_SetItemFloatValue(fDialog, field.item, static_cast<float>(value));
            break;
        }
    }
    if (m_Panel == TRPR_kPanelGeometry)
        UpdateMiterLimit();
    else if (m_Panel == TRPR_kPanelInks && m_InksTable)
        m_InksTable->LoadFromParameters(GetTrappingInfo());
}

void TRPR_AdvTrapSetDialog::UpdateMiterLimit()
{
    ADMW_EnableItem(fDialog, 1927,
                    IsAdvancedEditor() && ADMW_GetSelectedListEntry(fDialog, 1925) == 0, true);
}

bool TRPR_AdvTrapSetDialog::ApplyItem(std::int32_t item)
{
    const AdvField* field = FindAdvField(item);
    if (!field)
        return false;
    TPDF_TrappingParameters parameters = GetWorkingParameters();
    const double current = field->get(parameters);
    double value = 0;
    bool changed = false;
    switch (field->kind)
    {
    case FieldKind::kBox:
        value = ADMW_GetItemBooleanValue(fDialog, item) ? 1 : 0;
        changed = value != current;
        break;
    case FieldKind::kChoice:
        value = ADMW_GetSelectedListEntry(fDialog, item);
        changed = value >= 0 && value != current;
        break;
    case FieldKind::kInteger:
        value = ADMW_GetItemIntValue(fDialog, item);
        changed = value != current;
        break;
    case FieldKind::kPercent:
        value = ADMW_GetItemFloatValue(fDialog, item) / 100.0;
        changed = std::fabs(value - current) > kAdvEqualTolerance;
        break;
    case FieldKind::kNumber:
        value = ADMW_GetItemFloatValue(fDialog, item);
        changed = std::fabs(value - current) > kAdvEqualTolerance;
        break;
    }
    if (changed)
        field->set(parameters, value);
    return changed;
}

bool TRPR_AdvTrapSetDialog::OnItemChanged(std::int32_t item)
{
    if (m_Panel == TRPR_kPanelInks && !IsInksEditValid())
        return false;
    bool changed = false;
    switch (item)
    {
    case kProcessPlanItem:
    case kLoadItem:
    case kSaveItem:
    case kSwitchItem:
    case kOKItem:
    case kCancelItem:
        if (m_Panel == TRPR_kPanelInks && m_InksTable)
            m_InksTable->StoreToParameters(GetTrappingInfo());
        break;
    case 1912: {
        // The width carries the height along, as in the simple dialog.
        changed = ApplyItem(1912);
        TPDF_TrappingParameters parameters = GetWorkingParameters();
        const double width = parameters.GetTrapWidth();
        if (std::fabs(ADMW_GetItemFloatValue(fDialog, 1913) - width) > kAdvEqualTolerance)
        {
            ADMW_SetItemFloatValue(fDialog, 1913, static_cast<float>(width));
            if (std::fabs(parameters.GetTrapHeight() - width) > kAdvEqualTolerance)
            {
                parameters.SetTrapHeight(width);
                changed = true;
            }
        }
        break;
    }
    case 1925:
        changed = ApplyItem(1925);
        if (changed)
            UpdateMiterLimit();
        break;
    case 1936:
        changed = ApplyItem(1936);
        if (changed)
        {
            TPDF_TrappingParameters parameters = GetWorkingParameters();
            parameters.SetOpacityColorLimit(parameters.GetBlackColorLimit());
        }
        break;
    case kUpItem:
        StepInk(-1);
        return true;
    case kDownItem:
        StepInk(1);
        return true;
    default:
        changed = ApplyItem(item);
        break;
    }
    gTypingAdvWidth = false;
    if (changed)
        MarkModified();
    return true;
}

void TRPR_AdvTrapSetDialog::OnWidthNotify(ADMItemRef item, ADMNotifierRef notifier)
{
    if (ADM_NotifierIsNotifierType(notifier, "ADM Text Selection Change Notification"))
        gTypingAdvWidth = true;
    else if (ADM_NotifierIsNotifierType(notifier, "ADM Intermediate Changed Notifier") && gTypingAdvWidth)
    {
        char text[32];
        ADM_ItemGetText(item, text, sizeof text);
        ADM_ItemSetText(GetItem(1913), text);
    }
    else if (ADM_NotifierIsNotifierType(notifier, "ADM Number Out Of Bounds Notifier"))
    {
        ADMItemRef height = GetItem(1913);
        ADM_ItemSetFloatValue(height, ADM_ItemGetFloatValue(item));
        ADM_SendNotification(fDialog, height, kADMUserChangedNotifier);
        gTypingAdvWidth = false;
    }
    ADM_ItemDefaultNotify(item, notifier);
}

void TRPR_AdvTrapSetDialog::StepInk(std::int32_t step)
{
    if (!m_InksTable)
        return;
    const std::int32_t row = m_InksTable->GetSelectedRow();
    const std::int32_t target = row + step;
    if (row < 0 || target < 0 || target >= m_InksTable->GetRowCount())
    {
        UpdateArrows(row);
        return;
    }
    const TPDF_TrappingInfo info = GetTrappingInfo();
    m_InksTable->StoreToParameters(info);
    TPDF_ColorantDetails details = info.GetTrappingDetails();
    std::vector<std::string> order = details.GetTrapOrder();
    std::swap(order[static_cast<std::size_t>(row)], order[static_cast<std::size_t>(target)]);
    details.SetTrapOrder(order);
    m_InksTable->LoadFromParameters(info);
    m_InksTable->SetSelectedRow(target);
    UpdateArrows(target);
    MarkModified();
}

void TRPR_AdvTrapSetDialog::UpdateArrows(std::int32_t row)
{
    const std::int32_t count = m_InksTable ? m_InksTable->GetRowCount() : 0;
    const bool up = row > 0;
    const bool down = row >= 0 && row < count - 1;
    ADMW_EnableItem(fDialog, kUpItem, up, true);
    ADMW_EnableItem(fDialog, kDownItem, down, true);
    ADMW_EnableItem(fDialog, kColorantOrderLabel, up || down, true);
}

// --- the inks table's callbacks ---
bool TRPR_AdvTrapSetDialog::AcceptValue(std::int32_t, std::int32_t column, const std::string& text)
{
    std::string shown = text;
    double low = 0, high = 0;
    bool percent = false;
    if (!TRPR_AdvTrapSetInksTable::CheckCellText(column, shown, low, high, percent))
    {
        if (column != TRPR_AdvTrapSetInksTable::kColorantColumn)
            TRPR_ShowRangeError(low, high, percent);
        return false;
    }
    m_AcceptedText = shown;
    return true;
}

void TRPR_AdvTrapSetDialog::OnCaretRow(std::int32_t row) { UpdateArrows(row); }

void TRPR_AdvTrapSetDialog::OnCellChanged(std::int32_t row, std::int32_t column)
{
    // The cell takes its column's format ("0.5" shows as "0.500").
    if (m_InksTable && column >= TRPR_AdvTrapSetInksTable::kDensityColumn &&
        column <= TRPR_AdvTrapSetInksTable::kScalingColumn && !m_AcceptedText.empty())
        m_InksTable->SetCellText(row, column, m_AcceptedText);
}

void TRPR_AdvTrapSetDialog::OnEditBegin(std::int32_t, std::int32_t)
{
    ADMW_ResetResourceContext();
    m_AcceptedText.clear();
    SetDefaultItemID(kEditDefaultItem);
    SetCancelItemID(kEditCancelItem);
}

void TRPR_AdvTrapSetDialog::OnEditEnd(std::int32_t row, std::int32_t column)
{
    ADMW_ResetResourceContext();
    // A header edit set the whole column: every row takes the format.
    if (row == -1 && m_InksTable && !m_AcceptedText.empty() &&
        (column == TRPR_AdvTrapSetInksTable::kStepLimitColumn || column == TRPR_AdvTrapSetInksTable::kScalingColumn))
        for (std::int32_t r = 0; r < m_InksTable->GetRowCount(); ++r)
            m_InksTable->SetCellText(r, column, m_AcceptedText);
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);
}

void TRPR_AdvTrapSetDialog::OnTableChanged() { MarkModified(); }
