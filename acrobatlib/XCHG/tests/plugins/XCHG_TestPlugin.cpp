// A plug-in for the host's life-cycle tests. Each step shows a note alert
// "XCHG_TestPlugin: <step>" (and a debug line), so that the host's output
// shows the order. Environment variables change its answers:
//   XCHG_TEST_MIN_VERSION   minimum host version, hexadecimal (default 50000)
//   XCHG_TEST_PREINIT       "0": PreInitialize answers false
//   XCHG_TEST_THROW         "initialize": Initialize throws a std::runtime_error,
//                           "glib": a GLIB_Exception of code 1234567
//   XCHG_TEST_SECOND        "1": a second plug-in object is built
//   XCHG_TEST_LOG           a number N: the command logs N ERROR lines and one
//                           WARNING line, as an engine does while it works
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_Utils.h"
#include "XCHG/XCHG_DebugOutput.h"
#include "XCHG/XCHG_Plugin.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Step(const char* name)
{
    std::string text = std::string("XCHG_TestPlugin: ") + name;
    XCHG_AVCall5(text.c_str());
    XCHG_DebugPrintf("step %s\n", name);
}

// "VAXO_TestPlugin:Command": names the front document; enabled with one.
class CommandItem : public XCHG_AVMenuItemObj
{
public:
    bool OnComputeEnabled() override { return XCHG_AVCall12() != 0; }
    void OnExecute() override
    {
        std::string text = "XCHG_TestPlugin: command on " + XCHG_GetDocumentFileName(XCHG_AVCall12());
        XCHG_AVCall5(text.c_str());
        for (long i = 0, n = std::strtol(Env("XCHG_TEST_LOG"), nullptr, 10); i < n; ++i)
            GLIB_LogMessage(GLIB_LOG_ERROR, "Inconsistent results concerning join length", "TENG_Stroke", 183);
        if (*Env("XCHG_TEST_LOG"))
            GLIB_LogMessage(GLIB_LOG_WARNING, "ROUND AND ROUND", "ordnung", 7);
    }
};

class TestPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_TestPlugin"; }
    std::int32_t GetMinimumHostVersion() override
    {
        const char* text = Env("XCHG_TEST_MIN_VERSION");
        return *text ? static_cast<std::int32_t>(std::strtol(text, nullptr, 16)) : 0x50000;
    }
    bool Handshake(std::uint32_t version, HOST_HandshakeRecord* record) override
    {
        Step("handshake");
        return XCHG_Plugin::Handshake(version, record);
    }
    bool ImportReplaceAndRegister() override
    {
        Step("import");
        return true;
    }
    bool PreInitialize() override { return std::strcmp(Env("XCHG_TEST_PREINIT"), "0") != 0; }
    bool Initialize() override
    {
        Step("initialize");
        if (std::strcmp(Env("XCHG_TEST_THROW"), "initialize") == 0)
            throw std::runtime_error("test failure");
        if (std::strcmp(Env("XCHG_TEST_THROW"), "glib") == 0)
            throw GLIB_Exception(1234567, "test message", __FILE__, __LINE__);
        m_Command.Create(100, "Command", 0, 0, 0);
        m_Placeholder.Create(101, "Placeholder", 0, 0, 0);
        HOST_Word tools = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
        XCHG_AVCall89(tools, m_Command.GetMenuItem(), 9999);
        XCHG_AVCall89(tools, m_Placeholder.GetMenuItem(), 9999);
        XCHG_AVCall80(tools);
        return true;
    }
    void InitializeFinished() override { Step("notification 0"); }
    void AppWillQuit() override { Step("notification 1"); }
    bool Unload() override
    {
        Step("unload");
        m_Command.Release();
        m_Placeholder.Release();
        return true;
    }

private:
    CommandItem m_Command;
    XCHG_AVMenuItemObj m_Placeholder;
};
}  // namespace

extern "C" const char* XCHG_PluginResourceText()
{
    return "VXRES 1\nSTRING 100 \"Test Command\"\nSTRING 101 \"Placeholder\"\n";
}

XCHG_Plugin* XCHG_CreatePlugin()
{
    static TestPlugin plugin;
    if (std::strcmp(Env("XCHG_TEST_SECOND"), "1") == 0)
    {
        static TestPlugin second;
        (void)second;
    }
    return &plugin;
}
