#include "REND/REND_FunctionBasedColorMap.h"

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_Function.h"
#include "GRPH/GRPH_Rect.h"
#include "REND/REND_ShadedVertex.h"

#include <cstdint>
#include <cstring>

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

constexpr std::int64_t kCellOne = REND_ONE;
constexpr std::int64_t kGridEnd = 63 * kCellOne;
constexpr std::int64_t kUnbounded = INT64_MAX;

// One parameter's run along a span: from a = 63 p (Locate's position) and
// its change per pixel da, the cell, the fraction and its change, and how
// many pixels keep that cell and that way of changing.
struct AxisRun {
    int cell;
    std::int64_t fraction;
    std::int64_t change;
    std::int64_t length;
};

AxisRun RunOf(std::int64_t a, std::int64_t da) {
    if (a <= 0)  // before the grid: the first sample's edge
        return {0, 0, 0, da <= 0 ? kUnbounded : -a / da + 1};
    if (a >= kGridEnd)  // past it: the far edge of the last cell
        return {62, kCellOne, 0, da >= 0 ? kUnbounded : (a - kGridEnd) / -da + 1};
    const int cell = static_cast<int>(a >> 16);
    const std::int64_t lo = cell * kCellOne, hi = lo + kCellOne;
    std::int64_t length = kUnbounded;
    if (da > 0) length = (hi - a + da - 1) / da;
    if (da < 0) length = (a - lo) / -da + 1;
    return {cell, a - lo, da, length};
}

// MapColor's blend of one component at fractions fu, fv, rounded.
std::uint8_t ExactSample(const REND_FixedPoint* s00, const REND_FixedPoint* s10, const REND_FixedPoint* s01,
                         const REND_FixedPoint* s11, int k, std::int64_t fu, std::int64_t fv) {
    const std::int64_t upper = Mul(s11[k], fu) + Mul(s01[k], REND_ONE - fu);
    const std::int64_t lower = Mul(s10[k], fu) + Mul(s00[k], REND_ONE - fu);
    return REND_RoundSample(REND_Saturate(Mul(upper, fv) + Mul(lower, REND_ONE - fv)));
}

}  // namespace

void REND_FunctionBasedColorMap::MapSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count,
                                         int components, std::uint8_t* out) const {
    const int n = m_Table.GetCount();
    // The parameters must not wrap within the span (files can ask for
    // anything): then 63 p steps exactly in 64 bits.
    const std::int64_t end0 = start[0] + static_cast<std::int64_t>(count - 1) * step[0];
    const std::int64_t end1 = start[1] + static_cast<std::int64_t>(count - 1) * step[1];
    if (n != components || n > REND_ShadedVertex::kMaxValues || count == 0 || end0 < INT32_MIN || end0 > INT32_MAX ||
        end1 < INT32_MIN || end1 > INT32_MAX) {
        REND_ColorMap::MapSpan(start, step, count, components, out);
        return;
    }
    // The exact value V_e of a component lies in (V - 4, V] for the real
    // bilinear blend V (each of MapColor's six products is rounded down once,
    // the inner ones weigh at most one): when the samples of the two ends of
    // that interval, widened by the estimate's error, agree, that is the
    // sample. T is (V + 0.5) / 65536 + kOffset in double, so that truncation
    // is rounding down.
    constexpr std::int64_t kBase = 32769;
    constexpr double kOffset = kBase, kScale = 1.0 / 65536.0;
    constexpr double kBelow = (4.0 + 1.0 / 32) / 65536.0, kAbove = (1.0 / 32) / 65536.0;
    constexpr std::size_t kMaxRun = 256;  // keeps the stepping error far below 1/32
    const double E = 65536.0;
    std::int64_t a0 = 63 * static_cast<std::int64_t>(start[0]), a1 = 63 * static_cast<std::int64_t>(start[1]);
    const std::int64_t da0 = 63 * static_cast<std::int64_t>(step[0]), da1 = 63 * static_cast<std::int64_t>(step[1]);
    double t[REND_ShadedVertex::kMaxValues], dt[REND_ShadedVertex::kMaxValues], ddt[REND_ShadedVertex::kMaxValues];
    std::size_t p = 0;
    while (p < count) {
        const AxisRun u = RunOf(a0, da0), v = RunOf(a1, da1);
        std::size_t run = count - p;
        if (static_cast<std::uint64_t>(u.length) < run) run = static_cast<std::size_t>(u.length);
        if (static_cast<std::uint64_t>(v.length) < run) run = static_cast<std::size_t>(v.length);
        if (run > kMaxRun) run = kMaxRun;
        const REND_FixedPoint* s00 = GetSample(u.cell, v.cell);
        const REND_FixedPoint* s10 = GetSample(u.cell + 1, v.cell);
        const REND_FixedPoint* s01 = GetSample(u.cell, v.cell + 1);
        const REND_FixedPoint* s11 = GetSample(u.cell + 1, v.cell + 1);
        // V(j) = s00 + b fu + c fv + d fu fv with fu = fu0 + j du, fv = fv0 + j dv:
        // V(j + 1) - V(j) = F + S (2 j + 1) with S = d du dv.
        const double fu0 = static_cast<double>(u.fraction), fv0 = static_cast<double>(v.fraction);
        const double du = static_cast<double>(u.change), dv = static_cast<double>(v.change);
        bool exactOnly = false;
        for (int k = 0; k < n; ++k) {
            const double q00 = s00[k], q10 = s10[k], q01 = s01[k], q11 = s11[k];
            // Near the bottom of the range the blend saturates: no shortcut.
            if (s00[k] < INT32_MIN + 8 || s10[k] < INT32_MIN + 8 || s01[k] < INT32_MIN + 8 || s11[k] < INT32_MIN + 8)
                exactOnly = true;
            const double b = (q10 - q00) / E, c = (q01 - q00) / E, d = (q11 - q10 - q01 + q00) / (E * E);
            const double value = q00 + b * fu0 + c * fv0 + d * fu0 * fv0;
            const double first = b * du + c * dv + d * (fu0 * dv + fv0 * du), second = d * du * dv;
            t[k] = (value + 32768.0) * kScale + kOffset;
            dt[k] = (first + second) * kScale;
            ddt[k] = 2 * second * kScale;
        }
        std::int64_t fu = u.fraction, fv = v.fraction;
        std::size_t j = 0;
#if defined(__SSE2__)
        if (n == 4 && !exactOnly) {
            // Components 0, 1 in one register, 2, 3 in the other; the four
            // samples of each end of the interval packed (and so clamped) to
            // bytes and compared at once.
            __m128d tA = _mm_loadu_pd(t), tB = _mm_loadu_pd(t + 2);
            __m128d dA = _mm_loadu_pd(dt), dB = _mm_loadu_pd(dt + 2);
            const __m128d ddA = _mm_loadu_pd(ddt), ddB = _mm_loadu_pd(ddt + 2);
            const __m128d below = _mm_set1_pd(kBelow), above = _mm_set1_pd(kAbove);
            const __m128i base = _mm_set1_epi32(static_cast<int>(kBase));
            for (; j < run; ++j, out += 4, fu += u.change, fv += v.change) {
                const __m128i hi = _mm_sub_epi32(_mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_add_pd(tA, above)),
                                                                    _mm_cvttpd_epi32(_mm_add_pd(tB, above))),
                                                 base);
                const __m128i lo = _mm_sub_epi32(_mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_sub_pd(tA, below)),
                                                                    _mm_cvttpd_epi32(_mm_sub_pd(tB, below))),
                                                 base);
                const __m128i hi16 = _mm_packs_epi32(hi, hi), lo16 = _mm_packs_epi32(lo, lo);
                const std::uint32_t hi8 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(hi16, hi16)));
                const std::uint32_t lo8 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lo16, lo16)));
                std::memcpy(out, &hi8, 4);
                if (hi8 != lo8)
                    for (int k = 0; k < 4; ++k)
                        if (((hi8 ^ lo8) >> (8 * k)) & 0xFF) out[k] = ExactSample(s00, s10, s01, s11, k, fu, fv);
                tA = _mm_add_pd(tA, dA);
                tB = _mm_add_pd(tB, dB);
                dA = _mm_add_pd(dA, ddA);
                dB = _mm_add_pd(dB, ddB);
            }
        }
#endif
        for (; j < run; ++j, out += n, fu += u.change, fv += v.change) {
            for (int k = 0; k < n; ++k) {
                const std::int64_t lo = static_cast<std::int64_t>(t[k] - kBelow) - kBase;
                const std::int64_t hi = static_cast<std::int64_t>(t[k] + kAbove) - kBase;
                t[k] += dt[k];
                dt[k] += ddt[k];
                if (!exactOnly && (lo == hi || (lo >= 255 && hi >= 255) || (lo <= 0 && hi <= 0)))
                    out[k] = static_cast<std::uint8_t>(hi < 0 ? 0 : (hi > 255 ? 255 : hi));
                else
                    out[k] = ExactSample(s00, s10, s01, s11, k, fu, fv);
            }
        }
        p += run;
        a0 += static_cast<std::int64_t>(run) * da0;
        a1 += static_cast<std::int64_t>(run) * da1;
    }
}
