#pragma once
// A bitmap that accepts every write and keeps nothing; only its size is kept.

#include "REND/REND_Bitmap.h"

class REND_NullBitmap : public REND_Bitmap {
public:
    std::uint8_t* GetData() override { return nullptr; }
    const std::uint8_t* GetData() const override { return nullptr; }
    void WritePixel(const REND_FixedPoint*) override {}
    void FillSpan(std::int32_t, const REND_FixedPoint&, const REND_FixedPoint&, const REND_FixedPoint*) override {}
    void FillSpanShaded(std::int32_t, const REND_ShadedVertex&, const REND_ShadedVertex&,
                        const REND_ColorMap&) override {}
    void MoveTo(std::int32_t, std::int32_t) override {}
    void SetPixel(std::int32_t, std::int32_t, const REND_FixedPoint*) override {}
    void Advance() override {}
    std::size_t GetDataSize() const override { return 0; }

    void SetSize(std::uint32_t width, std::uint32_t height) {
        m_Width = width;
        m_Height = height;
    }
};
