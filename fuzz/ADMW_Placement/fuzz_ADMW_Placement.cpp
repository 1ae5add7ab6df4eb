// Any bytes as a preference file holding a dialog placement. Restoring ends
// in the object layer's exception (a missing size, a value of another type)
// or in a placement inside the screen area, for a dialog that takes the
// stored size (style 4) and for one that only moves (style 0); the
// arithmetic never overflows. Anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzPluginHost.h"
#include "ADMW/ADMW_ADMDialog.h"
#include "GLIB/GLIB_Exception.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "adm/ADM_Suites.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_ADMW_Placement: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_ADMW_Placement");
    return host;
}

class FuzzDialog : public ADMW_ADMDialog
{
public:
    explicit FuzzDialog(std::int32_t style) : m_Style(style) {}
    std::int32_t Init() override { return 0; }
    void Destroy() override {}
    std::int32_t GetStyle() const override { return m_Style; }
    std::string GetSettingsName() override { return "Placed"; }

private:
    std::int32_t m_Style;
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
    for (std::int32_t style : {kADMFloatingDialogStyle, kADMModalDialogStyle})
    {
        FuzzDialog dialog(style);
        dialog.Create(nullptr, "Placed", 1, style);
        try
        {
            dialog.RestoreSettings(prefs);
        }
        catch (const GLIB_Exception&)
        {
            continue;  // the object layer's missing-key or wrong-type exception
        }
        if (!Inside(dialog.GetLastBounds()))
            Fail(__LINE__);
        // A dialog that takes the stored size shows the placement, unless none was stored.
        const ADM_Rect created{0, 0, 300, 200};
        if (style == kADMFloatingDialogStyle && dialog.GetBoundsRect() != dialog.GetLastBounds() &&
            dialog.GetBoundsRect() != created)
            Fail(__LINE__);
    }
    prefs.Close();
    return 0;
}
