#pragma once
// A raster of 8 bits per colour component, 1 to 32 components per pixel. The
// layout is read directly by the trap engine: rows from top to bottom,
// pixels interleaved with n bytes each in component order, width * n bytes
// per row, one row after the other. Components are rounded from 16.16 on the
// 0..255 scale, clamped to 0..255.

#include "REND/REND_Bitmap.h"
#include "REND/REND_PixelBuffer.h"

class REND_FullColorBitmap : public REND_Bitmap {
public:
    REND_FullColorBitmap();
    REND_FullColorBitmap(const REND_FullColorBitmap&) = delete;
    REND_FullColorBitmap& operator=(const REND_FullColorBitmap&) = delete;
    ~REND_FullColorBitmap() override = default;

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

    // Sizes the bitmap for components (1..32) per pixel, with the buffer rule
    // of REND_OneBitBitmap::SetSize, and puts the cursor on the first byte.
    // When the allocator gives nothing back the bitmap is left 0 x 0.
    void SetSize(std::uint32_t width, std::uint32_t height, int components, int force, std::uint32_t extra);

    int GetNumComponents() const { return m_Components; }

    // A 16.16 component on the 0..255 scale rounded to a sample.
    static std::uint8_t RoundComponent(REND_FixedPoint value) { return REND_RoundSample(value); }

private:
    // WritePixel without the virtual call, for the span loops.
    void Put(const REND_FixedPoint* colour) {
        for (int k = 0; k < m_Components; ++k) m_Cursor[k] = RoundComponent(colour[k]);
        m_Cursor += m_Components;
    }

    REND_PixelBufferPtr m_Buffer;
    std::uint8_t* m_Cursor = nullptr;
    int m_Components = 1;
};
