#pragma once
// The bytes of a one-bit mask as the mask helpers read them: the size the
// image's parameters give, with a short input completed by unpainted bytes,
// and the painted bit value its "Decode" gives. Sizes no mask can have are
// refused with TPDF_Exception 1200020.

#include <cstddef>
#include <cstdint>
#include <string>

class CPDF_ImageParams;
class GLOB_StreamData;

// Mask sizes beyond this many bytes are refused.
inline constexpr uint64_t TPDF_MaxImageMaskBytes = uint64_t(1) << 28;
inline constexpr int TPDF_ErrImageMaskSize = 1200020;

struct iTPDF_MaskLayout {
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    size_t m_RowBytes = 0;
    size_t m_Size = 0;
    // 1 when a set bit paints, 0 when a clear bit does.
    int m_Painted = 0;
    // A byte whose every bit is unpainted.
    unsigned char UnpaintedByte() const { return m_Painted ? 0x00 : 0xFF; }
};

// The layout of the image's data; throws 1200020 for sizes no mask can have.
iTPDF_MaskLayout iTPDF_GetMaskLayout(const CPDF_ImageParams& params);
// Exactly layout.m_Size decoded bytes: what the data holds, then unpainted bytes.
std::string iTPDF_ReadMaskBytes(const GLOB_StreamData& data, const iTPDF_MaskLayout& layout);
