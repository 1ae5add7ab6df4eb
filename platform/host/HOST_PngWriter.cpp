#include "host/HOST_PngWriter.h"

#include "win/WIN_WindowPicture.h"

#include <utility>

HOST_PngWriter::HOST_PngWriter(int width, int height, std::vector<std::uint32_t> pixels)
    : m_Width(width), m_Height(height), m_Pixels(std::move(pixels))
{
    if (m_Width < 0 || m_Height < 0 || m_Pixels.size() != std::size_t(m_Width) * std::size_t(m_Height))
        m_Width = m_Height = 0;
}

bool HOST_PngWriter::Write(const std::string& path, std::string* reason) const
{
    // One encoder for every picture: the window system's.
    WIN_Picture picture;
    picture.width = m_Width;
    picture.height = m_Height;
    picture.pixels = m_Pixels;
    return WIN_WritePng(picture, path, reason);
}
