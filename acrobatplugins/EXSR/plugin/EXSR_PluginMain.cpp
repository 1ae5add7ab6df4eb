// The plug-in library's own part: its one plug-in object and its resources.
#include "EXSR/EXSR_Plugin.h"
#include "EXSR/EXSR_Resources.h"

extern "C" const char* XCHG_PluginResourceText() { return EXSR_ResourceText(); }

XCHG_Plugin* XCHG_CreatePlugin()
{
    static EXSR_Plugin plugin;
    return &plugin;
}
