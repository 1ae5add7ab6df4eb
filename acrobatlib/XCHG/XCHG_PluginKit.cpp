#include "XCHG/XCHG_PluginKit.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostTables.h"
#include "XCHG/XCHG_HostTables.h"
#include "XCHG/XCHG_Plugin.h"
#include "win/WIN_Api.h"

#include <cstring>

XCHG_KitState gXCHG_Kit;

#ifndef XCHG_BUILD_VERSION
#define XCHG_BUILD_VERSION "unknown"
#endif

const char* XCHG_FrameworkResourceText()
{
    return "VXRES 1\n"
           "VERSION \"" XCHG_BUILD_VERSION "\"\n"
           "STRING 20020 \"The plug-in %s could not save its preferences file.\"\n"
           "STRING 20021 \"The plug-in %s could not save its preference file %s.\"\n"
           "STRING 20022 \"The plug-in %s failed when using the directory %s for its preference file.\"\n"
           "STRING 20023 \"The plug-in %s discovered a corrupt preference file %s.\"\n"
           "STRING 20024 \"%s::%s caught an exception: %s : code %d\"\n"
           "STRING 20026 \"%s::%s caught a system exception: \"\n"
           "STRING 20027 \"Out of Memory\\n\\nTry to increase the amount of memory\\ndedicated to this program\"\n"
           // The about box: four pictures at the origin, of which one shows, and the version line.
           "DIALOG 20000 0 0 318 195 \"About\"\n"
           "CONTROL 20000 20015 BITMAP 0 0 318 180 \"\"\n"
           "CONTROL 20000 20016 BITMAP 0 0 318 180 \"\"\n"
           "CONTROL 20000 20017 BITMAP 0 0 318 180 \"\"\n"
           "CONTROL 20000 20018 BITMAP 0 0 318 180 \"\"\n"
           "CONTROL 20000 20010 STATIC 7 186 150 9 \"\"\n"
           "BITMAP 20015\n"
           "STRING 20019 \"Ostravel Version\"\n";
}

HOST_Bool XCHG_KitStartup(std::uint32_t hostHandshakeVersion, std::uint32_t* outHandshakeVersion, HOST_Table core,
                          HOST_HandshakeProc* outHandshake, HOST_ExtensionID extension,
                          const std::string& modulePath)
{
    constexpr std::uint32_t kHandshakeVersion = 0x20000;
    std::uint32_t version = hostHandshakeVersion > kHandshakeVersion ? kHandshakeVersion : hostHandshakeVersion;
    if (outHandshakeVersion)
        *outHandshakeVersion = version;
    if (version != kHandshakeVersion || !outHandshake)
        return false;
    if (!PDFL_ImportHostTables(core, extension) || !XCHG_ImportViewerTables(core))
        return false;
    gXCHG_Kit.extension = extension;
    gXCHG_Kit.appWindow = nullptr;  // the stand-in host has no application window
    char fileName[260] = {};
    PDFL_CorCall13(extension, fileName, sizeof fileName);
    std::string resources = XCHG_FrameworkResourceText();
    if (XCHG_PluginResourceText)
        if (const char* own = XCHG_PluginResourceText())
        {
            // The plug-in's items follow the framework's, so they win.
            const char* body = std::strchr(own, '\n');
            resources += body ? body + 1 : "";
        }
    if (gXCHG_Kit.module)
        WIN_UnregisterModule(gXCHG_Kit.module);
    gXCHG_Kit.module = WIN_RegisterModule(fileName, modulePath, resources);
    *outHandshake = &XCHG_PluginEntry;
    return true;
}

void XCHG_ResetKit()
{
    if (gXCHG_Kit.module)
        WIN_UnregisterModule(gXCHG_Kit.module);
    gXCHG_Kit = XCHG_KitState();
    XCHG_ResetHostTables();
}
