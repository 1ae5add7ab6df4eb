#pragma once
// A stand-in host with the viewer framework's kit started in the fuzz
// program: one plug-in object ("VAXO_Fuzz", file "FuzzPlug.api" in a private
// folder under $TMPDIR), its report hooks installed, host alerts recorded
// and cleared by each run.

#include "COSF/COSF_PDFLibrary.h"
#include "PDFL/PDFL_HostBinding.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Reports.h"
#include "host/HOST_Session.h"
#include "win/WIN_Script.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

class VX_FuzzPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_Fuzz"; }
};

// Included by one source file of each fuzz program.
XCHG_Plugin* XCHG_CreatePlugin()
{
    static VX_FuzzPlugin plugin;
    return &plugin;
}

struct VX_FuzzPluginHost
{
    HOST_Session session;
    PDFL_HostBinding binding{session, "Fuzz", "FuzzPlug.api"};
    std::string folder;

    explicit VX_FuzzPluginHost(const char* stem)
    {
        const char* tmp = std::getenv("TMPDIR");
        folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-" + std::to_string(::getpid());
        std::string command = "mkdir -p '" + folder + "/appdata'";
        if (std::system(command.c_str()) != 0)
            std::abort();
        WIN_SetAppDataFolder(folder + "/appdata");
        std::uint32_t version = 0;
        HOST_HandshakeProc handshake = nullptr;
        if (!XCHG_KitStartup(0x20000, &version, session.CoreTable(), &handshake, binding.Extension(),
                             folder + "/FuzzPlug.api"))
            std::abort();
        XCHG_CreatePlugin();
        XCHG_InstallReportHooks();
        // The hooks' log handler writes to the debugger window, which this host does not offer.
        WIN_SetMessageBoxSink([](const WIN_MessageBoxRecord&) {});
    }
    ~VX_FuzzPluginHost()
    {
        XCHG_ResetReportHooks();
        XCHG_ResetKit();
        COSF_ResetPDFLibrary();
        std::string command = "rm -rf '" + folder + "'";
        if (std::system(command.c_str()) != 0)
            return;
    }
};
