#pragma once
// Screen names: the HalftoneName texts of the halftones the screening
// feature writes. A name starts "CS <version> " and goes on with counted
// tokens, each "<length> <text> " (the text may hold blanks or be empty),
// so that the parser can take texts back exactly.
//
// Type 1 name (one colorant): the screen system's template name, the
// colorant's template name (empty when it is the page colorant's own name),
// frequency ("%.1f"), ostravel dot shape, screen name, shadow, highlight,
// calibration, harmony (only with automatic calibration), silkpoint.
// Type 5 name (the set): "CS 2 <n> <name> <n> <screenName>", no final blank.
//
// Limits: a counted token is at most 127 bytes, a type 5 name at most 1023
// and a formatted number at most 19 characters. A value over a limit gives
// an empty result (never a shortened text); no valid result is empty.

#include <cstdint>
#include <string>
#include <vector>

class TSIF_ScreenSystem;

std::string TPDF_FormatInteger(int32_t value);
std::string TPDF_FormatFrequency(double frequency);
std::string TPDF_CountedToken(const std::string& text);
std::string TPDF_MakeColorantScreenName(const TSIF_ScreenSystem& system, const std::string& colorant);
std::string TPDF_MakeScreenSetName(const std::string& name, const std::string& screenName);

// Splits a screen name into its tokens: "CS", the version ("1" or "2"),
// then the counted tokens' texts. False, with no tokens, for an empty or
// malformed name; a count never reaches past the end of the name.
bool TPDF_ParseScreenName(const std::string& name, std::vector<std::string>& tokens);
