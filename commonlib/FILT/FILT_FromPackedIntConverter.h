#pragma once
// Unpacks big-endian sample data of 1, 2, 4, 8, 12, 16, 24 or 32 bits into
// 32-bit integers, one per sample. Nothing checks lengths: the caller passes
// data that holds count samples from the given bit.
#include <cstddef>
#include <cstdint>

class FILT_FromPackedIntConverter {
public:
    // Any other width is logged at level ERROR; Convert then writes zeros.
    explicit FILT_FromPackedIntConverter(int bitsPerSample);

    void SetBits(int bitsPerSample);
    int GetBits() const { return m_bits; }
    bool IsUsable() const { return m_routine != nullptr; }

    // count samples from bit `bitOffset` of the first source byte.
    void Convert(size_t count, const uint8_t* source, unsigned bitOffset, int32_t* destination) const;

private:
    using Routine = void (FILT_FromPackedIntConverter::*)(size_t, const uint8_t*, unsigned, int32_t*) const;
    void UnpackSmall(size_t count, const uint8_t* source, unsigned bitOffset, int32_t* destination) const;
    void Unpack8(size_t count, const uint8_t* source, unsigned bitOffset, int32_t* destination) const;
    void Unpack12(size_t count, const uint8_t* source, unsigned bitOffset, int32_t* destination) const;
    void UnpackBytes(size_t count, const uint8_t* source, unsigned bitOffset, int32_t* destination) const;

    int m_bits = 0;
    unsigned m_bytesPerSample = 0;
    uint8_t m_masks[8] = {};
    Routine m_routine = nullptr;
};
