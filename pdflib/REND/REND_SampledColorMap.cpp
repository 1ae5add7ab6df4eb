#include "REND/REND_SampledColorMap.h"

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionEvaluator.h"

#include <vector>

void REND_SampledColorMap::Build(const CPDF_Function& function) { Build(function, 0.0, 1.0); }

void REND_SampledColorMap::Build(const CPDF_Function& function, double t0, double t1) {
    m_Table.Reset();
    // One input per point: a function of more inputs would read past the points.
    const CPDF_FunctionCore* core = function.GetCore();
    if (!core || core->GetNumInputs() != 1) return;
    CPDF_FunctionEvaluator evaluator(function);
    const int outputs = evaluator.GetNumOutputs();
    if (outputs <= 0) return;
    const double step = (t1 - t0) * (1.0 / 511);
    std::vector<double> inputs(kSamples), values(static_cast<std::size_t>(outputs) * kSamples);
    for (int j = 0; j < kSamples; ++j) inputs[j] = t0 + j * step;
    evaluator.Evaluate(inputs.data(), values.data(), kSamples);
    m_Table.Allocate(kSamples, outputs);
    const int count = m_Table.GetCount();
    REND_FixedPoint* table = m_Table.Data();
    for (int j = 0; j < kSamples && table; ++j)
        for (int k = 0; k < count; ++k)
            table[j * count + k] = REND_FixFromDouble(values[static_cast<std::size_t>(j) * outputs + k]);
}

void REND_SampledColorMap::MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const {
    const int count = m_Table.GetCount();
    if (count == 0) return;
    const std::int64_t q = (static_cast<std::int64_t>(parameters[0]) * (511 << 16)) >> 16;
    std::int64_t s = 511;
    if (q <= 0)
        s = 0;
    else if (q < (511 << 16))
        s = (q + 0x8000) >> 16;
    const REND_FixedPoint* sample = m_Table.Sample(static_cast<std::size_t>(s));
    for (int k = 0; k < count; ++k) colour[k] = sample[k];
}

CPDF_DecodeArray REND_SampledColorMap::Normalise(int bits) { return m_Table.Normalise(bits); }
