#include "GLOB/message/GLOB_StreamFinishWritingMessage.h"

GLOB_StreamFinishWritingMessage::GLOB_StreamFinishWritingMessage(const GLOB_StreamData& data) : GLOB_StreamMessage(data) {}

std::string GLOB_StreamFinishWritingMessage::Describe() const
{
    return "GLOB_StreamFinishWritingMessage";
}
