#pragma once

#include "GLIB/GLIB_Types.h"

// Receives user messages; register with GLIB_AddUserMessageCallback or a
// GLIB_UserMessageCallbackRegistration. The callback is not owned by the
// registry and must be unregistered before it is destroyed.
class GLIB_UserMessageCallback
{
public:
    virtual ~GLIB_UserMessageCallback();

    void HandleMessage(const char* file, int line, int severity, int code,
                       const GLIB_WStringArray& parameters)
    {
        HandleUserMessage(file, line, severity, code, parameters);
    }

protected:
    virtual void HandleUserMessage(const char* file, int line, int severity, int code,
                                   const GLIB_WStringArray& parameters);
};
