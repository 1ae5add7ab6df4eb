// Image-mask tracing and mask outlines: the worked chains (empty, full,
// ring with a hole, diagonal pair with and without a mirroring matrix,
// byte-aligned width), decode polarity, premature end, node limit and size
// refusal; outlines of random masks against GEOS point-in-polygon at every
// pixel centre; band mode against direct mode on a large noise mask; the
// budget figures and the smoothing of fine masks.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/input/TENG_Bitmap.h"
#include "testsupport/VX_LogCapture.h"

namespace {

constexpr TENG_PathSetSteps kMaskSteps{16, 64, 64, 16, 16, 16, 16, 16, 16, 16, 16, 16};

class VectorRows : public TENG_MaskRowSource
{
public:
    explicit VectorRows(std::vector<uint8_t> b) : bytes_(std::move(b)) {}
    bool ReadRow(uint8_t* out, size_t n) override
    {
        if (pos_ + n > bytes_.size())
            return false;
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

// Rows given as strings of '#' (bit 1) and '.' (bit 0), packed.
std::vector<uint8_t> PackRows(const std::vector<std::string>& rows)
{
    const size_t w = rows.empty() ? 0 : rows[0].size(), rb = (w + 7) / 8;
    std::vector<uint8_t> out(rb * rows.size(), 0);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < w; ++x)
            if (rows[y][x] == '#')
                out[y * rb + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return out;
}

struct ChainText {
    int x, y;
    std::string codes;
    bool operator==(const ChainText& o) const { return x == o.x && y == o.y && codes == o.codes; }
};

std::vector<ChainText> Chains(const TENG_MaskChainTable& t)
{
    std::vector<ChainText> out;
    for (const TENG_MaskChain& c : t.chains) {
        ChainText ct{c.startX, c.startY, {}};
        for (int64_t i = 0; i < c.count; ++i)
            ct.codes += static_cast<char>('0' + t.codes[c.offset + static_cast<size_t>(i)]);
        out.push_back(ct);
    }
    return out;
}

TEST(TENG_MaskTrace, WorkedChains)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool positiveDet;
        std::vector<ChainText> expect;
    };
    const Case cases[] = {
        {"empty", {"...", "..."}, true, {}},
        {"full 3x2", {"###", "###"}, true, {{0, 0, "0006644422"}}},
        {"ring", {"###", "#.#", "###"}, true, {{0, 0, "000666444222"}, {2, 1, "4602"}}},
        {"diagonal", {"#.", ".#"}, true, {{0, 0, "06064242"}}},
        {"diagonal flipped", {"#.", ".#"}, false, {{1, 0, "4602"}, {2, 1, "4602"}}},
        {"single flipped", {"#"}, false, {{1, 0, "4602"}}},
        {"width 8", {"########"}, true, {{0, 0, "00000000644444444" "2"}}},
        {"anti-diagonal", {".#", "#."}, true, {{1, 0, "06464202"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorRows rows(PackRows(c.rows));
        TENG_MaskChainTable table;
        ASSERT_TRUE(TENG_TraceMaskRows(rows, static_cast<int64_t>(c.rows[0].size()),
                                       static_cast<int64_t>(c.rows.size()), true, c.positiveDet, 0, table));
        const std::vector<ChainText> got = Chains(table);
        ASSERT_EQ(got.size(), c.expect.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expect[i].x) << i;
            EXPECT_EQ(got[i].y, c.expect[i].y) << i;
            EXPECT_EQ(got[i].codes, c.expect[i].codes) << i;
        }
    }
}

TEST(TENG_MaskTrace, RefusalsAndLimits)
{
    // Clear bits painted ([0 1]): the same outline as set bits under [1 0].
    {
        VectorRows a(PackRows({"#..", ".##"})), b(PackRows({".##", "#.."}));
        TENG_MaskChainTable ta, tb;
        ASSERT_TRUE(TENG_TraceMaskRows(a, 3, 2, true, true, 0, ta));
        ASSERT_TRUE(TENG_TraceMaskRows(b, 3, 2, false, true, 0, tb));
        EXPECT_TRUE(Chains(ta) == Chains(tb));
    }
    // Short data: false, logged.
    {
        VX_LogCapture log;
        VectorRows rows(PackRows({"###", "###"}));
        TENG_MaskChainTable t;
        EXPECT_FALSE(TENG_TraceMaskRows(rows, 3, 3, true, true, 0, t));
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_EQ(log.Texts()[0], "READING BITMAP ENDED PREMATURELY");
    }
    // Node limit: a 4 x 4 checkerboard has 32 cracks.
    {
        const std::vector<std::string> board = {"#.#.", ".#.#", "#.#.", ".#.#"};
        for (int64_t limit : {int64_t{31}, int64_t{32}}) {
            VectorRows rows(PackRows(board));
            TENG_MaskChainTable t;
            EXPECT_EQ(TENG_TraceMaskRows(rows, 4, 4, true, true, limit, t), limit >= 32) << limit;
        }
    }
    // Sides beyond 65,534 pixels are refused before any row is read.
    {
        VectorRows rows({});
        TENG_MaskChainTable t;
        EXPECT_FALSE(TENG_TraceMaskRows(rows, 65535, 1, true, true, 0, t));
        EXPECT_FALSE(TENG_TraceMaskRows(rows, 1, int64_t{1} << 33, true, true, 0, t));
    }
}

TEST(TENG_MaskTrace, StreamDecodeAndPaths)
{
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    // A 1 x 1 painted pixel: (0,1) (1,1) (1,0) (0,0), decode [1 0], bit set.
    {
        const uint8_t byte = 0x80;
        GLOB_StreamData data(&byte, 1, GLOB_SourceModeCopy, GLOB_Object(), GLOB_Object());
        const double d10[2] = {1, 0};
        TENG_PathSet ps(kMaskSteps);
        ASSERT_TRUE(TENG_TraceImageMask(data, 1, 1, CPDF_DecodeArray(d10, 1), identity, 0, ps));
        ASSERT_EQ(ps.subPathCount, 1);
        ASSERT_EQ(ps.SubPath(0).segCount, 4);
        const TENG_Point want[5] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
        for (int s = 0; s < 4; ++s) {
            const TENG_LineRec& l = ps.Line(ps.Segment(ps.SubPath(0).firstSeg + s).geom);
            EXPECT_EQ(l.p[0].x, want[s].x);
            EXPECT_EQ(l.p[0].y, want[s].y);
            EXPECT_EQ(l.p[1].x, want[s + 1].x);
            EXPECT_EQ(l.p[1].y, want[s + 1].y);
        }
    }
    // 3 x 2 fully painted (no decode pair: clear bits painted) under
    // [300 0 0 200 0 0]: one 300 x 200 rectangle, figures in the budget.
    {
        const uint8_t bytes[2] = {0x1F, 0x00};
        GLOB_StreamData data(bytes, 2, GLOB_SourceModeCopy, GLOB_Object(), GLOB_Object());
        const double m[6] = {300, 0, 0, 200, 0, 0};
        TENG_PathSet ps(kMaskSteps);
        TENG_BailOutState budget;
        budget.Init();
        ps.budget = &budget;
        ASSERT_TRUE(TENG_TraceImageMask(data, 3, 2, CPDF_DecodeArray(0), m, 0, ps));
        ASSERT_EQ(ps.subPathCount, 1);
        EXPECT_EQ(ps.SubPath(0).segCount, 4);
        TENG_Box box;
        TENG_PathSet::GetBounds(ps, 0, 0, box, 1);
        EXPECT_EQ(box.xmin, 0);
        EXPECT_EQ(box.xmax, 300);
        EXPECT_EQ(box.ymin, 0);
        EXPECT_EQ(box.ymax, 200);
        EXPECT_DOUBLE_EQ(budget.pixelWidth, 100);
        EXPECT_DOUBLE_EQ(budget.pixelHeight, 100);
        EXPECT_EQ(budget.imageWidth, 3);
        EXPECT_EQ(budget.imageHeight, 2);
        EXPECT_EQ(budget.loopCount, 1);
        EXPECT_EQ(budget.segmentCount, 4);
    }
    // Two pairs: logged and refused.
    {
        VX_LogCapture log;
        const uint8_t byte = 0;
        GLOB_StreamData data(&byte, 1, GLOB_SourceModeCopy, GLOB_Object(), GLOB_Object());
        TENG_PathSet ps(kMaskSteps);
        EXPECT_FALSE(TENG_TraceImageMask(data, 1, 1, CPDF_DecodeArray(2), identity, 0, ps));
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_EQ(log.Texts()[0], "ILLEGAL DECODE ARRAY");
        EXPECT_EQ(ps.subPathCount, 0);
    }
}

// Winding number of a point against the sub-paths (lines only).
int MaskWinding(const TENG_PathSet& ps, double x, double y)
{
    int wn = 0;
    for (int32_t i = 0; i < ps.subPathCount; ++i) {
        const TENG_SubPath& sp = ps.SubPath(i);
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const TENG_LineRec& l = ps.Line(ps.Segment(sp.firstSeg + s).geom);
            const TENG_Point a = l.p[0], b = l.p[1];
            const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
            if (a.y <= y) {
                if (b.y > y && cross > 0)
                    ++wn;
            } else if (b.y <= y && cross < 0) {
                --wn;
            }
        }
    }
    return wn;
}

TEST(TENG_MaskTrace, RandomMasksHoldExactlyThePaintedCentres)
{
    GEOSContextHandle_t ctx = GEOS_init_r();
    std::mt19937 rng(2024);
    const double matrices[][6] = {
        {70, 0, 0, 50, 10, 20}, {-70, 0, 0, 50, 100, 20}, {70, 0, 0, -50, 10, 80}, {30, 20, -10, 40, 5, 5},
    };
    for (int w : {7, 8, 9, 13}) {
        for (bool setIsPainted : {true, false}) {
            for (const auto& m : matrices) {
                const int h = 6 + static_cast<int>(rng() % 6);
                std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
                for (auto& r : rows)
                    for (char& c : r)
                        c = (rng() % 100) < 45 ? '#' : '.';
                VectorRows src(PackRows(rows));
                TENG_MaskChainTable table;
                const bool pos = m[0] * m[3] - m[1] * m[2] > 0;
                ASSERT_TRUE(TENG_TraceMaskRows(src, w, h, setIsPainted, pos, 0, table));
                TENG_PathSet ps(kMaskSteps);
                TENG_MaskChainsToPaths(table, w, h, m, ps);
                // GEOS: each ring valid; a centre lies in the rings with
                // winding -1 (clockwise outer rings, y up) exactly when painted.
                std::vector<GEOSGeometry*> polys;
                std::vector<int> orient;
                for (int32_t i = 0; i < ps.subPathCount; ++i) {
                    const TENG_SubPath& sp = ps.SubPath(i);
                    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(sp.segCount + 1), 2);
                    for (int32_t s = 0; s <= sp.segCount; ++s) {
                        const TENG_LineRec& l = ps.Line(ps.Segment(sp.firstSeg + (s % sp.segCount)).geom);
                        GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(s), l.p[0].x, l.p[0].y);
                    }
                    char ccw = 0;
                    GEOSCoordSeq_isCCW_r(ctx, seq, &ccw);
                    orient.push_back(ccw ? 1 : -1);
                    polys.push_back(GEOSGeom_createPolygon_r(ctx, GEOSGeom_createLinearRing_r(ctx, seq), nullptr, 0));
                }
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const double u = (x + 0.5) / w, v = (h - y - 0.5) / h;
                        const double px = m[0] * u + m[2] * v + m[4], py = m[1] * u + m[3] * v + m[5];
                        GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(ctx, px, py);
                        int wn = 0;
                        for (size_t i = 0; i < polys.size(); ++i)
                            if (GEOSContains_r(ctx, polys[i], pt) == 1)
                                wn += orient[i];
                        GEOSGeom_destroy_r(ctx, pt);
                        const bool painted = (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') == setIsPainted;
                        ASSERT_EQ(wn, painted ? -1 : 0) << "w " << w << " pixel " << x << "," << y;
                        ASSERT_EQ(MaskWinding(ps, px, py), painted ? -1 : 0);
                    }
                for (GEOSGeometry* g : polys)
                    GEOSGeom_destroy_r(ctx, g);
            }
        }
    }
    GEOS_finish_r(ctx);
}

// Each chain as its smallest corner and its codes from there, sorted: the
// geometry without the choice of start.
std::vector<std::string> Canonical(const TENG_MaskChainTable& t)
{
    static const int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    std::vector<std::string> out;
    out.reserve(t.chains.size());
    for (const TENG_MaskChain& c : t.chains) {
        const uint8_t* codes = t.codes.data() + c.offset;
        int x = c.startX, y = c.startY, bestX = x, bestY = y;
        int64_t best = 0;
        for (int64_t i = 0; i < c.count; ++i) {
            if (y < bestY || (y == bestY && x < bestX)) {
                bestX = x;
                bestY = y;
                best = i;
            }
            x += kDx[codes[i]];
            y += kDy[codes[i]];
        }
        EXPECT_EQ(x, c.startX);
        EXPECT_EQ(y, c.startY);
        std::string key = std::to_string(bestY) + "," + std::to_string(bestX) + ":";
        key.append(reinterpret_cast<const char*>(codes + best), static_cast<size_t>(c.count - best));
        key.append(reinterpret_cast<const char*>(codes), static_cast<size_t>(best));
        out.push_back(std::move(key));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TENG_MaskTrace, BandModeEqualsDirectMode)
{
    const int side = 3000;
    std::mt19937 rng(99);
    std::vector<uint8_t> bytes(static_cast<size_t>((side + 7) / 8) * side);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng() & rng());  // about a quarter painted
    VectorRows a(bytes), b(bytes);
    TENG_MaskChainTable direct, banded;
    ASSERT_TRUE(TENG_TraceMaskRows(a, side, side, true, true, 0, direct, int64_t{1} << 40));
    ASSERT_TRUE(TENG_TraceMaskRows(b, side, side, true, true, 0, banded));
    EXPECT_EQ(direct.nodesCreated, banded.nodesCreated);
    EXPECT_GT(direct.peakPending, 10 * TENG_kMaskBandNodes);
    // Pending nodes stay near a band plus one row's worth.
    EXPECT_LT(banded.peakPending, TENG_kMaskBandNodes + 4 * side);
    EXPECT_EQ(direct.codes.size(), banded.codes.size());
    EXPECT_TRUE(Canonical(direct) == Canonical(banded));
}

TEST(TENG_MaskTrace, SmoothingOnlyForFineMasks)
{
    // A disc-like 40 x 40 mask; pixel sizes 0.01 (smoothed with pardlim
    // 0.03) and 0.02 (kept).
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) < 15 * 15)
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    for (double pixel : {0.01, 0.02}) {
        VectorRows src(PackRows(rows));
        TENG_MaskChainTable table;
        ASSERT_TRUE(TENG_TraceMaskRows(src, 40, 40, true, true, 0, table));
        TENG_PathSet ps(kMaskSteps), s1(kMaskSteps), s2(kMaskSteps);
        TENG_BailOutState budget;
        budget.Init();
        ps.budget = &budget;
        // A clip ahead of the mask: the mask's sub-paths start at groupSplit.
        const double clipM[6] = {100, 0, 0, 100, -50, -50};
        TENG_MaskChainTable clipTable;
        VectorRows clipRows(PackRows({"#"}));
        ASSERT_TRUE(TENG_TraceMaskRows(clipRows, 1, 1, true, true, 0, clipTable));
        TENG_MaskChainsToPaths(clipTable, 1, 1, clipM, ps);
        ps.groupSplit = ps.subPathCount;
        const double m[6] = {40 * pixel, 0, 0, 40 * pixel, 0, 0};
        TENG_MaskChainsToPaths(table, 40, 40, m, ps);
        const int32_t staircase = ps.segments.count - 4;
        TENG_SmoothMaskOutlines(ps, 0.03, s1, s2);
        ASSERT_GE(ps.subPathCount, 2);
        EXPECT_EQ(ps.groupSplit, 1);
        // The clip stays first and unchanged.
        EXPECT_EQ(ps.SubPath(0).segCount, 4);
        EXPECT_EQ(ps.Line(ps.Segment(ps.SubPath(0).firstSeg).geom).p[0].x, -50);
        int32_t after = 0;
        for (int32_t i = 1; i < ps.subPathCount; ++i)
            after += ps.SubPath(i).segCount;
        if (pixel <= 0.015)
            EXPECT_LT(after, staircase);
        else
            EXPECT_EQ(after, staircase);
    }
}

}  // namespace
