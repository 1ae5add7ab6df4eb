#include "FILT/FILT_From8BitFilter.h"

#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>

FILT_From8BitFilter::FILT_From8BitFilter()
    : m_writer(1), m_converter(1)
{
}

void FILT_From8BitFilter::Configure(uint32_t samplesPerRow, unsigned bitsPerSample)
{
    m_samplesPerRow = samplesPerRow;
    m_samplesLeft = samplesPerRow;
    m_converter.Configure(bitsPerSample);
    m_writer.SetTupleBits(m_converter.IsUsable() ? bitsPerSample : 1);
}

void FILT_From8BitFilter::Configure(uint32_t pixelsPerRow, uint32_t componentsPerPixel, unsigned bitsPerSample)
{
    const uint64_t samples = static_cast<uint64_t>(pixelsPerRow) * componentsPerPixel;
    Configure(samples > UINT32_MAX ? 0 : static_cast<uint32_t>(samples), bitsPerSample);
}

const char* FILT_From8BitFilter::GetName() const
{
    return "FILT_From8BitFilter";
}

void FILT_From8BitFilter::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (!m_converter.IsUsable() || m_samplesPerRow == 0) {
        input.Consume(input.DataAvailable());
        if (input.IsEndOfData())
            output.SetEndOfData(true);
        return;
    }
    m_writer.Attach(output);
    for (;;) {
        const size_t n = std::min({m_writer.TuplesAvailable(), input.DataAvailable(),
                                   static_cast<size_t>(m_samplesLeft)});
        if (n == 0)
            break;
        m_converter.Convert(n, input.GetReadPos(), m_writer.GetBitOffset(), m_writer.CurrentTuple());
        m_samplesLeft -= static_cast<uint32_t>(n);
        input.Consume(n);
        m_writer.Advance(n);
        if (m_samplesLeft == 0) {
            m_writer.AddPad();
            m_samplesLeft = m_samplesPerRow;
        }
    }
    if (input.IsEndOfData() && input.IsExhausted())
        m_writer.SetEndOfData();
}
