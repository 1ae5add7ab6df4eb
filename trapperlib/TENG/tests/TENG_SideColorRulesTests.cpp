// Side colour rules: the sampling schedule of a boundary's runs, averaging
// (zero-length runs give no NaN), the darkness comparison, extra objects of
// generated regions and the topmost one-sided object.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TENG/trapgen/TENG_SideColorRules.h"
#include "TPDF/TPDF_EnumNames.h"

namespace {

TEST(TENG_SideColorRules, SamplingSchedule) {
    TENG_SampleSchedule schedule;
    // 0.5 pt: one sample of weight 0.5 (step 0.72).
    TENG_RunSamples r = schedule.Next(0.5);
    EXPECT_EQ(r.count, 1);
    EXPECT_DOUBLE_EQ(r.weight, 0.5);
    // 20 pt: step 1.0, 21 samples of weight 1.
    r = schedule.Next(20.0);
    EXPECT_DOUBLE_EQ(r.step, 1.0);
    EXPECT_EQ(r.count, 21);
    EXPECT_DOUBLE_EQ(r.weight, 1.0);
    // A shorter run keeps the largest step: 10 pt at 1.0 gives 11 samples.
    r = schedule.Next(10.0);
    EXPECT_DOUBLE_EQ(r.step, 1.0);
    EXPECT_EQ(r.count, 11);
    EXPECT_DOUBLE_EQ(schedule.TotalWeight(), 0.5 + 21.0 + 11.0);

    // Never more than 21 samples, whatever the length.
    for (double length : {3.0, 14.4, 100.0, 1000.0, 1e7}) {
        TENG_SampleSchedule s;
        const TENG_RunSamples x = s.Next(length);
        EXPECT_LE(x.count, 21) << length;
        EXPECT_GE(x.count, 1) << length;
    }
    // Bad lengths sample once with weight 0.
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        TENG_SampleSchedule s;
        const TENG_RunSamples x = s.Next(bad);
        EXPECT_EQ(x.count, 1);
        EXPECT_EQ(x.weight, 0.0);
    }
}

TEST(TENG_SideColorRules, AveragingAndZeroLengthRuns) {
    const uint8_t needs[3] = {1, 0, 1};
    float tints[3] = {6.0f, 0.4f, 16.0f};
    EXPECT_EQ(TENG_AverageSampledTints(3, needs, 20.0, tints), 1);
    EXPECT_FLOAT_EQ(tints[0], 0.3f);
    EXPECT_FLOAT_EQ(tints[1], 0.4f);  // flat: untouched
    EXPECT_FLOAT_EQ(tints[2], 0.8f);

    TENG_SampleSchedule schedule;
    schedule.Next(0.0);
    schedule.Next(0.0);
    float zero[3] = {0.0f, 0.4f, 0.0f};
    EXPECT_EQ(TENG_AverageSampledTints(3, needs, schedule.TotalWeight(), zero), 0);
    for (float t : zero) EXPECT_FALSE(std::isnan(t));
    EXPECT_EQ(zero[0], 0.0f);
}

TEST(TENG_SideColorRules, CompareDarkness) {
    // Weights 0.9 and 0.99: full tints give 1.7 and 3.4; the transparent
    // ink counts too.
    const TENG_SeparationRecord recs[2] = {{0.9, TPDF_CT_Normal, 0}, {0.99, TPDF_CT_Transparent, 1}};
    const float c[2] = {1.0f, 0.0f};
    const float k[2] = {0.0f, 1.0f};
    const float none[2] = {0.0f, 0.0f};
    EXPECT_EQ(TENG_CompareDarkness(2, recs, c, k), 1);
    EXPECT_EQ(TENG_CompareDarkness(2, recs, k, c), -1);
    EXPECT_EQ(TENG_CompareDarkness(2, recs, c, c), 0);
    EXPECT_EQ(TENG_CompareDarkness(2, recs, none, c), 1);
    EXPECT_EQ(TENG_CompareDarkness(0, recs, c, k), 0);
}

TEST(TENG_SideColorRules, ExtraObjects) {
    const float low[3] = {0.2f, -1.0f, 0.9f};
    const float high[3] = {0.6f, 0.1f, -1.0f};
    const TENG_ExtraObject extras[2] = {{low, 5}, {high, 3}};
    const int32_t baseRanks[3] = {4, 4, 6};
    {
        float colour[3] = {0.5f, 0.3f, 0.5f};
        TENG_ApplyExtraObjects(3, extras, 2, false, baseRanks, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.6f);
        EXPECT_FLOAT_EQ(colour[1], 0.3f);
        EXPECT_FLOAT_EQ(colour[2], 0.9f);
    }
    {
        // By painting order: only extras above the base, and painting.
        float colour[3] = {0.5f, 0.3f, 0.5f};
        TENG_ApplyExtraObjects(3, extras, 2, true, baseRanks, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.2f);  // rank 5 > 4 replaces; rank 3 does not
        EXPECT_FLOAT_EQ(colour[1], 0.3f);  // the only painter is below the base
        EXPECT_FLOAT_EQ(colour[2], 0.5f);  // rank 5 below base 6; rank 3 does not paint
        const TENG_ExtraObject later[2] = {{low, 7}, {high, 8}};
        float again[3] = {0.5f, 0.3f, 0.5f};
        TENG_ApplyExtraObjects(3, later, 2, true, baseRanks, again);
        EXPECT_FLOAT_EQ(again[0], 0.6f);  // the later object overrides
        EXPECT_FLOAT_EQ(again[1], 0.1f);
        EXPECT_FLOAT_EQ(again[2], 0.9f);  // the later object does not paint it
    }
    const TENG_ExtraObject noColour{nullptr, 9};
    float colour[3] = {0.5f, 0.3f, 0.5f};
    TENG_ApplyExtraObjects(3, &noColour, 1, true, baseRanks, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
}

TEST(TENG_SideColorRules, TopmostOneSidedObject) {
    struct Case {
        const char* name;
        std::vector<int32_t> objectsA, ranksA, objectsB, ranksB;
        int32_t expect, object, side;
    };
    const Case cases[] = {
        {"single lists", {1}, {4}, {2}, {6}, 1, 2, 2},
        {"single and empty", {1}, {4}, {}, {}, 1, 1, 1},
        {"equal ranks", {1}, {4}, {1}, {4}, 0, 0, 0},
        {"both empty", {}, {}, {}, {}, 0, 0, 0},
        // Object 5 lies on both sides: passed over; 7 on the second side is next.
        {"shared top", {5, 3}, {10, 4}, {5, 7}, {10, 6}, 1, 7, 2},
        {"first side higher", {5, 3}, {10, 8}, {5, 7}, {10, 6}, 1, 3, 1},
        {"all shared", {5, 3}, {10, 4}, {3, 5}, {4, 10}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t object = 0, side = 0;
        const int32_t got = TENG_TopmostOneSidedObject(
            c.objectsA.data(), c.ranksA.data(), static_cast<int32_t>(c.objectsA.size()), c.objectsB.data(),
            c.ranksB.data(), static_cast<int32_t>(c.objectsB.size()), object, side);
        EXPECT_EQ(got, c.expect) << c.name;
        if (got != 1) continue;
        EXPECT_EQ(object, c.object) << c.name;
        EXPECT_EQ(side, c.side) << c.name;
    }
}

}  // namespace
