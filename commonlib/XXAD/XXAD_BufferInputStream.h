#ifndef XXAD_BUFFERINPUTSTREAM_H
#define XXAD_BUFFERINPUTSTREAM_H

#include <cstdint>

#include <xercesc/util/BinInputStream.hpp>

// The parser's byte stream over bytes in memory (not owned).
class XXAD_BufferInputStream : public xercesc::BinInputStream {
public:
    XXAD_BufferInputStream(const std::uint8_t* bytes, std::uint32_t length);
    ~XXAD_BufferInputStream() override;

    XMLFilePos curPos() const override { return m_position; }
    XMLSize_t readBytes(XMLByte* const destination, const XMLSize_t maximum) override;
    const XMLCh* getContentType() const override { return nullptr; }

private:
    const std::uint8_t* m_bytes;
    std::uint32_t m_remaining;
    std::uint32_t m_position = 0;
};

#endif
