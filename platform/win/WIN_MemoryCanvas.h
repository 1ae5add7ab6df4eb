#pragma once
// An off-screen picture to draw into: a memory device context with a
// top-down 32-bit device-independent bitmap selected, cleared to a colour.
// Tests and the host's front end hand its context to drawing calls and read
// the pixels (0x00RRGGBB) back.

#include "win/WIN_Types.h"

#include <cstdint>

class WIN_MemoryCanvas
{
public:
    WIN_MemoryCanvas(int width, int height, std::uint32_t colour = 0x00FFFFFFu);
    ~WIN_MemoryCanvas();
    WIN_MemoryCanvas(const WIN_MemoryCanvas&) = delete;
    WIN_MemoryCanvas& operator=(const WIN_MemoryCanvas&) = delete;

    // Null bits: the bitmap could not be made (too large).
    bool IsValid() const { return m_Bits != nullptr; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    HDC Context() const { return m_Context; }
    std::uint32_t* Bits() const { return m_Bits; }
    std::uint32_t At(int x, int y) const { return m_Bits[y * m_Width + x]; }

private:
    int m_Width;
    int m_Height;
    HBITMAP m_Bitmap = nullptr;
    HDC m_Context = nullptr;
    std::uint32_t* m_Bits = nullptr;
};
