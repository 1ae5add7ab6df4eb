#include "XXAD/XXAD_BufferAdapter.h"

#include "XXAD/XXAD_BufferInputStream.h"

XXAD_BufferAdapter::XXAD_BufferAdapter(const void* bytes, std::uint32_t length)
    : m_bytes(static_cast<const std::uint8_t*>(bytes)), m_length(bytes ? length : 0)
{
}

XXAD_BufferAdapter::~XXAD_BufferAdapter() = default;

xercesc::BinInputStream* XXAD_BufferAdapter::makeStream() const
{
    return new XXAD_BufferInputStream(m_bytes, m_length);
}
