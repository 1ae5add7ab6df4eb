#pragma once
// Encoder of the PDF RunLength format: records of a length byte L and data;
// L 0..127 is followed by L + 1 literal bytes, L 129..255 by one byte repeated
// 257 - L times, and the byte 128 ends the data. Three or more equal bytes
// always become a run of at most 128; everything else becomes literal records
// of at most 128 bytes.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_RunLengthEncode : public FILT_Filter {
public:
    FILT_RunLengthEncode() = default;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    int m_state = 0;
    uint8_t m_runCount = 0;
    uint8_t m_current = 0;
    uint32_t m_literalCount = 0;
    uint8_t m_literals[130] = {};
};
