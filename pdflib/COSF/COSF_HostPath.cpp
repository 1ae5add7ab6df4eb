#include "COSF/COSF_HostPath.h"

#include <climits>
#include <string>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_WinUtil.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostFileSystem.h"

namespace
{
// Paths on this platform are limited by the operating system, not by the
// 260 characters of the original platform; a longer one is refused, not cut.
constexpr std::size_t kPathBufferSize = PATH_MAX;

HOST_Path PathFromText(HOST_FileSysRec* fileSys, const char* text)
{
    return PDFL_ASCall52(fileSys, PDFL_CorCall5("Cstring"), text, 0);
}
}  // namespace

COSF_HostPath::~COSF_HostPath()
{
    try {
        Release();
    } catch (...) {
        GLIB_LogMessage(2, "Releasing a host path failed", "COSF_HostPath", __LINE__);
    }
}

void COSF_HostPath::Set(const GFIL_FileSpec& file, HOST_FileSysRec* fileSys)
{
    Release();
    HOST_FileSysRec* system = fileSys ? fileSys : PDFL_GetBufferedFileSystem();
    std::vector<char> text(kPathBufferSize);
    GLIB_PathToMultiByte(text.data(), GFIL_FileSpecToPath(file).c_str(), text.size());
    m_Path = PathFromText(system, text.data());
    m_FileSys = m_Path ? system : nullptr;
}

void COSF_HostPath::Adopt(HOST_Path path, HOST_FileSysRec* fileSys)
{
    Release();
    m_Path = path;
    m_FileSys = path ? fileSys : nullptr;
}

void COSF_HostPath::Release()
{
    if (!m_Path)
        return;
    HOST_Path path = m_Path;
    HOST_FileSysRec* fileSys = m_FileSys;
    m_Path = nullptr;
    m_FileSys = nullptr;
    PDFL_ASCall25(fileSys, path);
}

void COSF_PathOfHostFile(HOST_File file, COSF_HostPath& out)
{
    // The file's own path object lives with the file: a copy is made from its
    // text so that it outlives the file being closed.
    HOST_FileSysRec* fileSys = PDFL_ASCall38(file);
    HOST_Path own = PDFL_ASCall37(file);
    char* text = PDFL_ASCall22(fileSys, own, 0);
    std::string copy = text ? text : "";
    if (text)
        PDFL_ASCall3(text);
    out.Adopt(PathFromText(fileSys, copy.c_str()), fileSys);
}
