#pragma once
// Surrounds an image with margins that repeat its edge samples (left and
// right) and its edge rows (top and bottom). Samples are a fixed number of
// bytes. An image without rows, columns or sample bytes, or whose output row
// would not fit 32 bits of bytes, gives no output (the latter is logged).
// Input that ends before the last row ends the output.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"

#include <cstdint>

class FILT_MarginAdjuster : public FILT_Filter {
public:
    FILT_MarginAdjuster() = default;
    FILT_MarginAdjuster(uint32_t width, uint32_t height, uint32_t bytesPerSample, uint32_t leftMargin,
                        uint32_t rightMargin, uint32_t topMargin, uint32_t bottomMargin);
    ~FILT_MarginAdjuster() override;

    // Samples per output row and output rows.
    uint32_t GetOutputWidth() const { return m_outputWidth; }
    uint32_t GetOutputHeight() const { return m_outputHeight; }

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    bool FillRow(FILT_FilterBuffer& input);
    // Writes the row until `target` rows are written; false when the output
    // filled first.
    bool WriteRow(FILT_FilterBuffer& output, uint32_t target);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_bytesPerSample = 0;
    uint32_t m_left = 0;
    uint32_t m_right = 0;
    uint32_t m_top = 0;
    uint32_t m_bottom = 0;
    uint32_t m_outputWidth = 0;
    uint32_t m_outputHeight = 0;
    uint32_t m_rowsWritten = 0;
    // Position within the row being written, in bytes (sample index x bytes
    // per sample + byte within the sample).
    size_t m_outputPosition = 0;
    FILT_FilterBuffer m_row;
    bool m_usable = false;
};
