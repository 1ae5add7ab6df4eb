// Trap marks of built traps: the separation entries by colour status, the
// content-object table's values, the knock-out of colour traps, and the
// boundary, side code and settings a decided trap's mark carries.

#include <gtest/gtest.h>

#include <vector>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapMarkFill.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TENG_RegionTestSupport.h"

namespace {

using Entries = std::vector<TPDF_TintRecord>;

struct ColourCase {
    const char* name;
    int32_t status;
    std::vector<float> tints;
    std::vector<uint8_t> painted;
    std::vector<int32_t> content;              // content object per separation
    std::vector<std::vector<float>> table;     // rows of the content-object table
    bool knockOut;
    Entries expected;
};

TENG_TrapColorRecord MakeColour(const ColourCase& c)
{
    const int32_t n = static_cast<int32_t>(c.tints.size());
    TENG_TrapColorRecord r(n);
    r.status = c.status;
    for (int32_t i = 0; i < n; ++i) {
        r.tints[static_cast<std::size_t>(i)] = c.tints[static_cast<std::size_t>(i)];
        r.painted[static_cast<std::size_t>(i)] = c.painted[static_cast<std::size_t>(i)];
        if (!c.content.empty())
            r.contentObject[static_cast<std::size_t>(i)] = c.content[static_cast<std::size_t>(i)];
    }
    r.tableCount = static_cast<int32_t>(c.table.size());
    for (int32_t k = 0; k < r.tableCount; ++k) {
        r.contentTable[k] = 7 + k;
        for (int32_t i = 0; i < n; ++i)
            r.TableValue(k, i) = c.table[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
    }
    return r;
}

TEST(TENG_TrapMarkFill, SeparationEntriesByStatus)
{
    const ColourCase cases[] = {
        {"flat colour", 2, {0.4f, 0.0f, 1.0f}, {1, 0, 1}, {}, {}, false,
         {{0.4f, 1, 0}, {0.0, 0, 0}, {1.0, 1, 0}}},
        {"flat colour knocks out", 2, {0.4f, 0.3f, 1.0f}, {1, 0, 1}, {}, {}, true,
         {{0.4f, 1, 0}, {0.0, 1, 0}, {1.0, 1, 0}}},
        {"content where painted", 3, {0.5f, 0.2f, 0.0f}, {1, 0, 1}, {4, 4, 0}, {}, false,
         {{0.5, 1, 1}, {0.2f, 0, 0}, {0.0, 1, 0}}},
        {"content only", 4, {0.5f, 0.2f}, {0, 1}, {}, {}, true, {{0.0, 1, 0}, {0.0, 1, 0}}},
        {"image spread", 5, {0.5f, 0.2f}, {1, 0}, {}, {}, true, {{0.5, 1, 2}, {0.2f, 0, 0}}},
        {"image choke", 6, {0.0f, 0.7f}, {0, 1}, {}, {}, false, {{0.0, 0, 0}, {0.7f, 1, 2}}},
        {"no trap", 1, {0.5f, 0.2f}, {1, 1}, {}, {}, true, {{0.0, 0, 0}, {0.0, 0, 0}}},
        // Table values: -1 paints nothing, 0.3 paints an unpainted separation,
        // 2.7 is 0.7 in the second mode, a smaller value keeps the larger tint.
        {"table rows", 2, {0.6f, 0.0f, 0.0f}, {1, 0, 0}, {}, {{0.3f, -1.0f, 2.7f}, {-1.0f, 0.25f, 0.2f}}, true,
         {{0.6f, 1, 2}, {0.25, 1, 2}, {0.7f, 1, 2}}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TENG_TrapColorRecord colour = MakeColour(c);
        TPDF_TrapMark mark;
        mark.m_Colors = {{9.0, 1, 3}};
        TENG_SetMarkSeparationValues(colour, static_cast<int32_t>(c.tints.size()), c.knockOut, mark);
        ASSERT_EQ(mark.m_Colors.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(mark.m_Colors[i].m_Tint, c.expected[i].m_Tint, 1e-6);
            EXPECT_EQ(mark.m_Colors[i].m_Flags, c.expected[i].m_Flags);
            EXPECT_EQ(mark.m_Colors[i].m_Kind, c.expected[i].m_Kind);
        }
    }
}

TEST(TENG_TrapMarkFill, MoreSeparationsThanTheRecordHoldsStayUnpainted)
{
    TENG_TrapColorRecord colour(1);
    colour.status = 2;
    colour.tints[0] = 0.5f;
    colour.painted[0] = 1;
    TPDF_TrapMark mark;
    TENG_SetMarkSeparationValues(colour, 3, false, mark);
    ASSERT_EQ(mark.m_Colors.size(), 3u);
    EXPECT_EQ(mark.m_Colors[0], (TPDF_TintRecord{0.5, 1, 0}));
    EXPECT_EQ(mark.m_Colors[2], (TPDF_TintRecord{0.0, 0, 0}));
}

TEST(TENG_TrapMarkFill, DecidedTrapCarriesBoundarySideAndSettings)
{
    TENG_RegionPage page(2);
    const int32_t a = page.Object(11, 1, 0, {1.0f, 0.0f});
    const int32_t b = page.Object(12, 2, 0, {0.0f, 1.0f});
    TENG_TrapSettings settings;
    settings.trapShaping = 1;
    settings.lineJoinStyle = 2;
    settings.miterLimit = 3.5;
    settings.miterCorners3Color = true;
    settings.clippedChoke3Color = false;
    TENG_TrapColorRecord colour(2);
    colour.status = 2;
    colour.tints = {0.0f, 1.0f};
    colour.painted = {0, 1};

    const struct {
        double direction;
        int32_t side;
    } sides[] = {{1.0, 0}, {0.02, 0}, {0.005, 2}, {-0.005, 2}, {-0.02, 1}, {-1.0, 1}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.direction);
        TPDF_TrapMark mark;
        mark.m_Edited = 1;
        mark.m_Kind = 2;
        TENG_FillTrapMarkFromSettings(page.c, a, b, settings, colour, 0.2, 0.3, s.direction, mark);
        EXPECT_EQ(mark.m_Direction, s.side);
        EXPECT_EQ(mark.m_Boundary, TPDF_BoundaryID({11}, {12}));
        std::vector<int32_t> side1;
        mark.m_Boundary.GetSides(&side1, nullptr);
        EXPECT_EQ(side1, std::vector<int32_t>{11});  // region A is side 1
        EXPECT_EQ(mark.m_Kind, 0);
        EXPECT_EQ(mark.m_Edited, 0);
        EXPECT_EQ(mark.m_Width, 0.2);
        EXPECT_EQ(mark.m_Height, 0.3);
        EXPECT_EQ(mark.m_TrapShaping, 1);
        EXPECT_EQ(mark.m_LineJoin, 2);
        EXPECT_EQ(mark.m_MiterLimit, 3.5);
        EXPECT_EQ(mark.m_MiteredCorners, 1);
        EXPECT_EQ(mark.m_ClippedChokes, 0);
        // Knocked out: the unpainted cyan of the trap is written as tint 0.
        ASSERT_EQ(mark.m_Colors.size(), 2u);
        EXPECT_EQ(mark.m_Colors[0], (TPDF_TintRecord{0.0, 1, 0}));
        EXPECT_EQ(mark.m_Colors[1], (TPDF_TintRecord{1.0, 1, 0}));
    }
}

}  // namespace
