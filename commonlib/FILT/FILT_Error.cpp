#include "FILT/FILT_Error.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"

#include <cstdarg>
#include <cstdio>

std::string FILT_FormatMessage(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        return std::string();
    return std::string(text);
}

void FILT_ThrowError(int code, const std::string& text, const char* file, int line)
{
    throw GLIB_Exception(code, text.c_str(), file, line);
}

void FILT_LogFatal(const std::string& text, const char* file, int line)
{
    GLIB_LogMessage(0, text.c_str(), file, line);
    // The log throws at level FATAL; this only keeps the promise of noreturn
    // should a handler ever return without it.
    throw GLIB_FatalException(std::wstring(text.begin(), text.end()));
}

void FILT_LogMessage(unsigned level, const std::string& text, const char* file, int line)
{
    GLIB_LogMessage(level, text.c_str(), file, line);
}
