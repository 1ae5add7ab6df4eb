#include "XXAD/XXAD_BufferInputStream.h"

#include <algorithm>
#include <cstring>

XXAD_BufferInputStream::XXAD_BufferInputStream(const std::uint8_t* bytes, std::uint32_t length)
    : m_bytes(bytes), m_remaining(length)
{
}

XXAD_BufferInputStream::~XXAD_BufferInputStream() = default;

XMLSize_t XXAD_BufferInputStream::readBytes(XMLByte* const destination, const XMLSize_t maximum)
{
    if (!destination || maximum == 0)
        return 0;
    const auto count = static_cast<std::uint32_t>(std::min<XMLSize_t>(maximum, m_remaining));
    if (count > 0)
        std::memcpy(destination, m_bytes + m_position, count);
    m_remaining -= count;
    m_position += count;
    return count;
}
