#pragma once
// Sent when stream data is opened for reading: to the stream's own
// dispatcher, to the process dispatcher and to the observers of the document
// the stream belongs to.

#include "GLIB/GLIB_Message.h"
#include "GLOB/stream/GLOB_StreamData.h"

class GLOB_DocStreamOpenMessage : public GLIB_Message {
public:
    // Carries new, empty writable stream data.
    GLOB_DocStreamOpenMessage();
    explicit GLOB_DocStreamOpenMessage(const GLOB_StreamData& data);
    ~GLOB_DocStreamOpenMessage() override;
    std::string Describe() const override;

    const GLOB_StreamData& GetStreamData() const { return m_Data; }
    GLOB_StreamData& GetStreamData() { return m_Data; }

private:
    GLOB_StreamData m_Data;
};
