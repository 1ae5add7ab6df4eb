#pragma once
// FONT_AcrobatContextWin32: the host's resource folders for fonts that a
// document does not embed and for named CMaps.
//
// On this host the folders are configured instead of read from an
// installation: a list set by SetFontFolders / SetCMapFolders, else the
// colon-separated environment variables VX_FONT_PATH and VX_CMAP_PATH, else
// Debian's fonts-urw-base35 folders and Ghostscript's Resource/CMap folders
// (newest version first; poppler-data fills them). Folders that are roots or
// do not exist are left out; when no folder remains an INFO line says so.
//
// The standard 14 font names and the system names that stand in for them
// (Arial, Times New Roman, Courier New and their styles) reach the URW files
// through a built-in name map in the format of a font list file.

#include "GFIL/GFIL_FileSpec.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class FONT_AcrobatContextWin32 {
public:
    static std::vector<GFIL_FileSpec> GetFontFolders();
    static std::vector<GFIL_FileSpec> GetCMapFolders();
    // "AdobeFnt.lst", the font list file of a font folder.
    static const char* GetFontListFileName() { return "AdobeFnt.lst"; }

    // Settings: a list replaces the environment and the defaults; no value
    // goes back to them.
    static void SetFontFolders(const std::optional<std::vector<std::string>>& folders);
    static void SetCMapFolders(const std::optional<std::vector<std::string>>& folders);

    // The built-in name map: list-file records of FontName and OutlineFileName.
    static const std::string& GetFontNameMap();
};
