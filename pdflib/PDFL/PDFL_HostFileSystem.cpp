#include "PDFL/PDFL_HostFileSystem.h"

#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/iPDFL_BufferedFile.h"

#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace
{
void SleepFor(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

PDFL_SleepProc gSleep = &SleepFor;
HOST_FileSysRec* gHostDefault = nullptr;  // the host's default record
HOST_FileSysRec* gRetrying = nullptr;
HOST_FileSysRec* gBufferedBase = nullptr;
std::uint32_t gReadSize = 0;
std::uint32_t gWriteSize = 0;
HOST_FileSysRec* gBuffered = nullptr;

// A copy of a record in host memory: the record's own size, at least ours.
HOST_FileSysRec* CopyRecord(const HOST_FileSysRec* record)
{
    std::size_t size = std::max<std::size_t>(record->size, sizeof(HOST_FileSysRec));
    void* memory = PDFL_ASCall1(static_cast<HOST_Size>(size));
    if (!memory)
        return nullptr;
    std::memset(memory, 0, size);
    std::memcpy(memory, record, record->size);
    return static_cast<HOST_FileSysRec*>(memory);
}

// --- the retrying record ---

HOST_ErrorCode RetryingOpen(HOST_Path path, std::uint32_t mode, HOST_FsFile* outFile)
{
    HOST_ErrorCode error = 0;
    for (int attempt = 1; attempt <= PDFL_kOpenAttempts; ++attempt)
    {
        error = gHostDefault->open(path, mode, outFile);
        if (error == 0)
            return 0;
        // Only a busy or locked file can become free; anything else will not pass.
        if (error != HOST_kErrFileBusy)
            return error;
        gSleep(PDFL_kOpenRetryPause);
    }
    return error;
}

HOST_Size RetryingWrite(const void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file,
                        HOST_ErrorCode* outError)
{
    HOST_FilePos start = 0;
    if (gHostDefault->getPos(file, &start) != 0)
        return 0;
    HOST_Size total = gHostDefault->write(buffer, itemSize, count, file, outError);
    std::uint64_t wanted = std::uint64_t(itemSize) * count;
    if (total >= wanted)
        return total;
    for (int retry = 0; retry < PDFL_kWriteRetries; ++retry)
    {
        if (gHostDefault->setPos(file, start + total) != 0)
            break;
        total += gHostDefault->write(static_cast<const char*>(buffer) + total, 1,
                                     static_cast<HOST_Size>(wanted - total), file, outError);
        if (total >= wanted)
            break;
    }
    return total;
}

// --- the buffered record ---

iPDFL_BufferedFile* AsBuffered(HOST_FsFile file) { return static_cast<iPDFL_BufferedFile*>(file); }

// The base file of a buffered file, with its held bytes written out first so
// that the base never answers for a state the host has already left.
HOST_FsFile BaseOf(HOST_FsFile file)
{
    iPDFL_BufferedFile* buffered = AsBuffered(file);
    if (buffered->writeBuffer.valid)
        buffered->Flush();
    return buffered->base;
}

const HOST_FileSysRec& BaseRecordOf(HOST_FsFile file) { return AsBuffered(file)->baseRecord; }

HOST_ErrorCode BufferedOpen(HOST_Path path, std::uint32_t mode, HOST_FsFile* outFile)
{
    iPDFL_BufferedFile* buffered = nullptr;
    try
    {
        buffered = GLIB_NEW iPDFL_BufferedFile(*gBufferedBase, gReadSize, gWriteSize);
    }
    catch (const std::bad_alloc&)
    {
        return HOST_kErrNoMemory;
    }
    if (!buffered)
        return HOST_kErrNoMemory;
    *outFile = buffered;
    HOST_ErrorCode error = gBufferedBase->open(path, mode, &buffered->base);
    if (error != 0)
    {
        delete buffered;
        *outFile = nullptr;
    }
    return error;
}

HOST_ErrorCode BufferedClose(HOST_FsFile file)
{
    iPDFL_BufferedFile* buffered = AsBuffered(file);
    bool flushed = buffered->Flush();
    HOST_ErrorCode result = buffered->baseRecord.close(buffered->base);
    delete buffered;
    return flushed ? result : -1;
}

HOST_ErrorCode BufferedFlush(HOST_FsFile file)
{
    iPDFL_BufferedFile* buffered = AsBuffered(file);
    if (!buffered->Flush())
        return -1;
    return buffered->baseRecord.flush(buffered->base);
}

HOST_ErrorCode BufferedSetPos(HOST_FsFile file, HOST_FilePos position)
{
    iPDFL_BufferedFile* buffered = AsBuffered(file);
    HOST_ErrorCode result = buffered->baseRecord.setPos(buffered->base, position);
    if (result == 0)
        buffered->position = position;
    return result;
}

HOST_ErrorCode BufferedGetPos(HOST_FsFile file, HOST_FilePos* outPosition)
{
    if (outPosition)
        *outPosition = AsBuffered(file)->position;
    return 0;
}

HOST_Size BufferedRead(void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file, HOST_ErrorCode* outError)
{
    return AsBuffered(file)->Read(buffer, itemSize, count, outError);
}

HOST_Size BufferedWrite(const void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file,
                        HOST_ErrorCode* outError)
{
    return AsBuffered(file)->Write(buffer, itemSize, count, outError);
}

HOST_ErrorCode ForwardSetEof(HOST_FsFile file, HOST_FilePos size) { return BaseRecordOf(file).setEof(BaseOf(file), size); }
HOST_ErrorCode ForwardGetEof(HOST_FsFile file, HOST_FilePos* outSize) { return BaseRecordOf(file).getEof(BaseOf(file), outSize); }
HOST_ErrorCode ForwardLock(HOST_FsFile file, HOST_Word a, HOST_Word b) { return BaseRecordOf(file).lockRange(BaseOf(file), a, b); }
HOST_ErrorCode ForwardUnlock(HOST_FsFile file, HOST_Word a, HOST_Word b) { return BaseRecordOf(file).unlockRange(BaseOf(file), a, b); }
HOST_Word ForwardCanSetEof(HOST_FsFile file) { return BaseRecordOf(file).canSetEof(BaseOf(file)); }
HOST_Word ForwardGetStatus(HOST_FsFile file) { return BaseRecordOf(file).getStatus(BaseOf(file)); }
HOST_Word ForwardClearStatus(HOST_FsFile file) { return BaseRecordOf(file).clearStatus(BaseOf(file)); }
HOST_Word ForwardRangeArrived(HOST_FsFile file, HOST_Word a, HOST_Word b, HOST_Word c) { return BaseRecordOf(file).rangeArrived(BaseOf(file), a, b, c); }
HOST_Word ForwardYield(HOST_FsFile file) { return BaseRecordOf(file).yield(BaseOf(file)); }
HOST_Word ForwardGetFlags(HOST_FsFile file) { return BaseRecordOf(file).getFlags(BaseOf(file)); }

// A request under way: the caller's file, completion and client data.
struct iPDFL_RequestRelay
{
    HOST_FsFile file;
    HOST_FileRequestProc completion;
    void* clientData;
};

void RelayCompletion(HOST_FileRequest* request)
{
    auto* relay = static_cast<iPDFL_RequestRelay*>(request->clientData);
    HOST_FileRequest copy = *request;
    copy.file = relay->file;
    copy.completion = relay->completion;
    copy.clientData = relay->clientData;
    if (copy.requested == copy.done || copy.error != 0)
        delete relay;
    if (copy.completion)
        copy.completion(&copy);
}

HOST_ErrorCode Relay(HOST_ErrorCode (*baseEntry)(HOST_FileRequest*), HOST_FileRequest* request)
{
    iPDFL_RequestRelay* relay = nullptr;
    try
    {
        relay = GLIB_NEW iPDFL_RequestRelay{request->file, request->completion, request->clientData};
    }
    catch (const std::bad_alloc&)
    {
        return HOST_kErrNoMemory;
    }
    if (!relay)
        return HOST_kErrNoMemory;
    request->file = BaseOf(relay->file);
    request->completion = &RelayCompletion;
    request->clientData = relay;
    HOST_ErrorCode result = baseEntry(request);
    if (result != 0)
    {
        request->file = relay->file;
        request->completion = relay->completion;
        request->clientData = relay->clientData;
        delete relay;
    }
    return result;
}

HOST_ErrorCode RelayRead(HOST_FileRequest* request)
{
    return Relay(BaseRecordOf(request->file).readRequest, request);
}
HOST_ErrorCode RelayWrite(HOST_FileRequest* request)
{
    return Relay(BaseRecordOf(request->file).writeRequest, request);
}

template <class Proc>
void Replace(Proc& entry, Proc replacement)
{
    if (entry)
        entry = replacement;
}
}  // namespace

HOST_FileSysRec* PDFL_GetRetryingFileSystem()
{
    if (gRetrying)
        return gRetrying;
    HOST_FileSysRec* host = PDFL_ASCall21();
    if (!host)
        return nullptr;
    HOST_FileSysRec* copy = CopyRecord(host);
    if (!copy)
        return nullptr;
    gHostDefault = host;
    copy->open = &RetryingOpen;
    copy->write = &RetryingWrite;
    gRetrying = copy;
    return gRetrying;
}

std::int32_t PDFL_MakeBufferedFileSystem(HOST_FileSysRec* base, std::uint32_t readSize, std::uint32_t writeSize)
{
    if (!base)
        return 1;
    HOST_FileSysRec* copy = CopyRecord(base);
    if (!copy)
        return 1;
    gBufferedBase = base;
    gReadSize = readSize;
    gWriteSize = writeSize;
    Replace(copy->open, &BufferedOpen);
    Replace(copy->close, &BufferedClose);
    Replace(copy->flush, &BufferedFlush);
    Replace(copy->setPos, &BufferedSetPos);
    Replace(copy->getPos, &BufferedGetPos);
    Replace(copy->setEof, &ForwardSetEof);
    Replace(copy->getEof, &ForwardGetEof);
    Replace(copy->read, &BufferedRead);
    Replace(copy->write, &BufferedWrite);
    Replace(copy->lockRange, &ForwardLock);
    Replace(copy->unlockRange, &ForwardUnlock);
    Replace(copy->canSetEof, &ForwardCanSetEof);
    Replace(copy->readRequest, &RelayRead);
    Replace(copy->writeRequest, &RelayWrite);
    Replace(copy->getStatus, &ForwardGetStatus);
    Replace(copy->clearStatus, &ForwardClearStatus);
    Replace(copy->rangeArrived, &ForwardRangeArrived);
    Replace(copy->yield, &ForwardYield);
    Replace(copy->getFlags, &ForwardGetFlags);
    gBuffered = copy;
    return 0;
}

HOST_FileSysRec* PDFL_GetBufferedFileSystem()
{
    if (!gBuffered)
        PDFL_MakeBufferedFileSystem(PDFL_GetRetryingFileSystem(), 0x10000, 0x10000);
    return gBuffered;
}

HOST_Bool PDFL_GetUnbufferedFileHandle(HOST_File file, HOST_FsFile* outHandle, HOST_FileSysRec** outFileSys)
{
    HOST_FsFile handle = nullptr;
    HOST_FileSysRec* fileSys = nullptr;
    HOST_Bool result = PDFL_ASCall51(file, &handle, &fileSys);
    if (result && fileSys && fileSys->open == &BufferedOpen && handle)
        handle = AsBuffered(handle)->base;
    if (outHandle)
        *outHandle = handle;
    if (outFileSys)
        *outFileSys = fileSys;
    return result;
}

PDFL_SleepProc PDFL_SetFileRetrySleep(PDFL_SleepProc sleep)
{
    PDFL_SleepProc previous = gSleep;
    gSleep = sleep ? sleep : &SleepFor;
    return previous;
}

void PDFL_ResetHostFileSystems()
{
    gHostDefault = gRetrying = gBufferedBase = gBuffered = nullptr;
    gReadSize = gWriteSize = 0;
}
