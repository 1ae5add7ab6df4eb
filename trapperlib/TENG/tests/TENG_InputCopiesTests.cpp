// White text strings drawn again and again a hair apart (a label over a halo
// of white copies of itself) enter the map united. The traps must be those
// the map of every copy gave: a generated halo page is compared with traps
// recorded from that map (tests/data/bands, the engine's equality rule,
// TENG_TrapContentCompare.h), and its objects are counted by hand. A point
// query still answers the topmost copy that paints the point, and other text
// stays as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_GeneratedPageSupport.h"
#include "TENG_TrapContentCompare.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchHardPages.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

using TENG_TrapContentCompare::CompareContent;

constexpr const char* kResources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

struct TextPage : TENG_GeneratedPage {
    // Built from content, or left for Build when build is false.
    explicit TextPage(const std::string& content, bool build = true) : TENG_GeneratedPage(kResources)
    {
        if (build)
            code = Build(content);
    }

    int code = 0;
};

std::string Recorded(const char* file) { return TENG_RecordedBands(file); }

// Appends a text object of one string, its object tag numbered on from
// `tag` (text strings carry their tags within the text object).
void TextObject(std::string& content, int& tag, const char* paint, double size, double x, double y, const char* text)
{
    char body[200];
    std::snprintf(body, sizeof body, "%s k BT /F1 %.0f Tf %.4f %.4f Td /%s BMC (%s) Tj EMC ET\n", paint, size, x, y,
                  TPDF_MakeObjectTag(++tag, 0).c_str(), text);
    content += body;
}

// A cyan ground with a magenta disc beside, then a black "S" of 36 pt over a
// halo of 60 yellow copies of itself on a circle of 1.2 pt, then the same
// label once more in magenta over a halo of 60 white copies.
std::string HaloPage()
{
    const double pi = std::acos(-1.0);
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0.4 0 0 0 k 100 300 200 100 re f");
    VX_HardPageObject(content, tag, "0 0.8 0.6 0 k " + VX_HardPageDisc(270, 350, 25) + " f");
    const struct {
        const char* halo;
        const char* label;
        double x;
    } labels[2] = {{"0 0 0.6 0", "0 0 0 1", 130}, {"0 0 0 0", "0 1 0 0", 190}};
    for (const auto& l : labels) {
        for (int k = 0; k < 60; ++k) {
            const double a = 2 * pi * k / 60;
            TextObject(content, tag, l.halo, 36, l.x + 1.2 * std::cos(a), 330 + 1.2 * std::sin(a), "S");
        }
        TextObject(content, tag, l.label, 36, l.x, 330, "S");
    }
    return content;
}

struct HaloCase {
    const char* name;
    int32_t shaping;
    const char* recorded;
    int32_t traps;
};

class TENG_InputCopiesHalo : public ::testing::TestWithParam<HaloCase> {};

TEST_P(TENG_InputCopiesHalo, TrapsAsTheMapOfEveryCopy)
{
    const HaloCase& k = GetParam();
    TextPage page(HaloPage());
    ASSERT_EQ(page.code, 0);
    // The ground, the disc, the 60 yellow copies and the black label, the
    // white copies as one, and the magenta label.
    EXPECT_EQ(page.MapObjects(), 65);
    int32_t traps = 0;
    const std::string written = page.Trap(1.0, k.shaping, traps);
    const std::string recorded = Recorded(k.recorded);
    ASSERT_FALSE(recorded.empty()) << k.recorded;
    int paths = 0;
    EXPECT_EQ(traps, k.traps);
    EXPECT_EQ(CompareContent(recorded, written, paths), "");
    EXPECT_GT(paths, 0);
}

// Recorded from the map of every copy: 103 boundaries trapped, each exposed
// stretch of a yellow copy's outline its own, none along the white copies.
INSTANTIATE_TEST_SUITE_P(GeneratedPage, TENG_InputCopiesHalo,
                         ::testing::Values(HaloCase{"Flat", 0, "text-halo-1pt.txt", 103},
                                           HaloCase{"Shaped", 1, "text-halo-1pt-shaped.txt", 103}),
                         [](const ::testing::TestParamInfo<HaloCase>& info) { return std::string(info.param.name); });

// Ten white copies of an "I" (its stem one outline), each 1 pt right of
// the last, over a cyan ground: a click answers the topmost copy under it,
// and the ground beside them.
TEST(TENG_InputCopies, AClickAnswersTheTopmostCopyUnderIt)
{
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0.4 0 0 0 k 100 300 200 100 re f");
    for (int k = 0; k < 10; ++k)
        TextObject(content, tag, "0 0 0 0", 40, 150 + k, 330, "I");
    TextPage page(content);
    ASSERT_EQ(page.code, 0);
    EXPECT_EQ(page.MapObjects(), 2);
    TENG_EngineContext& c = page.Engine();
    // The stem's extent from the union: copy 0 starts it and copy 9 ends it,
    // so the stem is as wide as the union less the 9 pt the copies move.
    GRPH_Path outline;
    ASSERT_TRUE(TENG_ObjectOutline(c, 11, outline));
    const GRPH_Rect box = outline.GetBounds();
    const double stem = box.x1 - box.x0 - 9.0;
    ASSERT_GT(stem, 2.0);
    ASSERT_LT(stem, 9.0);
    const double y = 0.5 * (box.y0 + box.y1);
    // At x0 + dx the copies k with k <= dx <= k + stem paint; the highest
    // such k answers (its tag is k + 2).
    for (const double dx : {0.3, 1.5, 4.5, 8.7, box.x1 - box.x0 - 0.3}) {
        const int expected = std::min(9, static_cast<int>(std::floor(dx))) + 2;
        std::vector<int32_t> ids;
        TENG_SelectAtPoint(c, box.x0 + dx, y, ids);
        EXPECT_EQ(ids, (std::vector<int32_t>{expected, 1})) << dx;
        ids.clear();
        TENG_ObjectsAtPoint(c, box.x0 + dx, y, true, ids);
        ASSERT_FALSE(ids.empty()) << dx;
        EXPECT_EQ(ids[0], expected) << dx;
    }
    std::vector<int32_t> ids;
    TENG_SelectAtPoint(c, box.x1 + 5.0, y, ids);
    EXPECT_EQ(ids, std::vector<int32_t>{1});
    // Set to overprint, the topmost copy would show the copies the map
    // holds only as their union: refused, the map whole.
    EXPECT_THROW(TENG_SetObjectOverprint(c, {11}, {}), GLIB_Exception);
    EXPECT_EQ(c.analysisComplete, 1);
}

// White copies drawn in one place: eight or more enter as one; fewer,
// copies in another colour or size, inked copies and words beside one
// another enter each on its own.
struct ApartCase {
    const char* name;
    int copies;
    double step;          // pt to the right from one copy to the next
    const char* paint;
    bool alternateColour;  // every other copy magenta
    bool alternateSize;
    int32_t mapObjects;   // counted from the page
};

class TENG_InputCopiesApart : public ::testing::TestWithParam<ApartCase> {};

TEST_P(TENG_InputCopiesApart, EntersAsCounted)
{
    const ApartCase& k = GetParam();
    std::string content;
    int tag = 0;
    for (int i = 0; i < k.copies; ++i)
        TextObject(content, tag, k.alternateColour && i % 2 ? "0 1 0 0" : k.paint, k.alternateSize && i % 2 ? 30 : 36,
                   100 + k.step * i, 330, "S");
    TextPage page(content);
    ASSERT_EQ(page.code, 0);
    EXPECT_EQ(page.MapObjects(), k.mapObjects);
}

INSTANTIATE_TEST_SUITE_P(SmallPages, TENG_InputCopiesApart,
                         ::testing::Values(ApartCase{"SevenCopies", 7, 0.0, "0 0 0 0", false, false, 7},
                                           ApartCase{"EightCopies", 8, 0.0, "0 0 0 0", false, false, 1},
                                           ApartCase{"EightInkedCopies", 8, 0.0, "0 0 0 1", false, false, 8},
                                           ApartCase{"TwoColours", 12, 0.0, "0 0 0 0", true, false, 12},
                                           ApartCase{"TwoSizes", 12, 0.0, "0 0 0 0", false, true, 12},
                                           ApartCase{"WordsSideBySide", 12, 30.0, "0 0 0 0", false, false, 12}),
                         [](const ::testing::TestParamInfo<ApartCase>& info) { return std::string(info.param.name); });

// A build refused while a run of copies waits leaves nothing of it for the
// next build.
TEST(TENG_InputCopies, ARefusedBuildLeavesNoCopiesWaiting)
{
    const std::string halo = HaloPage();
    int32_t objects = 0;
    {
        TextPage first(halo);
        ASSERT_EQ(first.code, 0);
        objects = first.MapObjects();
    }
    {
        TextPage refused("", false);
        TENG_SetMapByteLimit(1);
        EXPECT_EQ(refused.Build(halo), TENG_ErrUnsupportedInput);
    }
    TextPage page(halo);
    ASSERT_EQ(page.code, 0);
    EXPECT_EQ(page.MapObjects(), objects);
}

}  // namespace
