#pragma once
// Writes pictures a person looks at as PNG files (libpng): the page view, a
// window with its children. One writer for the host and its front end, so
// every picture is written the same way: 8-bit RGB, no interlacing, rows top
// down.

#include <cstdint>
#include <string>
#include <vector>

class HOST_PngWriter
{
public:
    // A picture of width x height pixels, each 0x00RRGGBB, rows top down.
    HOST_PngWriter(int width, int height, std::vector<std::uint32_t> pixels);

    // Writes the file; false with a reason (the system's or libpng's) when it
    // cannot be written.
    bool Write(const std::string& path, std::string* reason) const;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    int m_Width;
    int m_Height;
    std::vector<std::uint32_t> m_Pixels;
};
