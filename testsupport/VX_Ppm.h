#pragma once
// Reading the binary PPM files (P6, maxval 255) that pdftoppm and mutool
// write, for tests that compare renderings.

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

// The image's size and its RGB bytes, row by row; false when the file is not
// such a PPM or is cut short.
inline bool VX_ReadPpm(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0)
        return false;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == rgb.size();
}
