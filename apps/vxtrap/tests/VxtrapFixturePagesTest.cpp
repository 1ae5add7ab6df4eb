// Small generated pages, each cut down to the few objects that show a fault
// first met on a page of TeX Live's manuals (which CI does not install),
// trapped by vxtrap and measured as the manual pages are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/VX_Program.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"
#include "testsupport/VX_TrapEffect.h"

#include "VxtrapPlates.h"

namespace fs = std::filesystem;

namespace {

class VxtrapFixturePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = fs::path(testing::TempDir()) /
                ("vxtrap-fixture-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // A page of 200 x 200 points with this content as page.pdf, trapped
    // 1 point wide into trapped.pdf.
    void Trap(const std::string& content) const
    {
        std::ofstream(m_Dir / "page.pdf", std::ios::binary) << VX_MakePdf(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> >>",
             VX_PdfStream("", content)});
        const VX_ProgramResult result =
            VX_RunProgram(m_Dir.string(), VXTRAP_PROGRAM, {"--quiet", "--width", "1", "page.pdf", "trapped.pdf"});
        ASSERT_EQ(0, result.status) << result.err;
    }

    fs::path m_Dir;
};

// A closed ellipse round (CX, CY) of radii RX and RY, as four curves.
std::string Ellipse(double cx, double cy, double rx, double ry)
{
    const double k = 0.5523;
    char p[400];
    std::snprintf(p, sizeof p,
                  "%.3f %.3f m %.3f %.3f %.3f %.3f %.3f %.3f c %.3f %.3f %.3f %.3f %.3f %.3f c "
                  "%.3f %.3f %.3f %.3f %.3f %.3f c %.3f %.3f %.3f %.3f %.3f %.3f c h\n",
                  cx + rx, cy, cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry, cx - k * rx, cy + ry, cx - rx,
                  cy + k * ry, cx - rx, cy, cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry, cx + k * rx,
                  cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    return p;
}

// A node drawn as a lit three-dimensional graphic draws one: copies of its
// outline, each a step further down and to the right, their hue turning
// from step to step, then the node itself over them, filled with a gradient
// of STRIPS horizontal steps from cyan to blue, clipped to its outline.
std::string LitNode(double cx, double cy, double rx, double ry, int copies, double shift, int strips)
{
    std::string c;
    char line[200];
    for (int k = copies; k > 0; --k) {
        // Hue k / copies / 1.2, saturation 0.65, brightness 0.9, as CMYK.
        const double h = 6.0 * k / copies / 1.2, f = h - static_cast<int>(h);
        const double v = 0.9, lo = v * (1 - 0.65), down = v * (1 - 0.65 * f), up = v * (1 - 0.65 * (1 - f));
        double r = v, g = up, b = lo;
        switch (static_cast<int>(h) % 6) {
            case 1: r = down; g = v; b = lo; break;
            case 2: r = lo; g = v; b = up; break;
            case 3: r = lo; g = down; b = v; break;
            case 4: r = up; g = lo; b = v; break;
            case 5: r = v; g = lo; b = down; break;
            default: break;
        }
        const double kk = 1 - std::max(r, std::max(g, b));
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.4f k\n", 1 - r - kk, 1 - g - kk, 1 - b - kk, kk);
        c += line + Ellipse(cx + shift * k, cy - shift * k, rx, ry) + "f\n";
    }
    c += "q " + Ellipse(cx, cy, rx, ry) + "W n\n";
    for (int k = 0; k < strips; ++k) {
        const double t = static_cast<double>(k) / strips, y = cy - ry + 2 * ry * t;
        std::snprintf(line, sizeof line, "1 %.4f 0 0 k %.3f %.3f %.3f %.3f re f\n", t, cx - rx, y, 2 * rx,
                      2 * ry / strips + 0.01);
        c += line;
    }
    return c + "Q\n";
}

}  // namespace

// The nodes of a tree drawn lit in three dimensions (pstricks' manual,
// page 252): each node's lit copies, their hue turning from step to step,
// make one blend, and the node's cyan-to-blue gradient over them another.
// The traps between them are painted with a blend's own image, which holds
// one step a sample: where a step's edge crosses a sample, the other step
// lost its ink there under both renderers (Ghostscript's plates and MuPDF's
// drawing alike), unless each sample takes the most ink of its neighbours.
TEST_F(VxtrapFixturePages, TrapsPaintedWithABlendsImageKeepTheInkAtItsStepsEdges)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("mutool"))
        GTEST_SKIP() << "gs or mutool missing";
    const struct {
        const char* name;
        int copies;
        double shift;
        int strips;
    } rows[] = {{"30 copies 0.2 pt apart", 30, 0.2, 200}, {"20 copies 0.3 pt apart", 20, 0.3, 120}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(
            Trap("0 0 0 0 k 0 0 200 200 re f\n" + LitNode(100, 100, 30, 45, row.copies, row.shift, row.strips)));
        VX_TrapEffect e;
        ASSERT_TRUE(MeasureTrappedPage(m_Dir / "page.pdf", m_Dir / "trapped.pdf", e));
        EXPECT_GT(e.changed, 300);  // traps were made
        EXPECT_EQ(e.lost, e.lostOneRenderer) << "plate pixels that lost ink under both renderers";
        EXPECT_EQ(0, e.far - e.farFaint - e.farWeak);
    }
}

// The lit letters of pst-light3d's manual (page 2), cut down to the ten
// steps of the letters' depth and the magenta face of "Test" drawn over
// them (coordinates in tenths of a point). A grey step shows between the
// black steps and the face only in slivers far thinner than the engine's
// tolerance, and each sliver gets a trap of its grey into the magenta: the
// band round a sliver lies on both of its sides, and its trace took the part
// over the black steps as well, where the grey took black away under both
// renderers.
TEST_F(VxtrapFixturePages, ASliversTrapTakesNoInkFromTheBlackStepsBesideIt)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("mutool"))
        GTEST_SKIP() << "gs or mutool missing";
    const struct {
        double grey;
        double xy[8];
    } steps[] = {
        {0.399902, {1957.26, 1897.95, 1957.26, 2038.26, 1752.4, 2140.69, 1752.4, 2000.38}},
        {0.703125, {2049.54, 1936.27, 2053.11, 1934.64, 1848.25, 2037.07, 1844.67, 2038.7}},
        {0.000579357, {1875.5, 1988.82, 1877.86, 1991.05, 1673, 2093.48, 1670.64, 2091.25}},
        {0.00007284, {1877.86, 1991.05, 1880.23, 1993.37, 1675.37, 2095.8, 1673, 2093.48}},
        {0.00003254, {1880.23, 1993.37, 1882.61, 1995.79, 1677.75, 2098.21, 1675.37, 2095.8}},
        {0.000359535, {1882.61, 1995.79, 1885.01, 1998.29, 1680.15, 2100.72, 1677.75, 2098.22}},
        {0.00100327, {1885.01, 1998.29, 1887.43, 2000.89, 1682.57, 2103.32, 1680.15, 2100.72}},
        {0.00195313, {1887.43, 2000.89, 1889.87, 2003.58, 1685.01, 2106.01, 1682.57, 2103.32}},
        {0.00299835, {1889.87, 2003.58, 1892.33, 2006.36, 1687.47, 2108.79, 1685.01, 2106.01}},
        {0.00443268, {1892.33, 2006.36, 1894.81, 2009.25, 1689.95, 2111.68, 1687.47, 2108.79}}};
    std::string content = "q 1 0 0 1 -83.95 -184.71 cm 0.1 0 0 0.1 0 0 cm\n";
    char line[200];
    for (const auto& s : steps) {
        std::snprintf(line, sizeof line, "%.9f g %.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f l f\n", s.grey, s.xy[0], s.xy[1], s.xy[2],
                      s.xy[3], s.xy[4], s.xy[5], s.xy[6], s.xy[7]);
        content += line;
    }
    content += "0 1 0 0 k\n"
        "1283.15 2008.5 m\n"
        "1283.15 1945.57 1273.8 1936.21 1200.66 1930.26 c\n"
        "1200.66 1909 l\n"
        "1504.25 1909 l\n"
        "1504.25 1930.26 l\n"
        "1430.27 1935.36 1420.91 1943.87 1420.91 2008.5 c\n"
        "1420.91 2456.65 l\n"
        "1525.51 2453.25 1569.73 2414.13 1584.19 2312.94 c\n"
        "1608.85 2312.94 l\n"
        "1607.15 2483.87 l\n"
        "1096.91 2483.87 l\n"
        "1094.36 2312.94 l\n"
        "1119.02 2312.94 l\n"
        "1133.48 2414.13 1177.7 2453.25 1283.15 2456.65 c\n"
        "h\n"
        "1899.86 2015.3 m\n"
        "1865.84 1973.63 1839.48 1958.32 1802.91 1958.32 c\n"
        "1769.75 1958.32 1745.09 1973.63 1727.23 2003.39 c\n"
        "1711.92 2030.61 1705.12 2058.67 1701.71 2117.35 c\n"
        "1916.02 2117.35 l\n"
        "1910.91 2188.78 1898.16 2228.75 1870.95 2261.06 c\n"
        "1842.88 2294.23 1803.77 2311.23 1756.99 2311.23 c\n"
        "1650.69 2311.23 1579.26 2227.05 1579.26 2102.89 c\n"
        "1579.26 1978.73 1648.99 1897.09 1754.44 1897.09 c\n"
        "1823.32 1897.09 1864.99 1924.31 1920.27 2003.39 c\n"
        "h\n"
        "1697.46 2148.81 m\n"
        "1700.02 2250.86 1715.32 2284.88 1756.99 2284.88 c\n"
        "1780.8 2284.88 1796.96 2271.27 1803.77 2244.91 c\n"
        "1808.02 2228.75 1809.71 2204.94 1811.42 2161.57 c\n"
        "1811.42 2148.81 l\n"
        "h\n"
        "2225.13 2186.23 m\n"
        "2225.13 2309.54 l\n"
        "2206.43 2309.54 l\n"
        "2201.32 2296.78 2196.22 2292.53 2186.02 2292.53 c\n"
        "2180.91 2292.53 2172.41 2294.23 2158.8 2298.48 c\n"
        "2130.74 2307.84 2111.18 2311.23 2092.47 2311.23 c\n"
        "2015.09 2311.23 1958.96 2258.51 1958.96 2187.08 c\n"
        "1958.96 2130.95 1993.83 2091.84 2079.71 2055.27 c\n"
        "2137.54 2029.76 2161.36 2008.5 2161.36 1981.29 c\n"
        "2161.36 1948.12 2135.84 1926.01 2097.57 1926.01 c\n"
        "2038.05 1926.01 1998.93 1964.28 1981.07 2038.26 c\n"
        "1957.26 2038.26 l\n"
        "1957.26 1897.95 l\n"
        "1978.52 1897.95 l\n"
        "1987.88 1915.8 1992.98 1921.76 2000.63 1921.76 c\n"
        "2004.88 1921.76 2011.68 1920.05 2020.19 1916.65 c\n"
        "2043.15 1906.45 2088.22 1897.09 2112.03 1897.09 c\n"
        "2189.42 1897.09 2242.99 1949.82 2242.99 2026.36 c\n"
        "2242.99 2086.73 2209.83 2123.3 2125.64 2159.02 c\n"
        "2067.81 2183.68 2044 2204.94 2044 2233.85 c\n"
        "2044 2261.91 2067.81 2283.17 2100.12 2283.17 c\n"
        "2122.23 2283.17 2145.2 2273.82 2163.91 2255.96 c\n"
        "2181.77 2238.95 2191.12 2223.64 2203.88 2186.23 c\n"
        "h\n"
        "2526.37 2301.03 m\n"
        "2446.43 2301.03 l\n"
        "2446.43 2444.75 l\n"
        "2425.17 2444.75 l\n"
        "2373.3 2371.61 2339.29 2333.35 2284.01 2286.57 c\n"
        "2284.01 2263.61 l\n"
        "2328.23 2263.61 l\n"
        "2328.23 1988.09 l\n"
        "2328.23 1932.81 2364.8 1898.8 2423.47 1898.8 c\n"
        "2480.45 1898.8 2514.46 1924.31 2549.33 1994.04 c\n"
        "2528.07 2003.39 l\n"
        "2511.06 1971.08 2497.46 1959.17 2479.6 1959.17 c\n"
        "2455.79 1959.17 2446.43 1973.63 2446.43 2007.64 c\n"
        "2446.43 2263.61 l\n"
        "2526.37 2263.61 l\n"
        "f\n"
        "Q\n";
    ASSERT_NO_FATAL_FAILURE(Trap(content));
    VX_TrapEffect e;
    ASSERT_TRUE(MeasureTrappedPage(m_Dir / "page.pdf", m_Dir / "trapped.pdf", e));
    EXPECT_GT(e.changed, 100);  // traps were made
    EXPECT_EQ(e.lost, e.lostOneRenderer) << "plate pixels that lost ink under both renderers";
    EXPECT_EQ(0, e.far - e.farFaint - e.farWeak);
}

// Two columns of the interference picture of pstricks' manual (page 265):
// dots 0.6 pt apart and 1.2 pt wide, drawn column by column from the bottom,
// their cyan and magenta turning from dot to dot. Each column's run of
// steady steps makes a blend; the dot where the second column's run breaks
// (cyan 0.353, magenta 0.216) is flat, and it traps its magenta into the
// first column's blend, painted with the blend's own samples raised to that
// magenta. The trap's box ends just under a dot of more magenta: when its
// samples took the most ink of their neighbours inside the box only, its
// top row painted the lighter dot over the darker dot's pixels, which lost
// magenta under both renderers.
TEST_F(VxtrapFixturePages, ABlendsTrapTakesTheInkOfTheStepJustOutsideItsBox)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("mutool"))
        GTEST_SKIP() << "gs or mutool missing";
    // Cyan and magenta of each dot, bottom up; the second column starts four
    // dots higher.
    const double first[][2] = {{0.18, 0.392},  {0.165, 0.357}, {0.263, 0.31},  {0.447, 0.212}, {0.58, 0.145},
                               {0.62, 0.114},  {0.612, 0.118}, {0.553, 0.165}, {0.392, 0.243}, {0.247, 0.337},
                               {0.2, 0.396},   {0.267, 0.443}, {0.451, 0.502}};
    const double second[][2] = {{0.631, 0.282}, {0.643, 0.216}, {0.62, 0.169},  {0.525, 0.165}, {0.353, 0.216},
                                {0.2, 0.275},   {0.157, 0.302}, {0.224, 0.318}, {0.384, 0.329}, {0.588, 0.373},
                                {0.71, 0.455},  {0.757, 0.541}, {0.753, 0.612}};
    const double pitch = 0.6;
    std::string content;
    const auto dot = [&](const double (&cm)[2], double x, double y) {
        char colour[40];
        std::snprintf(colour, sizeof colour, "%.3f %.3f 0 0 k ", cm[0], cm[1]);
        content += colour + Ellipse(x, y, pitch, pitch) + "f\n";
    };
    for (int i = 0; i < 13; ++i)
        dot(first[i], 100, 100 + i * pitch);
    for (int i = 0; i < 13; ++i)
        dot(second[i], 100 + pitch, 100 + (4 + i) * pitch);
    ASSERT_NO_FATAL_FAILURE(Trap(content));
    VX_TrapEffect e;
    ASSERT_TRUE(MeasureTrappedPage(m_Dir / "page.pdf", m_Dir / "trapped.pdf", e));
    EXPECT_GT(e.changed, 5);  // traps were made
    EXPECT_EQ(e.lost, e.lostOneRenderer) << "plate pixels that lost ink under both renderers";
    EXPECT_EQ(0, e.far - e.farFaint - e.farWeak);
}
