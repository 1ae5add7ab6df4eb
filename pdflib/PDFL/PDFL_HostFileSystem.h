#pragma once
// File-system records that the system gives the host for the path names it
// makes: a retrying record (the host's default record with an open that waits
// out a busy or locked file and a write that finishes short writes) and,
// stacked on it, a buffered record that moves the host's small reads and
// writes in blocks of up to 64 KB per open file. Both are built once, on first
// use, in host memory.

#include "host/HOST_Types.h"

#include <cstdint>

HOST_FileSysRec* PDFL_GetRetryingFileSystem();
// Builds the buffered record over the base with the two buffer sizes: 0 on
// success, 1 for a null base (nothing is built) or when host memory is short.
std::int32_t PDFL_MakeBufferedFileSystem(HOST_FileSysRec* base, std::uint32_t readSize, std::uint32_t writeSize);
// The buffered record over the retrying record, with 64 KB buffers.
HOST_FileSysRec* PDFL_GetBufferedFileSystem();
// The file's own handle and record from the host (support entry 51); for a file
// of the buffered record, the base record's handle in place of the buffered one.
HOST_Bool PDFL_GetUnbufferedFileHandle(HOST_File file, HOST_FsFile* outHandle, HOST_FileSysRec** outFileSys);

// The pause between attempts of the retrying open; replaceable for tests.
using PDFL_SleepProc = void (*)(unsigned milliseconds);
PDFL_SleepProc PDFL_SetFileRetrySleep(PDFL_SleepProc sleep);
constexpr unsigned PDFL_kOpenRetryPause = 2000;
constexpr int PDFL_kOpenAttempts = 10;
constexpr int PDFL_kWriteRetries = 5;

// Forgets the records (their host memory belongs to the host session), so that
// a test can build them again over a new session.
void PDFL_ResetHostFileSystems();
