#include "TPDF/imagemask/TPDF_OutlineImageMask.h"

#include "CPDF/image/CPDF_ImageParams.h"
#include "TPDF/imagemask/iTPDF_ImageMaskBytes.h"

namespace {

int Bit(const std::string& bytes, size_t row, size_t rowBytes, int32_t x)
{
    const auto byte = static_cast<unsigned char>(bytes[row * rowBytes + static_cast<size_t>(x) / 8]);
    return (byte >> (7 - x % 8)) & 1;
}

void SetBit(std::string& bytes, size_t row, size_t rowBytes, int32_t x, int value)
{
    char& byte = bytes[row * rowBytes + static_cast<size_t>(x) / 8];
    const auto mask = static_cast<unsigned char>(0x80u >> (x % 8));
    byte = static_cast<char>(value ? (static_cast<unsigned char>(byte) | mask)
                                   : (static_cast<unsigned char>(byte) & ~mask));
}

} // namespace

GLOB_StreamData TPDF_OutlineImageMask(const CPDF_ImageParams& params, const GLOB_StreamData& data)
{
    const iTPDF_MaskLayout layout = iTPDF_GetMaskLayout(params);
    const std::string in = iTPDF_ReadMaskBytes(data, layout);
    if (layout.m_Height < 3 || layout.m_Width < 3)
        return GLOB_StreamData(in);

    const size_t stride = layout.m_RowBytes;
    const int painted = layout.m_Painted;
    std::string out(in.size(), static_cast<char>(layout.UnpaintedByte()));
    const auto last = static_cast<size_t>(layout.m_Height - 1);
    // The first and the last row unchanged.
    out.replace(0, stride, in, 0, stride);
    out.replace(last * stride, stride, in, last * stride, stride);
    for (size_t row = 1; row < last; ++row) {
        for (int32_t x = 0; x < layout.m_Width; ++x) {
            const int value = Bit(in, row, stride, x);
            int result = value;
            if (x > 0 && x < layout.m_Width - 1 && value == painted && Bit(in, row, stride, x - 1) == painted &&
                Bit(in, row, stride, x + 1) == painted && Bit(in, row - 1, stride, x) == painted &&
                Bit(in, row + 1, stride, x) == painted)
                result = 1 - painted;
            SetBit(out, row, stride, x, result);
        }
    }
    return GLOB_StreamData(out);
}
