// Device contexts and text measurement of the stand-in window system: the
// default GUI font is a URW face measured with FreeType.
#include "win/WIN_Api.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

struct WIN_DeviceContextRec
{
    HWND window = nullptr;
    HGDIOBJ font = nullptr;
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

std::set<HDC>& Contexts()
{
    static std::set<HDC> contexts;
    return contexts;
}

bool IsContext(HDC dc) { return dc && Contexts().count(dc) != 0; }
}  // namespace

HDC GetDC(HWND window)
{
    auto dc = std::make_unique<WIN_DeviceContextRec>();
    dc->window = window;
    dc->font = &gGuiFontTag;
    Contexts().insert(dc.get());
    return dc.release();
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
    HGDIOBJ previous = dc->font;
    dc->font = object;
    return previous;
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
