#include "GLIB/DefaultUserMessageCallback.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GLIB/GLIB_TextConversion.h"

DefaultUserMessageCallback& DefaultUserMessageCallback::Instance()
{
    static DefaultUserMessageCallback instance;
    return instance;
}

void DefaultUserMessageCallback::HandleUserMessage(const char* file, int line, int severity, int code,
                                                   const GLIB_WStringArray& parameters)
{
    unsigned level = 0;
    switch (severity)
    {
    case GLIB_USER_ERROR:
        level = GLIB_LOG_ERROR;
        break;
    case GLIB_USER_WARNING:
        level = GLIB_LOG_WARNING;
        break;
    case GLIB_USER_INFORMATION:
        level = GLIB_LOG_INFO;
        break;
    default:
        GLIB_LogMessage(GLIB_LOG_FATAL, "Invalid user message severity", "GLIB_LogUserMessage", 89);
        return;
    }
    const std::string text = GLIB_WideToNarrow(GLIB_FormatUserMessage(code, parameters));
    GLIB_LogMessage(level, text.c_str(), file, line);
}
