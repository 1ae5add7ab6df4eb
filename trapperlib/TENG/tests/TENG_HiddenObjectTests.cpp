// Objects wholly hidden under a later opaque one are left out of the map
// before they are inserted. The page looks the same, so its traps must be
// those of the objects that show: generated pages of outlines lying on one
// another are compared with traps recorded before objects were left out
// (tests/data/bands: same content operator for operator, each path within
// the engine's tolerance, TENG_TrapContentCompare.h). Small pages show which
// later objects hide and which do not: the map's object count is counted by
// hand from the page.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/input/TENG_PendingObjects.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_GeneratedPageSupport.h"
#include "TENG_TrapContentCompare.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchHardPages.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

// Graphics states the small pages use: overprint, see-through, a multiply
// blend and a soft mask.
constexpr const char* kResources =
    "<< /ExtGState << /Over << /OP true /op true /OPM 1 >> /Half << /ca 0.5 /CA 0.5 >> "
    "/Multiply << /BM /Multiply >> >> >>";

struct LayeredPage : TENG_GeneratedPage {
    LayeredPage() : TENG_GeneratedPage(kResources) {}
    explicit LayeredPage(const std::string& content) : LayeredPage() { EXPECT_EQ(Build(content), 0); }
};

std::string Recorded(const char* file) { return TENG_RecordedBands(file); }

// A yellow ground and one cyan dot drawn 120 times in one place (the
// generated page of the benchmarks).
std::string DotDrawn120Times() { return VX_HardPageContent(VX_HardPage::Dot); }

// A magenta ground with a cyan disc filled and outlined 40 times in one
// place, then a black dot drawn 60 times beside it.
std::string RingedDots()
{
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0 0.6 0 0 k 200 300 200 200 re f");
    for (int k = 0; k < 40; ++k) {
        VX_HardPageObject(content, tag, "1 0 0 0 k " + VX_HardPageDisc(260, 400, 12) + " f");
        VX_HardPageObject(content, tag, "0 0 0 0.7 K 1.5 w " + VX_HardPageDisc(260, 400, 12) + " S");
    }
    for (int k = 0; k < 60; ++k)
        VX_HardPageObject(content, tag, "0 0 0 1 k " + VX_HardPageDisc(330, 400, 4) + " f");
    return content;
}

// A 20 pt dot as a glyph of a bitmap font paints it: a stencil mask of 8 x 8
// samples (a set bit paints) placed by the CTM over (290, 390) - (310, 410).
std::string MaskDot(double x = 290, double y = 390)
{
    char text[200];
    std::snprintf(text, sizeof text,
                  "q 20 0 0 20 %.3f %.3f cm BI /IM true /W 8 /H 8 /BPC 1 /D [1 0] /F /AHx ID "
                  "3C7EFFFFFFFF7E3C> EI Q",
                  x, y);
    return text;
}

// A yellow ground and a cyan mask dot over it drawn 120 times (from copy
// `first` on: earlier copies are counted but not drawn), each copy followed
// by a short black line on the paper above the ground, as a plot draws its
// marks.
std::string MaskDotCopies(int first)
{
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0 0 1 0 k 200 300 200 200 re f");
    for (int k = 0; k < 120; ++k) {
        if (k >= first)
            VX_HardPageObject(content, tag, "0.9 0 0 0 k " + MaskDot());
        else
            ++tag;
        const double x = 100 + 3 * k;
        VX_HardPageObject(content, tag,
                          "0 0 0 1 K 0.5 w " + std::to_string(x) + " 600 m " + std::to_string(x + 2) + " 620 l S");
    }
    return content;
}

std::string MaskDotDrawn120Times() { return MaskDotCopies(0); }

// Two rows of a table with pink cells, as a table package draws them: each
// row a pink strip with black rules, the second row's pink rule pieces each
// painted over by a black one in the same place. Shaping walks the regions
// around the junction of the rules by their objects, the hidden pink pieces
// included.
std::string TableRows()
{
    const std::string pink = "0 0.243 0.106 0 k ", black = "0 0 0 1 k ";
    const char* const rows[][2] = {
        {"p", "90.35 485.49 442.92 3.48"}, {"b", "90.35 485.49 0.48 3.48"},  {"b", "90.35 488.49 3.48 0.48"},
        {"b", "93.71 488.49 436.2 0.48"},  {"b", "529.91 488.49 3.48 0.48"}, {"b", "533.03 485.49 0.48 3.48"},
        {"p", "90.71 472.89 3 12.6"},      {"p", "90.35 472.89 0.48 12.6"},  {"b", "90.35 472.89 0.48 12.6"},
        {"p", "93.71 472.89 436.2 12.6"},  {"p", "529.91 472.89 3 12.6"},    {"p", "532.79 472.89 0.48 12.6"},
        {"b", "532.79 472.89 0.48 12.6"}};
    std::string content;
    int tag = 0;
    for (const auto& row : rows)
        VX_HardPageObject(content, tag, (row[0][0] == 'p' ? pink : black) + row[1] + " re f");
    return content;
}

struct LayeredCase {
    const char* name;
    std::string (*content)();
    int32_t shaping;
    const char* recorded;  // the file of tests/data/bands
    int32_t traps;         // the boundaries trapped
    int32_t mapObjects;    // the objects that show
};

class TENG_HiddenObjects : public ::testing::TestWithParam<LayeredCase> {};

TEST_P(TENG_HiddenObjects, TrapsWhatShows)
{
    const LayeredCase& k = GetParam();
    LayeredPage page(k.content());
    ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
    int32_t traps = 0;
    const std::string written = page.Trap(1.0, k.shaping, traps);
    const std::string recorded = Recorded(k.recorded);
    ASSERT_FALSE(recorded.empty()) << k.recorded;
    EXPECT_EQ(traps, k.traps);
    EXPECT_EQ(page.MapObjects(), k.mapObjects);
    int paths = 0;
    EXPECT_EQ(CompareContent(recorded, written, paths), "");
    EXPECT_GT(paths, 0);
}

// Each page traps as the same page drawing each object once did before any
// object was left out (recorded from that page, the tags renamed to the last
// copies'): the map of every copy lost traps, the dot's trap with 20 or more
// copies in one place, the ring's outer one and the black dot's here.
INSTANTIATE_TEST_SUITE_P(
    GeneratedPages, TENG_HiddenObjects,
    ::testing::Values(LayeredCase{"DotDrawn120Times", DotDrawn120Times, 0, "dot-120-1pt.txt", 1, 2},
                      LayeredCase{"DotDrawn120TimesShaped", DotDrawn120Times, 1, "dot-120-1pt-shaped.txt", 1, 2},
                      LayeredCase{"RingedDots", RingedDots, 0, "ringed-dots-1pt.txt", 3, 4},
                      LayeredCase{"RingedDotsShaped", RingedDots, 1, "ringed-dots-1pt-shaped.txt", 3, 4},
                      // The ground, the 120 lines and the last dot show; the
                      // dot's edge on the ground is the one boundary of two
                      // inks.
                      LayeredCase{"MaskDotDrawn120Times", MaskDotDrawn120Times, 0, "mask-dot-120-1pt.txt", 1, 122},
                      LayeredCase{"MaskDotDrawn120TimesShaped", MaskDotDrawn120Times, 1,
                                  "mask-dot-120-1pt-shaped.txt", 1, 122},
                      // Recorded from the map of every object; the pink
                      // pieces under black ones stay in it: all 13 objects.
                      LayeredCase{"TableRows", TableRows, 0, "table-rows-1pt.txt", 8, 13},
                      LayeredCase{"TableRowsShaped", TableRows, 1, "table-rows-1pt-shaped.txt", 8, 13}),
    [](const ::testing::TestParamInfo<LayeredCase>& info) { return std::string(info.param.name); });

// A yellow ground, a cyan disc, then `upper` over it: how many objects
// the map holds tells whether the disc was left out.
struct UpperCase {
    const char* name;
    std::string lower;  // the disc under, with its paint
    std::string upper;  // the object over it, whole
    int32_t mapObjects;
};

class TENG_HiddenObjectUpper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(TENG_HiddenObjectUpper, HidesOnlyWhatItPaintsOverWhole)
{
    const UpperCase& k = GetParam();
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0 0 1 0 k 200 300 200 200 re f");
    VX_HardPageObject(content, tag, k.lower);
    VX_HardPageObject(content, tag, k.upper);
    LayeredPage page(content);
    ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
    EXPECT_EQ(page.MapObjects(), k.mapObjects);
}

const std::string kDisc = VX_HardPageDisc(300, 400, 10);
const std::string kCyanDisc = "0.9 0 0 0 k " + kDisc + " f";
const std::string kCyanMask = "0.9 0 0 0 k " + MaskDot();

INSTANTIATE_TEST_SUITE_P(
    SmallPages, TENG_HiddenObjectUpper,
    ::testing::Values(
        UpperCase{"TheSameDisc", kCyanDisc, kCyanDisc, 2},
        UpperCase{"ALargerSquare", kCyanDisc, "0.9 0 0 0 k 280 380 40 40 re f", 2},
        UpperCase{"AWideStroke", kCyanDisc, "0.9 0 0 0 K 30 w 300 385 m 300 415 l S", 2},
        UpperCase{"TheSameDiscBothClipped", "q 250 350 50 100 re W n " + kCyanDisc + " Q",
                  "q 250 350 50 100 re W n " + kCyanDisc + " Q", 2},
        // Regions keep the objects hidden in them, and shaping walks them by
        // those: only the same colour hides.
        UpperCase{"TheSameDiscInAnotherColour", kCyanDisc, "0 1 0 0 k " + kDisc + " f", 3},
        // Inks the disc knocks out show where the upper one overprints.
        UpperCase{"ADiscThatOverprints", kCyanDisc, "/Over gs " + kCyanDisc, 3},
        UpperCase{"ASeeThroughDisc", kCyanDisc, "/Half gs " + kCyanDisc, 3},
        UpperCase{"ADiscThatMultiplies", kCyanDisc, "/Multiply gs " + kCyanDisc, 3},
        UpperCase{"ASmallerDisc", kCyanDisc, "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 9.9) + " f", 3},
        UpperCase{"ADiscMovedAside", kCyanDisc, "0.9 0 0 0 k " + VX_HardPageDisc(300.2, 400, 10) + " f", 3},
        UpperCase{"AClippedDisc", kCyanDisc, "q 250 350 50 100 re W n " + kCyanDisc + " Q", 3},
        UpperCase{"ARing", kCyanDisc, "0.9 0 0 0 K 2 w " + kDisc + " S", 3},
        UpperCase{"ARingWithItsHole", kCyanDisc,
                  "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 12) + " " + VX_HardPageDisc(300, 400, 3) + " f*", 3},
        // Stencil masks (the dot spans 290 - 310, its corners cut) hide and
        // are hidden by the same rules.
        UpperCase{"AMaskUnderTheSameMask", kCyanMask, kCyanMask, 2},
        UpperCase{"AMaskUnderADiscOverItsBox", kCyanMask, "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 14.5) + " f", 2},
        UpperCase{"ADiscUnderAMaskOverIt", "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 7) + " f", kCyanMask, 2},
        UpperCase{"AMaskUnderTheSameMaskBothClipped", "q 250 350 50 100 re W n " + kCyanMask + " Q",
                  "q 250 350 50 100 re W n " + kCyanMask + " Q", 2},
        UpperCase{"AMaskUnderAMaskOfAnotherColour", kCyanMask, "0 1 0 0 k " + MaskDot(), 3},
        UpperCase{"AMaskUnderADiscOfAnotherColour", kCyanMask, "0 1 0 0 k " + VX_HardPageDisc(300, 400, 14.5) + " f",
                  3},
        UpperCase{"AMaskUnderAMaskThatOverprints", kCyanMask, "/Over gs " + kCyanMask, 3},
        UpperCase{"AMaskUnderASeeThroughMask", kCyanMask, "/Half gs " + kCyanMask, 3},
        UpperCase{"AMaskUnderAMaskMovedAside", kCyanMask, "0.9 0 0 0 k " + MaskDot(290.2, 390), 3},
        UpperCase{"AMaskUnderAClippedMask", kCyanMask, "q 250 350 50 100 re W n " + kCyanMask + " Q", 3},
        // The disc reaches the mask's sides, not its cut corners.
        UpperCase{"AMaskUnderADiscWithinItsBox", kCyanMask, "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 10) + " f", 3},
        UpperCase{"ASeeThroughMaskUnderAMask", "/Half gs " + kCyanMask, kCyanMask, 3}),
    [](const ::testing::TestParamInfo<UpperCase>& info) { return std::string(info.param.name); });

// A build that fails holds nothing back from the next one.
TEST(TENG_HiddenObjectBuild, AFailedBuildLeavesNothingHeld)
{
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0 0 1 0 k 200 300 200 200 re f");
    VX_HardPageObject(content, tag, kCyanDisc);
    {
        LayeredPage refused;
        TENG_SetMapByteLimit(1);
        EXPECT_EQ(refused.Build(content), TENG_ErrUnsupportedInput);
    }
    EXPECT_FALSE(TENG_PendingObjects::Instance().Holding());
    LayeredPage page(content);
    EXPECT_EQ(page.MapObjects(), 2);
}

// Set to overprint, the last dot would show the inks of the copies under
// it, which the map no longer holds: refused, and the map stays whole. The
// ground beneath can still be set.
TEST(TENG_HiddenObjectBuild, AnObjectThatHidOthersIsNotSetToOverprint)
{
    LayeredPage page(DotDrawn120Times());
    TENG_EngineContext& c = *page.list->GetCore().GetEngine();
    try {
        TENG_SetObjectOverprint(c, {121}, {});
        ADD_FAILURE() << "set to overprint";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), TENG_ErrUnsupportedInput);
    }
    EXPECT_EQ(c.analysisComplete, 1);
    EXPECT_EQ(page.MapObjects(), 2);
    TENG_SetObjectOverprint(c, {1}, {});
    EXPECT_EQ(c.analysisComplete, 1);
    int32_t traps = 0;
    page.Trap(1.0, 0, traps);
    EXPECT_EQ(traps, 1);
}

}  // namespace
