#include "GLOB/message/GLOB_StreamSeekMessage.h"

GLOB_StreamSeekMessage::GLOB_StreamSeekMessage(const GLOB_StreamData& data, uint32_t value) : GLOB_StreamMessage(data), m_Offset(value) {}

std::string GLOB_StreamSeekMessage::Describe() const
{
    return "GLOB_StreamSeekMessage";
}
