#include "GLOB/message/GLOB_StreamMessage.h"

GLOB_StreamMessage::GLOB_StreamMessage(const GLOB_StreamData& data) : m_Data(data) {}

GLOB_StreamMessage::~GLOB_StreamMessage() = default;
