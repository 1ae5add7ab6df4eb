#pragma once
// The page screen mark and screen names as the screen processors read them:
// the "VAXO_PageScreened" mark point, the screen name its properties carry,
// and the display name of the screen system a screen record names.

#include <string>

#include "TPDF/screen/TPDF_PageScreenInfo.h"

class CPDE_Element;

// A mark point tagged "VAXO_PageScreened".
bool TPDF_IsPageScreenMark(const CPDE_Element& element);
// The "VAXO_TesselaScreenName" string of a mark point's own properties; ""
// when the properties are no dictionary or the entry is missing or no string.
std::string TPDF_GetPageScreenMarkName(const CPDE_Element& element);
// The display name of the record's screen system; "" when the screen or
// calibration curve ID is negative (none, foreign, not defined) or the
// screen ID names no system of the screening tables.
std::string TPDF_ScreenSystemName(const TPDF_PageScreenInfo& record);
