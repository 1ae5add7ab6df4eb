#include "TRPR/dialogs/TRPR_SimpleTrapSetDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_ColorantZoneDetail.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr double kSimpleEqualTolerance = 0.00001;
constexpr const char* kThresholdsKey = "Thresholds";
constexpr const char* kTextSelectionChange = "ADM Text Selection Change Notification";
constexpr const char* kIntermediateChanged = "ADM Intermediate Changed Notifier";
constexpr const char* kNumberOutOfBounds = "ADM Number Out Of Bounds Notifier";

// Set while the operator types into the width field (process-wide).
bool gTypingWidth = false;

bool Differs(double a, double b) { return std::fabs(a - b) > kSimpleEqualTolerance; }

TRPR_SimpleTrapSetDialog* SimpleDialogOf(ADMItemRef item)
{
    auto* base = static_cast<BaseADMDialog*>(ADM_DialogGetUserData(ADM_ItemGetDialog(item)));
    return dynamic_cast<TRPR_SimpleTrapSetDialog*>(base);
}

void WidthNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    if (TRPR_SimpleTrapSetDialog* dialog = SimpleDialogOf(item))
        dialog->OnWidthNotify(item, notifier);
    else
        ADM_ItemDefaultNotify(item, notifier);
}

// The position number follows the slider while it is dragged.
void SliderNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    ADM_ItemDefaultNotify(item, notifier);
    ADMDialogRef dialog = ADM_ItemGetDialog(item);
    ADMItemRef position = ADM_DialogGetItem(dialog, TRPR_SimpleTrapSetDialog::kPositionItem);
    ADM_ItemSetIntValue(position, ADM_ItemGetIntValue(item));
    ADM_ItemInvalidate(position);
    ADM_ItemUpdate(position);
}

void SetSizeField(ADMDialogRef dialog, std::int32_t item)
{
    ADMW_SetItemFloatRange(dialog, item, 0.03f, 15.0f, 3, false);
    ADMW_SetItemUnits(dialog, item);
}
}  // namespace

TRPR_SimpleTrapSetDialog::TRPR_SimpleTrapSetDialog(const std::string& settingsName)
    : TRPR_ModalTrapSetDialog(settingsName)
{
}

std::string TRPR_SimpleTrapSetDialog::GetDialogName() { return "VAXO:SimpleTrapSetDialog"; }
std::int32_t TRPR_SimpleTrapSetDialog::GetResourceID() { return kResourceID; }

void TRPR_SimpleTrapSetDialog::InitItems()
{
    SetSizeField(fDialog, kWidthItem);
    SetSizeField(fDialog, kHeightItem);
    ADM_ItemSetNotifyProc(GetItem(kWidthItem), &WidthNotifyProc);
    const float count = static_cast<float>(m_Map.GetCount());
    ADMW_SetItemFloatRange(fDialog, kPositionItem, 1.0f, count, 0, false);
    ADM_ItemSetUnits(GetItem(kPositionItem), kADMNoUnits);
    ADMW_SetItemIntValue(fDialog, kPositionItem, m_LastPosition);
    ADMW_SetItemFloatRange(fDialog, kSliderItem, 1.0f, count, 0, false);
    ADMW_SetItemIntValue(fDialog, kSliderItem, m_LastPosition);
    ADM_ItemSetNotifyProc(GetItem(kSliderItem), &SliderNotifyProc);
}

void TRPR_SimpleTrapSetDialog::UpdateItems()
{
    const TPDF_TrappingParameters parameters = GetWorkingParameters();
    ADMW_SetItemFloatValue(fDialog, kWidthItem, static_cast<float>(parameters.GetTrapWidth()));
    ADMW_SetItemFloatValue(fDialog, kHeightItem, static_cast<float>(parameters.GetTrapHeight()));
    const std::int32_t position = m_Map.FindPosition(GetTrappingInfo());
    if (position < 0)
    {
        SetThresholdEnabled(false);
        return;
    }
    ADMW_SetItemIntValue(fDialog, kSliderItem, position);
    ADMW_SetItemIntValue(fDialog, kPositionItem, position);
    SetThresholdEnabled(true);
}

void TRPR_SimpleTrapSetDialog::SetThresholdEnabled(bool on)
{
    ADMW_SetItemBooleanValue(fDialog, kThresholdBox, on);
    for (std::int32_t item : {kThresholdLabel, kPositionItem, kSliderItem, kLowLabel, kHighLabel})
        ADMW_EnableItem(fDialog, item, on, false);
    ADMW_EnableItem(fDialog, kThresholdBox, !on, false);
}

bool TRPR_SimpleTrapSetDialog::ApplyItem(std::int32_t item)
{
    TPDF_TrappingParameters parameters = GetWorkingParameters();
    if (item == kWidthItem || item == kHeightItem)
    {
        const double value = ADMW_GetItemFloatValue(fDialog, item);
        const double current = item == kWidthItem ? parameters.GetTrapWidth() : parameters.GetTrapHeight();
        if (!Differs(value, current))
            return false;
        if (item == kWidthItem)
            parameters.SetTrapWidth(value);
        else
            parameters.SetTrapHeight(value);
        return true;
    }
    if (item == kSliderItem)
        return ApplySlider();
    return false;
}

bool TRPR_SimpleTrapSetDialog::ApplySlider()
{
    m_LastPosition = ADMW_GetItemIntValue(fDialog, kSliderItem);
    const TRPR_ThresholdMap::Entry entry = m_Map.GetEntry(m_LastPosition);
    TPDF_TrappingParameters parameters = GetWorkingParameters();
    bool changed = false;
    if (entry.commonDensityLimit != parameters.GetCommonDensityLimit())
    {
        parameters.SetCommonDensityLimit(entry.commonDensityLimit);
        changed = true;
    }
    const TPDF_ColorantDetails details = GetTrappingInfo().GetTrappingDetails();
    for (const std::string& name : details.GetTrapOrder())
    {
        const TPDF_ColorantZoneDetail old = parameters.GetColorantZoneDetails(name);
        if (old.GetStepLimit() == entry.stepLimit)
            continue;
        TPDF_ColorantZoneDetail replaced(entry.stepLimit, old.GetTrapColorScaling());
        if (old.HasTreatAsBlack())
            replaced.SetTreatAsBlack(old.GetTreatAsBlack());
        parameters.SetColorantZoneDetails(name, replaced);
        changed = true;
    }
    if (changed)
        parameters.UnifyDefaultStepLimit();
    return changed;
}

bool TRPR_SimpleTrapSetDialog::OnItemChanged(std::int32_t item)
{
    bool changed = false;
    switch (item)
    {
    case kWidthItem: {
        changed = ApplyItem(kWidthItem);
        TPDF_TrappingParameters parameters = GetWorkingParameters();
        const double width = parameters.GetTrapWidth();
        if (Differs(ADMW_GetItemFloatValue(fDialog, kHeightItem), width))
        {
            ADMW_SetItemFloatValue(fDialog, kHeightItem, static_cast<float>(width));
            ADM_ItemInvalidate(GetItem(kHeightItem));
            if (Differs(parameters.GetTrapHeight(), width))
            {
                parameters.SetTrapHeight(width);
                changed = true;
            }
        }
        break;
    }
    case kHeightItem:
    case kSliderItem:
        changed = ApplyItem(item);
        break;
    case kThresholdBox:
        if (ADMW_GetItemBooleanValue(fDialog, kThresholdBox))
        {
            SetThresholdEnabled(true);
            changed = ApplyItem(kSliderItem);
        }
        break;
    default:
        break;
    }
    gTypingWidth = false;
    if (changed)
        MarkModified();
    return true;
}

void TRPR_SimpleTrapSetDialog::OnWidthNotify(ADMItemRef item, ADMNotifierRef notifier)
{
    if (ADM_NotifierIsNotifierType(notifier, kTextSelectionChange))
        gTypingWidth = true;
    else if (ADM_NotifierIsNotifierType(notifier, kIntermediateChanged) && gTypingWidth)
    {
        char text[32];
        ADM_ItemGetText(item, text, sizeof text);
        ADM_ItemSetText(GetItem(kHeightItem), text);
    }
    else if (ADM_NotifierIsNotifierType(notifier, kNumberOutOfBounds))
    {
        ADMItemRef height = GetItem(kHeightItem);
        ADM_ItemSetFloatValue(height, ADM_ItemGetFloatValue(item));
        ADM_SendNotification(fDialog, height, kADMUserChangedNotifier);
        gTypingWidth = false;
    }
    ADM_ItemDefaultNotify(item, notifier);
}

void TRPR_SimpleTrapSetDialog::WriteOwnSettings(const GLOB_Object& dict)
{
    dict.PutCopied(kThresholdsKey, m_Map.ToArray());
}

void TRPR_SimpleTrapSetDialog::ReadOwnSettings(const GLOB_Object& dict)
{
    GLOB_Object stored = dict.Get(kThresholdsKey);
    if (!stored.IsEmpty())
        m_Map = TRPR_ThresholdMap::FromArray(stored);
}
