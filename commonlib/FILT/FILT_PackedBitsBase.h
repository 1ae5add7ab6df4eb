#pragma once
// Common position bookkeeping of the packed-sample cursors. Samples of b bits
// (1, 2, 4 or 8) sit s = 8 / b to a byte, the first one in the most
// significant bits: sample i of a byte occupies the bits from b * (s - i - 1)
// upwards.
#include <cstdint>

class FILT_PackedBitsBase {
public:
    FILT_PackedBitsBase();

    // b must be 1, 2, 4 or 8 (anything else is a fatal report); the index
    // within the byte becomes startPosition modulo 8 / b.
    void SetBits(unsigned bits, unsigned startPosition);
    // Bit position of the next sample within the current byte, counted from
    // the most significant bit.
    unsigned BitOffset() const { return m_bits * m_index; }
    // Offset taken modulo 8; it must be a multiple of b (else a fatal report).
    void SetBitOffset(unsigned bitOffset);

    unsigned GetBits() const { return m_bits; }
    unsigned GetIndex() const { return m_index; }
    unsigned GetSamplesPerByte() const { return m_samplesPerByte; }

protected:
    unsigned m_index = 0;
    unsigned m_samplesPerByte = 0;
    uint8_t m_masks[8] = {};
    unsigned m_shifts[8] = {};
    unsigned m_bits = 0;
};
