#ifndef XXAD_BUFFERADAPTER_H
#define XXAD_BUFFERADAPTER_H

#include <cstdint>

#include <xercesc/sax/InputSource.hpp>

// Parser input from bytes in memory; the bytes are not copied and must
// outlive the parse.
class XXAD_BufferAdapter : public xercesc::InputSource {
public:
    XXAD_BufferAdapter(const void* bytes, std::uint32_t length);
    ~XXAD_BufferAdapter() override;

    xercesc::BinInputStream* makeStream() const override;

private:
    const std::uint8_t* m_bytes;
    std::uint32_t m_length;
};

#endif
