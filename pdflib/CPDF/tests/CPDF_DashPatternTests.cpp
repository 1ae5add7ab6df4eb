// Dash patterns: reading, equality, objects and text, copy-on-write, and the
// dash iterator with its solid fallback.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "CPDF/gstate/CPDF_DashIterator.h"
#include "CPDF/gstate/CPDF_DashPattern.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "testsupport/VX_LogCapture.h"

namespace {

GLOB_Object Parse(const char* text)
{
    return GLOB_GetDefaultDoc().ParseObject(text, 0);
}

std::string Text(const CPDF_DashPattern& p)
{
    std::ostringstream out;
    CPDF_WriteDashPattern(out, p);
    return out.str();
}

TEST(CPDF_DashPatternTest, ReadingFromOperandsAndExtGStateForm)
{
    const CPDF_DashPattern fromOperands(Parse("0.5"), Parse("[3 2 1]"));
    EXPECT_EQ(Text(fromOperands), "[3 2 1] 0.5");
    const CPDF_DashPattern fromEntry(Parse("[[3 2.5] 1]"));
    EXPECT_EQ(Text(fromEntry), "[3 2.5] 1");
    EXPECT_EQ(fromEntry, CPDF_DashPattern(1, {3, 2.5}));
    // Stored unchecked.
    EXPECT_EQ(Text(CPDF_DashPattern(Parse("-2"), Parse("[-1 0]"))), "[-1 0] -2");
    EXPECT_EQ(Text(CPDF_DashPattern(4)), "[] 0");
}

TEST(CPDF_DashPatternTest, EqualityAndLengthEditing)
{
    EXPECT_EQ(CPDF_DashPattern(4), CPDF_DashPattern());
    EXPECT_EQ(CPDF_DashPattern(0, {3, 2}), CPDF_DashPattern(0, {3, 2}));
    EXPECT_NE(CPDF_DashPattern(0, {3, 2}), CPDF_DashPattern(0, {3, 2, 3, 2}));
    EXPECT_NE(CPDF_DashPattern(1, {3, 2}), CPDF_DashPattern(0, {3, 2}));
    EXPECT_NE(CPDF_DashPattern(0, {3, 2}), CPDF_DashPattern(0, {3, 2 + 1e-9}));  // exact

    CPDF_DashPattern p;
    p.SetLength(3, 5);
    EXPECT_EQ(p.GetLengths(), (std::vector<double>{0, 0, 0, 5}));
    p.AppendLength(1);
    p.SetLengths(Parse("[7]"));
    EXPECT_EQ(p.GetLengths(), std::vector<double>{7});
    p.SetPhase(2);
    p.Clear();
    EXPECT_EQ(p, CPDF_DashPattern());
}

TEST(CPDF_DashPatternTest, CopiesAreIsolated)
{
    const CPDF_DashPattern original(1, {3, 2});
    const std::vector<std::function<void(CPDF_DashPattern&)>> changes = {
        [](CPDF_DashPattern& p) { p.SetPhase(9); },
        [](CPDF_DashPattern& p) { p.SetLength(0, 9); },
        [](CPDF_DashPattern& p) { p.AppendLength(9); },
        [](CPDF_DashPattern& p) { p.SetLengths(std::vector<double>{9}); },
        [](CPDF_DashPattern& p) { p.SetLengths(Parse("[9]")); },
        [](CPDF_DashPattern& p) { p.Clear(); },
    };
    for (const auto& change : changes) {
        CPDF_DashPattern copy = original;
        change(copy);
        EXPECT_EQ(Text(original), "[3 2] 1");
        EXPECT_EQ(original.GetShareCount(), 1);
    }
}

TEST(CPDF_DashPatternTest, ValidArrays)
{
    const std::pair<const char*, bool> cases[] = {
        {"[]", true}, {"[0 2.5]", true}, {"[1 -1]", false}, {"[1 /N]", false}, {"[0 0]", true}};
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(CPDF_DashPattern::IsValidDashArray(Parse(text)), valid) << text;
}

TEST(CPDF_DashPatternTest, MakeObjectHoldsRealsOnly)
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    const GLOB_Object made = CPDF_DashPattern(0, {3, 2}).MakeObject(&doc);
    EXPECT_EQ(made.GetImpl(), doc.GetImpl());
    ASSERT_EQ(made.GetType(), GLOB_TypeArray);
    ASSERT_EQ(made.GetImpl()->ArrayLength(made), 2);
    const GLOB_Object inner = made.GetAt(0);
    ASSERT_EQ(inner.GetImpl()->ArrayLength(inner), 2);
    EXPECT_EQ(inner.GetAt(0).GetType(), GLOB_TypeReal);
    EXPECT_EQ(inner.GetAt(1).GetType(), GLOB_TypeReal);
    EXPECT_EQ(made.GetAt(1).GetType(), GLOB_TypeReal);
    EXPECT_FALSE(made.GetImpl()->IsIndirect(made));
    EXPECT_EQ(CPDF_DashPattern(made), CPDF_DashPattern(0, {3, 2}));
    // Without a document, in the default one.
    EXPECT_EQ(CPDF_DashPattern().MakeObject(nullptr).GetImpl(), GLOB_GetDefaultImpl());

    VX_LogCapture log;
    CPDF_DashPattern(0.5, {3, 2, 1}).Dump();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[3 2 1] 0.5"});
    EXPECT_EQ(log.Lines()[0].level, 6u);
}

struct Segment {
    double length;
    bool drawn;
};

std::vector<Segment> Walk(const CPDF_DashPattern& pattern, int n)
{
    CPDF_DashIterator it(pattern);
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
        bool drawn = false;
        const double length = it.Next(drawn);
        EXPECT_EQ(it.IsDrawn(), drawn);
        out.push_back({length, drawn});
    }
    return out;
}

TEST(CPDF_DashIteratorTest, StartsAtThePhase)
{
    struct Case {
        double phase;
        std::vector<Segment> expected;
    };
    const Case cases[] = {
        {4, {{1, false}, {3, true}, {2, false}, {3, true}}},
        {-1, {{1, false}, {3, true}, {2, false}, {3, true}}},
        {5, {{3, true}, {2, false}, {3, true}, {2, false}}},
        {0, {{3, true}, {2, false}, {3, true}, {2, false}}},
        {-5, {{3, true}, {2, false}, {3, true}, {2, false}}},
        {1, {{2, true}, {2, false}, {3, true}, {2, false}}},
        {1e12 + 1, {{2, true}, {2, false}, {3, true}, {2, false}}},
        {-1e12 - 1, {{1, false}, {3, true}, {2, false}, {3, true}}},
    };
    for (const Case& c : cases) {
        const std::vector<Segment> got = Walk(CPDF_DashPattern(c.phase, {3, 2}), 4);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].length, c.expected[i].length) << c.phase << " #" << i;
            EXPECT_EQ(got[i].drawn, c.expected[i].drawn) << c.phase << " #" << i;
        }
    }
}

TEST(CPDF_DashIteratorTest, PatternsWithoutPositivePeriodAreSolid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CPDF_DashPattern solid[] = {
        CPDF_DashPattern(),          CPDF_DashPattern(0, {0, 0}), CPDF_DashPattern(3, {0}),
        CPDF_DashPattern(0, {-1, 1}), CPDF_DashPattern(0, {-3, 1}), CPDF_DashPattern(0, {nan, 1}),
        CPDF_DashPattern(0, {inf, 1}),
    };
    for (const CPDF_DashPattern& p : solid) {
        for (const Segment& s : Walk(p, 3)) {
            EXPECT_EQ(s.length, std::numeric_limits<double>::max()) << Text(p);
            EXPECT_TRUE(s.drawn) << Text(p);
        }
    }
    // A phase that is no finite number starts at the beginning.
    const std::vector<Segment> got = Walk(CPDF_DashPattern(nan, {3, 2}), 1);
    EXPECT_EQ(got[0].length, 3);
    EXPECT_TRUE(got[0].drawn);
}

TEST(CPDF_DashIteratorTest, KeepsItsOwnLengths)
{
    CPDF_DashPattern p(0, {3, 2});
    CPDF_DashIterator it(p);
    p.SetLength(0, 100);
    EXPECT_EQ(it.Next(), 3);
    EXPECT_EQ(it.Next(), 2);
}

}  // namespace
