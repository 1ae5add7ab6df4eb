#include "FILT/FILT_ColorMask.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>

FILT_ColorMask::FILT_ColorMask(uint32_t height, uint32_t width, unsigned bitsPerComponent,
                               const std::vector<int32_t>& ranges)
{
    SetParameters(height, width, bitsPerComponent, ranges);
}

FILT_ColorMask::~FILT_ColorMask()
{
    delete[] m_minimum;
    delete[] m_maximum;
}

void FILT_ColorMask::SetParameters(uint32_t height, uint32_t width, unsigned bitsPerComponent,
                                   const std::vector<int32_t>& ranges)
{
    // The reader refuses unsupported bits per component before anything is
    // allocated, so that a refusal in the constructor leaks nothing.
    m_reader.Set(nullptr, bitsPerComponent, 0, 0);
    m_writer.Set(nullptr, 1, 0, 0);
    delete[] m_minimum;
    delete[] m_maximum;
    m_minimum = m_maximum = nullptr;
    m_components = 0;
    const uint32_t components = static_cast<uint32_t>(ranges.size() / 2);
    m_minimum = GLIB_NEW int32_t[components > 0 ? components : 1];
    m_maximum = GLIB_NEW int32_t[components > 0 ? components : 1];
    for (uint32_t i = 0; i < components; ++i) {
        m_minimum[i] = ranges[2 * i];
        m_maximum[i] = ranges[2 * i + 1];
    }
    m_components = components;
    m_width = width;
    m_rowsLeft = height;
    m_column = 0;
    m_componentIndex = 0;
    m_inRange = 1;
    m_bitsPerComponent = bitsPerComponent;
}

const char* FILT_ColorMask::GetName() const
{
    return "FILT_ColorMask";
}

void FILT_ColorMask::Finish(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    // A partly written byte waits for room before the end is passed on.
    if (m_writer.BitOffset() != 0 && output.SpaceRemaining() == 0)
        return;
    m_writer.Flush();
    output.Produce(m_writer.TakeMark());
    m_reader.AlignToByte();
    input.Consume(m_reader.TakeMark());
    output.SetEndOfData(true);
}

void FILT_ColorMask::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    m_reader.SetData(input.GetReadPos(), input.DataAvailable());
    m_writer.SetData(output.GetWritePos(), output.SpaceRemaining());
    // The bits of a partly written mask byte are carried over in the filter,
    // so the byte survives a caller that rewinds or replaces the output.
    if (m_writer.BitOffset() != 0 && output.SpaceRemaining() > 0)
        *output.GetWritePos() = m_partialByte;
    // Without components there is nothing to compare, and rows without
    // pixels hold nothing: no mask rows.
    if (m_components == 0 || m_width == 0)
        m_rowsLeft = 0;

    const uint64_t c = m_components;
    while (m_rowsLeft > 0 && m_reader.SamplesLeft() > 0 && m_writer.SamplesLeft() > 0) {
        const uint64_t valuesLeftInRow = (static_cast<uint64_t>(m_width) - m_column) * c - m_componentIndex;
        const uint64_t n = std::min<uint64_t>(
            {static_cast<uint64_t>(m_writer.SamplesLeft()), static_cast<uint64_t>(m_reader.SamplesLeft()),
             valuesLeftInRow});
        const uint32_t indexBefore = m_componentIndex;
        uint32_t i = m_componentIndex;
        bool inRange = m_inRange != 0;
        for (uint64_t k = 0; k < n; ++k) {
            const int32_t v = m_reader.GetSample();
            inRange = inRange && m_minimum[i] <= v && v <= m_maximum[i];
            if (++i == m_components) {
                m_writer.PutSample(inRange ? 1 : 0);
                i = 0;
                inRange = true;
            }
        }
        m_componentIndex = i;
        m_inRange = inRange ? 1 : 0;
        m_column = static_cast<uint32_t>((m_column * c + indexBefore + n) / c);
        if (m_column >= m_width) {
            m_column = 0;
            --m_rowsLeft;
            m_reader.AlignToByte();
            m_writer.Flush();
        }
        input.Consume(m_reader.TakeMark());
        output.Produce(m_writer.TakeMark());
    }
    if (m_rowsLeft > 0 && !(input.IsEndOfData() && input.IsExhausted())) {
        if (m_writer.BitOffset() != 0 && m_writer.SamplesLeft() > 0)
            m_partialByte = *m_writer.GetCurrent();
        return;
    }
    Finish(input, output);
}

