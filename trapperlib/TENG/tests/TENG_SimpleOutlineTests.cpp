// The shortcut for the union of an outline that cannot overlap itself: where
// it answers, its output must be the planar analysis's own, record for
// record, with and without the outline named already planar (the analysis
// is the oracle); where an outline crosses, touches,
// folds back or comes within the margin of itself, it must leave the work to
// the analysis and its output set untouched.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SimpleOutline.h"
#include "TENG_BooleanTestSupport.h"

using namespace teng_bool_test;

namespace {

struct SimpleOutlineCase {
    std::string name;
    std::vector<std::vector<Vertex>> outlines;
    bool copied;
};

void ExpectSameRecords(const TENG_PathSet& a, const TENG_PathSet& b, const std::string& name)
{
    ASSERT_EQ(a.subPathCount, b.subPathCount) << name;
    for (int32_t i = 0; i < a.subPathCount; ++i) {
        const TENG_SubPath& x = a.SubPath(i);
        const TENG_SubPath& y = b.SubPath(i);
        ASSERT_EQ(x.segCount, y.segCount) << name;
        EXPECT_EQ(x.closure, y.closure) << name;
        EXPECT_EQ(x.mark, y.mark) << name;
        EXPECT_EQ(x.flags2, y.flags2) << name;
        for (int32_t k = 0; k < x.segCount; ++k) {
            const TENG_Segment& s = a.Segment(x.firstSeg + k);
            const TENG_Segment& t = b.Segment(y.firstSeg + k);
            EXPECT_EQ(s.owner, t.owner) << name << " segment " << k;
            EXPECT_EQ(s.index, t.index) << name << " segment " << k;
            ASSERT_GT(s.geom, 0) << name;
            ASSERT_GT(t.geom, 0) << name;
            EXPECT_EQ(std::memcmp(&a.Line(s.geom), &b.Line(t.geom), sizeof(TENG_LineRec)), 0)
                << name << " segment " << k;
        }
    }
}

TEST(TENG_SimpleOutlineTest, CopiesExactlyWhatTheUnionGivesAndNothingElse)
{
    const double c = 0.7071067811865476;
    const std::vector<SimpleOutlineCase> cases = {
        {"clockwise rectangle", {{{0, 0}, {0, 1}, {3, 1}, {3, 0}}}, true},
        {"counter-clockwise rectangle", {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}, true},
        {"L shape with a collinear corner", {{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {2, 1}, {3, 1}, {3, 0}}}, true},
        {"slanted band", {{{0, 0}, {-c, c}, {10 - c, 10 + c}, {10, 10}}}, true},
        {"bow tie", {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}}, false},
        {"arms of a U a hundredth apart", {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {1.01, 1}, {1.01, 2}, {2, 2}, {2, 0}}},
         false},
        {"spike folding back on its own edge", {{{0, 0}, {0, 1}, {2, 1}, {1, 1}, {1, 1.0001}, {3, 1}, {3, 0}}}, false},
        {"corner touching a far edge", {{{0, 0}, {0, 2}, {2, 2}, {1, 0.02}, {3, 2}, {4, 2}, {4, 0}}}, false},
        {"two outlines", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{5, 0}, {5, 1}, {6, 1}, {6, 0}}}, false},
        {"curved side", {{{0, 0}, {0, 1}, {3, 1, true, {3.5, 1}, {3.5, 0}}, {3, 0}}}, false},
    };
    for (const SimpleOutlineCase& k : cases) {
        TENG_PathSet source(kBoolSteps), copy(kBoolSteps), analysed(kBoolSteps), reference(kBoolSteps);
        for (TENG_PathSet* s : {&source, &copy, &analysed, &reference})
            s->pardlim = 0.03;
        for (const auto& outline : k.outlines) {
            AddOutline(source, outline);
            AddOutline(analysed, outline);
        }
        const bool copied = TENG_CopySimpleOutline(source, 2.0 * source.pardlim, copy);
        EXPECT_EQ(copied, k.copied) << k.name;
        if (!copied) {
            EXPECT_EQ(copy.subPathCount, 0) << k.name;
            EXPECT_EQ(copy.segments.count, 0) << k.name;
            continue;
        }
        ASSERT_EQ(simplify_path(analysed, reference, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr), 1)
            << k.name;
        ExpectSameRecords(copy, reference, k.name);
        // A batched union names a lone outline left from an earlier step as
        // already planar; the analysis then copies it the same way.
        TENG_PathSet planar(kBoolSteps), planarReference(kBoolSteps);
        planar.pardlim = planarReference.pardlim = 0.03;
        AddOutline(planar, k.outlines[0]);
        const int32_t ranges[3] = {0, 0, -1};
        ASSERT_EQ(simplify_path(planar, planarReference, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, ranges), 1)
            << k.name;
        ExpectSameRecords(copy, planarReference, k.name + " (planar)");
    }
}

TEST(TENG_SimpleOutlineTest, LongOutlinesAreLeftToTheAnalysis)
{
    std::vector<Vertex> staircase{{0, 0}};
    for (int i = 0; i < 40; ++i) {
        staircase.push_back({static_cast<double>(i), i + 1.0});
        staircase.push_back({i + 1.0, i + 1.0});
    }
    staircase.push_back({40, 0});
    TENG_PathSet source(kBoolSteps), copy(kBoolSteps);
    AddOutline(source, staircase);
    EXPECT_FALSE(TENG_CopySimpleOutline(source, 0.06, copy, 64));
    EXPECT_TRUE(TENG_CopySimpleOutline(source, 0.06, copy, 128));
}

} // namespace
