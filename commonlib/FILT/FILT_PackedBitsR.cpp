#include "FILT/FILT_PackedBitsR.h"

#include <cstring>

FILT_PackedBitsR::FILT_PackedBitsR(const uint8_t* data, unsigned bits, unsigned startPosition, size_t length)
{
    Set(data, bits, startPosition, length);
}

FILT_PackedBitsR::~FILT_PackedBitsR() = default;

void FILT_PackedBitsR::Set(const uint8_t* data, unsigned bits, unsigned startPosition, size_t length)
{
    SetBits(bits, startPosition);
    SetData(data, length);
}

void FILT_PackedBitsR::SetData(const uint8_t* data, size_t length)
{
    m_current = m_mark = data;
    m_end = data == nullptr ? nullptr : data + length;
}

void FILT_PackedBitsR::ReadSamples(uint8_t* destination, size_t count)
{
    if (m_bits == 8) {
        if (count > 0)
            std::memcpy(destination, m_current, count);
        m_current += count;
        return;
    }
    for (size_t i = 0; i < count; ++i)
        destination[i] = GetSample();
}

size_t FILT_PackedBitsR::SamplesLeft() const
{
    if (m_current == nullptr || m_current >= m_end)
        return 0;
    return (static_cast<size_t>(m_end - m_current) * 8 - BitOffset()) / m_bits;
}

void FILT_PackedBitsR::AlignToByte()
{
    // A partly read byte lies inside the range; outside it nothing moves.
    if (m_index != 0 && m_current != nullptr && m_current < m_end) {
        ++m_current;
        m_index = 0;
    }
}

size_t FILT_PackedBitsR::TakeMark()
{
    const size_t n = static_cast<size_t>(m_current - m_mark);
    m_mark = m_current;
    return n;
}
