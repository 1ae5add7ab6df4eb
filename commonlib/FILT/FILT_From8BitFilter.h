#pragma once
// Narrows bytes to image rows of 1, 2 or 4-bit samples, completing the last
// byte of every row with zero fill bits.
#include "FILT/FILT_BitTupleBufferW.h"
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_From8BitConverter.h"

#include <cstdint>

class FILT_From8BitFilter : public FILT_Filter {
public:
    // 1 bit; Configure before the first ProcessBytes.
    FILT_From8BitFilter();

    // A width that the converter refuses (logged there), or rows of no
    // samples, make a filter that drops its input and ends its output when
    // the input ends.
    void Configure(uint32_t samplesPerRow, unsigned bitsPerSample);
    void Configure(uint32_t pixelsPerRow, uint32_t componentsPerPixel, unsigned bitsPerSample);

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    uint32_t m_samplesPerRow = 0;
    uint32_t m_samplesLeft = 0;
    FILT_BitTupleBufferW m_writer;
    FILT_From8BitConverter m_converter;
};
