#pragma once
// Reading the binary PPM files (P6, maxval 255) that pdftoppm and mutool
// write, for tests that compare renderings.

#include <cstddef>
#include <algorithm>
#include <fstream>
#include <iterator>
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

// The same for binary PGM files (P5, maxval 255), as pdftoppm -gray writes.
inline bool VX_ReadPgm(const std::string& path, int& width, int& height, std::vector<unsigned char>& gray)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (magic != "P5" || maxval != 255 || width <= 0 || height <= 0)
        return false;
    gray.resize(static_cast<std::size_t>(width) * height);
    in.read(reinterpret_cast<char*>(gray.data()), static_cast<std::streamsize>(gray.size()));
    return static_cast<std::size_t>(in.gcount()) == gray.size();
}

// An uncompressed 8-bit one-channel TIFF in one strip or several, as Ghostscript's
// tiffsep device writes its separations with -sCompression=none (samples
// are gray levels, min-is-black: 255 no ink, 0 full ink). False for any
// other TIFF.
inline bool VX_ReadGrayTiff(const std::string& path, int& width, int& height, std::vector<unsigned char>& gray)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 8 || (file.compare(0, 2, "II") != 0 && file.compare(0, 2, "MM") != 0))
        return false;
    const bool little = file[0] == 'I';
    auto read = [&](std::size_t at, int bytes) -> unsigned long {
        if (at + static_cast<std::size_t>(bytes) > file.size())
            return 0;
        unsigned long value = 0;
        for (int i = 0; i < bytes; ++i) {
            const unsigned long byte = static_cast<unsigned char>(file[at + static_cast<std::size_t>(little ? bytes - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return value;
    };
    const std::size_t ifd = read(4, 4);
    const unsigned long entries = read(ifd, 2);
    unsigned long bits = 8, compression = 1, samples = 1;
    // Strip offsets and byte counts: one value in place, or a count of
    // values stored at an offset.
    // Values that fit in four bytes are stored in the entry itself.
    unsigned long offsetsType = 4, offsetsCount = 0, offsetsAt = 0, countsType = 4, countsCount = 0, countsAt = 0;
    width = height = 0;
    for (unsigned long e = 0; e < entries; ++e) {
        const std::size_t at = ifd + 2 + e * 12;
        const unsigned long tag = read(at, 2), type = read(at + 2, 2), count = read(at + 4, 4);
        const unsigned long value = type == 3 && count == 1 ? read(at + 8, 2) : read(at + 8, 4);
        switch (tag) {
        case 256: width = static_cast<int>(value); break;
        case 257: height = static_cast<int>(value); break;
        case 258: bits = value; break;
        case 259: compression = value; break;
        case 273: offsetsType = type; offsetsCount = count; offsetsAt = at + 8; break;
        case 277: samples = value; break;
        case 279: countsType = type; countsCount = count; countsAt = at + 8; break;
        default: break;
        }
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bits != 8 || compression != 1 || samples != 1 || width <= 0 || height <= 0 || offsetsCount == 0)
        return false;
    auto element = [&](unsigned long type, unsigned long count, std::size_t at, unsigned long k) {
        const int bytes = type == 3 ? 2 : 4;
        const std::size_t values = count * static_cast<unsigned long>(bytes) <= 4 ? at : read(at, 4);
        return read(values + k * static_cast<unsigned long>(bytes), bytes);
    };
    gray.clear();
    for (unsigned long k = 0; k < offsetsCount && gray.size() < size; ++k) {
        const std::size_t offset = element(offsetsType, offsetsCount, offsetsAt, k);
        std::size_t length = countsCount == offsetsCount ? element(countsType, countsCount, countsAt, k)
                                                         : size - gray.size();
        length = std::min(length, size - gray.size());
        if (offset + length > file.size())
            return false;
        gray.insert(gray.end(), file.begin() + static_cast<std::ptrdiff_t>(offset),
                    file.begin() + static_cast<std::ptrdiff_t>(offset + length));
    }
    if (gray.size() != size)
        return false;
    return true;
}
