#pragma once
// VX_ReadThroughHost: runs 'work' as a guarded callback from inside the host,
// for the test programs of modules that link PDFL. Support entry 42 makes a
// procedure-fed stream whose procedure is PDFL_GuardHostCallback around
// 'work' (named className::Read); entry 43 reads through it, so whatever
// 'work' throws travels through the guard and the host back to the caller.
// Calls may nest: the outer call's work and name are restored on the way
// out. The stream is closed through entry 45 on every path.

#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"

#include <cstdint>
#include <functional>

inline std::int32_t VX_ReadThroughHost(const char* className, std::function<std::int32_t()> work)
{
    // The procedure is a plain function pointer: it finds the work and the
    // name of the innermost call through these.
    static std::function<std::int32_t()>* current;
    static const char* currentClass;
    std::function<std::int32_t()>* outer = current;
    const char* outerClass = currentClass;
    current = &work;
    currentClass = className;
    HOST_Stream stream = PDFL_ASCall42(
        +[](char*, HOST_Size, void*) -> std::int32_t {
            return PDFL_GuardHostCallback(currentClass, "Read", [] { return (*current)(); });
        },
        nullptr);
    char buffer[4];
    std::int32_t got = 0;
    try
    {
        got = PDFL_ASCall43(buffer, 1, sizeof buffer, stream);
    }
    catch (...)
    {
        current = outer;
        currentClass = outerClass;
        PDFL_ASCall45(stream);
        throw;
    }
    current = outer;
    currentClass = outerClass;
    PDFL_ASCall45(stream);
    return got;
}
