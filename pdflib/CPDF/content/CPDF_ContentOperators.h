#pragma once
// The content operators by code, 0 to 75 (b, B, b*, ... Print), and the two
// lookups between operator texts and codes.

#include <cstdint>

// Code of a content operator; -1 for a text that is no operator.
using CPDF_ContentOperator = int32_t;

// Builds the lookup views once; the lookups call it themselves.
void CPDF_InitContentOperatorTables();
// Exact, case-sensitive; -1 when the text is not an operator ("F" gives 23).
CPDF_ContentOperator CPDF_GetContentOperatorCode(const char* name);
// The operator text of a code 0 to 75.
const char* CPDF_GetContentOperatorName(CPDF_ContentOperator code);
