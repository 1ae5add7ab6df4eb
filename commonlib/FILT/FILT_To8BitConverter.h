#pragma once
// Widens a run of packed samples of 1, 2, 4 or 12 bits to one byte each.
// Scaled: 1 bit gives 0 or 255, 2 bits v * 85, 4 bits v * 17; raw keeps the
// value (palette indexes); 12 bits keep the top 8 bits.
#include <cstddef>
#include <cstdint>

class FILT_To8BitConverter {
public:
    explicit FILT_To8BitConverter(unsigned bits = 1);

    // Widths other than 1, 2, 4 and 12 are logged at level ERROR and leave
    // the converter without a routine (Convert then writes nothing).
    void Configure(unsigned bits, bool raw);
    bool IsUsable() const { return m_routine != nullptr; }
    unsigned GetBits() const { return m_bits; }

    // count samples from the source byte, the first at bit position `bitPosition`
    // (counted from the most significant bit), into count output bytes.
    void Convert(size_t count, const uint8_t* source, unsigned bitPosition, uint8_t* output) const
    {
        if (m_routine != nullptr)
            (this->*m_routine)(count, source, bitPosition, output);
    }

private:
    using Routine = void (FILT_To8BitConverter::*)(size_t, const uint8_t*, unsigned, uint8_t*) const;
    void ConvertScaled(size_t count, const uint8_t* source, unsigned bitPosition, uint8_t* output) const;
    void ConvertRaw(size_t count, const uint8_t* source, unsigned bitPosition, uint8_t* output) const;
    void Convert12(size_t count, const uint8_t* source, unsigned bitPosition, uint8_t* output) const;

    unsigned m_bits = 0;
    double m_scale = 0.0;
    uint8_t m_masks[8] = {};
    Routine m_routine = nullptr;
    // Byte value of every sample value, for the scaled and raw routines.
    uint8_t m_values[16] = {};
};
