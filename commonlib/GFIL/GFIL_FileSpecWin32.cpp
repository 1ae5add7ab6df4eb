// GFIL_FileSpecWin32: the path constructors of GFIL_FileSpec and the free
// helpers on specs.

#include "GFIL/GFIL_FileSpec.h"

#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystemWin32.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_WinUtil.h"

#include <ostream>

namespace {

GFIL_FileSystem* NewFileObject(const std::wstring& path)
{
    return GLIB_NEW GFIL_FileSystemWin32(path);
}

} // namespace

GFIL_FileSpec::GFIL_FileSpec(const char* path)
    : GFIL_FileSpec(GLIB_PathToWide(path ? std::string(path) : std::string()))
{
}

GFIL_FileSpec::GFIL_FileSpec(const std::string& path) : GFIL_FileSpec(GLIB_PathToWide(path)) {}

GFIL_FileSpec::GFIL_FileSpec(const wchar_t* path) : GFIL_FileSpec(std::wstring(path ? path : L"")) {}

GFIL_FileSpec::GFIL_FileSpec(const std::wstring& path) : GFIL_FileSpec(NewFileObject(path)) {}

std::wstring GFIL_FileSpecToPath(const GFIL_FileSpec& spec)
{
    return spec ? spec->GetPath() : std::wstring();
}

GFIL_FileSpec GFIL_FileSpecFromPath(const std::wstring& path)
{
    return GFIL_FileSpec(path);
}

std::ostream& GFIL_WriteFileSpec(std::ostream& out, const GFIL_FileSpec& spec)
{
    std::string narrow;
    GLIB_WideToPath(GFIL_FileSpecToPath(spec), narrow);
    return out << narrow;
}

std::wostream& GFIL_WriteFileSpec(std::wostream& out, const GFIL_FileSpec& spec)
{
    return out << GFIL_FileSpecToPath(spec);
}

bool GFIL_FileExists(const GFIL_FileSpec& spec)
{
    return spec && spec->HasPath() && spec->Exists();
}

void GFIL_DeleteIfExists(GFIL_FileSpec& spec)
{
    if (GFIL_FileExists(spec)) {
        GFIL_FileStream stream(spec);
        spec->Delete();
    }
    spec.Release();
}
