#include "GFIL/GFIL_UtilsWin32.h"

#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSystemWin32.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLIB/GLIB_WinUtil.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Throw(int code, const std::string& message, int line)
{
    throw GFIL_Exception(code, message.c_str(), __FILE__, line);
}

std::string ShownPath(const GFIL_FileSpec& spec)
{
    return GLIB_WideToNarrow(GFIL_FileSpecToPath(spec));
}

// Makes a unique file "GFI??????.tmp" in the folder with exclusive creation.
// Returns the descriptor (read and write) and the path, or -1 with errno set.
int CreateUniqueFile(const GFIL_FileSpec& folder, std::string& path)
{
    std::string base;
    GLIB_WideToPath(folder->GetPath(), base);
    if (base != "/")
        base += "/";
    path = base + "GFIXXXXXX.tmp";
    return ::mkostemps(path.data(), 4, O_CLOEXEC);
}

} // namespace

std::wstring GFIL_GetTempFolderPath()
{
    const char* dir = std::getenv("TMPDIR");
    return GLIB_PathToWide(dir && *dir ? dir : "/tmp");
}

GFIL_FileSpec GFIL_GetTempFileSpec()
{
    return GFIL_GetTempFileSpecIn(GFIL_FileSpec(GFIL_GetTempFolderPath()));
}

namespace {

GFIL_FileSpec MakeTempFile(const GFIL_FileSpec& folder, int* fdOut)
{
    if (folder && (!folder->HasPath() || !folder->Exists())) {
        std::string path;
        GLIB_WideToPath(folder->GetPath(), path);
        ::mkdir(path.c_str(), 0700); // the outcome shows in the test below
    }
    if (!folder || !folder->HasPath() || !folder->IsDirectory())
        Throw(GFIL_ERR_BAD_PATH, "The specified temporary folder \"" + ShownPath(folder) + "\" is not really a folder.",
              __LINE__);
    std::string path;
    const int fd = CreateUniqueFile(folder, path);
    if (fd < 0)
        Throw(GFIL_ERR_BAD_PATH,
              "Failed to create a temporary pathname in the directory \"" + ShownPath(folder) + "\"; " +
                  GLIB_GetWin32ErrorString(errno),
              __LINE__);
    GFIL_FileSpec spec;
    try {
        spec = GFIL_FileSpec(GLIB_PathToWide(path));
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    if (fdOut)
        *fdOut = fd;
    else
        ::close(fd);
    return spec;
}

} // namespace

GFIL_FileSpec GFIL_GetTempFileSpecIn(const GFIL_FileSpec& folder)
{
    return MakeTempFile(folder, nullptr);
}

GFIL_FileStream GFIL_OpenTempFile(std::uint32_t mode)
{
    return GFIL_OpenTempFileIn(GFIL_FileSpec(GFIL_GetTempFolderPath()), mode);
}

GFIL_FileStream GFIL_OpenTempFileIn(const GFIL_FileSpec& folder, std::uint32_t mode)
{
    // The descriptor of the exclusive creation is kept: the file is never
    // opened again by name, so nobody can put another file in its place.
    int fd = -1;
    GFIL_FileSpec spec = MakeTempFile(folder, &fd);
    GFIL_FileStream stream(spec);
    auto* file = static_cast<GFIL_FileSystemWin32*>(spec.Get());
    try {
        file->AdoptDescriptor(fd, mode | GFIL_FileSystem::kReplace | GFIL_FileSystem::kTemporary);
    } catch (...) {
        ::unlink(file->GetSystemPath().c_str());
        throw;
    }
    return stream;
}

void GFIL_CreateDirectory(const GFIL_FileSpec& spec)
{
    std::string path;
    GLIB_WideToPath(GFIL_FileSpecToPath(spec), path);
    if (::mkdir(path.c_str(), 0777) != 0)
        Throw(GFIL_ERR_FOLDER_NOT_MADE,
              "Failed to create the directory " + ShownPath(spec) + "; " + GLIB_GetWin32ErrorString(errno), __LINE__);
}

namespace {

std::string EscapeName(const std::wstring& name, int mode)
{
    std::string bytes;
    GLIB_WideToPath(name, bytes);
    if (mode == 1)
        return bytes;
    static const char kKeep[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$-_.+!*'(),:";
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        if (c != '\0' && std::strchr(kKeep, c)) {
            out.push_back(c);
        } else {
            const auto b = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xF]);
        }
    }
    return out;
}

} // namespace

std::string GFIL_FileSpecToURL(const GFIL_FileSpec& spec, int mode)
{
    std::string result = EscapeName(spec->GetName(), mode);
    GFIL_FileSpec parent = spec->GetParent();
    while (!parent->IsRoot()) {
        result = EscapeName(parent->GetName(), mode) + "/" + result;
        parent = parent->GetParent();
    }
    return "file:///" + result;
}

bool GFIL_FindAssignmentFile(const GFIL_FileSpec& folder, const std::wstring& extension, GFIL_FileSpec* out)
{
    if (!folder || !folder->HasPath() || !folder->IsDirectory())
        return false;
    const std::wstring name = folder->GetName();
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || name.substr(dot) != extension)
        return false;
    const std::wstring wanted = L"." + name.substr(0, dot) + L".assg";
    for (const GFIL_FileSpec& entry : folder->ListDirectory()) {
        if (entry->GetName() == wanted) {
            if (out)
                *out = entry;
            return true;
        }
    }
    return false;
}

bool GFIL_FindPAssignmentFile(const GFIL_FileSpec& folder, GFIL_FileSpec* out)
{
    return GFIL_FindAssignmentFile(folder, L".p", out);
}

bool GFIL_FindJobAssignmentFile(const GFIL_FileSpec& folder, GFIL_FileSpec* out)
{
    return GFIL_FindAssignmentFile(folder, L".job", out);
}
