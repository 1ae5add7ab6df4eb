// The entry side of the Trapwright plug-in library: the accessor that builds
// the one plug-in object on first use, and the library's built-in resources.
#include "TRPR/core/TRPR_Plugin.h"
#include "TRPR/resources/TRPR_Resources.h"
#include "XCHG/XCHG_PluginKit.h"

XCHG_Plugin* XCHG_GetPluginObject()
{
    // Built during the host's handshake, after the entry point recorded the
    // module; destroyed at process exit.
    static TRPR_Plugin plugin;
    return &plugin;
}

XCHG_Plugin* XCHG_CreatePlugin() { return XCHG_GetPluginObject(); }

extern "C" const char* XCHG_PluginResourceText() { return TRPR_GetResourceText(); }
