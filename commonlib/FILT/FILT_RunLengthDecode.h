#pragma once
// Decoder of the PDF RunLength format (see FILT_RunLengthEncode). Data that
// ends inside a record ends the output after the bytes already written.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_RunLengthDecode : public FILT_Filter {
public:
    FILT_RunLengthDecode() = default;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    int m_state = 0;
    uint8_t m_count = 0;
    uint8_t m_runByte = 0;
};
