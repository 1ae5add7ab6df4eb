#include "REND/REND_FullColorBitmap.h"

#include "REND/REND_SpanStep.h"

#include <cstring>

REND_FullColorBitmap::REND_FullColorBitmap() : m_Buffer(new (__LINE__, __FILE__) REND_PixelBuffer) {}

std::uint8_t* REND_FullColorBitmap::GetData() { return m_Buffer->data; }

const std::uint8_t* REND_FullColorBitmap::GetData() const { return m_Buffer->data; }

std::size_t REND_FullColorBitmap::GetDataSize() const {
    return REND_CheckedSize(static_cast<std::size_t>(m_Components), m_Height, m_Width);
}

void REND_FullColorBitmap::SetSize(std::uint32_t width, std::uint32_t height, int components, int force,
                                   std::uint32_t extra) {
    m_Width = width;
    m_Height = height;
    m_Components = components < 1 ? 1 : (components > REND_ShadedVertex::kMaxValues ? REND_ShadedVertex::kMaxValues
                                                                                     : components);
    std::size_t size = GetDataSize();
    std::size_t required = size > SIZE_MAX - extra ? SIZE_MAX : size + extra;
    // The bitmap is 0 x 0 while the buffer changes, so neither a throwing nor
    // a returning out-of-memory handler leaves a size without pixels behind.
    m_Width = 0;
    m_Height = 0;
    if (m_Buffer->Reserve(required, force)) {
        m_Width = width;
        m_Height = height;
    }
    m_Cursor = m_Buffer->data;
}

void REND_FullColorBitmap::MoveTo(std::int32_t x, std::int32_t y) {
    m_Cursor = m_Buffer->data + (static_cast<std::ptrdiff_t>(x) + static_cast<std::ptrdiff_t>(y) * m_Width) *
                                    m_Components;
}

void REND_FullColorBitmap::Advance() { m_Cursor += m_Components; }

void REND_FullColorBitmap::WritePixel(const REND_FixedPoint* colour) { Put(colour); }

void REND_FullColorBitmap::SetPixel(std::int32_t x, std::int32_t y, const REND_FixedPoint* colour) {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= m_Width || static_cast<std::uint32_t>(y) >= m_Height) return;
    MoveTo(x, y);
    WritePixel(colour);
}

void REND_FullColorBitmap::FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                                    const REND_FixedPoint* colour) {
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_Height) return;
    REND_FixedPoint lo = x0 < x1 ? x0 : x1;
    REND_FixedPoint hi = x0 < x1 ? x1 : x0;
    std::int64_t first = lo < 0 ? 0 : REND_FixFloor(lo);
    std::int64_t last = REND_FixFloor(hi);
    if (last >= m_Width) last = static_cast<std::int64_t>(m_Width) - 1;
    if (last < first) return;
    MoveTo(static_cast<std::int32_t>(first), row);
    std::size_t count = static_cast<std::size_t>(last - first + 1);
    std::uint8_t pixel[REND_ShadedVertex::kMaxValues];
    for (int k = 0; k < m_Components; ++k) pixel[k] = RoundComponent(colour[k]);
    std::uint8_t* out = m_Cursor;
    // Fixed-size copies for the common pixel sizes.
    switch (m_Components) {
    case 1:
        std::memset(out, pixel[0], count);
        break;
    case 3:
        for (std::size_t i = 0; i < count; ++i, out += 3) std::memcpy(out, pixel, 3);
        break;
    case 4:
        for (std::size_t i = 0; i < count; ++i, out += 4) std::memcpy(out, pixel, 4);
        break;
    default:
        for (std::size_t i = 0; i < count; ++i, out += m_Components)
            std::memcpy(out, pixel, static_cast<std::size_t>(m_Components));
        break;
    }
    m_Cursor += count * static_cast<std::size_t>(m_Components);
}

void REND_FullColorBitmap::FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                                          const REND_ColorMap& map) {
    int n = REND_ClampInputs(map.GetNumInputs());
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_Height) return;
    REND_ShadedVertex current, increment;
    std::int64_t first = 0, last = 0;
    if (!REND_PrepareShadedSpan(a, b, m_Width, n, current, increment, first, last)) return;
    MoveTo(static_cast<std::int32_t>(first), row);
    const std::size_t count = static_cast<std::size_t>(last - first + 1);
    map.MapSpan(current.values, increment.values, count, m_Components, m_Cursor);
    m_Cursor += count * static_cast<std::size_t>(m_Components);
}
