#pragma once
// Reading the PNG pictures the front ends write (libpng), for tests that
// compare them with renderings of other tools or look at single pixels.

#include <string>
#include <vector>

struct VX_Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // 8-bit RGB, rows top down

    // The pixel as 0xRRGGBB (0xFF000000 outside the picture).
    unsigned At(int x, int y) const;
};

// False when the file is no PNG libpng can read.
bool VX_ReadPng(const std::string& path, VX_Picture& picture);
