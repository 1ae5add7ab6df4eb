#pragma once
// The host's default file system: files by UTF-8 path over POSIX descriptors,
// read and written at the file's own position with pread and pwrite.

#include "host/HOST_Types.h"

class HOST_PosixFileSystem
{
public:
    // The record with every entry that this file system offers filled in.
    static HOST_FileSysRec Record();
    // The host error code for an errno value of a failed call.
    static HOST_ErrorCode ErrorFromErrno(int error);
};
