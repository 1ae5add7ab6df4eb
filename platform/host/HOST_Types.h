#pragma once
// Value types of the stand-in host's plug-in interface: the words, handles and
// records that cross its function tables. Every value that can carry a pointer
// or a handle is pointer-sized; error codes, atoms and file positions keep the
// widths the tables declare.

#include <cstdint>

using HOST_Word = std::uintptr_t;
using HOST_ErrorCode = std::int32_t;
using HOST_Atom = std::uint16_t;
using HOST_Bool = std::uint16_t;
using HOST_Size = std::uint32_t;
using HOST_FilePos = std::uint32_t;

constexpr HOST_Atom HOST_kNoAtom = 0xFFFF;

// One entry of a function table, cast by its caller to the entry's own type.
using HOST_Proc = void (*)();
// A function table: entry N is element N; entry 0 is never called.
using HOST_Table = HOST_Proc*;

// The identity that the host gives a loaded plug-in at the handshake.
struct HOST_Extension;
using HOST_ExtensionID = HOST_Extension*;

// A callback made by the host for a plug-in procedure (core entry 8); the host
// calls it through the procedure's own type.
using HOST_Callback = HOST_Proc;

// A function table that a plug-in publishes (support entries 6, 8, 10).
struct HOST_TableServer;
using HOST_TableProvider = HOST_Table (*)(HOST_TableServer* server, std::uint32_t version, void* clientData);
using HOST_ServerDestroyProc = void (*)(HOST_TableServer* server, void* clientData);

// Host error codes: bits 16 to 23 name the error system, bits 0 to 15 the error.
constexpr HOST_ErrorCode HOST_MakeErrorCode(int system, int number)
{
    return static_cast<HOST_ErrorCode>(0x40000000u | (static_cast<std::uint32_t>(system & 0xFF) << 16) |
                                       static_cast<std::uint32_t>(number & 0xFFFF));
}
constexpr int HOST_ErrorSystem(HOST_ErrorCode code) { return (static_cast<std::uint32_t>(code) >> 16) & 0xFF; }
constexpr int HOST_ErrorNumber(HOST_ErrorCode code) { return static_cast<std::uint32_t>(code) & 0xFFFF; }

constexpr HOST_ErrorCode HOST_kNoError = 0;
constexpr HOST_ErrorCode HOST_kErrGeneral = HOST_MakeErrorCode(0, 1);
constexpr HOST_ErrorCode HOST_kErrNoMemory = HOST_MakeErrorCode(1, 1);
constexpr HOST_ErrorCode HOST_kErrBadParameter = HOST_MakeErrorCode(1, 4);
constexpr HOST_ErrorCode HOST_kErrUnsupported = HOST_MakeErrorCode(1, 5);
constexpr HOST_ErrorCode HOST_kErrTooManyAtoms = HOST_MakeErrorCode(1, 6);
constexpr HOST_ErrorCode HOST_kErrFileNotFound = HOST_MakeErrorCode(3, 4);
constexpr HOST_ErrorCode HOST_kErrFileBusy = HOST_MakeErrorCode(3, 29);
constexpr HOST_ErrorCode HOST_kErrFileRead = HOST_MakeErrorCode(3, 39);
constexpr HOST_ErrorCode HOST_kErrFileWrite = HOST_MakeErrorCode(3, 40);
constexpr HOST_ErrorCode HOST_kErrDiskFull = HOST_MakeErrorCode(3, 41);
constexpr HOST_ErrorCode HOST_kErrFileOther = HOST_MakeErrorCode(3, 42);
constexpr HOST_ErrorCode HOST_kErrBadFile = HOST_MakeErrorCode(3, 43);
// Codes handed out by support entry 5 (registered texts) live in this system.
constexpr int HOST_kRegisteredErrorSystem = 0x7F;

// A host error frame. It lives in the stack frame of whoever pushes it (core
// entry 2) and is popped by the same code (core entry 3). A raise (core entry 1)
// marks the innermost frame and throws the host's own exception, which that
// frame's holder catches; 'raised' tells it that what it caught was the raise.
struct HOST_ErrorFrame
{
    HOST_ErrorFrame* outer = nullptr;
    std::int32_t raised = 0;
    HOST_ErrorCode code = 0;
};

// Path names and files of the host.
struct HOST_PathRec;
using HOST_Path = HOST_PathRec*;
struct HOST_FileRec;
using HOST_File = HOST_FileRec*;
// A file as one file-system record knows it (the result of its open entry).
using HOST_FsFile = void*;

// Open modes of support entry 26 and the file-system records' open.
constexpr std::uint32_t HOST_kOpenRead = 1;
constexpr std::uint32_t HOST_kOpenWrite = 2;
constexpr std::uint32_t HOST_kOpenCreate = 4;

// A request of the request entries of a file-system record.
struct HOST_FileRequest;
using HOST_FileRequestProc = void (*)(HOST_FileRequest* request);
struct HOST_FileRequest
{
    HOST_FsFile file = nullptr;
    HOST_FilePos offset = 0;
    void* buffer = nullptr;
    HOST_Size requested = 0;   // complete when equal to 'done'
    HOST_Size done = 0;
    HOST_ErrorCode error = 0;  // not zero when the request failed
    HOST_Word reserved = 0;
    HOST_FileRequestProc completion = nullptr;
    void* clientData = nullptr;
};

// A file-system record: the operations that the host calls for each file on
// the path names of that file system. A null entry is an operation the file
// system does not offer. 'size' is the record's own size in bytes; a copy of a
// record copies that many bytes.
struct HOST_FileSysRec
{
    HOST_Word size = sizeof(HOST_FileSysRec);
    HOST_ErrorCode (*open)(HOST_Path path, std::uint32_t mode, HOST_FsFile* outFile) = nullptr;
    HOST_ErrorCode (*close)(HOST_FsFile file) = nullptr;
    HOST_ErrorCode (*flush)(HOST_FsFile file) = nullptr;
    HOST_ErrorCode (*setPos)(HOST_FsFile file, HOST_FilePos position) = nullptr;
    HOST_ErrorCode (*getPos)(HOST_FsFile file, HOST_FilePos* outPosition) = nullptr;
    HOST_ErrorCode (*setEof)(HOST_FsFile file, HOST_FilePos size) = nullptr;
    HOST_ErrorCode (*getEof)(HOST_FsFile file, HOST_FilePos* outSize) = nullptr;
    HOST_Size (*read)(void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file, HOST_ErrorCode* outError) = nullptr;
    HOST_Size (*write)(const void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file, HOST_ErrorCode* outError) = nullptr;
    HOST_ErrorCode (*remove)(HOST_Path path) = nullptr;
    HOST_ErrorCode (*lockRange)(HOST_FsFile file, HOST_Word offset, HOST_Word length) = nullptr;
    HOST_ErrorCode (*unlockRange)(HOST_FsFile file, HOST_Word offset, HOST_Word length) = nullptr;
    HOST_Word (*canSetEof)(HOST_FsFile file) = nullptr;
    HOST_ErrorCode (*readRequest)(HOST_FileRequest* request) = nullptr;
    HOST_ErrorCode (*writeRequest)(HOST_FileRequest* request) = nullptr;
    HOST_Word (*getStatus)(HOST_FsFile file) = nullptr;
    HOST_Word (*clearStatus)(HOST_FsFile file) = nullptr;
    HOST_Word (*rangeArrived)(HOST_FsFile file, HOST_Word start, HOST_Word length, HOST_Word flags) = nullptr;
    HOST_Word (*yield)(HOST_FsFile file) = nullptr;
    HOST_Word (*getFlags)(HOST_FsFile file) = nullptr;
};

// Streams of the host (support entries 42 to 45). A procedure-fed stream asks
// its procedure for bytes: it places at most 'size' bytes and returns how many,
// 0 at the end.
struct HOST_StreamRec;
using HOST_Stream = HOST_StreamRec*;
using HOST_StreamReadProc = std::int32_t (*)(char* buffer, HOST_Size size, void* clientData);
