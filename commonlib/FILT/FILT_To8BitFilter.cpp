#include "FILT/FILT_To8BitFilter.h"

#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>

FILT_To8BitFilter::FILT_To8BitFilter()
    : m_reader(1), m_converter(1)
{
}

void FILT_To8BitFilter::Configure(uint32_t samplesPerRow, unsigned bitsPerSample, bool raw)
{
    m_samplesPerRow = samplesPerRow;
    m_samplesLeft = samplesPerRow;
    m_converter.Configure(bitsPerSample, raw);
    m_reader.SetTupleBits(m_converter.IsUsable() ? bitsPerSample : 1);
}

void FILT_To8BitFilter::Configure(uint32_t pixelsPerRow, uint32_t componentsPerPixel, unsigned bitsPerSample,
                                  bool raw)
{
    const uint64_t samples = static_cast<uint64_t>(pixelsPerRow) * componentsPerPixel;
    // A row too long to count is no row at all: the filter ends without output.
    Configure(samples > UINT32_MAX ? 0 : static_cast<uint32_t>(samples), bitsPerSample, raw);
}

const char* FILT_To8BitFilter::GetName() const
{
    return "FILT_To8BitFilter";
}

void FILT_To8BitFilter::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (!m_converter.IsUsable() || m_samplesPerRow == 0) {
        input.Consume(input.DataAvailable());
        if (input.IsEndOfData())
            output.SetEndOfData(true);
        return;
    }
    m_reader.Attach(input);
    for (;;) {
        const size_t n = std::min({output.SpaceRemaining(), m_reader.TuplesAvailable(),
                                   static_cast<size_t>(m_samplesLeft)});
        if (n == 0)
            break;
        m_converter.Convert(n, m_reader.CurrentTuple(), m_reader.GetBitOffset(), output.GetWritePos());
        m_samplesLeft -= static_cast<uint32_t>(n);
        m_reader.Advance(n);
        output.Produce(n);
        if (m_samplesLeft == 0) {
            m_reader.RemovePad();
            m_samplesLeft = m_samplesPerRow;
        }
    }
    if (!m_reader.IsEndSeen())
        return;
    if (m_reader.HoldsCompleteTuple())
        return;
    if (m_reader.TuplesAvailable() == 0)
        output.SetEndOfData(true);
}
