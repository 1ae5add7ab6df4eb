#pragma once
// TTSL_Preferences: the screening tool's preference set, a handle on the user
// dictionary of the "TesselaPrefs" store. Copies and assignment share the
// dictionary; a default-made set holds a new empty one. The accessors read
// the three highlight colours of the screening page view (each with its
// default when absent) and write them in the form of the plug-in's colour
// preferences.

#include "GLOB/GLOB_Object.h"
#include "adm/ADM_Types.h"

inline constexpr const char* TTSL_kUnscreenedSelectionColorKey = "UnscreenedSelectionColor";
inline constexpr const char* TTSL_kKnownScreenSelectionColorKey = "KnownScreenSelectionColor";
// Spelled so in the stored preferences.
inline constexpr const char* TTSL_kUnknownScreenSelectionColorKey = "UknownScreenSelectionColor";

class TTSL_Preferences
{
public:
    // A new empty dictionary.
    TTSL_Preferences();
    explicit TTSL_Preferences(const GLOB_Object& dict) : m_Dict(dict) {}

    const GLOB_Object& GetDict() const { return m_Dict; }

private:
    GLOB_Object m_Dict;
};

// Green: objects on the default screen of the process plan or page.
ADM_RGBColor TTSL_UnscreenedSelectionColorDefault();
// Red: objects with a screen of the screening tables.
ADM_RGBColor TTSL_KnownScreenSelectionColorDefault();
// Cyan: objects with a screen the tables do not know.
ADM_RGBColor TTSL_UnknownScreenSelectionColorDefault();

ADM_RGBColor TTSL_GetUnscreenedSelectionColorPref(const TTSL_Preferences& prefs);
ADM_RGBColor TTSL_GetKnownScreenSelectionColorPref(const TTSL_Preferences& prefs);
ADM_RGBColor TTSL_GetUnknownScreenSelectionColorPref(const TTSL_Preferences& prefs);
void TTSL_SetUnscreenedSelectionColorPref(const TTSL_Preferences& prefs, const ADM_RGBColor& color);
void TTSL_SetKnownScreenSelectionColorPref(const TTSL_Preferences& prefs, const ADM_RGBColor& color);
void TTSL_SetUnknownScreenSelectionColorPref(const TTSL_Preferences& prefs, const ADM_RGBColor& color);
