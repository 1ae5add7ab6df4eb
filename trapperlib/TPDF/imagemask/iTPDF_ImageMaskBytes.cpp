#include "TPDF/imagemask/iTPDF_ImageMaskBytes.h"

#include <algorithm>
#include <cmath>

#include "CPDF/image/CPDF_ImageParams.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/TPDF_Exception.h"

iTPDF_MaskLayout iTPDF_GetMaskLayout(const CPDF_ImageParams& params)
{
    iTPDF_MaskLayout layout;
    layout.m_Width = params.GetWidth();
    layout.m_Height = params.GetHeight();
    const int32_t bits = params.GetBitsPerComponent();
    const int32_t components = params.IsImageMask() ? 1 : params.GetColorSpace().GetCore()->GetNumComponents();
    const uint64_t rowBits = static_cast<uint64_t>(std::max(layout.m_Width, 0)) *
                             static_cast<uint64_t>(std::max(bits, 0)) * static_cast<uint64_t>(std::max(components, 0));
    const uint64_t rowBytes = (rowBits + 7) / 8;
    if (layout.m_Width <= 0 || layout.m_Height <= 0 || bits <= 0 || components <= 0 ||
        rowBytes > TPDF_MaxImageMaskBytes ||
        rowBytes * static_cast<uint64_t>(layout.m_Height) > TPDF_MaxImageMaskBytes)
        throw TPDF_Exception(TPDF_ErrImageMaskSize,
                             "Invalid image mask size " + std::to_string(layout.m_Width) + " x " +
                                 std::to_string(layout.m_Height),
                             "iTPDF_ImageMaskBytes", __LINE__);
    layout.m_RowBytes = static_cast<size_t>(rowBytes);
    layout.m_Size = static_cast<size_t>(rowBytes) * static_cast<size_t>(layout.m_Height);

    const CPDF_DecodeArray decode = params.GetDecode();
    layout.m_Painted = decode.GetNumPairs() > 0 && std::fabs(decode.GetLow(0) - 1.0) <= 1.0 / 65535.0 ? 1 : 0;
    return layout;
}

std::string iTPDF_ReadMaskBytes(const GLOB_StreamData& data, const iTPDF_MaskLayout& layout)
{
    std::string bytes;
    bytes.reserve(layout.m_Size);
    const GLOB_StreamReadState state = data.OpenRead(0);
    try {
        while (bytes.size() < layout.m_Size) {
            FILT_FilterBuffer& chunk = data.Read(state);
            if (chunk.IsExhausted())
                break;
            const size_t take = std::min(chunk.DataAvailable(), layout.m_Size - bytes.size());
            bytes.append(reinterpret_cast<const char*>(chunk.GetReadPos()), take);
            chunk.Consume(chunk.DataAvailable());
        }
    } catch (...) {
        data.CloseRead(state);
        throw;
    }
    data.CloseRead(state);
    bytes.resize(layout.m_Size, static_cast<char>(layout.UnpaintedByte()));
    return bytes;
}
