// Device contexts and text measurement of the stand-in window system: the
// default GUI font is a URW face measured with FreeType.
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win/iWIN_Objects.h"

struct WIN_BitmapRec
{
    std::int32_t width = 0;
    std::int32_t height = 0;  // as made
    std::vector<std::uint32_t> pixels;
};

// A pen or a brush: one colour.
struct iWIN_DrawTool
{
    bool pen = false;
    COLORREF color = 0;
};

struct WIN_DeviceContextRec
{
    HWND window = nullptr;
    HGDIOBJ font = nullptr;
    WIN_BitmapRec* bitmap = nullptr;
    bool memory = false;
    iWIN_DrawTool* pen = nullptr;
    iWIN_DrawTool* brush = nullptr;
    COLORREF textColor = 0;
    COLORREF backColor = 0xFFFFFF;
};

namespace
{
constexpr int kGuiFontPixels = 11;
// The stock GUI font object: any distinct address.
char gGuiFontTag;

struct GuiFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    GuiFace()
    {
        if (FT_Init_FreeType(&library) != 0)
            return;
        std::string folders = "/usr/share/fonts/opentype/urw-base35:/usr/share/fonts/type1/urw-base35";
        if (const char* path = std::getenv("VX_FONT_PATH"); path && *path)
            folders = std::string(path) + ":" + folders;
        std::size_t start = 0;
        while (!face && start <= folders.size())
        {
            std::size_t end = folders.find(':', start);
            std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
            for (const char* name : {"/NimbusSans-Regular.otf", "/NimbusSans-Regular.t1"})
                if (!face && FT_New_Face(library, (folder + name).c_str(), 0, &face) != 0)
                    face = nullptr;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        if (face)
            FT_Set_Pixel_Sizes(face, 0, kGuiFontPixels);
    }
    ~GuiFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FT_Face Face()
{
    static GuiFace face;
    return face.face;
}
}  // namespace

FT_FaceRec_* iWIN_GuiFace() { return Face(); }

namespace
{

std::set<HDC>& Contexts()
{
    static std::set<HDC> contexts;
    return contexts;
}

bool IsContext(HDC dc) { return dc && Contexts().count(dc) != 0; }

std::set<WIN_BitmapRec*>& Bitmaps()
{
    static std::set<WIN_BitmapRec*> bitmaps;
    return bitmaps;
}

WIN_BitmapRec* AsBitmap(HGDIOBJ object)
{
    auto* bitmap = static_cast<WIN_BitmapRec*>(object);
    return bitmap && Bitmaps().count(bitmap) ? bitmap : nullptr;
}

std::int32_t Rows(const WIN_BitmapRec& b) { return b.height < 0 ? -b.height : b.height; }

std::set<iWIN_DrawTool*>& DrawTools()
{
    static std::set<iWIN_DrawTool*> tools;
    return tools;
}

iWIN_DrawTool* AsDrawTool(HGDIOBJ object)
{
    auto* tool = static_cast<iWIN_DrawTool*>(object);
    return tool && DrawTools().count(tool) ? tool : nullptr;
}

std::vector<WIN_DrawRecord>& DrawLog()
{
    static std::vector<WIN_DrawRecord> log;
    return log;
}

// 0x00BBGGRR to the pixel form 0x00RRGGBB.
std::uint32_t PixelOf(COLORREF c)
{
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
           static_cast<std::uint32_t>(GetBValue(c));
}

// The stored pixel of a row counted from the top.
std::uint32_t& PixelAt(WIN_BitmapRec& b, std::int64_t x, std::int64_t y)
{
    const std::int64_t stored = b.height < 0 ? y : Rows(b) - 1 - y;
    return b.pixels[static_cast<std::size_t>(stored * b.width + x)];
}

// Fills the part of the rectangle that lies on the bitmap.
void FillPixels(WIN_BitmapRec& b, const RECT& r, std::uint32_t pixel)
{
    for (std::int64_t y = std::max(r.top, 0); y < std::min(r.bottom, Rows(b)); ++y)
        for (std::int64_t x = std::max(r.left, 0); x < std::min(r.right, b.width); ++x)
            PixelAt(b, x, y) = pixel;
}

// Coverage 0..255 of the colour over the pixel.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    }
    return out;
}

// The window's client area as a bitmap of its size (kept while the size
// holds; a new size keeps the pixels of the part both share). Null when the
// client area is empty or too large.
WIN_BitmapRec* SurfaceOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    const std::int64_t width = client.right, height = client.bottom;
    WIN_BitmapRec* old = window->surface;
    if (old && old->width == width && Rows(*old) == height)
        return old;
    WIN_BitmapRec* made = nullptr;
    if (width > 0 && height > 0 && width * height <= (std::int64_t(1) << 28))
    {
        made = new WIN_BitmapRec;
        made->width = static_cast<std::int32_t>(width);
        made->height = -static_cast<std::int32_t>(height);
        made->pixels.assign(static_cast<std::size_t>(width * height),
                            window->transparent ? iWIN_kUndrawn : PixelOf(window->background));
        if (old)
            for (std::int64_t y = 0; y < std::min<std::int64_t>(height, Rows(*old)); ++y)
                for (std::int64_t x = 0; x < std::min<std::int64_t>(width, old->width); ++x)
                    PixelAt(*made, x, y) = PixelAt(*old, x, y);
    }
    for (HDC dc : Contexts())
        if (dc->bitmap == old && old)
            dc->bitmap = made;
    delete old;
    window->surface = made;
    return made;
}
}  // namespace

HDC GetDC(HWND window)
{
    auto dc = std::make_unique<WIN_DeviceContextRec>();
    dc->window = window;
    dc->font = &gGuiFontTag;
    // A window's context draws into its client area.
    if (iWIN_IsWindow(window))
        dc->bitmap = SurfaceOf(window);
    Contexts().insert(dc.get());
    return dc.release();
}

void iWIN_DropSurface(HWND window)
{
    if (!window->surface)
        return;
    for (HDC dc : Contexts())
        if (dc->bitmap == window->surface)
            dc->bitmap = nullptr;
    delete window->surface;
    window->surface = nullptr;
}

void iWIN_DeleteSurface(WIN_BitmapRec* surface) { delete surface; }

bool iWIN_SurfacePixels(HWND window, WIN_ContextPixels* out)
{
    WIN_BitmapRec* b = window ? window->surface : nullptr;
    if (!b || !out)
        return false;
    out->bits = b->pixels.data();
    out->width = b->width;
    out->height = Rows(*b);
    out->topDown = true;
    return true;
}

COLORREF iWIN_ContextBackground(HDC dc)
{
    if (IsContext(dc) && iWIN_IsWindow(dc->window))
        return dc->window->background;
    return 0xFFFFFF;
}

int ReleaseDC(HWND, HDC dc)
{
    if (!IsContext(dc))
        return 0;
    Contexts().erase(dc);
    delete dc;
    return 1;
}

HGDIOBJ GetStockObject(int object) { return object == DEFAULT_GUI_FONT ? &gGuiFontTag : nullptr; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (!IsContext(dc) || !object)
        return nullptr;
    if (WIN_BitmapRec* bitmap = AsBitmap(object))
    {
        HGDIOBJ previous = dc->bitmap;
        dc->bitmap = bitmap;
        return previous;
    }
    if (iWIN_DrawTool* tool = AsDrawTool(object))
    {
        iWIN_DrawTool*& slot = tool->pen ? dc->pen : dc->brush;
        HGDIOBJ previous = slot;
        slot = tool;
        return previous;
    }
    HGDIOBJ previous = dc->font;
    dc->font = object;
    return previous;
}

bool iWIN_DeleteBitmap(void* object)
{
    WIN_BitmapRec* bitmap = AsBitmap(object);
    if (!bitmap)
        return false;
    for (HDC dc : Contexts())
        if (dc->bitmap == bitmap)
            dc->bitmap = nullptr;
    Bitmaps().erase(bitmap);
    delete bitmap;
    return true;
}

std::size_t iWIN_LiveBitmaps() { return Bitmaps().size(); }

bool iWIN_DeleteDrawTool(void* object)
{
    iWIN_DrawTool* tool = AsDrawTool(object);
    if (!tool)
        return false;
    for (HDC dc : Contexts())
    {
        if (dc->pen == tool)
            dc->pen = nullptr;
        if (dc->brush == tool)
            dc->brush = nullptr;
    }
    DrawTools().erase(tool);
    delete tool;
    return true;
}

std::size_t iWIN_LiveDrawTools() { return DrawTools().size(); }

COLORREF GetSysColor(int index)
{
    switch (index)
    {
    case COLOR_MENU: return RGB(0xF0, 0xF0, 0xF0);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    default: return 0;
    }
}

HGDIOBJ CreatePen(int, int, COLORREF color)
{
    auto* tool = new iWIN_DrawTool{true, color & 0xFFFFFF};
    DrawTools().insert(tool);
    return tool;
}

HGDIOBJ CreateSolidBrush(COLORREF color)
{
    auto* tool = new iWIN_DrawTool{false, color & 0xFFFFFF};
    DrawTools().insert(tool);
    return tool;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (!IsContext(dc))
        return false;
    WIN_DrawRecord record;
    record.rect = RECT{left, top, right, bottom};
    record.pen = dc->pen ? dc->pen->color : 0;
    record.brush = dc->brush ? dc->brush->color : 0xFFFFFF;
    record.textColor = dc->textColor;
    record.backColor = dc->backColor;
    DrawLog().push_back(record);
    if (WIN_BitmapRec* b = dc->bitmap)
        for (int y = std::max(top, 0); y < std::min(bottom, Rows(*b)); ++y)
            for (int x = std::max(left, 0); x < std::min(right, b->width); ++x)
            {
                bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
                PixelAt(*b, x, y) = PixelOf(edge ? record.pen : record.brush);
            }
    return true;
}

int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush)
{
    iWIN_DrawTool* tool = AsDrawTool(brush);
    if (!IsContext(dc) || !rect || !tool || tool->pen)
        return 0;
    if (dc->bitmap)
        FillPixels(*dc->bitmap, *rect, PixelOf(tool->color));
    return 1;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!IsContext(dc))
        return 0xFFFFFFFF;
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!IsContext(dc))
        return 0xFFFFFFFF;
    COLORREF previous = dc->backColor;
    dc->backColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC dc) { return IsContext(dc) ? dc->textColor : 0xFFFFFFFF; }
COLORREF GetBkColor(HDC dc) { return IsContext(dc) ? dc->backColor : 0xFFFFFFFF; }

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT)
{
    if (!IsContext(dc) || !text || !rect)
        return 0;
    WIN_DrawRecord record;
    record.text = true;
    record.rect = *rect;
    record.pen = dc->pen ? dc->pen->color : 0;
    record.brush = dc->brush ? dc->brush->color : 0xFFFFFF;
    record.textColor = dc->textColor;
    record.backColor = dc->backColor;
    record.content = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
    DrawLog().push_back(record);
    FT_Face face = Face();
    if (WIN_BitmapRec* b = dc->bitmap; b && face)
    {
        // One line from the rectangle's top left, clipped to the rectangle.
        const RECT clip{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, b->width),
                        std::min(rect->bottom, Rows(*b))};
        const std::uint32_t ink = PixelOf(dc->textColor);
        const long baseline = rect->top + ((face->size->metrics.ascender + 32) >> 6);
        long pen = static_cast<long>(rect->left) << 6;
        for (unsigned char c : record.content)
        {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& coverage = glyph->bitmap;
            const long left = (pen >> 6) + glyph->bitmap_left, top = baseline - glyph->bitmap_top;
            for (unsigned row = 0; coverage.pixel_mode == FT_PIXEL_MODE_GRAY && row < coverage.rows; ++row)
                for (unsigned col = 0; col < coverage.width; ++col)
                {
                    const long x = left + col, y = top + row;
                    const unsigned value = coverage.buffer[static_cast<long>(row) * coverage.pitch + col];
                    if (value && x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
                    {
                        const std::uint32_t under = PixelAt(*b, x, y);
                        PixelAt(*b, x, y) =
                            Blend(under & iWIN_kUndrawn ? PixelOf(iWIN_ContextBackground(dc)) : under, ink, value);
                    }
                }
            pen += glyph->advance.x;
        }
    }
    SIZE size;
    return GetTextExtentPoint32A(dc, record.content.c_str(), static_cast<int>(record.content.size()), &size)
               ? size.cy
               : 0;
}

const std::vector<WIN_DrawRecord>& WIN_DrawLog() { return DrawLog(); }
void WIN_ClearDrawLog() { DrawLog().clear(); }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    if (bits)
        *bits = nullptr;
    if (!info || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biCompression != BI_RGB ||
        info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::int64_t rows = info->bmiHeader.biHeight < 0 ? -static_cast<std::int64_t>(info->bmiHeader.biHeight)
                                                     : info->bmiHeader.biHeight;
    std::int64_t count = rows * info->bmiHeader.biWidth;
    if (count > (std::int64_t(1) << 28))
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_unique<WIN_BitmapRec>();
    bitmap->width = info->bmiHeader.biWidth;
    bitmap->height = info->bmiHeader.biHeight;
    bitmap->pixels.assign(static_cast<std::size_t>(count), 0u);
    if (bits)
        *bits = bitmap->pixels.data();
    Bitmaps().insert(bitmap.get());
    return bitmap.release();
}

int GetObjectA(HGDIOBJ object, int size, void* out)
{
    WIN_BitmapRec* bitmap = AsBitmap(object);
    if (!bitmap || !out || size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP info;
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    info.bmWidthBytes = bitmap->width * 4;
    info.bmBits = bitmap->pixels.data();
    std::memcpy(out, &info, sizeof info);
    return sizeof(BITMAP);
}

HDC CreateCompatibleDC(HDC)
{
    HDC dc = GetDC(nullptr);
    dc->memory = true;
    return dc;
}

BOOL DeleteDC(HDC dc) { return ReleaseDC(nullptr, dc); }

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD)
{
    if (!IsContext(destination) || !IsContext(source) || !destination->bitmap || !source->bitmap)
        return false;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return true;
    WIN_BitmapRec& to = *destination->bitmap;
    WIN_BitmapRec& from = *source->bitmap;
    for (std::int64_t r = 0; r < height; ++r)
    {
        std::int64_t ty = y + r;
        if (ty < 0 || ty >= Rows(to))
            continue;
        std::int64_t sy = sourceY + r * sourceHeight / height;
        if (sy < 0 || sy >= Rows(from))
            continue;
        for (std::int64_t c = 0; c < width; ++c)
        {
            std::int64_t tx = x + c;
            std::int64_t sx = sourceX + c * sourceWidth / width;
            if (tx < 0 || tx >= to.width || sx < 0 || sx >= from.width)
                continue;
            PixelAt(to, tx, ty) = PixelAt(from, sx, sy);
        }
    }
    return true;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    return StretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

namespace
{
int gScreenWidth = 1920, gScreenHeight = 1080;
}  // namespace

void WIN_SetScreenSize(int width, int height)
{
    gScreenWidth = width;
    gScreenHeight = height;
}

int GetSystemMetrics(int index)
{
    return index == SM_CXSCREEN ? gScreenWidth : index == SM_CYSCREEN ? gScreenHeight : 0;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size)
{
    FT_Face face = Face();
    if (!IsContext(dc) || !size || (length > 0 && !text) || length < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!face)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    long width = 0;
    for (int i = 0; i < length; ++i)
    {
        FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(text[i]));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    }
    size->cx = static_cast<std::int32_t>((width + 32) >> 6);
    size->cy = static_cast<std::int32_t>((face->size->metrics.ascender - face->size->metrics.descender + 32) >> 6);
    return true;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
    FT_Face face = Face();
    if (!IsContext(dc) || !metrics)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!face)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    const FT_Size_Metrics& m = face->size->metrics;
    metrics->tmAscent = static_cast<std::int32_t>((m.ascender + 32) >> 6);
    metrics->tmDescent = static_cast<std::int32_t>((-m.descender + 32) >> 6);
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    std::int32_t lineHeight = static_cast<std::int32_t>((m.height + 32) >> 6);
    metrics->tmExternalLeading = lineHeight > metrics->tmHeight ? lineHeight - metrics->tmHeight : 0;
    metrics->tmInternalLeading = 0;
    metrics->tmMaxCharWidth = static_cast<std::int32_t>((m.max_advance + 32) >> 6);
    metrics->tmAveCharWidth = metrics->tmMaxCharWidth / 2;
    metrics->tmOverhang = 0;
    return true;
}

bool WIN_GetContextPixels(HDC dc, WIN_ContextPixels* out)
{
    if (!dc || !out || !dc->bitmap || dc->bitmap->width <= 0 || dc->bitmap->height == 0)
        return false;
    WIN_BitmapRec& bitmap = *dc->bitmap;
    out->bits = bitmap.pixels.data();
    out->width = bitmap.width;
    out->height = Rows(bitmap);
    out->topDown = bitmap.height < 0;
    return true;
}
