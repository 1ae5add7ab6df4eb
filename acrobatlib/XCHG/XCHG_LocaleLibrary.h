#pragma once
// Locale resources of a plug-in. Every dialog, string, picture and cursor is
// read from the locale library first and from the plug-in's own module
// second, so that a translated library next to the plug-in (<base>.<LANG>, in
// the plug-in's folder, its Locale/ or its Help/ folder) replaces the built-in
// English texts. Locale libraries are resource bundles, read as data and never
// run (platform/win).
//
// XCHG_LocaleLibrary is the one record per process: the library (null when
// none), the plug-in module, and whether the search has run. The search runs
// once, on the first lookup after start-up.

#include "host/HOST_ViewerTypes.h"
#include "win/WIN_Types.h"

#include <cstddef>
#include <cstdint>
#include <string>

class XCHG_LocaleLibrary
{
public:
    XCHG_LocaleLibrary() = default;
    XCHG_LocaleLibrary(const XCHG_LocaleLibrary&) = delete;
    XCHG_LocaleLibrary& operator=(const XCHG_LocaleLibrary&) = delete;
    // Frees a loaded library.
    ~XCHG_LocaleLibrary();

    // Frees a loaded library and records the plug-in module (the kit's). The
    // attempted flag stays: a search that ran is not repeated.
    void Reset();
    // The search: plug-in folder + <base>.<LANG>, then Locale/, then Help/.
    void Load();

    HMODULE GetLibrary() const { return m_Library; }
    HMODULE GetPluginModule() const;
    bool WasAttempted() const { return m_Attempted != 0; }
    // Forgets everything, the attempted flag included (tests).
    void Clear();

private:
    HMODULE m_Library = nullptr;
    HMODULE m_PluginModule = nullptr;
    std::uint8_t m_Attempted = 0;
};

XCHG_LocaleLibrary& XCHG_GetLocaleLibrary();
// The locale library (searched on first use), else the plug-in module.
HMODULE XCHG_GetResourceModule();
HMODULE XCHG_GetPluginModule();
// The host's language code (viewer host call 8), at most three characters.
std::string XCHG_GetLanguageCode();

// The string from the resource module, else from the plug-in module, else
// "*** Unknown string ID: %d ***"; always zero-terminated within size.
char* XCHG_LoadResourceString(unsigned id, char* buffer, int size);
HCURSOR XCHG_LoadCursor(unsigned id);
void* XCHG_LoadBitmapOrIcon(unsigned id, bool bitmap);
void XCHG_DeleteBitmapOrIcon(void* handle, bool bitmap);
// A "PDCL" resource into a colour: the first word as the space, up to four
// further words v as 16.16 components v / 255. The first 32 bits are cleared
// first; components the resource does not give keep their values.
void XCHG_GetPDCLResource(unsigned id, HOST_ColorValue* color);

// Formats a resource text whose conversions must be exactly the kinds given
// ('s' text, 'd' integer; "%%" allowed; flags, width and precision as digits
// allowed). A text whose conversions do not match is copied unformatted, so
// that a translated string can never read arguments that are not there.
// Returns false in that case. The result is cut to size.
bool XCHG_FormatResourceText(char* out, std::size_t size, const char* format, const char* kinds, ...);
