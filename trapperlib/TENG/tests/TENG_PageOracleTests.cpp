// Pages built end to end through the display list with the real page input
// and insertion, checked against GEOS: every boundary the editor reports lies
// on an edge of the input, with different colours on its two sides as the
// painting order shows them; and the visible bounds of a set of objects cover
// what Clipper makes of the objects' visible parts.

#include <gtest/gtest.h>

#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_BoundaryQueries.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG_GeosTestSupport.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/TPDF_EnumNames.h"

namespace {

constexpr double kOraclePage = 200.0;

// One input object: an axis-aligned rectangle or a triangle, painted in
// painting order with a CMYK colour that knocks out every separation.
struct OracleShape {
    int32_t id;
    std::vector<TENG_Point> ring;
    std::vector<double> cmyk;
};

class TENG_PageOracleTest : public ::testing::Test {
protected:
    ~TENG_PageOracleTest() override
    {
        list = TENG_DisplayList();
        for (GEOSGeometry* g : polygons)
            geos.Free(g);
        geos.Free(edges);
        TENG_EngineServices::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    TPDF_DeviceColorant Ink(const std::string& name, int k) const
    {
        std::vector<double> c(4, 0.0);
        c[static_cast<std::size_t>(k)] = 1.0;
        return TPDF_DeviceColorant(name, 0.5 + 0.3 * k, TPDF_CT_Normal, CPDF_ColorSpace::MakeDeviceCMYK(),
                                   CPDF_Color(c), &doc);
    }

    // Shapes from a fixed seed: a few colours only, so that neighbours often
    // share one and the edge between them shows nothing.
    void MakeShapes(uint32_t seed, int count)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> at(5.0, 150.0), size(10.0, 60.0);
        const std::vector<std::vector<double>> palette = {
            {0.6, 0, 0, 0}, {0, 0.5, 0.2, 0}, {0, 0, 0, 0.8}, {0.3, 0.3, 0, 0}};
        for (int i = 0; i < count; ++i) {
            const double x = at(random), y = at(random), w = size(random), h = size(random);
            OracleShape s{i + 1, {}, palette[random() % palette.size()]};
            if (i % 3 == 2)
                s.ring = {{x, y}, {x + w, y + h * 0.3}, {x + w * 0.2, y + h}};
            else
                s.ring = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
            shapes.push_back(s);
        }
    }

    std::string Content() const
    {
        std::string out;
        for (const OracleShape& s : shapes) {
            out += "/VAXO_o" + std::to_string(s.id) + " BMC ";
            for (double v : s.cmyk)
                out += std::to_string(v) + " ";
            out += "k ";
            for (std::size_t k = 0; k < s.ring.size(); ++k)
                out += std::to_string(s.ring[k].x) + " " + std::to_string(s.ring[k].y) + (k ? " l " : " m ");
            out += "h f EMC\n";
        }
        return out;
    }

    // Builds the display list of the shapes with the real input and makes
    // the GEOS polygons and the union of the input's edges.
    void Build()
    {
        const double box[4] = {0, 0, kOraclePage, kOraclePage};
        const TPDF_ColorantDetails inks(std::vector<TPDF_DeviceColorant>{Ink("Cyan", 0), Ink("Magenta", 1),
                                                                         Ink("Yellow", 2), Ink("Black", 3)},
                                        {}, &doc);
        list = TENG_DisplayList(box, inks, 1, 30.0);
        GLOB_Object resources = doc.NewDict(0, false);
        CPDE_ElementParser parser(GLOB_StreamData(Content()), resources, CPDE_ElementParser::BuildAll);
        list.Build(&parser, nullptr);
        ASSERT_TRUE(list.HasEngine());
        edges = GEOSGeom_createEmptyCollection_r(geos.h, GEOS_MULTILINESTRING);
        for (const OracleShape& s : shapes) {
            polygons.push_back(Polygon(s.ring));
            GEOSGeometry* outline = GEOSBoundary_r(geos.h, polygons.back());
            GEOSGeometry* all = GEOSUnion_r(geos.h, edges, outline);
            geos.Free(outline);
            geos.Free(edges);
            edges = all;
        }
    }

    GEOSGeometry* Polygon(const std::vector<TENG_Point>& ring) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.h, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(geos.h, seq, static_cast<unsigned>(i), ring[i % ring.size()].x,
                                 ring[i % ring.size()].y);
        return GEOSGeom_createPolygon_r(geos.h, GEOSGeom_createLinearRing_r(geos.h, seq), nullptr, 0);
    }

    // The colour the page shows at a point: the last painted shape holding
    // it, or paper (index -1).
    int32_t ShowingAt(double x, double y) const
    {
        GEOSGeometry* p = GEOSGeom_createPointFromXY_r(geos.h, x, y);
        int32_t top = -1;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (GEOSContains_r(geos.h, polygons[i], p) == 1)
                top = static_cast<int32_t>(i);
        geos.Free(p);
        return top;
    }
    bool SameColour(int32_t a, int32_t b) const
    {
        if (a < 0 || b < 0)
            return a == b;
        return shapes[static_cast<std::size_t>(a)].cmyk == shapes[static_cast<std::size_t>(b)].cmyk;
    }
    double EdgeDistance(double x, double y) const
    {
        GEOSGeometry* p = GEOSGeom_createPointFromXY_r(geos.h, x, y);
        double d = 0.0;
        GEOSDistance_r(geos.h, edges, p, &d);
        geos.Free(p);
        return d;
    }

    TENG_GeosOracle geos;
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    TENG_DisplayList list;
    std::vector<OracleShape> shapes;
    std::vector<GEOSGeometry*> polygons;
    GEOSGeometry* edges = nullptr;
};

// The straight pieces of a path (curves by their chords).
std::vector<std::pair<TENG_Point, TENG_Point>> PathPieces(const GRPH_Path& path)
{
    std::vector<std::pair<TENG_Point, TENG_Point>> out;
    TENG_Point current{0, 0}, start{0, 0};
    int32_t pt = 0;
    for (int32_t i = 0; i < path.GetOperatorCount(); ++i) {
        const int32_t op = path.GetOperator(i);
        auto P = [&](int k) {
            const GRPH_Point& g = path.GetPoint(pt + k);
            return TENG_Point{g.x, g.y};
        };
        if (op == GRPH_PathOperator::MoveTo) {
            current = start = P(0);
        } else if (op == GRPH_PathOperator::LineTo) {
            out.push_back({current, P(0)});
            current = P(0);
        } else if (op == GRPH_PathOperator::CurveTo) {
            out.push_back({current, P(2)});
            current = P(2);
        } else if (op == GRPH_PathOperator::ClosePath) {
            out.push_back({current, start});
            current = start;
        }
        pt += GRPH_PointsPerOperator(op);
    }
    return out;
}

TEST_F(TENG_PageOracleTest, ReportedBoundariesLieOnInputEdgesBetweenDifferentColours)
{
    for (uint32_t seed : {71u, 72u, 73u}) {
        SCOPED_TRACE(seed);
        shapes.clear();
        for (GEOSGeometry* g : polygons)
            geos.Free(g);
        polygons.clear();
        geos.Free(edges);
        edges = nullptr;
        MakeShapes(seed, 14);
        Build();
        const double page[4] = {0, 0, kOraclePage, kOraclePage};
        TENG_DisplayList::BoundaryList trapped, untrapped;
        ASSERT_TRUE(list.GetBoundariesInRect(page, trapped, &untrapped));
        EXPECT_TRUE(trapped.empty());
        ASSERT_FALSE(untrapped.empty());
        // The geometry of every reported boundary: the live arcs of the map
        // whose boundary ID it is.
        TENG_EngineContext& c = *list.GetCore().GetEngine();
        GRPH_Path outline;
        std::vector<TPDF_BoundaryID> drawn;
        for (int32_t s = 0; s < c.subPaths.count; ++s) {
            if (c.Spath(s).path.mark != 0 || c.Spath(s).arcCount <= 0)
                continue;
            TENG_Ring ring(c, s);
            const int32_t first = ring.FirstArc(true);
            for (int32_t a = first, guard = 0; a >= 0 && guard <= c.Spath(s).arcCount; ++guard) {
                const TENG_ArcRecord& arc = c.arcTable.At(a);
                const int32_t next = ring.Successor(a);
                if (arc.ref < 1 && arc.spec >= 0) {
                    TPDF_BoundaryID id;
                    TENG_BoundaryIdOfArc(c, arc, id);
                    if (std::binary_search(untrapped.begin(), untrapped.end(), id)) {
                        TENG_AppendRingSection(c, s, arc.position, c.arcTable.At(next).position, 1, outline);
                        drawn.push_back(id);
                    }
                }
                a = ring.NextArc(a, true);
                if (a == first)
                    break;
            }
        }
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        EXPECT_EQ(drawn, untrapped) << "a reported boundary without arcs";
        int checkedSides = 0;
        double longest = 0.0;
        for (const auto& [a, b] : PathPieces(outline)) {
            const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
            for (int k = 0; k <= 4; ++k) {
                const double t = k / 4.0;
                EXPECT_LE(EdgeDistance(a.x + dx * t, a.y + dy * t), 0.05)
                    << "boundary point " << a.x + dx * t << ", " << a.y + dy * t << " off every input edge";
            }
            if (length < 1.0)
                continue;
            longest = std::max(longest, length);
            // Both sides of the piece's middle, clear of other edges.
            const double mx = a.x + dx / 2, my = a.y + dy / 2, nx = -dy / length * 0.25, ny = dx / length * 0.25;
            if (EdgeDistance(mx + nx, my + ny) < 0.2 || EdgeDistance(mx - nx, my - ny) < 0.2)
                continue;
            EXPECT_FALSE(SameColour(ShowingAt(mx + nx, my + ny), ShowingAt(mx - nx, my - ny)))
                << "boundary at " << mx << ", " << my << " between equal colours";
            ++checkedSides;
        }
        EXPECT_GT(checkedSides, 10);
        EXPECT_GT(longest, 5.0);
    }
}

// Two colours in a fixed order; paper is the empty colour.
using ColourPair = std::pair<std::vector<double>, std::vector<double>>;

// GEOS tells the colours on the two sides of each boundary, beside the
// longest piece of its arcs clear of other input edges (boundaries without
// one stay unjudged): a boundary's similar boundaries are exactly those
// between the same two colours.
TEST_F(TENG_PageOracleTest, SimilarBoundariesShowTheSameColourPair)
{
    for (uint32_t seed : {81u, 82u}) {
        SCOPED_TRACE(seed);
        shapes.clear();
        for (GEOSGeometry* g : polygons)
            geos.Free(g);
        polygons.clear();
        geos.Free(edges);
        edges = nullptr;
        MakeShapes(seed, 16);
        Build();
        const double page[4] = {0, 0, kOraclePage, kOraclePage};
        TENG_DisplayList::BoundaryList trapped, boundaries;
        ASSERT_TRUE(list.GetBoundariesInRect(page, trapped, &boundaries));
        ASSERT_GT(boundaries.size(), 10u);

        TENG_EngineContext& c = *list.GetCore().GetEngine();
        std::map<TPDF_BoundaryID, std::pair<double, ColourPair>> pairs;  // by the longest clear piece
        const auto shown = [&](int32_t i) {
            return i < 0 ? std::vector<double>{} : shapes[static_cast<std::size_t>(i)].cmyk;
        };
        for (int32_t s = 0; s < c.subPaths.count; ++s) {
            if (c.Spath(s).path.mark != 0 || c.Spath(s).arcCount <= 0)
                continue;
            TENG_Ring ring(c, s);
            const int32_t first = ring.FirstArc(true);
            for (int32_t a = first, guard = 0; a >= 0 && guard <= c.Spath(s).arcCount; ++guard) {
                const TENG_ArcRecord& arc = c.arcTable.At(a);
                const int32_t next = ring.Successor(a);
                if (arc.ref < 1 && arc.spec >= 0) {
                    TPDF_BoundaryID id;
                    TENG_BoundaryIdOfArc(c, arc, id);
                    GRPH_Path piece;
                    TENG_AppendRingSection(c, s, arc.position, c.arcTable.At(next).position, 1, piece);
                    for (const auto& [p, q] : PathPieces(piece)) {
                        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
                        if (length < 1.0 || (pairs.count(id) && pairs[id].first >= length))
                            continue;
                        const double mx = p.x + dx / 2, my = p.y + dy / 2;
                        const double nx = -dy / length * 0.25, ny = dx / length * 0.25;
                        if (EdgeDistance(mx + nx, my + ny) < 0.2 || EdgeDistance(mx - nx, my - ny) < 0.2)
                            continue;
                        ColourPair colours{shown(ShowingAt(mx + nx, my + ny)), shown(ShowingAt(mx - nx, my - ny))};
                        if (colours.second < colours.first)
                            std::swap(colours.first, colours.second);
                        pairs[id] = {length, colours};
                    }
                }
                a = ring.NextArc(a, true);
                if (a == first)
                    break;
            }
        }
        int queries = 0, paperQueries = 0;
        for (const auto& [query, measured] : pairs) {
            if (!std::binary_search(boundaries.begin(), boundaries.end(), query))
                continue;
            const ColourPair& colours = measured.second;
            TENG_DisplayList::BoundaryList similarTrapped, similar;
            ASSERT_TRUE(list.GetSimilarBoundaries(query, true, &similarTrapped, &similar));
            EXPECT_TRUE(similarTrapped.empty());
            EXPECT_TRUE(std::binary_search(similar.begin(), similar.end(), query)) << "the boundary itself missing";
            for (const TPDF_BoundaryID& found : similar) {
                EXPECT_TRUE(std::binary_search(boundaries.begin(), boundaries.end(), found))
                    << "a similar boundary the page does not list";
                const auto it = pairs.find(found);
                if (it != pairs.end()) {
                    EXPECT_EQ(it->second.second, colours) << "a similar boundary between other colours";
                }
            }
            for (const auto& [other, otherMeasured] : pairs) {
                if (otherMeasured.second == colours && std::binary_search(boundaries.begin(), boundaries.end(), other)) {
                    EXPECT_TRUE(std::binary_search(similar.begin(), similar.end(), other))
                        << "a boundary between the same colours missing";
                }
            }
            ++queries;
            paperQueries += colours.first.empty() ? 1 : 0;
        }
        EXPECT_GT(queries, 10);
        EXPECT_GT(paperQueries, 0);
    }
}

// The outline of a listed boundary runs along the input's edges, and only
// boundaries the page has get one.
TEST_F(TENG_PageOracleTest, BoundaryOutlinesLieOnInputEdges)
{
    MakeShapes(83, 14);
    Build();
    const double page[4] = {0, 0, kOraclePage, kOraclePage};
    TENG_DisplayList::BoundaryList trapped, boundaries;
    ASSERT_TRUE(list.GetBoundariesInRect(page, trapped, &boundaries));
    ASSERT_GT(boundaries.size(), 5u);
    for (std::size_t k = 0; k < boundaries.size(); k += 3) {
        GRPH_Path outline;
        list.GetBoundariesOutline({boundaries[k]}, outline);
        const auto pieces = PathPieces(outline);
        EXPECT_FALSE(pieces.empty()) << "boundary " << k << " without an outline";
        for (const auto& [a, b] : pieces)
            for (int i = 0; i <= 2; ++i) {
                const double x = a.x + (b.x - a.x) * i / 2, y = a.y + (b.y - a.y) * i / 2;
                EXPECT_LE(EdgeDistance(x, y), 0.05) << "outline point " << x << ", " << y << " off every input edge";
            }
    }
    GRPH_Path none;
    list.GetBoundariesOutline({TPDF_BoundaryID({999}, {})}, none);
    EXPECT_EQ(none.GetOperatorCount(), 0);
}

// What shows at a point: every shape knocks out every separation, so the
// last painted shape holding the point is the one object reported.
TEST_F(TENG_PageOracleTest, ObjectsAtPointAgreeWithThePaintingOrder)
{
    MakeShapes(75, 14);
    Build();
    std::mt19937 random(75);
    std::uniform_real_distribution<double> at(1.0, kOraclePage - 1.0);
    int checked = 0;
    for (int n = 0; n < 300; ++n) {
        const double x = at(random), y = at(random);
        if (EdgeDistance(x, y) < 0.2)
            continue;
        const int32_t top = ShowingAt(x, y);
        TENG_DisplayList::IDList ids;
        list.GetObjectsAtPoint(x, y, false, ids);
        EXPECT_EQ(ids, top < 0 ? TENG_DisplayList::IDList{}
                               : TENG_DisplayList::IDList{shapes[static_cast<std::size_t>(top)].id})
            << "at " << x << ", " << y;
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

// Clipper as the oracle of visible bounds: every shape knocks out every
// separation, so an object shows where no later object lies over it. The
// union of the listed objects' visible parts, in units of 1e-6.
TEST_F(TENG_PageOracleTest, VisibleBoundsCoverClippersUnionOfVisibleParts)
{
    if (!TENG_EngineServices::Instance().TENG_TraceVisibleOutline)
        GTEST_SKIP() << "no visible-outline tracer in this build";
    MakeShapes(74, 14);
    Build();
    const auto scaled = [](const OracleShape& s) {
        ClipperLib::Path path;
        for (const TENG_Point& p : s.ring)
            path.push_back({std::llround(p.x * 1e6), std::llround(p.y * 1e6)});
        // Rectangles run clockwise and triangles the other way: under the
        // non-zero rule a later triangle and rectangle overlapping each other
        // would cancel in the clip set, so every shape is turned one way.
        if (!ClipperLib::Orientation(path))
            ClipperLib::ReversePath(path);
        return path;
    };
    for (const std::vector<int32_t>& ids : {std::vector<int32_t>{1, 2, 3, 4, 5}, std::vector<int32_t>{2, 5, 9, 13},
                                            std::vector<int32_t>{7}}) {
        ClipperLib::Paths visible;
        for (int32_t id : ids) {
            ClipperLib::Clipper part;
            part.AddPath(scaled(shapes[static_cast<std::size_t>(id - 1)]), ClipperLib::ptSubject, true);
            for (std::size_t j = static_cast<std::size_t>(id); j < shapes.size(); ++j)
                part.AddPath(scaled(shapes[j]), ClipperLib::ptClip, true);
            ClipperLib::Paths piece;
            part.Execute(ClipperLib::ctDifference, piece, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            visible.insert(visible.end(), piece.begin(), piece.end());
        }
        ClipperLib::Clipper all;
        all.AddPaths(visible, ClipperLib::ptSubject, true);
        ClipperLib::Paths united;
        all.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        double expected = 0.0;
        for (const ClipperLib::Path& p : united)
            expected += ClipperLib::Area(p) * 1e-12;

        GRPH_Path bounds;
        ASSERT_TRUE(list.GetVisibleBounds(ids, bounds));
        GEOSGeometry* got = geos.Area(bounds);
        EXPECT_NEAR(geos.AreaOf(got), expected, 1e-6 * expected) << "objects " << ids.front() << "..";
        geos.Free(got);
    }
}

} // namespace
