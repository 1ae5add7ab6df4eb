#include "FILT/FILT_PackedBitsBase.h"

#include "FILT/FILT_Error.h"

#include <string>

FILT_PackedBitsBase::FILT_PackedBitsBase()
{
    SetBits(8, 0);
}

void FILT_PackedBitsBase::SetBits(unsigned bits, unsigned startPosition)
{
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        FILT_LogFatal("FILT_PackedBits classes only support 1, 2, 4, and 8 bits per component, not " +
                          std::to_string(bits),
                      __FILE__, __LINE__);
    const unsigned perByte = 8 / bits;
    m_bits = bits;
    m_index = startPosition % perByte;
    if (perByte != m_samplesPerByte) {
        m_samplesPerByte = perByte;
        const unsigned valueMask = (1u << bits) - 1;
        for (unsigned i = 0; i < 8; ++i) {
            if (i < perByte) {
                m_shifts[i] = bits * (perByte - i - 1);
                m_masks[i] = static_cast<uint8_t>(valueMask << m_shifts[i]);
            } else {
                m_shifts[i] = 0;
                m_masks[i] = 0;
            }
        }
    }
}

void FILT_PackedBitsBase::SetBitOffset(unsigned bitOffset)
{
    bitOffset %= 8;
    if (bitOffset % m_bits != 0)
        FILT_LogFatal("Must specify an alignment that is a multiple of the number of bits per int (" +
                          std::to_string(m_bits) + "), not " + std::to_string(bitOffset),
                      __FILE__, __LINE__);
    m_index = bitOffset / m_bits;
}
