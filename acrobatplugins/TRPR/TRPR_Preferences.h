#pragma once
// The trapping plug-in's preferences: which of its three stores serves a
// tool mode, the accessors of the operator's settings in a store's user
// dictionary ("User"), and the steps in which the plug-in brings the user
// dictionary of "TrapperPrefs" up to date at start-up and at the end of a
// trapper tool mode.
//
// Dialogs and the preferences command work on deep copies of a user
// dictionary made in the process-wide in-memory document, so nothing reaches
// a store until the copy is stored back (TRPR_PutUserPrefDict). Getters never
// write; setters write only their key. An entry of the wrong kind fails with
// the object layer's exception.

#include "GLOB/GLOB_Object.h"
#include "adm/ADM_Types.h"

#include <array>
#include <cstdint>
#include <string>

class XCHG_PluginPreferences;

// The three stores, opened in this order.
inline constexpr const char* TRPR_kTrapperPrefs = "TrapperPrefs";
inline constexpr const char* TRPR_kTesselaPrefs = "TesselaPrefs";
inline constexpr const char* TRPR_kSeparationsPrefs = "SeparationsPrefs";

// Keys of the user dictionary.
inline constexpr const char* TRPR_kUserKey = "User";
inline constexpr const char* TRPR_kUnitsKey = "Units";
inline constexpr const char* TRPR_kDisabledWarningsKey = "DisabledWarnings";
inline constexpr const char* TRPR_kDefaultToolKey = "DefaultTool";
inline constexpr const char* TRPR_kDocWindowRectKey = "DocWindowRect";
inline constexpr const char* TRPR_kDefaultTrapSetKey = "DefaultTrapSet";
inline constexpr const char* TRPR_kHighlightsColorKey = "HighlightsColor";
inline constexpr const char* TRPR_kSelectedObjectColorKey = "SelectedObjectColor";
inline constexpr const char* TRPR_kSelectedTrapColorKey = "SelectedTrapColor";
inline constexpr const char* TRPR_kSelectedBoundaryColorKey = "SelectedBoundaryColor";

// The store of a tool mode: a bit in 0xFF00 (separation viewer) takes
// "SeparationsPrefs", else a bit in 0xFF0000 (screening) "TesselaPrefs",
// else "TrapperPrefs".
const char* TRPR_PrefStoreNameForMode(std::uint32_t mode);

// A new empty dictionary in the process-wide in-memory document.
GLOB_Object TRPR_MakeEmptyPrefDict();
// A deep copy in the process-wide in-memory document.
GLOB_Object TRPR_CopyPrefDict(const GLOB_Object& dict);

// The store's user dictionary, or a new empty one (not yet in the store).
GLOB_Object TRPR_GetUserPrefDict(const XCHG_PluginPreferences& store);
// Stores the dictionary as the store's "User", copied into the store's
// document when it belongs to another.
void TRPR_PutUserPrefDict(const XCHG_PluginPreferences& store, const GLOB_Object& user);

// A colour is stored as an array of three integers, red, green and blue; each
// is read back as its low 16 bits.
ADM_RGBColor TRPR_GetColorPref(const GLOB_Object& dict, const char* key, const ADM_RGBColor& defaultColor);
void TRPR_SetColorPref(const GLOB_Object& dict, const char* key, const ADM_RGBColor& color);

ADM_RGBColor TRPR_DefaultHighlightsColor();
ADM_RGBColor TRPR_DefaultSelectedObjectColor();
ADM_RGBColor TRPR_DefaultSelectedTrapColor();
ADM_RGBColor TRPR_DefaultSelectedBoundaryColor();
ADM_RGBColor TRPR_GetHighlightsColorPref(const GLOB_Object& dict);
ADM_RGBColor TRPR_GetSelectedObjectColorPref(const GLOB_Object& dict);
ADM_RGBColor TRPR_GetSelectedTrapColorPref(const GLOB_Object& dict);
ADM_RGBColor TRPR_GetSelectedBoundaryColorPref(const GLOB_Object& dict);
void TRPR_SetHighlightsColorPref(const GLOB_Object& dict, const ADM_RGBColor& color);
void TRPR_SetSelectedObjectColorPref(const GLOB_Object& dict, const ADM_RGBColor& color);
void TRPR_SetSelectedTrapColorPref(const GLOB_Object& dict, const ADM_RGBColor& color);
void TRPR_SetSelectedBoundaryColorPref(const GLOB_Object& dict, const ADM_RGBColor& color);

// "Units" as a unit code of the dialog toolkit (points when absent); -1 for
// a name other than "pts", "in" and "mm".
std::int32_t TRPR_GetUnitsPref(const GLOB_Object& dict);
void TRPR_SetUnitsPref(const GLOB_Object& dict, std::int32_t code);

// "DefaultTrapSet": the path of the default trap-set file, empty for the
// built-in defaults.
std::string TRPR_GetDefaultTrapSetPref(const GLOB_Object& dict);
void TRPR_SetDefaultTrapSetPref(const GLOB_Object& dict, const std::string& path);

// True when "DisabledWarnings" holds at least one entry.
bool TRPR_HasDisabledWarningsPref(const GLOB_Object& dict);
void TRPR_ClearDisabledWarningsPref(const GLOB_Object& dict);

// Start-up of the plug-in, once initialisation succeeded: the user dictionary
// of "TrapperPrefs" gets an empty "DisabledWarnings" when it has none, a
// stored "cm" unit becomes "mm" (with a WARNING), and the switched-off
// warnings become the process-wide ones.
void TRPR_PrepareUserPrefsAtStart(const XCHG_PluginPreferences& trapperPrefs);

// The order of the three trapper tool buttons (their tool modes 1, 2, 4) as
// "DefaultTool" of the user dictionary of "TrapperPrefs" asks: 1 puts the
// trap viewer first, 4 the advanced trap editor; anything else, and no
// entry, the trap editor.
std::array<std::uint32_t, 3> TRPR_TrapperToolOrder(const XCHG_PluginPreferences& trapperPrefs);

// The end of a trapper tool mode: the toolkit's current units and a copy of
// the process-wide switched-off warnings go into the user dictionary of
// "TrapperPrefs".
void TRPR_StoreUserPrefsAtModeEnd(const XCHG_PluginPreferences& trapperPrefs);

// The start of a trapper tool mode: the toolkit's units from "Units" of the
// running store's user dictionary, points when it has none.
void TRPR_ApplyUnitsPref(const GLOB_Object& user);
