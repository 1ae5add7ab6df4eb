#include "TRPR/TRPR_Preferences.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "XCHG/XCHG_PluginPreferences.h"

namespace
{
constexpr ADM_RGBColor kYellow{65535, 65535, 0};
constexpr ADM_RGBColor kGreen{0, 65535, 0};
constexpr ADM_RGBColor kRed{65535, 0, 0};
constexpr ADM_RGBColor kCyan{0, 65535, 65535};

// Preference files are outside data: an entry of another kind than its key
// asks for is refused with the object layer's exception, as its typed
// getters do.
void RequireKind(const GLOB_Object& entry, GLOB_ObjectType type, const char* key, const char* what)
{
    if (entry.GetType() == type)
        return;
    const std::string text =
        std::string("Expecting ") + key + " to be " + what + ", found a " + GLOB_GetTypeName(entry.GetType());
    throw GLIB_Exception(1151007, text.c_str(), "TRPR_Preferences", __LINE__);
}

std::uint16_t Low16(const GLOB_Object& color, std::int32_t index, const char* key)
{
    const GLOB_Object element = color.GetAt(index);
    RequireKind(element, GLOB_TypeInteger, key, "an array of three integers");
    return static_cast<std::uint16_t>(element.GetImpl()->IntegerValue(element));
}
}  // namespace

const char* TRPR_PrefStoreNameForMode(std::uint32_t mode)
{
    if (mode & 0xFF00u)
        return TRPR_kSeparationsPrefs;
    if (mode & 0xFF0000u)
        return TRPR_kTesselaPrefs;
    return TRPR_kTrapperPrefs;
}

GLOB_Object TRPR_MakeEmptyPrefDict() { return GLOB_MakeDict(); }

GLOB_Object TRPR_CopyPrefDict(const GLOB_Object& dict) { return dict.CopyToDefaultDoc(); }

GLOB_Object TRPR_GetUserPrefDict(const XCHG_PluginPreferences& store)
{
    GLOB_Object user = store.Get(TRPR_kUserKey);
    if (user.IsEmpty())
        return TRPR_MakeEmptyPrefDict();
    RequireKind(user, GLOB_TypeDict, TRPR_kUserKey, "a dictionary");
    return user;
}

void TRPR_PutUserPrefDict(const XCHG_PluginPreferences& store, const GLOB_Object& user)
{
    store.GetSection().PutCopied(TRPR_kUserKey, user);
}

ADM_RGBColor TRPR_GetColorPref(const GLOB_Object& dict, const char* key, const ADM_RGBColor& defaultColor)
{
    GLOB_Object entry;
    if (!dict.GetImpl()->DictGetIfKnown(dict, key, entry))
        return defaultColor;
    RequireKind(entry, GLOB_TypeArray, key, "an array of three integers");
    if (entry.GetImpl()->ArrayLength(entry) < 3)
    {
        const std::string text = std::string("Expecting ") + key + " to be an array of three integers, found " +
                                 std::to_string(entry.GetImpl()->ArrayLength(entry)) + " elements";
        throw GLIB_Exception(1151007, text.c_str(), "TRPR_Preferences", __LINE__);
    }
    return ADM_RGBColor{Low16(entry, 0, key), Low16(entry, 1, key), Low16(entry, 2, key)};
}

void TRPR_SetColorPref(const GLOB_Object& dict, const char* key, const ADM_RGBColor& color)
{
    const GLOB_Doc doc = dict.GetDoc();
    GLOB_ObjectVector elements{doc.NewInteger(color.red), doc.NewInteger(color.green), doc.NewInteger(color.blue)};
    dict.PutCopied(key, elements.MakeArray(&doc));
}

ADM_RGBColor TRPR_DefaultHighlightsColor() { return kYellow; }
ADM_RGBColor TRPR_DefaultSelectedObjectColor() { return kGreen; }
ADM_RGBColor TRPR_DefaultSelectedTrapColor() { return kRed; }
ADM_RGBColor TRPR_DefaultSelectedBoundaryColor() { return kCyan; }

ADM_RGBColor TRPR_GetHighlightsColorPref(const GLOB_Object& dict)
{
    return TRPR_GetColorPref(dict, TRPR_kHighlightsColorKey, kYellow);
}
ADM_RGBColor TRPR_GetSelectedObjectColorPref(const GLOB_Object& dict)
{
    return TRPR_GetColorPref(dict, TRPR_kSelectedObjectColorKey, kGreen);
}
ADM_RGBColor TRPR_GetSelectedTrapColorPref(const GLOB_Object& dict)
{
    return TRPR_GetColorPref(dict, TRPR_kSelectedTrapColorKey, kRed);
}
ADM_RGBColor TRPR_GetSelectedBoundaryColorPref(const GLOB_Object& dict)
{
    return TRPR_GetColorPref(dict, TRPR_kSelectedBoundaryColorKey, kCyan);
}
void TRPR_SetHighlightsColorPref(const GLOB_Object& dict, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(dict, TRPR_kHighlightsColorKey, color);
}
void TRPR_SetSelectedObjectColorPref(const GLOB_Object& dict, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(dict, TRPR_kSelectedObjectColorKey, color);
}
void TRPR_SetSelectedTrapColorPref(const GLOB_Object& dict, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(dict, TRPR_kSelectedTrapColorKey, color);
}
void TRPR_SetSelectedBoundaryColorPref(const GLOB_Object& dict, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(dict, TRPR_kSelectedBoundaryColorKey, color);
}

std::int32_t TRPR_GetUnitsPref(const GLOB_Object& dict)
{
    return ADMW_TextToUnits(dict.GetName(TRPR_kUnitsKey, "pts"));
}

void TRPR_SetUnitsPref(const GLOB_Object& dict, std::int32_t code)
{
    dict.PutCopied(TRPR_kUnitsKey, dict.GetDoc().NewName(ADMW_UnitsToText(code)));
}

std::string TRPR_GetDefaultTrapSetPref(const GLOB_Object& dict)
{
    return dict.GetString(TRPR_kDefaultTrapSetKey, std::string());
}

void TRPR_SetDefaultTrapSetPref(const GLOB_Object& dict, const std::string& path)
{
    dict.PutCopied(TRPR_kDefaultTrapSetKey, dict.GetDoc().NewString(path));
}

bool TRPR_HasDisabledWarningsPref(const GLOB_Object& dict)
{
    GLOB_Object warnings;
    if (!dict.GetImpl()->DictGetIfKnown(dict, TRPR_kDisabledWarningsKey, warnings))
        return false;
    RequireKind(warnings, GLOB_TypeDict, TRPR_kDisabledWarningsKey, "a dictionary");
    return warnings.GetImpl()->DictCountKeys(warnings) > 0;
}

void TRPR_ClearDisabledWarningsPref(const GLOB_Object& dict) { dict.RemovePath(TRPR_kDisabledWarningsKey); }

void TRPR_PrepareUserPrefsAtStart(const XCHG_PluginPreferences& trapperPrefs)
{
    GLOB_Object user = TRPR_GetUserPrefDict(trapperPrefs);
    if (!user.KnownPath(TRPR_kDisabledWarningsKey))
    {
        user.PutCopied(TRPR_kDisabledWarningsKey, user.GetDoc().NewDict());
        TRPR_PutUserPrefDict(trapperPrefs, user);
        user = TRPR_GetUserPrefDict(trapperPrefs);
    }
    if (user.KnownPath(TRPR_kUnitsKey) && user.GetName(TRPR_kUnitsKey, std::string()) == "cm")
    {
        GLIB_LogMessage(GLIB_LOG_WARNING,
                        "Restoring 'cm' units preference as 'mm' because the plugin no longer supports 'cm' units",
                        "TRPR_Preferences", __LINE__);
        TRPR_SetUnitsPref(user, ADMW_kMillimetres);
    }
    TRPR_SetWarningPrefs(user.GetPath(TRPR_kDisabledWarningsKey));
}

std::array<std::uint32_t, 3> TRPR_TrapperToolOrder(const XCHG_PluginPreferences& trapperPrefs)
{
    const GLOB_Object user = TRPR_GetUserPrefDict(trapperPrefs);
    switch (user.GetInteger(TRPR_kDefaultToolKey, 2))
    {
    case 1:
        return {1, 2, 4};
    case 4:
        return {4, 2, 1};
    default:
        return {2, 4, 1};
    }
}

void TRPR_StoreUserPrefsAtModeEnd(const XCHG_PluginPreferences& trapperPrefs)
{
    GLOB_Object user = TRPR_GetUserPrefDict(trapperPrefs);
    TRPR_SetUnitsPref(user, ADMW_GetUnits());
    const GLOB_Object warnings = TRPR_GetWarningPrefs();
    const GLOB_Object copy = warnings.IsEmpty() ? user.GetDoc().NewDict() : user.GetDoc().CopyObject(warnings, true);
    user.PutCopied(TRPR_kDisabledWarningsKey, copy);
    TRPR_PutUserPrefDict(trapperPrefs, user);
}

void TRPR_ApplyUnitsPref(const GLOB_Object& user)
{
    ADMW_SetUnits(user.KnownPath(TRPR_kUnitsKey) ? TRPR_GetUnitsPref(user) : ADMW_kPoints);
}
