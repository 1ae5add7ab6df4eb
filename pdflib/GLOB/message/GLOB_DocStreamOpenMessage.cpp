#include "GLOB/message/GLOB_DocStreamOpenMessage.h"

GLOB_DocStreamOpenMessage::GLOB_DocStreamOpenMessage() : m_Data(GLOB_Object(), GLOB_Object(), 0) {}

GLOB_DocStreamOpenMessage::GLOB_DocStreamOpenMessage(const GLOB_StreamData& data) : m_Data(data) {}

GLOB_DocStreamOpenMessage::~GLOB_DocStreamOpenMessage() = default;

std::string GLOB_DocStreamOpenMessage::Describe() const
{
    return "GLOB_DocStreamOpenMessage";
}
