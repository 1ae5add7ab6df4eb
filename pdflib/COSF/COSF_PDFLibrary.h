#pragma once
// The PDF object layer's binding to the host: the once-per-process set-up, the
// host-error handler that turns host codes into exceptions, and the exception
// mapper that sends exceptions caught in host callbacks back through the host
// as a pending exception.

#include "host/HOST_Types.h"

class GLIB_Exception;

// The first call with skip false installs the bridge (PDFL_InitExceptionHandler),
// then COSF_HostErrorHandler and COSF_ExceptionToHostCode; every later call, and
// every call with skip true, does nothing.
void COSF_InitPDFLibrary(bool skip);
// The binding is never undone: does nothing.
void COSF_ReleasePDFLibrary();

// Never returns. The out-of-memory code becomes an allocation failure, the
// pending-exception code the stored pending exception, every other code a
// GLIB_Exception of block 1127 whose parameter 0 is the host code.
[[noreturn]] void COSF_HostErrorHandler(HOST_ErrorCode code, const char* file, int line);

// Stores the exception as pending and returns the pending-exception code; for
// 1127011 (an untranslated host error) returns the host code it carries.
HOST_ErrorCode COSF_ExceptionToHostCode(const GLIB_Exception& exception);

// Replaces the stored pending exception with a copy; stays empty when memory
// for the copy cannot be had.
void COSF_StorePendingException(const GLIB_Exception& exception);
// The stored pending exception, after which the store is empty; an empty
// exception when none is stored.
GLIB_Exception COSF_TakePendingException();
bool COSF_HasPendingException();

// The 1127xxx code for a host error code.
int COSF_MapHostErrorCode(HOST_ErrorCode code);

// Forgets the set-up and the pending exception (tests; also resets the bridge).
void COSF_ResetPDFLibrary();
