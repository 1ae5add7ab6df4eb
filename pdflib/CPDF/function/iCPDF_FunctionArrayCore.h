#pragma once
// iCPDF_FunctionArrayCore: the parameter core of a CPDF_FunctionArray: its
// members, with the Domain of the first member (shared) and one Range
// interval per member.

#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionCore.h"

class iCPDF_FunctionArrayCore : public CPDF_FunctionCore::SubCore {
public:
    iCPDF_FunctionArrayCore() = default;
    ~iCPDF_FunctionArrayCore() override;

    // Takes the members; 1128008 unless they share one input count and give
    // one output each.
    void SetFunctions(const std::vector<CPDF_Function>& functions);

    std::vector<CPDF_Function> m_Functions;
};
