// The trap set dialogs answered from vxhost's command line while a real page
// is trapped: Cancel, trap-set files saved and loaded from the dialog, the
// advanced dialog's inks table, the keep-away dialog of the advanced editor
// and the folder the trap-set file dialogs open at. What was trapped is read
// from Ghostscript's plates and qpdf's reading of the saved copy.

#include "TRPR_OperatorTestSupport.h"

#include "COSF/tests/COSF_TestHost.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class TRPR_TrapSetOperatorTest : public TRPR_OperatorFixture
{
protected:
    void SetUp() override
    {
        TRPR_OperatorFixture::SetUp();
        input = Write("in.pdf", TRPR_OnePagePdf(kTRPR_Squares));
    }

    // Trap Page from the trap editor on the squares, answered by the script.
    TRPR_HostRun TrapPage(const std::string& script, const std::string& more = "", const std::string& config = "")
    {
        return Host(kTRPR_TrapEditor + "--press VAXO:TrapEditor:1317 --dialog-script " + Write("script.txt", script) +
                        " " + more,
                    config, input);
    }

    // The saved copy's yellow band against the input's, for a trap of the width in points.
    void ExpectBand(double width)
    {
        if (!VX_HaveTool("gs"))
            return;
        const TRPR_Plates before = TRPR_PlatesOf(input, folder + "/in-plates");
        const TRPR_Plates after = TRPR_PlatesOf(folder + "/out.pdf", folder + "/out-plates");
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(after.size(), 4u);
        for (const char* ink : {"Cyan", "Magenta", "Black"})
            EXPECT_EQ(after.at(ink), before.at(ink)) << ink;
        const int band = static_cast<int>(width * 4 + 0.5);
        const TRPR_Band gained = TRPR_YellowBand(before.at("Yellow"), after.at("Yellow"), band);
        EXPECT_EQ(gained.stray, 0) << "yellow beyond a band of " << band << " pixels";
        EXPECT_EQ(gained.missing, 0) << "the band of " << band << " pixels has gaps";
    }

    // A value of the saved page's "TRAPPARAMS" set, below it by the keys.
    std::string Param(const std::vector<std::string>& keys)
    {
        std::vector<std::string> path{"TP", "TRAPPARAMS"};
        path.insert(path.end(), keys.begin(), keys.end());
        return TRPR_TrapInfoValue(folder + "/out.pdf", path);
    }
    double Number(const std::vector<std::string>& keys)
    {
        const std::string text = Param(keys);
        return text.empty() || text == "null" ? -1 : std::stod(text);
    }

    std::string input;
    COSF_TestHost host;  // for reading trap-set files here
};

const char kSimple[] = "dialog VAXO:SimpleTrapSetDialog\n";

TPDF_TrappingParameters ReadSet(const std::string& path)
{
    TPDF_TrappingParameters parameters(static_cast<const GLOB_Doc*>(nullptr));
    std::string error;
    EXPECT_TRUE(TPDF_ReadTrapSetFile(GFIL_FileSpec(path), parameters, &error)) << path << ": " << error;
    return parameters;
}
}  // namespace

TEST_F(TRPR_TrapSetOperatorTest, CancelTrapsNothing)
{
    TRPR_HostRun run = TrapPage(std::string(kSimple) + "  set 1851=2\n  press 1810\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.saved);
    EXPECT_EQ(run.json.find("/VAXO_Tools"), std::string::npos);
    EXPECT_EQ(run.json.find("\"/Trapped\": \"/True\""), std::string::npos);
    if (VX_HaveTool("gs"))
    {
        EXPECT_EQ(TRPR_PlatesOf(folder + "/out.pdf", folder + "/out-plates"),
                  TRPR_PlatesOf(input, folder + "/in-plates"));
    }
}

TEST_F(TRPR_TrapSetOperatorTest, TrapSetFilesSavedAndLoadedFromTheDialog)
{
    if (!VX_HaveTool("jq"))
        GTEST_SKIP() << "jq not installed";
    const std::string sets = folder + "/sets";
    std::filesystem::create_directories(sets);
    // Saved under a name without extension, then cancelled: the file takes ".par".
    TRPR_HostRun saved = TrapPage(std::string(kSimple) + "  set 1851=3\n  press 1803\nfile " + sets + "/x\n" + kSimple +
                                  "  press 1810\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err, "");
    EXPECT_TRUE(std::filesystem::exists(sets + "/x.par"));
    EXPECT_FALSE(std::filesystem::exists(sets + "/x"));
    EXPECT_DOUBLE_EQ(ReadSet(sets + "/x.par").GetTrapWidth(), 3);

    // Loaded, saved again as the dialog then holds it, and trapped with: a 3-point band.
    TRPR_HostRun loaded = TrapPage(std::string(kSimple) + "  press 1802\nfile " + sets + "/x.par\n" + kSimple +
                                   "  press 1803\nfile " + sets + "/y.par\n" + kSimple + "  press 1809\n");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(Number({"TW"}), 3);
    EXPECT_TRUE(ReadSet(sets + "/y.par").IsEqual(ReadSet(sets + "/x.par")));
    EXPECT_EQ(VX_RunTool("qpdf --check '" + folder + "/out.pdf' >/dev/null"), 0);
    ExpectBand(3);

    // A corrupt file: its error box ends the run.
    Write("sets/bad.par", "%VaxoTrapParams-1.0\n1 0 obj\n<< /TW (three\n");
    TRPR_HostRun corrupt =
        TrapPage(std::string(kSimple) + "  press 1802\nfile " + sets + "/bad.par\n" + kSimple + "  press 1809\n");
    EXPECT_EQ(corrupt.status, 1);
    EXPECT_FALSE(corrupt.saved);
    EXPECT_EQ(corrupt.err, "error: Failed to load trap set file '" + sets + "/bad.par'\n");
}

TEST_F(TRPR_TrapSetOperatorTest, InksTableOfTheAdvancedDialog)
{
    if (!VX_HaveTool("jq"))
        GTEST_SKIP() << "jq not installed";
    const std::string detailed = std::string(kSimple) + "  press 1808\n";
    // 40 in the Step Limit header's entry dialog: every ink and the default.
    const std::string log = folder + "/log.txt";
    TRPR_HostRun header = TrapPage(detailed +
                                       "dialog VAXO:AdvTrapSetDialog\n  set 1902=Inks\n  cell 1968:0:3=\n  press 1809\n"
                                       "# the header's entry dialog comes up while the cell line above is played\n"
                                       "dialog VAXO:StringEntryDialog\n  set 19013=40\n  press 19010\n",
                                   "--log " + log);
    ASSERT_EQ(header.status, 0) << header.err;
    EXPECT_EQ(header.err, "");
    // The file holds reals of single precision.
    EXPECT_NEAR(Number({"SL"}), 0.4, 1e-5);
    for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black"})
        EXPECT_NEAR(Number({"CZD", ink, "SL"}), 0.4, 1e-5) << ink;
    std::ifstream logFile(log);
    const std::string logged((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(logged.find("Failed to load checkbox"), std::string::npos) << logged;

    // 102 is refused with its range note and holds OK until the cell is corrected.
    TRPR_HostRun refused = TrapPage(detailed +
                                    "dialog VAXO:AdvTrapSetDialog\n  set 1902=Inks\n  try-cell 1968:1:3=102\n  press 1809\n"
                                    "dialog VAXO:AdvTrapSetDialog\n  cell 1968:1:3=50\n  press 1809\n",
                                    "", folder + "/fresh");
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(refused.err, "note: The value must be between 0% and 101%.\n"
                           "VAXO:AdvTrapSetDialog: item 1968 refuses the value \"102\"\n");
    EXPECT_TRUE(TRPR_Trapped(refused));
    // The first row's ink took the corrected 50 %, no other ink did.
    int corrected = 0;
    for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black"})
        corrected += std::abs(Number({"CZD", ink, "SL"}) - 0.5) < 1e-5 ? 1 : 0;
    EXPECT_EQ(corrected, 1) << Param({"CZD"});
}

TEST_F(TRPR_TrapSetOperatorTest, KeepAwayFromTheAdvancedEditor)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("jq"))
        GTEST_SKIP() << "ghostscript or jq not installed";
    const std::string keepAway = "--button VAXO:TRPR_AdvTrapEditorToolButton --press VAXO:TrapEditor:1342 ";
    const std::string script = Write("keep.txt", "dialog VAXO:KeepAwayDialog\n  set 3024=1\n  press 3020\n");
    TRPR_HostRun run = Host(keepAway + "--dialog-script " + script, "", input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Param({"VAXO_KEEPAWAY"}), "true");
    EXPECT_EQ(VX_RunTool("qpdf --check '" + folder + "/out.pdf' >/dev/null"), 0);
    const TRPR_Plates before = TRPR_PlatesOf(input, folder + "/in-plates");
    const TRPR_Plates after = TRPR_PlatesOf(folder + "/out.pdf", folder + "/out-plates");
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    // Ink is only taken away, each plate on its side of the square's edge,
    // and nowhere else: together the plates lose a band of 4 pixels (1 point)
    // across the edge, one pixel either way.
    std::vector<bool> lost(800 * 800, false);
    int changed = 0;
    for (const auto& [ink, plate] : before)
    {
        const std::vector<unsigned char>& kept = after.at(ink);
        int gained = 0;
        for (std::size_t i = 0; i < plate.size(); ++i)
        {
            gained += kept[i] < plate[i] ? 1 : 0;
            lost[i] = lost[i] || kept[i] != plate[i];
            changed += kept[i] != plate[i] ? 1 : 0;
        }
        EXPECT_EQ(gained, 0) << ink;
    }
    int stray = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const int inside = TRPR_InsideCyan(x, y);
            stray += lost[static_cast<std::size_t>(y) * 800 + x] && (inside < -3 || inside > 2) ? 1 : 0;
        }
    EXPECT_EQ(stray, 0);
    // Across each side at mid-height.
    for (const auto& [from, step] : {std::pair{400 * 800 + 300, 1}, std::pair{400 * 800 + 499, -1},
                                      std::pair{300 * 800 + 400, 800}, std::pair{499 * 800 + 400, -800}})
    {
        int across = 0;
        for (int k = 0; k < 40; ++k)
            across += lost[static_cast<std::size_t>(from + k * step)] ? 1 : 0;
        EXPECT_GE(across, 3) << from;
        EXPECT_LE(across, 5) << from;
    }
    EXPECT_GT(changed, 0);
}

TEST_F(TRPR_TrapSetOperatorTest, KeepAwayCancelledLeavesTheDefaultWidth)
{
    if (!VX_HaveTool("jq"))
        GTEST_SKIP() << "jq not installed";
    // The width of the defaults, as a Trap Page of a fresh start records it.
    TRPR_HostRun plain = Host(kTRPR_TrapEditor + "--press VAXO:TrapEditor:1317 --dialog-defaults", "", input);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const double width = Number({"TW"});
    const std::string keptAway = Param({"VAXO_KEEPAWAY"});
    ASSERT_GT(width, 0);
    ASSERT_NE(width, 3);
    // 3 typed into the keep-away dialog, Cancel; then Trap Page in the same run.
    const std::string script = Write("keep.txt", "dialog VAXO:KeepAwayDialog\n  set 3024=3\n  press 3021\n");
    TRPR_HostRun run = Host("--button VAXO:TRPR_AdvTrapEditorToolButton --press VAXO:TrapEditor:1342 --press "
                            "VAXO:TrapEditor:1317 --dialog-defaults --dialog-script " + script,
                            folder + "/fresh", input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Number({"TW"}), width);
    EXPECT_EQ(Param({"VAXO_KEEPAWAY"}), keptAway);
}

TEST_F(TRPR_TrapSetOperatorTest, TrapSetFolderTheFileDialogsOpenAt)
{
    // The plug-in from a folder of its own: its trap-set folder is made beside it.
    const std::string plug = folder + "/plug";
    std::filesystem::create_directories(plug);
    std::filesystem::copy_file(TRPR_TRAPWRIGHT_PLUGIN, plug + "/Trapwright.api");
    // Saves under the name from the dialog's folder, then cancels.
    auto save = [&](const std::string& name, const std::string& config, const std::string& more = "") {
        TRPR_HostRun run = Host(kTRPR_TrapEditor + "--press VAXO:TrapEditor:1317 --dialog-script " +
                                    Write("save.txt", std::string(kSimple) + "  press 1803\nfile " + name + "\n" +
                                                          kSimple + "  press 1810\n") +
                                    " " + more,
                                folder + "/" + config, input, plug + "/Trapwright.api");
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        return run;
    };
    save("x", "a");
    EXPECT_TRUE(std::filesystem::exists(plug + "/TrapParams/x.par"));

    // A file saved elsewhere makes its folder the one stored ("TrapSetDir")
    // and the next start opens there.
    std::filesystem::create_directories(folder + "/other");
    save(folder + "/other/y", "a");
    save("z", "a");
    EXPECT_TRUE(std::filesystem::exists(folder + "/other/z.par"));
    EXPECT_FALSE(std::filesystem::exists(plug + "/TrapParams/z.par"));

    // A stored folder that cannot be made again (a file holds its parent's
    // name): logged, and the dialog opens anyway.
    std::filesystem::create_directories(folder + "/gone/sub");
    save(folder + "/gone/sub/w", "b");
    std::filesystem::remove_all(folder + "/gone");
    Write("gone", "a file\n");
    const std::string log = folder + "/log.txt";
    save(folder + "/v", "b", "--log " + log);
    EXPECT_TRUE(std::filesystem::exists(folder + "/v.par"));
    std::ifstream logFile(log);
    const std::string logged((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(folder + "/gone/sub"), std::string::npos) << logged;

    // A folder of 400 bytes is no start folder: the dialog opens at the
    // current folder.
    std::string deep = folder;
    while (deep.size() < 400)
        deep += "/" + std::string(60, 'd');
    std::filesystem::create_directories(deep);
    save(deep + "/long", "c");
    EXPECT_TRUE(std::filesystem::exists(deep + "/long.par"));
    cwd = folder + "/cwd";
    std::filesystem::create_directories(cwd);
    save("r", "c");
    EXPECT_TRUE(std::filesystem::exists(cwd + "/r.par"));
    EXPECT_FALSE(std::filesystem::exists(deep + "/r.par"));
}
