#include "TRPR/dialogs/TRPR_PrefsDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/resources/iTRPR_DialogResource.h"
#include "XCHG/XCHG_LocaleLibrary.h"

namespace
{
TRPR_PrefsDialog::TrapSetFileChooser gChooser = nullptr;

constexpr std::int32_t kColorTitleString = 14002;
constexpr std::int32_t kInvalidPathString = 10375;
constexpr std::int32_t kFirstUnitString = 19001;

struct SwatchKey
{
    std::int32_t swatch;
    ADM_RGBColor (*get)(const GLOB_Object&);
    void (*set)(const GLOB_Object&, const ADM_RGBColor&);
    ADM_RGBColor (*standard)();
};

constexpr SwatchKey kSwatches[] = {
    {TRPR_PrefsDialog::kObjectSelectionSwatch, TRPR_GetSelectedObjectColorPref, TRPR_SetSelectedObjectColorPref,
     TRPR_DefaultSelectedObjectColor},
    {TRPR_PrefsDialog::kTrapSelectionSwatch, TRPR_GetSelectedTrapColorPref, TRPR_SetSelectedTrapColorPref,
     TRPR_DefaultSelectedTrapColor},
    {TRPR_PrefsDialog::kBorderSelectionSwatch, TRPR_GetSelectedBoundaryColorPref, TRPR_SetSelectedBoundaryColorPref,
     TRPR_DefaultSelectedBoundaryColor},
    {TRPR_PrefsDialog::kHighlightsSwatch, TRPR_GetHighlightsColorPref, TRPR_SetHighlightsColorPref,
     TRPR_DefaultHighlightsColor},
};

const SwatchKey* SwatchKeyOf(std::int32_t swatch)
{
    for (const SwatchKey& key : kSwatches)
        if (key.swatch == swatch)
            return &key;
    return nullptr;
}

std::string PrefsText(std::int32_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }
}  // namespace

void TRPR_PrefsDialog::SetTrapSetFileChooser(TrapSetFileChooser chooser) { gChooser = chooser; }

void TRPR_PrefsDialog::RegisterResource()
{
    iTRPR_RegisterDialogResource(
        kDialogID, 250, 196,
        {{kColorsGroup, kADMFrameType, 7, 7, 236, 70, "Colors"},
         {kObjectSelectionLabel, kADMTextStaticType, 15, 20, 70, 9, "Object Selection"},
         {kObjectSelectionSwatch, kADMUserType, 90, 18, 24, 12, ""},
         {kTrapSelectionLabel, kADMTextStaticType, 15, 38, 70, 9, "Trap Selection"},
         {kTrapSelectionSwatch, kADMUserType, 90, 36, 24, 12, ""},
         {kBorderSelectionLabel, kADMTextStaticType, 125, 20, 70, 9, "Border Selection"},
         {kBorderSelectionSwatch, kADMUserType, 200, 18, 24, 12, ""},
         {kHighlightsLabel, kADMTextStaticType, 125, 38, 70, 9, "Highlights"},
         {kHighlightsSwatch, kADMUserType, 200, 36, 24, 12, ""},
         {kDefaultsButton, kADMButtonType, 15, 56, 50, 14, "Defaults"},
         {kTrapSetLabel, kADMTextStaticType, 7, 86, 100, 9, "Default Trap Set"},
         {kTrapSetText, kADMTextEditType, 7, 97, 180, 13, ""},
         {kBrowseButton, kADMButtonType, 193, 97, 50, 14, "Browse"},
         {kUnitsLabel, kADMTextStaticType, 7, 122, 40, 9, "Units"},
         {kUnitsList, kADMPopupListType, 50, 120, 100, 60, ""},
         {kEnableWarningsBox, kADMCheckBoxType, 7, 142, 200, 10, "Enable all warning dialogs"},
         {kOKItem, kADMButtonType, 132, 174, 50, 14, "OK"},
         {kCancelItem, kADMButtonType, 193, 174, 50, 14, "Cancel"}});
}

TRPR_PrefsDialog::TRPR_PrefsDialog() = default;

// The swatches' items are gone with the dialog; their objects go here.
TRPR_PrefsDialog::~TRPR_PrefsDialog() = default;

bool TRPR_PrefsDialog::Run(const GLOB_Object& user)
{
    m_User = TRPR_CopyPrefDict(user);
    RegisterResource();
    return Modal(XCHG_GetPluginModule(), "VAXO:PrefsDialog", kDialogID, kADMModalDialogStyle) == kOKItem;
}

GLOB_Object TRPR_PrefsDialog::GetResult() const { return TRPR_CopyPrefDict(m_User); }

ADMW_SwatchButton* TRPR_PrefsDialog::SwatchOf(std::int32_t swatch)
{
    switch (swatch)
    {
    case kObjectSelectionSwatch:
        return m_ObjectSwatch.get();
    case kTrapSelectionSwatch:
        return m_TrapSwatch.get();
    case kBorderSelectionSwatch:
        return m_BorderSwatch.get();
    case kHighlightsSwatch:
        return m_HighlightsSwatch.get();
    default:
        return nullptr;
    }
}

void TRPR_PrefsDialog::ShowColor(std::int32_t swatch, const ADM_RGBColor& color)
{
    if (ADMW_SwatchButton* button = SwatchOf(swatch))
        button->SetColor(color, std::string());
}

std::int32_t TRPR_PrefsDialog::Init()
{
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);

    // Each placeholder becomes a swatch of the same bounds and number.
    std::unique_ptr<ADMW_SwatchButton>* owners[] = {&m_ObjectSwatch, &m_TrapSwatch, &m_BorderSwatch,
                                                    &m_HighlightsSwatch};
    for (std::size_t i = 0; i < std::size(kSwatches); ++i)
    {
        const SwatchKey& key = kSwatches[i];
        ADMItemRef placeholder = GetItem(key.swatch);
        const ADM_Rect bounds = placeholder ? ADM_ItemGetBoundsRect(placeholder) : ADM_Rect{};
        if (placeholder)
            ADM_DialogDestroyItem(fDialog, placeholder);
        auto swatch = std::make_unique<ADMW_SwatchButton>(0, key.get(m_User), std::string());
        ADMItemRef item = swatch->BaseADMItem::Create(fDialog, key.swatch, kADMUserType, bounds);
        ADM_ItemSetBooleanValue(item, true);
        ADM_ItemShow(item, true);
        *owners[i] = std::move(swatch);
    }

    const bool disabled = TRPR_HasDisabledWarningsPref(m_User);
    ADMW_SetItemBooleanValue(fDialog, kEnableWarningsBox, !disabled);
    ADMW_EnableItem(fDialog, kEnableWarningsBox, disabled, false);

    ADMListRef units = ADM_ItemGetList(GetItem(kUnitsList));
    for (std::int32_t code = 0; code < 3; ++code)
    {
        ADMEntryRef entry = ADM_ListInsertEntry(units, code);
        ADM_EntrySetText(entry, PrefsText(kFirstUnitString + code).c_str());
        ADM_EntrySetID(entry, code);
    }
    ADMW_SelectListEntry(fDialog, kUnitsList, TRPR_GetUnitsPref(m_User));

    const std::string trapSet = TRPR_GetDefaultTrapSetPref(m_User);
    if (!trapSet.empty())
        ADMW_SetItemText(fDialog, kTrapSetText, trapSet.c_str());
    return 0;
}

void TRPR_PrefsDialog::Notify(ADMNotifierRef notifier)
{
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item || !ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
    {
        ADMW_ADMDialog::Notify(notifier);
        return;
    }
    const std::int32_t id = ADM_ItemGetID(item);
    switch (id)
    {
    case kOKItem:
    case kCancelItem: {
        ADMItemRef box = GetItem(kEnableWarningsBox);
        if (ADM_ItemIsEnabled(box) && ADM_ItemGetBooleanValue(box))
            TRPR_ClearDisabledWarningsPref(m_User);
        EndModal(id, id == kCancelItem);
        break;
    }
    case kObjectSelectionSwatch:
    case kTrapSelectionSwatch:
    case kBorderSelectionSwatch:
    case kHighlightsSwatch:
        ChooseColor(id);
        break;
    case kUnitsList:
        TRPR_SetUnitsPref(m_User, ADMW_GetSelectedListEntry(fDialog, kUnitsList));
        break;
    case kDefaultsButton:
        for (const SwatchKey& key : kSwatches)
        {
            key.set(m_User, key.standard());
            ShowColor(key.swatch, key.standard());
        }
        break;
    case kTrapSetText:
        TrapSetTextEdited();
        break;
    case kBrowseButton:
        Browse();
        break;
    default:
        ADMW_ADMDialog::Notify(notifier);
        break;
    }
}

void TRPR_PrefsDialog::ChooseColor(std::int32_t swatch)
{
    const SwatchKey* key = SwatchKeyOf(swatch);
    if (!key)
        GLIB_LogMessage(GLIB_LOG_FATAL, "Unexpected color control ID", "TRPR_PrefsDialog", __LINE__);
    const ADM_RGBColor current = key->get(m_User);
    ADM_RGBColor chosen = current;
    ADM_BasicChooseColor(PrefsText(kColorTitleString).c_str(), current, chosen);
    key->set(m_User, chosen);
    ShowColor(swatch, chosen);
}

bool TRPR_PrefsDialog::IsValidTrapSetFile(const GFIL_FileSpec& file)
{
    m_FileError.clear();
    if (!GFIL_FileExists(file))
        return false;
    try
    {
        TPDF_TrappingParameters scratch(nullptr);
        return TPDF_ReadTrapSetFile(file, scratch, &m_FileError);
    }
    catch (const GLIB_Exception& e)
    {
        m_FileError = e.GetNarrowMessage();
        return false;
    }
}

void TRPR_PrefsDialog::ShowInvalidPath(const std::string& path)
{
    std::string text = ADMW_FormatResourceString(kInvalidPathString, path.c_str());
    if (!m_FileError.empty())
        text += "\n\n" + m_FileError;
    ADMW_AlertError(text.c_str());
}

void TRPR_PrefsDialog::TrapSetTextEdited()
{
    const std::string text = ADMW_GetItemText(fDialog, kTrapSetText);
    if (text.empty())
    {
        TRPR_SetDefaultTrapSetPref(m_User, std::string());
        return;
    }
    bool valid = false;
    m_FileError.clear();
    try
    {
        valid = IsValidTrapSetFile(GFIL_FileSpec(text));
    }
    catch (const GLIB_Exception& e)
    {
        m_FileError = e.GetNarrowMessage();
    }
    if (valid)
    {
        TRPR_SetDefaultTrapSetPref(m_User, text);
        return;
    }
    ShowInvalidPath(text);
    ADMW_SetItemText(fDialog, kTrapSetText, TRPR_GetDefaultTrapSetPref(m_User).c_str());
}

void TRPR_PrefsDialog::Browse()
{
    const std::string path = gChooser ? gChooser() : std::string();
    if (path.empty())
        return;
    bool valid = false;
    m_FileError.clear();
    try
    {
        valid = IsValidTrapSetFile(GFIL_FileSpec(path));
    }
    catch (const GLIB_Exception& e)
    {
        m_FileError = e.GetNarrowMessage();
    }
    if (!valid)
    {
        m_FileError.clear();  // a chosen file is refused by its path alone
        ShowInvalidPath(path);
        return;
    }
    TRPR_SetDefaultTrapSetPref(m_User, path);
    ADMW_SetItemText(fDialog, kTrapSetText, path.c_str());
}
