#include "TRPR/dialogs/TRPR_WarningDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_StringUtils.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "TRPR/resources/iTRPR_DialogResource.h"

namespace
{
GLOB_Object& WarningPrefs()
{
    static GLOB_Object warnings;
    return warnings;
}

struct WarningStrings
{
    std::int32_t title, message, ok, cancel;
};

WarningStrings WarningStringsOf(std::int32_t id)
{
    if (id == TRPR_WarningDialog::kScreeningTrappedPage)
        return {10350, 12001, 12002, 12003};
    return {10356 + 4 * id, 10353 + 4 * id, 10354 + 4 * id, 10355 + 4 * id};
}

std::string WarningKey(std::int32_t id)
{
    char label[16] = {};
    GLIB_LetterLabel(id + 1, label, sizeof label);
    return label;
}

std::string WarningText(std::int32_t stringID)
{
    return ADMW_GetResourceString(XCHG_GetPluginModule(), stringID);
}
}  // namespace

void TRPR_SetWarningPrefs(const GLOB_Object& warnings) { WarningPrefs() = warnings; }

GLOB_Object TRPR_GetWarningPrefs() { return WarningPrefs(); }

void TRPR_WarningDialog::RegisterResource()
{
    iTRPR_RegisterDialogResource(kDialogID, 260, 104,
                                 {{kMessageItem, kADMTextStaticType, 10, 10, 240, 50, ""},
                                  {kDontShowItem, kADMCheckBoxType, 10, 66, 200, 10,
                                   "Don't show me this warning again"},
                                  {kOKItem, kADMButtonType, 130, 82, 58, 14, "OK"},
                                  {kCancelItem, kADMButtonType, 194, 82, 58, 14, "Cancel"}});
}

bool TRPR_WarningDialog::ShowWarning(std::int32_t id)
{
    m_WarningID = id;
    ADMW_ResetResourceContext();
    const GLOB_Object warnings = WarningPrefs();
    const std::string key = WarningKey(id);
    GLOB_Object remembered;
    if (!warnings.IsEmpty() && warnings.GetType() == GLOB_TypeDict &&
        warnings.GetImpl()->DictGetIfKnown(warnings, key, remembered))
    {
        XCHG_AVCall386(false, 0);  // the host's wait state off
        return warnings.GetRequiredBoolean(key);
    }
    m_DontShowAgain = false;
    RegisterResource();
    const bool ok = Modal(XCHG_GetPluginModule(), "VAXO:WarningDialog", kDialogID, kADMModalDialogStyle) == kOKItem;
    if (m_DontShowAgain && !warnings.IsEmpty() && warnings.GetType() == GLOB_TypeDict)
        warnings.PutBoolean(key, ok);
    return ok;
}

std::int32_t TRPR_WarningDialog::Init()
{
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);
    const WarningStrings strings = WarningStringsOf(m_WarningID);
    ADM_DialogSetText(fDialog, WarningText(strings.title).c_str());
    ADMW_SetItemText(fDialog, kMessageItem, WarningText(strings.message).c_str());
    ADMW_SetItemText(fDialog, kOKItem, WarningText(strings.ok).c_str());
    ADMW_SetItemText(fDialog, kCancelItem, WarningText(strings.cancel).c_str());
    return 0;
}

void TRPR_WarningDialog::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item || !ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    switch (ADM_ItemGetID(item))
    {
    case kOKItem:
        EndModal(kOKItem, false);
        break;
    case kCancelItem:
        EndModal(kCancelItem, true);
        break;
    case kDontShowItem:
        m_DontShowAgain = ADM_ItemGetBooleanValue(item);
        break;
    default:
        break;
    }
}
