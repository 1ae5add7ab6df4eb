#pragma once
// Narrows bytes to packed samples of 1, 2 or 4 bits: the top b bits of every
// source byte go into the sample's place; the other bits of the output bytes
// keep what they held.
#include <cstddef>
#include <cstdint>

class FILT_From8BitConverter {
public:
    explicit FILT_From8BitConverter(unsigned bits = 1);

    // Widths other than 1, 2 and 4 are logged at level ERROR; Convert then
    // writes nothing.
    void Configure(unsigned bits);
    bool IsUsable() const { return m_bits == 1 || m_bits == 2 || m_bits == 4; }
    unsigned GetBits() const { return m_bits; }

    void Convert(size_t count, const uint8_t* source, unsigned bitPosition, uint8_t* output) const;

private:
    unsigned m_bits = 0;
    uint8_t m_masks[8] = {};
};
