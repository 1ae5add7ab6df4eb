#include "XCHG/XCHG_LocaleLibrary.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Utils.h"
#include "win/WIN_Api.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
// The longest path a library search hands to the system; longer ones are refused.
constexpr std::size_t kLocalePathBuffer = 256;

HMODULE TryLoad(const std::string& path)
{
    if (path.size() >= kLocalePathBuffer)
        return nullptr;
    return LoadLibraryA(path.c_str());
}
}  // namespace

XCHG_LocaleLibrary::~XCHG_LocaleLibrary()
{
    if (m_Library)
        FreeLibrary(m_Library);
}

void XCHG_LocaleLibrary::Reset()
{
    if (m_Library)
        FreeLibrary(m_Library);
    m_Library = nullptr;
    m_PluginModule = gXCHG_Kit.module;
}

void XCHG_LocaleLibrary::Clear()
{
    Reset();
    m_PluginModule = nullptr;
    m_Attempted = 0;
}

HMODULE XCHG_LocaleLibrary::GetPluginModule() const { return m_PluginModule ? m_PluginModule : gXCHG_Kit.module; }

void XCHG_LocaleLibrary::Load()
{
    m_Attempted = 1;
    if (m_Library)
        FreeLibrary(m_Library);
    m_Library = nullptr;
    std::string folder = XCHG_GetPluginDirectory();
    std::string name = XCHG_GetPluginBaseName() + "." + XCHG_GetLanguageCode();
    for (const char* sub : {"", "Locale/", "Help/"})
        if ((m_Library = TryLoad(folder + sub + name)) != nullptr)
            return;
}

XCHG_LocaleLibrary& XCHG_GetLocaleLibrary()
{
    static XCHG_LocaleLibrary library;
    return library;
}

HMODULE XCHG_GetResourceModule()
{
    XCHG_LocaleLibrary& library = XCHG_GetLocaleLibrary();
    if (!library.WasAttempted())
        library.Load();
    return library.GetLibrary() ? library.GetLibrary() : library.GetPluginModule();
}

HMODULE XCHG_GetPluginModule() { return XCHG_GetLocaleLibrary().GetPluginModule(); }

std::string XCHG_GetLanguageCode()
{
    char code[4] = {0, 0, 0, 0};
    XCHG_AVCall8(code);
    code[3] = '\0';
    return code;
}

char* XCHG_LoadResourceString(unsigned id, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return buffer;
    unsigned short resourceId = static_cast<unsigned short>(id & 0xFFFF);
    if (LoadStringA(XCHG_GetResourceModule(), resourceId, buffer, size) > 0)
        return buffer;
    if (LoadStringA(XCHG_GetPluginModule(), resourceId, buffer, size) > 0)
        return buffer;
    std::snprintf(buffer, static_cast<std::size_t>(size), "*** Unknown string ID: %d ***", resourceId);
    return buffer;
}

HCURSOR XCHG_LoadCursor(unsigned id)
{
    unsigned short resourceId = static_cast<unsigned short>(id & 0xFFFF);
    if (HCURSOR cursor = LoadCursorA(XCHG_GetResourceModule(), resourceId))
        return cursor;
    return LoadCursorA(XCHG_GetPluginModule(), resourceId);
}

void* XCHG_LoadBitmapOrIcon(unsigned id, bool bitmap)
{
    unsigned short resourceId = static_cast<unsigned short>(id & 0xFFFF);
    for (HMODULE module : {XCHG_GetResourceModule(), XCHG_GetPluginModule()})
        if (void* handle = bitmap ? LoadBitmapA(module, resourceId) : LoadIconA(module, resourceId))
            return handle;
    return nullptr;
}

void XCHG_DeleteBitmapOrIcon(void* handle, bool bitmap)
{
    if (bitmap)
        DeleteObject(handle);
    else
        DestroyIcon(handle);
}

void XCHG_GetPDCLResource(unsigned id, HOST_ColorValue* color)
{
    if (!color)
        return;
    // The first 32 bits: the space and the two bytes after it.
    std::memset(static_cast<void*>(color), 0, 4);
    unsigned short resourceId = static_cast<unsigned short>(id & 0xFFFF);
    HMODULE module = XCHG_GetResourceModule();
    HRSRC resource = FindResourceA(module, resourceId, "PDCL");
    if (!resource)
    {
        module = XCHG_GetPluginModule();
        resource = FindResourceA(module, resourceId, "PDCL");
    }
    if (!resource)
        return;
    DWORD size = SizeofResource(module, resource);
    const unsigned char* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    if (!bytes || size < 2)
        return;
    std::size_t words = size / 2;
    if (words > 5)
        words = 5;
    auto word = [&](std::size_t i) { return static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    color->space = word(0);
    for (std::size_t i = 1; i < words; ++i)
        color->value[i - 1] = static_cast<std::int32_t>(word(i) / 255.0 * 65536.0 + 0.5);
}

bool XCHG_FormatResourceText(char* out, std::size_t size, const char* format, const char* kinds, ...)
{
    if (!out || size == 0)
        return false;
    bool matches = format && kinds;
    const char* kind = kinds;
    for (const char* p = format; matches && *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.')
        {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        char wanted = *kind ? *kind++ : '\0';
        bool ok = (wanted == 's' && *p == 's') || (wanted == 'd' && (*p == 'd' || *p == 'i'));
        if (!ok)
            matches = false;
    }
    if (!matches)
    {
        std::snprintf(out, size, "%s", format ? format : "");
        return false;
    }
    va_list args;
    va_start(args, kinds);
    std::vsnprintf(out, size, format, args);
    va_end(args);
    return true;
}
