#pragma once
// The content operators by code, 0 to 75 (b, B, b*, ... Print), and the two
// lookups between operator texts and codes.

#include <cstdint>

// Code of a content operator; -1 for a text that is no operator.
using CPDF_ContentOperator = int32_t;

// The codes of the operators the readers of content name (a reader takes
// them in with "using namespace CPDF_ContentOperatorCodes").
namespace CPDF_ContentOperatorCodes {
enum : CPDF_ContentOperator {
    kOp_b = 0,
    kOp_B = 1,
    kOp_bStar = 2,
    kOp_BStar = 3,
    kOp_BDC = 4,
    kOp_BMC = 6,
    kOp_BT = 7,
    kOp_BX = 8,
    kOp_d0 = 14,
    kOp_d1 = 15,
    kOp_Do = 16,
    kOp_DP = 17,
    kOp_EMC = 19,
    kOp_ET = 20,
    kOp_EX = 21,
    kOp_f = 22,
    kOp_F = 23,
    kOp_fStar = 24,
    kOp_ID = 30,
    kOp_MP = 38,
    kOp_n = 39,
    kOp_s = 47,
    kOp_S = 48,
    kOp_sh = 53,
    kOp_Tj = 58,
    kOp_TJ = 59,
    kOp_W = 69,
    kOp_WStar = 70,
    kOp_Quote = 72,
    kOp_DoubleQuote = 73
};
}  // namespace CPDF_ContentOperatorCodes

// Builds the lookup views once; the lookups call it themselves.
void CPDF_InitContentOperatorTables();
// Exact, case-sensitive; -1 when the text is not an operator ("F" gives 23).
CPDF_ContentOperator CPDF_GetContentOperatorCode(const char* name);
// The operator text of a code 0 to 75.
const char* CPDF_GetContentOperatorName(CPDF_ContentOperator code);
