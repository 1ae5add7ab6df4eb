#pragma once
// XCHG_Plugin: the base of the one plug-in object of every plug-in library.
// It answers the host's handshake, turns the host's life-cycle callbacks into
// virtual operations that the derived plug-in overrides, and runs each of
// those callbacks inside the host-callback guard, so that every failure is
// reported and reaches the host as a host error, never as an exception.
//
// Order of the life cycle: handshake, ExportHFTs, ImportReplaceAndRegister
// (debug-window table, notifications 0 and 1), Initialize (report hooks,
// locale resources, minimum host version, PreInitialize, Initialize), the two
// notifications, and Unload.

#include "host/HOST_ViewerTypes.h"

#include <cstdint>

class XCHG_PluginPreferences;

class XCHG_Plugin
{
public:
    XCHG_Plugin();
    XCHG_Plugin(const XCHG_Plugin&) = delete;
    XCHG_Plugin& operator=(const XCHG_Plugin&) = delete;
    // Clears the singleton, whatever object it points to.
    virtual ~XCHG_Plugin();

    virtual bool ExportOwnHFTs();
    // The extension name, such as "VAXO_Trapwright".
    virtual const char* GetExtensionName() = 0;
    // The oldest host version accepted, major * 0x10000 + minor; 0x50000 (5.0).
    virtual std::int32_t GetMinimumHostVersion();
    virtual bool PreInitialize();
    virtual bool Handshake(std::uint32_t handshakeVersion, HOST_HandshakeRecord* record);
    virtual bool ImportReplaceAndRegister();
    virtual bool Initialize();
    virtual void InitializeFinished();
    virtual void AppWillQuit();
    virtual bool Unload();
    virtual XCHG_PluginPreferences* GetPreferences();

    // The host's version (viewer host call 7), major * 0x10000 + minor.
    static std::int32_t GetHostVersion();

    // The host callbacks (each guarded, class name "XCHG_Plugin").
    static HOST_Bool ExportHFTs();
    static HOST_Bool PrivateImportReplaceAndRegister();
    static HOST_Bool PrivateInitialize();
    static void PrivateInitializeFinished(void* clientData);
    static void PrivateAppWillQuit(void* clientData);
    static HOST_Bool PrivateUnload();

    bool IsRegisteredForFinish() const { return m_RegisteredForFinish != 0; }
    bool IsRegisteredForQuit() const { return m_RegisteredForQuit != 0; }
    bool IsInitializationFinished() const { return m_InitializationFinished != 0; }

protected:
    bool DoImportReplaceAndRegister();
    bool DoInitialize();
    bool DoUnload();

private:
    std::uint16_t m_RegisteredForFinish = 0;
    std::uint16_t m_RegisteredForQuit = 0;
    std::uint16_t m_InitializationFinished = 0;
};

// Supplied by each plug-in module, not by the framework: the module's single
// plug-in object, built on the first call, or null.
XCHG_Plugin* XCHG_CreatePlugin();

// The handshake procedure that the kit's start-up hands the host. No guard.
HOST_Bool XCHG_PluginEntry(std::uint32_t handshakeVersion, HOST_HandshakeRecord* record);

// The singleton, or null.
XCHG_Plugin* XCHG_GetPlugin();
// True when the host's major version is greater than 5.
bool XCHG_IsHostVersionAbove5();
// True when the host's major version is 7 or more.
bool XCHG_IsHostVersion7OrLater();

// The name under which the stand-in host calls itself in texts meant for the operator.
inline constexpr const char* XCHG_kHostApplicationName = "vxhost";
