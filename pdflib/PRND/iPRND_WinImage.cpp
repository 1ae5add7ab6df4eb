#include "PRND/iPRND_WinImage.h"

#include "PRND/PRND_Exception.h"
#include "win/WIN_Api.h"

iPRND_WinImage::~iPRND_WinImage()
{
    Release();
}

std::uint32_t iPRND_WinImage::GetRowBytes() const
{
    BITMAP info;
    if (!m_Bitmap || GetObjectA(m_Bitmap, sizeof info, &info) == 0)
        return 0;
    return static_cast<std::uint32_t>(info.bmWidthBytes);
}

void iPRND_WinImage::Create()
{
    BITMAPINFO header;
    header.bmiHeader.biSize = 40;
    header.bmiHeader.biWidth = static_cast<std::int32_t>(m_Width);
    header.bmiHeader.biHeight = -static_cast<std::int32_t>(m_Height);  // rows top-down
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = static_cast<WORD>(m_BitsPerPixel);
    header.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_Bitmap = CreateDIBSection(nullptr, &header, DIB_PAL_COLORS, &bits, nullptr, 0);
    m_Bits = static_cast<std::uint8_t*>(bits);
    m_AllocWidth = m_Width;
    m_AllocHeight = m_Height;
    if (!m_Bitmap) {
        m_Bits = nullptr;
        throw PRND_Exception(1603001, "Failed to create image bitmap on windows", __FILE__, __LINE__);
    }
    // The section's size as the window system made it: bytes per row times rows.
    BITMAP info;
    GetObjectA(m_Bitmap, sizeof info, &info);
    const std::int64_t rows = info.bmHeight < 0 ? -static_cast<std::int64_t>(info.bmHeight) : info.bmHeight;
    m_ByteSize = static_cast<std::uint32_t>(rows * info.bmWidthBytes);
    ClearToWhite();
}

void iPRND_WinImage::Release()
{
    if (!m_Bitmap)
        return;
    DeleteObject(m_Bitmap);
    m_Bitmap = nullptr;
    m_Bits = nullptr;
    m_ByteSize = 0;
}
