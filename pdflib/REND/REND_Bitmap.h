#pragma once
// The abstract target of the scan converters. They address a bitmap only
// through whole spans of one row, a cursor that writes pixel after pixel
// along a row, and single pixels. Colours are arrays of 16.16 values on the
// 0..255 scale, one per component (at most 32).
//
// Pixel (c, r) covers c <= x < c + 1 and r <= y < r + 1; rows grow downwards.
// Span and pixel operations drop what lies outside the bitmap; MoveTo,
// WritePixel and Advance do no checks, their callers keep the cursor inside.

#include "REND/REND_ColorMap.h"
#include "REND/REND_FixedPoint.h"
#include "REND/REND_ShadedVertex.h"

#include <cstddef>
#include <cstdint>

class REND_Bitmap {
public:
    virtual ~REND_Bitmap() = default;

    virtual std::uint8_t* GetData() = 0;
    virtual const std::uint8_t* GetData() const = 0;
    // Zeroes GetDataSize bytes from GetData.
    virtual void Clear();
    // Writes the colour at the cursor and moves the cursor one pixel right.
    virtual void WritePixel(const REND_FixedPoint* colour) = 0;
    // Paints columns floor(min(x0, x1)) to floor(max(x0, x1)) of the row,
    // both inclusive, clipped to the bitmap.
    virtual void FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                          const REND_FixedPoint* colour) = 0;
    // The same columns, each in the colour the map gives for the parameters
    // interpolated between a and b.
    virtual void FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                                const REND_ColorMap& map) = 0;
    // Puts the cursor on pixel (x, y); x must be at least 0.
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // MoveTo and WritePixel for a pixel inside the bitmap; nothing otherwise.
    virtual void SetPixel(std::int32_t x, std::int32_t y, const REND_FixedPoint* colour) = 0;
    // Moves the cursor one pixel right without writing.
    virtual void Advance() = 0;
    virtual std::size_t GetDataSize() const = 0;

    std::uint32_t GetWidth() const { return m_Width; }
    std::uint32_t GetHeight() const { return m_Height; }

protected:
    REND_Bitmap() = default;
    REND_Bitmap(const REND_Bitmap&) = default;
    REND_Bitmap& operator=(const REND_Bitmap&) = default;

    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
};
