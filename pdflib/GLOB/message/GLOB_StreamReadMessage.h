#pragma once
// Sent by every read: the raw bytes the read state has consumed so far.

#include <cstdint>

#include "GLOB/message/GLOB_StreamMessage.h"

class GLOB_StreamReadMessage : public GLOB_StreamMessage {
public:
    GLOB_StreamReadMessage(const GLOB_StreamData& data, uint32_t value);
    std::string Describe() const override;
    uint32_t GetRawConsumed() const { return m_RawConsumed; }

private:
    uint32_t m_RawConsumed;
};
