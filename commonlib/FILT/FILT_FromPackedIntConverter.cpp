#include "FILT/FILT_FromPackedIntConverter.h"

#include "FILT/FILT_Error.h"

#include <string>

FILT_FromPackedIntConverter::FILT_FromPackedIntConverter(int bitsPerSample)
{
    SetBits(bitsPerSample);
}

void FILT_FromPackedIntConverter::SetBits(int bitsPerSample)
{
    m_bits = bitsPerSample;
    m_bytesPerSample = 0;
    m_routine = nullptr;
    for (uint8_t& m : m_masks)
        m = 0;
    switch (bitsPerSample) {
    case 1:
    case 2:
    case 4: {
        const unsigned valueMask = (1u << bitsPerSample) - 1;
        for (int p = 0; p + bitsPerSample <= 8; p += bitsPerSample)
            m_masks[p] = static_cast<uint8_t>(valueMask << (8 - bitsPerSample - p));
        m_routine = &FILT_FromPackedIntConverter::UnpackSmall;
        break;
    }
    case 8: m_routine = &FILT_FromPackedIntConverter::Unpack8; break;
    case 12: m_routine = &FILT_FromPackedIntConverter::Unpack12; break;
    case 16:
    case 24:
    case 32:
        m_bytesPerSample = static_cast<unsigned>(bitsPerSample / 8);
        m_routine = &FILT_FromPackedIntConverter::UnpackBytes;
        break;
    default:
        FILT_LogMessage(2,
                        "FILT_FromPackedIntConverter object cannot be created with " + std::to_string(bitsPerSample) +
                            " bits per Sample.",
                        __FILE__, __LINE__);
    }
}

void FILT_FromPackedIntConverter::Convert(size_t count, const uint8_t* source, unsigned bitOffset,
                                          int32_t* destination) const
{
    if (m_routine != nullptr) {
        (this->*m_routine)(count, source, bitOffset, destination);
        return;
    }
    // Without a width every sample reads as 0.
    for (size_t i = 0; i < count; ++i)
        destination[i] = 0;
}

void FILT_FromPackedIntConverter::UnpackSmall(size_t count, const uint8_t* source, unsigned bitOffset,
                                              int32_t* destination) const
{
    const unsigned b = static_cast<unsigned>(m_bits);
    unsigned o = (bitOffset % 8) / b * b;
    for (size_t i = 0; i < count; ++i) {
        destination[i] = (*source & m_masks[o]) >> (8 - b - o);
        o += b;
        if (o >= 8) {
            o = 0;
            ++source;
        }
    }
}

void FILT_FromPackedIntConverter::Unpack8(size_t count, const uint8_t* source, unsigned, int32_t* destination) const
{
    for (size_t i = 0; i < count; ++i)
        destination[i] = source[i];
}

void FILT_FromPackedIntConverter::Unpack12(size_t count, const uint8_t* source, unsigned bitOffset,
                                           int32_t* destination) const
{
    unsigned o = (bitOffset % 8) >= 4 ? 4 : 0;
    for (size_t i = 0; i < count; ++i) {
        if (o == 0) {
            destination[i] = (source[0] << 4) | (source[1] >> 4);
            source += 1;
        } else {
            destination[i] = ((source[0] & 0x0F) << 8) | source[1];
            source += 2;
        }
        o = (o + 12) % 8;
    }
}

void FILT_FromPackedIntConverter::UnpackBytes(size_t count, const uint8_t* source, unsigned,
                                              int32_t* destination) const
{
    const unsigned n = m_bytesPerSample;
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = 0;
        for (unsigned k = 0; k < n; ++k)
            v = (v << 8) | *source++;
        destination[i] = static_cast<int32_t>(v);
    }
}
