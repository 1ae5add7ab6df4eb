#pragma once
// A byte window handed between filters and their users: storage (owned or
// borrowed), a read and a write position, the stream offset of the storage
// start, an end-of-data flag and two transfer counters.
//
// Invariant: StorageStart <= ReadPos <= WritePos <= StorageEnd.
#include <cstddef>
#include <cstdint>

class FILT_FilterBuffer {
public:
    // Owns `size` bytes of fresh storage; 0 gives a buffer without storage.
    explicit FILT_FilterBuffer(size_t size = 0);
    // SetStorage(storage, size, owned). Owned storage is released with
    // FILT_FreeBytes, so it must come from FILT_AllocateBytes.
    FILT_FilterBuffer(uint8_t* storage, size_t size, bool owned);
    // A second window on the same storage; stream offset 0, never owning.
    FILT_FilterBuffer(const FILT_FilterBuffer& other);
    // Free, then take the other's window and stream offset; never owning.
    FILT_FilterBuffer& operator=(const FILT_FilterBuffer& other);
    ~FILT_FilterBuffer();

    // Frees owned storage (the window becomes empty); always zeroes the
    // stream offset and both counters. The end-of-data flag stays.
    void Free();
    // Free, then use the given storage. A null pointer with a size above 0
    // allocates owned storage. Then Reset.
    void SetStorage(uint8_t* storage, size_t size, bool owned);
    // Positions back to the storage start (the stream offset advances by the
    // bytes passed), end-of-data cleared. Unread bytes are dropped.
    void Rewind();
    // Rewind and zero both counters.
    void Reset();

    void Consume(size_t n)
    {
        m_read += n;
        m_consumed += static_cast<uint32_t>(n);
        m_produced = 0;
    }
    void Produce(size_t n)
    {
        m_write += n;
        m_produced += static_cast<uint32_t>(n);
        m_consumed = 0;
    }

    // Copies min(DataAvailable, target's SpaceRemaining) bytes into the target;
    // returns the count.
    size_t MoveTo(FILT_FilterBuffer& target);
    size_t MoveFrom(FILT_FilterBuffer& source);

    // Place the read (write) position at a stream position; the other
    // position follows when it would otherwise cross.
    void SetReadOffset(uint32_t streamPosition);
    void SetWriteOffset(uint32_t streamPosition);
    // Moves the unread bytes n places towards the storage end, keeping their
    // stream positions; the caller guarantees SpaceRemaining() >= n.
    void ShiftData(size_t n);

    size_t DataAvailable() const { return static_cast<size_t>(m_write - m_read); }
    size_t SpaceRemaining() const { return static_cast<size_t>(m_end - m_write); }
    size_t Size() const { return static_cast<size_t>(m_end - m_start); }
    bool IsExhausted() const { return m_read >= m_write; }
    bool IsFull() const { return m_write >= m_end; }
    // Stream position of the read position.
    uint32_t StreamPosition() const
    {
        return m_streamOffset + static_cast<uint32_t>(m_read - m_start);
    }

    uint8_t* GetStorageStart() const { return m_start; }
    uint8_t* GetStorageEnd() const { return m_end; }
    uint8_t* GetReadPos() const { return m_read; }
    uint8_t* GetWritePos() const { return m_write; }
    uint32_t GetStreamOffset() const { return m_streamOffset; }
    void SetStreamOffset(uint32_t offset) { m_streamOffset = offset; }
    uint32_t GetConsumed() const { return m_consumed; }
    uint32_t GetProduced() const { return m_produced; }
    bool IsEndOfData() const { return m_endOfData != 0; }
    void SetEndOfData(bool end = true) { m_endOfData = end ? 1 : 0; }
    bool IsOwned() const { return m_owned != 0; }

private:
    uint8_t* m_start = nullptr;
    uint32_t m_consumed = 0;
    uint32_t m_produced = 0;
    uint32_t m_streamOffset = 0;
    uint8_t m_endOfData = 0;
    uint8_t* m_end = nullptr;
    uint8_t* m_read = nullptr;
    uint8_t* m_write = nullptr;
    uint32_t m_owned = 0;
};
