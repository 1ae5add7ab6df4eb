#pragma once
// The display options that travel with the trap editor's operation requests:
// four flags that say how the page is rendered after an operation, one per
// check box of the trap editor. The set itself is the trapping library's
// TPDF_DisplayOptions; this header adds what the plug-in layer needs of it:
// the check box of each flag and the four-character text of the log.

#include "TPDF/display/TPDF_DisplayOptions.h"

#include <cstdint>
#include <string>

using TRPR_DisplayOptions = TPDF_DisplayOptions;

// The trap editor's check box of a flag: 1300 hide transparent objects, 1295
// hide traps, 1286 highlight objects set to overprint, 1290 highlight traps.
constexpr std::int32_t TRPR_kDisplayOptionItems[TPDF_DisplayOptions::kFlagCount] = {1300, 1295, 1286, 1290};

// Four characters '0' or '1', flag 3 first ("0000" for the empty set).
std::string TRPR_DisplayOptionsText(const TPDF_DisplayOptions& options);
