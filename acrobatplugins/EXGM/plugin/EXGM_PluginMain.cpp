// The plug-in library's own part: its one plug-in object and its resources.
#include "EXGM/EXGM_Plugin.h"
#include "EXGM/EXGM_Resources.h"

extern "C" const char* XCHG_PluginResourceText() { return EXGM_ResourceText(); }

XCHG_Plugin* XCHG_CreatePlugin()
{
    static EXGM_Plugin plugin;
    return &plugin;
}
