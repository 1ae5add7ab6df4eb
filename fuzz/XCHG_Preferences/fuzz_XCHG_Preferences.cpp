// Any bytes as a preference file. Loading ends in a bound section that is a
// dictionary, or in a coded error of the object layer or the framework;
// saving and loading again keeps the section's keys. Anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzPluginHost.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"
#include "XCHG/XCHG_PluginPreferences.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_XCHG_Preferences: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_XCHG_Preferences");
    return host;
}

bool Coded(const GLIB_Exception& e)
{
    int block = e.GetCode() / 1000;
    return block == 1127 || block == 1151 || block == 1155 || block == 1125 || block == 1200;
}

// Loads the store; false when it ended in a coded error.
bool Load(XCHG_PluginPreferences& prefs)
{
    try
    {
        prefs.Load("<< /FuzzDefault 7 /Dialogs << /PosX 1 >> >>", "Store");
    }
    catch (const GLIB_Exception& e)
    {
        if (!Coded(e))
            Fail(__LINE__);
        return false;
    }
    if (prefs.GetSection().GetType() != GLOB_TypeDict)
        Fail(__LINE__);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 32768)
        return 0;
    VX_FuzzPluginHost& host = Host();
    std::string path = host.folder + "/appdata/Store.pref";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    else
        return 0;
    host.session.Viewer().ClearAlerts();
    XCHG_PluginPreferences prefs;
    if (!Load(prefs))
        return 0;
    // At most one message (the corrupt-file one) per load.
    if (host.session.Viewer().Alerts().size() > 1)
        Fail(__LINE__);
    if (!prefs.GetSection().KnownPath("FuzzDefault"))
        Fail(__LINE__);
    try
    {
        prefs.GetOr("/Dialogs/PosX", prefs.GetDoc().NewInteger(0));
        prefs.SetInteger("Counter", 1);
        prefs.Save();
    }
    catch (const GLIB_Exception& e)
    {
        if (!Coded(e))
            Fail(__LINE__);
        return 0;
    }
    prefs.Close();
    // What was saved loads again without a message, with the same keys.
    host.session.Viewer().ClearAlerts();
    XCHG_PluginPreferences again;
    if (!Load(again))
        Fail(__LINE__);
    if (!again.GetSection().KnownPath("Counter") || !host.session.Viewer().Alerts().empty())
        Fail(__LINE__);
    again.Close();
    return 0;
}
