#include "EXVE/EXVE_AcceleratorMenuItemObj.h"

#include "EXVE/EXVE_Plugin.h"

bool EXVE_AcceleratorMenuItemObj::IsMarked()
{
    EXVE_Plugin* plugin = EXVE_Plugin::Get();
    return OnComputeEnabled() && plugin && plugin->GetUseViewAlternates();
}

void EXVE_AcceleratorMenuItemObj::Execute()
{
    if (EXVE_Plugin* plugin = EXVE_Plugin::Get())
        plugin->ToggleUseViewAlternates();
}
