#pragma once
// The raise of the stand-in host. A host error travels as a C++ exception of
// the host's own, private type and is caught by the code that pushed the
// innermost host error frame (see HOST_ErrorFrame). Code between the raise and
// that frame must let it pass: a catch-all block that is not a frame holder
// asks HOST_IsRaiseInFlight and rethrows when it answers true.

#include "host/HOST_Types.h"

// Raises a host error: the same as core entry 1. The frames keep where it
// was raised (the caller's source position) and, when it is raised while an
// exception is handled, that exception's text (qpdf's account of a damaged
// file): a front end shows them with the error.
[[noreturn]] void HOST_RaiseError(HOST_ErrorCode code, const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE());
// Raises HOST_kErrUnsupported for a table entry that the stand-in does not serve.
[[noreturn]] void HOST_RaiseUnsupported(int entry);
// Inside a catch block: true when the exception being handled is a host raise.
bool HOST_IsRaiseInFlight();
