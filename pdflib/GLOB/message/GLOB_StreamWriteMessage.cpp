#include "GLOB/message/GLOB_StreamWriteMessage.h"

GLOB_StreamWriteMessage::GLOB_StreamWriteMessage(const GLOB_StreamData& data, uint32_t value) : GLOB_StreamMessage(data), m_ByteCount(value) {}

std::string GLOB_StreamWriteMessage::Describe() const
{
    return "GLOB_StreamWrite";
}
