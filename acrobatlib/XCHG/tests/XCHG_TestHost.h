#pragma once
// A running stand-in host with the viewer framework's kit started inside this
// test program: the host-call layer bound, the viewer tables imported, the
// plug-in module registered (file name "TestPlug.api" in a fresh folder).
// Each test that needs a plug-in object installs a factory for
// XCHG_CreatePlugin, which this test program defines.

#include "COSF/COSF_PDFLibrary.h"
#include "PDFL/PDFL_HostBinding.h"
#include "XCHG/XCHG_Plugin.h"
#include "host/HOST_Session.h"

#include <functional>
#include <string>

// The factory behind XCHG_CreatePlugin in this test program (null: no object).
extern std::function<XCHG_Plugin*()> gXCHG_TestFactory;

struct XCHG_TestHost
{
    explicit XCHG_TestHost(const std::string& resources = "");
    ~XCHG_TestHost();
    XCHG_TestHost(const XCHG_TestHost&) = delete;
    XCHG_TestHost& operator=(const XCHG_TestHost&) = delete;

    // A file in the plug-in's folder (made on first use, removed with the host).
    std::string PathIn(const std::string& name) const { return folder + "/" + name; }
    std::vector<std::string> AlertTexts() const;

    HOST_Session session;
    PDFL_HostBinding binding{session, "Test", "TestPlug.api"};
    std::string folder;
};

// The kit's start-up for an in-process plug-in (the module path is the test
// host's folder + "/TestPlug.api").
HOST_Bool XCHG_TestPlugInMain(std::uint32_t hostHandshakeVersion, std::uint32_t* outHandshakeVersion,
                              HOST_Table core, HOST_HandshakeProc* outHandshake, HOST_ExtensionID extension,
                              void* module);
