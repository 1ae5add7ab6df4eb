#pragma once
// Sent before bytes are stored: the number of bytes about to be written.

#include <cstdint>

#include "GLOB/message/GLOB_StreamMessage.h"

class GLOB_StreamWriteMessage : public GLOB_StreamMessage {
public:
    GLOB_StreamWriteMessage(const GLOB_StreamData& data, uint32_t value);
    std::string Describe() const override;
    uint32_t GetByteCount() const { return m_ByteCount; }

private:
    uint32_t m_ByteCount;
};
