#include "GLIB/GLIB_Assert.h"

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_TextConversion.h"

#include <cstdio>
#include <string>

namespace {

GLIB_AssertHandler g_AssertHandler = &GLIB_DefaultAssertHandler;

std::string AssertText(const std::string& expression, const char* file, int line)
{
    GLIB_OStringStream text;
    text << expression << " in " << (file ? file : "") << ":" << line;
    return text.str();
}

} // namespace

void GLIB_AssertFailed(const char* expression, const char* file, int line)
{
    const std::wstring wide = GLIB_NarrowToWide(expression);
    g_AssertHandler(wide.c_str(), file, line);
}

void GLIB_AssertFailed(const wchar_t* expression, const char* file, int line)
{
    g_AssertHandler(expression ? expression : L"", file, line);
}

GLIB_AssertHandler GLIB_GetAssertHandler()
{
    return g_AssertHandler;
}

GLIB_AssertHandler GLIB_SetAssertHandler(GLIB_AssertHandler handler)
{
    GLIB_AssertHandler previous = g_AssertHandler;
    g_AssertHandler = handler ? handler : &GLIB_DefaultAssertHandler;
    return previous;
}

void GLIB_DefaultAssertHandler(const wchar_t* expression, const char* file, int line)
{
    const std::string narrow = GLIB_WideToNarrow(expression);
    GLIB_LogMessage(GLIB_LOG_ASSERT, AssertText(narrow, file, line).c_str(), "GLIB_Assert", 78);
    GLIB_OStringStream report;
    report << "Assertion failed, " << narrow << ", file " << (file ? file : "") << ", line " << line
           << "\n";
    const std::string text = report.str();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    throw GLIB_FatalException(expression ? expression : L"");
}

void GLIB_FatalAssertion(const char* expression, const char* file, int line)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, AssertText(expression ? expression : "", file, line).c_str(),
                    "GLIB_Assert", 117);
    // The log throws at level 0; this line is reached only if it did not.
    throw GLIB_FatalException(GLIB_NarrowToWide(AssertText(expression ? expression : "", file, line)));
}
