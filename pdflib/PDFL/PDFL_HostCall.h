#pragma once
// The one pattern by which the system calls a host table entry.
//
// Without an installed host-error handler the entry is called directly and a
// host raise goes its own way, to the nearest host frame outside. With one, the
// call runs under a host error frame that lives in the caller's stack frame: a
// raise comes back here (the frame is marked raised), the frame is popped, the
// error code read and handed with the wrapper's source position to the handler,
// which throws. An exception thrown by a system callback that the host ran
// during the call leaves unchanged, after the frame is popped. Every exit pops
// the frame exactly once.

#include "PDFL/PDFL_HostTables.h"
#include "host/HOST_CoreEntries.h"
#include "host/HOST_Types.h"

#include <type_traits>

// Receives a raised host error code with the wrapper's source file and line;
// expected to throw.
using PDFL_HostErrorHandler = void (*)(HOST_ErrorCode code, const char* file, int line);

extern PDFL_HostErrorHandler gPDFL_HostErrorHandler;

// Installs the handler and returns the one it replaces.
PDFL_HostErrorHandler PDFL_SetHostErrorHandler(PDFL_HostErrorHandler handler);
inline PDFL_HostErrorHandler PDFL_GetHostErrorHandler() { return gPDFL_HostErrorHandler; }

// Throws the consistency-failure exception for a table or entry that is not there.
[[noreturn]] void PDFL_MissingHostEntry(int entry, const char* file, int line);

template <class R, class... P>
R iPDFL_CallUnderFrame(PDFL_HostErrorHandler handler, R (*proc)(P...), const char* file, int line,
                       std::type_identity_t<P>... args)
{
    HOST_Table core = gPDFL_HostTables.core;
    HOST_ErrorFrame frame;
    reinterpret_cast<HOST_CoreEntry<2>::Proc>(core[2])(&frame);
    try
    {
        if constexpr (std::is_void_v<R>)
        {
            proc(args...);
            reinterpret_cast<HOST_CoreEntry<3>::Proc>(core[3])();
            return;
        }
        else
        {
            R result = proc(args...);
            reinterpret_cast<HOST_CoreEntry<3>::Proc>(core[3])();
            return result;
        }
    }
    catch (...)
    {
        reinterpret_cast<HOST_CoreEntry<3>::Proc>(core[3])();
        if (!frame.raised)
            throw;
    }
    // The host raised: the raise has been caught and its exception object is gone.
    HOST_ErrorCode code = reinterpret_cast<HOST_CoreEntry<4>::Proc>(core[4])();
    handler(code, file, line);
    if constexpr (!std::is_void_v<R>)
        return R{};  // only reached when a handler returns; the host call gave no result
}

// Calls entry Entry::kIndex of the table with the arguments; Entry is one of the
// generated HOST_<Table>Entry<N> types, which give the entry's own signature.
template <class Entry, class... A>
inline typename Entry::Result PDFL_HostCall(HOST_Table table, const char* file, int line, A&&... args)
{
    if (!table || !table[Entry::kIndex])
        PDFL_MissingHostEntry(Entry::kIndex, file, line);
    auto proc = reinterpret_cast<typename Entry::Proc>(table[Entry::kIndex]);
    PDFL_HostErrorHandler handler = PDFL_GetHostErrorHandler();
    if (!handler)
        return proc(static_cast<A&&>(args)...);
    return iPDFL_CallUnderFrame(handler, proc, file, line, static_cast<A&&>(args)...);
}
