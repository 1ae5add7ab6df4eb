#pragma once

#include <string>

// Base of every message sent through a GLIB_MessageDispatcher. A message
// carries the values of one notification; the sender builds it, sends it and
// destroys it when the send returns.
class GLIB_Message
{
public:
    virtual ~GLIB_Message();

    // A description of the message, its class name first.
    virtual std::string Describe() const = 0;

protected:
    GLIB_Message() = default;
    GLIB_Message(const GLIB_Message&) = default;
    GLIB_Message& operator=(const GLIB_Message&) = default;
};
