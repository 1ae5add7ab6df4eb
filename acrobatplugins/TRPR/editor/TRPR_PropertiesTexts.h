#pragma once
// The texts of the properties editor that summarise a selection: the counts
// of its objects, traps and borders, and the caption of an object group.

#include <cstdint>
#include <string>

// The parts present, in the order objects, traps, borders ("1 Object",
// "2 Traps", ...), joined by ", "; empty when all counts are 0. At most 63
// characters.
std::string TRPR_FormatSelectionSummary(std::int32_t objects, std::int32_t traps, std::int32_t borders);
// The caption of an object group of count objects of the kind (0 filled ...
// 12 transparent; another kind names plain objects), plural above 1.
std::string TRPR_FormatObjectGroupCaption(std::int32_t count, std::int32_t kind);
