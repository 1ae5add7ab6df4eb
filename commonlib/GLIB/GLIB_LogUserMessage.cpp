#include "GLIB/GLIB_LogUserMessage.h"

#include "GLIB/DefaultUserMessageCallback.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_WOStringStream.h"

void GLIB_LogUserMessage(const char* file, int line, int severity, int code,
                         const GLIB_WStringArray& parameters)
{
    // A copy, so that callbacks may register or unregister while they run.
    const std::vector<GLIB_UserMessageCallback*> callbacks =
        GLIB_Globals::Instance()->GetUserMessageCallbacks();
    if (callbacks.empty())
    {
        DefaultUserMessageCallback::Instance().HandleMessage(file, line, severity, code, parameters);
        return;
    }
    for (GLIB_UserMessageCallback* callback : callbacks)
        callback->HandleMessage(file, line, severity, code, parameters);
}

void GLIB_LogUserMessage(const char* file, int line, int severity, int code)
{
    GLIB_LogUserMessage(file, line, severity, code, GLIB_WStringArray());
}

void GLIB_AddUserMessageCallback(GLIB_UserMessageCallback* callback)
{
    GLIB_Globals::Instance()->AddUserMessageCallback(callback);
}

void GLIB_RemoveUserMessageCallback(GLIB_UserMessageCallback* callback)
{
    GLIB_Globals::Instance()->RemoveUserMessageCallback(callback);
}

GLIB_UserMessageFormatter GLIB_GetUserMessageFormatter()
{
    return GLIB_Globals::Instance()->GetUserMessageFormatter();
}

GLIB_UserMessageFormatter GLIB_SetUserMessageFormatter(GLIB_UserMessageFormatter formatter)
{
    GLIB_Globals* globals = GLIB_Globals::Instance();
    GLIB_UserMessageFormatter previous = globals->GetUserMessageFormatter();
    globals->SetUserMessageFormatter(formatter ? formatter : &GLIB_DefaultUserMessageFormatter);
    return previous;
}

std::wstring GLIB_DefaultUserMessageFormatter(int code, const GLIB_WStringArray& parameters)
{
    GLIB_WOStringStream text;
    text << L"( code = " << code;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!parameters[i].empty())
            text << L"; param[" << i << L"] = '" << parameters[i] << L"'";
    text << L" )";
    return text.str();
}

std::wstring GLIB_FormatUserMessage(int code, const GLIB_WStringArray& parameters)
{
    return GLIB_Globals::Instance()->GetUserMessageFormatter()(code, parameters);
}
