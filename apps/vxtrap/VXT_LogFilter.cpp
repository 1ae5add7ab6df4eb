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
    if (!g_Filter)
        return;
    g_Filter->m_Tally.Count(level);
    if (g_Filter->m_Verbose)
        GLIB_DefaultLogHandler(level, text, file, line);
    if (g_Filter->m_LogFile) {
        std::fprintf(g_Filter->m_LogFile, "%s: %s(%d): %s\n", GLIB_LogLevelName(level), file ? file : "", line,
                     GLIB_WideToNarrow(text ? text : L"").c_str());
        std::fflush(g_Filter->m_LogFile);
    }
}
