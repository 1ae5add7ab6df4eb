#include "XCHG/XCHG_Plugin.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_HostTables.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Reports.h"

#include <cstdio>

namespace
{
XCHG_Plugin* gPlugin = nullptr;

// A host error alert with one "OK" button and a beep.
void ErrorAlert(const char* text) { XCHG_AVCall4(1, text, "OK", nullptr, nullptr, 1); }

HOST_Callback MakeHostCallback(HOST_Proc procedure)
{
    return PDFL_CorCall8(gXCHG_Kit.extension, procedure);
}

// The notification handlers as host procedures, made once and never destroyed,
// so that unregistering passes the same values as registering.
HOST_Callback FinishCallback()
{
    static HOST_Callback callback =
        MakeHostCallback(reinterpret_cast<HOST_Proc>(&XCHG_Plugin::PrivateInitializeFinished));
    return callback;
}

HOST_Callback QuitCallback()
{
    static HOST_Callback callback = MakeHostCallback(reinterpret_cast<HOST_Proc>(&XCHG_Plugin::PrivateAppWillQuit));
    return callback;
}
}  // namespace

XCHG_Plugin* XCHG_GetPlugin() { return gPlugin; }

XCHG_Plugin::XCHG_Plugin()
{
    if (gPlugin)
    {
        ErrorAlert("You must only define one object derived from XCHG_Plugin");
        return;
    }
    gPlugin = this;
}

XCHG_Plugin::~XCHG_Plugin() { gPlugin = nullptr; }

bool XCHG_Plugin::ExportOwnHFTs() { return true; }
std::int32_t XCHG_Plugin::GetMinimumHostVersion() { return 0x50000; }
bool XCHG_Plugin::PreInitialize() { return true; }
bool XCHG_Plugin::ImportReplaceAndRegister() { return true; }
bool XCHG_Plugin::Initialize() { return true; }
void XCHG_Plugin::InitializeFinished() {}
void XCHG_Plugin::AppWillQuit() {}
bool XCHG_Plugin::Unload() { return true; }
XCHG_PluginPreferences* XCHG_Plugin::GetPreferences() { return nullptr; }

bool XCHG_Plugin::Handshake(std::uint32_t handshakeVersion, HOST_HandshakeRecord* record)
{
    if (handshakeVersion != 0x20000 || !record)
    {
        ErrorAlert("XCHG_Plugin::Handshake: Unexpected handshake version");
        return false;
    }
    record->extensionName = PDFL_CorCall5(GetExtensionName());
    record->exportHFTs = MakeHostCallback(reinterpret_cast<HOST_Proc>(&XCHG_Plugin::ExportHFTs));
    record->importReplaceAndRegister =
        MakeHostCallback(reinterpret_cast<HOST_Proc>(&XCHG_Plugin::PrivateImportReplaceAndRegister));
    record->initialize = MakeHostCallback(reinterpret_cast<HOST_Proc>(&XCHG_Plugin::PrivateInitialize));
    record->unload = MakeHostCallback(reinterpret_cast<HOST_Proc>(&XCHG_Plugin::PrivateUnload));
    return true;
}

std::int32_t XCHG_Plugin::GetHostVersion()
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    XCHG_AVCall7(&major, &minor);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(major) * 0x10000u + minor);
}

bool XCHG_IsHostVersionAbove5()
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    XCHG_AVCall7(&major, &minor);
    return major > 5;
}

bool XCHG_IsHostVersion7OrLater()
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    XCHG_AVCall7(&major, &minor);
    return major >= 7;
}

HOST_Bool XCHG_PluginEntry(std::uint32_t handshakeVersion, HOST_HandshakeRecord* record)
{
    XCHG_Plugin* plugin = XCHG_CreatePlugin();
    if (!plugin)
    {
        ErrorAlert("You have to define an object derived from XCHG_Plugin");
        return 0;
    }
    return plugin->Handshake(handshakeVersion, record) ? 1 : 0;
}

// --- the host callbacks ---

HOST_Bool XCHG_Plugin::ExportHFTs()
{
    return XCHG_HostCallbackGuard("XCHG_Plugin", "ExportHFTs", [] { return gPlugin && gPlugin->ExportOwnHFTs(); });
}

HOST_Bool XCHG_Plugin::PrivateImportReplaceAndRegister()
{
    return XCHG_HostCallbackGuard("XCHG_Plugin", "PrivateImportReplaceAndRegister",
                                  [] { return gPlugin && gPlugin->DoImportReplaceAndRegister(); });
}

HOST_Bool XCHG_Plugin::PrivateInitialize()
{
    return XCHG_HostCallbackGuard("XCHG_Plugin", "PrivateInitialize",
                                  [] { return gPlugin && gPlugin->DoInitialize(); });
}

void XCHG_Plugin::PrivateInitializeFinished(void*)
{
    XCHG_HostCallbackGuard("XCHG_Plugin", "PrivateInitializeFinished", [] {
        if (!gPlugin)
            return;
        gPlugin->m_InitializationFinished = 1;
        gPlugin->InitializeFinished();
    });
}

void XCHG_Plugin::PrivateAppWillQuit(void*)
{
    XCHG_HostCallbackGuard("XCHG_Plugin", "PrivateAppWillQuit", [] {
        if (!gPlugin)
            return;
        gPlugin->AppWillQuit();
        gPlugin->m_InitializationFinished = 0;
    });
}

HOST_Bool XCHG_Plugin::PrivateUnload()
{
    return XCHG_HostCallbackGuard("XCHG_Plugin", "PrivateUnload", [] { return gPlugin && gPlugin->DoUnload(); });
}

// --- the steps ---

bool XCHG_Plugin::DoImportReplaceAndRegister()
{
    gXCHG_HostTables.debugWindow = XCHG_FindDebugWindowTable();
    XCHG_ConnectOperator();
    XCHG_AVCall41(HOST_kNotifyAppDidInitialize, gXCHG_Kit.extension, FinishCallback(), nullptr);
    m_RegisteredForFinish = 1;
    XCHG_AVCall41(HOST_kNotifyAppWillQuit, gXCHG_Kit.extension, QuitCallback(), nullptr);
    m_RegisteredForQuit = 1;
    return ImportReplaceAndRegister();
}

bool XCHG_Plugin::DoInitialize()
{
    XCHG_InstallReportHooks();
    XCHG_GetLocaleLibrary().Reset();
    std::int32_t minimum = GetMinimumHostVersion();
    if (minimum > GetHostVersion())
    {
        char fileName[260] = {};
        PDFL_CorCall13(gXCHG_Kit.extension, fileName, sizeof fileName);
        char text[512];
        std::snprintf(text, sizeof text, "The plug-in %s requires %s version %d.%02d or newer.", fileName,
                      XCHG_kHostApplicationName, static_cast<int>((minimum >> 16) & 0xFFFF),
                      static_cast<int>(minimum & 0xFFFF));
        ErrorAlert(text);
        return false;
    }
    if (!PreInitialize())
        return false;
    return Initialize();
}

bool XCHG_Plugin::DoUnload()
{
    bool result = Unload();
    if (m_RegisteredForFinish)
    {
        XCHG_AVCall42(HOST_kNotifyAppDidInitialize, gXCHG_Kit.extension, FinishCallback(), nullptr);
        m_RegisteredForFinish = 0;
    }
    if (m_RegisteredForQuit)
    {
        XCHG_AVCall42(HOST_kNotifyAppWillQuit, gXCHG_Kit.extension, QuitCallback(), nullptr);
        m_RegisteredForQuit = 0;
    }
    return result;
}
