// The plug-in base and the host life cycle, in process and through vxhost:
// the order of the steps, refused handshakes and versions, the guard's
// reports and host errors, and balanced host frames.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG_TestHost.h"
#include "host/HOST_PluginLoader.h"
#include "testsupport/VX_Tools.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// A plug-in that records its steps; what Initialize does is the test's.
class RecordingPlugin : public XCHG_Plugin
{
public:
    std::vector<std::string> steps;
    std::int32_t minimum = 0x50000;
    bool preInitialize = true;
    std::function<void()> onInitialize;

    const char* GetExtensionName() override { return "VAXO_Recording"; }
    std::int32_t GetMinimumHostVersion() override { return minimum; }
    bool Handshake(std::uint32_t version, HOST_HandshakeRecord* record) override
    {
        steps.push_back("handshake");
        return XCHG_Plugin::Handshake(version, record);
    }
    bool ExportOwnHFTs() override
    {
        steps.push_back("export");
        return true;
    }
    bool ImportReplaceAndRegister() override
    {
        steps.push_back("import");
        return true;
    }
    bool PreInitialize() override { return preInitialize; }
    bool Initialize() override
    {
        steps.push_back("initialize");
        if (onInitialize)
            onInitialize();
        return true;
    }
    void InitializeFinished() override { steps.push_back(IsInitializationFinished() ? "finished(1)" : "finished(0)"); }
    void AppWillQuit() override { steps.push_back("quit"); }
    bool Unload() override
    {
        steps.push_back("unload");
        return true;
    }
};

class XCHG_PluginTest : public ::testing::Test
{
protected:
    XCHG_TestHost host;
    RecordingPlugin* plugin = nullptr;

    void SetUp() override
    {
        gXCHG_TestFactory = [this]() -> XCHG_Plugin* {
            if (!plugin)
                plugin = new RecordingPlugin;
            return plugin;
        };
    }
    void TearDown() override { delete plugin; }

    void ExpectBalancedFrames()
    {
        EXPECT_EQ(host.session.Frames().Depth(), 0);
        EXPECT_EQ(host.session.Frames().Pushes(), host.session.Frames().Pops());
        EXPECT_EQ(host.session.Frames().Underflows(), 0);
        EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    }
};

TEST_F(XCHG_PluginTest, LifeCycleRunsInOrderAndUnregistersItsNotifications)
{
    HOST_PluginLoader loader;
    std::string error;
    ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, &error)) << error;
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(loader.Plugins()[0]->initialized);
    EXPECT_TRUE(plugin->IsRegisteredForFinish());
    EXPECT_TRUE(plugin->IsRegisteredForQuit());
    EXPECT_EQ(host.session.Viewer().Notifications().size(), 2u);
    EXPECT_EQ(loader.Plugins()[0]->extension->name, "VAXO_Recording");
    loader.StartupFinished();
    EXPECT_TRUE(plugin->IsInitializationFinished());
    loader.Finish();
    EXPECT_EQ(plugin->steps, (std::vector<std::string>{"handshake", "export", "import", "initialize", "finished(1)",
                                                       "quit", "unload"}));
    EXPECT_FALSE(plugin->IsInitializationFinished());
    EXPECT_FALSE(plugin->IsRegisteredForFinish());
    EXPECT_TRUE(host.session.Viewer().Notifications().empty());
    EXPECT_TRUE(host.session.Viewer().Alerts().empty());
    ExpectBalancedFrames();
}

TEST_F(XCHG_PluginTest, MinimumHostVersionIsCompared)
{
    struct Case
    {
        std::uint16_t major, minor;
        std::int32_t minimum;
        bool initializes;
    };
    for (const Case& c : {Case{5, 0, 0x50000, true}, Case{4, 5, 0x50000, false}, Case{6, 0, 0x50000, true},
                          Case{5, 0, 0x50001, false}})
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        delete plugin;
        plugin = new RecordingPlugin;
        plugin->minimum = c.minimum;
        host.session.Viewer().SetVersion(c.major, c.minor);
        host.session.Viewer().ClearAlerts();
        HOST_PluginLoader loader;
        ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, nullptr));
        EXPECT_EQ(loader.Plugins()[0]->initialized, c.initializes);
        loader.Finish();
        std::vector<std::string> expected = {"handshake", "export", "import"};
        if (c.initializes)
            expected.push_back("initialize");
        expected.insert(expected.end(), {"quit", "unload"});
        EXPECT_EQ(plugin->steps, expected);
        if (!c.initializes)
        {
            ASSERT_EQ(host.session.Viewer().Alerts().size(), 1u);
            const auto& alert = host.session.Viewer().Alerts()[0];
            char text[200];
            std::snprintf(text, sizeof text, "The plug-in TestPlug.api requires vxhost version %d.%02d or newer.",
                          c.minimum >> 16, c.minimum & 0xFFFF);
            EXPECT_EQ(alert.text, text);
            EXPECT_EQ(alert.kind, 1);
            EXPECT_EQ(alert.buttons[0], "OK");
            EXPECT_TRUE(alert.beep);
        }
        EXPECT_TRUE(host.session.Viewer().Notifications().empty());
        ExpectBalancedFrames();
    }
}

TEST_F(XCHG_PluginTest, PreInitializeFalseSkipsInitialize)
{
    gXCHG_TestFactory();
    plugin->preInitialize = false;
    HOST_PluginLoader loader;
    ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, nullptr));
    EXPECT_FALSE(loader.Plugins()[0]->initialized);
    EXPECT_EQ(XCHG_Plugin::PrivateInitialize(), 0);
    loader.Finish();
    EXPECT_EQ(plugin->steps, (std::vector<std::string>{"handshake", "export", "import", "quit", "unload"}));
}

TEST_F(XCHG_PluginTest, HandshakeRefusals)
{
    // Another handshake version: the alert, the record untouched.
    gXCHG_TestFactory();
    HOST_HandshakeRecord record;
    record.hostField = 7;
    EXPECT_EQ(XCHG_PluginEntry(0x20001, &record), 0);
    EXPECT_EQ(record.extensionName, HOST_kNoAtom);
    EXPECT_EQ(record.exportHFTs, nullptr);
    EXPECT_EQ(record.hostField, 7);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"XCHG_Plugin::Handshake: Unexpected handshake version"});

    // A second object: the alert; the first stays the singleton.
    {
        RecordingPlugin second;
        EXPECT_EQ(XCHG_GetPlugin(), plugin);
    }
    EXPECT_EQ(host.AlertTexts().back(), "You must only define one object derived from XCHG_Plugin");

    // No object at all.
    delete plugin;
    plugin = nullptr;
    EXPECT_EQ(XCHG_GetPlugin(), nullptr);
    gXCHG_TestFactory = nullptr;
    HOST_PluginLoader loader;
    std::string error;
    EXPECT_FALSE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, &error));
    EXPECT_EQ(error, "the plug-in refused the handshake");
    EXPECT_EQ(host.AlertTexts().back(), "You have to define an object derived from XCHG_Plugin");
    EXPECT_TRUE(loader.Plugins().empty());
}

// What the guard shows and raises for each kind of failure inside Initialize.
TEST_F(XCHG_PluginTest, GuardReportsAndRaisesEveryFailure)
{
    COSF_InitPDFLibrary(false);  // the host error hook and the registered codes
    struct Case
    {
        const char* name;
        std::function<void()> fail;
        std::string alert;
        bool otherCode;
    };
    const Case cases[] = {
        {"GLIB_Exception", [] { throw GLIB_Exception(1234567, "bad thing", __FILE__, __LINE__); },
         "XCHG_Plugin::PrivateInitialize caught an exception: bad thing : code 1234567", false},
        {"out of memory", [] { throw std::bad_alloc(); },
         "Out of Memory\n\nTry to increase the amount of memory\ndedicated to this program", false},
        {"other exception", [] { throw std::runtime_error("x"); },
         "XCHG_Plugin::PrivateInitialize caught a system exception: ", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        delete plugin;
        plugin = new RecordingPlugin;
        plugin->onInitialize = c.fail;
        host.session.Viewer().ClearAlerts();
        HOST_PluginLoader loader;
        ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, nullptr));
        EXPECT_FALSE(loader.Plugins()[0]->initialized);
        EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{c.alert});
        if (c.otherCode)
        {
            EXPECT_EQ(host.session.Frames().LastCode(), PDFL_kOtherExceptionCode);
        }
        loader.Finish();
        ExpectBalancedFrames();
    }
}

TEST_F(XCHG_PluginTest, ExceptionReportsShowOnlyAtTheOutermostCallback)
{
    COSF_InitPDFLibrary(false);
    gXCHG_TestFactory();
    plugin->onInitialize = [] {
        // A nested callback that fails: caught here, as a host error of the wrapper.
        HOST_ErrorCode code = HOST_Session::Current().CallProtected([] {
            XCHG_HostCallbackGuard("XCHG_Plugin", "Nested", []() -> bool {
                throw GLIB_Exception(1125002, "no memory", __FILE__, __LINE__);
            });
        });
        EXPECT_NE(code, 0);
        // System exceptions are shown at every depth.
        code = HOST_Session::Current().CallProtected(
            [] { XCHG_HostCallbackGuard("XCHG_Plugin", "Nested", []() -> bool { throw 42; }); });
        EXPECT_EQ(code, PDFL_kOtherExceptionCode);
    };
    HOST_PluginLoader loader;
    ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, nullptr));
    EXPECT_TRUE(loader.Plugins()[0]->initialized);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"XCHG_Plugin::Nested caught a system exception: "});
    loader.Finish();
    ExpectBalancedFrames();
}

// --- through vxhost, as a program ---

struct VxhostRun
{
    int status = 0;
    std::string out;
};

VxhostRun RunVxhost(const std::string& env, const std::string& args)
{
    VxhostRun run;
    run.status = VX_RunTool(env + " " XCHG_VXHOST " " + args + " 2>&1", &run.out);
    return run;
}

TEST(XCHG_VxhostPluginTest, LifeCycleThroughVxhost)
{
    VxhostRun run = RunVxhost("", "--plugin " XCHG_TEST_PLUGIN);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "note: XCHG_TestPlugin: handshake\n"
                       "note: XCHG_TestPlugin: import\n"
                       "note: XCHG_TestPlugin: initialize\n"
                       "note: XCHG_TestPlugin: notification 0\n"
                       "note: XCHG_TestPlugin: notification 1\n"
                       "note: XCHG_TestPlugin: unload\n");
}

TEST(XCHG_VxhostPluginTest, RefusalsAndFailures)
{
    struct Case
    {
        const char* env;
        const char* args;
        int status;
        const char* contains;
    };
    const Case cases[] = {
        {"", "--host-version 4.5 --plugin " XCHG_TEST_PLUGIN, 0,
         "error: The plug-in XCHG_TestPlugin.api requires vxhost version 5.00 or newer.\n"
         "note: XCHG_TestPlugin: notification 0\n"},
        {"XCHG_TEST_PREINIT=0", "--plugin " XCHG_TEST_PLUGIN, 0,
         "note: XCHG_TestPlugin: import\nnote: XCHG_TestPlugin: notification 0\n"},
        {"XCHG_TEST_SECOND=1", "--plugin " XCHG_TEST_PLUGIN, 0,
         "error: You must only define one object derived from XCHG_Plugin\n"},
        {"XCHG_TEST_THROW=glib", "--plugin " XCHG_TEST_PLUGIN, 0,
         "note: XCHG_Plugin::PrivateInitialize caught an exception: test message : code 1234567\n"},
        {"", "--plugin " XCHG_NO_OBJECT_PLUGIN, 1,
         "error: You have to define an object derived from XCHG_Plugin\n" XCHG_NO_OBJECT_PLUGIN
         ": the plug-in refused the handshake\n"},
        {"", "--plugin /no/such/plugin.api", 1, "/no/such/plugin.api: cannot load the plug-in: "},
        {"", "--plugin " XCHG_VXHOST, 1, ": cannot load the plug-in: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.env) + " " + c.args);
        VxhostRun run = RunVxhost(c.env, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.contains), std::string::npos) << run.out;
    }
}

TEST(XCHG_VxhostPluginTest, DebugLinesGoToStandardError)
{
    VxhostRun run = RunVxhost("", "--debug --plugin " XCHG_TEST_PLUGIN);
    EXPECT_EQ(run.status, 0);
    // The debugger window is found at import: the handshake's line is not written.
    EXPECT_EQ(run.out.find("step handshake"), std::string::npos);
    for (const char* step : {"import", "initialize", "notification 0", "notification 1", "unload"})
        EXPECT_NE(run.out.find(std::string("step ") + step + "\n"), std::string::npos) << step;
}
// The log lines of a plug-in's engine: without --verbose one line with their
// count by kind for the step that logged them; with --verbose the lines; with
// --log FILE the lines in that file.
TEST(XCHG_VxhostPluginTest, LogLinesAreCountedUnlessAskedFor)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    const std::string args = "--plugin " XCHG_TEST_PLUGIN " --menu VAXO_TestPlugin:Command " + sample;
    const std::string counted =
        "note: VAXO_TestPlugin:Command: 3 ERROR and 1 WARNING log lines (--verbose shows them)\n";
    VxhostRun quiet = RunVxhost("XCHG_TEST_LOG=3", args);
    EXPECT_EQ(quiet.status, 0) << quiet.out;
    EXPECT_NE(quiet.out.find("note: XCHG_TestPlugin: command on trap-sample.pdf\n" + counted), std::string::npos)
        << quiet.out;
    EXPECT_EQ(quiet.out.find("Inconsistent"), std::string::npos) << quiet.out;

    VxhostRun verbose = RunVxhost("XCHG_TEST_LOG=3", "--verbose " + args);
    EXPECT_EQ(verbose.status, 0);
    EXPECT_EQ(verbose.out.find(counted), std::string::npos) << verbose.out;
    std::size_t lines = 0;
    for (std::size_t at = verbose.out.find("Error    TENG_Stroke"); at != std::string::npos;
         at = verbose.out.find("Error    TENG_Stroke", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << verbose.out;
    EXPECT_NE(verbose.out.find("Warning  ordnung"), std::string::npos) << verbose.out;

    const std::string log = testing::TempDir() + "xchg-vxhost-plugin.log";
    std::remove(log.c_str());
    VxhostRun logged = RunVxhost("XCHG_TEST_LOG=1", "--log " + log + " " + args);
    EXPECT_EQ(logged.status, 0);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Inconsistent results concerning join length"), std::string::npos) << text;
    EXPECT_NE(text.find("ROUND AND ROUND"), std::string::npos) << text;
    std::remove(log.c_str());

    // No log lines: no line about them.
    VxhostRun plain = RunVxhost("", args);
    EXPECT_EQ(plain.out.find("log line"), std::string::npos) << plain.out;
}
}  // namespace
