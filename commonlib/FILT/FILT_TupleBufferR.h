#pragma once
// Cuts the unread bytes of an input buffer into fixed-size tuples. A tuple
// that lies whole in the input is read in place; only a tuple that straddles
// the end of the input's data is gathered into the reader's own storage.
// Attached again at the start of every ProcessBytes call.
#include <cstddef>
#include <cstdint>

class FILT_FilterBuffer;

class FILT_TupleBufferR {
public:
    FILT_TupleBufferR();
    explicit FILT_TupleBufferR(unsigned tupleSize);
    FILT_TupleBufferR(const FILT_TupleBufferR&) = delete;
    FILT_TupleBufferR& operator=(const FILT_TupleBufferR&) = delete;
    ~FILT_TupleBufferR();

    void SetTupleSize(unsigned tupleSize);
    // Detaches and forgets any gathered bytes; accept-partial stays.
    void Reset();

    void Attach(FILT_FilterBuffer& input);
    // Whole tuples that can be read at CurrentTuple now.
    size_t TuplesAvailable() const;
    // The first available tuple (or a short last one with accept-partial),
    // null when there is none.
    const uint8_t* CurrentTuple() const;
    // The caller has used `count` tuples from CurrentTuple.
    void Advance(size_t count);

    unsigned GetHeld() const { return m_held; }
    unsigned GetTupleSize() const { return m_tupleSize; }
    bool IsTruncated() const { return m_truncated != 0; }
    bool IsEndSeen() const { return m_endSeen != 0; }
    bool GetAcceptPartial() const { return m_acceptPartial != 0; }
    // Hand out a short last tuple instead of marking the data truncated.
    void SetAcceptPartial(bool accept) { m_acceptPartial = accept ? 1 : 0; }

private:
    void TruncationCheckAndDetach();

    FILT_FilterBuffer* m_input = nullptr;
    uint8_t* m_tuple = nullptr;
    unsigned m_held = 0;
    unsigned m_tupleSize = 0;
    uint8_t m_endSeen = 0;
    uint8_t m_truncated = 0;
    uint8_t m_acceptPartial = 0;
};
