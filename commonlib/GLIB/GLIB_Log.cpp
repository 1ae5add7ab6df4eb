#include "GLIB/GLIB_Log.h"

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_TextConversion.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// ANSI terminal colours matching the console attributes 0x0C light red,
// 0x0E yellow, 0x07 grey and 0x0A light green.
const char* LevelColour(unsigned level)
{
    switch (level)
    {
    case 0:
    case 1:
    case 2:
        return "\033[91m";
    case 3:
        return "\033[93m";
    case 4:
    case 5:
        return "\033[37m";
    default:
        return "\033[92m";
    }
}

} // namespace

const char* GLIB_LogLevelName(unsigned level)
{
    static const char* const names[] = {"FATAL", "ASSERT", "ERROR", "WARNING", "TRACE", "DEBUG"};
    return level <= 5 ? names[level] : "INFO";
}

void GLIB_LogMessage(unsigned level, const char* text, const char* file, int line)
{
    const std::wstring wide = GLIB_NarrowToWide(text);
    GLIB_LogMessageWide(level, wide.c_str(), file, line);
}

void GLIB_LogMessageWide(unsigned level, const wchar_t* text, const char* file, int line)
{
    const wchar_t* safeText = text ? text : L"";
    GLIB_Globals::Instance()->GetLogHandler()(level, safeText, file ? file : "", line);
    if (level == GLIB_LOG_FATAL)
        throw GLIB_FatalException(safeText);
}

GLIB_LogHandler GLIB_GetLogHandler()
{
    return GLIB_Globals::Instance()->GetLogHandler();
}

GLIB_LogHandler GLIB_SetLogHandler(GLIB_LogHandler handler)
{
    GLIB_Globals* globals = GLIB_Globals::Instance();
    GLIB_LogHandler previous = globals->GetLogHandler();
    globals->SetLogHandler(handler ? handler : &GLIB_DefaultLogHandler);
    return previous;
}

void GLIB_DefaultLogHandler(unsigned level, const wchar_t* text, const char* file, int line)
{
    const std::string narrow = GLIB_WideToNarrow(text);
    std::string out = GLIB_LogLevelName(level);
    out += ": ";
    out += file ? file : "";
    out += "(";
    out += std::to_string(line);
    out += "): ";
    out += narrow;
    if (isatty(STDERR_FILENO) == 1)
        out = LevelColour(level) + out + "\033[0m";
    out += "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}
