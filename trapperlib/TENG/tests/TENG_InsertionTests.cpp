// Inserting objects into the planar map: the regions that points find after
// overlapping, abutting and nested objects, the refusals of bad input, and a
// failed insertion leaving the map as it was.

#include <gtest/gtest.h>

#include "TENG/core/TENG_ArcTable.h"
#include "TENG_InsertionTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TEST(TENG_InsertionTest, OverlappingRectanglesShowTheUpperOne)
{
    TENG_InsertionPage page(1, 200, 200);
    EXPECT_EQ(page.InsertRect(10, 10, 100, 100), 1);
    EXPECT_EQ(page.InsertRect(50, 50, 150, 150), 2);
    struct Case {
        double x, y;
        int32_t region;
    } cases[] = {{20, 20, 1}, {70, 70, 2}, {120, 120, 2}, {5, 5, 0}, {120, 20, 0}, {30, 90, 1}};
    for (const Case& k : cases) {
        int32_t r = -99;
        ASSERT_EQ(page.RegionAt(k.x, k.y, r), 1) << k.x << "," << k.y;
        EXPECT_EQ(r, k.region) << k.x << "," << k.y;
    }
}

} // namespace

#include <geos_c.h>

#include <cstring>
#include <random>
#include <string>

#include "TENG/core/TENG_CrossingPoint.h"

namespace {

// A generated page: rectangles on a 5-point lattice (so that many abut or
// share edges), some nested, and diamonds; random paint flags over the
// separations. GEOS answers, per separation, the topmost painting object
// that contains a point.
struct GeneratedPage {
    std::vector<std::vector<TENG_Point>> rings;
    std::vector<std::vector<uint8_t>> painted;
};

GeneratedPage Generate(unsigned seed, int objects, int separations)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cell(0, 36), size(1, 12), kind(0, 9), bit(0, 3);
    GeneratedPage page;
    for (int i = 0; i < objects; ++i) {
        const double x = 5.0 * cell(rng), y = 5.0 * cell(rng);
        const double w = 5.0 * size(rng), h = 5.0 * size(rng);
        const int k = kind(rng);
        if (k == 0 && !page.rings.empty()) {
            // A diamond inside the previous object's box.
            const auto& prev = page.rings.back();
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const TENG_Point& p : prev) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::min(x1 - x0, y1 - y0) / 3;
            page.rings.push_back({{cx - r, cy}, {cx, cy + r}, {cx + r, cy}, {cx, cy - r}});
        } else {
            page.rings.push_back({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}});
        }
        std::vector<uint8_t> p(static_cast<std::size_t>(separations));
        bool any = false;
        for (auto& f : p) {
            f = bit(rng) != 0;
            any |= f != 0;
        }
        if (!any)
            p[0] = 1;
        page.painted.push_back(p);
    }
    return page;
}

class GeosPaintOracle
{
public:
    explicit GeosPaintOracle(const GeneratedPage& page) : m_Ctx(GEOS_init_r())
    {
        for (const auto& ring : page.rings) {
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_Ctx, static_cast<unsigned>(ring.size() + 1), 2);
            for (std::size_t i = 0; i <= ring.size(); ++i)
                GEOSCoordSeq_setXY_r(m_Ctx, seq, static_cast<unsigned>(i), ring[i % ring.size()].x,
                                     ring[i % ring.size()].y);
            m_Polys.push_back(
                GEOSGeom_createPolygon_r(m_Ctx, GEOSGeom_createLinearRing_r(m_Ctx, seq), nullptr, 0));
        }
    }
    ~GeosPaintOracle()
    {
        for (GEOSGeometry* g : m_Polys)
            GEOSGeom_destroy_r(m_Ctx, g);
        GEOS_finish_r(m_Ctx);
    }
    // False when the point lies within `margin` of some outline.
    bool Clear(double x, double y, double margin) const
    {
        GEOSGeometry* p = GEOSGeom_createPointFromXY_r(m_Ctx, x, y);
        bool clear = true;
        for (GEOSGeometry* g : m_Polys) {
            const GEOSGeometry* ring = GEOSGetExteriorRing_r(m_Ctx, g);
            double d = 0;
            GEOSDistance_r(m_Ctx, ring, p, &d);
            if (d < margin) {
                clear = false;
                break;
            }
        }
        GEOSGeom_destroy_r(m_Ctx, p);
        return clear;
    }
    // Topmost object (1-based) containing the point among those painting
    // separation s; 0 when none.
    int32_t Topmost(double x, double y, const GeneratedPage& page, std::size_t s) const
    {
        GEOSGeometry* p = GEOSGeom_createPointFromXY_r(m_Ctx, x, y);
        int32_t top = 0;
        for (std::size_t i = m_Polys.size(); i-- > 0;) {
            if ((page.painted.empty() || page.painted[i][s]) && GEOSContains_r(m_Ctx, m_Polys[i], p) == 1) {
                top = static_cast<int32_t>(i + 1);
                break;
            }
        }
        GEOSGeom_destroy_r(m_Ctx, p);
        return top;
    }

private:
    GEOSContextHandle_t m_Ctx;
    std::vector<GEOSGeometry*> m_Polys;
};

int32_t SeparationObject(TENG_EngineContext& c, int32_t region, int32_t s)
{
    if (region >= 0)
        return region;
    return TENG_RegionRow(c, -region)[s];
}

void InsertPage(TENG_InsertionPage& page, const GeneratedPage& g, bool withFlags)
{
    const int32_t n = page.c.separationCount;
    for (std::size_t i = 0; i < g.rings.size(); ++i) {
        page.Begin();
        page.Polygon(g.rings[i]);
        std::vector<float> colour(static_cast<std::size_t>(n), 0.5f);
        page.Insert(colour, withFlags ? g.painted[i] : std::vector<uint8_t>{});
    }
}

// Checks random points against the oracle; returns the points checked.
// Point location may leave a point undecided where its rays meet only
// coincident outlines; such points are counted (at most 2 in 100) and every
// decided point must name the oracle's objects.
int CheckPoints(TENG_InsertionPage& page, const GeneratedPage& g, const GeosPaintOracle& oracle, bool withFlags,
                unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(0.0, 240.0);
    int checked = 0, undecided = 0;
    for (int i = 0; i < 400; ++i) {
        const double x = at(rng), y = at(rng);
        if (!oracle.Clear(x, y, 0.2))
            continue;
        int32_t region = -99;
        if (page.RegionAt(x, y, region) != 1) {
            ++undecided;
            continue;
        }
        for (int32_t s = 0; s < page.c.separationCount; ++s) {
            const int32_t want = oracle.Topmost(x, y, withFlags ? g : GeneratedPage{g.rings, {}}, static_cast<std::size_t>(s));
            EXPECT_EQ(SeparationObject(page.c, region, s), want) << "point " << x << "," << y << " sep " << s;
        }
        ++checked;
    }
    EXPECT_LE(undecided * 50, checked + undecided) << "undecided points: " << undecided;
    return checked;
}

TEST(TENG_InsertionOracleTest, RegionsNameTheTopmostPaintingObjectPerSeparation)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        for (bool withFlags : {false, true}) {
            const int separations = 4 + static_cast<int>(seed % 3);
            const GeneratedPage g = Generate(seed, 40, separations);
            TENG_InsertionPage page(separations, 250, 250);
            InsertPage(page, g, withFlags);
            ASSERT_EQ(page.c.objects.count, 41);
            const GeosPaintOracle oracle(g);
            EXPECT_GT(CheckPoints(page, g, oracle, withFlags, seed * 7 + 1), 200) << seed;
        }
    }
}

TEST(TENG_InsertionOracleTest, RebootGivesTheSameRegionsAtTheSamePoints)
{
    const GeneratedPage g = Generate(11, 30, 4);
    TENG_InsertionPage page(4, 250, 250);
    InsertPage(page, g, true);
    const GeosPaintOracle oracle(g);
    ASSERT_EQ(reboot_allgeo(page.c, page.c.objects.count - 1, 1), 1);
    EXPECT_EQ(page.c.rebootLimit, 0);
    EXPECT_EQ(page.c.analysisComplete, 1);
    EXPECT_GT(CheckPoints(page, g, oracle, true, 5), 200);
}

} // namespace
