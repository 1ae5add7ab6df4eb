#include "GNRC/GNRC_DateTime.h"
#include "EXGM/EXGM_PageBoxes.h"

#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace
{
constexpr HOST_Fixed kThreePoints = 3 * HOST_kFixedOne;

void Warn(const std::string& text) { GLIB_LogMessage(GLIB_LOG_WARNING, text.c_str(), "EXGM_PageBoxes", __LINE__); }

HOST_Atom Atom(const char* name) { return PDFL_CorCall5(name); }
std::int32_t TypeOf(HOST_CosObj obj) { return PDFL_CosCall2(obj); }
bool IsDict(HOST_CosObj obj) { return TypeOf(obj) == HOST_kCosDict; }

HOST_CosObj PageDict(HOST_PDPage page) { return PDFL_PDCall140(page); }

bool SameRect(const HOST_FixedRect& a, const HOST_FixedRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Beyond(const HOST_FixedRect& v1, const HOST_FixedRect& v0)
{
    return v1.left < v0.left || v1.right > v0.right || v1.bottom < v0.bottom || v1.top > v0.top;
}

// Keeps the visible rectangle at least 3 points wide and high, on the media
// box's side where the requested box lies.
void KeepVisible(HOST_FixedRect* v, const HOST_FixedRect& media, const HOST_FixedRect& requested)
{
    if (std::int64_t(v->right) - v->left < kThreePoints)
    {
        if (media.right < requested.left)
            *v = {media.right - kThreePoints, v->top, media.right, v->bottom};
        else
            *v = {media.left, v->top, media.left + kThreePoints, v->bottom};
    }
    if (std::int64_t(v->top) - v->bottom < kThreePoints)
    {
        if (media.top < requested.bottom)
            *v = {v->left, media.top, v->right, media.top - kThreePoints};
        else
            *v = {v->left, media.bottom + kThreePoints, v->right, media.bottom};
    }
}
}  // namespace

bool EXGM_ReadRectNumber(HOST_CosObj number, HOST_Fixed* value)
{
    switch (TypeOf(number))
    {
    case HOST_kCosInteger:
    {
        const std::int32_t v = PDFL_CosCall16(number);
        if (v < -32767)
            *value = std::numeric_limits<HOST_Fixed>::min();
        else if (v >= 32768)
            *value = std::numeric_limits<HOST_Fixed>::max();
        else
            *value = v * HOST_kFixedOne;
        return true;
    }
    case HOST_kCosReal: *value = PDFL_CosCall17(number); return true;
    default: return false;
    }
}

bool EXGM_GetRect(HOST_CosObj dict, HOST_Atom key, HOST_FixedRect* rect)
{
    *rect = HOST_FixedRect{};
    if (!IsDict(dict))
    {
        Warn("EXGM_GetRect: cosDict isn't a dictionary");
        return false;
    }
    if (!PDFL_CosCall24(dict, key))
        return false;
    const HOST_CosObj array = PDFL_CosCall21(dict, key);
    const char* keyText = PDFL_CorCall7(key);
    if (TypeOf(array) != HOST_kCosArray || PDFL_CosCall29(array) != 4)
    {
        Warn(std::string("EXGM_GetRect: Key ") + keyText + " isn't an array of length 4");
        return false;
    }
    HOST_Fixed values[4];
    for (int i = 0; i < 4; ++i)
        if (!EXGM_ReadRectNumber(PDFL_CosCall25(array, i), &values[i]))
        {
            Warn(std::string("EXGM_GetRect: ") + keyText + "[ " + std::to_string(i) + " ] isn't a numeric type");
            return false;
        }
    *rect = {values[0], values[3], values[2], values[1]};
    return true;
}

void EXGM_SetRect(HOST_CosObj dict, HOST_Atom key, const HOST_FixedRect& rect)
{
    if (!IsDict(dict))
    {
        Warn("EXGM_SetRect: cosDict isn't a dictionary");
        return;
    }
    const HOST_CosDoc doc = PDFL_CosCall5(dict);
    const HOST_CosObj array = PDFL_CosCall12(doc, 0, 4);
    const HOST_Fixed values[4] = {rect.left, rect.bottom, rect.right, rect.top};
    for (int i = 0; i < 4; ++i)
        PDFL_CosCall26(array, i, PDFL_CosCall8(doc, 0, values[i]));
    PDFL_CosCall22(dict, key, array);
}

bool EXGM_GetInheritedRect(HOST_CosObj dict, HOST_Atom key, HOST_FixedRect* rect)
{
    // A page tree is at most a few levels deep; a loop of Parent entries ends here.
    const HOST_Atom parent = Atom("Parent");
    for (int depth = 0; depth < 256 && IsDict(dict); ++depth)
    {
        if (EXGM_GetRect(dict, key, rect))
            return true;
        dict = PDFL_CosCall21(dict, parent);
    }
    *rect = HOST_FixedRect{};
    return false;
}

bool EXGM_GetMediaBox(HOST_PDPage page, HOST_FixedRect* rect)
{
    if (EXGM_GetInheritedRect(PageDict(page), Atom("MediaBox"), rect))
        return true;
    PDFL_PDCall144(page, rect);
    return false;
}

bool EXGM_GetCropBox(HOST_PDPage page, HOST_FixedRect* rect)
{
    if (EXGM_GetInheritedRect(PageDict(page), Atom("CropBox"), rect))
        return true;
    EXGM_GetMediaBox(page, rect);
    return false;
}

bool EXGM_GetTrimBox(HOST_PDPage page, HOST_FixedRect* rect)
{
    const HOST_CosObj dict = PageDict(page);
    if (EXGM_GetRect(dict, Atom("TrimBox"), rect) || EXGM_GetRect(dict, Atom("VAXO_TrimBox"), rect))
        return true;
    EXGM_GetCropBox(page, rect);
    return false;
}

bool EXGM_GetArtBox(HOST_PDPage page, HOST_FixedRect* rect)
{
    if (EXGM_GetRect(PageDict(page), Atom("ArtBox"), rect))
        return true;
    EXGM_GetCropBox(page, rect);
    return false;
}

bool EXGM_GetBleedBox(HOST_PDPage page, HOST_FixedRect* rect)
{
    if (EXGM_GetRect(PageDict(page), Atom("BleedBox"), rect))
        return true;
    EXGM_GetCropBox(page, rect);
    return false;
}

bool EXGM_GetBox(int boxType, HOST_PDPage page, HOST_FixedRect* rect)
{
    switch (boxType)
    {
    case EXGM_kMediaBox: return EXGM_GetMediaBox(page, rect);
    case EXGM_kCropBox: return EXGM_GetCropBox(page, rect);
    case EXGM_kTrimBox: return EXGM_GetTrimBox(page, rect);
    case EXGM_kArtBox: return EXGM_GetArtBox(page, rect);
    case EXGM_kBleedBox: return EXGM_GetBleedBox(page, rect);
    default: return false;
    }
}

void EXGM_IntersectRects(const HOST_FixedRect& a, const HOST_FixedRect& b, HOST_FixedRect* out)
{
    *out = {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void EXGM_SetMediaBox(HOST_PDPage page, const HOST_FixedRect& rect)
{
    HOST_FixedRect media, crop;
    EXGM_GetMediaBox(page, &media);
    const bool explicitCrop = EXGM_GetCropBox(page, &crop);
    HOST_FixedRect v0, v1 = rect;
    EXGM_IntersectRects(media, crop, &v0);
    if (explicitCrop)
        EXGM_IntersectRects(rect, crop, &v1);
    if (SameRect(v1, v0))
    {
        EXGM_SetRect(PageDict(page), Atom("MediaBox"), rect);
        return;
    }
    PDFL_PDCall145(page, rect);
    if (Beyond(v1, v0))
        PDFL_PDCall136(page);
}

void EXGM_SetCropBox(HOST_PDPage page, const HOST_FixedRect& rect)
{
    HOST_FixedRect media, crop;
    EXGM_GetMediaBox(page, &media);
    EXGM_GetCropBox(page, &crop);
    HOST_FixedRect v0, v1;
    EXGM_IntersectRects(crop, media, &v0);
    EXGM_IntersectRects(rect, media, &v1);
    if (SameRect(v1, v0))
    {
        EXGM_SetRect(PageDict(page), Atom("CropBox"), rect);
        return;
    }
    KeepVisible(&v1, media, rect);
    PDFL_PDCall147(page, v1);
    EXGM_SetRect(PageDict(page), Atom("CropBox"), rect);
    if (Beyond(v1, v0))
        PDFL_PDCall136(page);
}

void EXGM_SetTrimBox(HOST_PDPage page, const HOST_FixedRect& rect)
{
    const HOST_CosObj dict = PageDict(page);
    EXGM_SetRect(dict, Atom("TrimBox"), rect);
    EXGM_SetRect(dict, Atom("VAXO_TrimBox"), rect);
}

void EXGM_SetArtBox(HOST_PDPage page, const HOST_FixedRect& rect) { EXGM_SetRect(PageDict(page), Atom("ArtBox"), rect); }

void EXGM_SetBleedBox(HOST_PDPage page, const HOST_FixedRect& rect)
{
    EXGM_SetRect(PageDict(page), Atom("BleedBox"), rect);
}

void EXGM_SetModDate(HOST_PDDoc doc)
{
    const HOST_CosDoc cos = PDFL_PDCall78(doc);
    const HOST_CosObj catalog = PDFL_CosCall34(cos);
    const HOST_Atom toolsKey = Atom("VAXO_Tools");
    const HOST_Atom geometryKey = Atom("Geometry");
    HOST_CosObj tools = PDFL_CosCall21(catalog, toolsKey);
    if (!IsDict(tools))
    {
        tools = PDFL_CosCall13(cos, 1, 1);
        PDFL_CosCall22(catalog, toolsKey, tools);
    }
    HOST_CosObj geometry = PDFL_CosCall21(tools, geometryKey);
    if (!IsDict(geometry))
    {
        geometry = PDFL_CosCall13(cos, 0, 1);
        PDFL_CosCall22(tools, geometryKey, geometry);
    }
    const std::string date = EXGM_FormatPDFDate();
    PDFL_CosCall22(geometry, Atom("ModDate"), PDFL_CosCall11(cos, 0, date.data(), date.size()));
}

std::string EXGM_FormatPDFDateAt(int year, int month, int day, int hour, int minute, int second,
                                 long utcOffsetMinutes)
{
    long west = -utcOffsetMinutes;
    if (west > 720)
        west -= 1440;
    const long offset = -west;
    long h = offset / 60;
    long n = offset % 60;
    char text[64];
    if (h == 0 && n == 0)
    {
        std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", year, month, day, hour, minute, second);
        return text;
    }
    char sign = '+';
    if (h < 0 || n < 0)
    {
        sign = '-';
        h = h < 0 ? -h : h;
        n = n < 0 ? -n : n;
    }
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d%c%02ld'%02ld'", year, month, day, hour, minute,
                  second, sign, h, n);
    return text;
}

std::string EXGM_FormatPDFDate()
{
    const std::time_t now = static_cast<std::time_t>(GNRC_DateTime().GetSeconds());  // honours SOURCE_DATE_EPOCH
    std::tm local{};
    localtime_r(&now, &local);
    return EXGM_FormatPDFDateAt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec, local.tm_gmtoff / 60);
}
