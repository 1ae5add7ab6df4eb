// Image spreads and chokes written by trap output into a real page, checked
// by outside tools: qpdf checks the saved file, Ghostscript's tiffsep device
// renders the plates (read with libtiff). A black stencil mask of 8 x 8
// pixels (10 units each) stands for an image object of the engine whose
// outline is the mask's square; a magenta spread by one pixel must mark the
// ring around the painted pixels inside that square and nothing else, a
// choke the ring just inside them, and neither may change the black plate.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TENG/input/iTENG_MaskProcessorCore.h"
#include "TENG/trapgen/TENG_WriteTrap.h"
#include "TENG_PlateOracle.h"
#include "TENG_TrapOutputTestSupport.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"


namespace {

constexpr int kTrapPageSide = 100;

const char* const kTrapMaskRows[8] = {"##......", "##......", "..####..", "..#..#..",
                              "..#..#..", "..####..", "......##", "#.....##"};

bool TrapMaskPainted(int col, int row)
{
    return col >= 0 && row >= 0 && col < 8 && row < 8 && kTrapMaskRows[row][col] == '#';
}

bool TrapMaskNear(int col, int row)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (TrapMaskPainted(col + dx, row + dy))
                return true;
    return false;
}

// Painted and every pixel of its 3 x 3 neighbourhood inside the mask painted
// too (outside the mask counts as unpainted).
bool TrapMaskInterior(int col, int row)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!TrapMaskPainted(col + dx, row + dy))
                return false;
    return true;
}

std::string TrapMaskSamples()
{
    std::string bytes;
    for (const char* r : kTrapMaskRows) {
        unsigned b = 0;
        for (int x = 0; x < 8; ++x)
            if (r[x] != '#')
                b |= 0x80u >> x;
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

} // namespace

TEST(TENG_TrapOutputOracle, ImageSpreadAndChokePaintTheirRings)
{
    for (const char* tool : {"qpdf", "gs"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " not installed";
    for (const int32_t status : {TENG_TCS_ImageSpread, TENG_TCS_ImageChoke}) {
        const bool choke = status == TENG_TCS_ImageChoke;
        COSF_TestHost host;
        const std::string pdf = VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im1 4 0 R >> >> "
            "/Contents 5 0 R >>",
            VX_PdfStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true", TrapMaskSamples()),
            VX_PdfStream("", "q 0 0 0 1 k 80 0 0 80 10 10 cm /Im1 Do Q\n"),
        });
        VX_TempPath input("teng_imagetrap_in", ".pdf"), output("teng_imagetrap_out", ".pdf");
        input.Write(pdf);

        // The engine's object: the mask's square, painted black.
        TENG_TrapTestPage engine;
        ASSERT_TRUE(engine.Build(TENG_TrapTestRect(1, "0 0 0 1 k", 10, 10, 80, 80)));
        TENG_EngineContext& c = engine.c();
        const int32_t object = engine.Index(1);
        ASSERT_GT(object, 0);
        {
            CPDF_Doc doc = CPDF_NewPDFLDoc();
            doc.Open(GFIL_FileSpec(input.Path()), COSF_OpenWritable, "");
            const CPDF_Page page = doc.GetPage(0);
            std::vector<CPDE_Element> elements;
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            while (parser.Next())
                elements.push_back(parser.Current());
            ASSERT_FALSE(elements.empty());
            const TENG_EngineParameters& p = c.parameters;
            c.Object(object).imagePlacement = static_cast<int32_t>(c.samplingSources.size());
            c.samplingSources.push_back(TENG_SamplingSource{
                std::make_shared<iTENG_MaskProcessorCore>(p.separationNames, p.separationColorSpaces,
                                                          p.separationRecipeColors, elements.back(), 72),
                0.0, 0.0});

            CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                          GLOB_Object(),
                                          CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
            for (CPDE_Element& e : elements)
                rewriter.ProcessElement(e);

            TENG_TrapColorRecord colour(4);
            colour.Reset();
            colour.status = status;
            colour.tableCount = 0;
            colour.imageObject = object;
            colour.spreadStepX = colour.spreadStepY = 1;
            colour.painted[1] = 1;
            colour.tints[1] = 0.4f;
            TPDF_TrapMark mark;
            mark.Set(TPDF_BoundaryID({1}, {}), choke ? 2 : 1, 10.0, 10.0, 0, 2, 4.0, 0, 0, 0, 0,
                     {{0.0, 0, 0}, {0.4, 1, 2}, {0.0, 0, 0}, {0.0, 0, 0}}, 0);
            CPDF_GraphicsState state = rewriter.GetGraphicsState();
            CPDE_Element element =
                CPDE_Element::MakePath(39, -1, CPDF_Path(), state, CPDF_MarkList(), CPDF_ResourcesDict());
            CPDF_Path path;
            TENG_ResetTrapOutputState();
            c.trapIds.start_incr();
            TENG_WriteTrap(c, mark, colour, 72.0, path, element, rewriter, state, true);
            EXPECT_EQ(c.trapIds.end_incr(), 1);
            rewriter.Finish();
            doc.SaveAs(GFIL_FileSpec(output.Path()), 0);
            doc.Close();
        }

        std::string report;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + output.Path() + "' 2>&1", &report), 0) << report;
        const std::string dir = testing::TempDir() + "teng_imagetrap_" + std::to_string(getpid());
        ASSERT_EQ(VX_RunTool("mkdir -p '" + dir + "' && gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 "
                             "-dGraphicAlphaBits=1 -dTextAlphaBits=1 -o '" + dir + "/p%d.tif' '" + output.Path() +
                             "' 2>&1",
                             &report),
                  0)
            << report;
        using teng_plate_oracle::ReadSeparation;
        const std::vector<double> magenta = ReadSeparation(dir + "/p1(Magenta).tif", kTrapPageSide);
        const std::vector<double> black = ReadSeparation(dir + "/p1(Black).tif", kTrapPageSide);
        VX_RunTool("rm -rf '" + dir + "'");
        ASSERT_EQ(magenta.size(), static_cast<size_t>(kTrapPageSide * kTrapPageSide));
        ASSERT_EQ(black.size(), magenta.size());

        int compared = 0, ring = 0;
        for (int y = 0; y < kTrapPageSide; ++y) {
            for (int x = 0; x < kTrapPageSide; ++x) {
                const double px = x + 0.5, py = kTrapPageSide - y - 0.5;
                // Pixels within 1.5 units of a mask cell edge are not judged.
                const double fx = std::fmod(px, 10.0), fy = std::fmod(py, 10.0);
                if (fx < 1.5 || fx > 8.5 || fy < 1.5 || fy > 8.5)
                    continue;
                const int col = static_cast<int>(std::floor((px - 10) / 10));
                const int row = static_cast<int>(std::floor((90 - py) / 10));
                const bool inside = col >= 0 && col < 8 && row >= 0 && row < 8;
                const bool painted = TrapMaskPainted(col, row);
                const bool band = inside && (choke ? painted && !TrapMaskInterior(col, row) : !painted && TrapMaskNear(col, row));
                const size_t i = static_cast<size_t>(y * kTrapPageSide + x);
                EXPECT_NEAR(black[i], painted ? 1.0 : 0.0, 0.02) << (choke ? "choke " : "spread ") << px << "," << py;
                EXPECT_NEAR(magenta[i], band ? 0.4 : 0.0, 0.02) << (choke ? "choke " : "spread ") << px << "," << py;
                ring += band ? 1 : 0;
                ++compared;
            }
        }
        EXPECT_GT(compared, 4000);
        EXPECT_GT(ring, 500);
    }
}
