// The generated pages on which trapping is slowest for their size (halo
// copies, facets sharing edges, a plot over two grids, a path crossing
// itself: bench/support/VX_BenchHardPages.h) trap as they did when their
// traps were recorded (tests/data/bands), shaping off and on, 1 pt wide:
// the same traps in the same order with the same marks and colours, every
// path within the engine's distance tolerance of the recorded one, as GEOS
// measures it (TENG_TrapContentCompare.h). Work on these pages must not
// change what they trap. (The dot drawn 120 times is held by
// TENG_HiddenObjects, the 500- and 5,000-object pages by TENG_BandGeometry.)
//
// Where the benchmark's page takes a minute or more in the sanitizer build,
// the row takes a smaller page of the same kind, named by its size.
//
// TENG_RECORD_HARD_PAGES=1 writes the traps of every row into
// tests/data/bands instead of comparing (and skips the rows).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_GeneratedPageSupport.h"
#include "TENG_TrapContentCompare.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchHardPages.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

struct HardPageCase {
    const char* name;
    VX_HardPage page;
    VX_HardPageScale scale;
    int32_t shaping;
    const char* recorded;  // the file of tests/data/bands
    int32_t traps;         // the boundaries trapped when it was recorded
};

void PrintTo(const HardPageCase& k, std::ostream* out) { *out << k.name; }

struct BuiltPage : TENG_GeneratedPage {
    explicit BuiltPage(const std::string& content) { EXPECT_EQ(Build(content), 0); }
    std::string Trap(int32_t shaping, int32_t& traps) { return TENG_GeneratedPage::Trap(1.0, shaping, traps); }
};

std::string FixturePath(const char* file) { return TENG_BandFixturePath(file); }

std::string Recorded(const char* file) { return TENG_RecordedBands(file); }

class TENG_HardPageTraps : public ::testing::TestWithParam<HardPageCase> {};

TEST_P(TENG_HardPageTraps, TrapsAsRecorded)
{
    const HardPageCase& k = GetParam();
    BuiltPage page(VX_HardPageContent(k.page, k.scale));
    ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
    int32_t traps = 0;
    const std::string written = page.Trap(k.shaping, traps);
    if (const char* record = std::getenv("TENG_RECORD_HARD_PAGES"); record && *record == '1') {
        std::ofstream(FixturePath(k.recorded), std::ios::binary) << written;
        GTEST_SKIP() << "recorded " << k.recorded << ": " << traps << " traps";
    }
    const std::string recorded = Recorded(k.recorded);
    ASSERT_FALSE(recorded.empty()) << k.recorded;
    EXPECT_EQ(traps, k.traps);
    int paths = 0;
    EXPECT_EQ(CompareContent(recorded, written, paths), "");
    EXPECT_GT(paths, 0);
}

// Halo: the benchmark's 400 copies around each label, 0.02 pt apart, and
// 60 copies, 0.13 pt apart (the work of such a page grows with the square
// of the copies).
constexpr VX_HardPageScale kHalo400{};
constexpr VX_HardPageScale kHalo60{.haloCopies = 60};
// The same halo of 16 yellow copies: each copy's rim that shows traps
// against the ground, so the outline of the halo as a whole is held too.
constexpr VX_HardPageScale kYellowHalo16{.haloCopies = 16, .haloInk = "0 0 1 0"};
// Facets: the benchmark's 500 (25 by 20), each outline its own object as
// the page input hands it over: the benchmark's page fills and strokes each
// facet as one object, which traps nothing.
constexpr VX_HardPageScale kFacets500{.facetOutlinesApart = true};
// Grids: a frame of 80 by 60 pt (41 fine lines and 9 coarse ones across,
// 31 and 7 down), and with shaping, which costs some ten times as much
// here, one of 40 by 30 pt; the benchmark's frame is 400 by 300 pt.
constexpr VX_HardPageScale kGrids80{.gridWidth = 80};
constexpr VX_HardPageScale kGrids40{.gridWidth = 40};
// Crossings: the star {211/21}, 4,220 crossings (the benchmark's
// {1001/101} has 100,100).
constexpr VX_HardPageScale kStar211{.starPoints = 211, .starStep = 21};

INSTANTIATE_TEST_SUITE_P(
    GeneratedPages, TENG_HardPageTraps,
    ::testing::Values(
        HardPageCase{"Halo400", VX_HardPage::Halo, kHalo400, 0, "halo-400-1pt.txt", 3},
        HardPageCase{"Halo400Shaped", VX_HardPage::Halo, kHalo400, 1, "halo-400-1pt-shaped.txt", 3},
        HardPageCase{"Halo60", VX_HardPage::Halo, kHalo60, 0, "halo-60-1pt.txt", 1},
        HardPageCase{"Halo60Shaped", VX_HardPage::Halo, kHalo60, 1, "halo-60-1pt-shaped.txt", 1},
        HardPageCase{"YellowHalo16", VX_HardPage::Halo, kYellowHalo16, 0, "yellow-halo-16-1pt.txt", 53},
        HardPageCase{"YellowHalo16Shaped", VX_HardPage::Halo, kYellowHalo16, 1, "yellow-halo-16-1pt-shaped.txt", 53},
        HardPageCase{"Facets500", VX_HardPage::Facets, kFacets500, 0, "facets-500-1pt.txt", 1455},
        HardPageCase{"Facets500Shaped", VX_HardPage::Facets, kFacets500, 1, "facets-500-1pt-shaped.txt", 1455},
        HardPageCase{"Grids80", VX_HardPage::Grids, kGrids80, 0, "grids-80-1pt.txt", 134},
        HardPageCase{"Grids40Shaped", VX_HardPage::Grids, kGrids40, 1, "grids-40-1pt-shaped.txt", 64},
        HardPageCase{"Star211", VX_HardPage::Crossings, kStar211, 0, "star-211-1pt.txt", 1},
        HardPageCase{"Star211Shaped", VX_HardPage::Crossings, kStar211, 1, "star-211-1pt-shaped.txt", 1}),
    [](const ::testing::TestParamInfo<HardPageCase>& info) { return std::string(info.param.name); });

}  // namespace
