#pragma once
// A coverage mask of one bit per pixel. The layout is read directly by the
// trap engine: rows from top (row 0) to bottom, (width + 7) / 8 bytes each,
// one row after the other; pixel x of a row is bit 0x80 >> (x mod 8) of byte
// x / 8, so the leftmost pixel is the most significant bit. Copies share the
// pixel buffer.

#include "REND/REND_Bitmap.h"
#include "REND/REND_PixelBuffer.h"

class REND_OneBitBitmap : public REND_Bitmap {
public:
    REND_OneBitBitmap();
    REND_OneBitBitmap(const REND_OneBitBitmap&) = default;
    REND_OneBitBitmap& operator=(const REND_OneBitBitmap&) = default;
    ~REND_OneBitBitmap() override = default;

    std::uint8_t* GetData() override;
    const std::uint8_t* GetData() const override;
    void WritePixel(const REND_FixedPoint* colour) override;
    void FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                  const REND_FixedPoint* colour) override;
    void FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                        const REND_ColorMap& map) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void SetPixel(std::int32_t x, std::int32_t y, const REND_FixedPoint* colour) override;
    void Advance() override;
    std::size_t GetDataSize() const override;

    // Sizes the bitmap. The buffer is kept, contents included, when force is
    // not 1 and it holds GetDataSize() + extra bytes; otherwise a new,
    // uncleared block is allocated (none for size 0). The polarity word is
    // stored for the owner and never interpreted here. When the allocator
    // gives nothing back the bitmap is left 0 x 0 without a buffer.
    void SetSize(std::uint32_t width, std::uint32_t height, int force, std::int32_t polarity, std::uint32_t extra);

    std::int32_t GetPolarity() const { return m_Polarity; }
    std::size_t GetRowBytes() const { return (static_cast<std::size_t>(m_Width) + 7) / 8; }
    // The pixel at (x, y); false outside the bitmap.
    bool GetPixel(std::int32_t x, std::int32_t y) const;

private:
    // WritePixel and Advance without the virtual calls, for the span loops.
    void Step() {
        if (++m_Bit > 7) {
            m_Bit = 0;
            ++m_Cursor;
        }
    }
    void Put(bool set) {
        std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> m_Bit);
        if (set)
            *m_Cursor |= bit;
        else
            *m_Cursor &= static_cast<std::uint8_t>(~bit);
        Step();
    }

    REND_PixelBufferPtr m_Buffer;
    std::uint8_t* m_Cursor = nullptr;
    int m_Bit = 0;
    std::int32_t m_Polarity = 0;
};
