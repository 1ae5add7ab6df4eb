#include "FONT/FONT_ResourceContext.h"

#include "FONT/FONT_AcrobatContextWin32.h"
#include "FONT/FONT_AdobeFntLstParser.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Object.h"

#include <cstring>
#include <ostream>

namespace {

const char* const kResourceContextSource = "FONT_ResourceContext";

// A name that stays inside the folder it is looked up in.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool IsFile(const GFIL_FileSpec& spec)
{
    return spec && spec->HasPath() && spec->Exists() && spec->IsFile();
}

using Acceptor = std::function<bool(const GFIL_FileSpec&)>;

// The first record of the list whose entry under the key is the name and
// whose outline file exists in the folder and is accepted.
GFIL_FileSpec FindInList(FONT_AdobeFntLstParser& list, const GFIL_FileSpec& folder, const char* key,
                         const std::string& name, bool warn, const Acceptor& accept)
{
    while (!list.AtEnd()) {
        const GLOB_Object record = list.NextFont();
        if (record.GetType() != GLOB_TypeDict)
            continue;
        const GLOB_Object entry = record.Get(key);
        if (entry.GetType() != GLOB_TypeString || entry.GetText() != name)
            continue;
        const GLOB_Object outline = record.Get("OutlineFileName");
        if (outline.GetType() != GLOB_TypeString)
            continue;
        std::string file = outline.GetText();
        if (!file.empty() && file[0] == '\\')
            file.erase(0, 1);
        const GFIL_FileSpec child = folder->GetChild(GLIB_NarrowToWide(file));
        if (IsFile(child)) {
            if (accept(child))
                return child;
            continue;
        }
        if (!warn)
            continue;  // the built-in name map names files that a folder may not hold
        GLIB_OStringStream text;
        text << "Unable to locate resource file '";
        GFIL_WriteFileSpec(text, child);
        text << "'";
        GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kResourceContextSource, __LINE__);
    }
    return GFIL_FileSpec();
}

GFIL_FileSpec FindResourceFile(const std::vector<GFIL_FileSpec>& folders, const char* key, const std::string& name,
                               bool useNameMap, const Acceptor& accept)
{
    if (!IsPlainName(name))
        return GFIL_FileSpec();
    const std::wstring wideName = GLIB_NarrowToWide(name);
    for (const GFIL_FileSpec& folder : folders) {
        try {
            const GFIL_FileSpec direct = folder->GetChild(wideName);
            if (IsFile(direct) && accept(direct))
                return direct;
        } catch (const GLIB_Exception&) {
            // go on with the list file
        }
        try {
            const GFIL_FileSpec listFile =
                folder->GetChild(GLIB_NarrowToWide(FONT_AcrobatContextWin32::GetFontListFileName()));
            if (IsFile(listFile)) {
                FONT_AdobeFntLstParser list(listFile);
                const GFIL_FileSpec found = FindInList(list, folder, key, name, true, accept);
                if (found)
                    return found;
            }
            if (useNameMap) {
                const std::string& map = FONT_AcrobatContextWin32::GetFontNameMap();
                FONT_AdobeFntLstParser mapList(map.data(), map.size(), "FontNameMap.lst");
                const GFIL_FileSpec found = FindInList(mapList, folder, key, name, false, accept);
                if (found)
                    return found;
            }
        } catch (const GLIB_Exception&) {
            // go on with the next folder
        }
    }
    return GFIL_FileSpec();
}

void WriteFolders(std::ostream& out, const std::vector<GFIL_FileSpec>& folders)
{
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0)
            out << ",";
        GFIL_WriteFileSpec(out, folders[i]);
    }
}

}  // namespace

void FONT_ResourceContext::AddFontFolder(const GFIL_FileSpec& folder)
{
    auto& folders = GetMutableCore().fontFolders;
    folders.insert(folders.begin(), folder);
}

void FONT_ResourceContext::AddCMapFolder(const GFIL_FileSpec& folder)
{
    auto& folders = GetMutableCore().cmapFolders;
    folders.insert(folders.begin(), folder);
}

void FONT_ResourceContext::AddHostFolders() const
{
    // Changes the shared body in place: every handle sharing it sees the host folders.
    auto& core = const_cast<iFONT_ResourceContextCore&>(GetCore());
    if (core.hostFoldersAdded)
        return;
    for (const GFIL_FileSpec& folder : FONT_AcrobatContextWin32::GetFontFolders())
        core.fontFolders.push_back(folder);
    for (const GFIL_FileSpec& folder : FONT_AcrobatContextWin32::GetCMapFolders())
        core.cmapFolders.push_back(folder);
    core.hostFoldersAdded = true;
}

GFIL_FileSpec FONT_ResourceContext::FindFont(const char* name) const
{
    return FindFont(name, [](const GFIL_FileSpec&) { return true; });
}

GFIL_FileSpec FONT_ResourceContext::FindFont(const char* name, const Acceptor& accept) const
{
    AddHostFolders();
    return FindResourceFile(GetCore().fontFolders, "FontName", name ? name : "", true, accept);
}

GFIL_FileSpec FONT_ResourceContext::FindCMap(const char* name) const
{
    AddHostFolders();
    return FindResourceFile(GetCore().cmapFolders, "CMapName", name ? name : "", false,
                            [](const GFIL_FileSpec&) { return true; });
}

std::ostream& FONT_ResourceContext::Dump(std::ostream& out) const
{
    AddHostFolders();
    out << "Font Search Path: ";
    WriteFolders(out, GetCore().fontFolders);
    out << "\nCMap Search Path: ";
    WriteFolders(out, GetCore().cmapFolders);
    out << "\n";
    return out;
}
