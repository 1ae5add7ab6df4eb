#pragma once
// Packs 32-bit integers, one per sample, into big-endian sample data of 1, 2,
// 4, 8, 12, 16, 24 or 32 bits. Bits of a value above the width are dropped;
// bits of the destination outside the samples written keep their values.
// Nothing checks lengths: the caller sizes the destination.
#include <cstddef>
#include <cstdint>

class FILT_ToPackedIntConverter {
public:
    // Any other width is a fatal report.
    explicit FILT_ToPackedIntConverter(int bitsPerSample);

    void SetBits(int bitsPerSample);
    int GetBits() const { return m_bits; }

    // count integers into the destination from bit `bitOffset` of its first byte.
    void Convert(size_t count, const int32_t* source, uint8_t* destination, unsigned bitOffset) const
    {
        (this->*m_routine)(count, source, destination, bitOffset);
    }

private:
    using Routine = void (FILT_ToPackedIntConverter::*)(size_t, const int32_t*, uint8_t*, unsigned) const;
    void PackSmall(size_t count, const int32_t* source, uint8_t* destination, unsigned bitOffset) const;
    void Pack8(size_t count, const int32_t* source, uint8_t* destination, unsigned bitOffset) const;
    void Pack12(size_t count, const int32_t* source, uint8_t* destination, unsigned bitOffset) const;
    void PackBytes(size_t count, const int32_t* source, uint8_t* destination, unsigned bitOffset) const;

    int m_bits = 0;
    unsigned m_bytesPerSample = 0;
    uint8_t m_masks[8] = {};
    Routine m_routine = nullptr;
};
