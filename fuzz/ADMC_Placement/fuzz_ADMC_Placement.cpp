// Any bytes as a preference file holding a dialog placement, restored by the
// later revision's dialog base while the dialog manager creates the dialog.
// Restoring ends in the object layer's exception (a missing size, a value of
// another type) or in a placement: a resizable dialog (style 4) then lies
// inside the screen area of its position, a fixed one (style 0) keeps its
// size. Anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzPluginHost.h"
#include "ADMC/ADMC_DialogBase.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/preferences/GLOB_PreferencesDoc.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "adm/ADM_Suites.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_ADMC_Placement: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_ADMC_Placement");
    return host;
}

class PlacedDialog : public ADMC_DialogBase
{
public:
    PlacedDialog(std::int32_t style, GLOB_PreferencesDoc* section) : ADMC_DialogBase(style, section) {}
    std::int32_t Init() override { return 0; }
    std::string GetSettingsName() override { return "Placed"; }
    ADMDialogRef Make()
    {
        SetProcFlags(kForwardNotifications | kDestroyProc);
        return ADM_DialogCreate(nullptr, "Placed", 1, GetStyle(), &InitProc, static_cast<ADMC_DialogBase*>(this));
    }
};

constexpr ADM_Rect kArea{0, 0, 1024, 768};

bool Inside(const ADM_Rect& r)
{
    return r.left >= kArea.left && r.right <= kArea.right && r.top >= kArea.top && r.bottom <= kArea.bottom &&
           r.left <= r.right && r.top <= r.bottom;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 32768)
        return 0;
    VX_FuzzPluginHost& host = Host();
    std::string path = host.folder + "/appdata/Placement.pref";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        if (size > 0)  // the empty input comes as a null pointer
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    else
        return 0;
    ADM_ResetModel();
    ADM_GetModel().screens = {kArea};
    ADM_GetModel().AddDialogResource(1, ADM_DialogTemplate{300, 200, 200, 150, {}});
    XCHG_PluginPreferences prefs;
    try
    {
        prefs.Load(nullptr, "Placement");
    }
    catch (const GLIB_Exception&)
    {
        return 0;
    }
    GLOB_PreferencesDoc section;
    try
    {
        section.Bind(prefs.GetDoc(), "VAXO_Fuzz", nullptr, 0);
    }
    catch (const GLIB_Exception&)
    {
        prefs.Close();
        return 0;
    }
    for (std::int32_t style : {4, 0})
    {
        PlacedDialog dialog(style, &section);
        try
        {
            dialog.Make();
        }
        catch (const GLIB_Exception&)
        {
            continue;  // the object layer's missing-key or wrong-type exception
        }
        const ADM_Rect bounds = dialog.GetBoundsRect();
        if (style == 4 && !Inside(bounds))
            Fail(__LINE__);
        if (style == 0 && (bounds.Width() != 300 || bounds.Height() != 200))
            Fail(__LINE__);
        dialog.DestroyDialog();
    }
    prefs.Close();
    return 0;
}
