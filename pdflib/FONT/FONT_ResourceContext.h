#pragma once
// FONT_ResourceContext: where font programs and CMap files that a document
// does not embed are found. Two search paths, font folders and CMap folders:
// the folders added to this context (the last added first), then the host's
// folders (FONT_AcrobatContextWin32), appended once per body at the first
// search or dump. In each folder, in order, a name is found as a file of that
// name, then through the folder's font list file, then (fonts only) through
// the built-in name map of the standard fonts; the first folder that yields a
// file wins.
//
// Names come from documents: a name that is empty, ".", "..", or holds '/' or
// a zero byte is never found, so no file outside the folders is read.
//
// Copies share one body; adding a folder unshares it, appending the host
// folders changes it for every sharer.

#include "FONT/iFONT_ResourceContextCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

#include <functional>
#include <iosfwd>
#include <string>

class FONT_ResourceContext : public TMPL_RefCountPrivateBase<iFONT_ResourceContextCore> {
public:
    FONT_ResourceContext() = default;

    void AddFontFolder(const GFIL_FileSpec& folder);
    void AddCMapFolder(const GFIL_FileSpec& folder);

    // The file, or an empty file specification.
    GFIL_FileSpec FindFont(const char* name) const;
    // The first file found under the name that `accept` takes, in the order
    // FindFont searches; a file it refuses is passed over for the next one.
    GFIL_FileSpec FindFont(const char* name, const std::function<bool(const GFIL_FileSpec&)>& accept) const;
    GFIL_FileSpec FindCMap(const char* name) const;

    // "Font Search Path: " the font folders joined by ",", "\nCMap Search Path: "
    // the CMap folders, "\n".
    std::ostream& Dump(std::ostream& out) const;

private:
    void AddHostFolders() const;
};
