// Rendering a blend's steps into an indexed image (a long blend into an image
// of its steps' own colours): the grid, step values and palette, the clip
// box, the bleed, conservative coverage (against GEOS) and the limits of the
// crossings.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <cstdlib>

#include "TENG/input/TENG_BlendScan.h"
#include "TENG/input/TENG_RenderBlend.h"
#include "TENG_BlendTestSupport.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_blend_test;

namespace {

CPDF_Color Cmyk(double c, double m, double y, double k)
{
    const double v[4] = {c, m, y, k};
    return CPDF_Color(v, 4);
}

TENG_BlendRenderInput RenderInput(double xmin, double xmax, double ymin, double ymax, double resolution = 72.0,
                                  double bleed = 15.0)
{
    TENG_BlendRenderInput input;
    input.objectBox = TENG_Box{xmin, xmax, ymin, ymax};
    input.resolution = resolution;
    input.bleed = bleed;
    input.zeroTolerance = 1e-11;
    input.sameDirOverlapFactor = 0.5;
    input.oppositeDirOverlapFactor = 0.5;
    return input;
}

struct Rendered {
    bool ok = false;
    double coverage = -1.0;
    TENG_Box clipBox;
    RenderedBlend image;
};

Rendered Render(const TENG_BlendRenderInput& input, BlendSteps& steps, const std::vector<CPDF_Color>& colours,
                TENG_Box clipBox = TENG_Box{})
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    TENG_PathSet scratch(teng_bool_test::kBoolSteps);
    CPDE_Element out;
    Rendered r;
    r.ok = TENG_RenderBlend(input, doc, static_cast<int32_t>(steps.ranges.size()), steps.paths, steps.ranges.data(),
                            CPDF_ColorSpace::MakeDeviceCMYK(), colours, scratch, clipBox, out, r.coverage);
    r.clipBox = clipBox;
    r.image = ReadRendered(out);
    return r;
}

}  // namespace

TEST(TENG_RenderBlend, ThreeStepsMakeAFourEntryPalette)
{
    BlendSteps steps;
    steps.AddRect(10.3, 10.3, 20.3, 19.7);
    steps.AddRect(20.3, 10.3, 30.3, 19.7);
    steps.AddRect(30.3, 10.3, 39.7, 19.7);
    const Rendered r = Render(RenderInput(10.3, 39.7, 10.3, 19.7), steps,
                              {Cmyk(0.1, 0, 0, 0), Cmyk(0.5, 0.25, 0, 0), Cmyk(1, 0.5, 0, 0.2)});
    ASSERT_TRUE(r.ok);
    const RenderedBlend& im = r.image;
    // 72 dpi: one pixel per unit, the grid two pixels over the box, centred.
    EXPECT_EQ(im.cols, 31);
    EXPECT_EQ(im.rows, 11);
    EXPECT_DOUBLE_EQ(im.ctm.a, 31.0);
    EXPECT_DOUBLE_EQ(im.ctm.d, 11.0);
    EXPECT_NEAR(im.ctm.e, 10.3 - (31 - 29.4) / 2, 1e-9);
    EXPECT_NEAR(im.ctm.f, 10.3 - (11 - 9.4) / 2, 1e-9);
    EXPECT_TRUE(im.interpolate);
    EXPECT_EQ(im.base.GetFamily(), CPDF_CST_DeviceCMYK);
    ASSERT_EQ(im.entries, 4);
    const std::string lookup = {0, 0, 0, 0, 25, 0, 0, 0, 127, 63, 0, 0, char(255), 127, 0, 51};
    EXPECT_EQ(im.lookup, lookup);
    // Pixel centres well inside each step show its value; every pixel is
    // painted or bled.
    EXPECT_EQ(im.At(5, 5), 1);
    EXPECT_EQ(im.At(15, 5), 2);
    EXPECT_EQ(im.At(25, 5), 3);
    EXPECT_DOUBLE_EQ(r.coverage, 1.0);
}

TEST(TENG_RenderBlend, LongBlendsShareTheTopPaletteEntries)
{
    // 300 bands, band n over [n + 0.25, n + 1.25]; the grid starts at x = -1,
    // so band n touches pixels n + 1 and n + 2 and pixel k ends with band k - 1.
    // A smooth gradient: the steps sharing an entry differ by less than a byte.
    BlendSteps steps;
    std::vector<CPDF_Color> colours;
    for (int n = 0; n < 300; ++n) {
        steps.AddRect(n + 0.25, 0.3, n + 1.25, 9.7);
        colours.push_back(Cmyk(n / 299.0, 1.0 - n / 299.0, 0, 0));
    }
    const Rendered r = Render(RenderInput(0.25, 300.25, 0.3, 9.7), steps, colours);
    ASSERT_TRUE(r.ok);
    const RenderedBlend& im = r.image;
    ASSERT_EQ(im.cols, 302);
    EXPECT_EQ(im.At(1, 5), 1);      // step 0
    EXPECT_EQ(im.At(151, 5), 128);  // step 150
    EXPECT_EQ(im.At(301, 5), 255);  // step 299
    ASSERT_EQ(im.entries, 256);
    const auto entry = [&](int k, int c) { return static_cast<uint8_t>(im.lookup[static_cast<std::size_t>(k * 4 + c)]); };
    // Entry 1 shows step 0, entry 128 step 148, entry 255 step 297.
    EXPECT_EQ(entry(1, 0), 0);
    EXPECT_EQ(entry(1, 1), 255);
    EXPECT_EQ(entry(128, 0), 126);
    EXPECT_EQ(entry(255, 0), 254);
    EXPECT_EQ(entry(255, 1), 1);
}

TEST(TENG_RenderBlend, LongBlendsKeepEachStepsOwnColour)
{
    // 300 bands, band n over [n + 0.25, n + 1.25]; the grid starts at x = -1,
    // so band n touches pixels n + 1 and n + 2 and pixel k ends with band k - 1.
    // Their colours do not follow their order (cyan goes up and down, as rows
    // of dots do), so the steps sharing a palette entry would not look alike:
    // the image takes each band's own colour, as bytes of 255.99 times the
    // tint.
    BlendSteps steps;
    std::vector<CPDF_Color> colours;
    for (int n = 0; n < 300; ++n) {
        steps.AddRect(n + 0.25, 0.3, n + 1.25, 9.7);
        colours.push_back(Cmyk(n % 2 ? 0.9 : 0.1, n / 299.0, 0, 0));
    }
    const Rendered r = Render(RenderInput(0.25, 300.25, 0.3, 9.7), steps, colours);
    ASSERT_TRUE(r.ok);
    const RenderedBlend& im = r.image;
    ASSERT_EQ(im.cols, 302);
    ASSERT_EQ(im.rows, 11);
    EXPECT_EQ(im.entries, 0);  // not indexed
    EXPECT_TRUE(im.interpolate);
    ASSERT_EQ(im.grid.size(), static_cast<std::size_t>(302 * 11 * 4));
    const auto sample = [&](int col, int c) {
        return static_cast<uint8_t>(im.grid[static_cast<std::size_t>(((11 - 1 - 5) * 302 + col) * 4 + c)]);
    };
    // Pixel 1: band 0 (cyan 0.1: 25, magenta 0); pixel 151: band 150 (25,
    // 150 / 299 x 255.99 = 128.4); pixel 152: band 151 (0.9: 230, 129.3);
    // pixel 301: band 299 (230, 255); pixel 0 bled from band 0.
    const int expected[][3] = {{1, 25, 0}, {151, 25, 128}, {152, 230, 129}, {301, 230, 255}, {0, 25, 0}};
    for (const auto& e : expected) {
        EXPECT_EQ(sample(e[0], 0), e[1]) << "pixel " << e[0];
        EXPECT_EQ(sample(e[0], 1), e[2]) << "pixel " << e[0];
        EXPECT_EQ(sample(e[0], 2), 0) << "pixel " << e[0];
    }
    EXPECT_DOUBLE_EQ(r.coverage, 1.0);
}

TEST(TENG_RenderBlend, LaterStepsPaintOverEarlierOnes)
{
    BlendSteps steps;
    steps.AddRect(0.3, 0.3, 20.7, 10.7);
    steps.AddRect(10.3, 0.3, 30.7, 10.7);
    const Rendered r = Render(RenderInput(0.3, 30.7, 0.3, 10.7), steps, {Cmyk(0.2, 0, 0, 0), Cmyk(0.8, 0, 0, 0)});
    ASSERT_TRUE(r.ok);
    // Grid from x = -0.5: the overlap 10.3 .. 20.7 is columns 10 .. 21.
    EXPECT_EQ(r.image.At(5, 5), 1);
    for (int col = 11; col <= 21; ++col)
        EXPECT_EQ(r.image.At(col, 5), 2) << col;
}

TEST(TENG_RenderBlend, APixelAStepCoversInPartKeepsTheDarkerColour)
{
    // 72 dpi, the grid from (-0.5, -0.5): pixel c spans [c - 0.5, c + 0.5],
    // so a step edge at x = 10 halves column 10 and row 5 lies inside both
    // steps. Where a step covers a pixel in part, the pixel keeps the colour
    // whose plates lose less where it shows and the page the other colour:
    // the darker, whichever step comes first, and the cyan beside the magenta
    // (shown for the magenta, cyan loses 0.5 of magenta; the other way round
    // magenta loses 0.6 of cyan). The yellow beside the blue keeps the pixel
    // as well, though the blue has more ink in all (0.8 against 0.6): shown
    // for the blue, yellow loses 0.4 of cyan and of magenta; the other way
    // round blue loses 0.6 of yellow. Where a step covers the pixel whole, the
    // later step shows, as the painting order says.
    const CPDF_Color dark = Cmyk(0.8, 0.3, 0, 0), light = Cmyk(0.2, 0.1, 0, 0);
    const CPDF_Color cyan = Cmyk(0.8, 0.1, 0, 0), magenta = Cmyk(0.2, 0.6, 0, 0);
    const CPDF_Color blue = Cmyk(0.4, 0.4, 0, 0), yellow = Cmyk(0, 0, 0.6, 0);
    struct Case {
        const char* what;
        double firstRight, secondLeft;
        CPDF_Color first, second;
        int column10;  // palette entry: 1 the first step, 2 the second
        int column15;
    } const cases[] = {
        {"dark, then light beside it", 10.0, 10.0, dark, light, 1, 2},
        {"light, then dark beside it", 10.0, 10.0, light, dark, 2, 2},
        {"light painted over the dark it covers", 20.7, 10.0, dark, light, 1, 2},
        {"cyan, then magenta beside it", 10.0, 10.0, cyan, magenta, 1, 2},
        {"magenta, then cyan beside it", 10.0, 10.0, magenta, cyan, 2, 2},
        {"blue, then yellow beside it", 10.0, 10.0, blue, yellow, 2, 2},
        {"yellow, then blue beside it", 10.0, 10.0, yellow, blue, 1, 2},
    };
    for (const Case& c : cases) {
        BlendSteps steps;
        steps.AddRect(0.3, 0.3, c.firstRight, 10.7);
        steps.AddRect(c.secondLeft, 0.3, 20.7, 10.7);
        const Rendered r = Render(RenderInput(0.3, 20.7, 0.3, 10.7), steps, {c.first, c.second});
        ASSERT_TRUE(r.ok) << c.what;
        ASSERT_EQ(r.image.cols, 22) << c.what;
        EXPECT_EQ(r.image.At(5, 5), 1) << c.what;
        EXPECT_EQ(r.image.At(9, 5), 1) << c.what;
        EXPECT_EQ(r.image.At(10, 5), c.column10) << c.what;
        EXPECT_EQ(r.image.At(11, 5), 2) << c.what;
        EXPECT_EQ(r.image.At(15, 5), c.column15) << c.what;
    }
}

TEST(TENG_RenderBlend, BleedReachesTwentyTwoPixelsAtOneHundredDpi)
{
    // A 102 x 102 grid from (-0.72, -0.72), pixel 0.72: the step paints only
    // pixel (1, 1); bleeding 15 units reaches 22 pixels (4-neighbour).
    BlendSteps steps;
    steps.AddRect(0.1, 0.1, 0.5, 0.5);
    const Rendered r = Render(RenderInput(0, 72, 0, 72, 100.0, 15.0), steps, {Cmyk(1, 0, 0, 0)});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.image.cols, 102);
    ASSERT_EQ(r.image.rows, 102);
    int painted = 0;
    for (int row = 0; row < 102; ++row)
        for (int col = 0; col < 102; ++col) {
            const bool near = std::abs(col - 1) + std::abs(row - 1) <= 22;
            ASSERT_EQ(r.image.At(col, row), near ? 1 : 0) << col << "," << row;
            painted += near;
        }
    EXPECT_DOUBLE_EQ(r.coverage, painted / (102.0 * 102.0));
}

TEST(TENG_RenderBlend, NextBlendStartsEmptyInTheBufferOfAReleasedOne)
{
    // The first blend paints its whole grid; once its image is released its
    // buffer serves the second, which paints its corner pixel and bleeds two.
    BlendSteps full;
    full.AddRect(0.1, 0.1, 39.9, 39.9);
    ASSERT_DOUBLE_EQ(Render(RenderInput(0.1, 39.9, 0.1, 39.9), full, {Cmyk(1, 0, 0, 0)}).coverage, 1.0);
    BlendSteps dot;
    dot.AddRect(0.2, 0.2, 0.4, 0.4);
    const Rendered r = Render(RenderInput(0.1, 39.9, 0.1, 39.9, 72.0, 0.0), dot, {Cmyk(0, 1, 0, 0)});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.image.cols, 41);
    ASSERT_EQ(r.image.rows, 41);
    int painted = 0;
    for (int row = 0; row < 41; ++row)
        for (int col = 0; col < 41; ++col) {
            const bool near = col + row <= 2;
            ASSERT_EQ(r.image.At(col, row), near ? 1 : 0) << col << "," << row;
            painted += near;
        }
    EXPECT_DOUBLE_EQ(r.coverage, painted / (41.0 * 41.0));
}

TEST(TENG_RenderBlend, BleedCopiesTheNearestValue)
{
    // Two seeds; every pixel with one nearest seed (4-neighbour distance)
    // takes its value.
    TENG_BlendGrid grid;
    grid.cols = 9;
    grid.rows = 6;
    grid.bytes.assign(54, 0);
    grid.Row(1)[1] = 7;
    grid.Row(4)[6] = 9;
    TENG_BleedIndices(grid, 0);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col) {
            const int a = std::abs(col - 1) + std::abs(row - 1), b = std::abs(col - 6) + std::abs(row - 4);
            if (a != b) {
                EXPECT_EQ(grid.Row(row)[col], a < b ? 7 : 9) << col << "," << row;
            }
        }
}

TEST(TENG_RenderBlend, ClipBoxWidensTheGridOrClipsTheSteps)
{
    // Box 10 .. 20: a 12 x 12 grid from (9, 9) at 72 dpi.
    struct Case {
        double over;
        int cols, rows;
        double x0, y0;
    };
    for (const Case& c : {Case{2, 19, 13, 6, 9}, Case{4, 12, 12, 9, 9}}) {
        BlendSteps steps;
        teng_bool_test::AddRect(steps.paths, 0, 0, 40, 40);
        steps.paths.groupSplit = 1;
        steps.AddRect(5.2, 12.3, 24.8, 17.7);
        const TENG_Box clip{9 - c.over, 21 + c.over, 10, 20};
        const Rendered r = Render(RenderInput(10, 20, 10, 20), steps, {Cmyk(1, 0, 0, 0)}, clip);
        ASSERT_TRUE(r.ok) << c.over;
        EXPECT_EQ(r.image.cols, c.cols) << c.over;
        EXPECT_EQ(r.image.rows, c.rows) << c.over;
        EXPECT_DOUBLE_EQ(r.image.ctm.e, c.x0) << c.over;
        EXPECT_DOUBLE_EQ(r.image.ctm.f, c.y0) << c.over;
        EXPECT_EQ(r.image.At(c.cols / 2, 5), 1) << c.over;
        if (c.over > 3) {
            // The steps were clipped to the grid less half a pixel.
            EXPECT_DOUBLE_EQ(r.clipBox.xmin, 9.5);
            EXPECT_DOUBLE_EQ(r.clipBox.xmax, 20.5);
            EXPECT_DOUBLE_EQ(r.clipBox.ymin, 9.5);
            EXPECT_DOUBLE_EQ(r.clipBox.ymax, 20.5);
        }
    }
}

TEST(TENG_RenderBlend, GridsAndStepCountsBeyondTheCrossingsAreRefused)
{
    struct Case {
        const char* what;
        double width, height;
        int32_t steps;
        bool ok;
    };
    // At 72 dpi the grid is trunc(extent + 2) pixels.
    const std::vector<Case> cases = {
        {"widest grid", 32765, 1, 1, true},
        {"one column more", 32766, 1, 1, false},
        {"one row more", 1, 32766, 1, false},
        {"most steps", 4, 4, 32767, true},
        {"one step more", 4, 4, 32768, false},
        {"too many pixels", 9000, 9000, 1, false},
        {"inverted box", -3, -3, 1, false},
    };
    for (const Case& c : cases) {
        BlendSteps steps;
        steps.AddRect(0.3, 0.3, 0.7, 0.7);
        steps.ranges.resize(static_cast<std::size_t>(c.steps), steps.ranges[0]);
        const std::vector<CPDF_Color> colours(static_cast<std::size_t>(c.steps), Cmyk(1, 0, 0, 0));
        VX_LogCapture log;
        const Rendered r = Render(RenderInput(0, c.width, 0, c.height), steps, colours);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(r.image.cols, 0) << c.what;
            ASSERT_EQ(log.Size(), 1u) << c.what;
            EXPECT_EQ(log.Lines()[0].level, static_cast<unsigned>(GLIB_LOG_ERROR)) << c.what;
        }
    }
}

namespace {

// Pixel squares against GEOS: every square whose interior the outline's area
// overlaps must be painted; for outlines without notches every painted
// square must at least touch it.
class GeosPixels
{
public:
    GeosPixels() : m_Ctx(GEOS_init_r()) {}
    ~GeosPixels() { GEOS_finish_r(m_Ctx); }

    GEOSGeometry* Ring(const std::vector<TENG_Point>& pts) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_Ctx, static_cast<unsigned>(pts.size() + 1), 2);
        for (std::size_t i = 0; i <= pts.size(); ++i) {
            const TENG_Point& p = pts[i % pts.size()];
            GEOSCoordSeq_setXY_r(m_Ctx, seq, static_cast<unsigned>(i), p.x, p.y);
        }
        return GEOSGeom_createLinearRing_r(m_Ctx, seq);
    }
    GEOSGeometry* Polygon(const std::vector<TENG_Point>& outer, const std::vector<std::vector<TENG_Point>>& holes) const
    {
        std::vector<GEOSGeometry*> h;
        for (const auto& hole : holes)
            h.push_back(Ring(hole));
        return GEOSGeom_createPolygon_r(m_Ctx, Ring(outer), h.data(), static_cast<unsigned>(h.size()));
    }
    double OverlapArea(const GEOSGeometry* a, const GEOSGeometry* b) const
    {
        GEOSGeometry* i = GEOSIntersection_r(m_Ctx, a, b);
        double area = 0;
        GEOSArea_r(m_Ctx, i, &area);
        GEOSGeom_destroy_r(m_Ctx, i);
        return area;
    }
    bool Touches(const GEOSGeometry* a, const GEOSGeometry* b) const { return GEOSIntersects_r(m_Ctx, a, b) == 1; }
    void Destroy(GEOSGeometry* g) const { GEOSGeom_destroy_r(m_Ctx, g); }

private:
    GEOSContextHandle_t m_Ctx;
};

// An empty grid of 32 x 32 unit pixels from (-0.5, -0.5).
TENG_BlendGrid UnitGrid()
{
    TENG_BlendGrid grid;
    grid.cols = grid.rows = 32;
    grid.x0 = grid.y0 = -0.5;
    grid.p = 1.0;
    grid.bytes.assign(32 * 32, 0);
    return grid;
}

}  // namespace

TEST(TENG_BlendScan, EveryPixelAStepTouchesIsPainted)
{
    using teng_bool_test::Ring;
    struct Shape {
        const char* what;
        std::vector<std::vector<Vertex>> outlines;  // outer clockwise, holes counter-clockwise
        bool convexRows;                            // each row meets one stretch of each outline
    };
    const std::vector<Shape> shapes = {
        {"slanted quadrilateral", {{{3.3, 2.1}, {6.2, 27.9}, {25.7, 21.4}, {21.1, 4.6}}}, true},
        {"thin sliver", {{{2.2, 3.3}, {27.7, 4.1}, {27.9, 3.6}}}, true},
        {"square with a hole",
         {{{2.4, 2.4}, {2.4, 27.6}, {27.6, 27.6}, {27.6, 2.4}}, {{9.3, 9.3}, {20.7, 9.3}, {20.7, 20.7}, {9.3, 20.7}}},
         true},
        {"star", {{{15.1, 28.3}, {18.2, 18.9}, {28.1, 18.7}, {20.1, 12.6}, {23.4, 2.9}, {15.2, 9.1}, {6.9, 2.8},
                   {10.1, 12.5}, {2.2, 18.8}, {12.1, 19.2}}},
         false},
        {"curved lens", {{{3.2, 15.1}, {Vertex{27.1, 15.3, true, {9.1, 29.2}, {21.3, 29.4}}},
                          {Vertex{3.2, 15.1, true, {21.2, 1.1}, {9.2, 1.3}}}}},
         true},
    };
    GeosPixels geos;
    for (const Shape& shape : shapes) {
        BlendSteps steps;
        steps.Add(shape.outlines);
        TENG_BlendGrid grid = UnitGrid();
        TENG_BlendScan scan(grid);
        scan.ScanStep(steps.paths, 0, steps.paths.subPathCount, 0, 1, 0.001);

        std::vector<std::vector<TENG_Point>> holes;
        for (int32_t i = 1; i < steps.paths.subPathCount; ++i)
            holes.push_back(Ring(steps.paths, i, 256));
        GEOSGeometry* area = geos.Polygon(Ring(steps.paths, 0, 256), holes);
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 32; ++col) {
                const double x = -0.5 + col, y = -0.5 + row;
                GEOSGeometry* pixel = geos.Polygon({{x, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}}, {});
                const bool painted = grid.Row(row)[col] == 1;
                // The curve is sampled, not flattened as the scan does: allow its tolerance.
                if (geos.OverlapArea(area, pixel) > 0.01) {
                    EXPECT_TRUE(painted) << shape.what << " pixel " << col << "," << row;
                }
                if (shape.convexRows && painted) {
                    EXPECT_TRUE(geos.Touches(area, pixel)) << shape.what << " pixel " << col << "," << row;
                }
                geos.Destroy(pixel);
            }
        }
        geos.Destroy(area);
    }
}

TEST(TENG_BlendScan, WithInksAStepPaintsOverDarkerPixelsItCoversWhole)
{
    // A dark step over the whole grid, then a light one: the light step's
    // value shows on exactly the pixels its area covers whole (GEOS: overlap
    // area 1); on the pixels it
    // covers in part the dark step stays.
    using teng_bool_test::Ring;
    struct Shape {
        const char* what;
        std::vector<std::vector<Vertex>> outlines;
        double slack;  // pixels uncovered by less than this are not judged (the curve's flattening)
    };
    const std::vector<Shape> shapes = {
        {"slanted quadrilateral", {{{3.3, 2.1}, {6.2, 27.9}, {25.7, 21.4}, {21.1, 4.6}}}, 1e-9},
        {"square with a hole",
         {{{2.4, 2.4}, {2.4, 27.6}, {27.6, 27.6}, {27.6, 2.4}}, {{9.3, 9.3}, {20.7, 9.3}, {20.7, 20.7}, {9.3, 20.7}}},
         1e-9},
        {"square on pixel edges", {{{4.5, 4.5}, {4.5, 20.5}, {20.5, 20.5}, {20.5, 4.5}}}, 1e-9},
        {"curved lens", {{{3.2, 15.1}, {Vertex{27.1, 15.3, true, {9.1, 29.2}, {21.3, 29.4}}},
                          {Vertex{3.2, 15.1, true, {21.2, 1.1}, {9.2, 1.3}}}}},
         0.002},
    };
    const std::vector<uint8_t> inks = {0, 10, 100};  // one component: value 1 light, 2 dark
    GeosPixels geos;
    for (const Shape& shape : shapes) {
        BlendSteps background;
        background.AddRect(-1.0, -1.0, 32.0, 32.0);
        BlendSteps steps;
        steps.Add(shape.outlines);
        TENG_BlendGrid grid = UnitGrid();
        TENG_BlendScan scan(grid);
        scan.SetInks(&inks, 1);
        scan.ScanStep(background.paths, 0, background.paths.subPathCount, 0, 2, 0.001);
        scan.ScanStep(steps.paths, 0, steps.paths.subPathCount, 1, 1, 0.001);

        std::vector<std::vector<TENG_Point>> holes;
        for (int32_t i = 1; i < steps.paths.subPathCount; ++i)
            holes.push_back(Ring(steps.paths, i, 256));
        GEOSGeometry* area = geos.Polygon(Ring(steps.paths, 0, 256), holes);
        int whole = 0;
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 32; ++col) {
                const double x = -0.5 + col, y = -0.5 + row;
                GEOSGeometry* pixel = geos.Polygon({{x, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}}, {});
                const double overlap = geos.OverlapArea(area, pixel);
                const uint8_t value = grid.Row(row)[col];
                if (overlap > 1.0 - 1e-9) {
                    EXPECT_EQ(value, 1) << shape.what << " pixel " << col << "," << row << " overlap " << 1 - overlap;
                    ++whole;
                } else if (overlap < 1.0 - shape.slack) {
                    EXPECT_EQ(value, 2) << shape.what << " pixel " << col << "," << row << " overlap " << overlap;
                }
                geos.Destroy(pixel);
            }
        }
        EXPECT_GT(whole, 20) << shape.what;
        geos.Destroy(area);
    }
}
