#pragma once
// GLOB_StreamMessage: base of the messages that stream data sends while it is
// written and read. Each carries a handle sharing the sender's body and
// callback list, so that a receiver can register on the stream itself.

#include "GLIB/GLIB_Message.h"
#include "GLOB/stream/GLOB_StreamData.h"

class GLOB_StreamMessage : public GLIB_Message {
public:
    explicit GLOB_StreamMessage(const GLOB_StreamData& data);
    ~GLOB_StreamMessage() override;

    const GLOB_StreamData& GetStreamData() const { return m_Data; }
    GLOB_StreamData& GetStreamData() { return m_Data; }

private:
    GLOB_StreamData m_Data;
};
