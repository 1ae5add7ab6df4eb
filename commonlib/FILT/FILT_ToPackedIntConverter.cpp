#include "FILT/FILT_ToPackedIntConverter.h"

#include "FILT/FILT_Error.h"

#include <string>

FILT_ToPackedIntConverter::FILT_ToPackedIntConverter(int bitsPerSample)
{
    SetBits(bitsPerSample);
}

void FILT_ToPackedIntConverter::SetBits(int bitsPerSample)
{
    m_bits = bitsPerSample;
    m_bytesPerSample = 0;
    for (uint8_t& m : m_masks)
        m = 0;
    switch (bitsPerSample) {
    case 1:
    case 2:
    case 4: {
        const unsigned valueMask = (1u << bitsPerSample) - 1;
        for (int p = 0; p + bitsPerSample <= 8; p += bitsPerSample)
            m_masks[p] = static_cast<uint8_t>(valueMask << (8 - bitsPerSample - p));
        m_routine = &FILT_ToPackedIntConverter::PackSmall;
        break;
    }
    case 8: m_routine = &FILT_ToPackedIntConverter::Pack8; break;
    case 12: m_routine = &FILT_ToPackedIntConverter::Pack12; break;
    case 16:
    case 24:
    case 32:
        m_bytesPerSample = static_cast<unsigned>(bitsPerSample / 8);
        m_routine = &FILT_ToPackedIntConverter::PackBytes;
        break;
    default:
        m_routine = nullptr;
        FILT_LogFatal("FILT_ToPackedIntConverter object cannot be created with " + std::to_string(bitsPerSample) +
                          " bits per Sample.",
                      __FILE__, __LINE__);
    }
}

void FILT_ToPackedIntConverter::PackSmall(size_t count, const int32_t* source, uint8_t* destination,
                                          unsigned bitOffset) const
{
    const unsigned b = static_cast<unsigned>(m_bits);
    unsigned o = (bitOffset % 8) / b * b;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t mask = m_masks[o];
        const uint8_t v = static_cast<uint8_t>(static_cast<uint32_t>(source[i]) << (8 - b - o));
        *destination = static_cast<uint8_t>((*destination & ~mask) | (v & mask));
        o += b;
        if (o >= 8) {
            o = 0;
            ++destination;
        }
    }
}

void FILT_ToPackedIntConverter::Pack8(size_t count, const int32_t* source, uint8_t* destination, unsigned) const
{
    for (size_t i = 0; i < count; ++i)
        destination[i] = static_cast<uint8_t>(source[i]);
}

void FILT_ToPackedIntConverter::Pack12(size_t count, const int32_t* source, uint8_t* destination,
                                       unsigned bitOffset) const
{
    if (count == 0)
        return;
    const uint32_t* v = reinterpret_cast<const uint32_t*>(source);
    uint8_t* d = destination;
    if ((bitOffset % 8) >= 4) {
        d[0] = static_cast<uint8_t>((d[0] & 0xF0) | ((v[0] >> 8) & 0x0F));
        d[1] = static_cast<uint8_t>(v[0]);
        d += 2;
        ++v;
        --count;
    }
    for (; count >= 2; count -= 2, v += 2, d += 3) {
        d[0] = static_cast<uint8_t>(v[0] >> 4);
        d[1] = static_cast<uint8_t>(((v[0] & 0x0F) << 4) | ((v[1] >> 8) & 0x0F));
        d[2] = static_cast<uint8_t>(v[1]);
    }
    if (count == 1) {
        d[0] = static_cast<uint8_t>(v[0] >> 4);
        d[1] = static_cast<uint8_t>(((v[0] & 0x0F) << 4) | (d[1] & 0x0F));
    }
}

void FILT_ToPackedIntConverter::PackBytes(size_t count, const int32_t* source, uint8_t* destination,
                                          unsigned) const
{
    const unsigned n = m_bytesPerSample;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = static_cast<uint32_t>(source[i]);
        for (unsigned k = 0; k < n; ++k)
            *destination++ = static_cast<uint8_t>(v >> (8 * (n - 1 - k)));
    }
}
