#pragma once

#include "GLIB/GLIB_UserMessageCallback.h"

// The fallback used when no user-message callback is registered: writes the
// formatted message to the log at the level of its severity.
class DefaultUserMessageCallback : public GLIB_UserMessageCallback
{
public:
    static DefaultUserMessageCallback& Instance();

protected:
    void HandleUserMessage(const char* file, int line, int severity, int code,
                           const GLIB_WStringArray& parameters) override;
};
