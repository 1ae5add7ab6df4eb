// Any bytes as the screen information file (parsed from memory). The read
// answers true or false, or passes on an exception of the XML library; the
// tables it leaves behind are consistent: every screen system is valid and
// has at least the five colorant slots. Anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GLIB/GLIB_Log.h"
#include "TSIF/TSIF_Read.h"
#include "TSIF/TSIF_ScreeningTables.h"

#include <xercesc/util/XMLException.hpp>

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TSIF_Read: unexpected outcome at line %d\n", line);
    std::abort();
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static bool quiet = (GLIB_SetLogHandler(&Quiet), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    bool invalid = false;
    bool ok = false;
    try
    {
        ok = TSIF_ReadScreeningDefinitionsFromText(text, invalid);
    }
    catch (const xercesc::XMLException&)
    {
        return 0;
    }
    if (ok != (TSIF_GetScreenSystemCount() > 0 || TSIF_GetCalibrationCount() > 0))
        Fail(__LINE__);
    for (int32_t i = 0; i < TSIF_GetScreenSystemCount(); ++i)
    {
        TSIF_ScreenSystem system;
        TSIF_GetScreenSystem(system, i);
        if (!system.IsValid() || system.GetColorants().size() < 5 || system.GetScreenType() < 0 ||
            system.GetScreenType() > 2)
            Fail(__LINE__);
        TSIF_FindColorantIndex(i, "Cyan");
    }
    return 0;
}
