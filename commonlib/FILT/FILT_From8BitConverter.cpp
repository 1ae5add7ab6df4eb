#include "FILT/FILT_From8BitConverter.h"

#include "FILT/FILT_Error.h"

#include <string>

FILT_From8BitConverter::FILT_From8BitConverter(unsigned bits)
{
    Configure(bits);
}

void FILT_From8BitConverter::Configure(unsigned bits)
{
    m_bits = bits;
    for (uint8_t& m : m_masks)
        m = 0;
    if (!IsUsable()) {
        FILT_LogMessage(2,
                        "FILT_From8BitConverter object cannot be created with " + std::to_string(bits) +
                            " bits per pixel.",
                        __FILE__, __LINE__);
        return;
    }
    const unsigned valueMask = (1u << bits) - 1;
    for (unsigned p = 0; p + bits <= 8; p += bits)
        m_masks[p] = static_cast<uint8_t>(valueMask << (8 - bits - p));
}

void FILT_From8BitConverter::Convert(size_t count, const uint8_t* source, unsigned bitPosition,
                                     uint8_t* output) const
{
    if (!IsUsable())
        return;
    const unsigned b = m_bits;
    // Sample positions are multiples of b.
    unsigned p = (bitPosition % 8) / b * b;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t mask = m_masks[p];
        *output = static_cast<uint8_t>((mask & (source[i] >> p)) | (*output & ~mask));
        p += b;
        if (p >= 8) {
            p = 0;
            ++output;
        }
    }
}
