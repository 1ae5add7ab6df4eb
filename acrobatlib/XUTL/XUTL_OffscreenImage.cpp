#include "XUTL/XUTL_OffscreenImage.h"

#include "XUTL/XUTL_BlendColors.h"

#include <algorithm>
#include <cstring>

int XUTL_OffscreenImage::GetWidth()
{
    int width = 0, height = 0;
    GetSize(width, height);
    return width;
}

int XUTL_OffscreenImage::GetHeight()
{
    int width = 0, height = 0;
    GetSize(width, height);
    return height;
}

std::uint32_t* XUTL_OffscreenImage::LockBits()
{
    ++m_LockCount;
    return GetBits();
}

void XUTL_OffscreenImage::UnlockBits()
{
    if (m_LockCount-- == 1)
        Flush();
}

void XUTL_OffscreenImage::Release()
{
    if (m_LockCount > 0)
        Flush();
    FreeBitmap();
    m_LockCount = 0;
}

bool XUTL_OffscreenImage::Resize(int width, int height, int depth)
{
    Release();
    return Create(width, height, depth);
}

void XUTL_OffscreenImage::Fill(int width, int rows, std::uint8_t value)
{
    if (!IsValid() || width <= 0 || rows <= 0)
        return;
    XUTL_ImageLock lock(*this);
    int bytesPerRow = GetBytesPerRow();
    int count = width * (bytesPerRow / width);
    count = std::min(count, bytesPerRow);
    rows = std::min(rows, GetHeight());
    auto* bytes = reinterpret_cast<unsigned char*>(lock.Bits());
    for (int row = 0; row < rows; ++row)
        std::memset(bytes + static_cast<std::size_t>(row) * static_cast<std::size_t>(bytesPerRow), value,
                    static_cast<std::size_t>(count));
}

void XUTL_OffscreenImage::BlendColors(int width, int height)
{
    if (!IsValid())
        return;
    width = std::min(width, GetWidth());
    height = std::min(height, GetHeight());
    if (width <= 0 || height <= 0)
        return;
    static const XUTL_BlendTables tables;
    XUTL_ImageLock lock(*this);
    int wordsPerRow = GetBytesPerRow() / 4;
    for (int row = 0; row < height; ++row)
    {
        tables.BlendRow(lock.Bits() + static_cast<std::size_t>(row) * static_cast<std::size_t>(wordsPerRow),
                        static_cast<std::size_t>(width));
    }
}
