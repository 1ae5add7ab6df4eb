#include "REND/REND_BilinearColorMap.h"

#include "REND/REND_ShadedVertex.h"

namespace {

// Component k, 0 for a colour that has fewer components than c0.
double Component(const CPDF_Color& c, int k) { return k < c.GetNumComponents() ? c.GetComponent(k) : 0.0; }

}  // namespace

int REND_BilinearColorMap::GetNumOutputs() const {
    int n = m_Colors[0].GetNumComponents();
    return n > REND_ShadedVertex::kMaxValues ? REND_ShadedVertex::kMaxValues : n;
}

void REND_BilinearColorMap::SetColors(const CPDF_Color& c0, const CPDF_Color& c1, const CPDF_Color& c2,
                                      const CPDF_Color& c3) {
    m_Colors[0] = c0;
    m_Colors[1] = c1;
    m_Colors[2] = c2;
    m_Colors[3] = c3;
}

void REND_BilinearColorMap::MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const {
    double u = parameters[0] / 65536.0;
    double v = parameters[1] / 65536.0;
    int n = GetNumOutputs();
    for (int k = 0; k < n; ++k) {
        double value = Component(m_Colors[0], k) * (1 - u) * (1 - v) + Component(m_Colors[1], k) * (1 - u) * v +
                       Component(m_Colors[2], k) * u * v + Component(m_Colors[3], k) * u * (1 - v);
        colour[k] = REND_FixFromDouble(value);
    }
}
