#include "REND/REND_SampleTable.h"

#include "CPDF/CPDF_DecodeArray.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <vector>

namespace {

// 2^bits - 1 in 16.16.
std::int64_t Scale(int bits) {
    bits = std::clamp(bits, 1, 16);
    return ((static_cast<std::int64_t>(1) << bits) << 16) - 0x10000;
}

}  // namespace

void REND_SampleTable::Free::operator()(REND_FixedPoint* p) const { GLIB_Delete(p, __LINE__, __FILE__); }

void REND_SampleTable::Reset() {
    m_Table.reset();
    m_Samples = 0;
    m_Count = 0;
}

void REND_SampleTable::Allocate(std::size_t samples, int count) {
    Reset();
    count = std::clamp(count, 0, kMaxComponents);
    if (count == 0 || samples == 0) return;
    void* block = GLIB_New(samples * static_cast<std::size_t>(count) * sizeof(REND_FixedPoint), __LINE__, __FILE__);
    if (!block) return;
    m_Table.reset(static_cast<REND_FixedPoint*>(block));
    m_Samples = samples;
    m_Count = count;
}

void REND_SampleTable::ScaleToBits(int bits) {
    const std::int64_t m = Scale(bits);
    REND_FixedPoint* t = m_Table.get();
    for (std::size_t i = 0, n = m_Samples * static_cast<std::size_t>(m_Count); i < n; ++i)
        t[i] = REND_Saturate((static_cast<std::int64_t>(t[i]) * m) >> 16);
}

CPDF_DecodeArray REND_SampleTable::Normalise(int bits) {
    const std::int64_t m = Scale(bits);
    std::vector<double> pairs(2 * static_cast<std::size_t>(m_Count));
    REND_FixedPoint* t = m_Table.get();
    for (int k = 0; k < m_Count; ++k) {
        REND_FixedPoint lo = t[k], hi = t[k];
        for (std::size_t s = 1; s < m_Samples; ++s) {
            lo = std::min(lo, t[s * m_Count + k]);
            hi = std::max(hi, t[s * m_Count + k]);
        }
        pairs[2 * k] = lo / 65536.0;
        pairs[2 * k + 1] = hi / 65536.0;
        const std::int64_t low = REND_FixFromDouble(lo / 65536.0);
        std::int64_t span = static_cast<std::int64_t>(REND_FixFromDouble(hi / 65536.0)) - low;
        if (span == 0) span = REND_ONE;
        for (std::size_t s = 0; s < m_Samples; ++s) {
            REND_FixedPoint& v = t[s * m_Count + k];
            std::int64_t w = ((v - low) * 65536) / span;
            w = (w * m) >> 16;
            v = REND_Saturate(std::clamp<std::int64_t>(w, 0, m));
        }
    }
    return CPDF_DecodeArray(pairs.data(), m_Count);
}
