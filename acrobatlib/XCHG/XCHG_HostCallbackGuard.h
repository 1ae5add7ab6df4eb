#pragma once
// The guard of every host callback of the viewer framework: the host-call
// layer's guard (PDFL_GuardHostCallback) under the framework's name, with
// boolean answers carried to the host as 16-bit values.
//
//   return XCHG_HostCallbackGuard("XCHG_Plugin", "PrivateUnload", [&] { return DoUnload(); });
//
// Depth in, work, depth out. A GLIB_Exception or an allocation failure is
// reported (the report shows only at depth 1) and raised to the host as its
// host error; any other exception is reported and raised as host error
// 0x40000001. Nothing crosses into the host as an exception.

#include "PDFL/PDFL_HostCallbackGuard.h"
#include "host/HOST_Types.h"

#include <type_traits>

template <class Work>
auto XCHG_HostCallbackGuard(const char* className, const char* methodName, Work&& work)
{
    using R = std::invoke_result_t<Work&>;
    if constexpr (std::is_same_v<R, bool>)
        return PDFL_GuardHostCallback(className, methodName,
                                      [&]() -> HOST_Bool { return work() ? HOST_Bool(1) : HOST_Bool(0); });
    else
        return PDFL_GuardHostCallback(className, methodName, work);
}
