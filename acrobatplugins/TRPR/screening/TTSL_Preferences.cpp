#include "TRPR/screening/TTSL_Preferences.h"

#include "TRPR/TRPR_Preferences.h"

TTSL_Preferences::TTSL_Preferences() : m_Dict(TRPR_MakeEmptyPrefDict()) {}

ADM_RGBColor TTSL_UnscreenedSelectionColorDefault() { return ADM_RGBColor{0, 65535, 0}; }
ADM_RGBColor TTSL_KnownScreenSelectionColorDefault() { return ADM_RGBColor{65535, 0, 0}; }
ADM_RGBColor TTSL_UnknownScreenSelectionColorDefault() { return ADM_RGBColor{0, 65535, 65535}; }

ADM_RGBColor TTSL_GetUnscreenedSelectionColorPref(const TTSL_Preferences& prefs)
{
    return TRPR_GetColorPref(prefs.GetDict(), TTSL_kUnscreenedSelectionColorKey, TTSL_UnscreenedSelectionColorDefault());
}

ADM_RGBColor TTSL_GetKnownScreenSelectionColorPref(const TTSL_Preferences& prefs)
{
    return TRPR_GetColorPref(prefs.GetDict(), TTSL_kKnownScreenSelectionColorKey, TTSL_KnownScreenSelectionColorDefault());
}

ADM_RGBColor TTSL_GetUnknownScreenSelectionColorPref(const TTSL_Preferences& prefs)
{
    return TRPR_GetColorPref(prefs.GetDict(), TTSL_kUnknownScreenSelectionColorKey,
                             TTSL_UnknownScreenSelectionColorDefault());
}

void TTSL_SetUnscreenedSelectionColorPref(const TTSL_Preferences& prefs, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(prefs.GetDict(), TTSL_kUnscreenedSelectionColorKey, color);
}

void TTSL_SetKnownScreenSelectionColorPref(const TTSL_Preferences& prefs, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(prefs.GetDict(), TTSL_kKnownScreenSelectionColorKey, color);
}

void TTSL_SetUnknownScreenSelectionColorPref(const TTSL_Preferences& prefs, const ADM_RGBColor& color)
{
    TRPR_SetColorPref(prefs.GetDict(), TTSL_kUnknownScreenSelectionColorKey, color);
}
