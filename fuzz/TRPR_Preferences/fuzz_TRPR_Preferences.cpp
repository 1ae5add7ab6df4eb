// Any bytes as the trapping plug-in's "TrapperPrefs" preference file. The
// start-up steps, every accessor of the user dictionary, the warning dialog's
// remembered answers and the end-of-mode step either work or end in the
// object layer's exception (an entry of the wrong kind); the tool order is
// always a permutation of the three trapper tools. Anything else aborts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzPluginHost.h"
#include "GLIB/GLIB_Exception.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "adm/ADM_Model.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TRPR_Preferences: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_TRPR_Preferences");
    return host;
}

// Runs one step; the object layer's exception for a value of the wrong kind is an answer.
template <class Step>
void Try(Step step)
{
    try
    {
        step();
    }
    catch (const GLIB_Exception&)
    {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 32768)
        return 0;
    VX_FuzzPluginHost& host = Host();
    const std::string path = host.folder + "/appdata/TrapperPrefs.pref";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        if (size > 0)  // the empty input comes as a null pointer
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    else
        return 0;
    ADM_ResetModel();
    TRPR_SetWarningPrefs(GLOB_Object());
    XCHG_PluginPreferences prefs;
    try
    {
        prefs.Load(nullptr, TRPR_kTrapperPrefs);
    }
    catch (const GLIB_Exception&)
    {
        return 0;
    }

    Try([&] {
        const std::array<std::uint32_t, 3> order = TRPR_TrapperToolOrder(prefs);
        std::array<std::uint32_t, 3> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != std::array<std::uint32_t, 3>{1, 2, 4})
            Fail(__LINE__);
    });
    Try([&] { TRPR_PrepareUserPrefsAtStart(prefs); });
    Try([&] {
        const GLOB_Object user = TRPR_GetUserPrefDict(prefs);
        Try([&] { TRPR_GetHighlightsColorPref(user); });
        Try([&] { TRPR_GetSelectedObjectColorPref(user); });
        Try([&] { TRPR_GetSelectedTrapColorPref(user); });
        Try([&] { TRPR_GetSelectedBoundaryColorPref(user); });
        Try([&] {
            const std::int32_t units = TRPR_GetUnitsPref(user);
            if (units < -1 || units > 2)
                Fail(__LINE__);
        });
        Try([&] { TRPR_GetDefaultTrapSetPref(user); });
        Try([&] { TRPR_HasDisabledWarningsPref(user); });
        Try([&] { TRPR_ApplyUnitsPref(user); });
        // Remembered answers; a warning that is not remembered shows and is
        // cancelled by the dialog manager's default.
        for (std::int32_t id = 0; id < 4; ++id)
            Try([&] { TRPR_WarningDialog().ShowWarning(id); });
    });
    Try([&] { TRPR_StoreUserPrefsAtModeEnd(prefs); });
    TRPR_SetWarningPrefs(GLOB_Object());
    return 0;
}
