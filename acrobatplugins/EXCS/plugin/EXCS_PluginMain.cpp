// The Ruzuzazezod library's plug-in object and its built-in resources.
#include "EXCS/EXCS_Plugin.h"

extern "C" const char* XCHG_PluginResourceText() { return EXCS_ResourceText(); }

XCHG_Plugin* XCHG_CreatePlugin()
{
    static EXCS_Plugin plugin;
    return &plugin;
}
