#include "XCHG/XCHG_ResourceLibraryLoader.h"

#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_WinUtil.h"
#include "win/WIN_Api.h"

XCHG_ResourceLibraryLoader::~XCHG_ResourceLibraryLoader()
{
    for (HMODULE library : m_Libraries)
        if (library)
            FreeLibrary(library);
}

void XCHG_ResourceLibraryLoader::Store(HMODULE library)
{
    HMODULE& slot = m_Libraries[m_UseSecond ? 1 : 0];
    if (slot && slot != library)
        FreeLibrary(slot);
    slot = library;
}

bool XCHG_LoadResourceLibrary(XCHG_ResourceLibraryLoader& loader, const std::string& hostPath)
{
    try
    {
        // The wide path of the file specification; the system takes it as UTF-8.
        GFIL_FileSpec spec(GLIB_PathToWide(hostPath));
        std::string path;
        if (spec && spec->HasPath() && spec->Exists() && !spec->IsDirectory() && GLIB_WideToPath(spec->GetPath(), path))
            if (HMODULE library = LoadLibraryA(path.c_str()))
                loader.Store(library);
    }
    catch (const GFIL_Exception& error)
    {
        if (error.GetCode() != GFIL_ERR_BAD_PATH)
            throw;
        return false;
    }
    return loader.GetLibrary(0) != nullptr || loader.GetLibrary(1) != nullptr;
}
