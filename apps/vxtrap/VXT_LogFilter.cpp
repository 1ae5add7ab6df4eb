#include "VXT_LogFilter.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"

namespace {

VXT_LogFilter* g_Filter = nullptr;

} // namespace

VXT_LogFilter::VXT_LogFilter(bool verbose, std::FILE* logFile)
    : m_Verbose(verbose), m_LogFile(logFile), m_Previous(GLIB_SetLogHandler(&VXT_LogFilter::Handle))
{
    g_Filter = this;
}

VXT_LogFilter::~VXT_LogFilter()
{
    GLIB_SetLogHandler(m_Previous);
    g_Filter = nullptr;
}

void VXT_LogFilter::Handle(unsigned level, const wchar_t* text, const char* file, int line)
{
    if (!g_Filter || (!g_Filter->m_Verbose && !g_Filter->m_LogFile))
        return;
    // One line: the engine's texts may hold breaks.
    std::string message = GLIB_WideToNarrow(text ? text : L"");
    for (char& c : message)
        if (c == '\n' || c == '\r')
            c = ' ';
    const std::string where = file ? " (" + std::string(file) + ":" + std::to_string(line) + ")" : std::string();
    const std::string full = g_Filter->m_Prefix + GLIB_LogLevelName(level) + ": " + message + where + "\n";
    if (g_Filter->m_Verbose) {
        std::fputs(full.c_str(), stderr);
        std::fflush(stderr);
    }
    if (g_Filter->m_LogFile) {
        std::fputs(full.c_str(), g_Filter->m_LogFile);
        std::fflush(g_Filter->m_LogFile);
    }
}
