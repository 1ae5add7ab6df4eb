// Any bytes as the trap set dialogs' settings dictionary of a preference file
// ("TrapSet": placement, "TrapSetDir", the threshold map under "Thresholds").
// Reading them ends in a usable dialog (a threshold map of at least one
// position, every value within its range) or in a coded error of the object
// layer; anything else aborts. The same text is also read as a threshold
// map array on its own.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzPluginHost.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TRPR/dialogs/TRPR_SimpleTrapSetDialog.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TRPR_TrapSetSettings: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_TRPR_TrapSetSettings");
    return host;
}

bool Coded(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1151 || block == 1158 || block == 1127 || block == 1125;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 32768)
        return 0;
    Host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    TRPR_SimpleTrapSetDialog dialog("TrapSet");
    try
    {
        // A document of its own per input, gone with it.
        const GLOB_Doc doc = GLOB_NewMemoryDoc();
        const GLOB_Object dict = doc.ParseObject(text.c_str(), 0);
        dialog.ReadPlacement(dict);
        TRPR_ThresholdMap::FromArray(dict);
    }
    catch (const GLIB_Exception& e)
    {
        if (!Coded(e))
            Fail(__LINE__);
        return 0;
    }
    const TRPR_ThresholdMap& map = dialog.GetThresholdMap();
    if (map.GetCount() < 1)
        Fail(__LINE__);
    for (std::int32_t position = 1; position <= map.GetCount(); ++position)
    {
        const TRPR_ThresholdMap::Entry& entry = map.GetEntry(position);
        if (!(entry.commonDensityLimit >= 0 && entry.commonDensityLimit <= 10) ||
            !(entry.stepLimit >= 0 && entry.stepLimit <= 1.01))
            Fail(__LINE__);
    }
    return 0;
}
