// Inserting objects into the planar map: the regions that points find after
// overlapping, abutting and nested objects, the refusals of bad input, and a
// failed insertion leaving the map as it was.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_FindCrossings.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrialJournals.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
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

namespace {

// A generated page: rectangles on a 5-point lattice (so that many abut or
// share edges), some nested, diamonds, circles of four curves, and frames
// (a rectangle with a rectangular hole); random paint flags over the
// separations. GEOS answers, per separation, the topmost painting object
// that contains a point.
struct Shape {
    std::vector<TENG_Point> outer;  // clockwise (inside on the right)
    std::vector<TENG_Point> hole;   // clockwise too; entered reversed
    double cx = 0, cy = 0, r = 0;   // r > 0: a circle instead of outer

    Shape() = default;
    Shape(std::vector<TENG_Point> points) : outer(std::move(points)) {}  // NOLINT: a plain ring
};

struct GeneratedPage {
    std::vector<Shape> rings;
    std::vector<std::vector<uint8_t>> painted;
};

// Where the shapes of a generated page lie: corners on a lattice of `step`
// from lo to hi steps, sides of 1 to `sizes` steps. The default keeps every
// shape inside a 250 x 250 page; a coarse lattice makes many edges coincide.
struct PageLayout {
    double step = 5.0;
    int lo = 0, hi = 36, sizes = 12;
    double pointsLo = 0.0, pointsHi = 240.0;  // where points are checked
    // Corners moved by up to this much (below the tolerance: edges lie
    // nearly on one another), and shapes cut at this right and top edge
    // (many share the edges and the corner there); 0: neither.
    double jitter = 0.0;
    double edge = 0.0;
};

GeneratedPage Generate(unsigned seed, int objects, int separations, const PageLayout& layout = {})
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cell(layout.lo, layout.hi), size(1, layout.sizes), kind(0, 9), bit(0, 3);
    GeneratedPage page;
    for (int i = 0; i < objects; ++i) {
        double x = layout.step * cell(rng), y = layout.step * cell(rng);
        double w = layout.step * size(rng), h = layout.step * size(rng);
        const int k = kind(rng);
        if (layout.jitter > 0.0) {
            std::uniform_real_distribution<double> move(-layout.jitter, layout.jitter);
            x += move(rng);
            y += move(rng);
            w += move(rng);
            h += move(rng);
        }
        if (layout.edge > 0.0) {
            w = std::min(w, layout.edge - x);
            h = std::min(h, layout.edge - y);
        }
        Shape shape;
        if (k == 0 && !page.rings.empty() && page.rings.back().r == 0) {
            // A diamond inside the previous object's box.
            const auto& prev = page.rings.back().outer;
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const TENG_Point& p : prev) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::min(x1 - x0, y1 - y0) / 3;
            shape.outer = {{cx - r, cy}, {cx, cy + r}, {cx + r, cy}, {cx, cy - r}};
        } else if (k == 1) {
            shape.cx = x + 10;
            shape.cy = y + 10;
            shape.r = 2.5 * size(rng) + 3;
        } else {
            shape.outer = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
            if (k == 2 && w >= 20 && h >= 20)
                shape.hole = {{x + 5, y + 5}, {x + 5, y + h - 5}, {x + w - 5, y + h - 5}, {x + w - 5, y + 5}};
        }
        page.rings.push_back(shape);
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

// A clockwise circle of four cubic curves starting at its top.
constexpr double kKappa = 0.5522847498307936;

std::vector<TENG_CurveRec> CircleCurves(double cx, double cy, double r)
{
    const double k = kKappa * r;
    return {TENG_CurveRec{{{cx, cy + r}, {cx + k, cy + r}, {cx + r, cy + k}, {cx + r, cy}}},
            TENG_CurveRec{{{cx + r, cy}, {cx + r, cy - k}, {cx + k, cy - r}, {cx, cy - r}}},
            TENG_CurveRec{{{cx, cy - r}, {cx - k, cy - r}, {cx - r, cy - k}, {cx - r, cy}}},
            TENG_CurveRec{{{cx - r, cy}, {cx - r, cy + k}, {cx - k, cy + r}, {cx, cy + r}}}};
}

// The circle's curves sampled finely (their distance from the curves stays
// far below the points' clearance).
std::vector<TENG_Point> CirclePolygon(double cx, double cy, double r)
{
    std::vector<TENG_Point> out;
    for (const TENG_CurveRec& c : CircleCurves(cx, cy, r))
        for (int i = 0; i < 64; ++i) {
            const double t = i / 64.0, u = 1 - t;
            out.push_back({u * u * u * c.p[0].x + 3 * u * u * t * c.p[1].x + 3 * u * t * t * c.p[2].x + t * t * t * c.p[3].x,
                           u * u * u * c.p[0].y + 3 * u * u * t * c.p[1].y + 3 * u * t * t * c.p[2].y + t * t * t * c.p[3].y});
        }
    return out;
}

class GeosPaintOracle
{
public:
    explicit GeosPaintOracle(const GeneratedPage& page) : m_Ctx(GEOS_init_r())
    {
        for (const Shape& shape : page.rings) {
            GEOSGeometry* shell = Ring(shape.r > 0 ? CirclePolygon(shape.cx, shape.cy, shape.r) : shape.outer);
            GEOSGeometry* hole = shape.hole.empty() ? nullptr : Ring(shape.hole);
            m_Polys.push_back(GEOSGeom_createPolygon_r(m_Ctx, shell, hole ? &hole : nullptr, hole ? 1 : 0));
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
            GEOSGeometry* boundary = GEOSBoundary_r(m_Ctx, g);
            double d = 0;
            GEOSDistance_r(m_Ctx, boundary, p, &d);
            GEOSGeom_destroy_r(m_Ctx, boundary);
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
    GEOSGeometry* Ring(const std::vector<TENG_Point>& ring) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_Ctx, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(m_Ctx, seq, static_cast<unsigned>(i), ring[i % ring.size()].x,
                                 ring[i % ring.size()].y);
        return GEOSGeom_createLinearRing_r(m_Ctx, seq);
    }

    GEOSContextHandle_t m_Ctx;
    std::vector<GEOSGeometry*> m_Polys;
};

// Enters one shape into the page's path set.
void AddShape(TENG_InsertionPage& page, const Shape& shape)
{
    if (shape.r > 0) {
        TENG_PathSet& ps = page.paths;
        TENG_PathSet::BeginSubPath(ps);
        const int32_t owner = ps.subPathCount - 1;
        for (const TENG_CurveRec& c : CircleCurves(shape.cx, shape.cy, shape.r)) {
            TENG_CurveRec& rec = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, ps.SubPath(owner).segCount);
            rec = c;
            ps.SubPath(owner).segCount += 1;
        }
        ps.SubPath(owner).closure = 2;
        return;
    }
    page.Polygon(shape.outer);
    if (!shape.hole.empty())
        page.Polygon(std::vector<TENG_Point>(shape.hole.rbegin(), shape.hole.rend()));
}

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
        AddShape(page, g.rings[i]);
        std::vector<float> colour(static_cast<std::size_t>(n), 0.5f);
        page.Insert(colour, withFlags ? g.painted[i] : std::vector<uint8_t>{});
    }
}

// Checks random points against the oracle; returns the points checked.
// Point location may leave a point undecided where its rays meet only
// coincident outlines; such points are counted (at most 2 in 100) and every
// decided point must name the oracle's objects.
int CheckPoints(TENG_InsertionPage& page, const GeneratedPage& g, const GeosPaintOracle& oracle, bool withFlags,
                unsigned seed, const PageLayout& layout = {})
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(layout.pointsLo, layout.pointsHi);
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

// Shapes reaching past the page box on every side (the page is 250 x 250,
// the shapes lie between -80 and 320), and shapes on a coarse lattice whose
// edges coincide again and again (many exact repeats among them).
TEST(TENG_InsertionOracleTest, PagesPastThePageBoxAndWithManyCoincidentEdges)
{
    const PageLayout past{5.0, -16, 52, 12, -75.0, 315.0};
    const PageLayout coincident{20.0, 0, 9, 3, 0.0, 240.0};
    for (const PageLayout& layout : {past, coincident}) {
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(layout.step));
            const int separations = 4 + static_cast<int>(seed % 3);
            const GeneratedPage g = Generate(seed, 40, separations, layout);
            TENG_InsertionPage page(separations, 250, 250);
            InsertPage(page, g, true);
            ASSERT_EQ(page.c.objects.count, 41);
            const GeosPaintOracle oracle(g);
            EXPECT_GT(CheckPoints(page, g, oracle, true, seed * 7 + 1, layout), 200)
                << "seed " << seed << " step " << layout.step;
        }
    }
}

// The outlines of every region traced round as a trap walk traces them: the
// visible arcs gathered by what they show (on a page of one separation, the
// object on top; else the region), one stamp per gathering, each arc not yet
// passed the start of a walk. Returns the walks that fail: a ring that
// breaks off, a node where no way on keeps the region, or a walk that runs
// into another outline of its region.
int UntraceableOutlines(TENG_EngineContext& c)
{
    std::map<int32_t, std::vector<int32_t>> arcsOf;  // by key
    std::map<int32_t, int32_t> regionOf;
    for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
        if (!TENG_IsVisibleBoundary(c, a, false, false, false))
            continue;
        for (char side : {'r', 'l'}) {
            const int32_t region = TENG_ArcRegion(c, a, side);
            const int32_t key = c.separationCount == 1 ? SeparationObject(c, region, 0) : region;
            if (region == 0 || key == 0)
                continue;
            regionOf.emplace(key, region);
            arcsOf[key].push_back(a);
        }
    }
    TENG_PathSet outlines{TENG_PathSetSteps{20, 500, 500, 100, 10, 10, 10, 10, 10, 10, 10, 10}};
    int failed = 0;
    for (const auto& [key, arcs] : arcsOf) {
        const uint16_t stamp = TENG_NextWalkStamp(c);
        outlines.Clear();
        for (const int32_t a : arcs) {
            if (c.arcTable.At(a).visitStamp == stamp)
                continue;
            int32_t passed = 0;
            if (!TENG_TraceRegionOutline(regionOf[key], c, outlines, c.arcTable.At(a).spath, a, stamp, passed, 0,
                                         nullptr)) {
                ADD_FAILURE() << "no outline of region " << regionOf[key] << " from arc " << a << " at "
                              << c.arcTable.At(a).point.x << "," << c.arcTable.At(a).point.y;
                ++failed;
            }
        }
    }
    return failed;
}

// Shapes cut at the page's right and top edges: many share those edges and
// the corner, each laid over the others' merged boundaries there. Every
// region can also be traced round.
TEST(TENG_InsertionOracleTest, ShapesSharingThePageEdgesAndCorner)
{
    const PageLayout edges{5.0, 10, 50, 12, 0.0, 240.0, 0.0, 250.0};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int separations = 4 + static_cast<int>(seed % 3);
        const GeneratedPage g = Generate(seed, 60, separations, edges);
        TENG_InsertionPage page(separations, 250, 250);
        InsertPage(page, g, true);
        ASSERT_EQ(page.c.objects.count, 61);
        const GeosPaintOracle oracle(g);
        EXPECT_GT(CheckPoints(page, g, oracle, true, seed * 7 + 1, edges), 150);
        EXPECT_EQ(UntraceableOutlines(page.c), 0);
    }
}

// A4 pages of 300 rectangles and diamonds of one separation, held inside
// the page (many cut at its right and top edges), sized so that every place
// is covered about three times: the regions name the topmost object at
// random points and every outline traces round. Seeds 12 and 13 are pages
// where outlines could not be traced.
TEST(TENG_InsertionOracleTest, CrowdedA4PagesOfRectanglesAndDiamonds)
{
    constexpr double width = 595.0, height = 842.0;
    for (unsigned seed : {12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int n = 300;
        const double side = std::sqrt(3.0 * width * height / n);
        std::uniform_real_distribution<double> x(0.0, width), y(0.0, height), s(0.3 * side, 1.7 * side);
        std::uniform_int_distribution<int> kind(0, 4);
        GeneratedPage g;
        for (int i = 0; i < n; ++i) {
            const double w = s(rng), h = s(rng);
            const double x0 = std::min(x(rng), width - w - 1), y0 = std::min(y(rng), height - h - 1);
            if (kind(rng) == 0)
                g.rings.push_back(Shape{{{x0, y0 + h / 2}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h / 2}, {x0 + w / 2, y0}}});
            else
                g.rings.push_back(Shape{{{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}}});
            g.painted.push_back({1});
        }
        TENG_InsertionPage page(1, width, height, 8.0);
        InsertPage(page, g, true);
        ASSERT_EQ(page.c.objects.count, n + 1);
        const GeosPaintOracle oracle(g);
        const PageLayout points{5.0, 0, 36, 12, 0.0, 840.0};
        EXPECT_GT(CheckPoints(page, g, oracle, true, seed, points), 200);
        EXPECT_EQ(UntraceableOutlines(page.c), 0);
    }
}

// Small pages cut out of generated ones (each fault found there and reduced
// object by object), one page per fault of the coincident-edge merge:
//  - a touching pair whose last point lies 0.031 past the corner of another
//    outline laid along it before: the merge walk stopped at that corner and
//    left the last piece double, with the wrong region on one side;
//  - two outlines 0.012 apart touching along 0.088 only: the larger one was
//    counted as covered by the smaller, so that later objects no longer cut
//    it;
//  - a diamond crossing two edges 0.02 apart at a slant: its piece between
//    the two crossings stayed live inside the merged boundary;
//  - seven rectangles sharing one corner: the corner holds more crossing
//    records than a node fan took;
//  - two rectangles overlapping by 0.0135 along a side, their tops on one
//    line: the touching pair of the tops lies within one short arc, and its
//    merge walk began past it and went round both outlines.
// Afterwards every region traces round, and points name the topmost ring
// holding them.
TEST(TENG_InsertionTest, CoincidentEdgeMergeFixtures)
{
    using Ring = std::vector<TENG_Point>;
    auto rect = [](double x0, double y0, double x1, double y1) { return Ring{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; };
    auto diamond = [](double x0, double y0, double x1, double y1) {
        return Ring{{x0, (y0 + y1) / 2}, {(x0 + x1) / 2, y1}, {x1, (y0 + y1) / 2}, {(x0 + x1) / 2, y0}};
    };
    struct Fixture {
        const char* name;
        std::vector<Ring> rings;
        std::vector<TENG_Point> points;
    };
    const std::vector<Fixture> fixtures = {
        {"pair end past a corner",
         {rect(567.47382041760125, 630.53590490233546, 594, 651.72086268868929),
          rect(565.08239748045287, 636.86672871799794, 594, 647.86662756366582),
          rect(564.8594259494439, 636.83540855334456, 594, 651.79133127906994)},
         {{580, 640}, {580, 633}, {566, 650}, {597, 640}}},
        {"short touch is no cover",
         {rect(57.775754307343405, 793.06626071494657, 83.347500227135612, 811.97032499086947),
          rect(83.359211935516257, 772.71791590027647, 101.03562770483704, 793.15448325825048),
          rect(81.218393273221892, 780.2698179853362, 103.34237269756724, 809.56661515171697)},
         {{82.5, 800}, {70, 800}, {82.5, 811}, {90, 775}, {95, 790}}},
        {"slanted crossing of a merged pair",
         {rect(246.61927459155999, 160.87069183596626, 253.56381076742414, 189.35645654143627),
          diamond(242.01202466755237, 170.08277020549485, 249.30884384611733, 189.56697225696638),
          rect(246.64034934757035, 154.62047614867367, 260.62065540506882, 177.10099697758434)},
         {{250, 165}, {245, 180}, {252, 185}, {248, 158}}},
        {"slanted crossing, other side",
         {rect(102.20805450752903, 428.63605589362271, 131.00479472063648, 541.26865132530099),
          diamond(85.990797145696121, 369.10997888474253, 126.14408254183306, 479.16842978935415),
          rect(34.036164839494177, 428.22250073520161, 102.18850850124431, 534.71652006213617)},
         {{90, 450}, {110, 450}, {115, 500}, {100, 400}}},
        {"seven rectangles at one corner",
         {rect(499.72392413165039, 804.50304958141896, 594, 841), rect(514.66997210730267, 769.57699736115444, 594, 841),
          rect(508.79455584936272, 771.46219943627761, 594, 841), rect(500.6667688445001, 805.11944409098101, 594, 841),
          rect(475.60741220032787, 811.99983942684685, 594, 841), rect(541.50799893726628, 747.5022368308413, 594, 841),
          rect(510.16674039815848, 731.99942792282445, 594, 841)},
         {{590, 838}, {480, 830}, {505, 808}, {512, 780}, {590, 740}, {560, 740}}},
        {"short pair at a shared top",
         {rect(496.76390137314417, 760.1574987842456, 548.66530620137098, 841),
          rect(548.65176693407113, 760.39984257980132, 594, 841)},
         {{520, 800}, {570, 800}, {548, 760.3}, {560, 750}}},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        TENG_InsertionPage page(1, 595, 842, 8.0);  // the net of the generated pages
        for (const Ring& ring : f.rings) {
            page.Begin();
            page.Polygon(ring);
            page.Insert({0.5f}, {1});
        }
        EXPECT_EQ(UntraceableOutlines(page.c), 0);
        // The topmost ring holding the point (all of them convex and
        // clockwise: the point lies right of every side).
        auto topmost = [&](const TENG_Point& p) {
            for (std::size_t i = f.rings.size(); i-- > 0;) {
                const Ring& r = f.rings[i];
                bool in = true;
                for (std::size_t k = 0; k < r.size() && in; ++k) {
                    const TENG_Point& a = r[k];
                    const TENG_Point& b = r[(k + 1) % r.size()];
                    in = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0;
                }
                if (in)
                    return static_cast<int32_t>(i + 1);
            }
            return 0;
        };
        for (const TENG_Point& k : f.points) {
            int32_t region = -99;
            ASSERT_EQ(page.RegionAt(k.x, k.y, region), 1) << k.x << "," << k.y;
            EXPECT_EQ(SeparationObject(page.c, region, 0), topmost(k)) << k.x << "," << k.y;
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

namespace {

// Live arcs (not removed, merged or short) whose whole stretch lies on the
// vertical line x between y0 and y1 (within one segment of a polygon).
std::vector<TENG_ArcRecord> LiveArcsOnLine(TENG_EngineContext& c, double x, double y0, double y1)
{
    std::vector<TENG_ArcRecord> out;
    for (int32_t s = 0; s < c.subPathCount; ++s) {
        TENG_Ring ring(c, s);
        int32_t a = ring.FirstArc(false);
        for (int32_t k = 0; k < c.Spath(s).arcCount && a >= 0; ++k) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            const TENG_ArcRecord& next = c.arcTable.At(ring.Successor(a));
            const bool on = std::fabs(arc.point.x - x) < 1e-9 && std::fabs(next.point.x - x) < 1e-9 &&
                            std::min(arc.point.y, next.point.y) >= y0 - 1e-9 &&
                            std::max(arc.point.y, next.point.y) <= y1 + 1e-9 && arc.point.y != next.point.y &&
                            TENG_ComparePositions(next.position, arc.position) > 0 &&
                            (next.position.seg == arc.position.seg ||
                             (next.position.seg == arc.position.seg + 1 && next.position.t == 0.0));
            if (on && (arc.spec == 0 || arc.spec == 1) && arc.incl <= 0)
                out.push_back(arc);
            a = ring.Successor(a);
        }
    }
    return out;
}

class CancelAtOnce : public GNRC_CancelCallback
{
public:
    int reports = 0;
    bool ReportProgress(double) override
    {
        ++reports;
        return true;
    }
};

// Asks for the cancel at its k-th report.
class CancelAtReport : public GNRC_CancelCallback
{
public:
    explicit CancelAtReport(int k) : m_K(k) {}
    int reports = 0;
    bool ReportProgress(double) override { return ++reports >= m_K; }

private:
    int m_K;
};

TEST(TENG_InsertionTest, FirstObjectFindsNoCandidatesAndKeepsTheBackgroundOnItsLeft)
{
    TENG_InsertionPage page(1, 200, 200, 50.0);
    ASSERT_EQ(page.InsertRect(10, 10, 40, 40), 1);
    EXPECT_EQ(page.c.crossings.count, 0);
    const TENG_ArcRecord& arc = page.c.arcTable.At(page.c.Spath(0).firstArc);
    EXPECT_EQ(page.c.Spath(0).arcCount, 1);
    EXPECT_EQ(arc.right, 1);
    EXPECT_EQ(arc.left, 0);
}

TEST(TENG_InsertionTest, DistantNeighbourInOneCellIsSkippedWithoutATest)
{
    TENG_InsertionPage page(1, 200, 200, 100.0);
    page.InsertRect(10, 10, 20, 20);
    page.InsertRect(60, 60, 70, 70);  // same cell, boxes apart
    EXPECT_EQ(page.c.crossings.count, 0);
    EXPECT_EQ(page.c.Object(1).stamp, 0) << "the bounds test dropped the neighbour before stamping it";
    page.InsertRect(15, 15, 65, 65);  // overlaps both
    EXPECT_LT(page.c.Object(1).stamp, 0);
    EXPECT_LT(page.c.Object(2).stamp, 0);
    EXPECT_GT(page.c.crossings.count, 0);
}

TEST(TENG_InsertionTest, AbuttingRectanglesShareOneMergedBoundary)
{
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(10, 10, 50, 50);
    page.InsertRect(50, 20, 90, 40);  // abuts along x = 50 from 20 to 40
    const std::vector<TENG_ArcRecord> shared = LiveArcsOnLine(page.c, 50, 20, 40);
    ASSERT_EQ(shared.size(), 1u);
    const TENG_ArcRecord& arc = shared[0];
    // The newer object's left edge runs up x = 50 and stays the boundary:
    // object 2 on its right, object 1 on its left. Object 1's edge beside it
    // is marked merged.
    EXPECT_EQ(arc.spath, 1);
    EXPECT_EQ(arc.right, 2);
    EXPECT_EQ(arc.left, 1);
    int merged = 0;
    for (int32_t a = page.c.Spath(0).firstArc; a >= 0; a = page.c.arcTable.At(a).next) {
        const TENG_ArcRecord& older = page.c.arcTable.At(a);
        const TENG_ArcRecord& next = page.c.arcTable.At(TENG_Ring(page.c, 0).Successor(a));
        if (older.spec == 2 && std::fabs(older.point.x - 50) < 1e-9 && std::fabs(next.point.x - 50) < 1e-9) {
            ++merged;
            EXPECT_EQ(older.right, 1);
            EXPECT_EQ(older.left, 2);
        }
    }
    EXPECT_EQ(merged, 1);
    int32_t r = -1;
    ASSERT_EQ(page.RegionAt(49, 30, r), 1);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(page.RegionAt(51, 30, r), 1);
    EXPECT_EQ(r, 2);
}

TEST(TENG_InsertionTest, NestedAndCoveredObjects)
{
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(20, 20, 60, 60);   // 1: will lie wholly under 3
    page.InsertRect(100, 100, 180, 180);
    page.InsertRect(10, 10, 90, 90);   // 3 covers 1 without a crossing
    page.InsertRect(120, 120, 140, 140);  // 4 nested inside 2
    struct Case {
        double x, y;
        int32_t region;
    } cases[] = {{40, 40, 3}, {15, 15, 3}, {130, 130, 4}, {110, 110, 2}, {95, 95, 0}};
    for (const Case& k : cases) {
        int32_t r = -1;
        ASSERT_EQ(page.RegionAt(k.x, k.y, r), 1);
        EXPECT_EQ(r, k.region) << k.x << "," << k.y;
    }
    // Object 1's whole ring now shows object 3 on both sides and counts as covered.
    const TENG_ArcRecord& arc = page.c.arcTable.At(page.c.Spath(0).firstArc);
    EXPECT_EQ(arc.right, 3);
    EXPECT_EQ(arc.left, 3);
    EXPECT_EQ(page.c.Spath(0).countedArcs, page.c.Spath(0).arcCount);
}

// A new object of many segments, whose segments join the net only after its
// regions are updated: an older square wholly under it, found through the
// net's cells, takes its region; and a thin older strip whose top edge meets
// one of its vertices (a line drawn up to the outline of a later fill) is
// crossed twice at that one place, so that the strip's stretch inside the
// new object is probed against it: that stretch, from the vertex along the
// top edge and down the right side, shows the new object on both sides.
TEST(TENG_InsertionTest, OlderRingsUnderANewObjectOfManySegments)
{
    // A regular polygon, clockwise from (cx + r, cy), its vertex n / 2 at
    // exactly (cx - r, cy).
    auto polygon = [](double cx, double cy, double r, int n) {
        std::vector<TENG_Point> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back(2 * i == n ? TENG_Point{cx - r, cy}
                                     : TENG_Point{cx + r * std::cos(2 * M_PI * i / n), cy - r * std::sin(2 * M_PI * i / n)});
        return pts;
    };
    {
        TENG_InsertionPage page(1, 200, 200, 1.0);
        page.Begin();
        page.Rect(90, 90, 110, 110);
        page.Insert();
        page.Begin();
        page.Polygon(polygon(100, 100, 50, 40));
        page.Insert();
        for (const auto& [x, y, want] : {std::tuple{100.0, 100.0, 2}, {95.0, 105.0, 2}, {100.0, 60.0, 2}, {100.0, 155.0, 0}}) {
            int32_t r = -1;
            ASSERT_EQ(page.RegionAt(x, y, r), 1) << x << "," << y;
            EXPECT_EQ(r, want) << x << "," << y;
        }
    }
    // The 20-gon's edges leave (50, 120) for (52.45, 104.55) and (52.45,
    // 135.45), so the strip's right side enters it near y = 117.5 (15.45 pt
    // down per 2.45 pt across, 0.4 pt from x = 50); its left side stays
    // outside. The 360-gon's outline meets the right side near y = 113.7.
    for (const int n : {20, 360}) {
        TENG_InsertionPage page(1, 200, 200, 1.0);
        page.Begin();
        page.Rect(49.6, 60, 50.4, 120);
        page.Insert();
        page.Begin();
        page.Polygon(polygon(100, 120, 50, n));
        page.Insert();
        int inside = 0;
        TENG_Ring ring(page.c, 0);
        int32_t a = ring.FirstArc(true);
        for (int32_t k = 0; k < page.c.Spath(0).arcCount && a >= 0; ++k, a = ring.Successor(a)) {
            const TENG_ArcRecord& arc = page.c.arcTable.At(a);
            if (arc.spec < 0 || std::hypot(arc.point.x - 50.0, arc.point.y - 120.0) > 1e-6)
                continue;
            ++inside;
            EXPECT_EQ(arc.right, 2) << n;
            EXPECT_EQ(arc.left, 2) << n;
        }
        EXPECT_EQ(inside, 1) << n;
    }
}

TEST(TENG_InsertionTest, BadRingsAreRefusedWithAnErrorLine)
{
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(10, 10, 50, 50);
    const TableBytes before = MapTables(page.c);
    VX_LogCapture log;
    page.Begin();
    page.Polygon({{20, 20}, {20, std::nan("")}, {40, 40}, {40, 20}});
    page.Insert();
    page.Begin();
    page.Rect(60, 60, 70, 70);
    TENG_InsertObjectPaths(page.paths, page.c, -1, -1, 1, 0, 42, nullptr, 5, nullptr, nullptr);
    EXPECT_EQ(ChangedTables(MapTables(page.c), before), "");
    const std::vector<std::string> texts = log.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "NON-FINITE COORDINATE IN PATH: 2");
    EXPECT_EQ(texts[1], "UNKNOWN WINDING RULE IN PATH: 42");
}

TEST(TENG_InsertionTest, ClipThatDoesNotHoldThePathsByTheMarginIsIntersected)
{
    TENG_InsertionPage page(1, 200, 200);
    page.Begin();
    page.Rect(0, 0, 100, 100);
    page.paths.groupSplit = 1;
    page.Rect(50, 50, 150, 150);
    ASSERT_EQ(page.Insert(), 1);
    int32_t r = -1;
    ASSERT_EQ(page.RegionAt(75, 75, r), 1);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(page.RegionAt(120, 120, r), 1);
    EXPECT_EQ(r, 0) << "the part outside the clip is not entered";
}

TEST(TENG_InsertionTest, PastDeadlineAbortsAndLeavesTheMapAsItWas)
{
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(10, 10, 50, 50);
    page.InsertRect(30, 30, 70, 70);
    const TableBytes before = MapTables(page.c);
    page.c.bailOut.enabled = 1;
    page.c.bailOut.hardDeadlineOn = 1;
    page.c.bailOut.hardDeadline = -1;
    page.Begin();
    page.Rect(0, 0, 100, 100);
    page.paths.groupSplit = 0;
    page.Insert();
    EXPECT_EQ(page.c.bailOut.aborted, 1);
    EXPECT_EQ(page.paths.subPathCount, 0) << "cut back to its clip";
    EXPECT_EQ(ChangedTables(MapTables(page.c), before), "");
}

TEST(TENG_InsertionTest, CancelIsSeenAtTheFirstCandidateAndLeavesTheMapAsItWas)
{
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(10, 10, 50, 50);
    page.InsertRect(30, 30, 70, 70);
    const TableBytes before = MapTables(page.c);
    CancelAtOnce cancel;
    {
        TENG_ProgressScope scope(&cancel);
        page.Begin();
        page.Rect(0, 0, 100, 100);
        EXPECT_ANY_THROW(page.Insert());
    }
    EXPECT_EQ(cancel.reports, 1);
    EXPECT_EQ(ChangedTables(MapTables(page.c), before), "");
    // The page goes on: the same object enters afterwards.
    EXPECT_EQ(page.InsertRect(0, 0, 100, 100), 3);
}

// Twenty objects on a diagonal staircase, each overlapping the one before.
void Staircase(TENG_InsertionPage& page)
{
    for (int i = 0; i < 20; ++i)
        page.InsertRect(5.0 + 8 * i, 5.0 + 8 * i, 25.0 + 8 * i, 25.0 + 8 * i);
}

TEST(TENG_InsertionTest, RebootInTwoStepsAndItsLimits)
{
    TENG_InsertionPage page(1, 200, 200);
    Staircase(page);
    std::vector<int32_t> regions;
    for (int i = 0; i < 20; ++i) {
        int32_t r = -1;
        ASSERT_EQ(page.RegionAt(6.0 + 8 * i, 6.0 + 8 * i, r), 1);
        regions.push_back(r);
    }
    {
        VX_LogCapture log;
        const TableBytes before = MapTables(page.c);
        EXPECT_EQ(reboot_allgeo(page.c, 21, 0), 0);
        EXPECT_EQ(ChangedTables(MapTables(page.c), before), "");
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_EQ(log.Texts()[0], "reboot_allgeo : TOO LARGE lastpath");
    }
    ASSERT_EQ(reboot_allgeo(page.c, 10, 0), 1);
    EXPECT_EQ(page.c.rebootLimit, 21);
    EXPECT_EQ(page.c.objects.count, 11);
    ASSERT_EQ(reboot_allgeo(page.c, 20, 1), 1);
    EXPECT_EQ(page.c.rebootLimit, 0);
    EXPECT_EQ(page.c.objects.count, 21);
    for (int i = 0; i < 20; ++i) {
        int32_t r = -1;
        ASSERT_EQ(page.RegionAt(6.0 + 8 * i, 6.0 + 8 * i, r), 1);
        EXPECT_EQ(r, regions[static_cast<std::size_t>(i)]) << i;
    }
    ASSERT_EQ(reboot_allgeo(page.c, 10, 0), 1);
    ASSERT_EQ(reboot_allgeo(page.c, 19, 0), 1);
    EXPECT_EQ(page.c.rebootLimit, 21) << "a reboot to 19 leaves the last object pending";
}

TEST(TENG_InsertionTest, PaintFlagsMakeARowOnInsertionAndTheIndexAfterAReboot)
{
    TENG_InsertionPage page(2, 200, 200);
    page.Begin();
    page.Rect(10, 10, 50, 50);
    page.Insert({0.5f, 0.5f}, {1, 1});
    int32_t r = 0;
    ASSERT_EQ(page.RegionAt(30, 30, r), 1);
    EXPECT_LT(r, 0);
    EXPECT_EQ(TENG_RegionRow(page.c, -r)[0], 1);
    EXPECT_EQ(TENG_RegionRow(page.c, -r)[1], 1);
    ASSERT_EQ(reboot_allgeo(page.c, 1, 0), 1);
    ASSERT_EQ(page.RegionAt(30, 30, r), 1);
    EXPECT_EQ(r, 1);
}

} // namespace

namespace {

TEST(TENG_InsertionTest, EmptySubPathIsDroppedAndTheRestEnters)
{
    TENG_InsertionPage page(1, 200, 200);
    page.Begin();
    page.Rect(10, 10, 50, 50);
    TENG_PathSet::BeginSubPath(page.paths);  // no segment
    ASSERT_EQ(page.Insert(), 1);
    EXPECT_EQ(page.c.Object(1).spathCount, 1);
    EXPECT_EQ(page.c.subPathCount, 1);
    page.Begin();
    TENG_PathSet::BeginSubPath(page.paths);
    page.Insert();
    EXPECT_EQ(page.c.objects.count, 2) << "an object of empty sub-paths adds nothing";
}

} // namespace

namespace {

TEST(TENG_InsertionTest, TrialInsertionAndItsRollbackLeaveEveryTableAsItWas)
{
    const GeneratedPage g = Generate(5, 25, 4);
    TENG_InsertionPage page(4, 250, 250);
    InsertPage(page, g, true);
    TENG_EngineContext& c = page.c;
    const TableBytes before = MapTables(c);
    for (const std::vector<TENG_Point>& trial :
         {std::vector<TENG_Point>{{20, 20}, {20, 180}, {180, 180}, {180, 20}},
          std::vector<TENG_Point>{{50, 10}, {10, 100}, {100, 200}, {200, 60}}}) {
        const int32_t regionRows = c.regionColours.count;
        const int32_t generated = c.generatedIds.count, members = c.generatedMembers.count;
        // Splits of counted arcs raise the totals: the rollback puts them back.
        const int32_t counted = c.countedArcs, fullyCounted = c.fullyCountedArcs;
        c.incrementalBase = c.subPathCount;
        c.incrementalTargetCount = 1;
        c.incrementalTargets[0] = 3;
        c.arcTable.BeginJournal(100);
        c.clusters.BeginJournal(c.crossingPoints);
        TENG_ResetSpathJournal(c, 100);
        c.checkpoint.Save(c);
        const int32_t colourRows = c.objectColours.count;
        page.Begin();
        page.Polygon(trial);
        page.Insert();
        ASSERT_EQ(c.objects.count, 27);
        EXPECT_GT(c.arcTable.JournalCount(), 0);
        c.clusters.Rollback();
        TENG_RestoreSpaths(c);
        c.checkpoint.Restore(c);
        c.arcTable.Rollback();
        c.regionColours.count = regionRows;
        c.objectColours.count = colourRows;
        c.generatedIds.count = generated;
        c.generatedMembers.count = members;
        c.countedArcs = counted;
        c.fullyCountedArcs = fullyCounted;
        c.incrementalBase = 0;
        c.incrementalTargetCount = 0;
        EXPECT_EQ(ChangedTables(MapTables(c), before), "");
    }
    // The map still answers as before.
    const GeosPaintOracle oracle(g);
    EXPECT_GT(CheckPoints(page, g, oracle, true, 9), 200);
}

} // namespace

namespace {

TEST(TENG_InsertionTest, CancelAtAnyPollOfTheRegionUpdateLeavesTheMapAsItWas)
{
    const GeneratedPage g = Generate(21, 30, 4);
    TENG_InsertionPage page(4, 250, 250);
    InsertPage(page, g, true);
    const TableBytes before = MapTables(page.c);
    // A large object over most of the page crosses and covers many: its
    // insertion polls the cancel many times.
    int cancelled = 0;
    for (int k = 1; k < 400; ++k) {
        CancelAtReport cancel(k);
        bool thrown = false;
        {
            TENG_ProgressScope scope(&cancel);
            page.Begin();
            page.Polygon({{12, 8}, {8, 200}, {190, 230}, {230, 12}});
            try {
                page.Insert({0.5f, 0.5f, 0.5f, 0.5f}, {1, 0, 1, 1});
            } catch (...) {
                thrown = true;
            }
        }
        if (!thrown)
            break;
        ++cancelled;
        ASSERT_EQ(ChangedTables(MapTables(page.c), before), "") << "cancelled at report " << k;
    }
    EXPECT_GT(cancelled, 2) << "the insertion polls during its region update too";
    EXPECT_EQ(page.c.objects.count, 32) << "the insertion completes once no cancel comes";
    const GeneratedPage all{[&] {
                                auto rings = g.rings;
                                rings.push_back(Shape{{{12, 8}, {8, 200}, {190, 230}, {230, 12}}});
                                return rings;
                            }(),
                            [&] {
                                auto painted = g.painted;
                                painted.push_back({1, 0, 1, 1});
                                return painted;
                            }()};
    const GeosPaintOracle oracle(all);
    EXPECT_GT(CheckPoints(page, all, oracle, true, 13), 200);
}

} // namespace

namespace {

// The live arcs of the map as polylines between their end nodes (polygon
// spaths only): begin point, the vertices passed, the next arc's begin.
struct ArcLine {
    int32_t from, to;  // node clusters
    std::vector<TENG_Point> points;
};

void CheckEulerOn(TENG_EngineContext& c);

void CheckEuler(const PageLayout& layout, unsigned seed = 31, int objects = 40)
{
    GeneratedPage g = Generate(seed, objects, 4, layout);
    for (Shape& s : g.rings)
        if (s.r > 0)
            s = Shape{{{s.cx - s.r, s.cy - s.r}, {s.cx - s.r, s.cy + s.r}, {s.cx + s.r, s.cy + s.r}, {s.cx + s.r, s.cy - s.r}}};
    TENG_InsertionPage page(4, 250, 250);
    InsertPage(page, g, true);
    CheckEulerOn(page.c);
}

// Begins closer than this are one node of the map.
constexpr double kNodeMerge = 0.05;

struct EulerCounts {
    long long V, E, F, C;
};
EulerCounts CountEuler(TENG_EngineContext& c);

// Euler's formula on the live arcs of a map of polygon spaths.
void CheckEulerOn(TENG_EngineContext& c)
{
    const EulerCounts n = CountEuler(c);
    EXPECT_GT(n.E, 100);
    EXPECT_EQ(n.V - n.E + n.F, 1 + n.C) << "V " << n.V << " E " << n.E << " F " << n.F << " C " << n.C;
}

// The vertices, edges and components of the live arcs, and the faces that
// GEOS finds when it nodes and polygonizes the same lines.
EulerCounts CountEuler(TENG_EngineContext& c)
{

    // Nodes: arc begin points, joined when closer than the base tolerance
    // (short arcs between near-coincident begins are not live).
    std::vector<TENG_Point> nodes;
    std::vector<int32_t> parent;
    auto find = [&](int32_t i) {
        while (parent[static_cast<std::size_t>(i)] != i)
            i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        return i;
    };
    auto node = [&](const TENG_Point& p) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (std::hypot(nodes[i].x - p.x, nodes[i].y - p.y) < kNodeMerge)
                return find(static_cast<int32_t>(i));
        nodes.push_back(p);
        parent.push_back(static_cast<int32_t>(parent.size()));
        return static_cast<int32_t>(parent.size() - 1);
    };
    // A spath whose arcs are all counted belongs to a wholly covered object:
    // later objects no longer cross it, and it is no part of the map.
    std::vector<ArcLine> arcs;
    for (int32_t s = 0; s < c.subPathCount; ++s) {
        if (c.Spath(s).arcCount > 0 && c.Spath(s).countedArcs >= c.Spath(s).arcCount)
            continue;
        const TENG_SubPath& sp = c.Spath(s).path;
        TENG_Ring ring(c, s);
        int32_t a = ring.FirstArc(false);
        for (int32_t k = 0; k < c.Spath(s).arcCount && a >= 0; ++k, a = ring.Successor(a)) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            if (!(arc.spec == 0 || arc.spec == 1) || arc.incl > 0)
                continue;
            const TENG_ArcRecord& next = c.arcTable.At(ring.NextArc(a, true) >= 0 ? ring.NextArc(a, true) : a);
            ArcLine line;
            line.points.push_back(arc.point);
            // The ends of the segments passed, up to the segment where the
            // next arc begins (once round for a ring of one live arc).
            int32_t j = arc.position.seg;
            for (int32_t steps = 0; steps <= sp.segCount; ++steps) {
                const bool ends = j == next.position.seg &&
                                  (steps > 0 || TENG_ComparePositions(next.position, arc.position) > 0);
                if (ends)
                    break;
                line.points.push_back(c.Line(c.Segment(sp.firstSeg + j).geom).p[1]);
                j = (j + 1) % sp.segCount;
            }
            line.points.push_back(next.point);
            line.from = node(arc.point);
            line.to = node(next.point);
            arcs.push_back(line);
        }
    }
    // Components over the arcs.
    for (const ArcLine& l : arcs)
        parent[static_cast<std::size_t>(find(l.from))] = find(l.to);
    std::set<int32_t> roots, used;
    for (const ArcLine& l : arcs) {
        used.insert(l.from);
        used.insert(l.to);
    }
    for (int32_t n : used)
        roots.insert(find(n));
    const long long V = static_cast<long long>(used.size()), E = static_cast<long long>(arcs.size());
    const long long C = static_cast<long long>(roots.size());

    GEOSContextHandle_t ctx = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (const ArcLine& l : arcs) {
        // A node stands for every begin within the merge distance: the
        // stretches of an arc inside that distance of its end nodes shrink
        // to the nodes (drawn as they are, two arcs ending at one node from
        // begins a little apart may cross beside it, a crossing the map
        // rightly does not have).
        const TENG_Point from = nodes[static_cast<std::size_t>(l.from)], to = nodes[static_cast<std::size_t>(l.to)];
        std::vector<TENG_Point> points{from};
        for (std::size_t i = 1; i + 1 < l.points.size(); ++i) {
            const TENG_Point& p = l.points[i];
            if (std::hypot(p.x - from.x, p.y - from.y) >= kNodeMerge && std::hypot(p.x - to.x, p.y - to.y) >= kNodeMerge)
                points.push_back(p);
        }
        points.push_back(to);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(points.size()), 2);
        for (std::size_t i = 0; i < points.size(); ++i)
            GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), points[i].x, points[i].y);
        lines.push_back(GEOSGeom_createLineString_r(ctx, seq));
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(ctx, GEOS_MULTILINESTRING, lines.data(),
                                                    static_cast<unsigned>(lines.size()));
    GEOSGeometry* noded = GEOSUnaryUnion_r(ctx, all);
    const GEOSGeometry* parts[] = {noded};
    GEOSGeometry* faces = GEOSPolygonize_r(ctx, parts, 1);
    const long long F = GEOSGetNumGeometries_r(ctx, faces) + 1;  // and the outer face
    GEOSGeom_destroy_r(ctx, faces);
    GEOSGeom_destroy_r(ctx, noded);
    GEOSGeom_destroy_r(ctx, all);
    GEOS_finish_r(ctx);
    return EulerCounts{V, E, F, C};
}

TEST(TENG_InsertionOracleTest, EulerFormulaHoldsOnTheLiveArcsWithFacesFromGeos)
{
    const PageLayout past{5.0, -16, 52, 12, -75.0, 315.0};
    const PageLayout coincident{20.0, 0, 9, 3, 0.0, 240.0};
    const PageLayout edges{5.0, 10, 50, 12, 0.0, 240.0, 0.0, 250.0};
    PageLayout jittered = coincident;
    jittered.jitter = 0.01;
    for (const PageLayout& layout : {PageLayout{}, past, coincident, edges}) {
        SCOPED_TRACE("step " + std::to_string(layout.step) + " from " + std::to_string(layout.lo));
        CheckEuler(layout);
    }
    for (unsigned seed : {31u, 32u, 33u}) {
        SCOPED_TRACE("jittered, seed " + std::to_string(seed));
        CheckEuler(jittered, seed);
    }
}

// Three outlines whose corners lie within the tolerance of one another (a
// coincident page with jitter, reduced): the begins at the upper left
// corner of the holed rectangle make one node, and the outline arriving
// there along the lower rectangle's top edge must not be drawn crossing
// the holed rectangle's left edge beside it.
TEST(TENG_InsertionOracleTest, EulerFormulaHoldsWhereJitteredCornersMakeOneNode)
{
    TENG_InsertionPage page(4, 250, 250);
    GeneratedPage g;
    g.rings.push_back(Shape{{{40.0097374, -0.00583669068}, {40.0097374, 20.0023308}, {100.002476, 20.0023308},
                             {100.002476, -0.00583669068}}});
    g.rings.push_back(Shape{{{60.0043664, -0.00185473026}, {60.0043664, 59.9923514}, {79.9976256, 59.9923514},
                             {79.9976256, -0.00185473026}}});
    Shape holed{{{59.9979083, 0.0016082614}, {59.9979083, 20.0109316}, {99.9941634, 20.0109316},
                 {99.9941634, 0.0016082614}}};
    holed.hole = {{64.9979083, 5.0016082614}, {64.9979083, 15.0109316}, {94.9941634, 15.0109316},
                  {94.9941634, 5.0016082614}};
    g.rings.push_back(holed);
    g.painted = {{1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 1, 0}};
    InsertPage(page, g, true);
    const EulerCounts n = CountEuler(page.c);
    EXPECT_EQ(n.V - n.E + n.F, 1 + n.C) << "V " << n.V << " E " << n.E << " F " << n.F << " C " << n.C;
    // Six bounded faces and the outer one: the rectangles' parts beside and
    // over one another, and the hole cut in two by the middle one's edge.
    EXPECT_EQ(n.F, 7);
}

} // namespace

namespace {

// Live arcs of one spath whose whole stretch lies on the segment from p to q.
std::vector<TENG_ArcRecord> ArcsOnStretch(TENG_EngineContext& c, int32_t spath, TENG_Point p, TENG_Point q,
                                          bool merged)
{
    std::vector<TENG_ArcRecord> out;
    auto on = [&](const TENG_Point& x) {
        const double cross = (q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x);
        const double dot = (x.x - p.x) * (q.x - p.x) + (x.y - p.y) * (q.y - p.y);
        const double len2 = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        return std::fabs(cross) < 1e-6 && dot > -1e-6 && dot < len2 + 1e-6;
    };
    TENG_Ring ring(c, spath);
    int32_t a = ring.FirstArc(true);
    for (int32_t k = 0; k < c.Spath(spath).arcCount && a >= 0; ++k) {
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        const TENG_ArcRecord& next = c.arcTable.At(ring.Successor(a));
        const bool wanted = merged ? arc.spec == 2 : (arc.spec == 0 || arc.spec == 1);
        // Within one segment: not the arc that runs round the rest of the ring.
        const bool oneSegment = TENG_ComparePositions(next.position, arc.position) > 0 &&
                                (next.position.seg == arc.position.seg ||
                                 (next.position.seg == arc.position.seg + 1 && next.position.t == 0.0));
        if (wanted && oneSegment && on(arc.point) && on(next.point) &&
            std::hypot(next.point.x - arc.point.x, next.point.y - arc.point.y) > 1.0)
            out.push_back(arc);
        a = ring.Successor(a);
    }
    return out;
}

TEST(TENG_InsertionTest, OutlineAlongAnOlderEdgeCoversOnlyTheSideItLiesOn)
{
    // Object 2 inside object 1, sharing a stretch of its right edge (the
    // two outlines run the same way there), and object 2 beside object 1
    // (they run opposite ways). The shared stretch stays one live boundary,
    // object 2's, and object 1's edge beside it is marked merged with the
    // same two regions.
    struct Case {
        const char* name;
        double x0, y0, x1, y1;       // object 2
        TENG_Point p, q;             // the shared stretch, along object 1's edge
        int32_t olderRight, olderLeft;
        TENG_Point in1, in2, out;    // points in 1 only, in 2, in neither
    } cases[] = {
        {"inside", 30, 10, 50, 30, {50, 30}, {50, 10}, 2, 0, {20, 40}, {40, 20}, {55, 20}},
        {"beside", 50, 20, 90, 40, {50, 40}, {50, 20}, 1, 2, {40, 30}, {60, 30}, {70, 45}},
    };
    for (const Case& k : cases) {
        TENG_InsertionPage page(1, 200, 200);
        page.InsertRect(10, 10, 50, 50);
        page.InsertRect(k.x0, k.y0, k.x1, k.y1);
        const std::vector<TENG_ArcRecord> older = ArcsOnStretch(page.c, 0, k.p, k.q, true);
        ASSERT_EQ(older.size(), 1u) << k.name;
        EXPECT_EQ(older[0].right, k.olderRight) << k.name;
        EXPECT_EQ(older[0].left, k.olderLeft) << k.name;
        EXPECT_EQ(ArcsOnStretch(page.c, 0, k.p, k.q, false).size(), 0u) << k.name;
        const std::vector<TENG_ArcRecord> live = ArcsOnStretch(page.c, 1, k.q, k.p, false);
        ASSERT_EQ(live.size(), 1u) << k.name;
        // Object 2's piece runs the same way as object 1's edge or against it.
        const bool same = std::fabs(live[0].point.y - k.p.y) < 1e-6;
        EXPECT_EQ(live[0].right, same ? k.olderRight : k.olderLeft) << k.name;
        EXPECT_EQ(live[0].left, same ? k.olderLeft : k.olderRight) << k.name;
        EXPECT_EQ(live[0].ref, 0) << k.name;
        for (const auto& [pt, want] : {std::pair{k.in1, 1}, std::pair{k.in2, 2}, std::pair{k.out, 0}}) {
            int32_t r = -1;
            ASSERT_EQ(page.RegionAt(pt.x, pt.y, r), 1) << k.name;
            EXPECT_EQ(r, want) << k.name << " at " << pt.x << "," << pt.y;
        }
    }
}

TEST(TENG_InsertionTest, VisitStampWrapsPast65530AfterResettingEveryStamp)
{
    for (const int32_t start : {100, 65530}) {
        TENG_InsertionPage page(1, 200, 200);
        page.InsertRect(10, 10, 50, 50);
        page.c.visitStamp = start;
        page.c.arcTable.At(page.c.Spath(0).firstArc).visitStamp = 77;
        page.c.Spath(0).visitStamp = 77;
        page.InsertRect(50, 20, 90, 40);  // runs along object 1: a merge pass
        const int32_t expected = start == 65530 ? 1 : start + 1;
        EXPECT_EQ(page.c.visitStamp, expected);
        const std::vector<TENG_ArcRecord> merged = ArcsOnStretch(page.c, 0, {50, 40}, {50, 20}, true);
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0].visitStamp, expected);
        // Stamps of earlier passes survive only without the wrap.
        EXPECT_EQ(page.c.Spath(0).visitStamp, start == 65530 ? 0 : 77);
    }
}

TEST(TENG_InsertionTest, RetriesFollowTheModFiveRule)
{
    // Object 2 runs twice along object 1's bottom edge, its two stretches
    // interleaved (50..70 and 60..80) and 10 points apart: the touching pairs
    // can never be ordered, so every allowed attempt retries once more. Each
    // attempt takes a new insertion stamp (2 apart).
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(10, 10, 100, 100);
    page.Begin();
    page.Polygon({{50, 10}, {70, 10}, {65, 5}, {60, 10}, {80, 10}, {80, -10}, {50, -10}});
    TENG_InsertObjectPaths(page.paths, page.c, -1, -1, 1, 1, 2, nullptr, 2, nullptr, nullptr);
    ASSERT_EQ(page.c.objects.count, 3);
    struct Case {
        int32_t attempt, attempts;
    } cases[] = {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 1}, {5, 4}, {8, 1}};
    for (const Case& k : cases) {
        const int32_t stamp = page.c.insertionStamp;
        int32_t retry = 0;
        ASSERT_EQ(TENG_FindCrossings(page.c, 2, page.c.pardlim, retry, k.attempt), 1) << k.attempt;
        EXPECT_EQ(retry, 1) << k.attempt;
        EXPECT_EQ(page.c.insertionStamp - stamp, 2 * k.attempts) << k.attempt;
    }
}

} // namespace

namespace {

struct PointCase {
    double x, y;
    int32_t region;
};

void ExpectRegions(TENG_InsertionPage& page, std::initializer_list<PointCase> cases)
{
    for (const PointCase& k : cases) {
        int32_t r = -99;
        ASSERT_EQ(page.RegionAt(k.x, k.y, r), 1) << k.x << "," << k.y;
        EXPECT_EQ(r, k.region) << k.x << "," << k.y;
    }
}

// The net's border cells stand for everything beyond the page box: outlines
// wholly beyond it, and the far parts of a long one, are found from points
// out there.
TEST(TENG_InsertionTest, ObjectsPastThePageBoxAreFoundFromPointsBesideThem)
{
    TENG_InsertionPage page(1, 200, 200);
    page.InsertRect(250, 230, 285, 245);  // beyond the right and top edges
    page.Begin();
    page.Polygon({{150, 140}, {140, 150}, {390, 400}, {400, 390}});  // a band running out past the corner
    page.Insert();
    ExpectRegions(page, {{289, 239, 0}, {260, 240, 1}, {240, 260, 0}, {300, 300, 2}, {300, 320, 0}, {380, 380, 2}});
}

// The stretch of the last object's right edge between its corner and the
// diamond's top corner shows object 2 on its left; the crossings at its
// ring's closing point used to make a zero-length stretch reach round the
// whole ring and give it the diamond.
TEST(TENG_InsertionTest, CrossingsAtTheClosingPointChangeNoStretchBeyondThem)
{
    TENG_InsertionPage page(1, 250, 250);
    page.InsertRect(100, 80, 160, 140);
    page.InsertRect(120, 120, 160, 180);
    page.Begin();
    page.Polygon({{380.0 / 3, 150}, {140, 490.0 / 3}, {460.0 / 3, 150}, {140, 410.0 / 3}});
    page.Insert();
    page.InsertRect(100, 100, 120, 160);
    page.InsertRect(120, 140, 140, 180);
    ExpectRegions(page, {{151, 172, 2}, {145, 150, 3}, {135, 150, 5}, {110, 150, 4}, {150, 130, 2}});
}

// Where a newer outline runs along an older one, the older arc is merged
// and the newer one is the boundary: a ray meeting both is not ambiguous.
// A merged arc whose partner belongs to a wholly covered object still
// answers for it.
TEST(TENG_InsertionTest, RaysAlongMergedArcsAreDecided)
{
    {
        // Two frames on different separations: where both paint, each
        // separation shows its own.
        TENG_InsertionPage page(2, 250, 250);
        const std::vector<float> colour(2, 0.5f);
        page.Begin();
        page.Rect(80, 60, 140, 100);
        page.Polygon({{85, 65}, {135, 65}, {135, 95}, {85, 95}});
        page.Insert(colour, {1, 0});
        page.Begin();
        page.Rect(80, 80, 140, 100);
        page.Polygon({{85, 85}, {135, 85}, {135, 95}, {85, 95}});
        page.Insert(colour, {0, 1});
        const struct {
            double x, y;
            int32_t first, second;
        } cases[] = {{121.7, 95.8, 1, 2}, {126.7, 98.6, 1, 2}, {82, 90, 1, 2}, {82, 70, 1, 0}, {100, 90, 0, 0}};
        for (const auto& k : cases) {
            int32_t r = -99;
            ASSERT_EQ(page.RegionAt(k.x, k.y, r), 1) << k.x << "," << k.y;
            EXPECT_EQ(SeparationObject(page.c, r, 0), k.first) << k.x << "," << k.y;
            EXPECT_EQ(SeparationObject(page.c, r, 1), k.second) << k.x << "," << k.y;
        }
    }
    {
        TENG_InsertionPage page(4, 250, 250);
        const std::vector<float> colour(4, 0.5f);
        page.Begin();
        page.Rect(70, 155, 80, 200);
        page.Insert(colour, {0, 1, 0, 1});
        page.Begin();
        page.Rect(65, 145, 70, 200);  // abuts object 1 along x = 70
        page.Insert(colour, {0, 0, 1, 1});
        page.Begin();
        page.Polygon({{12, 8}, {8, 200}, {190, 230}, {230, 12}});  // covers object 2 on all it paints
        page.Insert(colour, {1, 0, 1, 1});
        int32_t r = -99;
        ASSERT_EQ(page.RegionAt(35, 168, r), 1);
        EXPECT_EQ(SeparationObject(page.c, r, 1), 0);
        EXPECT_EQ(SeparationObject(page.c, r, 0), 3);
        ASSERT_EQ(page.RegionAt(75, 168, r), 1);
        EXPECT_EQ(SeparationObject(page.c, r, 1), 1);
    }
}

} // namespace

namespace {

// Object 3's lower edge runs along object 1's upper edge, 0.027 above it and
// the other way round, from a cluster of crossings with the diamond's edge
// on. The walk along the two bridges the short pieces there and goes on to
// the far end: one live boundary remains, object 3 above and object 1
// below.
TEST(TENG_InsertionTest, MergeWalkAgainstTheOlderEdgePassesShortPiecesOfTheNewOne)
{
    TENG_InsertionPage page(1, 595, 842);
    page.Begin();
    page.Rect(478.30634095206665, 695.94455320014447, 568.14036563438708, 739.47403433186776);
    page.Insert();
    page.Begin();
    page.Polygon({{439.12989634166979, 781.65230381683136},
                  {488.33429518412697, 841},
                  {537.53869402658415, 781.65230381683136},
                  {488.33429518412697, 722.30460763366261}});
    page.Insert();
    page.Begin();
    page.Rect(501.90253472604809, 739.50120575622498, 594, 830.67583602844911);
    page.Insert();
    TENG_EngineContext& c = page.c;
    int live = 0;
    for (int32_t s = 0; s < c.subPathCount; ++s) {
        TENG_Ring ring(c, s);
        int32_t a = ring.FirstArc(false);
        for (int32_t k = 0; k < c.Spath(s).arcCount && a >= 0; ++k, a = ring.Successor(a)) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            const TENG_ArcRecord& next = c.arcTable.At(ring.Successor(a));
            const bool along = std::fabs(arc.point.y - 739.49) < 0.05 && std::fabs(next.point.y - 739.49) < 0.05 &&
                               std::min(arc.point.x, next.point.x) < 540 && std::max(arc.point.x, next.point.x) > 530;
            if (!along || !(arc.spec == 0 || arc.spec == 1) || arc.incl > 0)
                continue;
            ++live;
            const bool east = next.point.x > arc.point.x;  // the inside is on the right
            EXPECT_EQ(east ? arc.left : arc.right, 3) << "above, arc " << a;
            EXPECT_EQ(east ? arc.right : arc.left, 1) << "below, arc " << a;
        }
    }
    EXPECT_EQ(live, 1);
}

} // namespace

namespace {

// Object 3's lower edge runs along both older outlines and passes the point
// where the frame's corner and object 2's corner meet: the crossings there
// are put in ring order without running round the ring, and each side of
// the edges shows what lies there.
TEST(TENG_InsertionTest, TouchingPairsAtOnePointAreOrderedWithoutRunningRound)
{
    TENG_InsertionPage page(4, 250, 250);
    const std::vector<float> colour(4, 0.5f);
    VX_LogCapture log;
    page.Begin();
    page.Rect(40, 100, 100, 140);
    page.Polygon({{45, 105}, {95, 105}, {95, 135}, {45, 135}});
    page.Insert(colour, {0, 1, 1, 1});
    page.Begin();
    page.Rect(40, 60, 60, 100);
    page.Insert(colour, {1, 1, 1, 1});
    page.Begin();
    page.Rect(20, 100, 60, 140);
    page.Insert(colour, {1, 1, 1, 1});
    EXPECT_EQ(log.Texts().size(), 0u) << (log.Texts().empty() ? "" : log.Texts()[0]);
    const struct {
        double x, y;
        int32_t first, second;
    } cases[] = {{30, 120, 3, 3}, {50, 80, 2, 2}, {80, 102, 0, 1}, {80, 120, 0, 0}, {50, 101, 3, 3}, {39, 99, 0, 0}};
    for (const auto& k : cases) {
        int32_t r = -99;
        ASSERT_EQ(page.RegionAt(k.x, k.y, r), 1) << k.x << "," << k.y;
        EXPECT_EQ(SeparationObject(page.c, r, 0), k.first) << k.x << "," << k.y;
        EXPECT_EQ(SeparationObject(page.c, r, 1), k.second) << k.x << "," << k.y;
    }
}

} // namespace

namespace {

// Object 2's lower edge lies 0.0054 below object 1's upper edge, over part
// of it: the walk along the two ends at the touching pair's far point,
// though the two outlines' points there differ by that much, and never
// goes on round the rings handing object 1's regions to object 2's
// outline.
TEST(TENG_InsertionTest, MergeWalkEndsAtThePairsFarPointWithinTheTolerance)
{
    TENG_InsertionPage page(1, 595, 842);
    page.InsertRect(217.97372561858822, 716.41612286979068, 293.13508730047806, 745.78534127205899);
    page.InsertRect(256.76497316501809, 745.77992952615591, 299.89851662316494, 841);
    ExpectRegions(page, {{280, 800, 2}, {297, 760, 2}, {250, 730, 1}, {290, 740, 1}, {298, 742, 0}, {240, 760, 0}});
    // Object 2's outline keeps object 2 on its right and shows paper or
    // object 1 on its left, never the other way round.
    TENG_EngineContext& c = page.c;
    const TENG_SpathRecord& s = c.Spath(1);
    int32_t a = s.firstArc;
    for (int32_t k = 0; k < s.arcCount && a >= 0; ++k, a = c.arcTable.At(a).next) {
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        if (arc.spec == 0 || arc.spec == 1) {
            EXPECT_EQ(arc.right, 2) << "arc " << a;
            EXPECT_NE(arc.left, 2) << "arc " << a;
        }
    }
}

} // namespace

namespace {

// A path wound the other way fills the same area under the non-zero rule:
// points inside an older object it crosses or touches keep naming the
// older object, and points inside the new one name it. The rings enter
// the map directly (no clip), as direct insertions and fuzzed rings do.
TEST(TENG_InsertionOracleTest, PathsWoundEitherWayPaintTheSameArea)
{
    auto box = [](double x0, double y0, double x1, double y1) {
        return std::vector<TENG_Point>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    };
    auto reversed = [](std::vector<TENG_Point> p) { return std::vector<TENG_Point>(p.rbegin(), p.rend()); };
    const Shape older{box(199.992815, 80.000194, 250.0, 140.005486)};
    Shape outlineAndHoleReversed;
    outlineAndHoleReversed.outer = reversed(box(230, 60, 290, 120));
    outlineAndHoleReversed.hole = reversed(box(240, 70, 280, 110));  // entered reversed again: clockwise
    // Each case: the shapes after the older rectangle, and the object each
    // one belongs to (shapes of one object enter together).
    const struct {
        const char* name;
        std::vector<Shape> shapes;
        std::vector<int32_t> objects;
    } cases[] = {
        // A jittered rectangle whose width came out negative (x1 < x0).
        {"reversed, touching the older edge", {Shape{box(260, 59.989686, 250, 104.974149)}}, {2}},
        {"reversed, crossing", {Shape{box(260, 59.989686, 240, 104.974149)}}, {2}},
        {"reversed, crossing into the middle", {Shape{box(240, 59.989686, 230, 104.974149)}}, {2}},
        {"clockwise, crossing", {Shape{box(230, 59.989686, 240, 104.974149)}}, {2}},
        {"reversed, apart", {Shape{box(270, 59.989686, 260, 104.974149)}}, {2}},
        {"reversed, inside", {Shape{box(230, 100, 210, 120)}}, {2}},
        {"reversed, covering", {Shape{box(290, 50, 190, 150)}}, {2}},
        {"outline and hole both reversed", {outlineAndHoleReversed}, {2}},
        {"two rings of one object wound apart", {Shape{box(205, 85, 215, 95)}, Shape{reversed(box(225, 85, 245, 130))}},
         {2, 2}},
        {"reversed, in the notch of the object's own L and inside its box",
         {Shape{{{255, 45}, {255, 155}, {295, 155}, {295, 100}, {275, 100}, {275, 45}}},
          Shape{reversed(box(280, 55, 290, 90))}},
         {2, 2}},
        {"reversed under a later reversed one",
         {Shape{box(260, 59.989686, 240, 104.974149)}, Shape{box(245, 70, 220, 90)}}, {2, 3}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GeneratedPage g;
        g.rings.push_back(older);
        g.rings.insert(g.rings.end(), k.shapes.begin(), k.shapes.end());
        std::vector<int32_t> objectOf{1};  // per ring of g
        objectOf.insert(objectOf.end(), k.objects.begin(), k.objects.end());
        TENG_InsertionPage page(1, 300, 300);
        for (std::size_t i = 0; i < g.rings.size();) {
            page.Begin();
            const int32_t object = objectOf[i];
            for (; i < g.rings.size() && objectOf[i] == object; ++i)
                AddShape(page, g.rings[i]);
            page.Insert();
        }
        const GeosPaintOracle oracle(g);
        int checked = 0;
        for (double x = 181; x < 300; x += 2)
            for (double y = 41; y < 160; y += 2) {
                if (!oracle.Clear(x, y, 0.2))
                    continue;
                int32_t region = -99;
                ASSERT_EQ(page.RegionAt(x, y, region), 1) << x << "," << y;
                const int32_t top = oracle.Topmost(x, y, g, 0);
                EXPECT_EQ(region, top > 0 ? objectOf[static_cast<std::size_t>(top - 1)] : 0) << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, 3000);
    }
}

} // namespace
