#include "TENG/core/TENG_GVec.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "GLIB/GLIB_BadAllocException.h"

namespace {

constexpr const char* kGVecFile = "TENG_GVec";

void* DefaultGVecRealloc(void* old, std::size_t bytes)
{
    return std::realloc(old, bytes == 0 ? 1 : bytes);
}

TENG_GVecReallocator& CurrentGVecRealloc()
{
    static TENG_GVecReallocator reallocator = &DefaultGVecRealloc;
    return reallocator;
}

// Bytes of n records; throws when n is negative or the product does not fit.
std::size_t GVecBytes(int64_t n, int32_t recordSize, int line)
{
    if (n < 0 || recordSize < 0)
        throw GLIB_BadAllocException(std::numeric_limits<std::size_t>::max(), kGVecFile, line);
    return static_cast<std::size_t>(n) * static_cast<std::size_t>(recordSize);
}

unsigned char* GVecAllocate(void* old, std::size_t bytes, int line)
{
    void* p = CurrentGVecRealloc()(old, bytes);
    if (!p)
        throw GLIB_BadAllocException(bytes, kGVecFile, line);
    return static_cast<unsigned char*>(p);
}

int32_t MaxStepOf(int32_t recordSize, int32_t byteLimit)
{
    if (byteLimit <= 0 || recordSize <= 0)
        return TENG_GVec::kNoStepLimit;
    return byteLimit / recordSize;
}

}  // namespace

TENG_GVecReallocator TENG_SetGVecReallocator(TENG_GVecReallocator reallocator)
{
    TENG_GVecReallocator previous = CurrentGVecRealloc();
    CurrentGVecRealloc() = reallocator ? reallocator : &DefaultGVecRealloc;
    return previous;
}

TENG_GVec::~TENG_GVec()
{
    std::free(storage);
    if (undoLog) {
        undoLog->~TENG_GVec();
        std::free(undoLog);
    }
}

void TENG_GVec::Init(int32_t recordSize_, int32_t initialStep_, int32_t doubling_, int32_t byteLimit)
{
    count = 0;
    storage = nullptr;
    allocated = 0;
    recordSize = recordSize_;
    step = initialStep_;
    initialStep = initialStep_;
    maxStep = MaxStepOf(recordSize_, byteLimit);
    doubling = doubling_ ? 1 : 0;
    checkpointCount = 0;
    undoLog = nullptr;
    if (initialStep_ > 0) {
        storage = GVecAllocate(nullptr, GVecBytes(initialStep_, recordSize_, __LINE__), __LINE__);
        allocated = initialStep_;
    }
}

void TENG_GVec::Reinit(int32_t recordSize_, int32_t initialStep_, int32_t doubling_, int32_t byteLimit)
{
    std::free(storage);
    storage = nullptr;
    allocated = 0;
    count = 0;
    recordSize = recordSize_;
    step = initialStep_;
    initialStep = initialStep_;
    maxStep = MaxStepOf(recordSize_, byteLimit);
    doubling = doubling_ ? 1 : 0;
    checkpointCount = 0;
    if (initialStep_ > 0) {
        storage = GVecAllocate(nullptr, GVecBytes(initialStep_, recordSize_, __LINE__), __LINE__);
        allocated = initialStep_;
    }
}

void TENG_GVec::Grow()
{
    if (step == 0)
        return;
    if (allocated == 0) {
        storage = GVecAllocate(nullptr, GVecBytes(step, recordSize, __LINE__), __LINE__);
        allocated = step;
        return;
    }
    const int64_t wanted = static_cast<int64_t>(allocated) + step;
    if (wanted > std::numeric_limits<int32_t>::max())
        throw GLIB_BadAllocException(GVecBytes(wanted, recordSize, __LINE__), kGVecFile, __LINE__);
    storage = GVecAllocate(storage, GVecBytes(wanted, recordSize, __LINE__), __LINE__);
    allocated = static_cast<int32_t>(wanted);
    if (doubling) {
        const int64_t doubled = static_cast<int64_t>(step) * 2;
        const int64_t capped = doubled > maxStep ? maxStep : doubled;
        step = static_cast<int32_t>(capped < 1 ? 1 : capped);
    }
}

void TENG_GVec::GrowTo(int32_t n)
{
    while (allocated < n) {
        const int32_t before = allocated;
        Grow();
        if (allocated <= before)
            throw GLIB_BadAllocException(GVecBytes(n, recordSize, __LINE__), kGVecFile, __LINE__);
    }
}

void TENG_GVec::FreeStorage()
{
    count = 0;
    if (storage) {
        std::free(storage);
        storage = nullptr;
        allocated = 0;
        step = initialStep;
    }
}

void TENG_GVec::ResetStorage()
{
    step = initialStep;
    if (initialStep <= 0) {
        std::free(storage);
        storage = nullptr;
        allocated = 0;
        count = 0;
        return;
    }
    storage = GVecAllocate(storage, GVecBytes(initialStep, recordSize, __LINE__), __LINE__);
    allocated = initialStep;
    if (count > allocated)
        count = allocated;
}

void TENG_GVec::NewStorage()
{
    count = 0;
    step = initialStep;
    storage = nullptr;
    allocated = 0;
    if (initialStep > 0) {
        storage = GVecAllocate(nullptr, GVecBytes(initialStep, recordSize, __LINE__), __LINE__);
        allocated = initialStep;
    }
}

void TENG_GVec::CopyTo(TENG_GVec& target) const
{
    if (&target == this)
        return;
    const std::size_t bytes = GVecBytes(count, recordSize, __LINE__);
    if (target.allocated >= count && target.recordSize == recordSize && target.initialStep == initialStep &&
        target.doubling == doubling && target.maxStep == maxStep) {
        target.count = count;
    } else {
        // New storage first, so that a failure leaves the target as it was.
        unsigned char* fresh = nullptr;
        if (allocated > 0)
            fresh = GVecAllocate(nullptr, GVecBytes(allocated, recordSize, __LINE__), __LINE__);
        std::free(target.storage);
        // The whole header but the undo log: the target keeps its own log, so
        // no log is ever owned twice.
        target.count = count;
        target.storage = fresh;
        target.recordSize = recordSize;
        target.allocated = fresh ? allocated : 0;
        target.step = step;
        target.initialStep = initialStep;
        target.maxStep = maxStep;
        target.doubling = doubling;
        target.checkpointCount = checkpointCount;
    }
    if (bytes)
        std::memcpy(target.storage, storage, bytes);
}

unsigned char* TENG_GVec::Shift(int32_t position, int32_t n)
{
    const std::size_t size = static_cast<std::size_t>(recordSize);
    if (n >= 0) {
        if (n == 0)
            return storage;
        const int64_t wanted = static_cast<int64_t>(count) + n;
        if (wanted > std::numeric_limits<int32_t>::max())
            throw GLIB_BadAllocException(GVecBytes(wanted, recordSize, __LINE__), kGVecFile, __LINE__);
        Reserve(static_cast<int32_t>(wanted));
        std::memmove(storage + (static_cast<std::size_t>(position) + n) * size,
                     storage + static_cast<std::size_t>(position) * size,
                     static_cast<std::size_t>(count - position) * size);
        count += n;
    } else {
        const int32_t removed = -n;
        std::memmove(storage + static_cast<std::size_t>(position - removed) * size,
                     storage + static_cast<std::size_t>(position) * size,
                     static_cast<std::size_t>(count - position) * size);
        count -= removed;
    }
    return storage;
}

void TENG_GVec::BeginUndo(int32_t logStep)
{
    checkpointCount = count;
    const int32_t logRecord = recordSize + 4;
    if (undoLog) {
        if (undoLog->allocated == logStep && undoLog->recordSize == logRecord)
            undoLog->count = 0;
        else
            undoLog->Reinit(logRecord, logStep, 1, 0);
        return;
    }
    void* place = GVecAllocate(nullptr, sizeof(TENG_GVec), __LINE__);
    TENG_GVec* log = new (place) TENG_GVec();
    try {
        log->Init(logRecord, logStep, 1, 0);
    } catch (...) {
        log->~TENG_GVec();
        std::free(place);
        throw;
    }
    undoLog = log;
}

void TENG_GVec::SaveForUndo(int32_t i)
{
    if (!undoLog || i >= checkpointCount || i >= count || i < 0)
        return;
    unsigned char* entry = static_cast<unsigned char*>(undoLog->AppendRaw());
    std::memcpy(entry, &i, 4);
    std::memcpy(entry + 4, storage + static_cast<std::size_t>(i) * static_cast<std::size_t>(recordSize),
                static_cast<std::size_t>(recordSize));
}

void TENG_GVec::Undo()
{
    if (count < checkpointCount)
        Reserve(checkpointCount);
    if (undoLog) {
        const std::size_t logRecord = static_cast<std::size_t>(undoLog->recordSize);
        for (int32_t e = undoLog->count - 1; e >= 0; --e) {
            const unsigned char* entry = undoLog->storage + static_cast<std::size_t>(e) * logRecord;
            int32_t index = 0;
            std::memcpy(&index, entry, 4);
            std::memcpy(storage + static_cast<std::size_t>(index) * static_cast<std::size_t>(recordSize), entry + 4,
                        static_cast<std::size_t>(recordSize));
        }
    }
    count = checkpointCount;
    if (undoLog) {
        undoLog->count = 0;
        if (undoLog->allocated != undoLog->initialStep)
            undoLog->ResetStorage();
    }
}
