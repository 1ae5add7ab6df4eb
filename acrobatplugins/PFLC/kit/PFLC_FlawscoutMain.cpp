// The Flawscout plug-in library: its one plug-in object and its resources.
#include "PFLC/PFLC_Plugin.h"
#include "PFLC/PFLC_Resources.h"
#include "XCHG/XCHG_PluginKit.h"

XCHG_Plugin* XCHG_CreatePlugin()
{
    static PFLC_Plugin plugin;
    return &plugin;
}

extern "C" const char* XCHG_PluginResourceText() { return PFLC_ResourceText(); }
