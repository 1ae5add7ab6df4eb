#pragma once
// Keeps a rectangular window of an image laid out row by row in samples of a
// fixed number of bytes; everything after the window is dropped. A region
// that does not lie inside the rows is logged at level ERROR and keeps
// nothing. Input that ends before the region is complete ends the output.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_RegionFilter : public FILT_Filter {
public:
    FILT_RegionFilter() = default;
    FILT_RegionFilter(uint32_t rowLength, uint32_t imageHeight, uint32_t bytesPerSample, uint32_t regionX,
                      uint32_t regionY, uint32_t regionWidth, uint32_t regionHeight);

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    // Byte counts are 64 bits wide: image geometry multiplied out exceeds 32.
    uint64_t m_bytesBetweenRows = 0;
    uint64_t m_bytesPerRegionRow = 0;
    uint32_t m_rowsLeft = 0;
    uint64_t m_toSkip = 0;
    uint64_t m_toCopy = 0;
};
