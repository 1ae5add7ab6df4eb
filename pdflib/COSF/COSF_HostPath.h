#pragma once
// COSF_HostPath: a host path object and the host file system it belongs to,
// made from a file spec and released when the holder is done (or destroyed).

#include "GFIL/GFIL_FileSpec.h"
#include "host/HOST_Types.h"

class COSF_HostPath
{
public:
    COSF_HostPath() = default;
    COSF_HostPath(const COSF_HostPath&) = delete;
    COSF_HostPath& operator=(const COSF_HostPath&) = delete;
    ~COSF_HostPath();

    // Releases the held path, then makes the host path of the file specification's path in
    // the given file system (none: the buffered host file system).
    void Set(const GFIL_FileSpec& file, HOST_FileSysRec* fileSys);
    // Takes over a path object made elsewhere.
    void Adopt(HOST_Path path, HOST_FileSysRec* fileSys);
    void Release();

    HOST_Path GetPath() const { return m_Path; }
    HOST_FileSysRec* GetFileSys() const { return m_FileSys; }
    bool IsEmpty() const { return m_Path == nullptr; }

private:
    HOST_Path m_Path = nullptr;
    HOST_FileSysRec* m_FileSys = nullptr;
};

// A new path object, held by the caller, for the file a host file is open on.
void COSF_PathOfHostFile(HOST_File file, COSF_HostPath& out);
