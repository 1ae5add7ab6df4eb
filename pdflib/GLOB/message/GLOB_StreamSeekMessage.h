#pragma once
// Sent by a seek: the target of a raw seek, or 0 for a rewind.

#include <cstdint>

#include "GLOB/message/GLOB_StreamMessage.h"

class GLOB_StreamSeekMessage : public GLOB_StreamMessage {
public:
    GLOB_StreamSeekMessage(const GLOB_StreamData& data, uint32_t value);
    std::string Describe() const override;
    uint32_t GetOffset() const { return m_Offset; }

private:
    uint32_t m_Offset;
};
