#include "REND/REND_OneBitBitmap.h"

#include "GLIB/GLIB_Log.h"
#include "REND/REND_SpanStep.h"

#include <cstring>

namespace {

// Masks of 0 to 8 leading bits.
constexpr std::uint8_t kLeftMask[9] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};

}  // namespace

REND_OneBitBitmap::REND_OneBitBitmap() : m_Buffer(new (__LINE__, __FILE__) REND_PixelBuffer) {}

std::uint8_t* REND_OneBitBitmap::GetData() { return m_Buffer->data; }

const std::uint8_t* REND_OneBitBitmap::GetData() const { return m_Buffer->data; }

std::size_t REND_OneBitBitmap::GetDataSize() const { return REND_CheckedSize(GetRowBytes(), m_Height); }

void REND_OneBitBitmap::SetSize(std::uint32_t width, std::uint32_t height, int force, std::int32_t polarity,
                                std::uint32_t extra) {
    m_Width = width;
    m_Height = height;
    m_Polarity = polarity;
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
}

void REND_OneBitBitmap::MoveTo(std::int32_t x, std::int32_t y) {
    m_Cursor = m_Buffer->data + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(GetRowBytes()) + x / 8;
    m_Bit = x % 8;
}

void REND_OneBitBitmap::Advance() { Step(); }

void REND_OneBitBitmap::WritePixel(const REND_FixedPoint* colour) { Put(colour[0] != 0); }

void REND_OneBitBitmap::SetPixel(std::int32_t x, std::int32_t y, const REND_FixedPoint* colour) {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= m_Width || static_cast<std::uint32_t>(y) >= m_Height) return;
    MoveTo(x, y);
    WritePixel(colour);
}

bool REND_OneBitBitmap::GetPixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= m_Width || static_cast<std::uint32_t>(y) >= m_Height)
        return false;
    const std::uint8_t* byte = m_Buffer->data + static_cast<std::size_t>(y) * GetRowBytes() + x / 8;
    return (*byte & (0x80 >> (x % 8))) != 0;
}

void REND_OneBitBitmap::FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                                 const REND_FixedPoint* colour) {
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_Height) return;
    REND_FixedPoint lo = x0 < x1 ? x0 : x1;
    REND_FixedPoint hi = x0 < x1 ? x1 : x0;
    std::int64_t first = lo < 0 ? 0 : REND_FixFloor(lo);
    if (hi < 0 || first >= m_Width) return;
    std::int64_t last = REND_FixFloor(hi);
    if (last >= m_Width) last = static_cast<std::int64_t>(m_Width) - 1;

    std::size_t rowStart = static_cast<std::size_t>(row) * GetRowBytes();
    std::size_t firstByte = rowStart + static_cast<std::size_t>(first / 8);
    std::size_t lastByte = rowStart + static_cast<std::size_t>(last / 8);
    int firstBit = static_cast<int>(first % 8);
    int lastBit = static_cast<int>(last % 8);
    std::uint8_t* data = m_Buffer->data;

    // Bits firstBit..7 of the first byte and 0..lastBit of the last one.
    std::uint8_t head = static_cast<std::uint8_t>(~kLeftMask[firstBit]);
    std::uint8_t tail = kLeftMask[lastBit + 1];

    // Copies share the buffer, and one of them may have shrunk it since.
    if (lastByte >= GetDataSize() || lastByte >= m_Buffer->capacity) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "Bitmap overwrite", __FILE__, __LINE__);
        return;
    }
    if (colour[0] != 0) {
        if (firstByte == lastByte) {
            data[firstByte] |= static_cast<std::uint8_t>(head & tail);
        } else {
            data[firstByte] |= head;
            std::memset(data + firstByte + 1, 0xFF, lastByte - firstByte - 1);
            data[lastByte] |= tail;
        }
    } else {
        if (firstByte == lastByte) {
            data[firstByte] &= static_cast<std::uint8_t>(~(head & tail));
        } else {
            data[firstByte] &= static_cast<std::uint8_t>(~head);
            std::memset(data + firstByte + 1, 0x00, lastByte - firstByte - 1);
            data[lastByte] &= static_cast<std::uint8_t>(~tail);
        }
    }
}

void REND_OneBitBitmap::FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                                       const REND_ColorMap& map) {
    int n = REND_ClampInputs(map.GetNumInputs());
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_Height) return;
    REND_ShadedVertex current, increment;
    std::int64_t first = 0, last = 0;
    if (!REND_PrepareShadedSpan(a, b, m_Width, n, current, increment, first, last)) return;
    REND_FixedPoint colour[REND_ShadedVertex::kMaxValues] = {};
    MoveTo(static_cast<std::int32_t>(first), row);
    for (std::int64_t x = first; x <= last; ++x) {
        map.MapColor(current.values, colour);
        Put(colour[0] != 0);
        REND_StepValues(current, increment, false, n);
    }
}
