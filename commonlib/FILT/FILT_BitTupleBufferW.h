#pragma once
// Writes tuples of any bit width packed back to back into the output of a
// filter. The caller writes tuples at CurrentTuple from GetBitOffset on,
// without regard to the bits in front of the offset, then calls Advance. The
// last, incomplete byte is held back until it is complete (or padded); a
// tuple for which the output has too little room is built in a spanning
// buffer and written out over later calls.
#include "FILT/FILT_BitTupleBuffer.h"

#include <cstddef>
#include <cstdint>

class FILT_BitTupleBufferW : public FILT_BitTupleBuffer {
public:
    // Widths from 1 to kMaxTupleBits; others are refused with the
    // consistency exception 1125003.
    explicit FILT_BitTupleBufferW(unsigned tupleBits);
    virtual ~FILT_BitTupleBufferW() = default;

    void SetTupleBits(unsigned tupleBits) override;
    void Reset() override;
    // Pending bytes go out first.
    void Attach(FILT_FilterBuffer& output) override;

    size_t TuplesAvailable() const;
    uint8_t* CurrentTuple();
    void Advance(size_t count);
    // Completes the byte under construction with zero bits (end of a row).
    void AddPad();
    // End requested: the output's end-of-data flag is set at once when nothing
    // is pending, else by Attach after the last pending byte.
    void SetEndOfData();

    unsigned GetBitOffset() const { return m_bitOffset; }
    unsigned GetTupleBits() const { return m_tupleBits; }
    unsigned GetPendingBytes() const { return m_spanningBitTupleNumBytes; }
    bool IsEmpty() const { return m_spanningBitTupleNumBytes == 0; }

private:
    bool UsesStorage() const;

    FILT_FilterBuffer* m_output = nullptr;
    uint8_t m_spanningBitTupleBuffer[kSpanningBytes] = {};
    unsigned m_spanningBitTupleNumBytes = 0;
    unsigned m_tupleBits = 1;
    unsigned m_bitOffset = 0;
    unsigned m_pendingPosition = 0;
    uint8_t m_partialByte = 0;
    uint8_t m_endRequested = 0;
};
