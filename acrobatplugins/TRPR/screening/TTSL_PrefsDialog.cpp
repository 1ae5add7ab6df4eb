#include "TRPR/screening/TTSL_PrefsDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/screening/TTSL_ScreeningResources.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

namespace
{
struct ScreeningSwatch
{
    std::int32_t swatch;
    ADM_RGBColor (*get)(const TTSL_Preferences&);
    void (*set)(const TTSL_Preferences&, const ADM_RGBColor&);
    ADM_RGBColor (*standard)();
};

// In the order Init and Defaults walk them.
constexpr ScreeningSwatch kScreeningSwatches[] = {
    {TTSL_PrefsDialog::kUnscreenedSwatch, TTSL_GetUnscreenedSelectionColorPref, TTSL_SetUnscreenedSelectionColorPref,
     TTSL_UnscreenedSelectionColorDefault},
    {TTSL_PrefsDialog::kKnownSwatch, TTSL_GetKnownScreenSelectionColorPref, TTSL_SetKnownScreenSelectionColorPref,
     TTSL_KnownScreenSelectionColorDefault},
    {TTSL_PrefsDialog::kUnknownSwatch, TTSL_GetUnknownScreenSelectionColorPref,
     TTSL_SetUnknownScreenSelectionColorPref, TTSL_UnknownScreenSelectionColorDefault},
};

const ScreeningSwatch* ScreeningSwatchOf(std::int32_t swatch)
{
    for (const ScreeningSwatch& key : kScreeningSwatches)
        if (key.swatch == swatch)
            return &key;
    return nullptr;
}
}  // namespace

void TTSL_PrefsDialog::RegisterResource() { TTSL_RegisterPrefsDialog(); }

TTSL_PrefsDialog::TTSL_PrefsDialog() = default;

// The swatches' items are gone with the dialog; their objects go here.
TTSL_PrefsDialog::~TTSL_PrefsDialog() = default;

bool TTSL_PrefsDialog::Run(const GLOB_Object& user)
{
    m_Prefs = TTSL_Preferences(TRPR_CopyPrefDict(user));
    RegisterResource();
    ADMW_ResetResourceContext();
    return Modal(XCHG_GetPluginModule(), "VAXO:TesselaPrefsDialog", kDialogID, GetStyle()) == kOKItem;
}

GLOB_Object TTSL_PrefsDialog::GetResult() const { return TRPR_CopyPrefDict(m_Prefs.GetDict()); }

ADMW_SwatchButton* TTSL_PrefsDialog::SwatchOf(std::int32_t swatch)
{
    switch (swatch)
    {
    case kUnscreenedSwatch:
        return m_UnscreenedSwatch.get();
    case kKnownSwatch:
        return m_KnownSwatch.get();
    case kUnknownSwatch:
        return m_UnknownSwatch.get();
    default:
        return nullptr;
    }
}

std::int32_t TTSL_PrefsDialog::Init()
{
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);
    ADMW_EnableItem(fDialog, kColorsGroup, false, false);

    // Each placeholder that exists becomes a selected swatch of the same bounds and number.
    std::unique_ptr<ADMW_SwatchButton>* owners[] = {&m_UnscreenedSwatch, &m_KnownSwatch, &m_UnknownSwatch};
    for (std::size_t i = 0; i < std::size(kScreeningSwatches); ++i)
    {
        const ScreeningSwatch& key = kScreeningSwatches[i];
        ADMItemRef placeholder = GetItem(key.swatch);
        if (!placeholder)
            continue;
        const ADM_Rect bounds = ADM_ItemGetBoundsRect(placeholder);
        ADM_DialogDestroyItem(fDialog, placeholder);
        auto swatch = std::make_unique<ADMW_SwatchButton>(0, key.get(m_Prefs), std::string());
        ADMItemRef item = swatch->BaseADMItem::Create(fDialog, key.swatch, kADMUserType, bounds);
        ADM_ItemSetBooleanValue(item, true);
        ADM_ItemShow(item, true);
        *owners[i] = std::move(swatch);
    }

    // Nothing switched off: nothing to switch back on.
    const bool disabled = TRPR_HasDisabledWarningsPref(m_Prefs.GetDict());
    ADMW_SetItemBooleanValue(fDialog, kEnableWarningsBox, !disabled);
    ADMW_EnableItem(fDialog, kEnableWarningsBox, disabled, false);

    XCHG_AVCall386(0, 0);
    return 0;
}

void TTSL_PrefsDialog::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item || !ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    const std::int32_t id = ADM_ItemGetID(item);
    switch (id)
    {
    case kOKItem:
    case kCancelItem: {
        ADMItemRef box = GetItem(kEnableWarningsBox);
        if (box && ADM_ItemIsEnabled(box) && ADM_ItemGetBooleanValue(box))
            TRPR_ClearDisabledWarningsPref(m_Prefs.GetDict());
        EndModal(id, id == kCancelItem);
        break;
    }
    case kUnscreenedSwatch:
    case kKnownSwatch:
    case kUnknownSwatch:
        PickColor(id);
        break;
    case kDefaultsButton:
        for (const ScreeningSwatch& key : kScreeningSwatches)
        {
            key.set(m_Prefs, key.standard());
            if (ADMW_SwatchButton* swatch = SwatchOf(key.swatch))
                swatch->SetColor(key.standard(), std::string());
        }
        break;
    default:
        break;
    }
}

void TTSL_PrefsDialog::PickColor(std::int32_t swatch)
{
    const ScreeningSwatch* key = ScreeningSwatchOf(swatch);
    if (!key)
    {
        GLIB_LogMessage(GLIB_LOG_FATAL, "Unexpected color control ID", "TTSL_PrefsDialog", __LINE__);
        return;
    }
    // A cancelled chooser hands the starting colour back.
    const ADM_RGBColor current = key->get(m_Prefs);
    ADM_RGBColor chosen = current;
    if (!ADM_BasicChooseColor("", current, chosen))
        chosen = current;
    key->set(m_Prefs, chosen);
    if (ADMW_SwatchButton* button = SwatchOf(swatch))
        button->SetColor(chosen, std::string());
}
