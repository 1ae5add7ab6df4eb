#include "XXAD/XXAD_BinInputStream.h"

#include <algorithm>

XXAD_BinInputStream::XXAD_BinInputStream(const GFIL_FileStream& stream, std::uint32_t length)
    : m_stream(stream), m_remaining(length)
{
}

XXAD_BinInputStream::~XXAD_BinInputStream() = default;

XMLSize_t XXAD_BinInputStream::readBytes(XMLByte* const destination, const XMLSize_t maximum)
{
    if (!destination || maximum == 0)
        return 0;
    auto count = static_cast<std::uint32_t>(std::min<XMLSize_t>(maximum, m_remaining));
    if (count == 0)
        return 0;
    m_stream.Read(destination, count);
    m_remaining -= count;
    m_position += count;
    return count;
}
