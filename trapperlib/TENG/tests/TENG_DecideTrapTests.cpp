// The trap decision over hand-built engine contexts: refusals by region and
// object, keep-away, narrowing into strokes and small text read from the
// object records, the runs of one boundary, side colours sampled along a
// boundary with their cache, and decisions at generated regions.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"
#include "TENG/trapgen/TENG_DecideTrap.h"
#include "TENG/trapgen/TENG_DecisionScratch.h"
#include "TENG/trapgen/TENG_SideColors.h"
#include "TENG_DecisionTestSupport.h"

namespace {

TENG_TrapSettings DecisionSettings(int32_t n)
{
    TENG_TrapSettings s;
    s.stepLimitAbsolute = 0.05;
    s.commonDensityLimit = 1.6;
    s.slidingTrapLimit = 0.7;
    s.trapWidth = 0.25;
    s.trapHeight = 0.25;
    s.blackWidthScaling = 1.5;
    s.blackColorLimit = 0.8;
    s.opacityColorLimit = 0.95;
    s.smallFontSizeLimit = 12.0;
    s.smallFontTrapScaling = 0.5;
    s.imageToObjectTrapping = true;
    s.colorantSettings.assign(static_cast<std::size_t>(n), TENG_ColorantSettings{0.25, 0.7, false});
    return s;
}

struct Decision {
    int32_t result = 0;
    std::array<float, 3> tints{};
    std::array<uint8_t, 3> flags{};
    TENG_TrapDecisionOutput out;
};

Decision Decide(TENG_DecisionPage& page, int32_t a, int32_t b, const TENG_TrapSettings& settings,
                int32_t boundaryObject = 0)
{
    Decision d;
    d.out.tints = d.tints.data();
    d.out.flags = d.flags.data();
    d.result = TENG_DecideTrap(page.c, boundaryObject, a, b, settings, d.out);
    return d;
}

std::vector<std::pair<int32_t, int32_t>> RunPairs(TENG_DecisionPage& page, int32_t object, int32_t b, int32_t c)
{
    TENG_GVec runs;
    TENG_InitRunTable(runs);
    TENG_CollectBoundaryRuns(page.c, object, b, c, runs);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < runs.count; ++i)
        out.emplace_back(runs.At<TENG_BoundaryRun>(i).firstPart, runs.At<TENG_BoundaryRun>(i).endPart);
    return out;
}

TEST(TENG_DecideTrap, RefusalsAndPlainTrapsOverRegions)
{
    TENG_DecisionPage page(2);
    const int32_t light = page.Obj(1, {0.2f, 0.0f});
    const int32_t dark = page.Obj(2, {0.0f, 0.9f});
    const int32_t holder = page.Obj(3, {0.6f, 0.9f});
    const int32_t type1 = page.Obj(4, {0.0f, 0.5f}, 1);
    const int32_t type5 = page.Obj(5, {0.0f, 0.5f}, 5);
    const int32_t lone8 = page.Obj(6, {0.0f, 0.5f}, 0, TENG_kObjectNoTrapAlone);
    const int32_t seeThrough = page.Obj(7, {0.0f, 0.9f}, 0, TENG_kObjectSeeThrough);
    const TENG_TrapSettings settings = DecisionSettings(2);
    struct Case {
        const char* name;
        int32_t a, b;
        int32_t result, status;
        double direction;
    };
    const Case cases[] = {
        {"identical regions", light, light, 0, TENG_TDS_Nothing, 0.0},
        {"type 1 on a side", light, type1, 0, TENG_TDS_NeverTrapped, 0.0},
        {"type 5 on a side", type5, dark, 0, TENG_TDS_NeverTrapped, 0.0},
        {"lone object of flag 8", lone8, light, 0, TENG_TDS_Nothing, 0.0},
        {"see-through on a side", seeThrough, light, 0, TENG_TDS_NeverTrapped, 0.0},
        {"one colour holds the other", dark, holder, 0, TENG_TDS_Nothing, 0.0},
        {"light spreads into dark", dark, light, 1, TENG_TDS_Vector, 1.0},
        {"the same, swapped", light, dark, 1, TENG_TDS_Vector, -1.0},
        {"against paper", dark, 0, 0, TENG_TDS_Nothing, 0.0},
    };
    for (const Case& c : cases) {
        const Decision d = Decide(page, c.a, c.b, settings);
        EXPECT_EQ(d.result, c.result) << c.name;
        EXPECT_EQ(d.out.status, c.status) << c.name;
        if (c.result) {
            EXPECT_EQ(d.out.direction, c.direction) << c.name;
            EXPECT_EQ(d.out.path, TENG_TDP_Darkness) << c.name;
            EXPECT_DOUBLE_EQ(d.out.width, 0.25) << c.name;
        }
    }
    // The trap carries the spreading colour's ink over the receiving one's.
    const Decision d = Decide(page, dark, light, settings);
    EXPECT_FLOAT_EQ(d.tints[0], 0.14f);  // 0 + (0.2 - 0) x the trap colour scaling
    EXPECT_FLOAT_EQ(d.tints[1], 0.9f);
    // No sampling and no cache for flat colours.
    EXPECT_EQ(page.c.colourMap.Size(), 0u);
    EXPECT_EQ(TENG_DecisionScratch::Of(page.c).sampledBoundaries, 0);
}

// Over random flat colours of six inks (fixed seed), through the context:
// no colour traps against itself; swapping the regions negates the
// direction and keeps the tints and flags; painted tints lie between the
// two sides' tints.
TEST(TENG_DecideTrap, PropertiesOverRandomPairs)
{
    constexpr int32_t kInks = 6;
    TENG_DecisionPage page(kInks);
    const double weights[kInks] = {0.53, 0.66, 0.13, 0.84, 0.6, 0.4};
    for (int32_t i = 0; i < kInks; ++i)
        page.c.parameters.separationRecords[static_cast<std::size_t>(i)].weight = weights[i];
    const TENG_TrapSettings settings = DecisionSettings(kInks);
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> tint(0.0f, 1.0f);
    std::bernoulli_distribution blank(0.4);
    int32_t traps = 0;
    for (int32_t pair = 0; pair < 300; ++pair) {
        std::vector<float> ca(kInks), cb(kInks);
        for (int32_t i = 0; i < kInks; ++i) {
            ca[static_cast<std::size_t>(i)] = blank(rng) ? 0.0f : tint(rng);
            cb[static_cast<std::size_t>(i)] = blank(rng) ? 0.0f : tint(rng);
        }
        const int32_t a = page.Obj(3 * pair + 1, ca);
        const int32_t b = page.Obj(3 * pair + 2, cb);
        const int32_t twin = page.Obj(3 * pair + 3, ca);
        std::array<float, kInks> ta{}, tb{};
        std::array<uint8_t, kInks> fa{}, fb{};
        TENG_TrapDecisionOutput oa, ob;
        oa.tints = ta.data();
        oa.flags = fa.data();
        ob.tints = tb.data();
        ob.flags = fb.data();
        EXPECT_EQ(TENG_DecideTrap(page.c, 0, a, twin, settings, oa), 0) << pair;
        const int32_t ra = TENG_DecideTrap(page.c, 0, a, b, settings, oa);
        const int32_t rb = TENG_DecideTrap(page.c, 0, b, a, settings, ob);
        ASSERT_EQ(ra, rb) << pair;
        if (!ra)
            continue;
        ++traps;
        EXPECT_EQ(oa.direction, -ob.direction) << pair;
        EXPECT_EQ(fa, fb) << pair;
        for (int32_t i = 0; i < kInks; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            EXPECT_FLOAT_EQ(ta[k], tb[k]) << pair << " ink " << i;
            if (fa[k]) {
                EXPECT_GE(ta[k], std::min(ca[k], cb[k]) - 1e-6f) << pair;
                EXPECT_LE(ta[k], std::max(ca[k], cb[k]) + 1e-6f) << pair;
            }
        }
    }
    EXPECT_GT(traps, 30);
}

TEST(TENG_DecideTrap, PerSeparationRegionsReadTheirRowObjects)
{
    TENG_DecisionPage page(2);
    const int32_t cyan = page.Obj(1, {0.3f, -1.0f});
    const int32_t magenta = page.Obj(2, {-1.0f, 0.2f});
    const int32_t row = page.Row({cyan, magenta});
    const int32_t yellowish = page.Obj(3, {0.0f, 0.9f});
    const Decision d = Decide(page, row, yellowish, DecisionSettings(2));
    ASSERT_EQ(d.result, 1);
    EXPECT_EQ(d.out.direction, -1.0);  // the row is lighter: it spreads
    EXPECT_EQ(TENG_SeparationObject(page.c, 1, row), magenta);
    EXPECT_EQ(TENG_SeparationPaintingRank(page.c, 0, row), 1);
    EXPECT_EQ(TENG_SeparationPaintingRank(page.c, 0, 0), -1);
    const int32_t half = page.Row({cyan, 0});
    EXPECT_EQ(TENG_SeparationObject(page.c, 1, half), 0);
    EXPECT_EQ(TENG_SeparationPaintingRank(page.c, 1, half), -1);
}

TEST(TENG_DecideTrap, KeepAwayReplacesTheRules)
{
    TENG_DecisionPage page(2);
    const int32_t cyan = page.Obj(1, {0.5f, 0.0f});
    const int32_t magenta = page.Obj(2, {0.0f, 0.9f});
    const int32_t both = page.Obj(3, {0.2f, 0.9f});
    const int32_t image = page.Obj(4, {}, 4);  // no stored colour
    TENG_TrapSettings settings = DecisionSettings(2);
    settings.keepAwayMode = true;
    settings.imageTrapPlacement = 2;  // ChokeLighter
    Decision d = Decide(page, cyan, magenta, settings);
    ASSERT_EQ(d.result, 1);
    EXPECT_EQ(d.out.path, TENG_TDP_KeepAway);
    EXPECT_EQ(d.out.status, TENG_TDS_Vector);
    EXPECT_EQ(d.out.direction, 1.0);
    EXPECT_EQ(d.tints[0], 0.0f);
    EXPECT_EQ(d.flags[1], 1);
    EXPECT_EQ(Decide(page, magenta, both, settings).result, 0);  // no ink of its own on one side
    EXPECT_EQ(Decide(page, cyan, image, settings).result, 0);
}

TEST(TENG_DecideTrap, StrokesAndSmallTextFromObjectRecords)
{
    TENG_DecisionPage page(2);
    TENG_TrapSettings settings = DecisionSettings(2);
    settings.lineSplitFactor = 2.0;
    const int32_t light = page.Obj(1, {0.2f, 0.0f});
    struct Case {
        const char* name;
        int32_t flags;
        double stroke;
        float font;
        double width;
    };
    const Case cases[] = {
        {"0.3 pt stroke", TENG_kObjectStroked, 0.3, 0.0f, 0.15},
        {"0.6 pt stroke", TENG_kObjectStroked, 0.6, 0.0f, 0.25},
        {"text at the size limit", TENG_kObjectText, 0.0, 12.0f, 0.125},
        {"text of negative size", TENG_kObjectText, 0.0, -1.0f, 0.25},
        {"text above the limit", TENG_kObjectText, 0.0, 12.5f, 0.25},
    };
    for (const Case& c : cases) {
        const int32_t dark = page.Obj(10 + static_cast<int32_t>(&c - cases), {0.0f, 0.9f}, 0, c.flags);
        TENG_SetObjectStrokeAndFont(page.c, dark, c.stroke, c.font);
        const Decision d = Decide(page, dark, light, settings);
        ASSERT_EQ(d.result, 1) << c.name;
        EXPECT_EQ(d.out.direction, 1.0) << c.name;
        EXPECT_DOUBLE_EQ(d.out.width, c.width) << c.name;
        EXPECT_DOUBLE_EQ(d.out.height, c.width) << c.name;
        if (c.flags == TENG_kObjectStroked) {
            double w = 0.25, h = 0.25;
            TENG_LimitWidthByStrokes(page.c, dark, light, settings, 1.0, w, h);
            EXPECT_DOUBLE_EQ(w, c.width) << c.name;
            w = 0.25, h = 0.3;  // anisotropic: never narrowed
            TENG_LimitWidthByStrokes(page.c, dark, light, settings, 1.0, w, h);
            EXPECT_DOUBLE_EQ(w, 0.25) << c.name;
        }
    }
    // Image sets of two sides.
    const int32_t i1 = page.Obj(30, {0.1f, 0.1f}, 4);
    const int32_t i2 = page.Obj(31, {0.1f, 0.1f}, 4);
    const int32_t one[1] = {i1}, two[2] = {i1, i2}, other[2] = {i2, light};
    EXPECT_FALSE(TENG_ImagesDiffer(page.c, one, 1, one, 1));
    EXPECT_TRUE(TENG_ImagesDiffer(page.c, one, 1, two, 2));
    EXPECT_TRUE(TENG_ImagesDiffer(page.c, one, 1, other, 2));
}

// A 20 pt square (10,10)-(30,30) of an image object cut at its corners:
// left, top, right and bottom edges in ring order.
class TENG_SampledBoundaryTest : public ::testing::Test
{
protected:
    TENG_SampledBoundaryTest()
    {
        flat = page.Obj(1, {0.0f, 0.8f});
        image = page.Obj(2, {0.5f, -1.0f}, 4);
        core = &page.Sample(image);
    }
    // Gives each edge its left region.
    void Borders(const std::vector<int32_t>& arcs, const std::vector<int32_t>& lefts)
    {
        for (std::size_t i = 0; i < arcs.size(); ++i)
            page.Arc(arcs[i]).left = lefts[i];
    }
    int32_t Colours(int32_t a, int32_t b)
    {
        return TENG_SideColors(page.c, image, a, b, colourA.data(), colourB.data(), TENG_SCM_ExtrasByPaintingOrder);
    }

    TENG_DecisionPage page{2};
    int32_t flat = 0, image = 0;
    TENG_GradientCore* core = nullptr;
    std::array<float, 2> colourA{}, colourB{};
};

TEST_F(TENG_SampledBoundaryTest, RunsOfOneBoundary)
{
    const auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{1, 0.0}, {2, 0.0}, {3, 0.0}});
    ASSERT_EQ(arcs.size(), 4u);
    // Top borders the flat object; the right edge is hidden: left, right and
    // bottom make one run from the right edge's neighbours.
    Borders(arcs, {0, flat, 0, 0});
    page.Arc(arcs[2]).incl = 1;
    using Runs = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(RunPairs(page, image, image, 0), (Runs{{arcs[3], arcs[1]}}));
    EXPECT_EQ(RunPairs(page, image, 0, image), (Runs{{arcs[3], arcs[1]}}));
    EXPECT_EQ(RunPairs(page, image, image, flat), (Runs{{arcs[1], arcs[3]}}));
    // An excluded edge breaks the run.
    page.Arc(arcs[0]).spec = -1;
    EXPECT_EQ(RunPairs(page, image, image, 0), (Runs{{arcs[3], arcs[0]}}));
    // A spath flagged as not walked, and an object index out of the table.
    page.c.Spath(page.c.Object(image).firstSpath).flag = 1;
    EXPECT_TRUE(RunPairs(page, image, image, 0).empty());
    EXPECT_TRUE(RunPairs(page, 999, image, 0).empty());
}

TEST_F(TENG_SampledBoundaryTest, TwentyPointRunTakesTwentyOneSamples)
{
    const auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{1, 0.0}});
    Borders(arcs, {0, flat});  // left edge (20 pt) on paper
    ASSERT_EQ(Colours(image, 0), 1);
    EXPECT_EQ(core->calls, 21);
    // y from 10 to 30 in steps of 1, equal weights: the mean of y / 200.
    EXPECT_NEAR(colourA[0], 0.1, 1e-6);
    EXPECT_EQ(colourA[1], 0.0f);  // the source has no valid value there
    EXPECT_NEAR(core->points.back().y, 30.0 / 200.0, 1e-9);
}

TEST_F(TENG_SampledBoundaryTest, ShortRunsKeepTheLargestStep)
{
    // The top edge (20 pt, step 1), then 5 pt of the right edge: 21 + 6
    // samples, not the 7 a step of 0.72 pt would give.
    const auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{1, 0.0}, {2, 0.0}, {2, 0.25}, {2, 0.5}});
    Borders(arcs, {flat, 0, flat, 0, flat});
    ASSERT_EQ(Colours(image, 0), 1);
    EXPECT_EQ(core->calls, 27);
    double expected = 21 * 30.0 / 200.0;
    for (int32_t q = 0; q < 6; ++q) expected += (25.0 - q) / 200.0;
    EXPECT_NEAR(colourA[0], expected / 27.0, 1e-6);
}

TEST_F(TENG_SampledBoundaryTest, HalfPointRunIsOneSampleOfItsLength)
{
    const auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{0, 0.025}});
    Borders(arcs, {0, flat});
    ASSERT_EQ(Colours(image, 0), 1);
    EXPECT_EQ(core->calls, 1);
    EXPECT_NEAR(colourA[0], 10.0 / 200.0, 1e-6);
}

TEST_F(TENG_SampledBoundaryTest, CacheAnswersEitherOrder)
{
    const auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{1, 0.0}});
    Borders(arcs, {flat, 0});
    ASSERT_EQ(Colours(image, flat), 1);
    const int32_t calls = core->calls;
    EXPECT_EQ(calls, 21);
    const std::array<float, 2> sampled = colourA;
    ASSERT_EQ(Colours(flat, image), 1);
    EXPECT_EQ(core->calls, calls);
    EXPECT_EQ(colourB, sampled);
    EXPECT_FLOAT_EQ(colourA[1], 0.8f);
    EXPECT_EQ(page.c.colourMap.Size(), 1u);
}

TEST_F(TENG_SampledBoundaryTest, FailuresGiveNoColoursAndNoTrap)
{
    const TENG_TrapSettings settings = DecisionSettings(2);
    // No runs between the regions on the boundary object's outline.
    auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{0, 0.025}});
    Borders(arcs, {flat, flat});
    EXPECT_EQ(Colours(image, 0), 0);
    // Every run of length 0: total weight 0, no colour and no trap.
    page.Arc(arcs[0]).left = 0;
    page.Arc(arcs[1]).position = page.Arc(arcs[0]).position;
    EXPECT_EQ(Colours(image, 0), 0);
    EXPECT_EQ(Decide(page, image, flat, settings, image).result, 0);
    EXPECT_EQ(page.c.colourMap.Size(), 0u);
    // No boundary object to choose: both sides hold the same object.
    EXPECT_EQ(TENG_SideColors(page.c, 0, image, image, colourA.data(), colourB.data(), 0), 0);
}

TEST_F(TENG_SampledBoundaryTest, SampledImageDecidesAndChoosesItsOutline)
{
    const auto arcs = page.Edges(image, 10, 10, 30, 30, image, {{1, 0.0}});
    Borders(arcs, {flat, 0});
    core->nanAt = 3;  // a NaN sample is passed over
    TENG_TrapSettings settings = DecisionSettings(2);
    settings.imageTrapPlacement = 2;  // Normal: by darkness
    const Decision d = Decide(page, image, flat, settings);
    ASSERT_EQ(d.result, 1);
    EXPECT_EQ(d.out.status, TENG_TDS_ImageLike);
    EXPECT_EQ(d.out.direction, -1.0);  // the image side is lighter
    EXPECT_GT(d.tints[0], 0.0f);
    EXPECT_LT(d.tints[0], 0.2f);
}

TEST(TENG_DecideTrap, ScratchIsFittedOnceForManyDecisions)
{
    TENG_DecisionPage page(3);
    const int32_t a = page.Obj(1, {0.2f, 0.0f, 0.1f});
    const int32_t b = page.Obj(2, {0.0f, 0.9f, 0.0f});
    const TENG_TrapSettings settings = DecisionSettings(3);
    for (int32_t i = 0; i < 100; ++i) Decide(page, i % 2 ? a : b, i % 2 ? b : a, settings);
    EXPECT_EQ(TENG_DecisionScratch::Of(page.c).FitCount(), 1);
    page.c.separationCount = 2;  // a page of other inks refits once
    Decide(page, a, b, settings);
    EXPECT_EQ(TENG_DecisionScratch::Of(page.c).FitCount(), 2);
}

// Generated regions: extra objects (flag 0x40) over a base region.
class TENG_GeneratedDecisionTest : public ::testing::Test
{
protected:
    int32_t Extra(int32_t order, std::vector<float> colour, int32_t type = 0)
    {
        return page.Obj(order, std::move(colour), type, TENG_kFlagComplexBitmap);
    }
    int32_t Generated(int32_t base, std::vector<int32_t> extras)
    {
        return TENG_MakeGeneratedID(page.c, base, extras.data(), static_cast<int32_t>(extras.size()));
    }

    TENG_DecisionPage page{3};
    TENG_TrapSettings settings = DecisionSettings(3);
};

TEST_F(TENG_GeneratedDecisionTest, StacksDecideTheTrap)
{
    const int32_t light = page.Obj(1, {0.2f, 0.0f, 0.0f});
    const int32_t dark = page.Obj(2, {0.0f, 0.9f, 0.0f});
    const int32_t e1 = Extra(10, {0.2f, -1.0f, -1.0f});
    const int32_t e2 = Extra(11, {-1.0f, -1.0f, 0.2f});
    const int32_t e3 = Extra(12, {-1.0f, -1.0f, 0.3f});
    const int32_t tables[3] = {page.c.regionColours.count, page.c.generatedIds.count, page.c.generatedMembers.count};

    // Paper under two light extras against a dark object: every stack traps
    // towards the dark side.
    Decision d = Decide(page, Generated(0, {e1, e2}), dark, settings);
    ASSERT_EQ(d.result, 1);
    EXPECT_EQ(d.out.generated, 1);
    EXPECT_EQ(d.out.direction, -1.0);
    EXPECT_EQ(d.out.status, TENG_TDS_Nothing);
    EXPECT_EQ(d.out.path, TENG_TDP_Darkness);
    EXPECT_EQ(d.flags, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(page.c.regionColours.count, tables[0]);
    EXPECT_EQ(page.c.generatedIds.count, tables[1] + 1);  // the one made above
    EXPECT_EQ(page.c.generatedMembers.count, tables[2] + 2);

    // A base that traps on its own decides at once, marked generated.
    d = Decide(page, dark, Generated(light, {e2}), settings);
    ASSERT_EQ(d.result, 1);
    EXPECT_EQ(d.out.generated, 1);
    EXPECT_EQ(d.out.direction, 1.0);

    // Two generated regions over one base, and extras left on both sides.
    EXPECT_EQ(Decide(page, Generated(light, {e1}), Generated(light, {e2}), settings).result, 0);
    EXPECT_EQ(Decide(page, Generated(light, {e1, e2}), Generated(dark, {e1, e3}), settings).result, 0);
}

TEST_F(TENG_GeneratedDecisionTest, ExtrasApplyToTheSideColours)
{
    const int32_t base = page.Obj(5, {0.3f, 0.3f, 0.0f});
    const int32_t below = Extra(2, {0.9f, -1.0f, -1.0f});
    const int32_t above = Extra(8, {-1.0f, 0.6f, 0.1f});
    const int32_t g = Generated(base, {below, above});
    std::array<float, 3> a{}, b{};
    ASSERT_EQ(TENG_SideColors(page.c, 0, g, 0, a.data(), b.data(), TENG_SCM_ExtrasByPaintingOrder), 1);
    EXPECT_EQ(a, (std::array<float, 3>{0.3f, 0.6f, 0.1f}));
    ASSERT_EQ(TENG_SideColors(page.c, 0, g, 0, a.data(), b.data(), TENG_SCM_ExtrasByMaximum), 1);
    EXPECT_EQ(a, (std::array<float, 3>{0.9f, 0.6f, 0.1f}));
    ASSERT_EQ(TENG_SideColors(page.c, 0, 0, g, a.data(), b.data(), TENG_SCM_Plain), 1);
    EXPECT_EQ(b, (std::array<float, 3>{0.3f, 0.3f, 0.0f}));
}

}  // namespace
