#include "GLOB/message/GLOB_StreamReadMessage.h"

GLOB_StreamReadMessage::GLOB_StreamReadMessage(const GLOB_StreamData& data, uint32_t value) : GLOB_StreamMessage(data), m_RawConsumed(value) {}

std::string GLOB_StreamReadMessage::Describe() const
{
    return "GLOB_StreamRead";
}
