#include "FILT/FILT_MarginAdjuster.h"

#include "FILT/FILT_Error.h"

#include <algorithm>
#include <cstring>

FILT_MarginAdjuster::FILT_MarginAdjuster(uint32_t width, uint32_t height, uint32_t bytesPerSample,
                                         uint32_t leftMargin, uint32_t rightMargin, uint32_t topMargin,
                                         uint32_t bottomMargin)
    : m_width(width),
      m_height(height),
      m_bytesPerSample(bytesPerSample),
      m_left(leftMargin),
      m_right(rightMargin),
      m_top(topMargin),
      m_bottom(bottomMargin)
{
    const uint64_t outWidth = static_cast<uint64_t>(leftMargin) + width + rightMargin;
    const uint64_t outHeight = static_cast<uint64_t>(topMargin) + height + bottomMargin;
    const uint64_t rowBytes = outWidth * bytesPerSample;
    if (outWidth > UINT32_MAX || outHeight > UINT32_MAX || rowBytes > UINT32_MAX) {
        FILT_LogMessage(2, "FILT_MarginAdjuster: the output image is too large", __FILE__, __LINE__);
        return;
    }
    m_outputWidth = static_cast<uint32_t>(outWidth);
    m_outputHeight = static_cast<uint32_t>(outHeight);
    m_usable = width > 0 && height > 0 && bytesPerSample > 0;
    if (m_usable)
        m_row.SetStorage(nullptr, static_cast<size_t>(rowBytes), true);
}

FILT_MarginAdjuster::~FILT_MarginAdjuster() = default;

const char* FILT_MarginAdjuster::GetName() const
{
    return "FILT_MarginAdjuster";
}

bool FILT_MarginAdjuster::FillRow(FILT_FilterBuffer& input)
{
    const size_t c = m_bytesPerSample;
    const size_t firstEnd = c * (static_cast<size_t>(m_left) + 1);
    const size_t imageEnd = c * (static_cast<size_t>(m_left) + m_width);
    const size_t rowEnd = c * m_outputWidth;
    uint8_t* row = m_row.GetStorageStart();
    auto held = [&] { return m_row.DataAvailable(); };
    auto take = [&](size_t want) {
        const size_t n = std::min(want, input.DataAvailable());
        if (n > 0) {
            std::memcpy(m_row.GetWritePos(), input.GetReadPos(), n);
            input.Consume(n);
            m_row.Produce(n);
        }
    };

    // The row's first sample, then its copies for the left margin.
    if (held() < firstEnd) {
        if (held() < c)
            take(c - held());
        if (held() < c)
            return false;
        for (uint32_t i = 0; i < m_left; ++i) {
            std::memcpy(m_row.GetWritePos(), row, c);
            m_row.Produce(c);
        }
    }
    // The rest of the image row.
    if (held() < imageEnd) {
        take(imageEnd - held());
        if (held() < imageEnd)
            return false;
    }
    // Copies of the last sample for the right margin.
    if (held() < rowEnd) {
        const uint8_t* last = row + imageEnd - c;
        for (uint32_t i = 0; i < m_right; ++i) {
            std::memcpy(m_row.GetWritePos(), last, c);
            m_row.Produce(c);
        }
    }
    return held() == rowEnd;
}

bool FILT_MarginAdjuster::WriteRow(FILT_FilterBuffer& output, uint32_t target)
{
    const size_t rowBytes = m_row.DataAvailable();
    const uint8_t* row = m_row.GetStorageStart();
    while (m_rowsWritten < target) {
        const size_t n = std::min(rowBytes - m_outputPosition, output.SpaceRemaining());
        if (n > 0) {
            std::memcpy(output.GetWritePos(), row + m_outputPosition, n);
            output.Produce(n);
            m_outputPosition += n;
        }
        if (m_outputPosition < rowBytes)
            return false;
        m_outputPosition = 0;
        ++m_rowsWritten;
    }
    return true;
}

void FILT_MarginAdjuster::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    // Without rows or columns there is nothing to write: the output is
    // complete at once.
    if (!m_usable) {
        input.Consume(input.DataAvailable());
        output.SetEndOfData(true);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(m_bytesPerSample) * m_outputWidth;
    while (m_rowsWritten < m_outputHeight) {
        if (m_row.DataAvailable() < rowBytes && !FillRow(input))
            break;
        uint32_t target;
        if (m_height != 1 && static_cast<uint64_t>(m_rowsWritten) + 1 < static_cast<uint64_t>(m_top) + m_height)
            target = std::max(m_top + 1, m_rowsWritten + 1);
        else
            target = m_outputHeight;
        if (!WriteRow(output, target))
            return;
        m_row.Reset();
    }
    if (m_rowsWritten >= m_outputHeight) {
        input.Consume(input.DataAvailable());
        output.SetEndOfData(true);
        return;
    }
    if (input.IsEndOfData() && input.IsExhausted() && m_row.DataAvailable() < rowBytes)
        output.SetEndOfData(true);
}
