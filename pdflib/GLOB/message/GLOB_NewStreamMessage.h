#pragma once
// Sent to the process dispatcher when new writable stream data is made.

#include "GLOB/message/GLOB_StreamMessage.h"

class GLOB_NewStreamMessage : public GLOB_StreamMessage {
public:
    explicit GLOB_NewStreamMessage(const GLOB_StreamData& data);
    std::string Describe() const override;
};
