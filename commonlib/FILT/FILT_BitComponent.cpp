#include "FILT/FILT_BitComponent.h"

#include "FILT/FILT_Error.h"

#include <string>

void FILT_BitComponent::Begin(uint8_t* data, unsigned bits)
{
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        FILT_LogFatal("FILT_BitComponent only supports 1, 2, 4, and 8 bits per component, not " +
                          std::to_string(bits),
                      __FILE__, __LINE__);
    m_current = data;
    m_index = 0;
    m_samplesPerByte = 8 / bits;
    const unsigned valueMask = (1u << bits) - 1;
    for (unsigned i = 0; i < 8; ++i) {
        m_shifts[i] = i < m_samplesPerByte ? bits * (m_samplesPerByte - i - 1) : 0;
        m_masks[i] = i < m_samplesPerByte ? static_cast<uint8_t>(valueMask << m_shifts[i]) : 0;
    }
}
