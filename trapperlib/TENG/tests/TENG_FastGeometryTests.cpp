// The faster band geometry against the per-segment outlines united pairwise,
// over the generated trap pages (parts of them, so that the sanitizer build
// stays quick): the traps written must be the same content operator for
// operator (order, marks, colours, graphics state), and every
// path of it the same area within the engine's distance tolerance, as GEOS
// measures it: the symmetric difference under 1e-6 of the area plus
// 1e-4 pt^2, the Hausdorff distance under 0.03 pt.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG_GeosTestSupport.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

constexpr double kDistanceTolerance = 0.03;

// One item of written content: an operator with its operands as written, or
// the path built before a painting or clipping operator, as rings of points.
struct ContentItem {
    bool isPath = false;
    std::string text;
    std::vector<std::vector<TENG_Point>> rings;
};

bool IsDelimiter(char c)
{
    return c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')' || c == '%' ||
           c == '{' || c == '}';
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The content's tokens; a string, a hex string and a name are one token each.
std::vector<std::string> Tokens(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsSpace(c)) {
            ++i;
        } else if (c == '%') {
            while (i < s.size() && s[i] != '\n' && s[i] != '\r')
                ++i;
        } else if (c == '(') {
            const std::size_t from = i++;
            for (int depth = 1; i < s.size() && depth > 0; ++i) {
                if (s[i] == '\\')
                    ++i;
                else if (s[i] == '(')
                    ++depth;
                else if (s[i] == ')')
                    --depth;
            }
            out.push_back(s.substr(from, i - from));
        } else if (c == '<' || c == '>') {
            if (i + 1 < s.size() && s[i + 1] == c) {
                out.push_back(s.substr(i, 2));
                i += 2;
            } else if (c == '<') {
                const std::size_t end = s.find('>', i);
                const std::size_t stop = end == std::string::npos ? s.size() : end + 1;
                out.push_back(s.substr(i, stop - i));
                i = stop;
            } else {
                out.push_back(">");
                ++i;
            }
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            out.push_back(std::string(1, c));
            ++i;
        } else {
            const std::size_t from = i++;
            while (i < s.size() && !IsSpace(s[i]) && !IsDelimiter(s[i]))
                ++i;
            out.push_back(s.substr(from, i - from));
        }
    }
    return out;
}

bool IsOperand(const std::string& t)
{
    const char c = t[0];
    return c == '/' || c == '(' || c == '<' || c == '[' || c == ']' || c == '-' || c == '+' || c == '.' ||
           (c >= '0' && c <= '9') || t == "true" || t == "false" || t == "null" || t == ">>";
}

// Splits written content into operators and paths. Curves are sampled by
// the GEOS helper's fixed steps.
std::vector<ContentItem> ContentItems(const std::string& content)
{
    std::vector<ContentItem> items;
    std::vector<std::string> operands;
    std::vector<std::vector<TENG_Point>> rings;
    TENG_Point current{0, 0};
    const auto number = [&operands](std::size_t k) { return std::strtod(operands[k].c_str(), nullptr); };
    const auto point = [&](std::size_t k) { return TENG_Point{number(k), number(k + 1)}; };
    for (const std::string& t : Tokens(content)) {
        if (IsOperand(t)) {
            operands.push_back(t);
            continue;
        }
        const std::size_t n = operands.size();
        if (t == "m" && n == 2) {
            current = point(0);
            rings.push_back({current});
        } else if (t == "l" && n == 2 && !rings.empty()) {
            current = point(0);
            rings.back().push_back(current);
        } else if ((t == "c" && n == 6) || (t == "v" && n == 4) || (t == "y" && n == 4)) {
            if (rings.empty())
                rings.push_back({current});
            const TENG_Point p1 = t == "v" ? current : point(0);
            const TENG_Point p2 = t == "c" ? point(2) : (t == "v" ? point(0) : point(2));
            const TENG_Point p3 = t == "c" ? point(4) : point(2);
            TENG_GeosOracle::Sample(current, p1, p2, p3, rings.back());
            current = p3;
        } else if (t == "h") {
            // Rings are closed when folded in.
        } else if (t == "re" && n == 4) {
            const double x = number(0), y = number(1), w = number(2), h = number(3);
            rings.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
            current = TENG_Point{x, y};
        } else {
            if (!rings.empty()) {
                ContentItem path;
                path.isPath = true;
                path.rings = std::move(rings);
                rings.clear();
                items.push_back(std::move(path));
            }
            ContentItem op;
            for (const std::string& o : operands)
                op.text += o + " ";
            op.text += t;
            items.push_back(std::move(op));
        }
        operands.clear();
    }
    return items;
}

// Empty when the two contents agree by the rules above; else the first
// difference, and how many paths were compared into paths.
std::string CompareContent(const std::string& before, const std::string& after, int& paths)
{
    const std::vector<ContentItem> a = ContentItems(before), b = ContentItems(after);
    paths = 0;
    if (a.size() != b.size())
        return "items " + std::to_string(a.size()) + " before, " + std::to_string(b.size()) + " after";
    TENG_GeosOracle geos;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].isPath != b[k].isPath || a[k].text != b[k].text)
            return "item " + std::to_string(k) + ": '" + a[k].text + "' before, '" + b[k].text + "' after";
        if (!a[k].isPath)
            continue;
        ++paths;
        GEOSGeometry* ga = geos.Area(a[k].rings);
        GEOSGeometry* gb = geos.Area(b[k].rings);
        GEOSGeometry* x = GEOSSymDifference_r(geos.h, ga, gb);
        const double area = geos.AreaOf(ga), differs = x ? geos.AreaOf(x) : 1e300;
        double hausdorff = 0.0;
        if (!GEOSisEmpty_r(geos.h, ga) || !GEOSisEmpty_r(geos.h, gb))
            GEOSHausdorffDistanceDensify_r(geos.h, ga, gb, 0.25, &hausdorff);
        geos.Free(x);
        geos.Free(ga);
        geos.Free(gb);
        if (!(differs < 1e-6 * area + 1e-4) || !(hausdorff < kDistanceTolerance)) {
            std::ostringstream why;
            why << "path " << paths << " (item " << k << "): area " << area << ", symmetric difference " << differs
                << ", Hausdorff distance " << hausdorff;
            return why.str();
        }
    }
    return "";
}

// The generated page, built into a display list with the geometry chosen.
struct GeneratedPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    CPDF_Page page;
    std::unique_ptr<TENG_DisplayList> list;

    // The rectangles of the page of that many objects that meet the window
    // (x0, y0, x1, y1).
    GeneratedPage(int objects, const double (&window)[4], bool fast)
    {
        std::vector<VX_TrapPageRect> rects;
        for (const VX_TrapPageRect& r : VX_TrapPageRects(objects))
            if (r.x < window[2] && r.y < window[3] && r.x + r.w > window[0] && r.y + r.h > window[1])
                rects.push_back(r);
        doc.Create("%PDF-1.4", 0);
        resources = doc.NewDict(0, false);
        page = CPDF_Page(doc.ParseObject("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>", 0));
        const double box[4] = {0, 0, VX_TrapPageWidth, VX_TrapPageHeight};
        TENG_SetFastGeometryDefault(fast);
        list = std::make_unique<TENG_DisplayList>(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
        CPDE_ElementParser source(GLOB_StreamData(VX_TrapPageContent(rects)), resources,
                                  CPDE_ElementParser::BuildAll);
        list->Build(&source, nullptr);
        TENG_ResetFastGeometryDefault();
    }
    ~GeneratedPage()
    {
        list.reset();
        TENG_EngineGlobals::ResetForTests();
    }

    // The traps written, and how many boundaries were trapped.
    std::string Trap(double width, int32_t shaping, int32_t& traps)
    {
        TPDF_TrappingParameters parameters(&doc);
        parameters.SetTrapWidth(width);
        parameters.SetTrapShaping(shaping);
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        traps = list->GetCore().TrapPage(parameters, rewriter, nullptr);
        rewriter.Finish();
        return VX_ReadWholeStream(rewriter.GetStreamData());
    }

    int64_t SimpleOutlines() const
    {
        const auto* store =
            dynamic_cast<const TENG_ShapeScratch*>(list->GetCore().GetEngine()->shapeScratch.get());
        return store ? store->simpleOutlines : 0;
    }
};

struct PageCase {
    int objects;
    double window[4];  // the part of the page kept (tests run under the sanitizers)
    double width;
    int32_t shaping;
};

class TENG_FastGeometry : public ::testing::TestWithParam<PageCase> {};

TEST_P(TENG_FastGeometry, WritesTheTrapsOfThePerSegmentOutlines)
{
    const PageCase& k = GetParam();
    int32_t oldTraps = 0, newTraps = 0;
    std::string before, after;
    int64_t kept = 0;
    {
        GeneratedPage page(k.objects, k.window, false);
        ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
        EXPECT_FALSE(page.list->GetCore().GetEngine()->parameters.fastGeometry);
        before = page.Trap(k.width, k.shaping, oldTraps);
        EXPECT_EQ(page.SimpleOutlines(), 0);
    }
    {
        GeneratedPage page(k.objects, k.window, true);
        EXPECT_TRUE(page.list->GetCore().GetEngine()->parameters.fastGeometry);
        after = page.Trap(k.width, k.shaping, newTraps);
        kept = page.SimpleOutlines();
    }
    EXPECT_GT(oldTraps, 0);
    EXPECT_EQ(newTraps, oldTraps);
    // The faster way was taken, or the comparison proves nothing.
    EXPECT_GT(kept, 0);
    int paths = 0;
    EXPECT_EQ(CompareContent(before, after, paths), "");
    EXPECT_GT(paths, 0);
}

INSTANTIATE_TEST_SUITE_P(GeneratedPages, TENG_FastGeometry,
                         ::testing::Values(PageCase{500, {0, 0, 595, 842}, 2.0, 0},
                                           PageCase{500, {0, 0, 300, 420}, 2.0, 1},
                                           PageCase{500, {0, 0, 300, 420}, 4.0, 0},
                                           PageCase{5000, {200, 300, 380, 500}, 2.0, 0},
                                           PageCase{5000, {240, 350, 330, 440}, 2.0, 1}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::to_string(info.param.objects) + "Objects" +
                                    std::to_string(static_cast<int>(info.param.width)) + "Pt" +
                                    (info.param.shaping ? "Shaped" : "Plain");
                         });

// The comparison itself must see a moved corner and a changed operator.
TEST(TENG_FastGeometryCompare, FindsAMovedCornerAndAChangedColour)
{
    const std::string square = "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n";
    int paths = 0;
    EXPECT_EQ(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10.00001 20 l h f EMC\n", paths),
              "");
    EXPECT_EQ(paths, 1);
    EXPECT_NE(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10.05 20 l h f EMC\n", paths),
              "");
    EXPECT_NE(CompareContent(square, "/VAXO_t1 BMC 0 0 0.5 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n", paths),
              "");
    EXPECT_NE(CompareContent(square, "/VAXO_t2 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n", paths),
              "");
    // The same square as a rectangle operator, drawn from another corner.
    EXPECT_EQ(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 10 10 re f EMC\n", paths), "");
}

} // namespace
