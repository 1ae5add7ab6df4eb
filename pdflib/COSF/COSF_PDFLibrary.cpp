#include "COSF/COSF_PDFLibrary.h"

#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "PDFL/PDFL_HostCall.h"

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
std::atomic<int> gInitCount{0};
GLIB_Exception* gPending = nullptr;

constexpr int kUntranslatedHostError = 1127011;
}  // namespace

void COSF_InitPDFLibrary(bool skip)
{
    if (skip)
        return;
    if (gInitCount.fetch_add(1) != 0)
        return;
    PDFL_InitExceptionHandler();
    PDFL_SetHostErrorHandler(&COSF_HostErrorHandler);
    PDFL_SetExceptionMapper(&COSF_ExceptionToHostCode);
}

void COSF_ReleasePDFLibrary() {}

int COSF_MapHostErrorCode(HOST_ErrorCode code)
{
    int system = HOST_ErrorSystem(code);
    int number = HOST_ErrorNumber(code);
    switch (system)
    {
    case 1:
        if (number == 1 || number == 3)
            return 1127005;
        if (number == 4)
            return 1127007;
        if (number == 5)
            return 1127008;
        if (number == 27)
            return 1127003;
        break;
    case 2:
        if (number == 1 || number == 3)
            return 1127005;
        break;
    case 3:
        if (number == 4)
            return 1127004;
        if (number == 29)
            return 1127007;
        if (number >= 39 && number <= 41)
            return 1127003;
        break;
    }
    return kUntranslatedHostError;
}

void COSF_HostErrorHandler(HOST_ErrorCode code, const char* file, int line)
{
    if (code == PDFL_GetOutOfMemoryCode())
        throw GLIB_BadAllocException(0, file, line);
    char text[512] = "";
    PDFL_ASCall4(code, text, sizeof text);
    text[sizeof text - 1] = '\0';
    GLIB_OStringStream composed;
    composed << "PDF Library Error: " << text << " (" << static_cast<int>(code) << ")";
    std::string message = composed.str().substr(0, 511);  // the message holds at most 512 bytes
    // The pending-exception code with nothing stored (its copy could not be
    // made) is reported like any other host code rather than as an empty exception.
    if (code == PDFL_GetPendingExceptionCode() && gPending)
        throw COSF_TakePendingException();
    GLIB_Exception exception(COSF_MapHostErrorCode(code), message, file, line);
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(code));
    exception.SetParameter(0u, number);
    throw exception;
}

HOST_ErrorCode COSF_ExceptionToHostCode(const GLIB_Exception& exception)
{
    COSF_StorePendingException(exception);
    if (exception.GetCode() == kUntranslatedHostError)
    {
        std::wstring parameter = exception.GetParameter(0);
        wchar_t* end = nullptr;
        long value = std::wcstol(parameter.c_str(), &end, 10);
        if (!parameter.empty() && end && *end == L'\0')
            return static_cast<HOST_ErrorCode>(value);
    }
    return PDFL_GetPendingExceptionCode();
}

void COSF_StorePendingException(const GLIB_Exception& exception)
{
    delete gPending;
    gPending = nullptr;
    try
    {
        gPending = GLIB_NEW GLIB_Exception(exception);
    }
    catch (const std::bad_alloc&)
    {
        gPending = nullptr;  // the store stays empty; nothing may leave a mapper
    }
}

GLIB_Exception COSF_TakePendingException()
{
    if (!gPending)
        return GLIB_Exception();
    GLIB_Exception taken(*gPending);
    delete gPending;
    gPending = nullptr;
    return taken;
}

bool COSF_HasPendingException() { return gPending != nullptr; }

void COSF_ResetPDFLibrary()
{
    gInitCount = 0;
    delete gPending;
    gPending = nullptr;
    PDFL_SetHostErrorHandler(nullptr);
    PDFL_ResetExceptionHandler();
}
