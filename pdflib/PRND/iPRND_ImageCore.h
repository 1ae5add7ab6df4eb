#pragma once
// iPRND_ImageCore: the body of a PRND_Image: its visible size, 32 bits per
// pixel, and the platform bitmap behind it, which may be larger than the
// visible size (a smaller resize keeps the bitmap). The platform's
// implementation allocates and frees the bitmap.

#include <cstddef>
#include <cstdint>

#include "win/WIN_Types.h"

class iPRND_ImageCore {
public:
    iPRND_ImageCore() = default;
    iPRND_ImageCore(const iPRND_ImageCore&) = delete;
    iPRND_ImageCore& operator=(const iPRND_ImageCore&) = delete;
    virtual ~iPRND_ImageCore();

    // Keeps the bitmap when it is large enough and force is false; otherwise
    // makes a new one of exactly the size.
    virtual void Resize(std::uint32_t width, std::uint32_t height, bool force);
    // Sets the visible pixels to white (0xFF bytes).
    virtual void ClearToWhite();
    virtual HBITMAP GetBitmap() const = 0;
    virtual std::uint8_t* GetBits() = 0;
    virtual void ReleaseBits() = 0;
    virtual std::uint32_t GetAllocWidth() const = 0;
    virtual std::uint32_t GetAllocHeight() const = 0;
    virtual std::uint32_t GetByteSize() const = 0;
    virtual std::uint32_t GetRowBytes() const = 0;
    virtual void Create() = 0;
    virtual void Release() = 0;

    std::uint32_t GetWidth() const { return m_Width; }
    std::uint32_t GetHeight() const { return m_Height; }
    std::int32_t GetBitsPerPixel() const { return m_BitsPerPixel; }

protected:
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    std::int32_t m_BitsPerPixel = 32;
};
