#include "GLOB/message/GLOB_StreamCloseMessage.h"

GLOB_StreamCloseMessage::GLOB_StreamCloseMessage(const GLOB_StreamData& data) : GLOB_StreamMessage(data) {}

std::string GLOB_StreamCloseMessage::Describe() const
{
    return "GLOB_StreamClose";
}
