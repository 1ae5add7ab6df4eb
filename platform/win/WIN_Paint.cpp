#include "win/WIN_Paint.h"

#include "win/WIN_Api.h"
#include "win/iWIN_Objects.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The pixels of a context, rows counted from the top.
class Pixels
{
public:
    explicit Pixels(HDC dc) : m_Dc(dc) { m_Valid = WIN_GetContextPixels(dc, &m_Bits) && m_Bits.bits; }
    bool Valid() const { return m_Valid; }
    int Width() const { return m_Bits.width; }
    int Height() const { return m_Bits.height; }
    bool Inside(long x, long y) const { return m_Valid && x >= 0 && y >= 0 && x < m_Bits.width && y < m_Bits.height; }
    std::uint32_t& At(long x, long y)
    {
        const long row = m_Bits.topDown ? y : m_Bits.height - 1 - y;
        return m_Bits.bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_Bits.width) +
                           static_cast<std::size_t>(x)];
    }
    void Set(long x, long y, std::uint32_t pixel)
    {
        if (Inside(x, y))
            At(x, y) = pixel;
    }
    // Coverage 0..255 of the colour over what the pixel shows.
    void Blend(long x, long y, std::uint32_t over, unsigned coverage)
    {
        if (!Inside(x, y) || coverage == 0)
            return;
        std::uint32_t under = At(x, y);
        if ((under & iWIN_kUndrawn) == iWIN_kUndrawn)
            under = PixelOf(iWIN_ContextBackground(m_Dc));
        std::uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8)
        {
            const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
            out |= static_cast<std::uint32_t>((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
        }
        At(x, y) = out;
    }
    static std::uint32_t PixelOf(COLORREF c)
    {
        return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
               static_cast<std::uint32_t>(GetBValue(c));
    }

private:
    HDC m_Dc;
    WIN_ContextPixels m_Bits;
    bool m_Valid = false;
};

void FillSpan(Pixels& p, long y, long x1, long x2, std::uint32_t pixel)
{
    if (y < 0 || y >= p.Height())
        return;
    for (long x = std::max(0L, x1); x <= std::min<long>(x2, p.Width() - 1); ++x)
        p.At(x, y) = pixel;
}

FT_Face Face() { return iWIN_GuiFace(); }

// Draws the text with its baseline at y from x; the pen's end (pixels).
long DrawRun(Pixels& p, const std::string& text, long x, long baseline, const RECT& clip, std::uint32_t ink)
{
    FT_Face face = Face();
    if (!face)
        return x;
    long pen = x << 6;
    for (unsigned char c : text)
    {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& coverage = glyph->bitmap;
        const long left = (pen >> 6) + glyph->bitmap_left, top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; coverage.pixel_mode == FT_PIXEL_MODE_GRAY && row < coverage.rows; ++row)
            for (unsigned col = 0; col < coverage.width; ++col)
            {
                const long gx = left + col, gy = top + row;
                if (gx >= clip.left && gx < clip.right && gy >= clip.top && gy < clip.bottom)
                    p.Blend(gx, gy, ink, coverage.buffer[static_cast<long>(row) * coverage.pitch + col]);
            }
        pen += glyph->advance.x;
    }
    return pen >> 6;
}

long Ascent()
{
    FT_Face face = Face();
    return face ? (face->size->metrics.ascender + 32) >> 6 : 0;
}
}  // namespace

void WIN_PaintFill(HDC dc, const RECT& rect, COLORREF colour)
{
    Pixels p(dc);
    if (!p.Valid())
        return;
    const std::uint32_t pixel = Pixels::PixelOf(colour);
    for (long y = std::max(0L, static_cast<long>(rect.top)); y < std::min<long>(rect.bottom, p.Height()); ++y)
        FillSpan(p, y, rect.left, static_cast<long>(rect.right) - 1, pixel);
}

void WIN_PaintFrame(HDC dc, const RECT& rect, COLORREF colour)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    WIN_PaintFill(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, colour);
    WIN_PaintFill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    WIN_PaintFill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    WIN_PaintFill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void WIN_PaintLine(HDC dc, POINT from, POINT to, COLORREF colour)
{
    Pixels p(dc);
    if (!p.Valid())
        return;
    const std::uint32_t pixel = Pixels::PixelOf(colour);
    long x = from.x, y = from.y;
    const long dx = std::labs(static_cast<long>(to.x) - x), dy = -std::labs(static_cast<long>(to.y) - y);
    const long sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
    long error = dx + dy;
    // Bresenham; a line far off the bitmap ends after as many steps as it is long.
    for (long steps = 0; steps <= dx - dy; ++steps)
    {
        p.Set(x, y, pixel);
        if (x == to.x && y == to.y)
            break;
        const long twice = 2 * error;
        if (twice >= dy)
        {
            error += dy;
            x += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            y += sy;
        }
    }
}

void WIN_PaintOval(HDC dc, const RECT& rect, COLORREF colour, bool fill)
{
    Pixels p(dc);
    const long w = static_cast<long>(rect.right) - rect.left, h = static_cast<long>(rect.bottom) - rect.top;
    if (!p.Valid() || w <= 0 || h <= 0)
        return;
    const std::uint32_t pixel = Pixels::PixelOf(colour);
    const double cx = rect.left + w / 2.0, cy = rect.top + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    long lastLeft = 0, lastRight = -1;
    for (long y = rect.top; y < rect.bottom; ++y)
    {
        // The span of the row's pixel centres inside the ellipse.
        const double t = (y + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1 - t * t));
        long left = static_cast<long>(std::ceil(cx - half - 0.5)), right = static_cast<long>(std::floor(cx + half - 0.5));
        if (right < left)
            left = right = static_cast<long>(cx);
        if (fill)
            FillSpan(p, y, left, right, pixel);
        else
        {
            // The outline: each row's ends, joined to the row above.
            const bool edgeRow = y == rect.top || y == static_cast<long>(rect.bottom) - 1;
            if (edgeRow)
                FillSpan(p, y, left, right, pixel);
            else
            {
                FillSpan(p, y, left, std::max(left, std::min(right, lastLeft - 1)), pixel);
                FillSpan(p, y, std::min(right, std::max(left, lastRight + 1)), right, pixel);
            }
        }
        lastLeft = left;
        lastRight = right;
    }
}

void WIN_PaintPolygon(HDC dc, const std::vector<POINT>& points, COLORREF colour, bool fill)
{
    if (points.empty())
        return;
    if (!fill)
    {
        for (std::size_t i = 0; i < points.size(); ++i)
            WIN_PaintLine(dc, points[i], points[(i + 1) % points.size()], colour);
        return;
    }
    Pixels p(dc);
    if (!p.Valid())
        return;
    const std::uint32_t pixel = Pixels::PixelOf(colour);
    long top = points[0].y, bottom = points[0].y;
    for (const POINT& q : points)
    {
        top = std::min<long>(top, q.y);
        bottom = std::max<long>(bottom, q.y);
    }
    top = std::max(top, 0L);
    bottom = std::min<long>(bottom, p.Height());
    std::vector<double> crossings;
    for (long y = top; y < bottom; ++y)
    {
        // Even-odd: the edges that cross the row's pixel centres.
        const double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % points.size()];
            if ((a.y <= yc) != (b.y <= yc))
                crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            FillSpan(p, y, static_cast<long>(std::ceil(crossings[i] - 0.5)),
                     static_cast<long>(std::ceil(crossings[i + 1] - 0.5)) - 1, pixel);
    }
}

int WIN_PaintTextWidth(const std::string& text)
{
    FT_Face face = Face();
    if (!face)
        return 0;
    long width = 0;
    for (unsigned char c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    return static_cast<int>((width + 32) >> 6);
}

int WIN_PaintLineHeight()
{
    FT_Face face = Face();
    return face ? static_cast<int>((face->size->metrics.height + 32) >> 6) : 0;
}

void WIN_PaintText(HDC dc, const std::string& text, const RECT& box, COLORREF colour, WIN_TextAlign align)
{
    Pixels p(dc);
    FT_Face face = Face();
    if (!p.Valid() || !face || text.empty())
        return;
    const long width = WIN_PaintTextWidth(text);
    long x = box.left;
    if (align == WIN_TextAlign::kCentre)
        x = box.left + (static_cast<long>(box.right) - box.left - width) / 2;
    else if (align == WIN_TextAlign::kRight)
        x = box.right - width;
    // The line's ascent and descent centred in the box.
    const long ascent = Ascent(), descent = (-face->size->metrics.descender + 32) >> 6;
    const long baseline = box.top + (static_cast<long>(box.bottom) - box.top - ascent - descent) / 2 + ascent;
    DrawRun(p, text, x, baseline, box, Pixels::PixelOf(colour));
}

int WIN_PaintWrappedText(HDC dc, const std::string& text, const RECT& box, COLORREF colour)
{
    Pixels p(dc);
    if (!p.Valid() || !Face())
        return 0;
    const long lineHeight = WIN_PaintLineHeight();
    const long width = static_cast<long>(box.right) - box.left;
    const std::uint32_t ink = Pixels::PixelOf(colour);
    int lines = 0;
    auto emit = [&](const std::string& line) {
        DrawRun(p, line, box.left, box.top + lines * lineHeight + Ascent(), box, ink);
        ++lines;
    };
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find_first_of("\r\n", start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t word = 0;
        while (word < paragraph.size())
        {
            std::size_t space = paragraph.find(' ', word);
            const std::string next = paragraph.substr(word, space == std::string::npos ? std::string::npos : space - word);
            const std::string candidate = line.empty() ? next : line + " " + next;
            if (!line.empty() && WIN_PaintTextWidth(candidate) > width)
            {
                emit(line);
                line = next;
            }
            else
                line = candidate;
            if (space == std::string::npos)
                break;
            word = space + 1;
        }
        emit(line);
        if (end == std::string::npos)
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}
