// The trapping plug-in driven by the operator on vxhost's command line: the
// trap editor's buttons pressed, the trap set dialog answered by a script or
// by its defaults, refused values, malformed scripts, the host versions'
// buttons and a fresh configuration folder. What the plug-in did is read
// from the saved copy with qpdf and from its preference files.

#include <gtest/gtest.h>

#include "testsupport/VX_Tools.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
struct HostRun
{
    int status = 0;
    std::string err;  // standard error
    bool saved = false;
    std::string json;  // qpdf --json of the saved copy
};

class TRPR_OperatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps runs of the suite from two trees apart.
        folder = testing::TempDir() + "trpr-operator-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // vxhost with the plug-in on the sample, saving a copy; config: the
    // configuration folder (XDG_CONFIG_HOME).
    HostRun Host(const std::string& arguments, const std::string& config = "")
    {
        HostRun run;
        const std::string out = folder + "/out.pdf";
        const std::string errFile = folder + "/err.txt";
        std::filesystem::remove(out);
        const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
        // The sanitizer's list of suppressions used would follow the program's own lines.
        run.status = VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" + (config.empty() ? folder + "/config" : config) + " " TRPR_VXHOST
                                " --plugin " TRPR_TRAPWRIGHT_PLUGIN " " +
                                    sample + " " + arguments + " --save " + out + " 2>" + errFile + " >/dev/null",
                                nullptr);
        run.err = VX_ReadHostErrors(errFile);
        run.saved = std::filesystem::exists(out);
        if (run.saved)
            VX_RunTool("qpdf --json=2 --json-key=qpdf " + out, &run.json);
        return run;
    }

    std::string folder;
};

const std::string kEditor = "--button VAXO:TRPR_TrapEditorToolButton ";
// What a trapped page carries: its trap information and the document's trapped state.
bool Trapped(const HostRun& run)
{
    return run.json.find("\"/VAXO_Tools\"") != std::string::npos &&
           run.json.find("\"/Trapped\": \"/True\"") != std::string::npos;
}
}  // namespace

TEST_F(TRPR_OperatorTest, TrapPageRunsAsTheOperatorAnswers)
{
    const std::string script = Write("answers.txt",
                                     "# the simple trap set dialog: a narrower trap, then OK\n"
                                     "dialog VAXO:SimpleTrapSetDialog\n"
                                     "  set 1851=0.5\n"
                                     "  press 1809\n");
    const std::string unanswered = "VAXO:SimpleTrapSetDialog: dialog not answered (--dialog-script or --dialog-defaults)\n";
    struct Case
    {
        const char* name;
        std::string arguments;
        int status;
        bool trapped;
        std::string err;  // empty: no line at all
    };
    const Case cases[] = {
        // Alt held: no trap set dialog.
        {"alt", kEditor + "--press VAXO:TrapEditor:1317+alt", 0, true, ""},
        {"unanswered", kEditor + "--press VAXO:TrapEditor:1317", 1, false, unanswered},
        {"defaults", kEditor + "--press VAXO:TrapEditor:1317 --dialog-defaults", 0, true, ""},
        {"script", kEditor + "--press VAXO:TrapEditor:1317 --dialog-script " + script, 0, true, ""},
        // The script answers the trap set dialog, not a box that never comes: nothing is left over to fail.
        {"refused", kEditor + "--press VAXO:TrapEditor:1317 --dialog-script " +
                        Write("refused.txt", "dialog VAXO:SimpleTrapSetDialog\nset 1851=40\npress 1809\n"),
         1, false, "VAXO:SimpleTrapSetDialog: item 1851 refuses the value \"40\"\n"},
        {"no such item", kEditor + "--press VAXO:TrapEditor:9999", 1, false, "VAXO:TrapEditor: item 9999: no such item\n"},
        {"no such dialog", "--press VAXO:TrapEditor:1317", 1, false, "VAXO:TrapEditor: no such dialog open\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = Host(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(Trapped(run), c.trapped) << run.err;
        EXPECT_EQ(run.saved, c.status == 0);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(TRPR_OperatorTest, MalformedScriptsAndActionsStopBeforeAnythingRuns)
{
    struct Case
    {
        std::string script;
        std::string expected;  // part of the usage error
    };
    const Case cases[] = {
        {"dialog VAXO:SimpleTrapSetDialog\nset 1851=1\n\nbox ok\n", "script.txt:1: the dialog VAXO:SimpleTrapSetDialog has no press line"},
        {"# fine\nbox maybe\n", "script.txt:2: a box's button is"},
        {"press 1809\n", "script.txt:1: 'press' belongs to a dialog"},
        {"dialog A\npress 1809+meta\n", "script.txt:2: unknown modifier '+meta'"},
        {"color 1 2 70000\n", "script.txt:1: a color line is"},
        {"cancel 0\n", "script.txt:1: a cancel line is"},
        {"trap now\n", "script.txt:1: unknown line 'trap'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        const std::string path = Write("script.txt", c.script);
        HostRun run = Host(kEditor + "--dialog-script " + path);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_FALSE(run.saved);
        // Before anything runs: the plug-in never started.
        EXPECT_FALSE(std::filesystem::exists(folder + "/config/vaxo/TrapperPrefs.pref"));
    }
    for (const char* action : {"--press VAXO:TrapEditor", "--click VAXO:TrapEditor:1300:5", "--drag X:1:1,1",
                                      "--set VAXO:TrapEditor:1317", "--press VAXO:TrapEditor:1317+right"})
    {
        SCOPED_TRACE(action);
        HostRun run = Host(std::string(action));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: vxhost"), std::string::npos) << run.err;
    }
}

TEST_F(TRPR_OperatorTest, HostVersionsOfferTheirOwnButtons)
{
    // The separation viewer's button exists above version 5 only.
    HostRun old = Host("--host-version 5.0 --button VAXO:TRPR_SeparationViewerToolButton");
    EXPECT_EQ(old.status, 1);
    EXPECT_NE(old.err.find("VAXO:TRPR_SeparationViewerToolButton: no such tool button"), std::string::npos) << old.err;
    HostRun recent = Host("--host-version 6.0 --button VAXO:TRPR_SeparationViewerToolButton");
    EXPECT_EQ(recent.status, 0) << recent.err;
    // The tools sit in the Tools submenu on version 5 only; About and the help items run on both.
    HostRun menu5 = Host("--host-version 5.0 --menu VAXO_Trapwright:VAXO:TRPR_TrapEditorToolMenu");
    EXPECT_EQ(menu5.status, 0) << menu5.err;
    for (const char* version : {"5.0", "6.0"})
    {
        SCOPED_TRACE(version);
        HostRun about = Host(std::string("--host-version ") + version +
                             " --menu VAXO_Trapwright:ExtensionAboutVAXO_Trapwright --menu VAXO_Trapwright:TrapperHelp");
        EXPECT_EQ(about.status, 0) << about.err;
        // An unknown item lists the known ones.
        HostRun known = Host(std::string("--host-version ") + version + " --menu none");
        EXPECT_EQ(known.status, 1);
        EXPECT_EQ(known.err.find("VAXO_Trapwright:ToolsSubMenuItem") != std::string::npos, version == std::string("5.0"))
            << known.err;
        EXPECT_NE(known.err.find("VAXO_Trapwright:HelpSubMenuItem"), std::string::npos) << known.err;
    }
}

TEST_F(TRPR_OperatorTest, FreshConfigurationFolderIsMadeWithItsParents)
{
    const std::string config = folder + "/new/account/config";
    HostRun run = Host(kEditor, config);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* store : {"TrapperPrefs", "TesselaPrefs", "SeparationsPrefs"})
    {
        std::ifstream file(config + "/vaxo/" + store + ".pref");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.rfind("%VaxoPrefs-1.0", 0), 0u) << store;
    }
}

TEST_F(TRPR_OperatorTest, HelpListsTheOperatorsOptionsAndTheScript)
{
    std::string out;
    ASSERT_EQ(VX_RunTool(TRPR_VXHOST " --help", &out), 0);
    for (const char* text : {"--button NAME", "--press DIALOG:ITEM", "--set DIALOG:ITEM=VALUE", "--click DIALOG:ITEM:X,Y",
                             "--drag DIALOG:ITEM:X1,Y1:X2,Y2", "--dialog-script FILE", "--dialog-defaults",
                             "cell ITEM:ROW:COLUMN=VALUE", "cancel N"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
}

TEST_F(TRPR_OperatorTest, DamagedStoreIsReportedAndStartUpGoesOn)
{
    // The trapping section of the store is a number, not a dictionary.
    const std::string config = folder + "/config";
    std::filesystem::create_directories(config + "/vaxo");
    Write("config/vaxo/TrapperPrefs.pref", "%VaxoPrefs-1.0\n1 0 obj\n<< /VAXO_Preferences 2 0 R >>\nendobj\n"
                                           "2 0 obj\n<< /VAXO_Trapwright 5 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    HostRun run = Host(kEditor + "--press VAXO:TrapEditor:1317+alt", config);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "note: The plug-in Trapwright.api discovered a corrupt preference file " + config +
                           "/vaxo/TrapperPrefs.pref.\n");
    EXPECT_TRUE(Trapped(run));
}

TEST_F(TRPR_OperatorTest, ActionsReachTheTrapEditorsItems)
{
    struct Case
    {
        std::string arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        // The magnification field takes a text; the page view is clicked and dragged in.
        {"--set VAXO:TrapEditor:1252=200%", 0, ""},
        {"--click VAXO:TrapEditor:1250:100,100", 0, ""},
        {"--click VAXO:TrapEditor:1250:100,100+right", 0, ""},
        {"--drag VAXO:TrapEditor:1250:10,10:200,150+shift", 0, ""},
        // A picture button takes no value; a text field is not clicked at a point.
        {"--set VAXO:TrapEditor:1317=x", 1, "VAXO:TrapEditor: item 1317 refuses the value \"x\"\n"},
        {"--click VAXO:TrapEditor:1252:1,1", 1, "VAXO:TrapEditor: item 1252 refuses the action\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        HostRun run = Host(kEditor + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
    }
}
