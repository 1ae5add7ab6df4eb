#include "FONT/FONT_AcrobatContextWin32.h"

#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"

#include <algorithm>
#include <cstdlib>
#include <glob.h>

extern const char* const iFONT_kFontNameMap;

namespace {

const char* const kAcrobatContextWin32Source = "FONT_AcrobatContextWin32";

std::optional<std::vector<std::string>>& FontSetting()
{
    static std::optional<std::vector<std::string>> setting;
    return setting;
}

std::optional<std::vector<std::string>>& CMapSetting()
{
    static std::optional<std::vector<std::string>> setting;
    return setting;
}

std::vector<std::string> SplitPath(const char* text)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = text;; ++p) {
        if (*p == ':' || *p == '\0') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        } else {
            part += *p;
        }
    }
    return parts;
}

// Paths matching a pattern, in descending byte order (newest version first).
std::vector<std::string> Newest(const char* pattern)
{
    std::vector<std::string> paths;
    glob_t found{};
    if (::glob(pattern, 0, nullptr, &found) == 0)
        for (std::size_t i = 0; i < found.gl_pathc; ++i)
            paths.emplace_back(found.gl_pathv[i]);
    ::globfree(&found);
    std::sort(paths.begin(), paths.end());
    std::reverse(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> Configured(const std::optional<std::vector<std::string>>& setting, const char* variable,
                                    const std::vector<std::string>& defaults)
{
    if (setting)
        return *setting;
    if (const char* value = std::getenv(variable))
        return SplitPath(value);
    return defaults;
}

// The folders that exist, roots and failures left out.
std::vector<GFIL_FileSpec> Existing(const std::vector<std::string>& paths)
{
    std::vector<GFIL_FileSpec> folders;
    for (const std::string& path : paths) {
        try {
            GFIL_FileSpec folder(GLIB_NarrowToWide(path));
            if (folder->IsRoot())
                continue;
            if (folder->HasPath() && folder->Exists())
                folders.push_back(folder);
        } catch (const GLIB_Exception&) {
            // an unusable path is skipped
        }
    }
    return folders;
}

void ReportIfNone(const std::vector<GFIL_FileSpec>& folders)
{
    if (folders.empty())
        GLIB_LogMessage(GLIB_LOG_INFO,
                        "No Acrobat installation was found on the current machine - "
                        "the user-defined resource paths will be use to locate non-embedded fonts",
                        kAcrobatContextWin32Source, __LINE__);
}

}  // namespace

std::vector<GFIL_FileSpec> FONT_AcrobatContextWin32::GetFontFolders()
{
    const std::vector<GFIL_FileSpec> folders =
        Existing(Configured(FontSetting(), "VX_FONT_PATH",
                            {"/usr/share/fonts/type1/urw-base35", "/usr/share/fonts/opentype/urw-base35"}));
    ReportIfNone(folders);
    return folders;
}

std::vector<GFIL_FileSpec> FONT_AcrobatContextWin32::GetCMapFolders()
{
    const std::vector<GFIL_FileSpec> folders =
        Existing(Configured(CMapSetting(), "VX_CMAP_PATH", Newest("/usr/share/ghostscript/*/Resource/CMap")));
    ReportIfNone(folders);
    return folders;
}

void FONT_AcrobatContextWin32::SetFontFolders(const std::optional<std::vector<std::string>>& folders)
{
    FontSetting() = folders;
}

void FONT_AcrobatContextWin32::SetCMapFolders(const std::optional<std::vector<std::string>>& folders)
{
    CMapSetting() = folders;
}

const std::string& FONT_AcrobatContextWin32::GetFontNameMap()
{
    static const std::string map(iFONT_kFontNameMap);
    return map;
}
