#pragma once

// The process-wide diagnostic log. Levels are unsigned numbers; 0 is FATAL and
// ends in GLIB_FatalException once the handler returns.
enum GLIB_LogLevel : unsigned
{
    GLIB_LOG_FATAL = 0,
    GLIB_LOG_ASSERT = 1,
    GLIB_LOG_ERROR = 2,
    GLIB_LOG_WARNING = 3,
    GLIB_LOG_TRACE = 4,
    GLIB_LOG_DEBUG = 5,
    GLIB_LOG_INFO = 6
};

// Receives every log message: level, wide text, source file, line.
using GLIB_LogHandler = void (*)(unsigned level, const wchar_t* text, const char* file, int line);

// "FATAL", "ASSERT", "ERROR", "WARNING", "TRACE", "DEBUG"; "INFO" above 5.
const char* GLIB_LogLevelName(unsigned level);

// Widens the text and passes it to the current handler; at level 0 then
// throws GLIB_FatalException holding the text.
void GLIB_LogMessage(unsigned level, const char* text, const char* file, int line);
void GLIB_LogMessageWide(unsigned level, const wchar_t* text, const char* file, int line);

GLIB_LogHandler GLIB_GetLogHandler();
// Installs the handler (null: GLIB_DefaultLogHandler); returns the previous one.
GLIB_LogHandler GLIB_SetLogHandler(GLIB_LogHandler handler);

// Writes "LEVEL: file(line): text" and an end of line to the standard error
// stream, coloured by level when that stream is a terminal.
void GLIB_DefaultLogHandler(unsigned level, const wchar_t* text, const char* file, int line);
