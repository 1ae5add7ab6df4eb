#include "FILT/FILT_PackedBitsW.h"

#include <cstring>

FILT_PackedBitsW::FILT_PackedBitsW(uint8_t* data, unsigned bits, unsigned startPosition, size_t length)
{
    Set(data, bits, startPosition, length);
}

FILT_PackedBitsW::~FILT_PackedBitsW() = default;

void FILT_PackedBitsW::Set(uint8_t* data, unsigned bits, unsigned startPosition, size_t length)
{
    SetBits(bits, startPosition);
    m_writerBits = bits;
    SetData(data, length);
}

void FILT_PackedBitsW::SetData(uint8_t* data, size_t length)
{
    m_current = m_mark = data;
    m_end = data == nullptr ? nullptr : data + length;
}

void FILT_PackedBitsW::WriteSamples(const uint8_t* source, size_t count)
{
    if (m_bits == 8) {
        if (count > 0)
            std::memcpy(m_current, source, count);
        m_current += count;
        return;
    }
    for (size_t i = 0; i < count; ++i)
        PutSample(source[i]);
}

size_t FILT_PackedBitsW::SamplesLeft() const
{
    if (m_current == nullptr || m_current >= m_end)
        return 0;
    return (static_cast<size_t>(m_end - m_current) * 8 - BitOffset()) / m_bits;
}

void FILT_PackedBitsW::Flush()
{
    // A partly written byte always lies inside the range; the test keeps a
    // writer that was handed a different, full range from writing past it.
    if (m_index == 0 || m_current == nullptr || m_current >= m_end)
        return;
    static const uint8_t kTopBits[8] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};
    *m_current &= kTopBits[BitOffset()];
    ++m_current;
    m_index = 0;
}

size_t FILT_PackedBitsW::TakeMark()
{
    const size_t n = static_cast<size_t>(m_current - m_mark);
    m_mark = m_current;
    return n;
}
