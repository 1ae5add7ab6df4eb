#pragma once
// Turns pairs of hexadecimal digits back into bytes, skipping white space and
// stopping at ">". An odd last digit becomes a byte with a low nibble of 0.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_ASCIIHexDecode : public FILT_Filter {
public:
    FILT_ASCIIHexDecode() = default;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    int m_state = 0;
    uint8_t m_value = 0;
    int m_digits = 0;
};
