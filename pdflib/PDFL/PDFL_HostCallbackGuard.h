#pragma once
// The guard around every callback from the host.
//
//   return PDFL_GuardHostCallback("XCHG_Plugin", "ExportHFTs", [&] { return DoExport(); });
//
// It raises the callback level, runs the work and lowers the level again. No
// exception leaves it into the host: a GLIB_Exception, an allocation failure or
// any other exception is reported through the bridge (which lowers the level),
// turned into a host error code and raised to the host (core entry 1), so that
// the wrapper through which the system called the host turns it back into an
// exception. A host raise from inside the work (a host call made without a
// frame) passes on unchanged, after the level is lowered.

#include "PDFL/PDFL_ExceptionHandler.h"
#include "PDFL/PDFL_HostTables.h"
#include "host/HOST_CoreEntries.h"
#include "host/HOST_Raise.h"

#include "GLIB/GLIB_Exception.h"

#include <exception>
#include <new>
#include <type_traits>

// Raises the code to the host: core entry 1, which does not return.
[[noreturn]] inline void PDFL_RaiseHostError(HOST_ErrorCode code)
{
    reinterpret_cast<HOST_CoreEntry<1>::Proc>(gPDFL_HostTables.core[1])(code);
    std::terminate();  // a host whose raise returns cannot be continued
}

// Inside the catch block of a guard: the host error code for the exception
// being handled, reported and with the level lowered once. Rethrows a host
// raise. Never throws anything else.
HOST_ErrorCode PDFL_CurrentExceptionToHostError(const char* className, const char* methodName);

template <class Work>
auto PDFL_GuardHostCallback(const char* className, const char* methodName, Work&& work)
{
    using R = std::invoke_result_t<Work&>;
    PDFL_EnterHostCallback();
    HOST_ErrorCode code;
    try
    {
        if constexpr (std::is_void_v<R>)
        {
            work();
            PDFL_LeaveHostCallback();
            return;
        }
        else
        {
            R result = work();
            PDFL_LeaveHostCallback();
            return result;
        }
    }
    catch (...)
    {
        code = PDFL_CurrentExceptionToHostError(className, methodName);
    }
    PDFL_RaiseHostError(code);
}
