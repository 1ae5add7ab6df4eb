// The trap decision over two described sides: object types, opaque inks,
// black, nothing against paper, small text, image marks and narrowing
// into thin strokes. Sides are described by hand, standing in for the
// engine's regions.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TENG/trapgen/TENG_DecisionSides.h"
#include "TPDF/TPDF_EnumNames.h"

namespace {

constexpr int32_t kInks = 5;  // C, M, Y, K and a fifth ink whose type each test picks

struct SidesFixture {
    TENG_TrapSettings settings;
    std::array<TENG_SeparationRecord, kInks> records{};
    std::array<float, kInks> tints{};
    std::array<uint8_t, kInks> flags{};
    std::array<uint8_t, kInks> eligible{};
    TENG_TrapDecisionOutput out;

    explicit SidesFixture(int32_t fifthType = TPDF_CT_Normal) {
        settings.stepLimitAbsolute = 0.05;
        settings.commonDensityLimit = 100.0;
        settings.slidingTrapLimit = 0.7;
        settings.trapWidth = 0.25;
        settings.trapHeight = 0.25;
        settings.blackWidthScaling = 2.0;
        settings.blackColorLimit = 0.5;
        settings.opacityColorLimit = 0.5;
        settings.smallFontSizeLimit = 8.0;
        settings.smallFontTrapScaling = 0.5;
        settings.imageToObjectTrapping = true;
        settings.colorantSettings.assign(kInks, TENG_ColorantSettings{0.1, 1.0, false});
        settings.colorantSettings[3].treatAsBlack = true;
        const double weights[kInks] = {0.9, 0.9, 0.5, 0.99, 0.9};
        for (int32_t i = 0; i < kInks; ++i) records[static_cast<size_t>(i)] = {weights[i], TPDF_CT_Normal, i};
        records[4].colorantType = fifthType;
        out.tints = tints.data();
        out.flags = flags.data();
    }
    int32_t Decide(const TENG_DecisionSide& a, const TENG_DecisionSide& b) {
        return TENG_DecideSides(kInks, records.data(), settings, a, b, eligible.data(), out);
    }
};

TENG_DecisionObject Vector(int32_t id, int32_t flags = 0) { return {id, 0, flags, 0.0, 0.0f, 0}; }
TENG_DecisionObject OfType(int32_t id, int32_t type) { return {id, type, 0, 0.0, 0.0f, 0}; }

const float kPaper[kInks] = {};
const float kCyan[kInks] = {1.0f, 0, 0, 0, 0};
const float kYellow[kInks] = {0, 0, 1.0f, 0, 0};
const float kBlack[kInks] = {0, 0, 0, 1.0f, 0};

TEST(TENG_DecisionSides, RefusalsByRegionAndObjectType) {
    const TENG_DecisionObject one[] = {Vector(1)};
    const TENG_DecisionObject lone8[] = {Vector(1, TENG_kObjectNoTrapAlone)};
    const TENG_DecisionObject two8[] = {Vector(1, TENG_kObjectNoTrapAlone), Vector(3)};
    const TENG_DecisionObject seeThroughAmongOthers[] = {Vector(3), Vector(1, TENG_kObjectSeeThrough)};
    struct Case {
        const char* name;
        TENG_DecisionObject other;
        const TENG_DecisionObject* first;
        int32_t firstCount;
        int32_t firstRegion;
        int32_t expect;
        int32_t status;
    };
    const Case cases[] = {
        {"identical regions", Vector(2), one, 1, 2, 0, TENG_TDS_Nothing},
        {"type 1", OfType(2, 1), one, 1, 1, 0, TENG_TDS_NeverTrapped},
        {"type 5", OfType(2, 5), one, 1, 1, 0, TENG_TDS_NeverTrapped},
        {"lone flag 8", Vector(2), lone8, 1, 1, 0, TENG_TDS_Nothing},
        {"flag 8 among others", Vector(2), two8, 2, 1, 1, TENG_TDS_Vector},
        {"type 3", OfType(2, 3), one, 1, 1, 1, TENG_TDS_ImageLike},
        {"see-through other side", Vector(2, TENG_kObjectSeeThrough), one, 1, 1, 0, TENG_TDS_NeverTrapped},
        {"see-through among others", Vector(2), seeThroughAmongOthers, 2, 1, 0, TENG_TDS_NeverTrapped},
    };
    for (const Case& c : cases) {
        SidesFixture f;
        const TENG_DecisionSide a{c.firstRegion, kYellow, c.first, c.firstCount};
        const TENG_DecisionSide b{2, kCyan, &c.other, 1};
        EXPECT_EQ(f.Decide(a, b), c.expect) << c.name;
        EXPECT_EQ(f.out.status, c.status) << c.name;
    }
}

TEST(TENG_DecisionSides, BlackAndOpaqueInksDominate) {
    const TENG_DecisionObject oa[] = {Vector(1)};
    const TENG_DecisionObject ob[] = {Vector(2)};
    {
        // Yellow against black: the trap lies in the black, carrying its K and
        // the yellow, at twice the width.
        SidesFixture f;
        ASSERT_EQ(f.Decide({1, kBlack, oa, 1}, {2, kYellow, ob, 1}), 1);
        EXPECT_EQ(f.out.path, TENG_TDP_Dominant);
        EXPECT_EQ(f.out.direction, 1.0);
        EXPECT_FLOAT_EQ(f.tints[3], 1.0f);
        EXPECT_FLOAT_EQ(f.tints[2], 1.0f);
        EXPECT_EQ(f.flags[0], 0);
        EXPECT_EQ(f.tints[0], 0.0f);
        EXPECT_DOUBLE_EQ(f.out.width, 0.5);
    }
    {
        // Black tints 0.6 and 0.602 round to one 0.005 step: the darkness rule decides.
        SidesFixture f;
        const float a[kInks] = {0, 0, 0, 0.6f, 0};
        const float b[kInks] = {1.0f, 0, 0, 0.602f, 0};
        ASSERT_EQ(f.Decide({1, a, oa, 1}, {2, b, ob, 1}), 0);  // b holds a: no trap either way
        const float c[kInks] = {0, 1.0f, 0, 0.6f, 0};
        ASSERT_EQ(f.Decide({1, c, oa, 1}, {2, b, ob, 1}), 1);
        EXPECT_EQ(f.out.path, TENG_TDP_Darkness);
        // A black step of 0.008 dominates but is below the absolute step limit: no trap.
        const float d[kInks] = {0, 1.0f, 0, 0.61f, 0};
        EXPECT_EQ(f.Decide({1, d, oa, 1}, {2, b, ob, 1}), 0);
        const float e[kInks] = {0, 1.0f, 0, 0.7f, 0};
        ASSERT_EQ(f.Decide({1, e, oa, 1}, {2, b, ob, 1}), 1);
        EXPECT_EQ(f.out.path, TENG_TDP_Dominant);
        EXPECT_EQ(f.out.direction, 1.0);
    }
    {
        // An OpaqueIgnore ink at the opacity limit suppresses the trap ...
        SidesFixture f(TPDF_CT_OpaqueIgnore);
        const float ink[kInks] = {0, 0, 0, 0, 0.5f};
        EXPECT_EQ(f.Decide({1, kCyan, oa, 1}, {2, ink, ob, 1}), 0);
        const float below[kInks] = {0, 0, 0, 0, 0.49f};
        EXPECT_EQ(f.Decide({1, kCyan, oa, 1}, {2, below, ob, 1}), 1);
        // ... unless an opaque ink later in the trap order wins.
        f.records[0].colorantType = TPDF_CT_Opaque;
        f.records[0].trapOrderIndex = 9;
        ASSERT_EQ(f.Decide({1, kCyan, oa, 1}, {2, ink, ob, 1}), 1);
        EXPECT_EQ(f.out.path, TENG_TDP_Dominant);
        EXPECT_EQ(f.out.direction, 1.0);  // the trap lies in the opaque cyan
    }
    {
        // A transparent ink is never painted.
        SidesFixture f(TPDF_CT_Transparent);
        const float a[kInks] = {1.0f, 0, 0, 0, 1.0f};
        ASSERT_EQ(f.Decide({1, a, oa, 1}, {2, kYellow, ob, 1}), 1);
        EXPECT_EQ(f.flags[4], 0);
        EXPECT_EQ(f.tints[4], 0.0f);
    }
}

TEST(TENG_DecisionSides, NothingTrapsAgainstPaperOrWhite) {
    // Registration, a rich black and an opaque ink beside paper or a white
    // object: a black-side band would carry K alone (or the opaque ink
    // alone) and take the other inks out; none is made.
    const TENG_DecisionObject oa[] = {Vector(1)};
    const TENG_DecisionObject white[] = {Vector(2)};
    const float reg[kInks] = {1.0f, 1.0f, 1.0f, 1.0f, 0};
    const float three[kInks] = {1.0f, 1.0f, 0, 1.0f, 0};
    const float rich[kInks] = {0.6f, 0.5f, 0.5f, 1.0f, 0};
    const float opaque[kInks] = {0.3f, 0, 0, 0, 0.8f};
    const struct {
        const char* name;
        const float* colour;
    } colours[] = {{"registration", reg}, {"cyan, magenta and black", three}, {"rich black", rich}};
    for (const auto& [name, colour] : colours) {
        SCOPED_TRACE(name);
        SidesFixture f;
        EXPECT_EQ(f.Decide({1, colour, oa, 1}, {0, kPaper, nullptr, 0}), 0);
        EXPECT_EQ(f.Decide({0, kPaper, nullptr, 0}, {1, colour, oa, 1}), 0);
        EXPECT_EQ(f.Decide({1, colour, oa, 1}, {2, kPaper, white, 1}), 0);
    }
    SidesFixture f(TPDF_CT_Opaque);
    EXPECT_EQ(f.Decide({1, opaque, oa, 1}, {0, kPaper, nullptr, 0}), 0);
    // The same rich black beside yellow still traps, in the black.
    ASSERT_EQ(f.Decide({1, rich, oa, 1}, {2, kYellow, white, 1}), 1);
    EXPECT_EQ(f.out.direction, 1.0);
    // Both sides paper-like: nothing to trap.
    EXPECT_EQ(f.Decide({0, kPaper, nullptr, 0}, {-5, kPaper, nullptr, 0}), 0);
    EXPECT_EQ(f.out.status, TENG_TDS_Nothing);
}

TEST(TENG_DecisionSides, SmallTextScale) {
    struct Case {
        int32_t flags;
        float size;
        double scaling;
        double expect;
    };
    const Case cases[] = {
        {TENG_kObjectText, 8.0f, 0.5, 0.5},     // at the limit
        {TENG_kObjectText, 8.01f, 0.5, 1.0},
        {TENG_kObjectText, -1.0f, 0.5, 1.0},    // negative size
        {TENG_kObjectText, 0.0f, 0.5, 0.5},
        {0, 4.0f, 0.5, 1.0},                    // not text
        {TENG_kObjectText, 4.0f, 0.0, 1.0},     // scaling off
    };
    for (const Case& c : cases) {
        TENG_TrapSettings s;
        s.smallFontSizeLimit = 8.0;
        s.smallFontTrapScaling = c.scaling;
        const TENG_DecisionObject text{1, 0, c.flags, 0.0, c.size, 0};
        const TENG_DecisionObject plain = Vector(2);
        EXPECT_EQ(TENG_SmallTextScale({1, kCyan, &plain, 1}, {2, kCyan, &text, 1}, s), c.expect) << c.size;
    }
    // Through the whole decision: cyan text on yellow gets half-width traps.
    SidesFixture f;
    const TENG_DecisionObject text{1, 0, TENG_kObjectText, 0.0, 6.0f, 0};
    const TENG_DecisionObject ground = Vector(2);
    ASSERT_EQ(f.Decide({1, kCyan, &text, 1}, {2, kYellow, &ground, 1}), 1);
    EXPECT_DOUBLE_EQ(f.out.width, 0.125);
}

TEST(TENG_DecisionSides, NarrowingIntoStrokes) {
    struct Case {
        const char* name;
        double stroke;
        int32_t flags;
        double width, height;
        double direction;
        bool strokeOnSecond;
        int32_t shaping;
        int32_t group;
        double expectWidth;
    };
    const int32_t stroked = TENG_kObjectStroked;
    const Case cases[] = {
        {"0.3 pt stroke", 0.3, stroked, 0.25, 0.25, 1.0, false, 0, 0, 0.15},
        {"0.6 pt stroke", 0.6, stroked, 0.25, 0.25, 1.0, false, 0, 0, 0.25},
        {"anisotropic", 0.3, stroked, 0.25, 0.3, 1.0, false, 0, 0, 0.25},
        {"not stroked", 0.3, 0, 0.25, 0.25, 1.0, false, 0, 0, 0.25},
        {"not selectable", 0.3, stroked | TENG_kObjectNotSelectable, 0.25, 0.25, 1.0, false, 0, 0, 0.25},
        {"stroke on the spreading side", 0.3, stroked, 0.25, 0.25, 1.0, true, 0, 0, 0.25},
        {"receiving second", 0.3, stroked, 0.25, 0.25, -1.0, true, 0, 0, 0.15},
        // Centred: either side's stroke counts, doubled: 0.2 x 2 = 0.4 <= 0.5.
        {"centred", 0.2, stroked, 0.25, 0.25, 0.0, true, 0, 0, 0.2},
        {"centred, not selectable counts", 0.2, stroked | TENG_kObjectNotSelectable, 0.25, 0.25, 0.0, true, 0, 0,
         0.2},
        {"shaping without group", 0.3, stroked, 0.25, 0.25, 1.0, false, 1, 0, 0.25},
        {"shaping with group", 0.3, stroked, 0.25, 0.25, 1.0, false, 1, 3, 0.15},
    };
    for (const Case& c : cases) {
        TENG_TrapSettings s;
        s.lineSplitFactor = 2.0;
        s.trapShaping = c.shaping;
        const TENG_DecisionObject line{1, 0, c.flags, c.stroke, 0.0f, c.group};
        const TENG_DecisionObject fill = Vector(2);
        const TENG_DecisionSide a{1, kCyan, c.strokeOnSecond ? &fill : &line, 1};
        const TENG_DecisionSide b{2, kYellow, c.strokeOnSecond ? &line : &fill, 1};
        double width = c.width, height = c.height;
        TENG_LimitWidthByStrokes(a, b, s, c.direction, width, height);
        EXPECT_DOUBLE_EQ(width, c.expectWidth) << c.name;
    }
}

TEST(TENG_DecisionSides, ImageMarks) {
    const TENG_DecisionObject img1[] = {OfType(7, 4)};
    const TENG_DecisionObject img2[] = {OfType(8, 4)};
    const TENG_DecisionObject both[] = {OfType(7, 4), OfType(8, 4)};
    const TENG_DecisionObject bothSwapped[] = {OfType(8, 4), Vector(1), OfType(7, 4)};
    const TENG_DecisionObject vec[] = {Vector(1)};
    EXPECT_FALSE(TENG_ImagesDiffer({1, kCyan, img1, 1}, {2, kCyan, img1, 1}));
    EXPECT_TRUE(TENG_ImagesDiffer({1, kCyan, img1, 1}, {2, kCyan, img2, 1}));
    EXPECT_TRUE(TENG_ImagesDiffer({1, kCyan, img1, 1}, {2, kCyan, both, 2}));
    EXPECT_FALSE(TENG_ImagesDiffer({1, kCyan, both, 2}, {2, kCyan, bothSwapped, 3}));
    EXPECT_FALSE(TENG_ImagesDiffer({1, kCyan, vec, 1}, {2, kCyan, vec, 1}));

    // Image against vector with Image to Object off: no trap, on either rule.
    SidesFixture f;
    f.settings.imageToObjectTrapping = false;
    EXPECT_EQ(f.Decide({1, kCyan, img1, 1}, {2, kYellow, vec, 1}), 0);
    EXPECT_EQ(f.Decide({1, kBlack, img1, 1}, {2, kYellow, vec, 1}), 0);
    // Two different images need Image to Image.
    f.settings.imageToObjectTrapping = true;
    EXPECT_EQ(f.Decide({1, kBlack, img1, 1}, {2, kYellow, img2, 1}), 0);
    f.settings.imageToImageTrapping = true;
    ASSERT_EQ(f.Decide({1, kBlack, img1, 1}, {2, kYellow, img2, 1}), 1);
    EXPECT_EQ(f.out.status, TENG_TDS_ImageLike);
}

}  // namespace
