#include "XCHG/XCHG_Reports.h"

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_DebugOutput.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "win/WIN_Api.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
XCHG_AlertCallback gAlertCallback = nullptr;

const char kReportSource[] = "..\\acrobatlib\\src\\XCHG\\XCHG_ReportError";

// Appends to a buffer of fixed size, cutting what does not fit.
void Append(char* buffer, std::size_t size, const char* text)
{
    std::size_t used = std::strlen(buffer);
    if (used + 1 >= size)
        return;
    std::snprintf(buffer + used, size - used, "%s", text);
}

// "Show": a host note alert (viewer host call 5).
void Show(const char* text) { XCHG_AVCall5(text); }

const char* DebugLevelName(unsigned level)
{
    switch (level)
    {
    case 0:
    case 1:
    case 2: return "Error";
    case 3: return "Warning";
    case 4: return "Trace";
    case 5: return "Debug";
    case 6: return "Info";
    default: return "Debug";
    }
}
}  // namespace

void XCHG_ReportError(int kind, const char* text, bool beep)
{
    if (!text)
        text = "";
    if (gAlertCallback)
        gAlertCallback(kind, text, beep);
    else
        MessageBoxA(nullptr, text, "XCHG_Alert", MB_OK);
    unsigned level = kind == XCHG_kReportError     ? GLIB_LOG_ERROR
                     : kind == XCHG_kReportWarning ? GLIB_LOG_WARNING
                     : kind == XCHG_kReportNote    ? GLIB_LOG_INFO
                                                   : GLIB_LOG_DEBUG;
    GLIB_LogMessage(level, text, kReportSource, __LINE__);
}

void XCHG_ReportInfo(const char* text, bool beep) { XCHG_ReportError(XCHG_kReportNote, text, beep); }

XCHG_AlertCallback XCHG_SetAlertCallback(XCHG_AlertCallback callback)
{
    XCHG_AlertCallback previous = gAlertCallback;
    gAlertCallback = callback;
    return previous;
}

void XCHG_HostAlert(int kind, const char* text, bool beep)
{
    XCHG_AVCall4(kind, text, "OK", nullptr, nullptr, beep ? 1 : 0);
}

void XCHG_InstallReportHooks()
{
    GLIB_SetLogHandler(&XCHG_LogToDebugOutput);
    GLIB_SetAssertHandler(&XCHG_AssertionFailed);
    XCHG_SetAlertCallback(&XCHG_HostAlert);
    PDFL_SetOutOfMemoryLogger(&XCHG_ReportOutOfMemory);
    PDFL_SetSystemExceptionLogger(&XCHG_ReportSystemException);
    PDFL_SetExceptionLogger(&XCHG_ReportException);
}

void XCHG_ResetReportHooks()
{
    gAlertCallback = nullptr;
    if (GLIB_GetLogHandler() == &XCHG_LogToDebugOutput)
        GLIB_SetLogHandler(nullptr);
    if (GLIB_GetAssertHandler() == &XCHG_AssertionFailed)
        GLIB_SetAssertHandler(nullptr);
    PDFL_SetOutOfMemoryLogger(&PDFL_DefaultOutOfMemoryLogger);
    PDFL_SetSystemExceptionLogger(&PDFL_DefaultSystemExceptionLogger);
    PDFL_SetExceptionLogger(&PDFL_DefaultExceptionLogger);
}

void XCHG_LogToDebugOutput(unsigned level, const wchar_t* text, const char* file, int line)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%-8.8s %-35.35s line %3d:", DebugLevelName(level), file ? file : "", line);
    Append(buffer, sizeof buffer, GLIB_WideToNarrow(text ? text : L"").c_str());
    Append(buffer, sizeof buffer, "\n");
    buffer[sizeof buffer - 1] = '\0';
    XCHG_DebugPrintf("%s", buffer);
}

void XCHG_AssertionFailed(const wchar_t* expression, const char* file, int line)
{
    char buffer[512] = "";
    Append(buffer, sizeof buffer, "Assertion failed: ");
    Append(buffer, sizeof buffer, GLIB_WideToNarrow(expression ? expression : L"").c_str());
    Append(buffer, sizeof buffer, ", file ");
    Append(buffer, sizeof buffer, file ? file : "");
    Append(buffer, sizeof buffer, ", line ");
    Append(buffer, sizeof buffer, std::to_string(line).c_str());
    XCHG_ReportError(XCHG_kReportError, buffer, true);
    throw XCHG_Exception(XCHG_kErrAssertion, buffer, file ? file : "", line);
}

void XCHG_ReportException(const GLIB_Exception& exception, const char* className, const char* methodName)
{
    if (PDFL_GetCallbackLevel() != 1)
        return;
    if (exception.GetCode() == 1125002)
    {
        char text[256];
        Show(XCHG_LoadResourceString(20027, text, sizeof text));
        return;
    }
    std::string message = GLIB_WideToNarrow(exception.GetMessage());
    char format[256];
    XCHG_LoadResourceString(20024, format, sizeof format);
    char text[512];
    XCHG_FormatResourceText(text, sizeof text, format, "sssd", className ? className : "",
                            methodName ? methodName : "", message.c_str(), exception.GetCode());
    Show(text);
}

void XCHG_ReportOutOfMemory(const char*, const char*)
{
    if (PDFL_GetCallbackLevel() != 1)
        return;
    char text[512];
    Show(XCHG_LoadResourceString(20027, text, sizeof text));
}

void XCHG_ReportSystemException(const char* className, const char* methodName)
{
    char format[256];
    XCHG_LoadResourceString(20026, format, sizeof format);
    char text[512];
    XCHG_FormatResourceText(text, sizeof text, format, "ss", className ? className : "", methodName ? methodName : "");
    Show(text);
}
