#pragma once
// Reads tuples of any bit width packed back to back from the input of a
// filter. Tuples that lie whole in the input are read in place; a tuple that
// straddles the end of the input is gathered in a small spanning buffer.
// Attached again at the start of every ProcessBytes call.
#include "FILT/FILT_BitTupleBuffer.h"

#include <cstddef>
#include <cstdint>

class FILT_BitTupleBufferR : public FILT_BitTupleBuffer {
public:
    // Widths from 1 to kMaxTupleBits; others are refused with the
    // consistency exception 1125003.
    explicit FILT_BitTupleBufferR(unsigned tupleBits);
    virtual ~FILT_BitTupleBufferR() = default;

    void SetTupleBits(unsigned tupleBits) override;
    void Reset() override;
    void Attach(FILT_FilterBuffer& input) override;

    size_t TuplesAvailable() const;
    // The byte holding the first bit of the current tuple (which starts at
    // GetBitOffset); null when no tuple is available.
    const uint8_t* CurrentTuple() const;
    void Advance(size_t count);
    // Skips the rest of the current byte: the fill bits at the end of a row.
    void RemovePad();

    unsigned GetBitOffset() const { return m_bitOffset; }
    unsigned GetTupleBits() const { return m_tupleBits; }
    unsigned GetSpanningBytes() const { return m_spanningCount; }
    bool IsEndSeen() const { return m_endSeen != 0; }
    // The spanning buffer holds a whole tuple.
    bool HoldsCompleteTuple() const { return m_spanningCount > 0 && m_spanningCount == NeededBytes(); }

private:
    unsigned NeededBytes() const { return (m_bitOffset + m_tupleBits + 7) / 8; }
    void GatherTail();
    void DetachWhenExhausted();

    FILT_FilterBuffer* m_input = nullptr;
    uint8_t m_spanning[kSpanningBytes] = {};
    unsigned m_spanningCount = 0;
    unsigned m_tupleBits = 1;
    unsigned m_bitOffset = 0;
    uint8_t m_endSeen = 0;
};
