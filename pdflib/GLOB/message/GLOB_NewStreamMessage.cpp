#include "GLOB/message/GLOB_NewStreamMessage.h"

GLOB_NewStreamMessage::GLOB_NewStreamMessage(const GLOB_StreamData& data) : GLOB_StreamMessage(data) {}

std::string GLOB_NewStreamMessage::Describe() const
{
    return "GLOB_NewStreamMessage";
}
