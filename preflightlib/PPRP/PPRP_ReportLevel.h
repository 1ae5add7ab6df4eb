#pragma once
// The report vocabulary of a preflight report: "Information", "Warning" and
// "Error", compared exactly (case-sensitive).

#include <cstdint>
#include <string>

#include "PPTL/PPTL_Types.h"

// 2 gives "Warning", 3 "Error", every other level "Information".
void PPRP_ReportLevelText(PPTL_ReportLevel level, std::string& text);
// "Information" 1, "Warning" 2, "Error" 3, anything else 0.
void PPRP_ReportLevelFromText(const std::string& text, int32_t& level);
