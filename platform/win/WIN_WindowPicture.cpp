#include "win/WIN_WindowPicture.h"

#include "win/WIN_Api.h"
#include "win/iWIN_Objects.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
std::uint32_t PixelOf(COLORREF c)
{
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
           static_cast<std::uint32_t>(GetBValue(c));
}

// The top left of the window's client area in the coordinates of its frame's
// place (screen pixels).
POINT ClientOrigin(HWND window)
{
    RECT grown{};
    AdjustWindowRectEx(&grown, window->style, false, window->exStyle);
    return POINT{window->rect.left - grown.left, window->rect.top - grown.top};
}

RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Draws the window's client area at (x, y) of the picture, within clip, then
// its visible children over it.
void Compose(HWND window, int x, int y, const RECT& clip, WIN_Picture& picture)
{
    RECT client{};
    GetClientRect(window, &client);
    const RECT area = Intersect(clip, RECT{x, y, x + client.right, y + client.bottom});
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    WIN_ContextPixels drawn;
    const bool hasPixels = iWIN_SurfacePixels(window, &drawn);
    const std::uint32_t background = PixelOf(window->background);
    for (int row = area.top; row < area.bottom; ++row)
        for (int col = area.left; col < area.right; ++col)
        {
            const int sx = col - x, sy = row - y;
            const bool inside = hasPixels && sx < drawn.width && sy < drawn.height;
            std::uint32_t pixel = background;
            if (inside)
                pixel = drawn.bits[static_cast<std::size_t>(sy) * static_cast<std::size_t>(drawn.width) +
                                   static_cast<std::size_t>(sx)];
            else if (window->transparent)
                continue;
            // A transparent window shows what lies under it where nothing drew.
            if (window->transparent && (pixel & iWIN_kUndrawn) == iWIN_kUndrawn)
                continue;
            picture.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) +
                           static_cast<std::size_t>(col)] = pixel & 0xFFFFFFu;
        }
    std::vector<HWND> children;
    for (HWND other : iWIN_Windows())
        if (other->parent == window && other->visible)
            children.push_back(other);
    std::sort(children.begin(), children.end(), [](HWND a, HWND b) { return a->order < b->order; });
    const POINT origin = ClientOrigin(window);
    for (HWND child : children)
    {
        const POINT place = ClientOrigin(child);
        Compose(child, x + place.x - origin.x, y + place.y - origin.y, area, picture);
    }
}
}  // namespace

void WIN_SetWindowBackground(HWND window, COLORREF colour)
{
    if (iWIN_IsWindow(window))
        window->background = colour & 0xFFFFFF;
}

void WIN_SetWindowTransparent(HWND window, bool transparent)
{
    if (!iWIN_IsWindow(window) || window->transparent == transparent)
        return;
    window->transparent = transparent;
    // Pixels kept from before stand as drawn; a new surface starts undrawn.
    iWIN_DropSurface(window);
}

bool WIN_ComposeWindow(HWND window, WIN_Picture* picture)
{
    RECT client{};
    if (!picture || !iWIN_IsWindow(window) || !GetClientRect(window, &client) || client.right <= 0 ||
        client.bottom <= 0 || std::int64_t(client.right) * client.bottom > (std::int64_t(1) << 28))
        return false;
    picture->width = client.right;
    picture->height = client.bottom;
    picture->pixels.assign(static_cast<std::size_t>(client.right) * static_cast<std::size_t>(client.bottom), 0);
    Compose(window, 0, 0, client, *picture);
    return true;
}

bool WIN_WritePng(const WIN_Picture& picture, const std::string& path, std::string* reason)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    {
        if (reason)
            *reason = "the picture is empty";
        return false;
    }
    // libpng's simplified interface: its errors come back in the image
    // record, with no long jump through our frames.
    std::vector<png_byte> rgb(picture.pixels.size() * 3);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    {
        rgb[i * 3] = static_cast<png_byte>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(picture.pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    errno = 0;
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), picture.width * 3, nullptr);
    if (!written && reason)
        *reason = errno ? std::strerror(errno) : image.message;
    png_image_free(&image);
    return written != 0;
}

bool WIN_WriteWindowPng(HWND window, const std::string& path, std::string* reason)
{
    WIN_Picture picture;
    if (!WIN_ComposeWindow(window, &picture))
    {
        if (reason)
            *reason = iWIN_IsWindow(window) ? "the window shows nothing (its client area is empty)" : "no such window";
        return false;
    }
    return WIN_WritePng(picture, path, reason);
}
