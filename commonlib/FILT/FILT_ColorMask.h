#pragma once
// Turns image samples into a one-bit mask: 1 marks a pixel whose every
// component lies within its colour-key range (minimum <= value <= maximum),
// 0 any other. Input and output rows each start on a byte boundary; the fill
// bits of the output are 0. A partly written mask byte is kept by the filter
// between calls, so the output may be rewound or replaced at any time.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_PackedBitsR.h"
#include "FILT/FILT_PackedBitsW.h"

#include <cstdint>
#include <vector>

class FILT_ColorMask : public FILT_Filter {
public:
    // No ranges: the filter writes nothing and passes the end on.
    FILT_ColorMask() = default;
    FILT_ColorMask(uint32_t height, uint32_t width, unsigned bitsPerComponent, const std::vector<int32_t>& ranges);
    ~FILT_ColorMask() override;

    // ranges: (minimum, maximum) pairs, one per component, as in a Mask
    // array. Bits per component other than 1, 2, 4 and 8 are a fatal report.
    void SetParameters(uint32_t height, uint32_t width, unsigned bitsPerComponent,
                       const std::vector<int32_t>& ranges);

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    void Finish(FILT_FilterBuffer& input, FILT_FilterBuffer& output);

    int32_t* m_minimum = nullptr;
    int32_t* m_maximum = nullptr;
    uint32_t m_components = 0;
    uint32_t m_componentIndex = 0;
    uint32_t m_width = 0;
    uint32_t m_column = 0;
    uint32_t m_rowsLeft = 0;
    unsigned m_bitsPerComponent = 8;
    FILT_PackedBitsR m_reader;
    FILT_PackedBitsW m_writer;
    uint8_t m_inRange = 1;
    uint8_t m_partialByte = 0;
};
