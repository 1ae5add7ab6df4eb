#include "host/HOST_SupportTable.h"

#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "host/HOST_SupportEntries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cstring>

namespace
{
HOST_Session& Host() { return HOST_Session::Current(); }

HOST_FileSysRec* OrDefault(HOST_FileSysRec* fileSys) { return fileSys ? fileSys : Host().DefaultFileSystem(); }

void* Allocate(HOST_Size size) { return Host().Allocate(size); }

void Release(void* memory)
{
    if (memory && !Host().Release(memory))
        HOST_RaiseError(HOST_kErrBadParameter);
}

HOST_Word ErrorText(HOST_ErrorCode code, char* buffer, HOST_Size bufferSize)
{
    if (!buffer || bufferSize == 0)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::string text = Host().ErrorText(code);
    std::size_t length = std::min<std::size_t>(text.size(), bufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

HOST_ErrorCode RegisterError(HOST_Word, const char* text)
{
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    return Host().RegisterErrorText(text);
}

HOST_TableServer* NewServer(HOST_Atom name, HOST_TableProvider provider, HOST_ServerDestroyProc destroy,
                            void* clientData)
{
    if (!provider)
        HOST_RaiseError(HOST_kErrBadParameter);
    return Host().Registry().AddServer(name, provider, destroy, clientData);
}

HOST_Table NewTable(HOST_TableServer* server, HOST_Size entryCount)
{
    return Host().Registry().NewServerTable(server, entryCount);
}

void ReplaceEntry(HOST_Table table, HOST_Size selector, HOST_Proc procedure, HOST_Word)
{
    int size = Host().Registry().SizeOf(table);
    if (size < 0 || selector == 0 || static_cast<int>(selector) >= size)
        HOST_RaiseError(HOST_kErrBadParameter);
    Host().Registry().ReplaceEntry(table, selector, procedure);
}

HOST_FileSysRec* DefaultFileSys() { return Host().DefaultFileSystem(); }

char* DisplayText(HOST_FileSysRec*, HOST_Path path, HOST_Word)
{
    if (!path)
        HOST_RaiseError(HOST_kErrBadParameter);
    auto* text = static_cast<char*>(Host().Allocate(path->text.size() + 1));
    if (!text)
        HOST_RaiseError(HOST_kErrNoMemory);
    std::memcpy(text, path->text.c_str(), path->text.size() + 1);
    return text;
}

HOST_Path PathFromText(HOST_FileSysRec* fileSys, const char* pathText, HOST_Word)
{
    return pathText ? Host().MakePath(OrDefault(fileSys), pathText) : nullptr;
}

void ReleasePath(HOST_FileSysRec*, HOST_Path path)
{
    if (path && !Host().ReleasePath(path))
        HOST_RaiseError(HOST_kErrBadParameter);
}

HOST_ErrorCode OpenFile(HOST_FileSysRec* fileSys, HOST_Path path, std::uint32_t mode, HOST_File* outFile)
{
    if (!path || !outFile)
        return HOST_kErrBadParameter;
    fileSys = OrDefault(fileSys);
    if (!fileSys->open)
        return HOST_kErrUnsupported;
    HOST_FsFile handle = nullptr;
    if (HOST_ErrorCode error = fileSys->open(path, mode, &handle))
        return error;
    *outFile = Host().AddFile(fileSys, path, handle);
    return HOST_kNoError;
}

HOST_File CheckedFile(HOST_File file)
{
    if (!Host().IsFile(file))
        HOST_RaiseError(HOST_kErrBadParameter);
    return file;
}

HOST_ErrorCode CloseFile(HOST_File file)
{
    CheckedFile(file);
    HOST_ErrorCode result = file->fileSys->close ? file->fileSys->close(file->handle) : HOST_kNoError;
    Host().RemoveFile(file);
    return result;
}

void SetFileFlags(HOST_File file, HOST_Word flags) { CheckedFile(file)->flags = flags; }
HOST_Path FilePath(HOST_File file) { return &CheckedFile(file)->path; }
HOST_FileSysRec* FileFileSys(HOST_File file) { return CheckedFile(file)->fileSys; }

HOST_Bool FileHandle(HOST_File file, HOST_FsFile* outHandle, HOST_FileSysRec** outFileSys)
{
    if (!Host().IsFile(file))
        return 0;
    if (outHandle)
        *outHandle = file->handle;
    if (outFileSys)
        *outFileSys = file->fileSys;
    return 1;
}

HOST_Stream ProcStream(HOST_StreamReadProc readProc, void* clientData)
{
    if (!readProc)
        HOST_RaiseError(HOST_kErrBadParameter);
    return Host().AddStream(readProc, clientData);
}

std::int32_t StreamRead(void* buffer, HOST_Size itemSize, HOST_Size count, HOST_Stream stream)
{
    if (!Host().IsStream(stream) || (!buffer && itemSize && count))
        HOST_RaiseError(HOST_kErrBadParameter);
    std::uint64_t wanted = std::uint64_t(itemSize) * count;
    if (wanted > INT32_MAX)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_Size got = 0;
    while (got < wanted && !stream->ended)
    {
        std::int32_t placed =
            stream->readProc(static_cast<char*>(buffer) + got, static_cast<HOST_Size>(wanted - got), stream->clientData);
        if (placed <= 0)
            stream->ended = true;
        else
            got += std::min<HOST_Size>(static_cast<HOST_Size>(placed), static_cast<HOST_Size>(wanted - got));
    }
    return static_cast<std::int32_t>(got);
}

void CloseStream(HOST_Stream stream)
{
    if (!Host().IsStream(stream))
        HOST_RaiseError(HOST_kErrBadParameter);
    Host().RemoveStream(stream);
}

HOST_Path PathFromData(HOST_FileSysRec* fileSys, HOST_Atom pathType, const void* data, HOST_Word)
{
    const char* type = Host().Atoms().Text(pathType);
    if (!type || std::strcmp(type, "Cstring") != 0 || !data)
        return nullptr;
    return Host().MakePath(OrDefault(fileSys), static_cast<const char*>(data));
}
// --- fixed-point numbers as text (entries 14 and 15) ---
// The value with the number of decimals, cut to the buffer.
void FixedToText(HOST_Fixed value, char* buffer, std::int32_t size, std::int16_t decimals)
{
    if (!buffer || size <= 0)
        return;
    int places = std::clamp<int>(decimals, 0, 10);
    std::snprintf(buffer, static_cast<std::size_t>(size), "%.*f", places, static_cast<double>(value) / 65536.0);
}

// A decimal number as 16.16, rounded to the nearest step and held in range;
// text that is no number gives 0.
HOST_Fixed TextToFixed(const char* text)
{
    if (!text)
        return 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || std::isnan(v))
        return 0;
    double scaled = std::round(v * 65536.0);
    scaled = std::clamp(scaled, double(std::numeric_limits<HOST_Fixed>::min()),
                        double(std::numeric_limits<HOST_Fixed>::max()));
    return static_cast<HOST_Fixed>(scaled);
}
}  // namespace


void HOST_SupportTable::Install(HOST_FunctionTable& table)
{
    HOST_FillSupportUnsupported(table.Entries());
    table.Install<HOST_SupportEntry<1>>(&Allocate);
    table.Install<HOST_SupportEntry<3>>(&Release);
    table.Install<HOST_SupportEntry<4>>(&ErrorText);
    table.Install<HOST_SupportEntry<5>>(&RegisterError);
    table.Install<HOST_SupportEntry<6>>(&NewServer);
    table.Install<HOST_SupportEntry<8>>(&NewTable);
    table.Install<HOST_SupportEntry<10>>(&ReplaceEntry);
    table.Install<HOST_SupportEntry<14>>(&FixedToText);
    table.Install<HOST_SupportEntry<15>>(&TextToFixed);
    table.Install<HOST_SupportEntry<21>>(&DefaultFileSys);
    table.Install<HOST_SupportEntry<22>>(&DisplayText);
    table.Install<HOST_SupportEntry<23>>(&PathFromText);
    table.Install<HOST_SupportEntry<25>>(&ReleasePath);
    table.Install<HOST_SupportEntry<26>>(&OpenFile);
    table.Install<HOST_SupportEntry<29>>(&CloseFile);
    table.Install<HOST_SupportEntry<32>>(&SetFileFlags);
    table.Install<HOST_SupportEntry<37>>(&FilePath);
    table.Install<HOST_SupportEntry<38>>(&FileFileSys);
    table.Install<HOST_SupportEntry<42>>(&ProcStream);
    table.Install<HOST_SupportEntry<43>>(&StreamRead);
    table.Install<HOST_SupportEntry<45>>(&CloseStream);
    table.Install<HOST_SupportEntry<51>>(&FileHandle);
    table.Install<HOST_SupportEntry<52>>(&PathFromData);
}
