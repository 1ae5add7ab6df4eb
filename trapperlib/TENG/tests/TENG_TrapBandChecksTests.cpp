// The checks that turn a band or a trap down, on real pages: the band's
// area against its perimeter (one retry at a third of the tolerances, then
// no trap), a boundary the trial insertion leaves covered, a shaped trap of
// more than twice its plain band's area, and a centred trap whose united
// halves are too solid for their outline. Areas and lengths by GEOS, apart
// from the engine's own measures.

#include <gtest/gtest.h>
#include <geos_c.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "CPDF/document/CPDF_Page.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/trapgen/TENG_TrapEntryPoints.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_ShapingPieces.h"
#include "TENG/trapgen/TENG_TrapBand.h"
#include "TENG/trapgen/TENG_TrapShape.h"
#include "TENG_GeosTestSupport.h"
#include "TENG_InsertionTestSupport.h"

namespace {

constexpr TENG_PathSetSteps kChecksSteps{16, 64, 64, 16, 16, 16, 16, 16, 64, 16, 16, 16};

// A page and the sets a band is built into.
class ChecksPage
{
public:
    TENG_InsertionPage page{4, 200, 200};
    TENG_EngineContext& c = page.c;
    TENG_PathSet result{kChecksSteps};
    TENG_PathSet scratch{kChecksSteps};
    TENG_TrapSettings settings;

    ChecksPage()
    {
        settings.lineJoinStyle = 0;
        settings.miterLimit = 4.0;
    }
    ~ChecksPage() { c.shapeScratch.reset(); }

    // Enters the polygon (clockwise, y up) as the next object, painted in
    // one plate.
    void Object(const std::vector<TENG_Point>& outline, int32_t plate)
    {
        page.Begin();
        page.Polygon(outline);
        std::vector<float> colour(4, 0.0f);
        colour[static_cast<std::size_t>(plate)] = 1.0f;
        page.Insert(colour, {1, 1, 1, 1});
        TENG_AdoptHeader(result, page.paths);
        TENG_AdoptHeader(scratch, page.paths);
    }
    int32_t Next(int32_t a) const
    {
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        return arc.next >= 0 ? arc.next : c.subPaths.At<TENG_SpathRecord>(arc.spath).firstArc;
    }
    // The map without the visit stamps, which walks change.
    TableBytes Snapshot()
    {
        c.ResetVisitStamps();
        return MapTables(c);
    }
    TENG_ShapeScratch& Store() { return TENG_ShapeScratch::Of(c); }
};

// A comb of teeth 4 wide on a bar 4 high (40..100 x 40..100), the teeth
// parted by slits of the given width, as one clockwise outline.
std::vector<TENG_Point> ChecksComb(double slit)
{
    const double left = 40, right = 100, bottom = 40, bar = 44, top = 100, tooth = 4;
    std::vector<TENG_Point> pts{{left, bottom}, {left, top}};
    double x = left + tooth;
    for (; x + slit + tooth <= right + 1e-9; x += slit + tooth) {
        pts.push_back({x, top});
        pts.push_back({x, bar});
        pts.push_back({x + slit, bar});
        pts.push_back({x + slit, top});
    }
    pts.push_back({right, top});
    pts.push_back({right, bottom});
    return pts;
}

// With the full width (3) inside the comb and no clipping, the band fills
// the teeth and the bar; the thin overlap outside (5 x tolerance) closes
// slits up to twice its width. A comb band closed that way is one solid
// block whose area is far beyond twice its perimeter times the width, so
// it fails the area check. The retry at a third of the tolerances narrows
// the overlap: slits of 0.2 open, and their sides bring the perimeter the
// check asks for; slits of 0.06 stay shut and the band is dropped. Either
// way the builder runs twice, and the map and the tolerances are as before.
TEST(TENG_TrapBandChecksTest, AreaCheckRetriesAtAThirdOfTheToleranceThenDrops)
{
    struct Case {
        double slit;
        int32_t expected;
    };
    const Case cases[] = {{0.2, 1}, {0.06, 0}};
    const TENG_GeosOracle geos;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slit);
        ChecksPage p;
        p.Object(ChecksComb(k.slit), 0);
        ASSERT_EQ(p.c.arcTable.Count(), 1) << "the comb's outline is one closed arc";
        const TableBytes before = p.Snapshot();
        const double pardlim = p.c.pardlim, base = p.c.baseTolerance, resultTol = p.result.pardlim;
        const int64_t calls = p.Store().bands;
        const TENG_ArcRecord& arc = p.c.arcTable.At(0);
        TENG_TrapShapeRecord record;
        double area = 0.0;
        EXPECT_EQ(TENG_BuildTrapBand(p.c, arc.spath, arc, arc, -1, -1, nullptr, 0, record, 3.0, 3.0, p.settings,
                                     p.result, area, p.scratch, 0),
                  k.expected);
        EXPECT_EQ(p.Store().bands - calls, 2) << "one retry";
        EXPECT_EQ(ChangedTables(p.Snapshot(), before), "");
        EXPECT_EQ(p.c.pardlim, pardlim);
        EXPECT_EQ(p.c.baseTolerance, base);
        EXPECT_EQ(p.result.pardlim, resultTol);
        if (k.expected == 0)
            continue;
        // The band kept passes the check by GEOS's measures, and the slits
        // are open in it: it holds much less than the comb's closed block.
        GEOSGeometry* band = geos.Area(p.result, 0, p.result.subPathCount - 1);
        double length = 0.0;
        GEOSLength_r(geos.h, band, &length);
        const double bandArea = geos.AreaOf(band);
        EXPECT_NEAR(std::fabs(area), bandArea, 1e-3 * bandArea);
        EXPECT_LE(bandArea, 2.0 * length * 3.0);
        EXPECT_GT(length, 2 * 13 * 56.0) << "both sides of the 13 slits";
        geos.Free(band);
    }

    // The same comb with the trap on the clipped side passes at once.
    ChecksPage p;
    p.Object(ChecksComb(0.2), 0);
    const int64_t calls = p.Store().bands;
    const TENG_ArcRecord& arc = p.c.arcTable.At(0);
    TENG_TrapShapeRecord record;
    double area = 0.0;
    EXPECT_EQ(TENG_BuildTrapBand(p.c, arc.spath, arc, arc, 1, -1, nullptr, 0, record, 3.0, 3.0, p.settings, p.result,
                                 area, p.scratch, 0),
              1);
    EXPECT_EQ(p.Store().bands - calls, 1);
}

// Two squares that share only 0.02 pt of their sides: the boundary between
// them is one short arc between coincident crossings, and the trial
// insertion of its band leaves it covered. The builder gives no band on
// either side, after one trial insertion, and the map is as before.
TEST(TENG_TrapBandChecksTest, BoundaryCoveredAfterTheTrialGivesNoBand)
{
    ChecksPage p;
    p.Object({{20, 20}, {20, 100}, {100, 100}, {100, 20}}, 0);
    p.Object({{100, 99.98}, {100, 180}, {180, 180}, {180, 99.98}}, 2);
    int32_t region[2] = {0, 0};
    p.page.RegionAt(50, 50, region[0]);
    p.page.RegionAt(150, 150, region[1]);
    int32_t boundary = -1;
    for (int32_t a = 0; a < p.c.arcTable.Count() && boundary < 0; ++a) {
        const TENG_ArcRecord& arc = p.c.arcTable.At(a);
        if (arc.spec == 0 && ((arc.right == region[0] && arc.left == region[1]) ||
                              (arc.right == region[1] && arc.left == region[0])))
            boundary = a;
    }
    ASSERT_GE(boundary, 0);
    const TableBytes before = p.Snapshot();
    const double pardlim = p.c.pardlim;
    for (int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        const int64_t trials = p.Store().trialInsertions;
        const TENG_ArcRecord& from = p.c.arcTable.At(boundary);
        TENG_TrapShapeRecord record;
        double area = 1.0;
        EXPECT_EQ(TENG_BuildTrapBand(p.c, from.spath, from, p.c.arcTable.At(p.Next(boundary)), side, -1, nullptr, 0,
                                     record, 3.0, 3.0, p.settings, p.result, area, p.scratch, 0),
                  0);
        EXPECT_EQ(p.Store().trialInsertions - trials, 1);
        EXPECT_EQ(ChangedTables(p.Snapshot(), before), "");
        EXPECT_EQ(p.c.pardlim, pardlim);
    }
}

// The start points of every segment of a set of lines (a curve gives a
// point no line can have).
std::vector<TENG_Point> ChecksCorners(const TENG_PathGeometry& g)
{
    std::vector<TENG_Point> points;
    for (int32_t s = 0; s < g.subPathCount; ++s) {
        const TENG_SubPath& sp = g.SubPath(s);
        for (int32_t i = 0; i < sp.segCount; ++i) {
            const int32_t geom = g.Segment(sp.firstSeg + i).geom;
            points.push_back(geom > 0 ? g.Line(geom).p[0] : TENG_Point{NAN, NAN});
        }
    }
    return points;
}

// A shaped trap is kept only while its area is at most twice the plain
// band's. The shaped trap of each pass is spoiled by a square away from the
// band before the check: a square of half the plain area keeps the trap
// (square included), one of 2.5 times the plain area has the pass refused:
// pass 1 then takes over, and when it is refused as well the plain band is
// the trap, exactly.
TEST(TENG_TrapBandChecksTest, ShapedTrapOverTwiceThePlainAreaIsRefused)
{
    struct Case {
        double spoil[2];  // square area per pass, as a share of the plain band's area; 0 none
        int32_t checks;   // passes that reach the check
        bool plain;       // the result is the plain band
        bool squareKept;
    };
    const Case cases[] = {
        {{0.0, 0.0}, 1, false, false},
        {{0.5, 0.0}, 1, false, true},
        {{2.5, 0.0}, 2, false, false},
        {{2.5, 0.5}, 2, false, true},
        {{2.5, 2.5}, 2, true, false},
    };
    const TENG_GeosOracle geos;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.spoil[0] << " / " << k.spoil[1]);
        ChecksPage p;
        p.Object({{20, 20}, {20, 100}, {100, 100}, {100, 20}}, 0);
        p.Object({{100, 20}, {100, 100}, {180, 100}, {180, 20}}, 2);
        int32_t left = 0, right = 0;
        p.page.RegionAt(50, 50, left);
        p.page.RegionAt(150, 50, right);
        int32_t boundary = -1;
        for (int32_t a = 0; a < p.c.arcTable.Count() && boundary < 0; ++a) {
            const TENG_ArcRecord& arc = p.c.arcTable.At(a);
            if (arc.spec == 0 && arc.incl <= 0 && arc.right == right && arc.left == left)
                boundary = a;
        }
        if (boundary < 0)
            for (int32_t a = 0; a < p.c.arcTable.Count() && boundary < 0; ++a) {
                const TENG_ArcRecord& arc = p.c.arcTable.At(a);
                if (arc.spec == 0 && arc.incl <= 0 && arc.right == left && arc.left == right)
                    boundary = a;
            }
        ASSERT_GE(boundary, 0);
        const auto shape = [&] {
            const TENG_ArcRecord& from = p.c.arcTable.At(boundary);
            return TENG_MakeTrapShape(p.c, from.spath, from, p.c.arcTable.At(p.Next(boundary)), 1, -1, nullptr, 0,
                                      2.0, 2.0, p.settings, p.result, p.scratch);
        };
        p.settings.trapShaping = 0;
        ASSERT_EQ(shape(), 1);
        GEOSGeometry* plain = geos.Area(p.result, 0, p.result.subPathCount - 1);
        const double plainArea = geos.AreaOf(plain);
        ASSERT_GT(plainArea, 100.0);
        const std::vector<TENG_Point> plainPoints = ChecksCorners(p.result);

        int32_t checks = 0;
        p.Store().beforeShapeAreaCheck = [&](TENG_PathSet& shaped) {
            const double share = k.spoil[checks < 2 ? checks : 1];
            ++checks;
            if (share > 0)
                TENG_AppendSquare(shaped, {160, 160}, std::sqrt(share * plainArea), 0);
        };
        p.settings.trapShaping = 1;
        ASSERT_EQ(shape(), 1);
        p.Store().beforeShapeAreaCheck = nullptr;
        EXPECT_EQ(checks, k.checks);

        GEOSGeometry* got = geos.Area(p.result, 0, p.result.subPathCount - 1);
        GEOSGeometry* square = GEOSGeom_createPointFromXY_r(geos.h, 160, 160);
        EXPECT_EQ(GEOSIntersects_r(geos.h, got, square) == 1, k.squareKept);
        if (k.plain) {
            const std::vector<TENG_Point> points = ChecksCorners(p.result);
            ASSERT_EQ(points.size(), plainPoints.size());
            for (std::size_t i = 0; i < points.size(); ++i)
                EXPECT_TRUE(points[i].x == plainPoints[i].x && points[i].y == plainPoints[i].y) << i;
        } else if (!k.squareKept) {
            // A shaped trap, inside its plain band.
            GEOSGeometry* outside = geos.Difference(got, plain);
            EXPECT_LT(geos.AreaOf(outside), 1e-3 * plainArea);
            geos.Free(outside);
        }
        geos.Free(square);
        geos.Free(got);
        geos.Free(plain);
    }
}

// Keeps every trap element on its way to the writer.
class ChecksTrapCollector : public CPDE_ElementProcessorBase
{
public:
    explicit ChecksTrapCollector(std::vector<CPDE_Element>* traps) : m_Traps(traps) {}
    CPDE_ElementProcessorBase* Clone() const override { return new ChecksTrapCollector(*this); }
    void ProcessElement(CPDE_Element& element) override
    {
        if (!TPDF_GetElementTrapMark(element).m_Boundary.IsEmpty())
            m_Traps->push_back(element);
        PassToNext(element);
    }

private:
    std::vector<CPDE_Element>* m_Traps;
};

// A centred trap is the union of two bands of half the width, one on each
// side; it is dropped when the union's area exceeds twice its outline
// length times the larger width. The cyan comb on a yellow square: each
// half, clipped to its own side, keeps the comb's long outline; together
// they fill the comb and its slits into one solid block (66 x 66 against
// an outline of about 264), and the centred trap is dropped. The same comb
// trapped to one side, and a plain cyan square trapped centred, are written.
TEST(TENG_TrapBandChecksTest, CentredTrapTooSolidForItsOutlineIsDropped)
{
    std::string comb;
    const std::vector<TENG_Point> outline = ChecksComb(0.2);
    for (std::size_t i = 0; i < outline.size(); ++i)
        comb += std::to_string(outline[i].x) + " " + std::to_string(outline[i].y) + (i == 0 ? " m " : " l ");
    const std::string yellow = "/" + TPDF_MakeObjectTag(1, 0) + " BMC 0 0 1 0 k 20 20 160 160 re f EMC\n";
    const struct {
        const char* name;
        std::string cyan;
        int32_t direction;  // 0 or 1 a side, 2 centred
        bool written;
    } cases[] = {
        {"comb, centred", comb + "h f", 2, false},
        {"comb, one side", comb + "h f", 1, true},
        {"square, centred", "40 40 60 60 re f", 2, true},
    };
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    doc.Create("%PDF-1.4", 0);
    const GLOB_Object resources = doc.NewDict(0, false);
    const CPDF_Page page{doc.ParseObject("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>", 0)};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        {
            const double box[4] = {0, 0, 200, 200};
            TENG_DisplayList list(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
            CPDE_ElementParser source(
                GLOB_StreamData(yellow + "/" + TPDF_MakeObjectTag(2, 0) + " BMC 1 0 0 0 k " + k.cyan + " EMC\n"),
                resources, CPDE_ElementParser::BuildAll);
            list.Build(&source, nullptr);
            ASSERT_TRUE(list.HasEngine());
            TENG_EngineContext& c = *list.GetCore().GetEngine();
            std::vector<CPDE_Element> traps;
            CPDE_ContentRewriter sink(GLOB_StreamData(std::string()), resources, 0);
            sink.InstallWriter(ChecksTrapCollector(&traps));
            TPDF_TrapMark record;
            record.m_Boundary = TPDF_BoundaryID({2}, {1});
            record.m_Kind = 0;
            record.m_Width = record.m_Height = 6.0;
            record.m_TrapShaping = 0;
            record.m_LineJoin = 0;
            record.m_MiterLimit = 4.0;
            record.m_MiteredCorners = record.m_ClippedChokes = 0;
            record.m_Direction = k.direction;
            record.m_Edited = 0;
            record.m_Colors = {{1.0, 1, 0}, {0.0, 0, 0}, {1.0, 1, 0}, {0.0, 0, 0}};
            TENG_WriteTrapRecords(c, {record}, sink, nullptr);
            EXPECT_EQ(!traps.empty(), k.written);
            EXPECT_EQ(c.trapIds.contains(record.m_Boundary), k.written);
        }
        TENG_EngineGlobals::ResetForTests();
    }
}

} // namespace
