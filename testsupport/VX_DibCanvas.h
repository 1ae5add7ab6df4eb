#pragma once
// VX_DibCanvas: a white 32-bit top-down bitmap selected into a memory device
// context of the window-system stand-in, for tests that have the host draw
// a page into it. Include it only where the window-system headers are on the
// include path (programs that link the stand-in host).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/WIN_MemoryCanvas.h"

struct VX_DibCanvas {
    VX_DibCanvas(int width, int height)
        : canvas(width, height), width(width), height(height), dc(canvas.Context()), bits(canvas.Bits())
    {
    }
    VX_DibCanvas(const VX_DibCanvas&) = delete;
    VX_DibCanvas& operator=(const VX_DibCanvas&) = delete;

    std::uint32_t At(int x, int y) const { return bits[y * width + x]; }
    // The pixels as RGB bytes, row by row from the top.
    std::vector<unsigned char> Rgb() const
    {
        std::vector<unsigned char> rgb;
        rgb.reserve(static_cast<std::size_t>(width) * height * 3);
        for (int i = 0; i < width * height; ++i)
            for (int shift : {16, 8, 0})
                rgb.push_back(static_cast<unsigned char>((bits[i] >> shift) & 0xFF));
        return rgb;
    }

    WIN_MemoryCanvas canvas;
    int width, height;
    HDC dc = nullptr;
    std::uint32_t* bits = nullptr;
};
