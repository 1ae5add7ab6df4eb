#pragma once

#include "GLIB/GLIB_Types.h"

#include <string>

class GLIB_UserMessageCallback;

// Notices meant for the operator: a severity, a code and text parameters with
// the source position that raised them. They go to every registered
// GLIB_UserMessageCallback, or to the log when none is registered.
enum GLIB_UserMessageSeverity : int
{
    GLIB_USER_ERROR = 0,
    GLIB_USER_WARNING = 1,
    GLIB_USER_INFORMATION = 2
};

// Turns a code and its parameters into the text shown to the operator.
using GLIB_UserMessageFormatter = std::wstring (*)(int code, const GLIB_WStringArray& parameters);

void GLIB_LogUserMessage(const char* file, int line, int severity, int code,
                         const GLIB_WStringArray& parameters);
void GLIB_LogUserMessage(const char* file, int line, int severity, int code);

void GLIB_AddUserMessageCallback(GLIB_UserMessageCallback* callback);
void GLIB_RemoveUserMessageCallback(GLIB_UserMessageCallback* callback);

GLIB_UserMessageFormatter GLIB_GetUserMessageFormatter();
// Installs the formatter (null: GLIB_DefaultUserMessageFormatter); returns the previous one.
GLIB_UserMessageFormatter GLIB_SetUserMessageFormatter(GLIB_UserMessageFormatter formatter);

// "( code = N; param[i] = 'text' )", empty parameters left out but counted.
std::wstring GLIB_DefaultUserMessageFormatter(int code, const GLIB_WStringArray& parameters);

// The current formatter applied to the arguments.
std::wstring GLIB_FormatUserMessage(int code, const GLIB_WStringArray& parameters);
