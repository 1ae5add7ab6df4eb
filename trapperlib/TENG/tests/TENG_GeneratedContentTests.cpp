// Trap colour content over hand-built engine contexts: separations marked
// for extra objects, the content-object table of a trap at a generated
// region, and the object whose content paints a trap against an image.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_GeneratedContent.h"
#include "TENG_DecisionTestSupport.h"

namespace {

class TENG_GeneratedContentTest : public ::testing::Test
{
protected:
    TENG_GeneratedContentTest()
    {
        base = page.Obj(10, {0.3f, 0.5f});
        other = page.Obj(30, {0.6f, 0.0f});
        low = page.Obj(5, {0.9f, -1.0f}, 0, TENG_kFlagComplexBitmap);
        image = page.Obj(40, {0.4f, -1.0f}, 4, TENG_kFlagComplexBitmap);
        plain = page.Obj(50, {0.4f, -1.0f}, 0, TENG_kFlagComplexBitmap);
        // Members given out of painting order: the table sorts them.
        const int32_t members[3] = {plain, image, low};
        generated = TENG_MakeGeneratedID(page.c, base, members, 3);
    }

    TENG_DecisionPage page{2};
    int32_t base = 0, other = 0, low = 0, image = 0, plain = 0, generated = 0;
};

TEST_F(TENG_GeneratedContentTest, MarkedSeparations)
{
    std::array<int32_t, 2> codes{7, 7};
    std::array<uint8_t, 2> keep{0, 0};
    TENG_MarkGeneratedSeparations(page.c, generated, other, codes.data(), keep.data());
    EXPECT_EQ(codes, (std::array<int32_t, 2>{2, 0}));
    EXPECT_EQ(keep, (std::array<uint8_t, 2>{1, 1}));
    TENG_MarkGeneratedSeparations(page.c, base, other, codes.data(), keep.data());
    EXPECT_EQ(codes, (std::array<int32_t, 2>{0, 0}));
}

TEST_F(TENG_GeneratedContentTest, ContentTableOfAGeneratedTrap)
{
    TENG_TrapColorRecord record(2);
    record.status = TENG_TCS_NoTrap;
    record.tints = {0.7f, 0.1f};
    record.painted = {0, 1};
    const std::array<int32_t, 2> codes{2, 0};
    const std::array<uint8_t, 2> keep{1, 1};
    TENG_GeneratedTrapContent(page.c, generated, other, codes.data(), keep.data(), record, true);
    // The base objects' greater tint wins separation 0; separation 1 is kept.
    EXPECT_FLOAT_EQ(record.tints[0], 0.6f);
    EXPECT_EQ(record.painted[0], 1);
    EXPECT_FLOAT_EQ(record.tints[1], 0.1f);
    EXPECT_EQ(record.status, TENG_TCS_Color);
    // The extra below its own base is no candidate; the image's content row
    // carries 2 + its tint, the plain object its tint; rows sorted by rank.
    ASSERT_EQ(record.tableCount, 2);
    EXPECT_EQ(record.contentTable[0], image);
    EXPECT_EQ(record.contentTable[1], plain);
    EXPECT_FLOAT_EQ(record.TableValue(0, 0), 2.4f);
    EXPECT_FLOAT_EQ(record.TableValue(1, 0), 0.4f);
    EXPECT_FLOAT_EQ(record.TableValue(0, 1), -1.0f);
    EXPECT_EQ(record.contentCount, 0);
}

TEST_F(TENG_GeneratedContentTest, KeptTintAndContentOnlyTraps)
{
    // One extra over paper, keep 0: its row takes the trap's old tint.
    const int32_t members[1] = {image};
    const int32_t onPaper = TENG_MakeGeneratedID(page.c, 0, members, 1);
    TENG_TrapColorRecord record(2);
    record.status = TENG_TCS_NoTrap;
    record.tints = {0.25f, 0.0f};
    const std::array<int32_t, 2> codes{2, 0};
    const std::array<uint8_t, 2> keep{0, 1};
    TENG_GeneratedTrapContent(page.c, onPaper, 0, codes.data(), keep.data(), record, true);
    ASSERT_EQ(record.tableCount, 1);
    EXPECT_FLOAT_EQ(record.TableValue(0, 0), 0.25f);
    EXPECT_EQ(record.painted[0], 0);
    EXPECT_EQ(record.status, TENG_TCS_ContentOnly);
    // Without extra objects nothing changes.
    TENG_TrapColorRecord untouched(2);
    TENG_GeneratedTrapContent(page.c, base, other, codes.data(), keep.data(), untouched, true);
    EXPECT_EQ(untouched.tableCount, 0);
    EXPECT_EQ(untouched.status, TENG_TCS_NoTrap);
}

TEST(TENG_ImageContent, ContentObjectPerSeparation)
{
    TENG_DecisionPage page(2);
    const int32_t flat = page.Obj(1, {0.3f, 0.5f});
    const int32_t image = page.Obj(2, {0.5f, 0.5f}, 4);  // not sampled here: no outline
    const std::array<float, 2> tints{0.4f, 0.4f};
    const std::array<uint8_t, 2> flags{1, 1};
    std::array<int32_t, 2> content{};
    int32_t count = -1;
    struct Case {
        const char* name;
        int32_t a, b;
        const int32_t* sides;
        const int32_t* codes;
        std::array<int32_t, 2> content;
    };
    const std::array<int32_t, 2> codes{0, 1};
    const std::array<int32_t, 2> sides{2, 1};
    const Case cases[] = {
        {"greater tint, equal tints to the first side", image, flat, nullptr, nullptr, {image, image}},
        {"equal tints choose the plain first side", flat, image, nullptr, nullptr, {image, 0}},
        {"code 0 none, code 1 the image side", flat, image, nullptr, codes.data(), {0, image}},
        {"sides given", flat, image, sides.data(), nullptr, {image, 0}},
    };
    for (const Case& c : cases) {
        TENG_ImageContentSeparations(page.c, c.a, c.b, tints.data(), flags.data(), content.data(), count, c.sides,
                                     c.codes);
        EXPECT_EQ(content, c.content) << c.name;
        EXPECT_EQ(count, (content[0] != 0) + (content[1] != 0)) << c.name;
    }
    const std::array<uint8_t, 2> none{0, 0};
    TENG_ImageContentSeparations(page.c, image, flat, tints.data(), none.data(), content.data(), count, nullptr,
                                 nullptr);
    EXPECT_EQ(count, 0);
}

}  // namespace
