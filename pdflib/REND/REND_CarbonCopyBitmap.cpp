#include "REND/REND_CarbonCopyBitmap.h"

namespace {

const REND_FixedPoint kSet[1] = {REND_ONE};

}  // namespace

std::uint8_t* REND_CarbonCopyBitmap::GetData() { return m_Target ? m_Target->GetData() : nullptr; }

const std::uint8_t* REND_CarbonCopyBitmap::GetData() const { return m_Target ? m_Target->GetData() : nullptr; }

std::size_t REND_CarbonCopyBitmap::GetDataSize() const { return m_Target ? m_Target->GetDataSize() : 0; }

void REND_CarbonCopyBitmap::SetTarget(REND_Bitmap* target, int force) {
    m_Target = target;
    m_Width = target ? target->GetWidth() : 0;
    m_Height = target ? target->GetHeight() : 0;
    m_Coverage.SetSize(m_Width, m_Height, force, 0, 0);
    m_Coverage.Clear();
}

void REND_CarbonCopyBitmap::WritePixel(const REND_FixedPoint* colour) {
    m_Target->WritePixel(colour);
    m_Coverage.WritePixel(kSet);
}

void REND_CarbonCopyBitmap::FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                                     const REND_FixedPoint* colour) {
    m_Target->FillSpan(row, x0, x1, colour);
    m_Coverage.FillSpan(row, x0, x1, kSet);
}

void REND_CarbonCopyBitmap::FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                                           const REND_ColorMap& map) {
    m_Target->FillSpanShaded(row, a, b, map);
    m_Coverage.FillSpan(row, a.x, b.x, kSet);
}

void REND_CarbonCopyBitmap::MoveTo(std::int32_t x, std::int32_t y) {
    m_Target->MoveTo(x, y);
    m_Coverage.MoveTo(x, y);
}

void REND_CarbonCopyBitmap::SetPixel(std::int32_t x, std::int32_t y, const REND_FixedPoint* colour) {
    m_Target->SetPixel(x, y, colour);
    m_Coverage.SetPixel(x, y, kSet);
}

void REND_CarbonCopyBitmap::Advance() {
    m_Target->Advance();
    m_Coverage.Advance();
}
