#pragma once
// Reading the binary PPM files (P6, maxval 255) that pdftoppm and mutool
// write, and the PGM and PAM files beside them, for tests that compare renderings.

#include <algorithm>
#include <cstddef>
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

// A binary PAM (P7, maxval 255), as mutool draw writes it: size, depth
// (samples per pixel) and the samples, row by row; false when the file is
// not such a PAM or is cut short.
inline bool VX_ReadPam(const std::string& path, int& width, int& height, int& depth,
                       std::vector<unsigned char>& samples)
{
    std::ifstream in(path, std::ios::binary);
    std::string word;
    int maxval = 0;
    width = height = depth = 0;
    if (!(in >> word) || word != "P7")
        return false;
    while (in >> word && word != "ENDHDR") {
        if (word == "WIDTH")
            in >> width;
        else if (word == "HEIGHT")
            in >> height;
        else if (word == "DEPTH")
            in >> depth;
        else if (word == "MAXVAL")
            in >> maxval;
        else
            in.ignore(1 << 16, '\n');
    }
    in.get();
    if (word != "ENDHDR" || maxval != 255 || width <= 0 || height <= 0 || depth <= 0 || depth > 8)
        return false;
    samples.resize(static_cast<std::size_t>(width) * height * depth);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
    return static_cast<std::size_t>(in.gcount()) == samples.size();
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
    std::vector<unsigned long> offsets, counts;
    width = height = 0;
    for (unsigned long e = 0; e < entries; ++e) {
        const std::size_t at = ifd + 2 + e * 12;
        const unsigned long tag = read(at, 2), type = read(at + 2, 2), count = read(at + 4, 4);
        const unsigned long value = type == 3 ? read(at + 8, 2) : read(at + 8, 4);
        // The values of an entry: in place when they fit in four bytes, else
        // at the offset the entry holds.
        const auto values = [&]() {
            std::vector<unsigned long> list;
            const int size = type == 3 ? 2 : 4;
            const std::size_t base = count * static_cast<unsigned long>(size) <= 4 ? at + 8 : read(at + 8, 4);
            for (unsigned long k = 0; k < count && base + k * size + size <= file.size(); ++k)
                list.push_back(read(base + k * static_cast<std::size_t>(size), size));
            return list;
        };
        switch (tag) {
        case 256: width = static_cast<int>(value); break;
        case 257: height = static_cast<int>(value); break;
        case 258: bits = value; break;
        case 259: compression = value; break;
        case 273: offsets = values(); break;
        case 277: samples = value; break;
        case 279: counts = values(); break;
        default: break;
        }
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bits != 8 || compression != 1 || samples != 1 || width <= 0 || height <= 0 || offsets.empty())
        return false;
    // Strips follow one another; without byte counts the one strip holds everything.
    if (counts.size() != offsets.size())
        counts.assign(offsets.size(), offsets.size() == 1 ? size : 0);
    gray.clear();
    for (std::size_t i = 0; i < offsets.size() && gray.size() < size; ++i) {
        const std::size_t length = std::min<std::size_t>(counts[i], size - gray.size());
        if (offsets[i] + length > file.size())
            return false;
        gray.insert(gray.end(), file.begin() + static_cast<std::ptrdiff_t>(offsets[i]),
                    file.begin() + static_cast<std::ptrdiff_t>(offsets[i] + length));
    }
    return gray.size() == size;
}
