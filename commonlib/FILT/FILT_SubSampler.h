#pragma once
// Keeps the first sample of every block of x step by y step samples of an
// image laid out row by row, starting with the top-left sample; the last
// block of a row or column may be smaller. Samples are a fixed number of
// bytes. Zero steps, sizes or dimensions give no output. Input that ends
// before the last kept sample ends the output.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_SubSampler : public FILT_Filter {
public:
    // In the end step: drops its input.
    FILT_SubSampler() = default;
    FILT_SubSampler(uint32_t width, uint32_t height, uint32_t bytesPerSample, uint32_t xStep, uint32_t yStep);

    uint32_t GetOutputWidth() const { return m_outputWidth; }
    uint32_t GetOutputHeight() const { return m_outputHeight; }

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    enum Step { kCopy, kSkip, kPartial, kEnd };

    // Counts one kept sample; false when it was the last one of the image.
    bool CountSample();
    // Skips what the input holds of the pending skip; true when complete.
    bool SkipSome(FILT_FilterBuffer& input);

    uint32_t m_outputWidth = 0;
    uint32_t m_outputHeight = 0;
    uint64_t m_stride = 0;
    uint32_t m_sampleSize = 0;
    uint64_t m_gapInRow = 0;
    uint64_t m_gapToNextRow = 0;
    uint32_t m_samplesLeft = 0;
    uint32_t m_rowsLeft = 0;
    uint64_t m_toSkip = 0;
    uint32_t m_toCopy = 0;
    Step m_step = kEnd;
};
