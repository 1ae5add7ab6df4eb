#include "EXVE/EXVE_AcceleratorButtonObj.h"

#include "EXVE/EXVE_Plugin.h"

bool EXVE_AcceleratorButtonObj::IsMarked()
{
    EXVE_Plugin* plugin = EXVE_Plugin::Get();
    return OnComputeEnabled() && plugin && plugin->GetUseViewAlternates();
}

void EXVE_AcceleratorButtonObj::Execute()
{
    if (EXVE_Plugin* plugin = EXVE_Plugin::Get())
        plugin->ToggleUseViewAlternates();
}
