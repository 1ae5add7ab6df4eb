#pragma once
// Sent once written stream data has its source and can be read.

#include "GLOB/message/GLOB_StreamMessage.h"

class GLOB_StreamFinishWritingMessage : public GLOB_StreamMessage {
public:
    explicit GLOB_StreamFinishWritingMessage(const GLOB_StreamData& data);
    std::string Describe() const override;
};
