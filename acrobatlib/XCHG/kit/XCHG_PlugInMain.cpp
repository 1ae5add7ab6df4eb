// The exported entry of a plug-in library: the host's loader looks it up by
// name and calls it first.
#include "XCHG/XCHG_PluginKit.h"

#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) HOST_Bool PlugInMain(std::uint32_t hostHandshakeVersion,
                                                                       std::uint32_t* outHandshakeVersion,
                                                                       HOST_Table core,
                                                                       HOST_HandshakeProc* outHandshake,
                                                                       HOST_ExtensionID extension, void*)
{
    // The library's own path, as the module's file name.
    Dl_info info{};
    std::string path;
    if (dladdr(reinterpret_cast<void*>(&PlugInMain), &info) && info.dli_fname)
        path = info.dli_fname;
    return XCHG_KitStartup(hostHandshakeVersion, outHandshakeVersion, core, outHandshake, extension, path);
}
