// The editor's selection and boundary queries on hand-built pages: objects at
// a point and in a box, selection marks and their wrap, outlines, visible
// bounds through the contour tracer's entry, the boundaries of objects, and
// boundaries by rectangle and by point. Rectangles that are inverted, huge
// or not numbers touch nothing outside the grid.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <limits>
#include <map>
#include <random>

#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/core/TENG_BoundaryQueries.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG_RegionTestSupport.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Ids = std::vector<int32_t>;
using Boundaries = std::vector<TPDF_BoundaryID>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class TENG_SelectionTest : public ::testing::Test {
protected:
    TENG_SelectionTest() : page(3) {}
    ~TENG_SelectionTest() override { TENG_EngineServices::ResetForTests(); }

    // An object with one rectangle spath, registered in the grid's lists.
    int32_t Add(int32_t id, int32_t order, double x0, double y0, double x1, double y1, std::vector<float> colour,
                int32_t flags = 0)
    {
        const int32_t o = page.Object(id, order, flags, colour);
        const int32_t s = page.Rect(o, x0, y0, x1, y1, o);
        page.c.grid.AddItemAt(s, x0, y0);
        TENG_GVec scratch;
        scratch.Init(static_cast<int32_t>(sizeof(TENG_CellId)), 16, 1, 0);
        const TENG_SubPath& sp = page.c.SubPath(s);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            page.c.Segment(sp.firstSeg + k).owner = s;
            page.c.grid.AddSegment(page.c, sp.firstSeg + k, 0.03, scratch);
        }
        return o;
    }
    void Index() { genid2index(page.c); }
    static std::vector<int32_t> Ops(const GRPH_Path& p)
    {
        return std::vector<int32_t>(p.GetOperators(), p.GetOperators() + p.GetOperatorCount());
    }

    TENG_RegionPage page;
};

const std::vector<float> kCyan = {0.5f, 0.0f, 0.0f};

TEST_F(TENG_SelectionTest, SelectAtPointReportsRepresentativesInDescendingIds)
{
    Add(3, 1, 10, 10, 100, 100, kCyan);
    Add(12, 2, 40, 40, 120, 120, kCyan);
    Add(7, 3, 0, 0, 60, 60, kCyan);
    Add(9, 4, 150, 150, 160, 160, kCyan);
    Index();
    Ids ids;
    TENG_SelectAtPoint(page.c, 50, 50, ids);
    EXPECT_EQ(ids, (Ids{12, 7, 3}));
    ids.clear();
    TENG_SelectAtPoint(page.c, kNaN, 50, ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(TENG_SelectionTest, SelectionStampWrapsAndClearsStaleMarks)
{
    const int32_t o = Add(5, 1, 10, 10, 50, 50, kCyan);
    Index();
    page.c.visitStamp = 65534;
    Ids ids;
    {
        VX_LogCapture log;
        TENG_SelectAtPoint(page.c, 20, 20, ids);
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(page.c.Object(o).marker, 65535);
    EXPECT_EQ(ids, (Ids{5}));

    // The object carries mark 1 from an earlier lap: the wrap must not hide it.
    page.c.Object(o).marker = 1;
    ids.clear();
    VX_LogCapture log;
    TENG_SelectAtPoint(page.c, 20, 20, ids);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, L"TOO MANY SELECTIONS");
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
    EXPECT_EQ(page.c.visitStamp, 1);
    EXPECT_EQ(ids, (Ids{5}));
}

TEST_F(TENG_SelectionTest, ObjectsInBoxNeedTheWholeBoxAndTouchOnlyGridCells)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    Add(2, 2, 20, 20, 80, 80, kCyan);
    Add(3, 3, 60, 60, 70, 70, kCyan, TENG_kFlagTransparentOnly);
    Index();
    struct Case {
        double r[4];
        bool keepAll;
        Ids found;
    } cases[] = {
        {{5, 5, 85, 85}, false, {1, 2}},
        {{5, 5, 85, 85}, true, {1, 2, 3}},
        {{5, 5, 79.99, 85}, true, {1, 3}},  // object 2 sticks out
        {{-kInf, -kInf, kInf, kInf}, false, {1, 2}},
        {{-1e300, -1e300, 1e300, 1e300}, true, {1, 2, 3}},
        {{85, 85, 5, 5}, true, {}},  // inverted
        {{kNaN, 5, 85, 85}, true, {}},
    };
    for (const Case& k : cases) {
        Ids ids;
        TENG_ObjectsInBox(page.c, k.r, k.keepAll, ids);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, k.found) << k.r[0] << " " << k.r[2];
    }
    const int32_t stamp = page.c.visitStamp;
    const double leftOfGrid[4] = {-500, 0, -400, 100};
    Ids ids;
    TENG_ObjectsInBox(page.c, leftOfGrid, true, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(page.c.visitStamp, stamp);

    ids.clear();
    const double all[4] = {0, 0, 200, 200};
    TENG_SelectInRect(page.c, all, ids);
    EXPECT_EQ(ids, (Ids{1, 2, 3}));
}

TEST_F(TENG_SelectionTest, ObjectsAtPointTopmostFirst)
{
    page.c.parameters.separationRecords[2].colorantType = 0;
    page.c.hasTransparentSeparation = 1;
    Add(21, 1, 10, 10, 100, 100, {0.5f, -1.0f, -1.0f}, TENG_kFlagSeparationPaint);
    Add(22, 3, 20, 20, 90, 90, {-1.0f, 0.4f, -1.0f}, TENG_kFlagSeparationPaint);
    Add(23, 2, 30, 30, 80, 80, {-1.0f, -1.0f, 0.3f}, TENG_kFlagSeparationPaint | TENG_kFlagTransparentOnly);
    Add(24, 4, 150, 150, 190, 190, kCyan);
    Index();
    Ids ids;
    TENG_ObjectsAtPoint(page.c, 50, 50, true, ids);
    EXPECT_EQ(ids, (Ids{22, 23, 21}));
    ids.clear();
    TENG_ObjectsAtPoint(page.c, 50, 50, false, ids);
    EXPECT_EQ(ids, (Ids{22, 21}));
    ids.clear();
    TENG_ObjectsAtPoint(page.c, 170, 170, false, ids);
    EXPECT_EQ(ids, (Ids{24}));
    ids.clear();
    TENG_ObjectsAtPoint(page.c, 130, 10, false, ids);  // empty page area
    EXPECT_TRUE(ids.empty());
}

TEST_F(TENG_SelectionTest, OutlinesOfObjects)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    Index();
    GRPH_Path path;
    EXPECT_FALSE(TENG_ObjectOutline(page.c, 99, path));
    EXPECT_TRUE(TENG_ObjectsOutline(page.c, {99, 1}, path));
    using Op = GRPH_PathOperator;
    EXPECT_EQ(Ops(path), (std::vector<int32_t>{Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo, Op::LineTo,
                                               Op::ClosePath}));
    EXPECT_EQ(path.GetPoint(0), GRPH_Point(10, 10));
    EXPECT_EQ(path.GetPoint(2), GRPH_Point(30, 30));

    // A ring of one line segment, not open: move, line, close.
    const int32_t o = page.Object(2, 2);
    page.Polygon(o, {{0, 0}, {5, 5}}, o);
    page.c.SubPath(page.c.subPaths.count - 1).segCount = 1;
    GRPH_Path one;
    TENG_AppendSubPath(page.c, page.c.subPaths.count - 1, one);
    EXPECT_EQ(Ops(one), (std::vector<int32_t>{Op::MoveTo, Op::LineTo, Op::ClosePath}));
}

// Contour tracer double: one square sub-path per trace, stamping the arc.
struct TracerDouble {
    static inline int calls = 0;
    static int Trace(int32_t key, TENG_EngineContext& c, TENG_PathSet& out, int32_t arc, int32_t)
    {
        ++calls;
        c.arcTable.At(arc).visitStamp = static_cast<uint16_t>(key);
        out.Clear();
        TENG_SubPath* sp = TENG_PathSet::BeginSubPath(out);
        (void)sp;
        return 1;
    }
};

TEST_F(TENG_SelectionTest, VisibleBoundsCornerCases)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    Index();
    GRPH_Path path;
    EXPECT_TRUE(TENG_VisibleBounds(page.c, {}, path));
    EXPECT_TRUE(path.IsEmpty());
    VX_LogCapture log;
    EXPECT_TRUE(TENG_VisibleBounds(page.c, {77}, path));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, L" TENG_VisBoundOfObjects: none of the requested objects exist ");

    // Without a tracer the border cannot be followed: the result says so.
    TENG_EngineServices::Instance().TENG_TraceVisibleOutline = nullptr;
    EXPECT_FALSE(TENG_VisibleBounds(page.c, {1}, path));
    TENG_EngineServices::Instance().TENG_TraceVisibleOutline = &TracerDouble::Trace;
    TracerDouble::calls = 0;
    EXPECT_TRUE(TENG_VisibleBounds(page.c, {1}, path));
    EXPECT_EQ(TracerDouble::calls, 1);  // one border arc, traced once
}

TEST_F(TENG_SelectionTest, BoundariesOfSelectedObjects)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    const int32_t bitmap = Add(2, 2, 50, 50, 70, 70, {0.2f, 0.2f, 0.2f}, TENG_kFlagComplexBitmap);
    Index();
    page.c.trapIds.start_incr();
    page.c.trapIds.add1(TPDF_BoundaryID({2}, {}), 1.0);
    page.c.trapIds.end_incr();
    Boundaries trapped, untrapped;
    {
        VX_LogCapture log;
        TENG_ObjectsHighlight(page.c, {}, trapped, &untrapped);
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_TRUE(trapped.empty() && untrapped.empty());
    TENG_ObjectsHighlight(page.c, {1, 2}, trapped, &untrapped);
    EXPECT_EQ(trapped, (Boundaries{TPDF_BoundaryID({2}, {})}));
    EXPECT_EQ(untrapped, (Boundaries{TPDF_BoundaryID({1}, {})}));  // object against the background

    trapped.clear();
    untrapped.clear();
    TENG_ComplexBitmapBoundaries(page.c, {1}, &trapped, &untrapped);
    EXPECT_TRUE(trapped.empty() && untrapped.empty());
    TENG_ComplexBitmapBoundaries(page.c, {2, 2}, &trapped, nullptr);
    EXPECT_EQ(trapped.size(), 2u);  // neither sorted nor made unique
    (void)bitmap;
}

TEST_F(TENG_SelectionTest, MarkedSetEdges)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    Add(2, 2, 20, 20, 40, 40, kCyan);
    Add(3, 3, 60, 60, 70, 70, kCyan);
    Index();
    page.c.Object(1).marker = 9;
    page.c.Object(2).marker = 9;
    EXPECT_TRUE(TENG_IsMarkedSetEdge(page.c, 1, 0, 9, 1));   // marked against background
    EXPECT_FALSE(TENG_IsMarkedSetEdge(page.c, 3, 0, 9, 1));  // neither side marked
    EXPECT_TRUE(TENG_IsMarkedSetEdge(page.c, 1, 2, 9, 1));   // two selected objects touch
    EXPECT_FALSE(TENG_IsMarkedSetEdge(page.c, 1, 1, 9, 1));
}

TEST_F(TENG_SelectionTest, BoundariesInRectangles)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    Add(2, 2, 100, 100, 140, 140, {0.0f, 0.7f, 0.0f});
    Index();
    page.c.trapIds.start_incr();
    page.c.trapIds.add1(TPDF_BoundaryID({2}, {}), 1.0);
    page.c.trapIds.end_incr();
    const TPDF_BoundaryID b1({1}, {}), b2({2}, {});
    struct Case {
        double r[4];
        bool untrappedList;
        bool result;
        Boundaries trapped, untrapped;
    } cases[] = {
        {{0, 0, 200, 200}, true, true, {b2}, {b1}},
        {{0, 0, 200, 200}, false, true, {b2}, {}},
        {{5, 20, 50, 22}, true, true, {}, {b1}},     // crosses with both ends outside
        {{15, 15, 25, 25}, true, false, {}, {}},     // inside the object, no edge
        {{160, 160, 190, 190}, true, false, {}, {}}, // covers no spath box
        {{50, 50, 0, 0}, true, false, {}, {}},       // inverted
        {{kNaN, 0, 200, 200}, true, false, {}, {}},
        {{-kInf, -kInf, kInf, kInf}, true, true, {b2}, {b1}},
    };
    for (const Case& k : cases) {
        Boundaries trapped, untrapped;
        const bool found = TENG_BoundariesInRect(page.c, k.r, trapped, k.untrappedList ? &untrapped : nullptr);
        EXPECT_EQ(found, k.result) << k.r[0] << " " << k.r[1];
        EXPECT_EQ(trapped, k.trapped) << k.r[0];
        EXPECT_EQ(untrapped, k.untrapped) << k.r[0];
    }
}

TEST_F(TENG_SelectionTest, BoundaryNearestToAPoint)
{
    Add(1, 1, 10, 10, 30, 30, kCyan);
    Add(2, 2, 100, 100, 140, 140, {0.0f, 0.7f, 0.0f});
    Index();
    const double page200[4] = {0, 0, 200, 200};
    Boundaries trapped, untrapped;
    EXPECT_TRUE(TENG_BoundaryNearestTo(page.c, 20, 29, page200, 5.0, trapped, &untrapped));
    EXPECT_TRUE(trapped.empty());
    EXPECT_EQ(untrapped, (Boundaries{TPDF_BoundaryID({1}, {})}));

    untrapped.clear();
    EXPECT_TRUE(TENG_BoundaryNearestTo(page.c, 20, 32, page200, 5.0, trapped, &untrapped));  // outside
    EXPECT_EQ(untrapped, (Boundaries{TPDF_BoundaryID({1}, {})}));

    untrapped.clear();
    EXPECT_FALSE(TENG_BoundaryNearestTo(page.c, 20, 29, page200, 5.0, trapped, nullptr));  // untrapped only

    VX_LogCapture log;
    EXPECT_FALSE(TENG_BoundaryNearestTo(page.c, 60, 60, page200, 0.0, trapped, &untrapped));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, L" TENG_BoundaryNearestTo: BAD BOX");
    EXPECT_TRUE(untrapped.empty());
}

// GEOS as the oracle of what shows at a point: for each separation the
// topmost rectangle that holds the point and paints it; the objects that show
// come topmost first. Points within 0.5 of an outline are left out.
TEST_F(TENG_SelectionTest, ObjectsAtPointAgreeWithGeosPaintOrder)
{
    GEOSContextHandle_t geos = GEOS_init_r();
    std::mt19937 random(71);
    std::uniform_real_distribution<double> coord(0.0, 180.0), extent(15.0, 90.0);
    struct Shape {
        int32_t id, order, separation;
        GEOSGeometry* polygon;
    };
    std::vector<Shape> shapes;
    for (int32_t i = 0; i < 12; ++i) {
        const double x0 = coord(random), y0 = coord(random);
        const double x1 = std::min(199.0, x0 + extent(random)), y1 = std::min(199.0, y0 + extent(random));
        std::vector<float> colour = {-1.0f, -1.0f, -1.0f};
        colour[static_cast<std::size_t>(i % 3)] = 0.3f + 0.05f * static_cast<float>(i);
        const int32_t order = i + 1;              // table order is painting order
        const int32_t id = 100 + (i * 7) % 12;    // IDs in another order
        Add(id, order, x0, y0, x1, y1, colour, TENG_kFlagSeparationPaint);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 5, 2);
        const double xs[5] = {x0, x0, x1, x1, x0}, ys[5] = {y0, y1, y1, y0, y0};
        for (unsigned k = 0; k < 5; ++k)
            GEOSCoordSeq_setXY_r(geos, seq, k, xs[k], ys[k]);
        shapes.push_back({id, order, i % 3,
                          GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0)});
    }
    Index();
    int checked = 0;
    std::uniform_real_distribution<double> at(1.0, 199.0);
    for (int n = 0; n < 300; ++n) {
        const double x = at(random), y = at(random);
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos, x, y);
        bool nearEdge = false;
        std::map<int32_t, const Shape*> topmost;  // separation -> shape
        Ids holding;
        for (const Shape& shape : shapes) {
            GEOSGeometry* outline = GEOSBoundary_r(geos, shape.polygon);
            double d = 0.0;
            GEOSDistance_r(geos, outline, point, &d);
            GEOSGeom_destroy_r(geos, outline);
            nearEdge = nearEdge || d < 0.5;
            if (GEOSContains_r(geos, shape.polygon, point) == 1) {
                holding.push_back(shape.id);
                const Shape*& top = topmost[shape.separation];
                if (!top || shape.order > top->order)
                    top = &shape;
            }
        }
        GEOSGeom_destroy_r(geos, point);
        if (nearEdge)
            continue;
        std::vector<const Shape*> showing;
        for (const auto& entry : topmost)
            showing.push_back(entry.second);
        std::sort(showing.begin(), showing.end(), [](const Shape* a, const Shape* b) { return a->order > b->order; });
        Ids expected;
        for (const Shape* shape : showing)
            expected.push_back(shape->id);
        Ids ids;
        TENG_ObjectsAtPoint(page.c, x, y, true, ids);
        EXPECT_EQ(ids, expected) << "at " << x << ", " << y;
        std::sort(holding.begin(), holding.end(), std::greater<int32_t>());
        ids.clear();
        TENG_SelectAtPoint(page.c, x, y, ids);
        EXPECT_EQ(ids, holding) << "at " << x << ", " << y;
        ++checked;
    }
    EXPECT_GT(checked, 150);
    for (Shape& shape : shapes)
        GEOSGeom_destroy_r(geos, shape.polygon);
    GEOS_finish_r(geos);
}

} // namespace
