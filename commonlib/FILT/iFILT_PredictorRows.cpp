#include "FILT/iFILT_PredictorRows.h"

#include "FILT/FILT_Error.h"

#include <cstdlib>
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

inline uint8_t Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    if (pb <= pc)
        return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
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

void DecodePng(int type, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n, size_t bpp)
{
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
    case 2:
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>(in[i] + prev[i]);
        break;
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

void EncodePng(int type, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n, size_t bpp)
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
