// The crossing search of an insertion against the plain pair intersection:
// on generated pages of quadrilaterals and curved blobs in general position,
// the segment pairs that the search reports for each new object are exactly
// those that TENG_IntersectSegmentPair finds over every pair of a new and an
// older segment (the older spaths that the search may leave out as wholly
// covered excepted). Whatever the net, the skip ranges, the box rejects or
// the candidate marks leave out must be a pair without crossings.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "TENG/tests/TENG_InsertionTestSupport.h"

namespace {

using SegmentPair = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // spath, seg (new), spath, seg (older)

// Crossing records per segment pair, as the search left them.
std::map<SegmentPair, int32_t> SearchPairs(const TENG_EngineContext& c, int32_t firstNew)
{
    std::map<SegmentPair, int32_t> out;
    for (int32_t i = 0; i < c.crossings.count; ++i) {
        const TENG_Crossing& x = c.crossings.At<TENG_Crossing>(i);
        const int k = x.spath[0] >= firstNew ? 0 : 1;  // the new object's side first
        ++out[SegmentPair{x.spath[k], x.seg[k], x.spath[1 - k], x.seg[1 - k]}];
    }
    return out;
}

// The same by brute force: every segment of the new spaths against every
// segment of the older ones that the search had to consider.
std::map<SegmentPair, int32_t> AllPairs(TENG_EngineContext& c, int32_t firstNew, const std::vector<bool>& covered)
{
    std::map<SegmentPair, int32_t> out;
    std::vector<TENG_Crossing> records(256);
    for (int32_t sp = firstNew; sp < c.subPathCount; ++sp)
        for (int32_t k = 0; k < c.SubPath(sp).segCount; ++k)
            for (int32_t sp2 = 0; sp2 < firstNew; ++sp2) {
                if (covered[static_cast<std::size_t>(sp2)])
                    continue;
                for (int32_t k2 = 0; k2 < c.SubPath(sp2).segCount; ++k2) {
                    int32_t used = 0, added = 0;
                    TENG_SegmentPairArgs args{};
                    args.spath1 = sp;
                    args.seg1 = k;
                    args.spath2 = sp2;
                    args.seg2 = k2;
                    args.geometry = &c;
                    args.used = &used;
                    args.free = records.data();
                    args.freeCount = static_cast<int32_t>(records.size());
                    args.pardlim = c.baseTolerance > 0.0 ? c.baseTolerance : c.pardlim;
                    args.zeroTolerance = c.zeroTolerance;
                    args.newCount = &added;
                    args.sameFactor = args.oppositeFactor = c.pardlim / args.pardlim;
                    args.minOverlapFactor = 0.01;
                    EXPECT_EQ(TENG_IntersectSegmentPair(args), 1);
                    if (added > 0)
                        out[SegmentPair{sp, k, sp2, k2}] += added;
                }
            }
    return out;
}

// A closed quadrilateral or a blob of two curves around (x, y).
void AddShape(TENG_InsertionPage& page, std::mt19937& rng, double x, double y, double size, bool curved)
{
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    TENG_PathSet& ps = page.paths;
    if (!curved) {
        const double a = jitter(rng);
        std::vector<TENG_Point> pts;
        for (int i = 0; i < 4; ++i) {
            const double angle = a + i * (-M_PI / 2) + jitter(rng) * 0.5;
            const double r = size * (1.0 + jitter(rng));
            pts.push_back({x + r * std::cos(angle), y + r * std::sin(angle)});
        }
        page.Polygon(pts);
        return;
    }
    const TENG_Point p0{x - size, y + jitter(rng)}, p1{x + size, y + jitter(rng)};
    const double h = size * (1.2 + jitter(rng));
    const int32_t sp = ps.subPathCount, first = ps.segments.count;
    ps.curves.Append<TENG_CurveRec>(TENG_CurveRec{{p0, {p0.x, p0.y + h}, {p1.x, p1.y + h}, p1}});
    ps.segments.Append<TENG_Segment>(TENG_Segment{sp, 0, -(ps.curves.count - 1)});
    ps.curves.Append<TENG_CurveRec>(TENG_CurveRec{{p1, {p1.x, p1.y - h}, {p0.x, p0.y - h}, p0}});
    ps.segments.Append<TENG_Segment>(TENG_Segment{sp, 1, -(ps.curves.count - 1)});
    TENG_SubPath& s = ps.subPaths.Append<TENG_SubPath>(TENG_SubPath{});
    s.segCount = 2;
    s.firstSeg = first;
    s.closure = 2;
    ++ps.subPathCount;
}

TEST(TENG_CrossingSearchTest, FindsEveryPairThatThePairIntersectionFinds)
{
    struct Case {
        const char* name;
        unsigned seed;
        int objects;
        double cell, size;
    } cases[] = {
        {"small cells, small shapes", 3u, 40, 2.0, 6.0},
        {"cells larger than the shapes", 5u, 40, 30.0, 12.0},
        {"large shapes over many cells", 7u, 25, 1.0, 25.0},
    };
    for (const Case& k : cases) {
        TENG_InsertionPage page(2, 120, 120, k.cell);
        std::mt19937 rng(k.seed);
        std::uniform_real_distribution<double> at(10.0, 110.0);
        int checked = 0;
        for (int i = 0; i < k.objects; ++i) {
            std::vector<bool> covered;
            for (int32_t s = 0; s < page.c.subPathCount; ++s) {
                const TENG_SpathRecord& r = page.c.Spath(s);
                covered.push_back(r.arcCount > 0 && r.countedArcs >= r.arcCount);
            }
            const int32_t firstNew = page.c.subPathCount;
            page.Begin();
            AddShape(page, rng, at(rng), at(rng), k.size, i % 3 == 2);
            const int32_t before = page.c.objects.count;
            page.Insert({0.5f, 0.5f});
            ASSERT_EQ(page.c.objects.count, before + 1) << k.name << " object " << i;
            const auto found = SearchPairs(page.c, firstNew);
            EXPECT_EQ(found, AllPairs(page.c, firstNew, covered)) << k.name << " object " << i;
            checked += static_cast<int>(found.size());
        }
        EXPECT_GT(checked, k.objects) << k.name;  // the pages do cross
    }
}

} // namespace
