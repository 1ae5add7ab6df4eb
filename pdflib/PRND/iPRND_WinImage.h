#pragma once
// iPRND_WinImage: the image body over a top-down 32-bit DIB section of the
// window system. Its pixels stay accessible while the section exists.

#include "PRND/iPRND_ImageCore.h"

class iPRND_WinImage : public iPRND_ImageCore {
public:
    iPRND_WinImage() = default;
    ~iPRND_WinImage() override;

    HBITMAP GetBitmap() const override { return m_Bitmap; }
    std::uint8_t* GetBits() override { return m_Bits; }
    void ReleaseBits() override {}
    std::uint32_t GetAllocWidth() const override { return m_AllocWidth; }
    std::uint32_t GetAllocHeight() const override { return m_AllocHeight; }
    std::uint32_t GetByteSize() const override { return m_ByteSize; }
    // The bitmap's bytes per row as the window system reports them; 0 without a bitmap.
    std::uint32_t GetRowBytes() const override;
    // A DIB section of the current size, cleared to white; PRND_Exception
    // 1603001 when none can be made.
    void Create() override;
    // Deletes the bitmap; the allocated size stays.
    void Release() override;

private:
    std::uint8_t* m_Bits = nullptr;
    HBITMAP m_Bitmap = nullptr;
    std::uint32_t m_ByteSize = 0;
    std::uint32_t m_AllocWidth = 0;
    std::uint32_t m_AllocHeight = 0;
};
