#pragma once
// Sent when a read state is closed, before anything else happens.

#include "GLOB/message/GLOB_StreamMessage.h"

class GLOB_StreamCloseMessage : public GLOB_StreamMessage {
public:
    explicit GLOB_StreamCloseMessage(const GLOB_StreamData& data);
    std::string Describe() const override;
};
