#pragma once
// The start-up code of the host's plug-in kit, run by PlugInMain when the host
// loads the library: it answers the handshake version, acquires the host's
// tables by name and version, records the plug-in's extension identity, its
// module (with its built-in resources) and the host's application window, and
// hands the host XCHG_PluginEntry as the handshake procedure.

#include "host/HOST_ViewerTypes.h"
#include "win/WIN_Types.h"

#include <string>

struct XCHG_KitState
{
    HOST_ExtensionID extension = nullptr;
    HWND appWindow = nullptr;
    HMODULE module = nullptr;
};

extern XCHG_KitState gXCHG_Kit;

// The kit's start-up. modulePath is the full path of the plug-in library.
// Answers the host's handshake version cut down to 0x20000 and goes on only
// at 0x20000; false when a required table ("AcroSupport", "Cos", "PDModel",
// "AcroView", "Win") is not granted in any of its versions.
HOST_Bool XCHG_KitStartup(std::uint32_t hostHandshakeVersion, std::uint32_t* outHandshakeVersion, HOST_Table core,
                          HOST_HandshakeProc* outHandshake, HOST_ExtensionID extension,
                          const std::string& modulePath);

// The framework's own resources (the report and preference texts) in bundle
// text form; a plug-in adds its own by defining XCHG_PluginResourceText.
const char* XCHG_FrameworkResourceText();
extern "C" const char* XCHG_PluginResourceText() __attribute__((weak));

// Forgets the kit's state and unregisters the module (tests).
void XCHG_ResetKit();
