#include "host/HOST_PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

HOST_PngWriter::HOST_PngWriter(int width, int height, std::vector<std::uint32_t> pixels)
    : m_Width(width), m_Height(height), m_Pixels(std::move(pixels))
{
    if (m_Width < 0 || m_Height < 0 || m_Pixels.size() != std::size_t(m_Width) * std::size_t(m_Height))
        m_Width = m_Height = 0;
}

bool HOST_PngWriter::Write(const std::string& path, std::string* reason) const
{
    if (m_Width == 0 || m_Height == 0)
    {
        if (reason)
            *reason = "the picture is empty";
        return false;
    }
    // libpng's simplified interface: its errors come back in the image
    // record, with no long jump through our frames.
    std::vector<png_byte> rgb(m_Pixels.size() * 3);
    for (std::size_t i = 0; i < m_Pixels.size(); ++i)
    {
        rgb[i * 3] = static_cast<png_byte>(m_Pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(m_Pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(m_Pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_Width);
    image.height = static_cast<png_uint_32>(m_Height);
    image.format = PNG_FORMAT_RGB;
    errno = 0;
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), m_Width * 3, nullptr);
    if (!written)
    {
        if (reason)
            *reason = errno ? std::strerror(errno) : image.message;
    }
    png_image_free(&image);
    return written != 0;
}
