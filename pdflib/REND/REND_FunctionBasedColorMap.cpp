#include "REND/REND_FunctionBasedColorMap.h"

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/CPDF_Function.h"
#include "GRPH/GRPH_Rect.h"

#include <vector>

void REND_FunctionBasedColorMap::Build(const CPDF_Function& function, const GRPH_Rect& domain) {
    m_Table.Reset();
    const CPDF_FunctionCore* core = function.GetCore();
    if (!core || core->GetNumInputs() != 2) return;
    const int outputs = core->GetNumOutputs();
    if (outputs <= 0) return;
    m_Table.Allocate(static_cast<std::size_t>(kGrid) * kGrid, outputs);
    const int count = m_Table.GetCount();
    REND_FixedPoint* table = m_Table.Data();
    if (!table) return;
    std::vector<double> inputs(2 * kGrid), values(static_cast<std::size_t>(outputs) * kGrid);
    const double xstep = (domain.x1 - domain.x0) * (1.0 / 63), ystep = (domain.y1 - domain.y0) * (1.0 / 63);
    double y = domain.y0;
    for (int j = 0; j < kGrid; ++j, y += ystep) {
        double x = domain.x0;
        for (int i = 0; i < kGrid; ++i, x += xstep) {
            inputs[2 * i] = x;
            inputs[2 * i + 1] = y;
        }
        core->Evaluate(static_cast<const double*>(inputs.data()), values.data(), kGrid);
        for (int i = 0; i < kGrid; ++i)
            for (int k = 0; k < count; ++k)
                table[(static_cast<std::size_t>(j) * kGrid + i) * count + k] =
                    REND_FixFromDouble(values[static_cast<std::size_t>(i) * outputs + k]);
    }
}

namespace {

// Grid position of a parameter: the cell (0 to 62) and the 16.16 fraction
// within it (ONE at the far edge).
void Locate(REND_FixedPoint p, int& cell, std::int64_t& fraction) {
    std::int64_t a = (static_cast<std::int64_t>(p) * (63 << 16)) >> 16;
    if (a <= 0) {
        a = 0;
        cell = 0;
    } else if (a < (63 << 16)) {
        cell = static_cast<int>(a >> 16);
    } else {
        a = 63 << 16;
        cell = 62;
    }
    fraction = a - static_cast<std::int64_t>(cell) * REND_ONE;
}

std::int64_t Mul(std::int64_t a, std::int64_t b) { return (a * b) >> 16; }

}  // namespace

void REND_FunctionBasedColorMap::MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const {
    const int count = m_Table.GetCount();
    if (count == 0) return;
    int c = 0, r = 0;
    std::int64_t fu = 0, fv = 0;
    Locate(parameters[0], c, fu);
    Locate(parameters[1], r, fv);
    const REND_FixedPoint* s00 = GetSample(c, r);
    const REND_FixedPoint* s10 = GetSample(c + 1, r);
    const REND_FixedPoint* s01 = GetSample(c, r + 1);
    const REND_FixedPoint* s11 = GetSample(c + 1, r + 1);
    for (int k = 0; k < count; ++k) {
        const std::int64_t upper = Mul(s11[k], fu) + Mul(s01[k], REND_ONE - fu);
        const std::int64_t lower = Mul(s10[k], fu) + Mul(s00[k], REND_ONE - fu);
        colour[k] = REND_Saturate(Mul(upper, fv) + Mul(lower, REND_ONE - fv));
    }
}

CPDF_DecodeArray REND_FunctionBasedColorMap::Normalise(int bits) { return m_Table.Normalise(bits); }
