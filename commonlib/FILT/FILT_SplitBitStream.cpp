#include "FILT/FILT_SplitBitStream.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>

FILT_SplitBitStream::~FILT_SplitBitStream()
{
    delete[] m_writers;
}

void FILT_SplitBitStream::Configure(unsigned components, unsigned bits, int64_t sampleLimit)
{
    delete[] m_writers;
    m_writers = nullptr;
    m_components = 0;
    m_writers = GLIB_NEW FILT_PackedBitsW[components];
    for (unsigned i = 0; i < components; ++i)
        m_writers[i].Set(nullptr, bits, 0, 0);
    m_reader.Set(nullptr, bits, 0, 0);
    m_next = 0;
    m_components = components;
    m_bits = bits;
    m_limit = sampleLimit;
}

void FILT_SplitBitStream::Process(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs)
{
    const unsigned c = m_components;
    if (c == 0)
        return;
    m_reader.SetData(input.GetReadPos(), input.DataAvailable());
    for (unsigned i = 0; i < c; ++i)
        m_writers[i].SetData(outputs[i].GetWritePos(), outputs[i].SpaceRemaining());

    // The output that fills first decides how many samples can be dealt out.
    unsigned least = m_next;
    size_t room = m_writers[least].SamplesLeft();
    for (unsigned j = 1; j < c; ++j) {
        const unsigned i = (m_next + j) % c;
        const size_t left = m_writers[i].SamplesLeft();
        if (left < room) {
            least = i;
            room = left;
        }
    }
    size_t n = (least + c - m_next) % c + room * c;
    n = std::min(n, m_reader.SamplesLeft());
    if (m_limit >= 0)
        n = std::min<size_t>(n, static_cast<size_t>(m_limit));

    unsigned next = m_next;
    for (size_t k = 0; k < n; ++k) {
        m_writers[next].PutSample(m_reader.GetSample());
        if (++next == c)
            next = 0;
    }
    m_next = next;

    input.Consume(m_reader.TakeMark());
    for (unsigned i = 0; i < c; ++i)
        outputs[i].Produce(m_writers[i].TakeMark());
    if (m_limit >= 0)
        m_limit -= static_cast<int64_t>(n);

    if ((input.IsEndOfData() && m_reader.SamplesLeft() == 0) || m_limit == 0) {
        for (unsigned i = 0; i < c; ++i) {
            m_writers[i].Flush();
            outputs[i].Produce(m_writers[i].TakeMark());
            outputs[i].SetEndOfData(true);
        }
        m_reader.AlignToByte();
        input.Consume(m_reader.TakeMark());
    }
}
