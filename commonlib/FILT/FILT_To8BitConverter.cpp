#include "FILT/FILT_To8BitConverter.h"

#include "FILT/FILT_Error.h"

#include <cstring>
#include <string>

FILT_To8BitConverter::FILT_To8BitConverter(unsigned bits)
{
    Configure(bits, false);
}

void FILT_To8BitConverter::Configure(unsigned bits, bool raw)
{
    m_bits = bits;
    m_routine = nullptr;
    for (uint8_t& m : m_masks)
        m = 0;
    if (bits == 1 || bits == 2 || bits == 4) {
        m_scale = 255.0 / ((1u << bits) - 1);
        const unsigned valueMask = (1u << bits) - 1;
        for (unsigned p = 0; p + bits <= 8; p += bits)
            m_masks[p] = static_cast<uint8_t>(valueMask << (8 - bits - p));
        for (unsigned v = 0; v <= valueMask; ++v)
            m_values[v] = raw ? static_cast<uint8_t>(v) : static_cast<uint8_t>(v * m_scale);
        m_routine = raw ? &FILT_To8BitConverter::ConvertRaw : &FILT_To8BitConverter::ConvertScaled;
    } else if (bits == 12) {
        m_scale = 255.0 / 4095.0;
        m_routine = &FILT_To8BitConverter::Convert12;
    } else {
        FILT_LogMessage(2,
                        "FILT_To8BitConverter object cannot be created with " + std::to_string(bits) +
                            " bits per pixel.",
                        __FILE__, __LINE__);
    }
}

void FILT_To8BitConverter::ConvertScaled(size_t count, const uint8_t* source, unsigned bitPosition,
                                         uint8_t* output) const
{
    const unsigned b = m_bits;
    // Sample positions are multiples of b.
    unsigned p = (bitPosition % 8) / b * b;
    // 1-bit samples starting on a byte boundary go eight at a time.
    if (b == 1) {
        while (count > 0 && p != 0) {
            *output++ = m_values[(*source & m_masks[p]) >> (7 - p)];
            if (++p == 8) {
                p = 0;
                ++source;
            }
            --count;
        }
        // Eight samples of a byte expand through a table of 8-byte patterns.
        static const auto* const kExpand = [] {
            static uint8_t table[256][8];
            for (unsigned v = 0; v < 256; ++v)
                for (unsigned k = 0; k < 8; ++k)
                    table[v][k] = ((v >> (7 - k)) & 1) ? 0xFF : 0x00;
            return table;
        }();
        for (; count >= 8; count -= 8, output += 8)
            std::memcpy(output, kExpand[*source++], 8);
    }
    for (size_t i = 0; i < count; ++i) {
        output[i] = m_values[(*source & m_masks[p]) >> (8 - b - p)];
        p += b;
        if (p >= 8) {
            p = 0;
            ++source;
        }
    }
}

void FILT_To8BitConverter::ConvertRaw(size_t count, const uint8_t* source, unsigned bitPosition,
                                      uint8_t* output) const
{
    const unsigned b = m_bits;
    // Sample positions are multiples of b.
    unsigned p = (bitPosition % 8) / b * b;
    for (size_t i = 0; i < count; ++i) {
        output[i] = static_cast<uint8_t>((*source & m_masks[p]) >> (8 - b - p));
        p += b;
        if (p >= 8) {
            p = 0;
            ++source;
        }
    }
}

void FILT_To8BitConverter::Convert12(size_t count, const uint8_t* source, unsigned bitPosition,
                                     uint8_t* output) const
{
    unsigned p = (bitPosition % 8) >= 4 ? 4 : 0;
    for (size_t i = 0; i < count; ++i) {
        if (p == 0) {
            output[i] = source[0];
            source += 1;
        } else {
            output[i] = static_cast<uint8_t>((source[0] << 4) | (source[1] >> 4));
            source += 2;
        }
        p = (p + 12) % 8;
    }
}
