#pragma once
// Reports of the viewer framework. The plug-ins have no console: reports
// become host alerts and log lines, log messages of the foundation go to the
// host's debugger window and the debug file, failed assertions become an
// alert and an exception, and the host-callback guard shows one alert per
// failure with the failing class and callback (only the outermost callback's
// exception report is shown; reports of other exceptions at every depth).

#include "GLIB/GLIB_DerivedException.h"

struct Tag_XCHG_Exception
{
};
using XCHG_Exception = GLIB_DerivedException<Tag_XCHG_Exception>;

// Codes of the framework's exceptions.
constexpr int XCHG_kErrAssertion = 1155001;
constexpr int XCHG_kErrPreferenceFolder = 1155002;

// Report kinds, also the icon kinds of host alerts.
constexpr int XCHG_kReportError = 1;
constexpr int XCHG_kReportWarning = 2;
constexpr int XCHG_kReportNote = 3;

using XCHG_AlertCallback = void (*)(int kind, const char* text, bool beep);

// Shows the report (the alert callback, or a message box "XCHG_Alert" without
// one) and logs it: kind 1 ERROR, 2 WARNING, 3 INFO, others DEBUG.
void XCHG_ReportError(int kind, const char* text, bool beep);
void XCHG_ReportInfo(const char* text, bool beep);
XCHG_AlertCallback XCHG_SetAlertCallback(XCHG_AlertCallback callback);

// Installs the log handler, the assertion handler, the host alert as alert
// callback and the guard's three loggers.
void XCHG_InstallReportHooks();

// The hooks.
void XCHG_HostAlert(int kind, const char* text, bool beep);
void XCHG_LogToDebugOutput(unsigned level, const wchar_t* text, const char* file, int line);
// Reports the failed assertion and throws XCHG_Exception 1155001.
void XCHG_AssertionFailed(const wchar_t* expression, const char* file, int line);
void XCHG_ReportException(const GLIB_Exception& exception, const char* className, const char* methodName);
void XCHG_ReportOutOfMemory(const char* className, const char* methodName);
void XCHG_ReportSystemException(const char* className, const char* methodName);

// Puts the alert callback back to none and the foundation's and the guard's
// hooks to their defaults (tests).
void XCHG_ResetReportHooks();
