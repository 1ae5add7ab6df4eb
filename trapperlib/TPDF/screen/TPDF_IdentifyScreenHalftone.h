#pragma once
// Recognition of the screens the halftone writer makes: a type 5 halftone
// whose names parse as screen names and agree with one screen system of the
// screening tables gives that system's position, the calibration's position
// and the template position used for each page colorant. Recognition only
// reads; anything that does not fit is simply not recognised.

#include <cstdint>
#include <string>
#include <vector>

#include "TPDF/screen/TPDF_Halftone.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

// The screen system that the set's tokens, its screen name and its
// default's tokens describe: a system whose displayName equals the screen
// name, or with an empty screen name the first that fits.
bool TPDF_MatchScreenSystem(const std::vector<std::string>& setTokens, const std::string& screenName,
                            const std::vector<std::string>& defaultTokens, int32_t& systemIndex,
                            int32_t& calibrationIndex);

// On success the list holds one template position per page colorant.
// Indices are -1 and the list empty when the screen is not recognised.
bool TPDF_IdentifyScreenHalftone(const TPDF_Halftone& screen, const std::vector<std::string>& colorants,
                                 int32_t& systemIndex, int32_t& calibrationIndex, std::vector<int32_t>& positions);

// (-2, -2, none) without a halftone, the recognised screen of a type 5
// halftone, else (-1, -1, none).
TPDF_PageScreenInfo TPDF_IdentifyPageScreen(const TPDF_Halftone& screen, const std::vector<std::string>& colorants);
