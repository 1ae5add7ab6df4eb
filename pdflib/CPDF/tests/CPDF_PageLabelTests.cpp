// Page label texts and the labels written for copied pages.

#include <gtest/gtest.h>

#include <string>

#include "CPDF/document/CPDF_PageLabels.h"
#include "CPDF_NavigationTestDoc.h"

namespace {

struct Range {
    int key;
    const char* style;   // null: no "S"
    const char* prefix;  // null: no "P"
    int start;           // 0: no "St"
};

void SetLabels(NavTestDoc& t, const std::vector<Range>& ranges)
{
    const GLOB_Object nums = t.doc.NewArray();
    int32_t i = 0;
    for (const Range& r : ranges) {
        const GLOB_Object entry = t.doc.NewDict();
        if (r.style)
            entry.PutCopied("S", t.doc.NewName(r.style));
        if (r.prefix)
            entry.PutText("P", r.prefix);
        if (r.start)
            entry.PutInteger("St", r.start);
        nums.GetImpl()->ArrayPut(nums, i++, t.doc.NewInteger(r.key));
        nums.GetImpl()->ArrayPut(nums, i++, entry);
    }
    const GLOB_Object tree = t.doc.NewDict();
    tree.PutCopied("Nums", nums);
    t.doc.GetRoot().PutCopied("PageLabels", tree);
}

std::string Label(const NavTestDoc& t, uint32_t page, size_t size = 256)
{
    std::vector<char> buffer(size, 'x');
    CPDF_GetPageLabel(t.doc, page, buffer.data(), size);
    return buffer.data();
}

TEST(CPDF_PageLabels, LabelTexts)
{
    struct Case {
        std::vector<Range> ranges;
        uint32_t page;
        const char* label;
    };
    const Case cases[] = {
        {{{0, "r", nullptr, 3}}, 0, "iii"},
        {{{0, "r", nullptr, 3}}, 2, "v"},
        {{{0, "r", nullptr, 0}, {4, "D", "A-", 0}}, 3, "iv"},
        {{{0, "r", nullptr, 0}, {4, "D", "A-", 0}}, 4, "A-1"},
        {{{0, "r", nullptr, 0}, {4, "D", "A-", 0}}, 5, "A-2"},
        {{{0, nullptr, "Cover", 0}}, 2, "Cover"},
        {{{0, "a", nullptr, 27}}, 0, "aa"},
        {{{0, "R", "X", 5000}}, 0, "X"},
        {{{0, "A", "p", 0}}, 1, "pB"},
        {{}, 0, "1"},
        {{}, 6, ""},  // past the page count
    };
    for (const Case& c : cases) {
        NavTestDoc t(6);
        if (!c.ranges.empty())
            SetLabels(t, c.ranges);
        EXPECT_EQ(Label(t, c.page), c.label) << c.page;
    }
    NavTestDoc none(6);
    EXPECT_EQ(Label(none, 0), "1");
}

TEST(CPDF_PageLabels, LongPrefixStopsAtTheBufferEnd)
{
    NavTestDoc t(1);
    const std::string prefix(300, 'p');
    SetLabels(t, {{0, "D", prefix.c_str(), 0}});
    for (size_t size : {size_t(256), size_t(5), size_t(1)}) {
        std::vector<char> buffer(size + 16, 'x');
        CPDF_GetPageLabel(t.doc, 0, buffer.data(), size);
        EXPECT_EQ(std::string(buffer.data()), std::string(size - 1, 'p'));
        EXPECT_EQ(buffer[size], 'x') << "wrote past the buffer of " << size;
    }
    // A prefix that leaves no room for the number cuts the number.
    SetLabels(t, {{0, "D", "abc", 120}});
    EXPECT_EQ(Label(t, 0, 5), "abc1");
}

TEST(CPDF_PageLabels, CopiedLabelsLandOnTheCopiesAndKeepTheOthers)
{
    NavTestDoc source(4);
    SetLabels(source, {{0, "r", nullptr, 0}, {2, "D", "S-", 0}});
    NavTestDoc dest(6);
    SetLabels(dest, {{0, "A", nullptr, 0}, {4, "R", "Z", 0}});

    // Source pages 1 and 3 were copied to destination pages 2 and 3.
    CPDF_CopyPageLabels(dest.doc, source.doc, {1, 3}, 2);
    const char* expected[] = {"A", "B", "ii", "S-2", "ZI", "ZII"};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Label(dest, i), expected[i]) << i;

    // A destination without labels keeps its numbers around the copies.
    NavTestDoc plain(4);
    CPDF_CopyPageLabels(plain.doc, source.doc, {0}, 1);
    const char* plainExpected[] = {"1", "i", "3", "4"};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Label(plain, i), plainExpected[i]) << i;

    CPDF_RemovePageLabels(plain.doc);
    EXPECT_EQ(Label(plain, 1), "2");
}

}  // namespace
