// Trap colour content: edited trap records read back into a decision's
// outputs (status, keep-away, direction, bad entries), the object-set match
// and the ordering of the content-object table.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "TENG/trapgen/TENG_TrapContent.h"

namespace {

constexpr int32_t kSeps = 3;

struct RecordResult {
    TENG_TrapSettings settings;
    double width = -9.0, height = -9.0, direction = 9.0;
    std::array<float, kSeps> tints{};
    std::array<uint8_t, kSeps> painted{};
    std::array<uint8_t, kSeps> keep{};
    std::array<int32_t, kSeps> codes{};
    int32_t changed = -1, extra = -1;
    TENG_TrapColorRecord record{kSeps};
};

TPDF_TrapMark Mark(std::vector<TPDF_TintRecord> colours, int32_t direction = 0) {
    TPDF_TrapMark m;
    m.m_Width = 0.3;
    m.m_Height = 0.2;
    m.m_TrapShaping = 1;
    m.m_LineJoin = 2;
    m.m_MiterLimit = 4.0;
    m.m_MiteredCorners = 1;
    m.m_ClippedChokes = 0;
    m.m_Direction = direction;
    m.m_Colors = std::move(colours);
    return m;
}

RecordResult Read(const TPDF_TrapMark& mark) {
    RecordResult r;
    r.settings.trapWidth = 0.25;
    TENG_DecisionFromRecord(mark, kSeps, r.settings, r.width, r.height, r.tints.data(), r.painted.data(), r.changed,
                            r.codes.data(), r.keep.data(), r.record, r.direction, r.extra);
    return r;
}

TEST(TENG_TrapContent, RecordStatusAndKeepAway) {
    struct Case {
        const char* name;
        std::vector<TPDF_TintRecord> colours;
        int32_t status;
        bool keepAway;
        int32_t extra;
    };
    const Case cases[] = {
        {"plain", {{0.5, 1, 0}, {0.0, 1, 0}, {0.2, 0, 0}}, TENG_TCS_Color, false, 0},
        // Code 2 first gives 4; code 0 then turns 4 into 2.
        {"generated then plain", {{0.5, 1, 2}, {0.3, 1, 0}, {0.0, 0, 0}}, TENG_TCS_Color, false, 1},
        {"generated only", {{0.5, 1, 2}, {0.0, 0, 0}, {0.0, 0, 0}}, TENG_TCS_ContentOnly, false, 1},
        {"side content", {{0.5, 1, 0}, {0.5, 1, 1}, {0.0, 0, 0}}, TENG_TCS_ColorWithContent, false, 0},
        // Painted separations all at tint 0: a keep-away ...
        {"no ink", {{0.0, 1, 0}, {0.0, 1, 0}, {0.7, 0, 0}}, TENG_TCS_Color, true, 0},
        // ... unless a code 3 entry takes the record as is.
        {"no ink, as is", {{0.0, 1, 0}, {0.0, 1, 3}, {0.0, 1, 0}}, TENG_TCS_ColorWithContent, false, 0},
        {"nothing painted", {{0.5, 0, 0}, {0.5, 0, 0}, {0.5, 0, 0}}, TENG_TCS_NoTrap, true, 0},
        // Bad entries: NaN tint clamps to 0, unknown code leaves the separation unpainted.
        {"NaN tint", {{std::nan(""), 1, 0}, {0.4, 1, 0}, {0.0, 0, 0}}, TENG_TCS_Color, false, 0},
        {"unknown code", {{0.5, 1, 7}, {0.0, 0, 0}, {0.0, 0, 0}}, TENG_TCS_NoTrap, true, 0},
        {"short list", {{0.5, 1, 0}}, TENG_TCS_Color, false, 0},
    };
    for (const Case& c : cases) {
        const RecordResult r = Read(Mark(c.colours));
        EXPECT_EQ(r.record.status, c.status) << c.name;
        EXPECT_EQ(r.settings.keepAwayMode, c.keepAway) << c.name;
        EXPECT_EQ(r.extra, c.extra) << c.name;
        for (int32_t j = 0; j < kSeps; ++j) {
            EXPECT_TRUE(r.tints[j] >= 0.0f && r.tints[j] <= 1.0f) << c.name;
            if (j >= static_cast<int32_t>(c.colours.size())) {
                EXPECT_EQ(r.painted[j], 0) << c.name;
            }
        }
    }
}

TEST(TENG_TrapContent, RecordFieldsAndSettings) {
    const RecordResult r = Read(Mark({{0.5, 3, 0}, {1.5, 1, 0}, {0.2, 2, 0}}, 1));
    EXPECT_DOUBLE_EQ(r.width, 0.3);
    EXPECT_DOUBLE_EQ(r.height, 0.2);
    EXPECT_EQ(r.direction, -1.0);
    EXPECT_EQ(r.settings.trapWidth, -1.0);
    EXPECT_EQ(r.settings.trapShaping, 1);
    EXPECT_EQ(r.settings.lineJoinStyle, 2);
    EXPECT_EQ(r.settings.miterLimit, 4.0);
    EXPECT_TRUE(r.settings.miterCorners3Color);
    EXPECT_FALSE(r.settings.clippedChoke3Color);
    EXPECT_EQ(r.painted[0], 1);
    EXPECT_EQ(r.keep[0], 1);
    EXPECT_EQ(r.keep[1], 0);
    EXPECT_FLOAT_EQ(r.tints[1], 1.0f);  // clamped
    EXPECT_EQ(r.painted[2], 0);
    EXPECT_EQ(r.changed, 1);  // an entry without bit 0

    EXPECT_EQ(Read(Mark({{0.5, 1, 0}, {0.5, 1, 0}, {0.5, 1, 0}}, 0)).direction, 1.0);
    EXPECT_EQ(Read(Mark({{0.5, 1, 0}, {0.5, 1, 0}, {0.5, 1, 0}}, 2)).direction, 0.0);
    EXPECT_EQ(Read(Mark({{0.5, 1, 0}, {0.5, 1, 0}, {0.5, 1, 0}}, 0)).changed, 0);

    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        TPDF_TrapMark m = Mark({{0.5, 1, 0}, {0.0, 0, 0}, {0.0, 0, 0}});
        m.m_Width = bad;
        m.m_Height = bad;
        const RecordResult b = Read(m);
        EXPECT_EQ(b.width, 0.0);
        EXPECT_EQ(b.record.status, TENG_TCS_NoTrap) << bad;
    }
}

TEST(TENG_TrapContent, SameObjectSet) {
    const int32_t a[] = {4, 7, 9};
    const int32_t b[] = {9, 4, 7};
    const int32_t c[] = {9, 4, 5};
    EXPECT_TRUE(TENG_SameObjectSet(nullptr, 0, nullptr, 0));
    EXPECT_TRUE(TENG_SameObjectSet(a, 3, b, 3));
    EXPECT_FALSE(TENG_SameObjectSet(a, 3, c, 3));
    EXPECT_FALSE(TENG_SameObjectSet(a, 2, b, 3));
    EXPECT_TRUE(TENG_SameObjectSet(a, 1, a, 1));
    EXPECT_FALSE(TENG_SameObjectSet(a, 1, b, 1));
}

TEST(TENG_TrapContent, ContentTableSortsByRankWithRows) {
    TENG_TrapColorRecord rec(2);
    const int32_t objects[] = {30, 10, 20, 11};
    const std::map<int32_t, int32_t> rank = {{30, 5}, {10, 1}, {20, 3}, {11, 1}};
    for (int32_t e = 0; e < 4; ++e) {
        rec.contentTable[e] = objects[e];
        rec.TableValue(e, 0) = static_cast<float>(objects[e]);
        rec.TableValue(e, 1) = static_cast<float>(objects[e]) + 2.0f;
    }
    rec.tableCount = 4;
    TENG_SortContentObjects(rec, [&](int32_t o) { return rank.at(o); });
    const int32_t expected[] = {10, 11, 20, 30};  // equal ranks keep their order
    for (int32_t e = 0; e < 4; ++e) {
        EXPECT_EQ(rec.contentTable[e], expected[e]);
        EXPECT_EQ(rec.TableValue(e, 0), static_cast<float>(expected[e]));
        EXPECT_EQ(rec.TableValue(e, 1), static_cast<float>(expected[e]) + 2.0f);
    }
    const float* row = TENG_ContentRow(20, rec);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[1], 22.0f);
    EXPECT_EQ(TENG_ContentRow(99, rec), nullptr);
    rec.tableCount = 2;  // entries past the count are not looked at
    EXPECT_EQ(TENG_ContentRow(20, rec), nullptr);
}

}  // namespace
