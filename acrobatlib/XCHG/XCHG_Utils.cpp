#include "XCHG/XCHG_Utils.h"

#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "win/WIN_Api.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_WinUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
std::string PluginFileName(HOST_Size bufferSize)
{
    std::vector<char> buffer(bufferSize, '\0');
    PDFL_CorCall13(gXCHG_Kit.extension, buffer.data(), bufferSize);
    buffer.back() = '\0';
    return buffer.data();
}

bool EndsWithApi(const std::string& name)
{
    if (name.size() <= 4)
        return false;
    const char* tail = name.c_str() + name.size() - 4;
    return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'a' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 'p' &&
           std::tolower(static_cast<unsigned char>(tail[3])) == 'i';
}

// The host's text of a path (support entry 22), freed after copying.
std::string HostPathText(HOST_FileSysRec* fileSys, HOST_Path path)
{
    char* text = PDFL_ASCall22(fileSys, path, 0);
    std::string result = text ? text : "";
    if (text)
        PDFL_ASCall3(text);
    return result;
}
}  // namespace

std::string XCHG_GetPluginBaseName()
{
    std::string name = PluginFileName(260);
    if (EndsWithApi(name))
        name.resize(name.size() - 4);
    return name;
}

std::string XCHG_GetPluginDirectory()
{
    std::string fileName = PluginFileName(256);
    HMODULE module = GetModuleHandleA(fileName.c_str());
    if (!module)
        return "";
    // The module's full name; a longer one is read again into a larger buffer.
    std::vector<char> buffer(256);
    for (;;)
    {
        DWORD length = GetModuleFileNameA(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return "";
        if (length < buffer.size())
            break;
        if (buffer.size() >= (1u << 16))
            return "";  // refused, never cut
        buffer.resize(buffer.size() * 2);
    }
    HOST_FileSysRec* fileSys = PDFL_ASCall21();
    HOST_Path path = PDFL_ASCall52(fileSys, PDFL_CorCall5("Cstring"), buffer.data(), 0);
    std::string text = HostPathText(fileSys, path);
    PDFL_ASCall25(fileSys, path);
    if (text.size() < fileName.size())
        return "";
    return text.substr(0, text.size() - fileName.size());
}

std::string XCHG_GetPluginVersion()
{
    // The library's path as the system knows it (POSIX paths need no conversion).
    std::string path = XCHG_GetPluginDirectory() + XCHG_GetPluginBaseName() + ".api";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0)
        return "(unknown)";
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), handle, size, block.data()))
        return "(unknown)";
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
        return "(unknown)";
    const unsigned char* pair = static_cast<const unsigned char*>(value);
    unsigned language = pair[0] | (pair[1] << 8);
    unsigned codePage = pair[2] | (pair[3] << 8);
    char query[64];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", language, codePage, "ProductVersion");
    if (!VerQueryValueA(block.data(), query, &value, &length) || length == 0)
        return "(unknown)";
    std::string text(static_cast<const char*>(value));
    return text.empty() ? "(unknown)" : text;
}

std::string XCHG_HostPathToWindowsPath(const std::string& hostPath)
{
    std::vector<std::string> parts;
    if (!hostPath.empty())
    {
        std::string::size_type start = 1;
        for (;;)
        {
            std::string::size_type slash = hostPath.find('/', start);
            parts.push_back(hostPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
    }
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (i == 0)
            result = parts[0].size() == 1 ? parts[0] + ":" : "\\\\" + parts[0];
        else
            result += "\\" + parts[i];
    }
    return result;
}

int XCHG_RectEdgeHit(int x, int y, const XCHG_Rect16& r)
{
    if (x < r.left - 1 || x > r.right + 1 || y < r.top - 1 || y > r.bottom + 1)
        return 0;
    int bits = 0;
    bool nearLeft = std::abs(x - r.left) <= 1;
    bool nearTop = std::abs(y - r.top) <= 1;
    if (nearLeft)
        bits |= XCHG_kEdgeLeft;
    else if (std::abs(x - r.right) <= 1)
        bits |= XCHG_kEdgeRight;
    if (nearTop)
        bits |= XCHG_kEdgeTop;
    else if (std::abs(y - r.bottom) <= 1)
        bits |= XCHG_kEdgeBottom;
    return bits ? bits : 15;
}

int XCHG_RectEdgeHitWide(int x, int y, const XCHG_Rect16& r)
{
    int bits = 0;
    bool horizontalInside = x >= r.left - 3 && x <= r.right + 3;
    bool verticalInside = y >= r.top - 3 && y <= r.bottom + 3;
    if (horizontalInside)
    {
        if (std::abs(x - r.left) <= 3)
            bits |= XCHG_kEdgeLeft;
        else if (std::abs(x - r.right) <= 3)
            bits |= XCHG_kEdgeRight;
    }
    if (verticalInside)
    {
        if (std::abs(y - r.top) <= 3)
            bits |= XCHG_kEdgeTop;
        else if (std::abs(y - r.bottom) <= 3)
            bits |= XCHG_kEdgeBottom;
    }
    if (bits == 0 && x > r.left + 3 && x < r.right - 3 && y > r.top + 3 && y < r.bottom - 3)
        return 15;
    return bits;
}

bool XCHG_IsNearPoint(int x1, int y1, int x2, int y2)
{
    auto near = [](int a, int b) { return std::abs(static_cast<std::int16_t>(a) - static_cast<std::int16_t>(b)) <= 3; };
    return near(x1, x2) && near(y1, y2);
}

const char* XCHG_FormatRect(const XCHG_Rect16& r, char* buffer, int length)
{
    static char shared[64];
    std::snprintf(shared, sizeof shared, "(%d, %d)-(%d, %d)", r.left, r.top, r.right, r.bottom);
    if (buffer && length > 0)
    {
        std::snprintf(buffer, static_cast<std::size_t>(length), "%s", shared);
        return buffer;
    }
    return shared;
}

void XCHG_ChooseColor(std::uint16_t& red, std::uint16_t& green, std::uint16_t& blue, HWND owner)
{
    static COLORREF customColors[16] = {};
    CHOOSECOLORA choose;
    choose.hwndOwner = owner;
    choose.rgbResult = RGB(red >> 8, green >> 8, blue >> 8);
    choose.lpCustColors = customColors;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorA(&choose))
        return;
    red = static_cast<std::uint16_t>(GetRValue(choose.rgbResult) << 8);
    green = static_cast<std::uint16_t>(GetGValue(choose.rgbResult) << 8);
    blue = static_cast<std::uint16_t>(GetBValue(choose.rgbResult) << 8);
}

std::string XCHG_GetDocumentPath(std::uintptr_t viewerDocument)
{
    HOST_PDDoc doc = XCHG_AVCall48(viewerDocument);
    HOST_File file = PDFL_PDCall79(doc);
    HOST_Path path = PDFL_ASCall37(file);
    HOST_FileSysRec* fileSys = PDFL_ASCall21();
    // The file's own path record: the file keeps it, nothing to release.
    return HostPathText(fileSys, path);
}

std::string XCHG_GetDocumentWindowsPath(std::uintptr_t viewerDocument)
{
    return XCHG_HostPathToWindowsPath(XCHG_GetDocumentPath(viewerDocument));
}

std::string XCHG_GetDocumentFileName(std::uintptr_t viewerDocument)
{
    std::string path = XCHG_GetDocumentPath(viewerDocument);
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

XCHG_TextExtent XCHG_GetTextExtent(const std::string& text, HDC dc)
{
    XCHG_TextExtent extent;
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    TEXTMETRICA metrics;
    if (!GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size))
    {
        std::string message = "Error ::GetTextExtentPoint32() " + GLIB_GetWin32ErrorString(static_cast<int>(GetLastError()));
        GLIB_LogMessage(GLIB_LOG_ERROR, message.c_str(), __FILE__, __LINE__);
    }
    else if (!GetTextMetricsA(dc, &metrics))
    {
        std::string message = "Error ::GetTextMetrics() " + GLIB_GetWin32ErrorString(static_cast<int>(GetLastError()));
        GLIB_LogMessage(GLIB_LOG_ERROR, message.c_str(), __FILE__, __LINE__);
    }
    else
    {
        extent.width = static_cast<double>(size.cx + metrics.tmOverhang);
        extent.height = static_cast<double>(metrics.tmHeight + metrics.tmExternalLeading);
    }
    if (previous)
        SelectObject(dc, previous);
    return extent;
}

std::string XCHG_PadText(const std::string& text, double width, HWND window, char fill, int mode)
{
    HDC dc = GetDC(window);
    XCHG_TextExtent textExtent = XCHG_GetTextExtent(text, dc);
    XCHG_TextExtent fillExtent = XCHG_GetTextExtent(std::string(1, fill), dc);
    ReleaseDC(window, dc);
    if (textExtent.width >= width)
        return text;
    int half = static_cast<int>((width - textExtent.width) / 2);
    if (half <= 0 || fillExtent.width <= 0)
        return text;
    std::size_t count = static_cast<std::size_t>(half / fillExtent.width);
    switch (mode)
    {
    case 0: return text + std::string(2 * count, fill);
    case 1: return std::string(2 * count, fill) + text;
    case 2: return std::string(count, fill) + text + std::string(count, fill);
    default:
    {
        std::string message = "Unexpected padding mode " + std::to_string(mode);
        GLIB_LogMessage(GLIB_LOG_FATAL, message.c_str(), __FILE__, __LINE__);
        return text;
    }
    }
}

HOST_Bool XCHG_MenuItemNameNotBelow(HOST_Word menuItem, void* clientData)
{
    const char* text = static_cast<const char*>(clientData);
    const char* name = PDFL_CorCall7(XCHG_AVCall94(menuItem));
    if (!text || !name)
        return 0;
    return std::strcmp(text, name) <= 0 ? 1 : 0;
}

std::int32_t XCHG_FindMenuItemIndex(HOST_Word menu, unsigned stringId)
{
    char text[256];
    XCHG_LoadResourceString(stringId, text, sizeof text);
    HOST_Word item = XCHG_AVCall75(XCHG_AVCall16(), reinterpret_cast<HOST_Callback>(&XCHG_MenuItemNameNotBelow), text);
    if (!item)
        return -1;
    std::int32_t index = static_cast<std::int32_t>(XCHG_AVCall86(menu, item));
    XCHG_AVCall92(item);
    return index;
}
