#include "TENG/input/TENG_OneBitSpread.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "GLIB/GLIB_BadAllocException.h"

namespace {

// One row through the 1 x 3 neighbourhood, in into out (n bytes).
void SpreadRowBits(const uint8_t* in, uint8_t* out, size_t n, bool erode)
{
    if (!erode) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned b = in[i];
            unsigned o = b | (b >> 1) | ((b << 1) & 0xFFu);
            if (i > 0 && (in[i - 1] & 1u))
                o |= 0x80u;
            if (i + 1 < n && (in[i + 1] & 0x80u))
                o |= 1u;
            out[i] = static_cast<uint8_t>(o);
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const unsigned b = in[i];
            unsigned o = ((b >> 1) | 0x80u) & (((b << 1) & 0xFFu) | 1u) & b;
            if (i > 0 && !(in[i - 1] & 1u))
                o &= 0x7Fu;
            if (i + 1 < n && !(in[i + 1] & 0x80u))
                o &= 0xFEu;
            out[i] = static_cast<uint8_t>(o);
        }
    }
}

// dst op= src over n bytes.
void CombineRows(uint8_t* dst, const uint8_t* src, size_t n, bool erode)
{
    if (!erode) {
        for (size_t i = 0; i < n; ++i)
            dst[i] |= src[i];
    } else {
        for (size_t i = 0; i < n; ++i)
            dst[i] &= src[i];
    }
}

void HorizontalStep(const uint8_t* in, uint8_t* out, size_t rowBytes, size_t rows, bool erode)
{
    for (size_t r = 0; r < rows; ++r)
        SpreadRowBits(in + r * rowBytes, out + r * rowBytes, rowBytes, erode);
}

// In place: each row becomes itself combined with the rows above and below
// as they were before the step.
void VerticalStep(uint8_t* buf, size_t rowBytes, size_t rows, bool erode)
{
    if (rows < 2)
        return;
    for (size_t r = 0; r + 1 < rows; ++r)
        CombineRows(buf + r * rowBytes, buf + (r + 1) * rowBytes, rowBytes, erode);
    for (size_t r = rows - 1; r >= 1; --r)
        CombineRows(buf + r * rowBytes, buf + (r - 1) * rowBytes, rowBytes, erode);
}

void CrossStep(const uint8_t* in, uint8_t* out, size_t rowBytes, size_t rows, bool erode)
{
    HorizontalStep(in, out, rowBytes, rows, erode);
    for (size_t r = 0; r + 1 < rows; ++r) {
        CombineRows(out + r * rowBytes, in + (r + 1) * rowBytes, rowBytes, erode);
        CombineRows(out + (r + 1) * rowBytes, in + r * rowBytes, rowBytes, erode);
    }
}

void SizeWorkBitmap(REND_OneBitBitmap& bmp, uint64_t width, uint64_t height, int32_t polarity)
{
    const uint64_t bytes = (width + 7) / 8 * height;
    if (width > UINT32_MAX || height > UINT32_MAX || bytes > SIZE_MAX / 2)
        throw GLIB_BadAllocException(SIZE_MAX, "TENG_Bitmap", __LINE__);
    bmp.SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, polarity, 0);
    if (bytes != 0 && bmp.GetWidth() == 0)
        throw GLIB_BadAllocException(static_cast<size_t>(bytes), "TENG_Bitmap", __LINE__);
}

// Copies src's rows into work at (row, byte) and forces their padding bits
// to the unpainted value.
void CopySourceRows(const REND_OneBitBitmap& src, uint8_t* work, size_t workRowBytes, size_t row, size_t byte,
                    bool setIsPainted)
{
    const size_t srcRowBytes = src.GetRowBytes();
    const uint8_t* in = src.GetData();
    const unsigned pad = static_cast<unsigned>(srcRowBytes * 8 - src.GetWidth());
    for (size_t y = 0; y < src.GetHeight(); ++y) {
        uint8_t* out = work + (row + y) * workRowBytes + byte;
        std::memcpy(out, in + y * srcRowBytes, srcRowBytes);
        if (pad != 0) {
            uint8_t& last = out[srcRowBytes - 1];
            if (setIsPainted)
                last = static_cast<uint8_t>(last & (0xFFu << pad));
            else
                last = static_cast<uint8_t>(last | (0xFFu >> (8 - pad)));
        }
    }
}

}  // namespace

void TENG_MorphBits(uint8_t* src, uint8_t* dst, size_t rowBytes, size_t rows, int32_t rx, int32_t ry)
{
    const bool erode = rx < 0 || ry < 0;
    const int64_t ax = std::llabs(rx), ay = std::llabs(ry);
    const int64_t c = ax < ay ? ax : ay;
    int64_t d = static_cast<int64_t>((std::sqrt(2.0) - 1.0) * static_cast<double>(c) + 0.5);
    if (d == 0 && c > 0)
        d = 1;
    uint8_t* cur = src;
    uint8_t* other = dst;
    const auto swap = [&]() {
        uint8_t* t = cur;
        cur = other;
        other = t;
    };
    for (int64_t i = 0; i < d; ++i) {
        HorizontalStep(cur, other, rowBytes, rows, erode);
        VerticalStep(other, rowBytes, rows, erode);
        swap();
    }
    for (int64_t i = d; i < c; ++i) {
        CrossStep(cur, other, rowBytes, rows, erode);
        swap();
    }
    for (int64_t i = c; i < ax; ++i) {
        HorizontalStep(cur, other, rowBytes, rows, erode);
        swap();
    }
    for (int64_t i = c; i < ay; ++i)
        VerticalStep(cur, rowBytes, rows, erode);
    if (cur != dst && rowBytes * rows != 0)
        std::memcpy(dst, cur, rowBytes * rows);
}

REND_OneBitBitmap TENG_SpreadOneBitBitmap(const REND_OneBitBitmap& src, int32_t rx, int32_t ry, int32_t& offsetX,
                                          int32_t& offsetY, int32_t ringOnly)
{
    const int32_t polarity = src.GetPolarity();
    const bool setIsPainted = polarity == 1;
    const uint8_t unpainted = setIsPainted ? 0x00 : 0xFF;
    const bool choke = rx < 0 || ry < 0;
    const uint64_t w = src.GetWidth(), h = src.GetHeight();
    uint64_t workW, workH;
    size_t atRow, atByte;
    if (!choke) {
        const uint64_t left = 8 * ((static_cast<uint64_t>(rx) + 7) / 8);
        workW = w + left + static_cast<uint64_t>(rx);
        workH = h + 2 * static_cast<uint64_t>(ry);
        atRow = static_cast<size_t>(ry);
        atByte = static_cast<size_t>(left / 8);
        offsetX = static_cast<int32_t>(left);
        offsetY = ry;
    } else {
        workW = w + 9;
        workH = h + 2;
        atRow = 1;
        atByte = 1;
        offsetX = 0;
        offsetY = 0;
    }

    REND_OneBitBitmap first, second;
    SizeWorkBitmap(first, workW, workH, polarity);
    SizeWorkBitmap(second, workW, workH, polarity);
    const size_t workRowBytes = first.GetRowBytes();
    const size_t rows = static_cast<size_t>(workH);
    std::memset(first.GetData(), unpainted, first.GetDataSize());
    std::memset(second.GetData(), unpainted, second.GetDataSize());
    CopySourceRows(src, first.GetData(), workRowBytes, atRow, atByte, setIsPainted);

    // A positive radius grows the painted bits: dilating clear bits is
    // eroding set ones.
    int32_t sx = rx, sy = ry;
    if (!setIsPainted) {
        sx = -rx;
        sy = -ry;
    }
    TENG_MorphBits(first.GetData(), second.GetData(), workRowBytes, rows, sx, sy);

    if (ringOnly) {
        uint8_t* a = first.GetData();
        uint8_t* b = second.GetData();
        std::memset(a, unpainted, first.GetDataSize());
        CopySourceRows(src, a, workRowBytes, atRow, atByte, setIsPainted);
        const size_t n = second.GetDataSize();
        if (setIsPainted) {
            for (size_t i = 0; i < n; ++i)
                b[i] ^= a[i];
        } else {
            for (size_t i = 0; i < n; ++i)
                b[i] = static_cast<uint8_t>(b[i] ^ ~a[i]);
        }
    }

    if (!choke) {
        // Growth past the right margin lands in the padding bits: keep them
        // unpainted like every pixel outside the result.
        const unsigned pad = static_cast<unsigned>(workRowBytes * 8 - workW);
        if (pad != 0 && rows != 0) {
            uint8_t* data = second.GetData();
            for (size_t y = 0; y < rows; ++y) {
                uint8_t& last = data[y * workRowBytes + workRowBytes - 1];
                if (setIsPainted)
                    last = static_cast<uint8_t>(last & (0xFFu << pad));
                else
                    last = static_cast<uint8_t>(last | (0xFFu >> (8 - pad)));
            }
        }
        return second;
    }
    SizeWorkBitmap(first, w, h, polarity);
    const size_t outRowBytes = first.GetRowBytes();
    const uint8_t* from = second.GetData();
    uint8_t* to = first.GetData();
    for (size_t y = 0; y < h; ++y)
        std::memcpy(to + y * outRowBytes, from + (y + 1) * workRowBytes + 1, outRowBytes);
    return first;
}
