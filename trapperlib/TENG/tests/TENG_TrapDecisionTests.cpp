// The trap decision's rules over two side colours. Expected darknesses are
// worked by hand from -1.7 log10(1 - w t) with weights and tints chosen so
// that 1 - w t is a power of ten or a half:
//   w 0.9, t 1    -> 1 - 0.9 = 0.1      -> 1.7
//   w 0.5, t 1    -> 0.5                -> 1.7 x 0.30103 = 0.51175
//   w 0.99, t 1   -> 0.01               -> 3.4

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapDecision.h"
#include "TPDF/TPDF_EnumNames.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two normal inks, full colour scaling, width 0.25 pt.
TENG_TrapSettings TwoInkSettings() {
    TENG_TrapSettings s;
    s.stepLimitAbsolute = 0.05;
    s.commonDensityLimit = 100.0;
    s.slidingTrapLimit = 0.7;
    s.trapWidth = 0.25;
    s.trapHeight = 0.25;
    s.blackWidthScaling = 2.0;
    s.colorantSettings.assign(2, TENG_ColorantSettings{0.1, 1.0, false});
    return s;
}

struct DecisionBuffers {
    std::array<float, 2> tints{-7.0f, -7.0f};
    std::array<uint8_t, 2> flags{9, 9};
    TENG_TrapDecisionOutput out;
    DecisionBuffers() {
        out.tints = tints.data();
        out.flags = flags.data();
    }
};

const TENG_SeparationRecord kHalfAndNine[2] = {{0.5, TPDF_CT_Normal, 0}, {0.9, TPDF_CT_Normal, 1}};
const TENG_SeparationRecord kNineNine[2] = {{0.9, TPDF_CT_Normal, 0}, {0.9, TPDF_CT_Normal, 1}};

TEST(TENG_TrapDecision, DarknessIsFiniteForAnyInput) {
    EXPECT_NEAR(TENG_TintDarkness(0.9, 1.0), 1.7, 1e-12);
    EXPECT_NEAR(TENG_TintDarkness(0.99, 1.0), 3.4, 1e-12);
    EXPECT_NEAR(TENG_TintDarkness(0.5, 1.0), 0.511751, 1e-6);
    EXPECT_EQ(TENG_TintDarkness(0.9, 0.0), 0.0);
    for (double w : {1.0, 2.0, std::nan(""), -1.0})
        for (double t : {1.0, 5.0, std::nan(""), -3.0, std::numeric_limits<double>::infinity()}) {
            const double d = TENG_TintDarkness(w, t);
            EXPECT_TRUE(std::isfinite(d) && d >= 0.0 && d < 10.3) << w << " " << t << " -> " << d;
        }
}

TEST(TENG_TrapDecision, LighterColourSpreadsIntoDarker) {
    // A = (0, 1) in inks of weight (0.5, 0.9): darkness 1.7; B = (1, 0): 0.51175.
    // Common darkness 0; 0.51175 <= 0.7 x 1.7, so the trap lies in A.
    const TENG_TrapSettings s = TwoInkSettings();
    const float a[2] = {0.0f, 1.0f};
    const float b[2] = {1.0f, 0.0f};
    const uint8_t eligible[2] = {1, 1};
    DecisionBuffers d;
    ASSERT_EQ(TENG_DecideByDensity(2, eligible, a, TENG_SK_Vector, 0, b, TENG_SK_Vector, 0, 1.0, s, kHalfAndNine,
                                   d.out),
              1);
    EXPECT_EQ(d.out.direction, 1.0);
    EXPECT_FLOAT_EQ(d.tints[0], 1.0f);  // B's ink spreads in at full scaling
    EXPECT_FLOAT_EQ(d.tints[1], 1.0f);  // A's own ink stays
    EXPECT_EQ(d.flags[0], 1);
    EXPECT_EQ(d.flags[1], 1);
    EXPECT_DOUBLE_EQ(d.out.width, 0.25);

    DecisionBuffers swapped;
    ASSERT_EQ(TENG_DecideByDensity(2, eligible, b, TENG_SK_Vector, 0, a, TENG_SK_Vector, 0, 1.0, s, kHalfAndNine,
                                   swapped.out),
              1);
    EXPECT_EQ(swapped.out.direction, -1.0);
}

TEST(TENG_TrapDecision, DensityRuleCases) {
    struct Case {
        const char* name;
        float a[2];
        float b[2];
        double stepAbs;
        double stepRel;
        double commonLimit;
        double sliding;
        double scaling;
        int expect;
        double direction;
        float tint0;
        float tint1;
    };
    // Weights 0.9 and 0.9 throughout.
    const Case cases[] = {
        // One colour holds the other in every separation: never a trap.
        {"holds", {1.0f, 1.0f}, {0.5f, 0.0f}, 0.05, 0.1, 100.0, 0.7, 1.0, 0, 0, 0, 0},
        {"same colour", {0.5f, 0.5f}, {0.5f, 0.5f}, 0.05, 0.1, 100.0, 0.7, 1.0, 0, 0, 0, 0},
        // Common darkness 0 at limit 0 still traps; below it does not.
        {"common at limit", {1.0f, 0.0f}, {0.0f, 1.0f}, 0.05, 0.1, 0.0, 1.0, 1.0, 1, 1.0, 1.0f, 1.0f},
        {"common above limit", {1.0f, 0.0f}, {0.0f, 1.0f}, 0.05, 0.1, -1e-12, 1.0, 1.0, 0, 0, 0, 0},
        // Common darkness 2 x 1.7 x log10(1 / (1 - 0.9 x 0.5)) = 2 x 0.44138 = 0.88276.
        {"common 0.88 under", {1.0f, 0.5f}, {0.5f, 1.0f}, 0.05, 0.1, 0.8828, 0.7, 1.0, 1, 0.0, 1.0f, 1.0f},
        {"common 0.88 over", {1.0f, 0.5f}, {0.5f, 1.0f}, 0.05, 0.1, 0.8827, 0.7, 1.0, 0, 0, 0, 0},
        // A step of exactly the absolute limit counts when it beats the relative one:
        // 0.5 - 0.25 = 0.25 >= 0.25 and 0.25 > 0.25 x 0.5.
        {"step at absolute", {0.5f, 0.0f}, {0.25f, 1.0f}, 0.25, 0.5, 100.0, 0.7, 1.0, 1, -1.0, 0.5f, 1.0f},
        // ... but not when it only equals the relative limit (0.25 x 1.0).
        {"step at relative", {0.5f, 0.0f}, {0.25f, 1.0f}, 0.25, 1.0, 100.0, 0.7, 1.0, 0, 0, 0, 0},
        {"step under absolute", {0.5f, 0.0f}, {0.25f, 1.0f}, 0.2500001, 0.5, 100.0, 0.7, 1.0, 0, 0, 0, 0},
        // Equal darkness (1.7 each): centred under L 0.7, tints min + diff x 0.5.
        {"equal centred", {1.0f, 0.0f}, {0.0f, 1.0f}, 0.05, 0.1, 100.0, 0.7, 0.5, 1, 0.0, 0.5f, 0.5f},
        // Sliding limit 1.0 never centres: equal darkness gives +1.
        {"sliding 1.0", {1.0f, 0.0f}, {0.0f, 1.0f}, 0.05, 0.1, 100.0, 1.0, 0.5, 1, 1.0, 1.0f, 0.5f},
    };
    const uint8_t eligible[2] = {1, 1};
    for (const Case& c : cases) {
        TENG_TrapSettings s = TwoInkSettings();
        s.stepLimitAbsolute = c.stepAbs;
        s.commonDensityLimit = c.commonLimit;
        s.slidingTrapLimit = c.sliding;
        s.colorantSettings.assign(2, TENG_ColorantSettings{c.stepRel, c.scaling, false});
        DecisionBuffers d;
        const int got =
            TENG_DecideByDensity(2, eligible, c.a, TENG_SK_Vector, 0, c.b, TENG_SK_Vector, 0, 1.0, s, kNineNine, d.out);
        EXPECT_EQ(got, c.expect) << c.name;
        if (got != 1 || c.expect != 1) continue;
        EXPECT_EQ(d.out.direction, c.direction) << c.name;
        EXPECT_NEAR(d.tints[0], c.tint0, 1e-6) << c.name;
        EXPECT_NEAR(d.tints[1], c.tint1, 1e-6) << c.name;
    }
}

TEST(TENG_TrapDecision, IneligibleAndUnpaintedSeparations) {
    TENG_TrapSettings s = TwoInkSettings();
    s.colorantSettings.resize(3);
    const TENG_SeparationRecord recs[3] = {
        {0.9, TPDF_CT_Normal, 0}, {0.9, TPDF_CT_Normal, 1}, {0.9, TPDF_CT_Transparent, 2}};
    const float a[3] = {1.0f, 0.0f, 1.0f};
    const float b[3] = {0.0f, 1.0f, 0.0f};
    float tints[3] = {-7.0f, -7.0f, -7.0f};
    uint8_t flags[3] = {9, 9, 9};
    TENG_TrapDecisionOutput out;
    out.tints = tints;
    out.flags = flags;
    const uint8_t eligible[3] = {1, 1, 0};
    ASSERT_EQ(TENG_DecideByDensity(3, eligible, a, TENG_SK_Vector, 0, b, TENG_SK_Vector, 0, 1.0, s, recs, out), 1);
    // The ineligible (transparent) ink is left to the caller.
    EXPECT_EQ(flags[2], 9);
    EXPECT_EQ(tints[2], -7.0f);

    // Both sides unpainted in a separation: flag 0, tint not written.
    const float a2[3] = {1.0f, 0.0f, 0.0f};
    const float b2[3] = {0.0f, 1.0f, 0.0f};
    const uint8_t all[3] = {1, 1, 1};
    ASSERT_EQ(TENG_DecideByDensity(3, all, a2, TENG_SK_Vector, 0, b2, TENG_SK_Vector, 0, 1.0, s, recs, out), 1);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(tints[2], -7.0f);
}

TEST(TENG_TrapDecision, BadTintsAndWidthsGiveNoTrapOrCleanValues) {
    const uint8_t eligible[2] = {1, 1};
    {
        // A NaN tint reads as 0; the result is the same as with 0.
        const TENG_TrapSettings s = TwoInkSettings();
        const float a[2] = {kNaN, 1.0f};
        const float b[2] = {1.0f, kNaN};
        DecisionBuffers d;
        ASSERT_EQ(TENG_DecideByDensity(2, eligible, a, TENG_SK_Vector, 0, b, TENG_SK_Vector, 0, 1.0, s,
                                       kHalfAndNine, d.out),
                  1);
        EXPECT_EQ(d.out.direction, 1.0);
        EXPECT_FALSE(std::isnan(d.tints[0]) || std::isnan(d.tints[1]));
    }
    for (double w : {-0.25, std::nan(""), 0.0}) {
        TENG_TrapSettings s = TwoInkSettings();
        s.trapWidth = w;
        s.trapHeight = w;
        const float a[2] = {0.0f, 1.0f};
        const float b[2] = {1.0f, 0.0f};
        DecisionBuffers d;
        EXPECT_EQ(TENG_DecideByDensity(2, eligible, a, TENG_SK_Vector, 0, b, TENG_SK_Vector, 0, 1.0, s,
                                       kHalfAndNine, d.out),
                  0)
            << w;
    }
    {
        // A short per-colorant list reads as zero limits and scaling.
        TENG_TrapSettings s = TwoInkSettings();
        s.colorantSettings.clear();
        const float a[2] = {0.0f, 1.0f};
        const float b[2] = {1.0f, 0.0f};
        DecisionBuffers d;
        ASSERT_EQ(TENG_DecideByDensity(2, eligible, a, TENG_SK_Vector, 0, b, TENG_SK_Vector, 0, 1.0, s,
                                       kHalfAndNine, d.out),
                  1);
        EXPECT_EQ(d.tints[0], 0.0f);  // no scaling: the receiving side's tint
    }
    {
        DecisionBuffers d;
        EXPECT_EQ(TENG_DecideByDensity(0, nullptr, nullptr, 0, 0, nullptr, 0, 0, 1.0, TwoInkSettings(),
                                       nullptr, d.out),
                  0);
    }
}

TEST(TENG_TrapDecision, ImageSwitches) {
    struct Case {
        const char* name;
        int markA, markB;
        bool toObject, toImage;
        int placement;
        int expect;
        bool useDarkness;
        double direction;
    };
    const Case cases[] = {
        {"no images", 0, 0, false, false, 0, 1, true, 0},
        {"same images", 1, 1, false, false, 0, 1, true, 0},
        {"other images, off", 1, 2, true, false, 0, 0, false, 0},
        {"other images, on", 1, 2, false, true, 0, 1, true, 0},
        {"image to object off", 1, 0, false, true, 3, 0, false, 0},
        {"center", 0, 1, true, false, 0, 1, false, 0.0},
        {"choke, image first", 1, 0, true, false, 1, 1, false, 1.0},
        {"choke, image second", 0, 1, true, false, 1, 1, false, -1.0},
        {"normal", 1, 0, true, false, 2, 1, true, 0},
        // Spread: the trap lies outside the image whichever side holds it.
        {"spread, image first", 1, 0, true, false, 3, 1, false, -1.0},
        {"spread, image second", 0, 1, true, false, 3, 1, false, 1.0},
    };
    for (const Case& c : cases) {
        TENG_TrapSettings s = TwoInkSettings();
        s.imageToObjectTrapping = c.toObject;
        s.imageToImageTrapping = c.toImage;
        s.imageTrapPlacement = c.placement;
        double direction = 42.0;
        bool useDarkness = false;
        EXPECT_EQ(TENG_ImageTrapDirection(c.markA, c.markB, s, direction, useDarkness), c.expect) << c.name;
        if (c.expect != 1) continue;
        EXPECT_EQ(useDarkness, c.useDarkness) << c.name;
        if (!c.useDarkness) {
            EXPECT_EQ(direction, c.direction) << c.name;
        }
    }
}

TEST(TENG_TrapDecision, ImageSpreadOverridesDarkness) {
    // The image side (A) is the darker one; Spread still puts the trap in B.
    TENG_TrapSettings s = TwoInkSettings();
    s.imageToObjectTrapping = true;
    s.imageTrapPlacement = 3;
    const float a[2] = {0.0f, 1.0f};
    const float b[2] = {1.0f, 0.0f};
    const uint8_t eligible[2] = {1, 1};
    DecisionBuffers d;
    ASSERT_EQ(TENG_DecideByDensity(2, eligible, a, TENG_SK_ImageLike, 1, b, TENG_SK_Vector, 0, 1.0, s,
                                   kHalfAndNine, d.out),
              1);
    EXPECT_EQ(d.out.direction, -1.0);
    s.imageToObjectTrapping = false;
    EXPECT_EQ(TENG_DecideByDensity(2, eligible, a, TENG_SK_ImageLike, 1, b, TENG_SK_Vector, 0, 1.0, s,
                                   kHalfAndNine, d.out),
              0);
}

TEST(TENG_TrapDecision, DominantSeparationRule) {
    // Cyan (0) and black (1); black dominant.
    const TENG_TrapSettings s = TwoInkSettings();
    const uint8_t eligible[2] = {1, 1};
    {
        const float a[2] = {0.5f, 1.0f};
        const float b[2] = {0.2f, 0.0f};
        DecisionBuffers d;
        ASSERT_EQ(TENG_DecideAgainstBlack(2, eligible, a, b, 1, 1.0, s, d.out), 1);
        EXPECT_EQ(d.out.direction, 1.0);  // the trap lies in the black side
        EXPECT_FLOAT_EQ(d.tints[1], 1.0f);
        EXPECT_FLOAT_EQ(d.tints[0], 0.5f);  // the black side keeps its own cyan over the other's 0.2
        EXPECT_DOUBLE_EQ(d.out.width, 0.5);  // 0.25 x black width scaling 2
        DecisionBuffers e;
        ASSERT_EQ(TENG_DecideAgainstBlack(2, eligible, b, a, 1, 0.5, s, e.out), 1);
        EXPECT_EQ(e.out.direction, -1.0);
        EXPECT_DOUBLE_EQ(e.out.width, 0.25);  // small-text scale 0.5
    }
    {
        // The other side's cyan, above the black side's, spreads under the black.
        const float a[2] = {0.1f, 1.0f};
        const float b[2] = {0.6f, 0.0f};
        DecisionBuffers d;
        ASSERT_EQ(TENG_DecideAgainstBlack(2, eligible, a, b, 1, 1.0, s, d.out), 1);
        EXPECT_FLOAT_EQ(d.tints[0], 0.6f);
        EXPECT_FLOAT_EQ(d.tints[1], 1.0f);
    }
    {
        // No other separation changes by the absolute limit.
        const float a[2] = {0.5f, 1.0f};
        const float b[2] = {0.5f, 0.0f};
        DecisionBuffers d;
        EXPECT_EQ(TENG_DecideAgainstBlack(2, eligible, a, b, 1, 1.0, s, d.out), 0);
    }
    {
        // Black itself changes by no more than the absolute limit.
        const float a[2] = {0.0f, 0.5f};
        const float b[2] = {1.0f, 0.5f};
        DecisionBuffers d;
        EXPECT_EQ(TENG_DecideAgainstBlack(2, eligible, a, b, 1, 1.0, s, d.out), 0);
        EXPECT_EQ(TENG_DecideAgainstBlack(2, eligible, a, b, 5, 1.0, s, d.out), 0);  // k out of range
    }
}

TEST(TENG_TrapDecision, BlackRounding) {
    EXPECT_FALSE(TENG_BlackTintsDiffer(0.5, 0.502));  // 100 and 100.4 -> 100
    EXPECT_TRUE(TENG_BlackTintsDiffer(0.5, 0.503));   // 100.6 -> 101
    EXPECT_FALSE(TENG_BlackTintsDiffer(1.0, 0.998));
    EXPECT_FALSE(TENG_BlackTintsDiffer(std::nan(""), 0.001));  // NaN reads as 0
}

TEST(TENG_TrapDecision, OpaqueSeparation) {
    const TENG_SeparationRecord recs[4] = {{0.9, TPDF_CT_Normal, 0},
                                           {0.9, TPDF_CT_Opaque, 3},
                                           {0.9, TPDF_CT_OpaqueIgnore, 1},
                                           {0.9, TPDF_CT_Opaque, 3}};
    struct Case {
        float colour[4];
        int32_t expect;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 0.0f}, -1},   // only a normal ink
        {{0.0f, 0.5f, 0.5f, 0.0f}, 1},    // at the limit, higher trap order
        {{0.0f, 0.49f, 0.5f, 0.0f}, 2},   // below the limit
        {{0.0f, 1.0f, 1.0f, 1.0f}, 3},    // equal order: the later wins
        {{0.0f, kNaN, 0.0f, 0.0f}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TENG_FindOpaqueSeparation(4, recs, 0.5, c.colour), c.expect);
}

TEST(TENG_TrapDecision, KeepAway) {
    struct Case {
        const char* name;
        float a[2];
        float b[2];
        int mode;
        int expect;
        double direction;
    };
    // Weights 0.5 and 0.9: (0, 1) has darkness 1.7, (1, 0) 0.51175.
    const Case cases[] = {
        {"same inks", {1.0f, 0.5f}, {0.3f, 1.0f}, 0, 0, 0},
        {"one holds the other", {1.0f, 1.0f}, {0.0f, 1.0f}, 0, 0, 0},
        {"center", {0.0f, 1.0f}, {1.0f, 0.0f}, 0, 1, 0.0},
        {"choke darker", {0.0f, 1.0f}, {1.0f, 0.0f}, 1, 1, 1.0},
        {"choke lighter", {0.0f, 1.0f}, {1.0f, 0.0f}, 2, 1, -1.0},
        {"choke lighter swapped", {1.0f, 0.0f}, {0.0f, 1.0f}, 2, 1, 1.0},
        {"equal darkness", {0.0f, 1.0f}, {0.0f, 0.0f}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        TENG_TrapSettings s = TwoInkSettings();
        s.keepAwayMode = true;
        s.imageTrapPlacement = c.mode;
        DecisionBuffers d;
        EXPECT_EQ(TENG_DecideKeepAway(2, c.a, c.b, s, kHalfAndNine, d.out), c.expect) << c.name;
        if (c.expect != 1) continue;
        EXPECT_EQ(d.out.direction, c.direction) << c.name;
        EXPECT_EQ(d.flags[0], 1);
        EXPECT_EQ(d.flags[1], 1);
        EXPECT_EQ(d.tints[0], 0.0f);
        EXPECT_EQ(d.tints[1], 0.0f);
        EXPECT_DOUBLE_EQ(d.out.width, 0.25);
    }
}

TEST(TENG_TrapDecision, PropertiesOverRandomPairs) {
    constexpr int kInks = 6;
    std::mt19937 rng(6801);
    std::uniform_real_distribution<float> tint(0.0f, 1.0f);
    std::bernoulli_distribution blank(0.3);
    TENG_TrapSettings s = TwoInkSettings();
    s.colorantSettings.assign(kInks, TENG_ColorantSettings{0.1, 0.6, false});
    std::vector<TENG_SeparationRecord> recs;
    for (double w : {0.45, 0.6, 0.2, 0.85, 0.5, 0.7}) recs.push_back({w, TPDF_CT_Normal, 0});
    const std::vector<uint8_t> eligible(kInks, 1);
    int traps = 0;
    for (int round = 0; round < 2000; ++round) {
        std::array<float, kInks> a{}, b{};
        for (int i = 0; i < kInks; ++i) {
            a[static_cast<size_t>(i)] = blank(rng) ? 0.0f : tint(rng);
            b[static_cast<size_t>(i)] = blank(rng) ? 0.0f : tint(rng);
        }
        std::array<float, kInks> t1{}, t2{};
        std::array<uint8_t, kInks> f1{}, f2{};
        TENG_TrapDecisionOutput o1, o2, self;
        o1.tints = t1.data();
        o1.flags = f1.data();
        o2.tints = t2.data();
        o2.flags = f2.data();
        self.tints = t2.data();
        self.flags = f2.data();
        EXPECT_EQ(TENG_DecideByDensity(kInks, eligible.data(), a.data(), TENG_SK_Vector, 0, a.data(),
                                       TENG_SK_Vector, 0, 1.0, s, recs.data(), self),
                  0);
        const int r1 = TENG_DecideByDensity(kInks, eligible.data(), a.data(), TENG_SK_Vector, 0, b.data(),
                                            TENG_SK_Vector, 0, 1.0, s, recs.data(), o1);
        const int r2 = TENG_DecideByDensity(kInks, eligible.data(), b.data(), TENG_SK_Vector, 0, a.data(),
                                            TENG_SK_Vector, 0, 1.0, s, recs.data(), o2);
        ASSERT_EQ(r1, r2);
        if (r1 == 0) continue;
        ++traps;
        const double dA = TENG_ColorDarkness(kInks, a.data(), recs.data(), nullptr);
        const double dB = TENG_ColorDarkness(kInks, b.data(), recs.data(), nullptr);
        if (dA != dB) {
            EXPECT_EQ(o1.direction, -o2.direction);
        }
        for (size_t i = 0; i < kInks; ++i) {
            EXPECT_EQ(f1[i], f2[i]);
            if (!f1[i]) continue;
            EXPECT_FLOAT_EQ(t1[i], t2[i]);
            EXPECT_GE(t1[i], std::min(a[i], b[i]) - 1e-6f);
            EXPECT_LE(t1[i], std::max(a[i], b[i]) + 1e-6f);
        }
    }
    EXPECT_GT(traps, 100);  // the random pairs do reach the trapping branch
}

TEST(TENG_TrapColorRecord, NewAndResetRecordsHoldNoContent) {
    TENG_TrapColorRecord rec(3);
    EXPECT_EQ(rec.count, 3);
    EXPECT_EQ(rec.contentCount, 0);
    EXPECT_EQ(rec.tableCount, 0);
    ASSERT_EQ(rec.contentObject.size(), 3u);
    for (int32_t o : rec.contentObject) EXPECT_EQ(o, 0);
    rec.contentObject[1] = 7;
    rec.contentCount = 1;
    rec.TableValue(19, 2) = 0.5f;
    EXPECT_EQ(rec.tableValues.back(), 0.5f);
    rec.Reset();
    EXPECT_EQ(rec.contentObject[1], 0);
    EXPECT_EQ(rec.contentCount, 0);
    EXPECT_EQ(TENG_TrapColorRecord(-4).count, 0);
}

}  // namespace
