#pragma once
// The host's own records behind its opaque handles.

#include "host/HOST_Types.h"

#include <cstdint>
#include <string>

struct HOST_Extension
{
    std::string name;
    std::string fileName;  // the plug-in's file name (core entry 13)
};

struct HOST_PathRec
{
    HOST_FileSysRec* fileSys = nullptr;
    std::string text;  // UTF-8 path
};

struct HOST_FileRec
{
    HOST_FileSysRec* fileSys = nullptr;
    HOST_FsFile handle = nullptr;
    HOST_PathRec path;
    HOST_Word flags = 0;
};

struct HOST_StreamRec
{
    HOST_StreamReadProc readProc = nullptr;
    void* clientData = nullptr;
    bool ended = false;
    std::string data;            // a stream over bytes of the host's own (Cos entry 32)
    std::size_t position = 0;
};

// The text of a path name; an empty text for a null path.
inline const char* HOST_PathText(HOST_Path path) { return path ? path->text.c_str() : ""; }
