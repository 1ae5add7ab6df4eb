#include "TRPR/dialogs/TRPR_KeepAwayDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "TRPR/TRPR_Utils.h"
#include "TRPR/resources/iTRPR_DialogResource.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cmath>

namespace
{
// Set while the operator types into the width field (process-wide, as the
// notifications that change it arrive from the dialog manager).
bool gKeepAwayWidthTyping = false;

constexpr const char* kSelectionChangeNotifier = "ADM Text Selection Change Notification";
constexpr const char* kIntermediateChangedNotifier = "ADM Intermediate Changed Notifier";
constexpr const char* kOutOfBoundsNotifier = "ADM Number Out Of Bounds Notifier";

constexpr float kMinSize = 0.03f;
constexpr float kMaxSize = 15.0f;
constexpr float kMinMiterLimit = 1.0f;
constexpr float kMaxMiterLimit = 100.0f;
constexpr int kSizeDecimals = 3;

// A number field's value at the field's decimals: the dialog manager keeps
// single precision, which would otherwise reach the parameters as 0.100000001.
double FieldValue(ADMDialogRef dialog, std::int32_t item, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(static_cast<double>(ADMW_GetItemFloatValue(dialog, item)) * scale) / scale;
}
}  // namespace

void TRPR_KeepAwayDialog::RegisterResource()
{
    iTRPR_RegisterDialogResource(kDialogID, 220, 112,
                                 {{kSizeGroup, kADMFrameType, 7, 5, 206, 42, "Size"},
                                  {kWidthLabel, kADMTextStaticType, 15, 18, 30, 9, "Width"},
                                  {kWidthField, kADMTextEditType, 48, 16, 50, 13, ""},
                                  {kHeightLabel, kADMTextStaticType, 110, 18, 30, 9, "Height"},
                                  {kHeightField, kADMTextEditType, 145, 16, 50, 13, ""},
                                  {kLineJoinLabel, kADMTextStaticType, 7, 56, 60, 9, "Line Join Style"},
                                  {kLineJoinChoice, kADMPopupListType, 70, 54, 60, 60, ""},
                                  {kMiterLimitLabel, kADMTextStaticType, 7, 74, 60, 9, "Miter Limit"},
                                  {kMiterLimitField, kADMTextEditType, 70, 72, 40, 13, ""},
                                  {kConfirmItem, kADMButtonType, 60, 92, 90, 14, "Keep Away All Objects"},
                                  {kCancelItem, kADMButtonType, 158, 92, 55, 14, "Cancel"}});
}

TRPR_KeepAwayDialog::TRPR_KeepAwayDialog() : m_Parameters(nullptr) {}

bool TRPR_KeepAwayDialog::Run(const TPDF_TrappingParameters& parameters)
{
    m_Parameters = parameters;
    ADMW_ResetResourceContext();
    RegisterResource();
    return Modal(XCHG_GetPluginModule(), "VAXO:KeepAwayDialog", kDialogID, kADMModalDialogStyle) == kConfirmItem;
}

std::int32_t TRPR_KeepAwayDialog::Init()
{
    SetDefaultItemID(kConfirmItem);
    SetCancelItemID(kCancelItem);

    for (std::int32_t field : {kWidthField, kHeightField})
    {
        ADMW_SetItemFloatRange(fDialog, field, kMinSize, kMaxSize, kSizeDecimals, false);
        ADMW_SetItemUnits(fDialog, field);
    }
    ADM_ItemSetNotifyProc(GetItem(kWidthField), &WidthFollower);
    ADMW_SetItemFloatValue(fDialog, kWidthField, static_cast<float>(m_Parameters.GetTrapWidth()));
    ADMW_SetItemFloatValue(fDialog, kHeightField, static_cast<float>(m_Parameters.GetTrapHeight()));

    ADMListRef joins = ADM_ItemGetList(GetItem(kLineJoinChoice));
    for (std::int32_t join = 0; join < 3; ++join)
    {
        ADMEntryRef entry = ADM_ListInsertEntry(joins, join);
        ADM_EntrySetText(entry, TRPR_LineJoinText(join).c_str());
        ADM_EntrySetID(entry, join);
    }
    const std::int32_t join = m_Parameters.GetLineJoinStyle();
    ADMW_SelectListEntry(fDialog, kLineJoinChoice, join);

    ADMW_SetItemFloatRange(fDialog, kMiterLimitField, kMinMiterLimit, kMaxMiterLimit, 0, false);
    // The miter limit has no units.
    ADMW_SetItemFloatValue(fDialog, kMiterLimitField, static_cast<float>(m_Parameters.GetMiterLimit()));
    ADMW_EnableItem(fDialog, kMiterLimitField, join == 0, false);

    ADM_ItemActivate(GetItem(kWidthField), true);
    return 0;
}

void TRPR_KeepAwayDialog::WidthFollower(ADMItemRef item, ADMNotifierRef notifier)
{
    ADMDialogRef dialog = ADM_ItemGetDialog(item);
    if (ADM_NotifierIsNotifierType(notifier, kSelectionChangeNotifier))
        gKeepAwayWidthTyping = true;
    else if (ADM_NotifierIsNotifierType(notifier, kIntermediateChangedNotifier) && gKeepAwayWidthTyping)
    {
        char text[32] = {};
        ADM_ItemGetText(item, text, sizeof text);
        ADM_ItemSetText(ADM_DialogGetItem(dialog, kHeightField), text);
    }
    else if (ADM_NotifierIsNotifierType(notifier, kOutOfBoundsNotifier))
    {
        ADMItemRef height = ADM_DialogGetItem(dialog, kHeightField);
        ADM_ItemSetFloatValue(height, ADM_ItemGetFloatValue(item));
        ADM_SendNotification(dialog, height, kADMUserChangedNotifier);
        gKeepAwayWidthTyping = false;
    }
    ADM_ItemDefaultNotify(item, notifier);
}

void TRPR_KeepAwayDialog::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item || !ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    switch (ADM_ItemGetID(item))
    {
    case kConfirmItem:
        m_Parameters.SetTrapWidth(FieldValue(fDialog, kWidthField, kSizeDecimals));
        m_Parameters.SetTrapHeight(FieldValue(fDialog, kHeightField, kSizeDecimals));
        m_Parameters.SetLineJoinStyle(ADMW_GetSelectedListEntry(fDialog, kLineJoinChoice));
        m_Parameters.SetMiterLimit(FieldValue(fDialog, kMiterLimitField, 0));
        m_Parameters.SetKeepAwayEnabled(true);
        EndModal(kConfirmItem, false);
        break;
    case kCancelItem:
        EndModal(kCancelItem, true);
        break;
    case kWidthField: {
        const double width = FieldValue(fDialog, kWidthField, kSizeDecimals);
        m_Parameters.SetTrapWidth(width);
        ADMW_SetItemFloatValue(fDialog, kHeightField, static_cast<float>(width));
        break;
    }
    case kLineJoinChoice:
        ADMW_EnableItem(fDialog, kMiterLimitField, ADMW_GetSelectedListEntry(fDialog, kLineJoinChoice) == 0, false);
        break;
    case kMiterLimitField:
        break;
    default:
        gKeepAwayWidthTyping = false;
        break;
    }
}
