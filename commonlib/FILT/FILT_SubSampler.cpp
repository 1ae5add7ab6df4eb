#include "FILT/FILT_SubSampler.h"

#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>
#include <cstring>

FILT_SubSampler::FILT_SubSampler(uint32_t width, uint32_t height, uint32_t bytesPerSample, uint32_t xStep,
                                 uint32_t yStep)
{
    if (width == 0 || height == 0 || bytesPerSample == 0 || xStep == 0 || yStep == 0)
        return;
    m_outputWidth = static_cast<uint32_t>((static_cast<uint64_t>(width) + xStep - 1) / xStep);
    m_outputHeight = static_cast<uint32_t>((static_cast<uint64_t>(height) + yStep - 1) / yStep);
    m_sampleSize = bytesPerSample;
    m_stride = static_cast<uint64_t>(bytesPerSample) * xStep;
    m_gapInRow = m_stride - bytesPerSample;
    m_gapToNextRow = static_cast<uint64_t>(bytesPerSample) *
                     (static_cast<uint64_t>(width) * yStep - static_cast<uint64_t>(xStep) * (m_outputWidth - 1) - 1);
    m_samplesLeft = m_outputWidth;
    m_rowsLeft = m_outputHeight;
    m_step = kCopy;
}

const char* FILT_SubSampler::GetName() const
{
    return "FILT_SubSampler";
}

bool FILT_SubSampler::CountSample()
{
    if (--m_samplesLeft > 0) {
        m_toSkip = m_gapInRow;
        return true;
    }
    if (--m_rowsLeft == 0)
        return false;
    m_samplesLeft = m_outputWidth;
    m_toSkip = m_gapToNextRow;
    return true;
}

bool FILT_SubSampler::SkipSome(FILT_FilterBuffer& input)
{
    const size_t n = static_cast<size_t>(std::min<uint64_t>(m_toSkip, input.DataAvailable()));
    if (n > 0)
        input.Consume(n);
    m_toSkip -= n;
    return m_toSkip == 0;
}

void FILT_SubSampler::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    const size_t size = m_sampleSize;
    for (;;) {
        switch (m_step) {
        case kCopy: {
            while (m_toSkip == 0) {
                const uint64_t byInput = (input.DataAvailable() + m_gapInRow) / m_stride;
                const size_t k = static_cast<size_t>(
                    std::min<uint64_t>({output.SpaceRemaining() / size, byInput, m_samplesLeft}));
                if (k == 0)
                    break;
                const uint8_t* src = input.GetReadPos();
                uint8_t* dst = output.GetWritePos();
                const size_t stride = static_cast<size_t>(m_stride);
                if (size == 1) {
                    for (size_t i = 0; i < k; ++i)
                        dst[i] = src[i * stride];
                } else if (size == 4) {
                    for (size_t i = 0; i < k; ++i)
                        std::memcpy(dst + 4 * i, src + i * stride, 4);
                } else {
                    for (size_t i = 0; i < k; ++i)
                        std::memcpy(dst + i * size, src + i * stride, size);
                }
                output.Produce(k * size);
                input.Consume(k * stride - static_cast<size_t>(m_gapInRow));
                // Every sample but the last of the run was followed by a
                // whole in-row gap, already consumed.
                m_samplesLeft -= static_cast<uint32_t>(k - 1);
                if (!CountSample()) {
                    m_step = kEnd;
                    break;
                }
                SkipSome(input);
            }
            if (m_step == kEnd)
                break;
            if (m_toSkip > 0) {
                m_step = kSkip;
                return;
            }
            if (input.IsExhausted() || output.IsFull()) {
                if (input.IsEndOfData() && input.IsExhausted())
                    output.SetEndOfData(true); // the image ended early
                return;
            }
            m_toCopy = m_sampleSize;
            m_step = kPartial;
            break;
        }
        case kSkip:
            if (!SkipSome(input)) {
                if (input.IsEndOfData() && input.IsExhausted())
                    output.SetEndOfData(true); // the image ended early
                return;
            }
            m_step = kCopy;
            break;
        case kPartial: {
            const size_t n = std::min({static_cast<size_t>(m_toCopy), input.DataAvailable(), output.SpaceRemaining()});
            if (n > 0) {
                std::memcpy(output.GetWritePos(), input.GetReadPos(), n);
                input.Consume(n);
                output.Produce(n);
                m_toCopy -= static_cast<uint32_t>(n);
            }
            if (m_toCopy > 0) {
                if (input.IsEndOfData() && input.IsExhausted())
                    output.SetEndOfData(true); // the image ended early
                return;
            }
            m_step = CountSample() ? kSkip : kEnd;
            break;
        }
        case kEnd:
        default:
            input.Consume(input.DataAvailable());
            output.SetEndOfData(true);
            return;
        }
    }
}
