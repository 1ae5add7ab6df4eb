#include "CPDF/CPDF_FunctionEvaluator.h"

CPDF_FunctionEvaluator::CPDF_FunctionEvaluator(const CPDF_Function& function) : m_Function(function) {}

int CPDF_FunctionEvaluator::GetNumOutputs() const {
    const CPDF_FunctionCore* core = m_Function.GetCore();
    return core ? core->GetNumOutputs() : 0;
}

void CPDF_FunctionEvaluator::Evaluate(const double* inputs, double* outputs, std::size_t count) const {
    const CPDF_FunctionCore* core = m_Function.GetCore();
    if (!core) return;
    const int n = core->GetNumInputs(), m = core->GetNumOutputs();
    if (n < 0 || m < 0) return;
    const std::size_t chunk = 64;
    for (std::size_t done = 0; done < count; done += chunk) {
        const std::size_t points = count - done < chunk ? count - done : chunk;
        core->Evaluate(inputs + done * static_cast<std::size_t>(n), outputs + done * static_cast<std::size_t>(m),
                       points);
    }
}
