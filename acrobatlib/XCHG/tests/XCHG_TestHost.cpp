#include "XCHG_TestHost.h"

#include "XCHG/XCHG_DebugOutput.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Reports.h"
#include "win/WIN_Script.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

std::function<XCHG_Plugin*()> gXCHG_TestFactory;

XCHG_Plugin* XCHG_CreatePlugin() { return gXCHG_TestFactory ? gXCHG_TestFactory() : nullptr; }

namespace
{
std::string gModulePath;
}

HOST_Bool XCHG_TestPlugInMain(std::uint32_t hostHandshakeVersion, std::uint32_t* outHandshakeVersion,
                              HOST_Table core, HOST_HandshakeProc* outHandshake, HOST_ExtensionID extension, void*)
{
    return XCHG_KitStartup(hostHandshakeVersion, outHandshakeVersion, core, outHandshake, extension, gModulePath);
}

XCHG_TestHost::XCHG_TestHost(const std::string& resources)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/xchg-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    gModulePath = folder + "/TestPlug.api";
    WIN_SetAppDataFolder(folder + "/appdata");
    std::uint32_t version = 0;
    HOST_HandshakeProc handshake = nullptr;
    XCHG_TestPlugInMain(0x20000, &version, session.CoreTable(), &handshake, binding.Extension(), nullptr);
    if (!resources.empty())
    {
        // The module again, with the test's resources after the framework's.
        XCHG_ResetKit();
        extern const char* gXCHG_TestExtraResources;
        gXCHG_TestExtraResources = resources.c_str();
        XCHG_TestPlugInMain(0x20000, &version, session.CoreTable(), &handshake, binding.Extension(), nullptr);
        gXCHG_TestExtraResources = nullptr;
    }
}

XCHG_TestHost::~XCHG_TestHost()
{
    gXCHG_TestFactory = nullptr;
    XCHG_GetLocaleLibrary().Clear();
    XCHG_ResetReportHooks();
    XCHG_ResetDebugOutput();
    XCHG_ResetKit();
    WIN_Reset();
    COSF_ResetPDFLibrary();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::vector<std::string> XCHG_TestHost::AlertTexts() const
{
    std::vector<std::string> texts;
    for (const auto& alert : const_cast<HOST_Session&>(session).Viewer().Alerts())
        texts.push_back(alert.text);
    return texts;
}

// The test program's own resources, after the framework's (XCHG_PluginKit.h).
const char* gXCHG_TestExtraResources = nullptr;
extern "C" const char* XCHG_PluginResourceText() { return gXCHG_TestExtraResources; }
