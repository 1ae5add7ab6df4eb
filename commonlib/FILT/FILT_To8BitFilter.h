#pragma once
// Widens image rows of 1, 2, 4 or 12-bit samples to one byte per sample,
// skipping the fill bits that end every packed row on a byte boundary.
#include "FILT/FILT_BitTupleBufferR.h"
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_To8BitConverter.h"

#include <cstdint>

class FILT_To8BitFilter : public FILT_Filter {
public:
    // 1 bit; Configure before the first ProcessBytes.
    FILT_To8BitFilter();

    // raw keeps sample values unscaled (palette indexes). A width that the
    // converter refuses (logged there), or rows of no samples, make a filter
    // that drops its input and ends its output when the input ends.
    void Configure(uint32_t samplesPerRow, unsigned bitsPerSample, bool raw);
    void Configure(uint32_t pixelsPerRow, uint32_t componentsPerPixel, unsigned bitsPerSample, bool raw);

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    uint32_t m_samplesPerRow = 0;
    uint32_t m_samplesLeft = 0;
    FILT_BitTupleBufferR m_reader;
    FILT_To8BitConverter m_converter;
};
