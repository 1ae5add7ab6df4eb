// What the trap editor shows of a page's inks, written by vxhost's
// --dialog-png, against Ghostscript's tiffsep plates of the same page: the
// highlighted traps of a trapped page where the plates gained ink, the
// separation viewer's plates one by one and with one of them hidden in the
// palette, and a plate render the operator stops half way.

#include "TRPR_OperatorTestSupport.h"
#include "testsupport/VX_Png.h"
#include "testsupport/VX_Tiffsep.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A page of 200 x 200 points: cyan, magenta and black fills and two spot
// inks, Orange beside the cyan and Green over Orange's right end. Magenta
// covers a corner of cyan, of black and of Orange.
const char kContent[] = "1 0 0 0 k 20 20 80 80 re f\n"
                        "0 1 0 0 k 60 60 80 80 re f\n"
                        "0 0 0 1 k 30 120 40 50 re f\n"
                        "/CS0 cs 1 scn 110 20 70 60 re f\n"
                        "/CS1 cs 1 scn 140 50 45 110 re f\n";
const char kResources[] =
    "/ColorSpace << /CS0 [/Separation /Orange /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0.5 1 0] /N 1 >>] /CS1 [/Separation /Green /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
    "/C0 [0 0 0 0] /C1 [1 0 1 0.2] /N 1 >>] >>";
const std::vector<std::string> kInks = {"Cyan", "Magenta", "Yellow", "Black", "Orange", "Green"};

// The editor at 200 %: the page's 400 x 400 pixels (144 dpi) centred in the
// view item at (30, 32) to (647, 729) of the 660 x 768 window, so page pixel
// (x, y) is window pixel (x + 138.5, y + 180.5): one of the four whole
// offsets around it.
constexpr int kDpi = 144;
constexpr int kPage = 400;
const std::string kEditor =
    "--zoom 0.5 --button VAXO:TRPR_TrapEditorToolButton --set VAXO:TrapEditor:1252=200% ";

struct Offset
{
    int x, y;
};
constexpr Offset kOffsets[] = {{138, 180}, {139, 180}, {138, 181}, {139, 181}};

using Plates = std::map<std::string, VX_TiffsepPlate>;

// The inks of each page pixel by tiffsep (more than half coverage), as bit
// sets in kInks' order, and whether every pixel within one of it has the
// same inks: pixels on an edge are left out where half a pixel of placement
// decides.
struct InkMap
{
    std::vector<unsigned> inks;
    std::vector<bool> inside;

    explicit InkMap(const Plates& plates) : inks(kPage * kPage, 0), inside(kPage * kPage, false)
    {
        for (std::size_t k = 0; k < kInks.size(); ++k)
        {
            const std::vector<unsigned char>& gray = plates.at(kInks[k]).gray;
            for (std::size_t i = 0; i < inks.size(); ++i)
                inks[i] |= gray[i] < 128 ? 1u << k : 0;
        }
        for (int y = 1; y < kPage - 1; ++y)
            for (int x = 1; x < kPage - 1; ++x)
            {
                bool same = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        same = same && At(x + dx, y + dy) == At(x, y);
                inside[static_cast<std::size_t>(y) * kPage + x] = same;
            }
    }
    unsigned At(int x, int y) const { return inks[static_cast<std::size_t>(y) * kPage + static_cast<std::size_t>(x)]; }
    bool Inside(int x, int y) const { return inside[static_cast<std::size_t>(y) * kPage + static_cast<std::size_t>(x)]; }
};

bool White(unsigned pixel) { return pixel == 0xFFFFFFu; }

// Whether the test holds at (x, y) or one of its eight neighbours.
template <typename Test>
bool WithinOne(int x, int y, const Test& test)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (test(x + dx, y + dy))
                return true;
    return false;
}

class TRPR_EditorPlatesTest : public TRPR_OperatorFixture
{
protected:
    void SetUp() override
    {
        TRPR_OperatorFixture::SetUp();
        if (!VX_HaveTool("gs"))
            GTEST_SKIP() << "ghostscript not installed";
        input = Write("in.pdf", TRPR_OnePagePdf(kContent, kResources));
        plates = VX_TiffsepPlates(input, kDpi);
        ASSERT_EQ(plates.size(), kInks.size());
        for (const std::string& ink : kInks)
        {
            ASSERT_EQ(plates.at(ink).width, kPage) << ink;
            ASSERT_EQ(plates.at(ink).height, kPage) << ink;
        }
        inks = std::make_unique<InkMap>(plates);
    }

    struct Run
    {
        int status = -1;
        std::string out;
        std::string err;
        std::string progress;
        VX_Picture view;
    };

    // vxhost on the page with a fresh configuration (the editor placed as on
    // a first run), the editor's picture written after the arguments.
    Run Editor(const std::string& arguments)
    {
        Run run;
        const std::string png = folder + "/editor.png";
        std::filesystem::remove(png);
        std::filesystem::remove_all(folder + "/config");
        run.status = VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                                    folder + "/config " TRPR_VXHOST " --plugin " TRPR_TRAPWRIGHT_PLUGIN " " + input +
                                    " " + kEditor + arguments + " --dialog-png VAXO:TrapEditor=" + png + " 2>" +
                                    folder + "/err.txt",
                                &run.out);
        run.err = VX_ReadHostErrors(folder + "/err.txt", &run.progress);
        EXPECT_TRUE(VX_ReadPng(png, run.view)) << run.err;
        return run;
    }

    // Trap Page through the trap set dialog (traps 2 points wide), then the
    // arguments; the page is saved to out.pdf.
    Run Trapped(const std::string& arguments)
    {
        const std::string script = Write("trap.txt", "dialog VAXO:SimpleTrapSetDialog\n  set 1851=2\n  press 1809\n");
        return Editor("--press VAXO:TrapEditor:1317 --dialog-script " + script + " " + arguments + " --save " + folder +
                      "/out.pdf");
    }

    // The trap bands of the saved page: wherever one of its plates differs
    // from the input's.
    std::vector<bool> TrapBands()
    {
        const Plates trapped = VX_TiffsepPlates(folder + "/out.pdf", kDpi);
        EXPECT_EQ(trapped.size(), kInks.size());
        std::vector<bool> band(static_cast<std::size_t>(kPage) * kPage, false);
        for (const auto& [ink, plate] : trapped)
            for (std::size_t i = 0; i < band.size(); ++i)
                band[i] = band[i] || plate.gray[i] != plates.at(ink).gray[i];
        return band;
    }

    // The palette's entry of each ink, read from its --show lines
    // ("VAXO:SeparationsDialog:2701 #N: NAME").
    std::map<std::string, int> PaletteEntries()
    {
        const Run run = Editor("--press VAXO:TrapEditor:1304 --show VAXO:SeparationsDialog");
        std::map<std::string, int> entries;
        std::istringstream lines(run.out);
        const std::string head = "VAXO:SeparationsDialog:2701 #";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(head, 0) == 0)
            {
                const std::size_t colon = line.find(": ", head.size());
                entries[line.substr(colon + 2)] = std::stoi(line.substr(head.size(), colon - head.size()));
            }
        return entries;
    }

    // A click on the visibility box of the palette's entry (entries 20 pixels high, the box at 2..20).
    static std::string ToggleEntry(int entry)
    {
        return "--click VAXO:SeparationsDialog:2701:10," + std::to_string(entry * 20 + 10) + " ";
    }

    std::string input;
    Plates plates;
    std::unique_ptr<InkMap> inks;
};
}  // namespace

TEST_F(TRPR_EditorPlatesTest, HighlightedTrapsLieWhereTheTrappedPlatesGainedInk)
{
    const Run run = Trapped("--press VAXO:TrapEditor:1290");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<bool> band = TrapBands();
    const long bandPixels = std::count(band.begin(), band.end(), true);
    ASSERT_GT(bandPixels, 1000);
    // Highlighted traps: solid yellow, the highlight colour's default.
    auto highlighted = [&](int x, int y) { return run.view.At(x, y) == 0xFFFF00u; };
    auto inBand = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kPage && y < kPage &&
               band[static_cast<std::size_t>(y) * kPage + static_cast<std::size_t>(x)];
    };
    long best = -1;
    for (const Offset& o : kOffsets)
    {
        long stray = 0, missing = 0, shown = 0;
        for (int y = 0; y < run.view.height; ++y)
            for (int x = 0; x < run.view.width; ++x)
                if (highlighted(x, y))
                {
                    ++shown;
                    stray += WithinOne(x - o.x, y - o.y, inBand) ? 0 : 1;
                }
        for (int y = 0; y < kPage; ++y)
            for (int x = 0; x < kPage; ++x)
                if (inBand(x, y))
                    missing += WithinOne(x + o.x, y + o.y, highlighted) ? 0 : 1;
        ASSERT_GT(shown, 1000);
        if (best < 0 || stray + missing < best)
            best = stray + missing;
    }
    EXPECT_EQ(best, 0) << "highlighted pixels away from the trap bands, or band pixels without highlight";
}

TEST_F(TRPR_EditorPlatesTest, TrapsShowHideAndTakeTheSelectionColourAsTheButtonsSay)
{
    // A first run finds the bands and a pixel deep inside one, for the trap tool's click.
    ASSERT_EQ(Trapped("").status, 0);
    const std::vector<bool> band = TrapBands();
    auto inBand = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kPage && y < kPage &&
               band[static_cast<std::size_t>(y) * kPage + static_cast<std::size_t>(x)];
    };
    int clickX = -1, clickY = -1;
    for (int y = 1; y < kPage - 1 && clickX < 0; ++y)
        for (int x = 1; x < kPage - 1 && clickX < 0; ++x)
            if (!WithinOne(x, y, [&](int u, int v) { return !inBand(u, v); }))
                clickX = x, clickY = y;
    ASSERT_GE(clickX, 0) << "no band 3 pixels wide";
    // Page pixel (x, y) is view item pixel (x + 108.5, y + 148.5).
    const std::string selectTrap = "--press VAXO:TrapEditor:1265 --click VAXO:TrapEditor:1250:" +
                                   std::to_string(clickX + 108) + "," + std::to_string(clickY + 148) +
                                   " --press VAXO:TrapEditor:1286";

    enum Shows
    {
        kTraps,      // the bands gained ink
        kNoTraps,    // the page as before trapping
        kSelection,  // the selected trap in the selected-trap colour
    };
    struct Case
    {
        const char* name;
        std::string arguments;
        Shows shows;
    };
    const Case cases[] = {
        {"trapped", "", kTraps},
        {"traps hidden", "--press VAXO:TrapEditor:1295", kNoTraps},
        // Drawn again at another scale and back.
        {"traps hidden, zoomed out and in",
         "--press VAXO:TrapEditor:1295 --set VAXO:TrapEditor:1252=100% --set VAXO:TrapEditor:1252=200%", kNoTraps},
        {"traps shown again", "--press VAXO:TrapEditor:1295 --press VAXO:TrapEditor:1295", kTraps},
        // Selections show while a highlight box is on; nothing of this page overprints.
        {"a trap selected", selectTrap, kSelection},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Run run = Trapped(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // Hiding traps is for the view only: the saved page keeps them.
        if (c.shows == kNoTraps)
        {
            EXPECT_EQ(TrapBands(), band);
        }
        long best = -1, bandOff = 0, bandInside = 0, redShown = 0;
        bool redAtClick = false;
        for (const Offset& o : kOffsets)
        {
            if (c.shows == kSelection)
            {
                // Red, the preference's default, over the clicked trap and
                // nowhere away from the bands.
                auto red = [&](int x, int y) { return run.view.At(x + o.x, y + o.y) == 0xFF0000u; };
                long shown = 0, stray = 0;
                for (int y = 0; y < kPage; ++y)
                    for (int x = 0; x < kPage; ++x)
                        if (red(x, y))
                            ++shown, stray += WithinOne(x, y, inBand) ? 0 : 1;
                if (best < 0 || stray < best)
                    best = stray, redShown = shown, redAtClick = WithinOne(clickX, clickY, red);
                continue;
            }
            // The colour the view shows most often where the input has the
            // same inks, away from its edges, against each such pixel's.
            std::map<unsigned, std::map<unsigned, long>> seen;
            for (int y = 0; y < kPage; ++y)
                for (int x = 0; x < kPage; ++x)
                    if (inks->Inside(x, y))
                        ++seen[inks->At(x, y)][run.view.At(x + o.x, y + o.y)];
            long off = 0, inBandOff = 0, inside = 0;
            for (int y = 0; y < kPage; ++y)
                for (int x = 0; x < kPage; ++x)
                    if (inks->Inside(x, y))
                    {
                        const auto& colours = seen[inks->At(x, y)];
                        const unsigned usual = std::max_element(colours.begin(), colours.end(),
                                                                [](const auto& a, const auto& b) {
                                                                    return a.second < b.second;
                                                                })->first;
                        const bool differs = run.view.At(x + o.x, y + o.y) != usual;
                        off += differs;
                        if (inBand(x, y))
                            ++inside, inBandOff += differs;
                    }
            if (best < 0 || off < best)
                best = off, bandOff = inBandOff, bandInside = inside;
        }
        if (c.shows == kSelection)
        {
            EXPECT_GT(redShown, 100);
            EXPECT_TRUE(redAtClick);
            EXPECT_EQ(best, 0) << "selection colour away from the bands";
            continue;
        }
        // The bands' own pixels: in their objects' colours while the traps
        // are hidden, off them while they show. (The trapped page's stamp
        // shows at the top left either way.)
        ASSERT_GT(bandInside, 500);
        if (c.shows == kNoTraps)
            EXPECT_EQ(bandOff, 0) << "of " << bandInside;
        else
            EXPECT_GE(bandOff, bandInside * 9 / 10) << bandOff << " of " << bandInside;
    }
}

TEST_F(TRPR_EditorPlatesTest, EachPlateAloneFollowsItsInkAndAHiddenPlateLeavesTheOthersComposition)
{
    const std::map<std::string, int> entries = PaletteEntries();
    ASSERT_EQ(entries.size(), kInks.size());
    const std::string viewer = "--press VAXO:TrapEditor:1304 ";

    // Each plate alone: the other five hidden in the palette. The view's
    // coverage, against the ink's full colour (the view's colour most often
    // shown where tiffsep has full ink), follows tiffsep's plate.
    for (const std::string& ink : kInks)
    {
        SCOPED_TRACE(ink);
        std::string hide;
        for (const auto& [name, entry] : entries)
            if (name != ink)
                hide += ToggleEntry(entry);
        const Run run = Editor(viewer + hide);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<unsigned char>& gray = plates.at(ink).gray;
        double least = 1.0;
        for (const Offset& o : kOffsets)
        {
            std::map<unsigned, long> atFull;
            for (int y = 0; y < kPage; ++y)
                for (int x = 0; x < kPage; ++x)
                    if (gray[static_cast<std::size_t>(y) * kPage + x] == 0)
                        ++atFull[run.view.At(x + o.x, y + o.y)];
            // An ink the page does not use shows white all over.
            const unsigned full =
                atFull.empty() ? 0xFFFFFFu
                               : std::max_element(atFull.begin(), atFull.end(), [](const auto& a, const auto& b) {
                                     return a.second < b.second;
                                 })->first;
            long off = 0;
            for (int y = 0; y < kPage; ++y)
                for (int x = 0; x < kPage; ++x)
                {
                    const unsigned shown = run.view.At(x + o.x, y + o.y);
                    // The channel that the ink darkens most gives the coverage.
                    int coverage = 0;
                    int depth = 0;
                    for (int shift = 0; shift <= 16; shift += 8)
                    {
                        const int d = 255 - static_cast<int>((full >> shift) & 0xFF);
                        if (d > depth)
                        {
                            depth = d;
                            coverage = (255 - static_cast<int>((shown >> shift) & 0xFF)) * 255 / d;
                        }
                    }
                    if (depth == 0)
                        coverage = White(shown) ? 0 : 255;
                    const int expected = 255 - gray[static_cast<std::size_t>(y) * kPage + x];
                    off += std::abs(std::clamp(coverage, 0, 255) - expected) > 40 ? 1 : 0;
                }
            least = std::min(least, static_cast<double>(off) / (kPage * kPage));
        }
        EXPECT_LE(least, 0.01);
    }

    // Magenta hidden: every pixel shows what the view with all plates shows
    // where the same other inks lie without magenta; where magenta alone
    // lay, the paper.
    const Run all = Editor(viewer);
    const Run hidden = Editor(viewer + ToggleEntry(entries.at("Magenta")));
    ASSERT_EQ(all.status, 0) << all.err;
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const unsigned magenta = 1u << 1;
    long best = -1;
    for (const Offset& o : kOffsets)
    {
        std::map<unsigned, std::map<unsigned, long>> seen;
        for (int y = 0; y < kPage; ++y)
            for (int x = 0; x < kPage; ++x)
                if (inks->Inside(x, y) && !(inks->At(x, y) & magenta))
                    ++seen[inks->At(x, y)][all.view.At(x + o.x, y + o.y)];
        std::map<unsigned, unsigned> composition;
        for (const auto& [set, colours] : seen)
            composition[set] = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first;
        composition[0] = 0xFFFFFFu;
        long off = 0, magentaPixels = 0;
        for (int y = 0; y < kPage; ++y)
            for (int x = 0; x < kPage; ++x)
                if (inks->Inside(x, y))
                {
                    const unsigned set = inks->At(x, y);
                    magentaPixels += set & magenta ? 1 : 0;
                    const auto expected = composition.find(set & ~magenta);
                    off += expected == composition.end() || expected->second != hidden.view.At(x + o.x, y + o.y);
                }
        ASSERT_GT(magentaPixels, 10000);
        if (best < 0 || off < best)
            best = off;
    }
    EXPECT_EQ(best, 0);
}

TEST_F(TRPR_EditorPlatesTest, StopDuringThePlateRenderTurnsTheUndrawnPlatesOff)
{
    const std::map<std::string, int> entries = PaletteEntries();
    ASSERT_EQ(entries.size(), kInks.size());
    const std::string viewer = "--press VAXO:TrapEditor:1304 ";
    // The plates render in the palette's order, each after its per cent is
    // reported: Stop at the third report leaves the first two drawn.
    const Run whole = Editor(viewer);
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::vector<std::string> reports;
    std::istringstream lines(whole.progress);
    for (std::string line; std::getline(lines, line);)
        reports.push_back(line);
    const auto first = std::find(reports.begin(), reports.end(), "Rendering page...: 0%");
    ASSERT_NE(first, reports.end()) << whole.progress;
    ASSERT_EQ(std::count_if(first, reports.end(),
                            [](const std::string& r) { return r.rfind("Rendering page...: ", 0) == 0; }),
              6)
        << whole.progress;
    const long third = (first - reports.begin()) + 3;
    std::vector<std::string> order(kInks.size());
    for (const auto& [name, entry] : entries)
        order.at(static_cast<std::size_t>(entry)) = name;
    const std::set<std::string> drawn = {order[0], order[1]};

    const std::string stop = Write("stop.txt", "stop " + std::to_string(third) + "\n");
    // Then the first entry is hidden and shown again: the view follows what
    // the palette shows.
    struct Case
    {
        const char* name;
        std::string arguments;
    };
    const Case cases[] = {
        {"stopped", viewer + "--dialog-script " + stop},
        {"the palette toggled", viewer + "--dialog-script " + stop + " " + ToggleEntry(0) + ToggleEntry(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Run run = Editor(c.arguments);
        // The operator stopped the render, not the run.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.progress, [&] {
            std::string expected;
            for (long i = 0; i < third; ++i)
                expected += reports[static_cast<std::size_t>(i)] + "\n";
            return expected;
        }());
        unsigned drawnInks = 0;
        for (std::size_t k = 0; k < kInks.size(); ++k)
            drawnInks |= drawn.count(kInks[k]) ? 1u << k : 0;
        long best = -1;
        for (const Offset& o : kOffsets)
        {
            long off = 0, paper = 0;
            for (int y = 0; y < kPage; ++y)
                for (int x = 0; x < kPage; ++x)
                    if (inks->Inside(x, y) && inks->At(x, y))
                    {
                        // Inked by a drawn plate: coloured; only by the others: the paper.
                        const bool shown = inks->At(x, y) & drawnInks;
                        const bool white = White(run.view.At(x + o.x, y + o.y));
                        paper += shown ? 0 : 1;
                        off += shown == white ? 1 : 0;
                    }
            ASSERT_GT(paper, 10000);
            if (best < 0 || off < best)
                best = off;
        }
        EXPECT_EQ(best, 0);
    }
}
