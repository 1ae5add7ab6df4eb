#pragma once
// The bridge for errors between the host and the system.
//
// Host to system: wrappers hand raised host codes to the installed host-error
// handler (PDFL_HostCall.h). System to host: every callback from the host counts
// itself in and out of the callback level; when its work throws, its catch
// blocks turn the exception into a host error code here (which also reports it
// and lowers the level) and raise that code to the host. Two codes are
// registered with the host for the way back: the pending-exception code and
// the out-of-memory code.

#include "host/HOST_Types.h"

class GLIB_Exception;
class GLIB_GlobalsMessage;

using PDFL_OutOfMemoryLogger = void (*)(const char* className, const char* methodName);
using PDFL_OutOfMemoryCodeSource = HOST_ErrorCode (*)(const char* className, const char* methodName);
using PDFL_ExceptionMapper = HOST_ErrorCode (*)(const GLIB_Exception& exception);
using PDFL_ExceptionLogger = void (*)(const GLIB_Exception& exception, const char* className, const char* methodName);
using PDFL_SystemExceptionLogger = void (*)(const char* className, const char* methodName);

// The text registered with the host for both codes.
extern const char* const PDFL_kOutOfMemoryText;
// The code the default mapper returns for every exception but out-of-memory.
constexpr HOST_ErrorCode PDFL_kOtherExceptionCode = 0x40000001;

// Registers the two codes with the host (support entry 5) and installs the
// default code source and mapper. The three report loggers get their defaults
// only where none is installed, so loggers installed earlier (the viewer
// framework's, which show the failure to the user) stay in place.
void PDFL_InitExceptionHandler();
HOST_ErrorCode PDFL_GetPendingExceptionCode();
HOST_ErrorCode PDFL_GetOutOfMemoryCode();

void PDFL_SetOutOfMemoryLogger(PDFL_OutOfMemoryLogger logger);
void PDFL_SetExceptionLogger(PDFL_ExceptionLogger logger);
void PDFL_SetSystemExceptionLogger(PDFL_SystemExceptionLogger logger);
PDFL_ExceptionMapper PDFL_SetExceptionMapper(PDFL_ExceptionMapper mapper);
PDFL_ExceptionMapper PDFL_GetExceptionMapper();
PDFL_OutOfMemoryCodeSource PDFL_SetOutOfMemoryCodeSource(PDFL_OutOfMemoryCodeSource source);
PDFL_OutOfMemoryCodeSource PDFL_GetOutOfMemoryCodeSource();

// Hands a snapshot of the process globals to this deliverable's globals.
void PDFL_ApplyGlobalsSnapshot(const GLIB_GlobalsMessage& message);

// Callback nesting; level 1 is the outermost callback from the host.
void PDFL_EnterHostCallback();
int PDFL_LeaveHostCallback();
int PDFL_GetCallbackLevel();
void PDFL_SetCallbackLevel(int level);

// For the catch blocks of callback guards; each reports and lowers the level once.
HOST_ErrorCode PDFL_ExceptionToHostError(const GLIB_Exception& exception, const char* className,
                                         const char* methodName);
HOST_ErrorCode PDFL_OutOfMemoryToHostError(const char* className, const char* methodName);
void PDFL_SystemExceptionCaught(const char* className, const char* methodName);

// The defaults.
HOST_ErrorCode PDFL_DefaultOutOfMemoryCodeSource(const char* className, const char* methodName);
HOST_ErrorCode PDFL_DefaultExceptionMapper(const GLIB_Exception& exception);
void PDFL_DefaultOutOfMemoryLogger(const char* className, const char* methodName);
void PDFL_DefaultExceptionLogger(const GLIB_Exception& exception, const char* className, const char* methodName);
void PDFL_DefaultSystemExceptionLogger(const char* className, const char* methodName);

// Puts every slot, the level and the codes back to their load-time state (tests).
void PDFL_ResetExceptionHandler();
