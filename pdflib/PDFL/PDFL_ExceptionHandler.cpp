#include "PDFL/PDFL_ExceptionHandler.h"

#include "PDFL/PDFL_ASCalls5.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_GlobalsMessage.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

const char* const PDFL_kOutOfMemoryText =
    "Out of Memory\n\nTry to increase the amount of memory\ndedicated to this program";

namespace
{
constexpr int kOutOfMemoryCode = 1125002;

int gCallbackLevel = 0;
PDFL_OutOfMemoryLogger gOutOfMemoryLogger = nullptr;
PDFL_OutOfMemoryCodeSource gOutOfMemoryCodeSource = nullptr;
PDFL_ExceptionMapper gExceptionMapper = nullptr;
PDFL_ExceptionLogger gExceptionLogger = nullptr;
PDFL_SystemExceptionLogger gSystemExceptionLogger = nullptr;
HOST_ErrorCode gPendingExceptionCode = -1;
HOST_ErrorCode gOutOfMemoryCode = -1;

const char* Text(const char* name) { return name ? name : ""; }
}  // namespace

void PDFL_InitExceptionHandler()
{
    gPendingExceptionCode = PDFL_ASCall5(4, PDFL_kOutOfMemoryText);
    gOutOfMemoryCode = PDFL_ASCall5(4, PDFL_kOutOfMemoryText);
    gOutOfMemoryCodeSource = &PDFL_DefaultOutOfMemoryCodeSource;
    gExceptionMapper = &PDFL_DefaultExceptionMapper;
    if (!gOutOfMemoryLogger)
        gOutOfMemoryLogger = &PDFL_DefaultOutOfMemoryLogger;
    if (!gExceptionLogger)
        gExceptionLogger = &PDFL_DefaultExceptionLogger;
    if (!gSystemExceptionLogger)
        gSystemExceptionLogger = &PDFL_DefaultSystemExceptionLogger;
}

HOST_ErrorCode PDFL_GetPendingExceptionCode() { return gPendingExceptionCode; }
HOST_ErrorCode PDFL_GetOutOfMemoryCode() { return gOutOfMemoryCode; }

void PDFL_SetOutOfMemoryLogger(PDFL_OutOfMemoryLogger logger) { gOutOfMemoryLogger = logger; }
void PDFL_SetExceptionLogger(PDFL_ExceptionLogger logger) { gExceptionLogger = logger; }
void PDFL_SetSystemExceptionLogger(PDFL_SystemExceptionLogger logger) { gSystemExceptionLogger = logger; }

PDFL_ExceptionMapper PDFL_SetExceptionMapper(PDFL_ExceptionMapper mapper)
{
    PDFL_ExceptionMapper previous = gExceptionMapper;
    gExceptionMapper = mapper;
    return previous;
}
PDFL_ExceptionMapper PDFL_GetExceptionMapper() { return gExceptionMapper; }

PDFL_OutOfMemoryCodeSource PDFL_SetOutOfMemoryCodeSource(PDFL_OutOfMemoryCodeSource source)
{
    PDFL_OutOfMemoryCodeSource previous = gOutOfMemoryCodeSource;
    gOutOfMemoryCodeSource = source;
    return previous;
}
PDFL_OutOfMemoryCodeSource PDFL_GetOutOfMemoryCodeSource() { return gOutOfMemoryCodeSource; }

void PDFL_ApplyGlobalsSnapshot(const GLIB_GlobalsMessage& message) { GLIB_Globals::Instance()->ApplySnapshot(message); }

void PDFL_EnterHostCallback() { ++gCallbackLevel; }
int PDFL_LeaveHostCallback() { return --gCallbackLevel; }
int PDFL_GetCallbackLevel() { return gCallbackLevel; }
void PDFL_SetCallbackLevel(int level) { gCallbackLevel = level; }

HOST_ErrorCode PDFL_ExceptionToHostError(const GLIB_Exception& exception, const char* className,
                                         const char* methodName)
{
    if (gExceptionLogger)
        gExceptionLogger(exception, className, methodName);
    PDFL_LeaveHostCallback();
    return gExceptionMapper ? gExceptionMapper(exception) : PDFL_DefaultExceptionMapper(exception);
}

HOST_ErrorCode PDFL_OutOfMemoryToHostError(const char* className, const char* methodName)
{
    if (gOutOfMemoryLogger)
        gOutOfMemoryLogger(className, methodName);
    PDFL_LeaveHostCallback();
    return gOutOfMemoryCodeSource ? gOutOfMemoryCodeSource(className, methodName)
                                  : PDFL_DefaultOutOfMemoryCodeSource(className, methodName);
}

void PDFL_SystemExceptionCaught(const char* className, const char* methodName)
{
    if (gSystemExceptionLogger)
        gSystemExceptionLogger(className, methodName);
    PDFL_LeaveHostCallback();
}

HOST_ErrorCode PDFL_DefaultOutOfMemoryCodeSource(const char*, const char*) { return gOutOfMemoryCode; }

HOST_ErrorCode PDFL_DefaultExceptionMapper(const GLIB_Exception& exception)
{
    return exception.GetCode() == kOutOfMemoryCode ? gPendingExceptionCode : PDFL_kOtherExceptionCode;
}

void PDFL_DefaultOutOfMemoryLogger(const char* className, const char* methodName)
{
    if (gCallbackLevel != 1)
        return;
    GLIB_OStringStream text;
    text << Text(className) << "::" << Text(methodName) << " out of memory: ";
    GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
}

void PDFL_DefaultExceptionLogger(const GLIB_Exception& exception, const char* className, const char* methodName)
{
    if (gCallbackLevel != 1)
        return;
    GLIB_OStringStream text;
    text << Text(className) << "::" << Text(methodName) << " caught an exception: ";
    GLIB_WriteException(text, exception);
    GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
}

void PDFL_DefaultSystemExceptionLogger(const char* className, const char* methodName)
{
    GLIB_OStringStream text;
    text << Text(className) << "::" << Text(methodName) << " caught a system exception: ";
    GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
}

void PDFL_ResetExceptionHandler()
{
    gCallbackLevel = 0;
    gOutOfMemoryLogger = nullptr;
    gOutOfMemoryCodeSource = nullptr;
    gExceptionMapper = nullptr;
    gExceptionLogger = nullptr;
    gSystemExceptionLogger = nullptr;
    gPendingExceptionCode = -1;
    gOutOfMemoryCode = -1;
}
