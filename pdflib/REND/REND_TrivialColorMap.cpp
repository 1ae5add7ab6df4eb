#include "REND/REND_TrivialColorMap.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// count pixels of n components rounded from values stepped by step; the
// components from n to components are 0.
void TrivialSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count, int n, int components,
                 std::uint8_t* out) {
    REND_FixedPoint current[32];
    for (int k = 0; k < n; ++k) current[k] = start[k];
    for (std::size_t p = 0; p < count; ++p, out += components) {
        for (int k = 0; k < n; ++k) {
            out[k] = REND_RoundSample(current[k]);
            current[k] = REND_FixWrapAdd(current[k], step[k]);
        }
        for (int k = n; k < components; ++k) out[k] = 0;
    }
}

#if defined(__SSE2__)
// REND_RoundSample of four values: (v + 0x8000) >> 16 is ((v >> 1) + 0x4000) >> 15
// (v >> 1 drops a bit that cannot carry past the even sum), which cannot
// overflow; the saturating packs then clamp to 0..255.
inline __m128i RoundHalf(__m128i v) {
    return _mm_srai_epi32(_mm_add_epi32(_mm_srai_epi32(v, 1), _mm_set1_epi32(0x4000)), 15);
}

// Four components, four pixels per store: lane k of v[j] is component k of
// pixel j; the sums wrap as the scalar steps do.
void TrivialSpan4(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count, std::uint8_t* out) {
    const __m128i inc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(step));
    const __m128i inc2 = _mm_add_epi32(inc, inc);
    const __m128i inc4 = _mm_add_epi32(inc2, inc2);
    __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
    __m128i v1 = _mm_add_epi32(v0, inc);
    __m128i v2 = _mm_add_epi32(v1, inc);
    __m128i v3 = _mm_add_epi32(v2, inc);
    std::size_t p = 0;
    for (; p + 4 <= count; p += 4, out += 16) {
        const __m128i lo = _mm_packs_epi32(RoundHalf(v0), RoundHalf(v1));
        const __m128i hi = _mm_packs_epi32(RoundHalf(v2), RoundHalf(v3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
        v0 = _mm_add_epi32(v0, inc4);
        v1 = _mm_add_epi32(v1, inc4);
        v2 = _mm_add_epi32(v2, inc4);
        v3 = _mm_add_epi32(v3, inc4);
    }
    for (; p < count; ++p, out += 4) {
        const __m128i r = RoundHalf(v0);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(r, r), r);
        const std::int32_t pixel = _mm_cvtsi128_si32(packed);
        std::memcpy(out, &pixel, 4);
        v0 = _mm_add_epi32(v0, inc);
    }
}
#endif

}  // namespace

void REND_TrivialColorMap::MapSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count,
                                   int components, std::uint8_t* out) const {
    const int n = m_Count < components ? m_Count : components;
#if defined(__SSE2__)
    if (n == 4 && components == 4) {
        TrivialSpan4(start, step, count, out);
        return;
    }
#endif
    TrivialSpan(start, step, count, n, components, out);
}
