#include "PFLC/PFLC_LocatorMenuItemObj.h"

#include "PFLC/PFLC_Plugin.h"
#include "XCHG/XCHG_AVCalls5.h"

bool PFLC_LocatorMenuItemObj::IsMarked()
{
    PFLC_Plugin* plugin = PFLC_GetPlugin();
    return OnComputeEnabled() && plugin != nullptr && plugin->IsLocatorOn();
}

void PFLC_LocatorMenuItemObj::Execute()
{
    PFLC_Plugin* plugin = PFLC_GetPlugin();
    if (plugin == nullptr) {
        return;
    }
    const bool wasOn = IsMarked();
    plugin->SetLocatorOn(!wasOn);
    if (wasOn) {
        XCHG_AVCall5(" Vaxo Flawscout has been disabled. To enable it, check menu entry again. ");
        XCHG_AVCall21(XCHG_AVCall20(), 1);
        plugin->ResetLocatorTool();
    }
}
