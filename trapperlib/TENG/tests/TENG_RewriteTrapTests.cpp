#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TENG/trapgen/TENG_RewriteTrap.h"
#include "TENG/trapgen/TENG_WriteTrap.h"
#include "TENG_TrapOutputTestSupport.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Subpaths.h"

namespace {

struct Rect {
    double x0, y0, x1, y1;
};

// Areas worked out by GEOS: the non-zero filled area of a path of straight
// subpaths (each ring made valid, all united), and unions and differences
// of rectangles.
class GeosArea {
public:
    GeosArea() : m_ctx(GEOS_init_r()) {}
    ~GeosArea() { GEOS_finish_r(m_ctx); }
    GeosArea(const GeosArea&) = delete;
    GeosArea& operator=(const GeosArea&) = delete;

    double OfPath(const GRPH_Path& path)
    {
        std::vector<GEOSGeometry*> parts;
        for (const VX_Subpath& s : VX_SplitSubpaths(path)) {
            if (s.points.size() < 3)
                continue;
            std::vector<GRPH_Point> ring = s.points;
            ring.push_back(ring.front());
            parts.push_back(Polygon(ring));
        }
        return Area(Union(parts));
    }
    // (union of `in`) minus (union of `out`).
    double OfRects(const std::vector<Rect>& in, const std::vector<Rect>& out = {})
    {
        GEOSGeometry* a = Union(Polygons(in));
        if (!out.empty()) {
            GEOSGeometry* b = Union(Polygons(out));
            GEOSGeometry* d = GEOSDifference_r(m_ctx, a, b);
            GEOSGeom_destroy_r(m_ctx, a);
            GEOSGeom_destroy_r(m_ctx, b);
            a = d;
        }
        return Area(a);
    }

private:
    GEOSGeometry* Polygon(const std::vector<GRPH_Point>& ring)
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_ctx, static_cast<unsigned>(ring.size()), 2);
        for (std::size_t i = 0; i < ring.size(); ++i)
            GEOSCoordSeq_setXY_r(m_ctx, seq, static_cast<unsigned>(i), ring[i].x, ring[i].y);
        GEOSGeometry* p = GEOSGeom_createPolygon_r(m_ctx, GEOSGeom_createLinearRing_r(m_ctx, seq), nullptr, 0);
        GEOSGeometry* valid = GEOSMakeValid_r(m_ctx, p);
        GEOSGeom_destroy_r(m_ctx, p);
        return valid;
    }
    std::vector<GEOSGeometry*> Polygons(const std::vector<Rect>& rects)
    {
        std::vector<GEOSGeometry*> out;
        for (const Rect& r : rects)
            out.push_back(Polygon({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}}));
        return out;
    }
    GEOSGeometry* Union(std::vector<GEOSGeometry*> parts)
    {
        GEOSGeometry* all = GEOSGeom_createCollection_r(m_ctx, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                        static_cast<unsigned>(parts.size()));
        GEOSGeometry* u = GEOSUnaryUnion_r(m_ctx, all);
        GEOSGeom_destroy_r(m_ctx, all);
        return u;
    }
    double Area(GEOSGeometry* g)
    {
        double a = 0.0;
        GEOSArea_r(m_ctx, g, &a);
        GEOSGeom_destroy_r(m_ctx, g);
        return a;
    }
    GEOSContextHandle_t m_ctx;
};

CPDF_Path RectPath(const Rect& r)
{
    return TENG_RectPath(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

// Yellow square 1, cyan square 2 over its upper right corner, magenta 3
// apart (the page's last object).
class Rewrite {
public:
    Rewrite()
    {
        EXPECT_TRUE(page.Build(TENG_TrapTestRect(1, "0 0 1 0 k", 20, 20, 100, 100) +
                               TENG_TrapTestRect(2, "1 0 0 0 k", 60, 60, 100, 100) +
                               TENG_TrapTestRect(3, "0 1 0 0 k", 170, 10, 20, 20)));
        TENG_ResetTrapOutputState();
        record.Set(TPDF_BoundaryID({2}, {1}), 0, 0.5, 0.5, 0, 0, 4.0, 0, 0, 0, 0,
                   {{0.0, 0, 0}, {0.0, 0, 0}, {1.0, 1, 0}, {0.0, 0, 0}}, 2);
    }
    // A trap element of the record: the rectangle filled, marked.
    CPDE_Element Element(const Rect& r, int32_t paint = 22)
    {
        CPDE_Element e = CPDE_Element::MakePath(paint, -1, RectPath(r), CPDF_GraphicsState(), CPDF_MarkList(),
                                                CPDF_ResourcesDict());
        TPDF_MakeTrapMark(record, e);
        return e;
    }
    // Runs one rewrite inside an increment of the trap-ID set; the number
    // of boundaries it registered.
    int32_t Run(bool add, const CPDF_Path* shape, const std::vector<CPDE_Element>& elements, bool& result,
                const GRPH_Matrix& matrix = GRPH_Matrix(1, 0, 0, 1, 0, 0))
    {
        rewriter = page.Rewriter();
        page.c().trapIds.start_incr();
        result = TENG_RewriteTrap(page.c(), add, shape, matrix, record, elements, *rewriter);
        return page.c().trapIds.end_incr();
    }

    TENG_TrapTestPage page;
    TPDF_TrapMark record;
    std::unique_ptr<CPDE_ContentRewriter> rewriter;
};

// An L-shaped trap inside the yellow square along the cyan corner, made of
// three overlapping elements.
const std::vector<Rect> kTrapPieces{{60, 59.5, 120, 60}, {119.5, 59.5, 120, 120}, {60, 119.5, 120, 120}};

} // namespace

// The trap's elements are united into one area, the drawn shape added or
// cut, and the result written as one trap element after the page's last
// object, marked as edited, painted with the record's colour and registered.
TEST(TENG_RewriteTrap, EditsUniteTheElementsAndAddOrCutTheShape)
{
    struct Case {
        const char* what;
        bool add;
        std::vector<Rect> shape;  // none: no edited path
        std::vector<Rect> in, out;
        std::size_t subPaths;
    } cases[] = {
        {"no shape", true, {}, kTrapPieces, {}, 1},
        {"shape apart from the trap", true, {{140, 10, 150, 20}}, {kTrapPieces[0], kTrapPieces[1], kTrapPieces[2], {140, 10, 150, 20}}, {}, 2},
        {"shape over the trap", true, {{100, 50, 130, 70}}, {kTrapPieces[0], kTrapPieces[1], kTrapPieces[2], {100, 50, 130, 70}}, {}, 1},
        {"cut", false, {{50, 50, 90, 70}}, kTrapPieces, {{50, 50, 90, 70}}, 1},
        {"cut in two", false, {{118, 80, 125, 90}}, kTrapPieces, {{118, 80, 125, 90}}, 2},
    };
    GeosArea geos;
    for (const Case& k : cases) {
        Rewrite r;
        std::vector<CPDE_Element> elements;
        for (const Rect& piece : kTrapPieces)
            elements.push_back(r.Element(piece));
        CPDF_Path shape;
        for (const Rect& s : k.shape)
            shape.AppendPath(RectPath(s));
        bool ok = false;
        EXPECT_EQ(r.Run(k.add, k.shape.empty() ? nullptr : &shape, elements, ok), 1) << k.what;
        ASSERT_TRUE(ok) << k.what;
        const std::vector<CPDE_Element> written = r.page.Output(*r.rewriter);
        ASSERT_EQ(written.size(), 1u) << k.what;
        const CPDF_Path path = written[0].GetPathElement().GetPath();
        EXPECT_NEAR(geos.OfPath(path), geos.OfRects(k.in, k.out), 1e-3) << k.what;
        EXPECT_EQ(VX_SplitSubpaths(path).size(), k.subPaths) << k.what;
        const TPDF_TrapMark mark = TPDF_GetElementTrapMark(written[0]);
        EXPECT_EQ(mark.m_Edited, 1) << k.what;
        EXPECT_EQ(mark.m_OwnerID, 3) << k.what;
        EXPECT_TRUE(mark.m_Boundary == r.record.m_Boundary) << k.what;
        const CPDF_GraphicsState& gs = written[0].GetGraphicsState();
        EXPECT_NEAR(gs.GetFillColor().GetComponent(2), 1.0, 1e-6) << k.what;
    }
}

// What cannot be rewritten writes nothing and registers nothing.
// A recorded colour that repeats the ink of the region the trap lies in
// (cyan over the cyan square) is written with the inks it adds alone; the
// mark keeps the whole colour. The same either way round the boundary.
TEST(TENG_RewriteTrap, TheTrapPaintsOnlyWhatItsRegionLacks)
{
    struct Case {
        const char* what;
        std::vector<int32_t> side1, side2;
        int32_t direction;  // 0: in side 1, 1: in side 2
    } cases[] = {
        {"cyan first, in side 1", {2}, {1}, 0},
        {"yellow first, in side 2", {1}, {2}, 1},
    };
    for (const Case& k : cases) {
        Rewrite r;
        r.record.Set(TPDF_BoundaryID(k.side1, k.side2), 0, 0.5, 0.5, 0, 0, 4.0, 0, 0, k.direction, 0,
                     {{1.0, 1, 0}, {0.0, 0, 0}, {1.0, 1, 0}, {0.0, 0, 0}}, 2);
        // A band inside the cyan square along its bottom edge.
        const std::vector<CPDE_Element> elements = {r.Element({60, 60, 120, 60.5})};
        bool ok = false;
        r.Run(true, nullptr, elements, ok);
        ASSERT_TRUE(ok) << k.what;
        const std::vector<CPDE_Element> written = r.page.Output(*r.rewriter);
        ASSERT_EQ(written.size(), 1u) << k.what;
        const CPDF_GraphicsState& gs = written[0].GetGraphicsState();
        EXPECT_TRUE(gs.GetFillOverprint()) << k.what;
        EXPECT_NEAR(gs.GetFillColor().GetComponent(0), 0.0, 1e-6) << k.what;
        EXPECT_NEAR(gs.GetFillColor().GetComponent(2), 1.0, 1e-6) << k.what;
        const TPDF_TintList colors = TPDF_GetElementTrapMark(written[0]).GetColors();
        ASSERT_EQ(colors.size(), 4u) << k.what;
        EXPECT_NEAR(colors[0].m_Tint, 1.0, 1e-6) << k.what;
        EXPECT_EQ(colors[0].m_Flags & 1, 1) << k.what;
    }
}

TEST(TENG_RewriteTrap, FailuresWriteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        bool elements;
        int32_t paint;             // of the trap's element
        TPDF_BoundaryID boundary;  // empty: the record's own
        bool badShape;
        GRPH_Matrix matrix;
        std::vector<TPDF_TintRecord> colours;  // empty: the record's own
    } cases[] = {
        {"no elements", false, 22, {}, false, GRPH_Matrix(1, 0, 0, 1, 0, 0), {}},
        {"stroked element", true, 1, {}, false, GRPH_Matrix(1, 0, 0, 1, 0, 0), {}},
        {"objects deleted", true, 22, TPDF_BoundaryID({42}, {1}), false, GRPH_Matrix(1, 0, 0, 1, 0, 0), {}},
        {"shape point not a number", true, 22, {}, true, GRPH_Matrix(1, 0, 0, 1, 0, 0), {}},
        {"matrix not finite", true, 22, {}, false, GRPH_Matrix(nan, 0, 0, 1, 0, 0), {}},
        {"paints nothing", true, 22, {}, false, GRPH_Matrix(1, 0, 0, 1, 0, 0), {{0.0, 0, 0}, {0.0, 0, 0}, {0.0, 0, 0}, {0.0, 0, 0}}},
    };
    for (const Case& k : cases) {
        Rewrite r;
        if (!k.boundary.IsEmpty())
            r.record.m_Boundary = k.boundary;
        if (!k.colours.empty())
            r.record.m_Colors = k.colours;
        std::vector<CPDE_Element> elements;
        if (k.elements)
            elements.push_back(r.Element(kTrapPieces[0], k.paint));
        CPDF_Path shape = RectPath({100, 50, 130, 70});
        if (k.badShape)
            shape.SetPoint(1, GRPH_Point(nan, 3));
        bool ok = true;
        VX_LogCapture log;  // the element reader reports what it refuses
        EXPECT_EQ(r.Run(true, &shape, elements, ok, k.matrix), 0) << k.what;
        EXPECT_FALSE(ok) << k.what;
        EXPECT_TRUE(r.page.Output(*r.rewriter).empty()) << k.what;
    }
}
