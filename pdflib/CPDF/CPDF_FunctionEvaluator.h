#pragma once
// CPDF_FunctionEvaluator: evaluates a PDF function (or an array of functions,
// each contributing one output) over many points at once, 64 points per call
// of the function body. A null function has no outputs and evaluates to
// nothing.

#include <cstddef>

#include "CPDF/CPDF_Function.h"

class CPDF_FunctionEvaluator {
public:
    explicit CPDF_FunctionEvaluator(const CPDF_Function& function);

    // The function's number of outputs; 0 for the null function.
    int GetNumOutputs() const;
    // count points of the function's inputs, point after point, into count
    // groups of GetNumOutputs outputs.
    void Evaluate(const double* inputs, double* outputs, std::size_t count) const;

private:
    CPDF_Function m_Function;
};
