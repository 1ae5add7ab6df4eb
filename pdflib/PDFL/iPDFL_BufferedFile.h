#pragma once
// An open file of the buffered host file-system record: the base record's
// file, the position as the host sees it, a read buffer and a write buffer.
// Bytes written are held in the write buffer until it is full, the position
// jumps away from its end, or the file is flushed or closed.
//
// Reads see earlier writes through the same file: a write drops the part of
// the read buffer it overlaps (the whole buffer), and held bytes are written
// out before the base file is read or asked anything.

#include "PDFL/iPDFL_FileBuffer.h"
#include "host/HOST_Types.h"

class iPDFL_BufferedFile
{
public:
    iPDFL_BufferedFile(const HOST_FileSysRec& base, std::uint32_t readSize, std::uint32_t writeSize);

    HOST_Size Read(void* buffer, HOST_Size itemSize, HOST_Size count, HOST_ErrorCode* outError);
    HOST_Size Write(const void* buffer, HOST_Size itemSize, HOST_Size count, HOST_ErrorCode* outError);
    // Writes the held bytes at their own offset; false when that failed (the
    // bytes are dropped either way and lastError holds the write's error).
    bool Flush();

    const HOST_FileSysRec& baseRecord;
    HOST_FsFile base = nullptr;
    HOST_FilePos position = 0;
    iPDFL_FileBuffer readBuffer;
    iPDFL_FileBuffer writeBuffer;
    HOST_ErrorCode lastError = 0;
};
