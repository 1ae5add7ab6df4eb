#include "FILT/FILT_MergeBitStream.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>

FILT_MergeBitStream::~FILT_MergeBitStream()
{
    delete[] m_readers;
}

void FILT_MergeBitStream::Configure(unsigned components, unsigned bits, int64_t sampleLimit)
{
    delete[] m_readers;
    m_readers = nullptr;
    m_components = 0;
    m_readers = GLIB_NEW FILT_PackedBitsR[components];
    for (unsigned i = 0; i < components; ++i)
        m_readers[i].Set(nullptr, bits, 0, 0);
    m_writer.Set(nullptr, bits, 0, 0);
    m_next = 0;
    m_components = components;
    m_bits = bits;
    m_limit = sampleLimit;
}

void FILT_MergeBitStream::Process(FILT_FilterBuffer* inputs, FILT_FilterBuffer& output)
{
    const unsigned c = m_components;
    if (c == 0)
        return;
    m_writer.SetData(output.GetWritePos(), output.SpaceRemaining());
    for (unsigned i = 0; i < c; ++i)
        m_readers[i].SetData(inputs[i].GetReadPos(), inputs[i].DataAvailable());

    // The input that runs dry first decides how many samples can be merged.
    unsigned least = m_next;
    size_t have = m_readers[least].SamplesLeft();
    for (unsigned j = 1; j < c; ++j) {
        const unsigned i = (m_next + j) % c;
        const size_t left = m_readers[i].SamplesLeft();
        if (left < have) {
            least = i;
            have = left;
        }
    }
    size_t n = (least + c - m_next) % c + have * c;
    n = std::min(n, m_writer.SamplesLeft());
    if (m_limit >= 0)
        n = std::min<size_t>(n, static_cast<size_t>(m_limit));

    unsigned next = m_next;
    for (size_t k = 0; k < n; ++k) {
        m_writer.PutSample(m_readers[next].GetSample());
        if (++next == c)
            next = 0;
    }
    m_next = next;

    output.Produce(m_writer.TakeMark());
    for (unsigned i = 0; i < c; ++i)
        inputs[i].Consume(m_readers[i].TakeMark());
    if (m_limit >= 0)
        m_limit -= static_cast<int64_t>(n);

    const bool inputEnded =
        n == 0 && m_readers[m_next].SamplesLeft() == 0 && inputs[m_next].IsEndOfData();
    if (m_limit == 0 || inputEnded) {
        m_writer.Flush();
        output.Produce(m_writer.TakeMark());
        output.SetEndOfData(true);
        for (unsigned i = 0; i < c; ++i) {
            m_readers[i].AlignToByte();
            inputs[i].Consume(m_readers[i].TakeMark());
        }
    }
}
