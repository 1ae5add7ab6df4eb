// The trapping plug-in driven by the operator on vxhost's command line: the
// trap editor's buttons pressed, the trap set dialog answered by a script or
// by its defaults, refused values, malformed scripts, the host versions'
// buttons and a fresh configuration folder. What the plug-in did is read
// from the saved copy with qpdf and from its preference files.

#include "TRPR_OperatorTestSupport.h"
#include "testsupport/VX_Png.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using HostRun = TRPR_HostRun;
class TRPR_OperatorTest : public TRPR_OperatorFixture
{
};
const std::string& kEditor = kTRPR_TrapEditor;
bool Trapped(const HostRun& run) { return TRPR_Trapped(run); }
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
        {"no such dialog", "--press VAXO:TrapEditor:1317", 1, false, "VAXO:TrapEditor: no such dialog open (none is open)\n"},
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
        {"stop now\n", "script.txt:1: a stop line is 'stop N'"},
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
        // The about box (dialog 20000) is the operator's to close.
        HostRun about = Host(std::string("--host-version ") + version +
                             " --menu VAXO_Trapwright:ExtensionAboutVAXO_Trapwright --menu VAXO_Trapwright:TrapperHelp"
                             " --dialog-defaults");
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
                             "cell ITEM:ROW:COLUMN=VALUE", "cancel N", "stop N"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
}

TEST_F(TRPR_OperatorTest, DamagedOrUnreadableStoreIsReportedAndStartUpGoesOn)
{
    const std::string config = folder + "/config";
    const std::string store = config + "/vaxo/TrapperPrefs.pref";
    struct Case
    {
        const char* name;
        std::function<void()> make;
        std::string err;
    };
    const Case cases[] = {
        // The trapping section of the store is a number, not a dictionary.
        {"damaged",
         [&] {
             std::filesystem::create_directories(config + "/vaxo");
             Write("config/vaxo/TrapperPrefs.pref",
                   "%VaxoPrefs-1.0\n1 0 obj\n<< /VAXO_Preferences 2 0 R >>\nendobj\n"
                   "2 0 obj\n<< /VAXO_Trapwright 5 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
         },
         "note: The plug-in Trapwright.api discovered a corrupt preference file " + store + ".\n"},
        // A folder in the store's place cannot be read at the start nor written at the end.
        {"unreadable", [&] { std::filesystem::create_directories(store); },
         "error: Failed to load trapper plug-in preferences: Unable to read the preference file \"" + store +
             "\"; Is a directory\n"
             "note: The plug-in Trapwright.api could not save its preference file " + store + ".\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(config);
        c.make();
        HostRun run = Host(kEditor + "--press VAXO:TrapEditor:1317+alt", config);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(Trapped(run));
    }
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


TEST_F(TRPR_OperatorTest, TrapPageSpreadsTheYellowUnderTheCyanEdge)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("jq"))
        GTEST_SKIP() << "ghostscript or jq not installed";
    const std::string in = Write("in.pdf", TRPR_OnePagePdf(kTRPR_Squares));
    const std::string script = Write("trap.txt", "dialog VAXO:SimpleTrapSetDialog\n  set 1851=2\n  press 1809\n");
    const auto before = TRPR_PlatesOf(in, folder + "/in-plates");
    ASSERT_EQ(before.size(), 4u);
    // The band's width in points: the script's, or the defaults' as the page records it.
    struct Case
    {
        const char* name;
        std::string arguments;
        double width;  // 0: the width the page records
    };
    const Case cases[] = {
        {"script", "--press VAXO:TrapEditor:1317 --dialog-script " + script, 2},
        {"defaults", "--press VAXO:TrapEditor:1317 --dialog-defaults", 0},
        // Alt held: no trap set dialog, so an unanswered script is no fault.
        {"alt", "--press VAXO:TrapEditor:1317+alt", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = Host(kEditor + c.arguments, "", in);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string out = folder + "/out.pdf";
        EXPECT_EQ(VX_RunTool("qpdf --check '" + out + "' >/dev/null"), 0);
        const double recorded = TRPR_TrapWidth(out);
        if (c.width > 0)
        {
            EXPECT_EQ(recorded, c.width);
        }
        const double width = c.width > 0 ? c.width : recorded;
        ASSERT_GT(width, 0);
        const auto after = TRPR_PlatesOf(out, folder + "/out-plates");
        ASSERT_EQ(after.size(), 4u);
        for (const char* ink : {"Cyan", "Magenta", "Black"})
            EXPECT_EQ(after.at(ink), before.at(ink)) << ink;
        // The band is as wide as the trap, one pixel either way.
        const int band = static_cast<int>(width * 4 + 0.5);
        const TRPR_Band gained = TRPR_YellowBand(before.at("Yellow"), after.at("Yellow"), band);
        const int stray = gained.stray;
        const int missing = gained.missing;
        EXPECT_EQ(stray, 0) << "yellow beyond a band of " << band << " pixels";
        EXPECT_EQ(missing, 0) << "the band of " << band << " pixels has gaps";
    }

    // The sample: trapped with the script's width.
    HostRun sample = Host(kEditor + "--press VAXO:TrapEditor:1317 --dialog-script " + script);
    ASSERT_EQ(sample.status, 0) << sample.err;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + folder + "/out.pdf' >/dev/null"), 0);
    EXPECT_EQ(TRPR_TrapWidth(folder + "/out.pdf"), 2);
}

TEST_F(TRPR_OperatorTest, RefusedAndFailingPagesGiveOneLineAndNoCopy)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::string err;
        std::string resources;
    };
    const Case cases[] = {
        {"DeviceRGB", "1 1 0 rg 40 40 120 120 re f\n0 1 1 rg 80 80 40 40 re f\n",
         "error: An unrecoverable error has occurred.  Details: DeviceRGB color spaces are not supported - file "
         "requires color matching\n",
         ""},
        {"unknown operator", "0 0 1 0 k 40 40 120 120 rx f\n",
         "error: An unrecoverable error has occurred.  Details: Error parsing page contents in state Page "
         "Description: Unknown operator encountered, operator rx at offset 26\n",
         ""},
        // A resource that names no colour space stops the binding: the page
        // needs its colours converted first.
        {"no colour space", "/CS0 cs 1 sc 40 40 120 120 re f\n",
         "error: This page needs to be color converted to match the final output color space prior to trapping, "
         "separating or using Tessela.\n",
         "/ColorSpace << /CS0 /Bogus >>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string in = Write("in.pdf", TRPR_OnePagePdf(c.content, c.resources));
        HostRun run = Host(kEditor + "--press VAXO:TrapEditor:1317 --dialog-defaults", "", in);
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(run.saved);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(TRPR_OperatorTest, UndoAfterTrapPageGivesTheInputsContentBack)
{
    const std::string in = Write("in.pdf", TRPR_OnePagePdf(kTRPR_Squares));
    HostRun trapped = Host(kEditor + "--press VAXO:TrapEditor:1317+alt", "", in);
    ASSERT_EQ(trapped.status, 0) << trapped.err;
    const std::string original = TRPR_PageContents(in);
    ASSERT_FALSE(original.empty());
    EXPECT_NE(TRPR_PageContents(folder + "/out.pdf"), original);
    HostRun undone = Host(kEditor + "--press VAXO:TrapEditor:1317+alt --press VAXO:TrapEditor:1347", "", in);
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.err, "");
    EXPECT_EQ(TRPR_PageContents(folder + "/out.pdf"), original);
}

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST_F(TRPR_OperatorTest, TrapPagePrintsEachGroupAndItsPerCentsOnce)
{
    HostRun run = Host(kEditor + "--press VAXO:TrapEditor:1317 --dialog-defaults");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Groups in the order they run, each from 0 to its full bar; a value
    // between only when the monitor showed (a slow machine).
    std::vector<std::string> groups;
    std::map<std::string, std::vector<int>> percents;
    std::vector<std::string> lines = Lines(run.progress);
    for (const std::string& line : lines)
    {
        const std::size_t colon = line.rfind(": ");
        const std::string group = line.substr(0, colon);
        if (groups.empty() || groups.back() != group)
            groups.push_back(group);
        percents[group].push_back(std::stoi(line.substr(colon + 2)));
    }
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << run.progress;
    ASSERT_GE(groups.size(), 2u) << run.progress;
    EXPECT_EQ(std::vector<std::string>(groups.end() - 2, groups.end()),
              (std::vector<std::string>{"Analyzing Page", "Trapping Page"}))
        << run.progress;
    for (const std::string& group : {std::string("Analyzing Page"), std::string("Trapping Page")})
    {
        SCOPED_TRACE(group);
        const std::vector<int>& values = percents[group];
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values.front(), 0);
        EXPECT_EQ(values.back(), 100);
        EXPECT_TRUE(std::adjacent_find(values.begin(), values.end(), std::greater_equal<int>()) == values.end())
            << run.progress;
    }
}

TEST_F(TRPR_OperatorTest, ACancelAtAProgressReportEndsTheRunWithNothingSaved)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    const std::string before = ReadAll(sample);
    HostRun whole = Host(kEditor + "--press VAXO:TrapEditor:1317 --dialog-defaults");
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::vector<std::string> reports = Lines(whole.progress);
    const auto analyzing = std::find(reports.begin(), reports.end(), "Analyzing Page: 0%");
    ASSERT_NE(analyzing, reports.end()) << whole.progress;
    // The first report of all (the editor preparing its page), and Trap
    // Page's first one.
    for (const std::size_t at : {std::size_t(1), static_cast<std::size_t>(analyzing - reports.begin()) + 1})
    {
        SCOPED_TRACE(at);
        const std::string script = Write("cancel.txt", "cancel " + std::to_string(at) + "\n");
        HostRun run = Host(kEditor + "--press VAXO:TrapEditor:1317 --dialog-defaults --dialog-script " + script);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "cancelled\n");
        EXPECT_FALSE(run.saved);
        // Nothing after the report that cancelled.
        EXPECT_EQ(Lines(run.progress), std::vector<std::string>(reports.begin(), reports.begin() + at));
    }
    EXPECT_EQ(ReadAll(sample), before);
}

TEST_F(TRPR_OperatorTest, CtrlCWhileALargePageTrapsEndsTheRunWithNothingSaved)
{
    // 20,000 squares of 2 points, cyan and yellow in turn, each overlapping the last.
    std::string content;
    for (int i = 0; i < 20000; ++i)
    {
        const int x = 10 + (i % 200) * 3;
        const int y = 10 + (i / 200) * 7;
        content += (i % 2 ? "0 0 1 0 k " : "1 0 0 0 k ") + std::to_string(x) + " " + std::to_string(y) + " 4 4 re f\n";
    }
    const std::string in = Write("in.pdf", VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                                                       "/Contents 4 0 R /Resources << >> >>",
                                                       VX_PdfStream("", content)}));
    const std::string before = ReadAll(in);
    const std::string out = folder + "/out.pdf";
    const std::string err = folder + "/err.txt";
    // Ctrl-C once the trapping has started (at most a minute's wait).
    const std::string command =
        "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" + folder + "/config " +
        TRPR_VXHOST " --plugin " TRPR_TRAPWRIGHT_PLUGIN " " + in + " " + kEditor +
        "--press VAXO:TrapEditor:1317+alt --save " + out + " 2>" + err + " >/dev/null & pid=$!; "
        "for i in $(seq 600); do grep -q '^Trapping Page: 0%' " + err + " && break; sleep 0.1; done; "
        "kill -INT $pid; wait $pid";
    const int status = VX_RunTool(command);
    std::string progress;
    const std::string errors = VX_ReadHostErrors(err, &progress);
    EXPECT_EQ(status, 1) << errors;
    EXPECT_EQ(errors, "cancelled\n");
    EXPECT_NE(progress.find("Trapping Page: 0%\n"), std::string::npos) << progress;
    EXPECT_EQ(progress.find("Trapping Page: 100%"), std::string::npos) << progress;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(ReadAll(in), before);
}

TEST_F(TRPR_OperatorTest, TheAboutBoxIsTheOperatorsToClose)
{
    const std::string about = "--menu VAXO_Trapwright:ExtensionAboutVAXO_Trapwright ";
    struct Case
    {
        const char* name;
        std::string arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"unanswered", about, 1, "20000: dialog not answered (--dialog-script or --dialog-defaults)\n"},
        {"defaults", about + "--dialog-defaults", 0, ""},
        {"script", about + "--dialog-script " + Write("about.txt", "dialog 20000\n  press 2\n"), 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = Host(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.saved, c.status == 0);
    }
}

TEST_F(TRPR_OperatorTest, APopupMenuPickSelectsForTrapSelection)
{
    // A right click on the squares opens the select menu; its pick (the
    // object under the point, its first entry "Select object") makes a
    // selection that Trap Selection traps. Cancelled, nothing is selected
    // and Trap Selection stays disabled.
    const std::string in = Write("in.pdf", TRPR_OnePagePdf(kTRPR_Squares));
    // The editor as the plug-in arranges it on its first run, and as it
    // comes back from the place it stored then: the same window, laid out
    // alike. In a picture the view is the grey area, the page the rest of it.
    struct Areas
    {
        int width = 0, height = 0;
        int left = 0, top = 0, right = -1, bottom = -1;              // the view, inclusive
        int pageLeft = 0, pageTop = 0, pageRight = -1, pageBottom = -1;  // the page in it
    };
    auto areas = [&](const std::string& name) {
        const std::string png = folder + "/" + name;
        EXPECT_EQ(Host(kEditor + "--dialog-png VAXO:TrapEditor=" + png, "", in).status, 0);
        VX_Picture picture;
        EXPECT_TRUE(VX_ReadPng(png, picture));
        constexpr unsigned kViewGrey = 0x646464;
        Areas a{picture.width, picture.height, picture.width, picture.height, -1, -1};
        // The view's grey comes in long runs; the dialog's smoothed texts
        // hold a few pixels of the same grey, never twenty in a row.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width;)
            {
                int end = x;
                while (end < picture.width && picture.At(end, y) == kViewGrey)
                    ++end;
                if (end - x >= 20)
                    a.left = std::min(a.left, x), a.top = std::min(a.top, y), a.right = std::max(a.right, end - 1),
                    a.bottom = std::max(a.bottom, y);
                x = end > x ? end : x + 1;
            }
        a.pageLeft = a.right, a.pageTop = a.bottom, a.pageRight = a.left, a.pageBottom = a.top;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x)
                if (picture.At(x, y) != kViewGrey)
                    a.pageLeft = std::min(a.pageLeft, x), a.pageTop = std::min(a.pageTop, y),
                    a.pageRight = std::max(a.pageRight, x), a.pageBottom = std::max(a.pageBottom, y);
        return a;
    };
    const Areas arranged = areas("arranged.png"), restored = areas("restored.png");
    EXPECT_EQ(restored.width, arranged.width);
    EXPECT_EQ(restored.height, arranged.height);
    EXPECT_EQ(restored.right - restored.left, arranged.right - arranged.left);
    EXPECT_EQ(restored.bottom - restored.top, arranged.bottom - arranged.top);
    // The 200-point page at 100 %; the point is its middle (the small square,
    // over the large one) in the view's coordinates.
    ASSERT_EQ(restored.pageRight - restored.pageLeft + 1, 200);
    ASSERT_EQ(restored.pageBottom - restored.pageTop + 1, 200);
    const std::string point = std::to_string((restored.pageLeft + restored.pageRight) / 2 - restored.left) + "," +
                              std::to_string((restored.pageTop + restored.pageBottom) / 2 - restored.top);
    const std::string click = kEditor + "--click VAXO:TrapEditor:1250:" + point + "+right ";
    const std::string trap = " --press VAXO:TrapEditor:1322+alt";
    HostRun picked = Host(click + "--dialog-script " + Write("pick.txt", "menu 0,0\n") + trap, "", in);
    EXPECT_EQ(picked.status, 0) << picked.err;
    EXPECT_EQ(picked.err, "");
    // The traps join the page's content.
    ASSERT_TRUE(picked.saved);
    EXPECT_NE(TRPR_PageContents(folder + "/out.pdf"), TRPR_PageContents(in));
    HostRun cancelled = Host(click + "--dialog-script " + Write("cancel.txt", "menu cancel\n") + trap, "", in);
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_EQ(cancelled.err, "VAXO:TrapEditor: item 1322 is disabled\n");
    EXPECT_FALSE(cancelled.saved);
}

TEST_F(TRPR_OperatorTest, ARenderFailureIsOneErrorLineAndEndsTheRun)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    for (const char* version : {"5.0", "6.0"})
    {
        SCOPED_TRACE(version);
        // The host fails the editor's first drawing of the page.
        const std::string errFile = folder + "/err.txt";
        const int status = VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 "
                                      "VX_FAIL_PAGE_DRAWINGS=1 XDG_CONFIG_HOME=" + folder + "/config " TRPR_VXHOST
                                      " --plugin " TRPR_TRAPWRIGHT_PLUGIN " --host-version " + std::string(version) + " " +
                                          sample + " " + kEditor + "--press VAXO:TrapEditor:1317+alt --save " + folder +
                                          "/out.pdf 2>" + errFile + " >/dev/null");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(VX_ReadHostErrors(errFile),
                  "error: An error occurred while trying to render the current page in the Trapwright.\n");
        EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
    }
}

TEST_F(TRPR_OperatorTest, EditorPressesOnTheSampleShowInTheSavedPage)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    const std::string original = TRPR_PageContents(sample);
    ASSERT_FALSE(original.empty());
    HostRun first = Host(kEditor + "--press VAXO:TrapEditor:1317+alt");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string trapped = TRPR_PageContents(folder + "/out.pdf");
    ASSERT_NE(trapped, original);
    EXPECT_TRUE(Trapped(first));
    // The sample paints one image; a trapped page paints its traps as a second XObject.
    auto paintedXObjects = [](const std::string& contents) {
        std::size_t count = 0;
        for (std::size_t at = contents.find(" Do"); at != std::string::npos; at = contents.find(" Do", at + 1))
            count += at + 3 == contents.size() || std::isspace(static_cast<unsigned char>(contents[at + 3]));
        return count;
    };
    ASSERT_EQ(paintedXObjects(original), 1u);
    ASSERT_EQ(paintedXObjects(trapped), 2u);
    enum Outcome
    {
        kTrapped,   // the content of the first trapped run
        kOriginal,  // the sample's own content
        kNoTraps    // the objects the analysis marked, without the traps
    };
    struct Case
    {
        const char* name;
        std::string presses;
        Outcome outcome;
    };
    const Case cases[] = {
        // Without Alt the trap set dialog comes, confirmed by its defaults.
        {"trap page, the dialog confirmed", "--press VAXO:TrapEditor:1317 --dialog-defaults", kTrapped},
        {"undo", "--press VAXO:TrapEditor:1317+alt --press VAXO:TrapEditor:1347", kOriginal},
        {"redo", "--press VAXO:TrapEditor:1317+alt --press VAXO:TrapEditor:1347 --press VAXO:TrapEditor:1352", kTrapped},
        {"delete all traps", "--press VAXO:TrapEditor:1317+alt --press VAXO:TrapEditor:1327", kNoTraps},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = Host(kEditor + c.presses);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string contents = TRPR_PageContents(folder + "/out.pdf");
        if (c.outcome == kTrapped)
            EXPECT_EQ(contents, trapped);
        else if (c.outcome == kOriginal)
            EXPECT_EQ(contents, original);
        else
        {
            EXPECT_NE(contents, trapped);
            EXPECT_EQ(paintedXObjects(contents), 1u);
        }
    }
}
