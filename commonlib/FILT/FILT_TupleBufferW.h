#pragma once
// Writes fixed-size tuples into an output buffer. A tuple is written in place
// when the output has room for all of it; when it has room for part of a
// tuple only, the tuple is built in the writer's own storage and written out
// in pieces. Attached again at the start of every ProcessBytes call.
#include <cstddef>
#include <cstdint>

class FILT_FilterBuffer;

class FILT_TupleBufferW {
public:
    FILT_TupleBufferW();
    explicit FILT_TupleBufferW(unsigned tupleSize);
    FILT_TupleBufferW(const FILT_TupleBufferW&) = delete;
    FILT_TupleBufferW& operator=(const FILT_TupleBufferW&) = delete;
    ~FILT_TupleBufferW();

    void SetTupleSize(unsigned tupleSize);
    void Reset();
    bool IsEmpty() const { return m_pending == 0; }

    // Attaches the output and writes out pending bytes of a stored tuple.
    void Attach(FILT_FilterBuffer& output);
    // True when the next tuple is built in the writer's storage.
    bool UsesStorage() const;
    size_t TuplesAvailable() const;
    // Where the caller writes the next tuples; null without output.
    uint8_t* CurrentTuple() const;
    // The caller has written `count` tuples at CurrentTuple.
    void Advance(size_t count);
    // Sets the output's end-of-data flag once every pending byte is out.
    void SetEndOfData();

    unsigned GetPending() const { return m_pending; }
    unsigned GetTupleSize() const { return m_tupleSize; }

private:
    FILT_FilterBuffer* m_output = nullptr;
    uint8_t* m_tuple = nullptr;
    unsigned m_pending = 0;
    unsigned m_tupleSize = 0;
    uint8_t m_endRequested = 0;
};
