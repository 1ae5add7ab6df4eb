#include "PRND/iPRND_ImageCore.h"

#include <cstring>

iPRND_ImageCore::~iPRND_ImageCore() = default;

void iPRND_ImageCore::Resize(std::uint32_t width, std::uint32_t height, bool force)
{
    if (!force && width <= GetAllocWidth() && height <= GetAllocHeight()) {
        m_Width = width;
        m_Height = height;
        return;
    }
    Release();
    m_Width = width;
    m_Height = height;
    Create();
}

void iPRND_ImageCore::ClearToWhite()
{
    std::uint8_t* bits = GetBits();
    if (!bits)
        return;
    if (m_Width == GetAllocWidth() && m_Height == GetAllocHeight()) {
        std::memset(bits, 0xFF, GetByteSize());
    } else {
        const std::size_t rowBytes = GetRowBytes();
        const std::size_t visible = static_cast<std::size_t>(m_BitsPerPixel / 8) * m_Width;
        for (std::uint32_t row = 0; row < m_Height; ++row)
            std::memset(bits + row * rowBytes, 0xFF, visible);
    }
    ReleaseBits();
}
