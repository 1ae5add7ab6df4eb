// The boolean operation against GEOS: random sets of polygons with curves,
// holes and shared edges, united, intersected and subtracted by the engine
// and by GEOS on finely sampled copies. The results must agree in area and
// at random points away from the boundaries; the engine's contours must run
// clockwise around their inside (every inside point has winding -1, every
// outside point 0); and a second run must give the same bytes.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG_BooleanTestSupport.h"

using namespace teng_bool_test;

namespace {

struct RandomShape {
    std::vector<Vertex> outer;
    std::vector<Vertex> hole;  // empty or a counter-clockwise ring inside outer
};

// A star-shaped outline around (cx, cy), clockwise, some edges curved.
std::vector<Vertex> StarOutline(std::mt19937& rng, double cx, double cy, double r, bool curves)
{
    std::uniform_int_distribution<int> count(4, 9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    std::vector<Vertex> v;
    for (int i = 0; i < n; ++i) {
        // Clockwise: decreasing angle.
        const double a = -2 * M_PI * (i + 0.2 * unit(rng)) / n;
        const double rr = r * (0.5 + 0.5 * unit(rng));
        v.push_back(Vertex{cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    if (curves) {
        for (int i = 0; i < n; ++i) {
            if (unit(rng) >= 0.2)
                continue;
            const Vertex& a = v[static_cast<size_t>((i + n - 1) % n)];
            Vertex& b = v[static_cast<size_t>(i)];
            // Control points bulging a little off the chord.
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double bulge = (unit(rng) - 0.5) * 0.4;
            b.curve = true;
            b.c1 = {a.x + dx / 3 - dy * bulge, a.y + dy / 3 + dx * bulge};
            b.c2 = {a.x + 2 * dx / 3 - dy * bulge, a.y + 2 * dy / 3 + dx * bulge};
        }
    }
    return v;
}

std::vector<RandomShape> RandomShapes(std::mt19937& rng, int count)
{
    std::uniform_real_distribution<double> pos(0.0, 60.0), rad(8.0, 25.0), unit(0.0, 1.0);
    std::vector<RandomShape> shapes;
    for (int k = 0; k < count; ++k) {
        RandomShape s;
        const double u = unit(rng);
        if (u < 0.15 && !shapes.empty()) {
            // A rectangle sharing an edge with the previous rectangle-like box.
            const double x0 = std::floor(pos(rng)), y0 = std::floor(pos(rng));
            const double w = std::floor(rad(rng)), h = std::floor(rad(rng));
            s.outer = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
            RandomShape t;
            t.outer = {{x0 + w, y0}, {x0 + w, y0 + h}, {x0 + 2 * w, y0 + h}, {x0 + 2 * w, y0}};
            shapes.push_back(t);
        } else {
            const double cx = pos(rng), cy = pos(rng), r = rad(rng);
            s.outer = StarOutline(rng, cx, cy, r, true);
            if (unit(rng) < 0.25) {
                // A hole well inside the star's inner radius.
                const double hr = r * 0.3;
                s.hole = {{cx - hr, cy - hr}, {cx + hr, cy - hr}, {cx + hr, cy + hr}, {cx - hr, cy + hr}};
            }
        }
        shapes.push_back(s);
    }
    return shapes;
}

// Sampled ring of a test outline (curves by the Bernstein form).
std::vector<TENG_Point> SampledRing(const std::vector<Vertex>& v, int samples = 64)
{
    std::vector<TENG_Point> pts;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        if (!b.curve) {
            pts.push_back({a.x, a.y});
            continue;
        }
        const TENG_CurveRec c{{{a.x, a.y}, b.c1, b.c2, {b.x, b.y}}};
        for (int k = 0; k < samples; ++k)
            pts.push_back(BezierPoint(c, static_cast<double>(k) / samples));
    }
    return pts;
}

class Geos {
public:
    Geos() : m_ctx(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(m_ctx); }
    GEOSContextHandle_t ctx() const { return m_ctx; }
    GEOSGeometry* Ring(const std::vector<TENG_Point>& r) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_ctx, static_cast<unsigned>(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(m_ctx, seq, static_cast<unsigned>(i), r[i % r.size()].x, r[i % r.size()].y);
        return GEOSGeom_createLinearRing_r(m_ctx, seq);
    }
    GEOSGeometry* Shape(const RandomShape& s) const
    {
        GEOSGeometry* holes[1];
        unsigned nh = 0;
        if (!s.hole.empty())
            holes[nh++] = Ring(SampledRing(s.hole));
        GEOSGeometry* p = GEOSGeom_createPolygon_r(m_ctx, Ring(SampledRing(s.outer)), holes, nh);
        GEOSGeometry* fixed = GEOSMakeValid_r(m_ctx, p);
        GEOSGeom_destroy_r(m_ctx, p);
        return fixed;
    }
    GEOSGeometry* Union(const std::vector<RandomShape>& shapes, size_t from, size_t to) const
    {
        std::vector<GEOSGeometry*> parts;
        for (size_t i = from; i < to; ++i)
            parts.push_back(Shape(shapes[i]));
        GEOSGeometry* coll = GEOSGeom_createCollection_r(m_ctx, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                         static_cast<unsigned>(parts.size()));
        GEOSGeometry* u = GEOSUnaryUnion_r(m_ctx, coll);
        GEOSGeom_destroy_r(m_ctx, coll);
        return u;
    }
    double Area(const GEOSGeometry* g) const
    {
        double a = 0;
        GEOSArea_r(m_ctx, g, &a);
        return a;
    }

private:
    GEOSContextHandle_t m_ctx;
};

void AddShape(TENG_PathSet& ps, const RandomShape& s)
{
    AddOutline(ps, s.outer);
    if (!s.hole.empty())
        AddOutline(ps, s.hole);
}

// Winding number of a point around the sampled output contours.
int WindingAt(const std::vector<std::vector<TENG_Point>>& rings, double x, double y)
{
    int w = 0;
    for (const auto& r : rings) {
        for (size_t i = 0; i < r.size(); ++i) {
            const TENG_Point& a = r[i];
            const TENG_Point& b = r[(i + 1) % r.size()];
            if (a.y <= y) {
                if (b.y > y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0)
                    ++w;
            } else if (b.y <= y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) {
                --w;
            }
        }
    }
    return w;
}

std::string Bytes(const TENG_PathSet& out)
{
    std::string b;
    b.append(reinterpret_cast<const char*>(out.subPaths.storage),
             static_cast<size_t>(out.subPaths.count) * static_cast<size_t>(out.subPaths.recordSize));
    b.append(reinterpret_cast<const char*>(out.segments.storage),
             static_cast<size_t>(out.segments.count) * sizeof(TENG_Segment));
    b.append(reinterpret_cast<const char*>(out.lines.storage), static_cast<size_t>(out.lines.count) * sizeof(TENG_LineRec));
    b.append(reinterpret_cast<const char*>(out.curves.storage),
             static_cast<size_t>(out.curves.count) * sizeof(TENG_CurveRec));
    return b;
}

enum class Op { Union, Intersection, Difference };

// One random set through one operation; false with a message on disagreement.
bool CheckOneSet(const Geos& geos, uint32_t seed, Op op, std::string& why)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> count(1, 4);
    const std::vector<RandomShape> a = RandomShapes(rng, count(rng));
    const std::vector<RandomShape> b = op == Op::Union ? std::vector<RandomShape>{} : RandomShapes(rng, count(rng));
    std::string bytes[2];
    std::vector<std::vector<TENG_Point>> rings;
    for (int run = 0; run < 2; ++run) {
        TENG_PlanarAnalysisState::Reset();
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        for (const RandomShape& s : a)
            AddShape(ps, s);
        int32_t rule1 = 1, rule2 = 1;
        if (op != Op::Union) {
            ps.groupSplit = ps.subPathCount;
            for (const RandomShape& s : b)
                AddShape(ps, s);
            rule2 = op == Op::Intersection ? 1 : 3;
        }
        if (simplify_path(ps, out, 1, 1, rule1, rule2, 1, nullptr) != 1) {
            why = "simplify_path failed";
            return false;
        }
        bytes[run] = Bytes(out);
        if (run == 0) {
            for (int32_t s = 0; s < out.subPathCount; ++s)
                rings.push_back(Ring(out, s));
        }
    }
    if (bytes[0] != bytes[1]) {
        why = "two runs differ";
        return false;
    }
    GEOSGeometry* ga = geos.Union(a, 0, a.size());
    GEOSGeometry* expect = ga;
    if (op != Op::Union) {
        GEOSGeometry* gb = geos.Union(b, 0, b.size());
        expect = op == Op::Intersection ? GEOSIntersection_r(geos.ctx(), ga, gb) : GEOSDifference_r(geos.ctx(), ga, gb);
        GEOSGeom_destroy_r(geos.ctx(), ga);
        GEOSGeom_destroy_r(geos.ctx(), gb);
    }
    double area = 0, perimeter = 0;
    for (const auto& r : rings) {
        area -= RingArea(r);
        for (size_t i = 0; i < r.size(); ++i)
            perimeter += std::hypot(r[(i + 1) % r.size()].x - r[i].x, r[(i + 1) % r.size()].y - r[i].y);
    }
    const double want = geos.Area(expect);
    bool ok = true;
    char buf[200];
    // Crossings lie on the chords of flat curve pieces, at most pardlim off
    // the curve: the area may differ by that much along the boundary.
    if (std::fabs(area - want) > 0.01 + 2e-3 * want + 0.03 * perimeter) {
        std::snprintf(buf, sizeof buf, "area %.6f, GEOS %.6f", area, want);
        why = buf;
        ok = false;
    }
    // Points away from the boundary.
    GEOSGeometry* boundary = GEOSBoundary_r(geos.ctx(), expect);
    const GEOSPreparedGeometry* prep = GEOSPrepare_r(geos.ctx(), expect);
    std::uniform_real_distribution<double> coord(-30.0, 100.0);
    for (int k = 0; k < 200 && ok; ++k) {
        const double x = coord(rng), y = coord(rng);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.ctx(), 1, 2);
        GEOSCoordSeq_setXY_r(geos.ctx(), seq, 0, x, y);
        GEOSGeometry* pt = GEOSGeom_createPoint_r(geos.ctx(), seq);
        double d = 0;
        GEOSDistance_r(geos.ctx(), pt, boundary, &d);
        if (d > 0.1) {
            const bool in = GEOSPreparedContains_r(geos.ctx(), prep, pt) == 1;
            const int w = WindingAt(rings, x, y);
            if (w != 0 && w != -1) {
                std::snprintf(buf, sizeof buf, "winding %d at (%.3f, %.3f)", w, x, y);
                why = buf;
                ok = false;
            } else if ((w == -1) != in) {
                std::snprintf(buf, sizeof buf, "(%.3f, %.3f) inside %d, GEOS %d", x, y, w == -1, in);
                why = buf;
                ok = false;
            }
        }
        GEOSGeom_destroy_r(geos.ctx(), pt);
    }
    GEOSPreparedGeom_destroy_r(geos.ctx(), prep);
    GEOSGeom_destroy_r(geos.ctx(), boundary);
    GEOSGeom_destroy_r(geos.ctx(), expect);
    return ok;
}

int RandomSetCount()
{
    if (const char* env = std::getenv("TENG_BOOLEAN_ORACLE_SETS"))
        return std::atoi(env);
    return 300;
}

TEST(TENG_BooleanOracleTest, RandomSetsAgreeWithGeos)
{
    Geos geos;
    const int sets = RandomSetCount();
    const char* firstEnv = std::getenv("TENG_BOOLEAN_ORACLE_FIRST");
    const int first = firstEnv ? std::atoi(firstEnv) : 0;
    int failures = 0;
    for (int i = first; i < first + sets && failures < 5; ++i) {
        for (const Op op : {Op::Union, Op::Intersection, Op::Difference}) {
            std::string why;
            const uint32_t seed = static_cast<uint32_t>(1000 + i);
            if (!CheckOneSet(geos, seed, op, why)) {
                ADD_FAILURE() << "seed " << seed << " op " << static_cast<int>(op) << ": " << why;
                ++failures;
            }
        }
    }
}

}  // namespace
