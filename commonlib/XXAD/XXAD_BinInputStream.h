#ifndef XXAD_BININPUTSTREAM_H
#define XXAD_BININPUTSTREAM_H

#include "GFIL/GFIL_FileStream.h"

#include <cstdint>

#include <xercesc/util/BinInputStream.hpp>

// The parser's byte stream over a file stream; delivers at most length bytes.
class XXAD_BinInputStream : public xercesc::BinInputStream {
public:
    XXAD_BinInputStream(const GFIL_FileStream& stream, std::uint32_t length);
    ~XXAD_BinInputStream() override;

    XMLFilePos curPos() const override { return m_position; }
    XMLSize_t readBytes(XMLByte* const destination, const XMLSize_t maximum) override;
    const XMLCh* getContentType() const override { return nullptr; }

private:
    GFIL_FileStream m_stream;
    std::uint32_t m_remaining;
    std::uint64_t m_position = 0;
};

#endif
