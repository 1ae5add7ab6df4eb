#pragma once
// Writes into another bitmap and records, in a one-bit coverage mask of its
// own, every pixel it wrote. Pixel data and its size are those of the
// target, so Clear zeroes the target and leaves the coverage alone. The
// target is not owned and must outlive the carbon copy.

#include "REND/REND_Bitmap.h"
#include "REND/REND_OneBitBitmap.h"

class REND_CarbonCopyBitmap : public REND_Bitmap {
public:
    REND_CarbonCopyBitmap() = default;
    REND_CarbonCopyBitmap(const REND_CarbonCopyBitmap&) = delete;
    REND_CarbonCopyBitmap& operator=(const REND_CarbonCopyBitmap&) = delete;
    ~REND_CarbonCopyBitmap() override = default;

    std::uint8_t* GetData() override;
    const std::uint8_t* GetData() const override;
    void WritePixel(const REND_FixedPoint* colour) override;
    void FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                  const REND_FixedPoint* colour) override;
    // The coverage receives a plain span over the two vertices' x values.
    void FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                        const REND_ColorMap& map) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void SetPixel(std::int32_t x, std::int32_t y, const REND_FixedPoint* colour) override;
    void Advance() override;
    std::size_t GetDataSize() const override;

    // Takes the target's size, sizes the coverage to it (with force) and clears it.
    void SetTarget(REND_Bitmap* target, int force);
    // A one-bit bitmap sharing the coverage's pixels.
    REND_OneBitBitmap GetCoverage() const { return m_Coverage; }

private:
    REND_Bitmap* m_Target = nullptr;
    REND_OneBitBitmap m_Coverage;
};
