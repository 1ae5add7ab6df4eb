#include "FILT/iFILT_PredictorRows.h"

#include "FILT/FILT_Error.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <limits>

namespace iFILT_PredictorRows {

bool ComputeGeometry(int columns, int colors, int bitsPerComponent, Geometry& geometry, std::string& error)
{
    const int64_t bitsPerPixel = int64_t(bitsPerComponent) * colors;
    const int64_t rowBits = bitsPerPixel * columns;
    // A row must have at least one byte and stay within what a row buffer can
    // hold.
    if (columns < 1 || colors < 1 || bitsPerComponent < 1 || rowBits > int64_t(std::numeric_limits<int32_t>::max())) {
        error = FILT_FormatMessage("Invalid predictor parameters: Columns %d Colors %d BitsPerComponent %d", columns,
                                   colors, bitsPerComponent);
        return false;
    }
    geometry.bytesPerPixel = static_cast<size_t>((bitsPerPixel + 7) / 8);
    geometry.rowLength = static_cast<size_t>((rowBits + 7) / 8);
    return true;
}

void CheckTiffBits(int bitsPerComponent, const char* file, int line)
{
    if (bitsPerComponent != 1 && bitsPerComponent != 2 && bitsPerComponent != 4 && bitsPerComponent != 8)
        FILT_LogFatal("FILT_BitComponent only supports 1, 2, 4, and 8 bits per component, not " +
                          std::to_string(bitsPerComponent),
                      file, line);
}

namespace {

// Written without branches: the choice depends on the data and would
// mispredict on nearly every byte.
inline uint8_t Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return static_cast<uint8_t>((pa <= pb && pa <= pc) ? a : bc);
}

// Sample i of a packed row with `bits` bits per sample, most significant first.
inline unsigned GetSample(const uint8_t* row, size_t i, int bits)
{
    const size_t bit = i * bits;
    const int shift = 8 - bits - static_cast<int>(bit & 7);
    return (row[bit >> 3] >> shift) & ((1u << bits) - 1);
}

inline void PutSample(uint8_t* row, size_t i, int bits, unsigned v)
{
    const size_t bit = i * bits;
    const int shift = 8 - bits - static_cast<int>(bit & 7);
    const unsigned mask = ((1u << bits) - 1) << shift;
    row[bit >> 3] = static_cast<uint8_t>((row[bit >> 3] & ~mask) | ((v << shift) & mask));
}

} // namespace

namespace {

#if defined(__SSE2__)
// PNG row decoding for 3- and 4-byte pixels, one pixel per step in a vector
// register; the loop-carried dependency on the pixel to the left is what
// keeps the scalar form slow.
template <size_t kBpp>
inline __m128i LoadPixel(const uint8_t* p)
{
    uint32_t v;
    if constexpr (kBpp == 4)
        std::memcpy(&v, p, 4);
    else
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

template <size_t kBpp>
inline void StorePixel(uint8_t* p, __m128i v)
{
    const uint32_t w = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    if constexpr (kBpp == 4) {
        std::memcpy(p, &w, 4);
    } else {
        p[0] = static_cast<uint8_t>(w);
        p[1] = static_cast<uint8_t>(w >> 8);
        p[2] = static_cast<uint8_t>(w >> 16);
    }
}

template <int kType, size_t kBpp>
void DecodePixelsSse2(const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n)
{
    constexpr size_t bpp = kBpp;
    constexpr int type = kType;
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    __m128i a = zero; // output pixel to the left
    __m128i c = zero; // previous-row pixel to the left
    size_t i = 0;
    for (; i + bpp <= n; i += bpp) {
        const __m128i x = LoadPixel<kBpp>(in + i);
        __m128i o;
        if constexpr (type == 1) {
            o = _mm_add_epi8(x, a);
        } else if constexpr (type == 3) {
            const __m128i b = LoadPixel<kBpp>(prev + i);
            // floor((a + b) / 2): the rounded average less the odd bit.
            const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
            o = _mm_add_epi8(x, avg);
        } else {
            const __m128i b = LoadPixel<kBpp>(prev + i);
            const __m128i a16 = _mm_unpacklo_epi8(a, zero);
            const __m128i b16 = _mm_unpacklo_epi8(b, zero);
            const __m128i c16 = _mm_unpacklo_epi8(c, zero);
            const __m128i bc = _mm_sub_epi16(b16, c16);
            const __m128i ac = _mm_sub_epi16(a16, c16);
            const __m128i sum = _mm_add_epi16(bc, ac);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
            // a when pa <= pb and pa <= pc, else b when pb <= pc, else c.
            const __m128i useA = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)),
                                                  _mm_set1_epi16(-1));
            const __m128i useB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
            const __m128i bOrC = _mm_or_si128(_mm_and_si128(useB, b16), _mm_andnot_si128(useB, c16));
            const __m128i pred = _mm_or_si128(_mm_and_si128(useA, a16), _mm_andnot_si128(useA, bOrC));
            o = _mm_add_epi8(x, _mm_packus_epi16(pred, zero));
            c = b;
        }
        StorePixel<kBpp>(out + i, o);
        a = o;
    }
    // A short last row may end inside a pixel.
    for (; i < n; ++i) {
        const int left = out[i - bpp];
        if constexpr (type == 1)
            out[i] = static_cast<uint8_t>(in[i] + left);
        else if constexpr (type == 3)
            out[i] = static_cast<uint8_t>(in[i] + ((left + prev[i]) >> 1));
        else
            out[i] = static_cast<uint8_t>(in[i] + Paeth(left, prev[i], prev[i - bpp]));
    }
}
#endif

} // namespace

void DecodePng(int type, const uint8_t* __restrict in, const uint8_t* __restrict prev, uint8_t* __restrict out,
               size_t n, size_t bpp)
{
#if defined(__SSE2__)
    if ((bpp == 3 || bpp == 4) && (type == 1 || type == 3 || type == 4) && n >= bpp) {
        using Fn = void (*)(const uint8_t*, const uint8_t*, uint8_t*, size_t);
        static constexpr Fn kFns[2][3] = {
            {DecodePixelsSse2<1, 3>, DecodePixelsSse2<3, 3>, DecodePixelsSse2<4, 3>},
            {DecodePixelsSse2<1, 4>, DecodePixelsSse2<3, 4>, DecodePixelsSse2<4, 4>},
        };
        kFns[bpp - 3][type == 1 ? 0 : type - 2](in, prev, out, n);
        return;
    }
#endif
    const size_t head = n < bpp ? n : bpp;
    switch (type) {
    case 0:
        std::memcpy(out, in, n);
        break;
    case 1:
        std::memcpy(out, in, head);
        for (size_t i = bpp; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + out[i - bpp]);
        break;
    case 2: {
        size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= n; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(x, p));
        }
#endif
        for (; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + prev[i]);
        break;
    }
    case 3:
        for (size_t i = 0; i < head; ++i)
            out[i] = static_cast<uint8_t>(in[i] + (prev[i] >> 1));
        for (size_t i = bpp; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + ((unsigned(out[i - bpp]) + prev[i]) >> 1));
        break;
    case 4:
        for (size_t i = 0; i < head; ++i)
            out[i] = static_cast<uint8_t>(in[i] + prev[i]);
        for (size_t i = bpp; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + Paeth(out[i - bpp], prev[i], prev[i - bpp]));
        break;
    default:
        FILT_LogFatal("Unrecognized prediction: " + std::to_string(type + 10), __FILE__, __LINE__);
    }
}

void EncodePng(int type, const uint8_t* __restrict in, const uint8_t* __restrict prev, uint8_t* __restrict out,
               size_t n, size_t bpp)
{
    const size_t head = n < bpp ? n : bpp;
    switch (type) {
    case 0:
        std::memcpy(out, in, n);
        break;
    case 1:
        std::memcpy(out, in, head);
        for (size_t i = bpp; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] - in[i - bpp]);
        break;
    case 2:
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] - prev[i]);
        break;
    case 3:
        for (size_t i = 0; i < head; ++i)
            out[i] = static_cast<uint8_t>(in[i] - (prev[i] >> 1));
        for (size_t i = bpp; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] - ((unsigned(in[i - bpp]) + prev[i]) >> 1));
        break;
    case 4:
        for (size_t i = 0; i < head; ++i)
            out[i] = static_cast<uint8_t>(in[i] - prev[i]);
        for (size_t i = bpp; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] - Paeth(in[i - bpp], prev[i], prev[i - bpp]));
        break;
    default:
        FILT_LogFatal("Unrecognized prediction: " + std::to_string(type + 10), __FILE__, __LINE__);
    }
}

void DecodeTiff(const uint8_t* in, uint8_t* out, size_t n, int bits, int colors, size_t samples)
{
    const size_t c = static_cast<size_t>(colors);
    if (bits == 8) {
        const size_t count = n < samples ? n : samples;
        std::memcpy(out, in, n);
        for (size_t i = c; i < count; ++i)
            out[i] = static_cast<uint8_t>(in[i] + out[i - c]);
        return;
    }
    std::memcpy(out, in, n);
    size_t count = n * 8 / static_cast<size_t>(bits);
    if (count > samples)
        count = samples;
    for (size_t i = c; i < count; ++i)
        PutSample(out, i, bits, GetSample(in, i, bits) + GetSample(out, i - c, bits));
}

void EncodeTiff(const uint8_t* in, uint8_t* out, size_t n, int bits, int colors, size_t samples)
{
    const size_t c = static_cast<size_t>(colors);
    if (bits == 8) {
        const size_t count = n < samples ? n : samples;
        std::memcpy(out, in, n);
        for (size_t i = c; i < count; ++i)
            out[i] = static_cast<uint8_t>(in[i] - in[i - c]);
        return;
    }
    std::memcpy(out, in, n);
    size_t count = n * 8 / static_cast<size_t>(bits);
    if (count > samples)
        count = samples;
    for (size_t i = c; i < count; ++i)
        PutSample(out, i, bits, GetSample(in, i, bits) - GetSample(in, i - c, bits));
}

uint64_t Score(const uint8_t* row, size_t n, uint64_t limit)
{
    uint64_t score = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned b = row[i];
        score += b < 128 ? b : 256 - b;
        if (score > limit)
            break;
    }
    return score;
}

} // namespace iFILT_PredictorRows
