#pragma once
// TENG_GVec: the trap engine's one container, a growable array of fixed-size
// records of plain data. Every engine table (objects, sub-path rings,
// segments, lines, curves, arcs, crossings, journals) keeps its records in
// one. The array moves bytes: it never constructs, copies or destroys a record
// as an object, so records must be trivially copyable (the typed accessors
// check that).
//
// Growth is by steps; with doubling on, the step doubles after every growth by
// reallocation, up to the maximum step (a byte limit per growth given at
// set-up), so appending is amortised constant time. Storage only shrinks
// through FreeStorage, ResetStorage and the undo log's own shrinking; tables
// are emptied by setting count to 0 and reused.
//
// The undo log: after BeginUndo, a user that is about to change record i calls
// SaveForUndo(i) first; Undo then puts back every saved record (the oldest
// saved state of each wins) and the count of the checkpoint. Records added
// after the checkpoint simply vanish.
//
// Storage comes from the C heap (see TENG_SetGVecReallocator), not from the
// tracked allocation; a failed allocation throws GLIB_BadAllocException with
// the bytes asked for and leaves the array as it was. Sizes are computed in
// size_t; a table that would pass 2^31 - 1 records throws the same exception
// rather than wrap.
//
// Invariants: 0 <= count <= allocated; storage is null exactly when allocated
// is 0. The array owns its storage and its undo log. Nothing checks indices:
// users index below count.
//
// Append protocol, as the engine writes it inline:
//     if (v.count == v.allocated) v.Grow();
//     Rec& r = v.At<Rec>(v.count++);
// (or simply v.Append<Rec>(), which does the same).

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct TENG_GVec {
    // Fields in the order every engine user knows them; the geometry code reads
    // and writes count directly.
    int32_t count = 0;            // records in use
    unsigned char* storage = nullptr;  // record i at storage + i * recordSize
    int32_t recordSize = 0;       // bytes per record
    int32_t allocated = 0;        // records the storage can hold
    int32_t step = 0;             // records added by the next growth
    int32_t initialStep = 0;      // the set-up step; growth restarts from it
    int32_t maxStep = kNoStepLimit;  // byte limit / record size
    int32_t doubling = 0;         // 1: the step doubles after a reallocation
    int32_t checkpointCount = 0;  // the count at the last BeginUndo
    TENG_GVec* undoLog = nullptr; // owned; records are {int32 index, old bytes}

    static constexpr int32_t kNoStepLimit = 999999999;

    TENG_GVec() = default;
    ~TENG_GVec();
    TENG_GVec(const TENG_GVec&) = delete;
    TENG_GVec& operator=(const TENG_GVec&) = delete;

    // Sets every field (count 0, step = initialStep, maximum step from the byte
    // limit, none when the limit is 0 or less) and allocates one initial step
    // of storage when initialStep > 0. For a fresh array; it does not look at
    // storage already held.
    void Init(int32_t recordSize, int32_t initialStep, int32_t doubling, int32_t byteLimit);
    // The same on an array that may hold storage: frees it first. With an
    // initial step of 0 or less no storage is kept. The undo log stays. After a
    // failed allocation the array holds no storage (allocated 0).
    void Reinit(int32_t recordSize, int32_t initialStep, int32_t doubling, int32_t byteLimit);

    // Enlarges the storage by one step (nothing when the step is 0). The first
    // growth of an array without storage allocates one step and does not
    // double; later growths reallocate and, with doubling on, double the step
    // up to the maximum step. On failure the array is unchanged and
    // GLIB_BadAllocException is thrown.
    void Grow();
    // Grows until at least n records fit. Throws GLIB_BadAllocException when
    // the steps cannot get there (step 0, or past 2^31 - 1 records). Inline
    // when the records fit already, as they mostly do.
    void Reserve(int32_t n)
    {
        if (allocated < n)
            GrowTo(n);
    }
    // Reserve's growth: steps until n records fit.
    void GrowTo(int32_t n);

    // count 0; frees the storage when held (allocated 0, step = initialStep).
    void FreeStorage();
    // step = initialStep; the storage becomes exactly one initial step
    // (allocated = step). Callers set count to 0 first. Used to give back the
    // memory of a table that has grown.
    void ResetStorage();
    // count 0, step = initialStep, fresh storage of one initial step. The old
    // storage is NOT freed: the caller has taken it over before the call.
    void NewStorage();

    // Makes target a copy of this array. When the target already has room for
    // count records and the same record size, initial step, doubling and
    // maximum step, it keeps its storage; otherwise it takes this array's
    // header and new storage of this array's allocated size. The target keeps
    // its own undo log and never shares this one.
    void CopyTo(TENG_GVec& target) const;

    // n >= 0: opens a gap of n records at position (records from position on
    // move up; gap contents undefined; grows as needed). n < 0: removes the -n
    // records just in front of position. Returns the storage.
    unsigned char* Shift(int32_t position, int32_t n);

    // Sets the checkpoint (the current count) and empties or sets up the undo
    // log with a step of logStep records.
    void BeginUndo(int32_t logStep);
    // Saves record i as it is now, when it lies below both the checkpoint count
    // and the count and a checkpoint is active. Call before changing it.
    void SaveForUndo(int32_t i);
    // Back to the checkpoint: the saved records are restored (oldest state
    // wins), the count becomes the checkpoint count, the log is emptied and,
    // when it grew, shrunk.
    void Undo();

    // Typed access to records of a trivially copyable type of recordSize bytes
    // (an engine table may use a longer record than T; T must then be its
    // leading part).
    template <class T>
    T* Data()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return reinterpret_cast<T*>(storage);
    }
    template <class T>
    const T* Data() const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return reinterpret_cast<const T*>(storage);
    }
    template <class T>
    T& At(int32_t i)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return *reinterpret_cast<T*>(storage + static_cast<std::size_t>(i) * static_cast<std::size_t>(recordSize));
    }
    template <class T>
    const T& At(int32_t i) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return *reinterpret_cast<const T*>(storage +
                                           static_cast<std::size_t>(i) * static_cast<std::size_t>(recordSize));
    }
    // The append protocol: grows when full and returns the new record (its
    // bytes are whatever the storage held).
    void* AppendRaw()
    {
        if (count == allocated)
            Grow();
        if (count == allocated)
            Reserve(count + 1);  // step 0: fails with GLIB_BadAllocException
        return storage + static_cast<std::size_t>(count++) * static_cast<std::size_t>(recordSize);
    }
    template <class T>
    T& Append()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return *static_cast<T*>(AppendRaw());
    }
    template <class T>
    T& Append(const T& value)
    {
        T& r = Append<T>();
        r = value;
        return r;
    }
};

// The C heap behind every TENG_GVec: a realloc-like function (old block or
// null, new size in bytes; null on failure) whose blocks std::free releases.
// Tests replace it to make growth fail; null restores std::realloc. Returns
// the previous one.
using TENG_GVecReallocator = void* (*)(void* old, std::size_t bytes);
TENG_GVecReallocator TENG_SetGVecReallocator(TENG_GVecReallocator reallocator);
