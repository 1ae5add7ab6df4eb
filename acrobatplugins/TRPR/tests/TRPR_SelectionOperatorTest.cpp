// Selecting and editing on vxhost's command line, over a page of two cyan
// squares on a yellow band: objects clicked and trapped, one trap clicked
// with the trap tool and its width changed in the properties editor,
// reverted, applied or reverted by the box that asks about unapplied
// changes, deleted, all traps deleted, undone and redone. Each saved copy
// passes qpdf --check and is compared plate by plate, as Ghostscript
// separates it, with the untrapped page. Then the preferences dialog, read
// back from the preference file with qpdf.

#include "TRPR_OperatorTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A yellow band of 160 x 100 points; two cyan squares of 40 on it, A on the
// left and B on the right.
const char kTwoSquares[] = "0 0 1 0 k 20 50 160 100 re f\n"
                           "1 0 0 0 k 40 80 40 40 re f\n"
                           "1 0 0 0 k 120 80 40 40 re f\n";

// The squares on the plates (4 pixels a point, rows from the top): first
// column and row, last column and row.
struct SelSquare
{
    int x0, y0, x1, y1;
};
constexpr SelSquare kSquareA{160, 320, 319, 479};
constexpr SelSquare kSquareB{480, 320, 639, 479};

// A first run lays the trap editor out beside the properties editor; its
// page view then shows the page at 100 % with the page's middle at view
// pixel (309, 349), page point (x, y) at (x + 209, 449 - y): the middle of
// square A is (269, 349), its left edge (249, 349), the band above the
// squares' gap (309, 320).
const std::string kClickA = "--click VAXO:TrapEditor:1250:269,349 ";
const std::string kClickBand = "--click VAXO:TrapEditor:1250:309,320+shift ";
const std::string kTrapToolOnEdgeOfA = "--press VAXO:TrapEditor:1265 --click VAXO:TrapEditor:1250:249,349 ";

// What the yellow plate gained inside one square: the runs of gained pixels
// from the middle of each edge inward (left, right, top, bottom) and every
// gained pixel of the square.
struct SelBand
{
    int runs[4] = {0, 0, 0, 0};
    int pixels = 0;
};

SelBand BandOf(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after, const SelSquare& s)
{
    auto gained = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
        return after[i] < before[i];
    };
    SelBand band;
    const int midX = (s.x0 + s.x1) / 2;
    const int midY = (s.y0 + s.y1) / 2;
    for (int x = s.x0; x <= s.x1 && gained(x, midY); ++x)
        ++band.runs[0];
    for (int x = s.x1; x >= s.x0 && gained(x, midY); --x)
        ++band.runs[1];
    for (int y = s.y0; y <= s.y1 && gained(midX, y); ++y)
        ++band.runs[2];
    for (int y = s.y1; y >= s.y0 && gained(midX, y); --y)
        ++band.runs[3];
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            band.pixels += gained(x, y) ? 1 : 0;
    return band;
}

// Yellow gained outside both squares.
int GainedOutsideTheSquares(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after)
{
    int stray = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const bool inside = y >= kSquareA.y0 && y <= kSquareA.y1 &&
                                ((x >= kSquareA.x0 && x <= kSquareA.x1) || (x >= kSquareB.x0 && x <= kSquareB.x1));
            const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
            stray += !inside && after[i] < before[i] ? 1 : 0;
        }
    return stray;
}

class TRPR_SelectionOperatorTest : public TRPR_OperatorFixture
{
protected:
    void SetUp() override
    {
        TRPR_OperatorFixture::SetUp();
        in = Write("in.pdf", TRPR_OnePagePdf(kTwoSquares));
        trapSet = Write("width1.txt", "dialog VAXO:SimpleTrapSetDialog\n  set 1851=1\n  press 1809\n");
    }

    // Runs the trap editor on the page with the actions, saving to name;
    // the run must succeed and its copy pass qpdf --check. Each run starts
    // from a fresh configuration, so the windows are laid out alike.
    std::string Run(const std::string& actions, const std::string& name)
    {
        const std::string out = folder + "/" + name;
        std::filesystem::remove_all(folder + "/config");
        TRPR_HostRun run = Host(kTRPR_TrapEditor + actions + " --dialog-script " + trapSet, "", in);
        EXPECT_EQ(run.status, 0) << actions << "\n" << run.err;
        EXPECT_EQ(run.err, "") << actions;
        std::error_code error;
        std::filesystem::rename(folder + "/out.pdf", out, error);
        EXPECT_EQ(VX_RunTool("qpdf --check '" + out + "' >/dev/null"), 0) << actions;
        return out;
    }

    // The bands of a saved copy, in pixels, checked against the untrapped
    // page: widthA and widthB each band's width (0: none), one pixel either
    // way; the other inks as they were, and no yellow outside the squares.
    void ExpectBands(const std::string& pdf, int widthA, int widthB)
    {
        const auto before = TRPR_PlatesOf(in, folder + "/in-plates");
        const auto after = TRPR_PlatesOf(pdf, folder + "/out-plates");
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(after.size(), 4u);
        for (const char* ink : {"Cyan", "Magenta", "Black"})
            EXPECT_EQ(after.at(ink), before.at(ink)) << ink;
        const std::vector<unsigned char>& yellow = before.at("Yellow");
        const std::vector<unsigned char>& trapped = after.at("Yellow");
        EXPECT_EQ(GainedOutsideTheSquares(yellow, trapped), 0);
        const std::pair<SelSquare, int> expected[] = {{kSquareA, widthA}, {kSquareB, widthB}};
        for (const auto& [square, width] : expected)
        {
            SCOPED_TRACE(square.x0 == kSquareA.x0 ? "square A" : "square B");
            const SelBand band = BandOf(yellow, trapped, square);
            for (int run : band.runs)
                EXPECT_NEAR(run, width, width ? 1 : 0);
            // A ring of the band's width inside a square of 160 pixels.
            const int ring = 160 * 160 - (160 - 2 * width) * (160 - 2 * width);
            EXPECT_NEAR(band.pixels, ring, 4 * 160 * (width ? 1 : 0));
        }
    }

    std::string in;
    std::string trapSet;
};

const std::string kTrapPage = "--press VAXO:TrapEditor:1317 ";
}  // namespace

TEST_F(TRPR_SelectionOperatorTest, TrapSelectionTrapsOnlyTheBoundariesOfTheSelectedObjects)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript not installed";
    // The trap set retraps common boundaries only: a boundary is trapped
    // when the objects on both of its sides are selected.
    struct Case
    {
        const char* name;
        std::string actions;
        int widthA;
        int widthB;
    };
    const Case cases[] = {
        {"square A and the band", kClickA + kClickBand, 4, 0},
        {"square A alone", kClickA, 0, 0},
        // A click replaces the selection, a Shift click adds to it.
        {"the band, then square A", "--click VAXO:TrapEditor:1250:309,320 " + kClickA, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectBands(Run(c.actions + "--press VAXO:TrapEditor:1322", "selection.pdf"), c.widthA, c.widthB);
    }
}

TEST_F(TRPR_SelectionOperatorTest, TheClickedTrapTakesTheWidthAppliedInThePropertiesEditor)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript not installed";
    // The mode shows the properties editor; the button hides it and shows it again.
    const std::string editor = kTrapPage + kTrapToolOnEdgeOfA +
                               "--press VAXO:TrapEditor:1308 --press VAXO:TrapEditor:1308 "
                               "--set VAXO:PropertiesDialog:2128=3 ";
    struct Case
    {
        const char* name;
        std::string actions;
        int widthA;
    };
    const Case cases[] = {
        {"trap page", kTrapPage, 4},
        {"apply", editor + "--press VAXO:PropertiesDialog:2110", 12},
        {"revert", editor + "--press VAXO:PropertiesDialog:2111", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectBands(Run(c.actions, "edited.pdf"), c.widthA, 4);
    }
    // Reverted, nothing is left to apply.
    std::filesystem::remove_all(folder + "/config");
    TRPR_HostRun run = Host(kTRPR_TrapEditor + editor +
                                "--press VAXO:PropertiesDialog:2111 --press VAXO:PropertiesDialog:2110 --dialog-script " +
                                trapSet,
                            "", in);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "VAXO:PropertiesDialog: item 2110 is disabled\n");
}

TEST_F(TRPR_SelectionOperatorTest, TheUnappliedChangesBoxAppliesOrRevertsAsItsButtonSays)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript not installed";
    // The width of A's trap typed and not applied, then the trap tool clicks
    // B's left edge (page x 120): the editor asks first.
    const std::string actions = kTrapPage + kTrapToolOnEdgeOfA +
                                "--press VAXO:TrapEditor:1308 --press VAXO:TrapEditor:1308 "
                                "--set VAXO:PropertiesDialog:2128=3 --click VAXO:TrapEditor:1250:329,349";
    const std::string box =
        "warning: You have unapplied changes for the selected traps and/or objects.\n\nDo you want to apply these "
        "changes?\n";
    struct Case
    {
        const char* name;
        const char* answer;  // the script's line after the trap set dialog
        int status;
        int widthA;  // -1: nothing saved
        std::string err;
    };
    const Case cases[] = {
        {"yes", "box yes\n", 0, 12, box},
        {"no", "box no\n", 0, 4, box},
        {"unanswered", "", 1, -1,
         box + "message box \"You have unapplied changes for the selected traps and/or ...\" not answered "
               "(--dialog-script or --dialog-defaults)\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder + "/config");
        const std::string script = Write("answers.txt", "dialog VAXO:SimpleTrapSetDialog\n  set 1851=1\n  press 1809\n" +
                                                            std::string(c.answer));
        TRPR_HostRun run = Host(kTRPR_TrapEditor + actions + " --dialog-script " + script, "", in);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.saved, c.widthA >= 0);
        if (run.saved)
            ExpectBands(folder + "/out.pdf", c.widthA, 4);
    }
}

TEST_F(TRPR_SelectionOperatorTest, DeletedTrapsLeaveNoInkAndUndoRedoGiveThePagesBack)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript not installed";
    const std::string trapped = Run(kTrapPage, "trapped.pdf");
    const std::string beforeDelete = TRPR_PageContents(trapped);
    ASSERT_FALSE(beforeDelete.empty());
    struct Case
    {
        const char* name;
        std::string deletion;
        int widthB;
    };
    const Case cases[] = {
        {"selected", kTrapToolOnEdgeOfA + "--press VAXO:TrapEditor:1312 ", 4},
        {"all", "--press VAXO:TrapEditor:1327 ", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string deleted = Run(kTrapPage + c.deletion, "deleted.pdf");
        ExpectBands(deleted, 0, c.widthB);
        if (c.widthB == 0)
        {
            // No trap left: every plate is the untrapped page's.
            EXPECT_EQ(TRPR_PlatesOf(deleted, folder + "/d-plates"), TRPR_PlatesOf(in, folder + "/i-plates"));
        }
        const std::string afterDelete = TRPR_PageContents(deleted);
        EXPECT_NE(afterDelete, beforeDelete);
        const std::string undone = Run(kTrapPage + c.deletion + "--press VAXO:TrapEditor:1347", "undone.pdf");
        EXPECT_EQ(TRPR_PageContents(undone), beforeDelete);
        const std::string redone =
            Run(kTrapPage + c.deletion + "--press VAXO:TrapEditor:1347 --press VAXO:TrapEditor:1352", "redone.pdf");
        EXPECT_EQ(TRPR_PageContents(redone), afterDelete);
    }
}

namespace
{
// The user dictionary of the trapping preferences as qpdf reads the file,
// keys sorted, direct or by reference; empty when there is none.
std::string UserPrefs(const std::string& config)
{
    std::string out;
    VX_RunTool("qpdf --json=2 --json-key=qpdf '" + config +
                   "/vaxo/TrapperPrefs.pref' 2>/dev/null | jq -S -c '.qpdf[1] as $o"
                   " | [$o | .. | objects | select(has(\"/User\")) | .[\"/User\"]][0]"
                   " | (if type == \"string\" then $o[\"obj:\" + .].value else . end)'",
               &out);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out == "null" ? std::string() : out;
}
}  // namespace

TEST_F(TRPR_SelectionOperatorTest, PreferencesStoreWhatOKConfirmsAndNothingOnCancel)
{
    if (!VX_HaveTool("jq"))
        GTEST_SKIP() << "jq not installed";
    const std::string config = folder + "/config";
    const std::string trapSetFile =
        Write("Plain.par", "%VaxoTrapParams-1.0\n1 0 obj\n<< /VAXO_Preferences << >> >>\nendobj\n"
                           "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
    auto answer = [&](const std::string& name, const std::string& lines) {
        TRPR_HostRun run = Host("--menu VAXO_Trapwright:Preferences --dialog-script " +
                                    Write(name, "dialog VAXO:PrefsDialog\n" + lines),
                                config, in);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return UserPrefs(config);
    };
    // Millimetres, the object and trap selection colours picked, the trap set typed.
    // A swatch's press leaves the dialog open: the next entry of its name goes on.
    const std::string stored = answer("ok.txt", "  set 2638=Millimeters (mm)\n  press 2644\n"
                                                "color 1000 2000 3000\n"
                                                "dialog VAXO:PrefsDialog\n  press 2636\n"
                                                "color 4000 5000 6000\n"
                                                "dialog VAXO:PrefsDialog\n"
                                                "  set 2649=" + trapSetFile + "\n  press 2630\n");
    EXPECT_EQ(stored, "{\"/DefaultTrapSet\":\"u:" + trapSetFile +
                          "\",\"/DisabledWarnings\":{},\"/SelectedObjectColor\":[1000,2000,3000],"
                          "\"/SelectedTrapColor\":[4000,5000,6000],\"/Units\":\"/mm\"}");
    // Cancel after changes: the file holds what OK stored.
    EXPECT_EQ(answer("cancel.txt", "  set 2638=Inches (in)\n  press 2635\ncolor 1 2 3\n"
                                   "dialog VAXO:PrefsDialog\n  set 2649=\n  press 2631\n"),
              stored);
    // Defaults: the four colours as a first run has them; units and trap set stay.
    EXPECT_EQ(answer("defaults.txt", "  press 2642\ndialog VAXO:PrefsDialog\n  press 2630\n"),
              "{\"/DefaultTrapSet\":\"u:" + trapSetFile +
                  "\",\"/DisabledWarnings\":{},\"/HighlightsColor\":[65535,65535,0],"
                  "\"/SelectedBoundaryColor\":[0,65535,65535],\"/SelectedObjectColor\":[0,65535,0],"
                  "\"/SelectedTrapColor\":[65535,0,0],\"/Units\":\"/mm\"}");
}

TEST_F(TRPR_SelectionOperatorTest, SeparationViewerItemTogglesThePaletteOfTheTrapEditorOnHost5)
{
    const std::string item = "--menu VAXO_Trapwright:VAXO:TRPR_SeparationViewerToolMenu ";
    // The palette is open when the host reaches it: an item it lacks is then its own error.
    const std::string probe = "--press VAXO:SeparationsDialog:9999";
    const std::string shown = "VAXO:SeparationsDialog: item 9999: no such item\n";
    const std::string hidden =
        "VAXO:SeparationsDialog: no such dialog open (open: VAXO:TrapEditor, VAXO:PropertiesDialog)\n";
    struct Case
    {
        const char* name;
        std::string actions;
        std::string err;
    };
    const Case cases[] = {
        {"no mode: disabled", item, "VAXO_Trapwright:VAXO:TRPR_SeparationViewerToolMenu: the menu item is disabled\n"},
        {"the mode alone", kTRPR_TrapEditor + probe, hidden},
        {"one choice", kTRPR_TrapEditor + item + probe, shown},
        {"two choices", kTRPR_TrapEditor + item + item + probe, hidden},
        {"three choices", kTRPR_TrapEditor + item + item + item + probe, shown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder + "/config");
        TRPR_HostRun run = Host("--host-version 5.0 " + c.actions, "", in);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(TRPR_SelectionOperatorTest, TheNextModeShowsThePalettesAsTheLastOneLeftThem)
{
    // Each run ends with the host's quitting, which stores the windows of the
    // running mode; the next run's mode shows them as they were.
    struct Step
    {
        const char* name;
        std::string actions;
        std::string probe;
        std::string err;
    };
    const std::string separations = "--press VAXO:SeparationsDialog:9999";
    const std::string properties = "--press VAXO:PropertiesDialog:9999";
    const Step steps[] = {
        {"the separations palette shown", "--press VAXO:TrapEditor:1304 ", separations,
         "VAXO:SeparationsDialog: item 9999: no such item\n"},
        {"and shown again", "", separations, "VAXO:SeparationsDialog: item 9999: no such item\n"},
        {"the properties editor hidden", "--press VAXO:TrapEditor:1308 ", properties,
         "VAXO:PropertiesDialog: no such dialog open (open: VAXO:TrapEditor, VAXO:SeparationsDialog)\n"},
        {"and hidden again", "", properties, "VAXO:PropertiesDialog: no such dialog open (open: VAXO:TrapEditor, VAXO:SeparationsDialog)\n"},
        {"until the button shows it", "--press VAXO:TrapEditor:1308 ", properties,
         "VAXO:PropertiesDialog: item 9999: no such item\n"},
        {"and it stays", "", properties, "VAXO:PropertiesDialog: item 9999: no such item\n"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        TRPR_HostRun run = Host(kTRPR_TrapEditor + step.actions + step.probe, "", in);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, step.err);
    }
}

TEST_F(TRPR_SelectionOperatorTest, TileItemStoresTheLaidOutDocumentFrame)
{
    if (!VX_HaveTool("jq"))
        GTEST_SKIP() << "jq not installed";
    // A store from an earlier session: its frame is applied when the mode starts.
    const std::string config = folder + "/config";
    std::filesystem::create_directories(config + "/vaxo");
    const std::string store =
        "%VaxoPrefs-1.0\n1 0 obj\n<< /VAXO_Preferences 2 0 R >>\nendobj\n2 0 obj\n"
        "<< /VAXO_Trapwright << /TrapEdit << /PosX 400 /PosY 0 /SizeX 600 /SizeY 700 >>"
        " /User << /Units /pts /DocWindowRect [10 20 300 400] >> >> >>\nendobj\n"
        "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
    // Laid out: the document area is the host's screen of 1024 x 768 and the
    // properties editor 354 x 380 below the window, so the frame ends at
    // 354 across and 768 - 380 - 185 = 203 down.
    struct Case
    {
        const char* version;
        std::string actions;
        std::string frame;
    };
    const Case cases[] = {
        {"5.0", "", "[10,20,300,400]"},
        {"5.0", "--menu VAXO_Trapwright:VAXO:TRPR_TileWindowToolMenu", "[0,0,354,203]"},
        {"6.0", "--menu VAXO_Trapwright:VAXO:TRPR_TileWindowToolMenu", "[0,0,354,203]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + " " + c.actions);
        Write("config/vaxo/TrapperPrefs.pref", store);
        TRPR_HostRun run = Host(std::string("--host-version ") + c.version + " " + kTRPR_TrapEditor + c.actions,
                                config, in);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string user = UserPrefs(config);
        EXPECT_NE(user.find("\"/DocWindowRect\":" + c.frame), std::string::npos) << user;
    }
    // Without a mode the item is disabled.
    TRPR_HostRun idle = Host("--menu VAXO_Trapwright:VAXO:TRPR_TileWindowToolMenu", config, in);
    EXPECT_EQ(idle.status, 1);
    EXPECT_EQ(idle.err, "VAXO_Trapwright:VAXO:TRPR_TileWindowToolMenu: the menu item is disabled\n");
}
