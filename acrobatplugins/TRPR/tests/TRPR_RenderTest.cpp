// The render cache: the page drawn through the host with the page view's
// matrix (checked against MuPDF's rasteriser), what a render is keyed on, the
// highlight and selection composition, the images it hands out, and its
// release. The contrast colour of the display colour tables is worked by hand.

#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GRPH/GRPH_PathOperator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TRPR/view/TRPR_DisplayColors.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR_TestSupport.h"
#include "host/HOST_PageDrawing.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// 0x00RRGGBB of a view pixel.
std::uint32_t PixelAt(XUTL_OffscreenImage& image, int x, int y)
{
    XUTL_ImageLock lock(image);
    return lock.Bits()[static_cast<std::size_t>(y) * (image.GetBytesPerRow() / 4) + x] & 0x00FFFFFFu;
}

void SetPixel(XUTL_OffscreenImage& image, int x, int y, std::uint32_t value)
{
    XUTL_ImageLock lock(image);
    lock.Bits()[static_cast<std::size_t>(y) * (image.GetBytesPerRow() / 4) + x] = value;
}

// Letter page at magnification 1 in an 800 x 600 view, centred on the page.
TRPR_PageView LetterView(double m = 1.0, GRPH_Point centre = GRPH_Point(306, 396))
{
    TRPR_PageView view;
    view.SetUp(centre, m, GRPH_Rect(0, 0, 612, 792), 800, 600, 0);
    return view;
}

class TRPR_RenderTest : public ::testing::Test
{
protected:
    // A host newer than 5: the page image is the host's drawing unchanged.
    TRPR_RenderTest() : host(6)
    {
        host.Load();
        host.OpenDocument(1);
        doc = CPDF_WrapPDDoc(host.document);
    }
    ~TRPR_RenderTest() override { TRPR_ReleaseRenderCache(); }

    // A one-page letter document painting the content, opened in the host.
    TPDF_PageReference OverlayPage(const std::string& name, const std::string& content)
    {
        const std::string path = host.PathIn(name);
        std::ofstream(path, std::ios::binary) << VX_MakePdf(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>", VX_PdfStream("", content)});
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
        HOST_PDDoc overlay = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        overlays.push_back(overlay);
        return TPDF_PageReference(CPDF_WrapPDDoc(overlay), 0);
    }
    void TearDown() override
    {
        for (HOST_PDDoc overlay : overlays)
            PDFL_PDCall71(overlay);
    }

    TRPR_TestHost host;
    CPDF_Doc doc;
    std::vector<HOST_PDDoc> overlays;
    const TPDF_PageReference none;
};
}  // namespace

TEST_F(TRPR_RenderTest, PageMatchesMuPdfRaster)
{
    if (!VX_HaveTool("mutool"))
        GTEST_SKIP() << "mutool (mupdf-tools) is not installed";
    TRPR_Render* cache = TRPR_Render::GetInstance();
    ASSERT_NE(cache, nullptr);
    ASSERT_TRUE(cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), none, none, none, false, false));

    const std::string ppm = host.PathIn("page.ppm");
    ASSERT_EQ(VX_RunTool("mutool draw -q -r 72 -c rgb -o '" + ppm + "' '" + host.PathIn("doc.pdf") + "' 1"), 0);
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(VX_ReadPpm(ppm, width, height, rgb));
    ASSERT_EQ(width, 612);
    ASSERT_EQ(height, 792);

    // View (x, y) shows raster pixel (x - 94, y + 96): the page's middle sits at the view's.
    XUTL_OffscreenImage& image = cache->GetImage();
    int differing = 0, compared = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 94; x < 706; ++x)
        {
            const std::uint32_t got = PixelAt(image, x, y);
            const unsigned char* want = &rgb[(static_cast<std::size_t>(y + 96) * 612 + (x - 94)) * 3];
            const int diff = std::abs(static_cast<int>(got >> 16) - want[0]) +
                             std::abs(static_cast<int>((got >> 8) & 0xFF) - want[1]) +
                             std::abs(static_cast<int>(got & 0xFF) - want[2]);
            differing += diff > 60;
            ++compared;
        }
    EXPECT_LT(differing, compared / 200) << differing << " of " << compared;
    // The black square (10, 10)-(100, 100) reaches view rows 596 to 599 at columns 104 to 194.
    EXPECT_EQ(PixelAt(image, 150, 598) & 0xC0C0C0u, 0u);  // CMYK black, dark in every channel
    EXPECT_EQ(PixelAt(image, 50, 300), 0xFFFFFFu);
}

TEST_F(TRPR_RenderTest, RendersOnlyWhenTheKeyOrThePageChanges)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    const TPDF_PageReference page(doc, 0);
    ASSERT_TRUE(cache->RenderComposite(LetterView(), page, none, none, none, false, false));
    // A mark in the cached image survives exactly as long as no render happens.
    auto marked = [&] { return PixelAt(cache->GetImage(), 400, 100) == 0x123456u; };
    auto mark = [&] { SetPixel(cache->GetImage(), 400, 100, 0x123456u); };
    mark();

    struct Step
    {
        const char* what;
        TRPR_PageView view;
        bool newReference;
        bool rendered;
    };
    const Step steps[] = {
        {"same view", LetterView(), false, false},
        {"centre moved by less than 1/65535", LetterView(1.0, GRPH_Point(306, 396 + 1.0 / 70000)), false, false},
        {"magnification changed a little", LetterView(1.0 + 1e-9), false, true},
        {"centre moved a point", LetterView(1.0, GRPH_Point(306, 397)), false, true},
        {"same page, new content", LetterView(1.0, GRPH_Point(306, 397)), true, true},
    };
    TPDF_PageReference current = page;
    for (const Step& step : steps)
    {
        if (step.newReference)
            current = TPDF_PageReference(doc, 0);
        ASSERT_TRUE(cache->RenderComposite(step.view, current, none, none, none, false, false)) << step.what;
        EXPECT_EQ(!marked(), step.rendered) << step.what;
        mark();
    }

    // An invalid view or page draws nothing and reports success.
    EXPECT_TRUE(cache->RenderComposite(TRPR_PageView(), current, none, none, none, false, false));
    EXPECT_TRUE(cache->RenderComposite(LetterView(2), TPDF_PageReference(doc, 5), none, none, none, false, false));
    EXPECT_TRUE(marked());
}

TEST_F(TRPR_RenderTest, AFailedPageRenderShowsDarkGreyUntilTheNextSuccess)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    const TPDF_PageReference page(doc, 0);
    struct Step
    {
        const char* what;
        int failing;  // drawings the host fails from here
        TRPR_PageView view;
        bool drawn;
        std::uint32_t shown;  // at (150, 598): the black square, or grey 51
    };
    const Step steps[] = {
        {"the host cannot draw", 1, LetterView(), false, 0x333333u},
        {"the same view drawn again", 0, LetterView(), true, 0u},
        {"failing at a new centre", 1, LetterView(1.0, GRPH_Point(306, 397)), false, 0x333333u},
        {"a new centre drawn", 0, LetterView(1.0, GRPH_Point(306, 398)), true, 0u},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        HOST_FailNextPageDrawings(step.failing);
        VX_LogCapture log;
        EXPECT_EQ(cache->RenderComposite(step.view, page, none, none, none, false, false), step.drawn);
        HOST_FailNextPageDrawings(0);
        XUTL_OffscreenImage& image = cache->GetImage();
        EXPECT_EQ(PixelAt(image, 150, 598) & (step.drawn ? 0xC0C0C0u : 0xFFFFFFu), step.shown);
        EXPECT_EQ(PixelAt(image, 799, 0), step.drawn ? 0xFFFFFFu : 0x333333u);
        ASSERT_EQ(log.Lines().size(), step.drawn ? 0u : 1u);
        if (!step.drawn)
        {
            EXPECT_EQ(log.Lines()[0].level, static_cast<unsigned>(GLIB_LOG_ERROR));
            EXPECT_EQ(log.Lines()[0].file, "TRPR_Render");
            EXPECT_EQ(std::string(log.Lines()[0].text.begin(), log.Lines()[0].text.begin() + 38),
                      "GLIB_Exception while rendering page : ");
        }
    }
}

TEST_F(TRPR_RenderTest, ReleaseDropsTheCache)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    EXPECT_EQ(TRPR_Render::GetInstance(), cache);
    ASSERT_TRUE(cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), none, none, none, false, false));
    SetPixel(cache->GetImage(), 1, 1, 0x123456u);
    TRPR_ReleaseRenderCache();
    TRPR_ReleaseRenderCache();  // twice is harmless
    TRPR_Render* fresh = TRPR_Render::GetInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(PixelAt(fresh->GetImage(), 1, 1), 0xFFFFFFu);
}

TEST_F(TRPR_RenderTest, HighlightsAndSelectionsAreComposedFromIdMaps)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    // Map index = the red byte: the highlight page marks (300..400, 300..400) with
    // index 0, the selection page marks (300..400, 450..550) with index 1 and
    // (450..550, 300..400) with index 2.
    const TPDF_PageReference highlights = OverlayPage("hl.pdf", "0 0 0 rg 300 300 100 100 re f");
    const TPDF_PageReference selections = OverlayPage(
        "sel.pdf", "0.003921 0 0 rg 300 450 100 100 re f 0.007843 0 0 rg 450 300 100 100 re f");

    TRPR_DisplayColors hl;
    hl.entries = {{7, 1}};
    hl.codes = {5, 7, 8, 9};  // pattern 5, solid 7, 8, 9
    hl.SetColor(1, ADM_RGBColor{0xFF00, 0, 0});
    TRPR_DisplayColors sel;
    sel.entries = {{20, 0}, {21, 1}, {22, 2}};
    sel.codes = {20, 21, 22};  // selected pattern, secondary, solid
    sel.SetColor(1, ADM_RGBColor{0, 0xFF00, 0});
    sel.SetColor(2, ADM_RGBColor{0, 0, 0xFF00});
    cache->SetHighlightColors(hl, false);
    cache->SetSelectionColors(sel);

    ASSERT_TRUE(cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), highlights, selections, none,
                                       true, false));
    XUTL_OffscreenImage& image = cache->GetImage();
    // Page (350, 350) is view (444, 346): solid highlight red.
    EXPECT_EQ(PixelAt(image, 444, 346), 0xFF0000u);
    // Page (350, 500) is view (444, 196): secondary selection, green.
    EXPECT_EQ(PixelAt(image, 444, 196), 0x00FF00u);
    // Page (500, 350) is view (594, 346): solid selection, blue.
    EXPECT_EQ(PixelAt(image, 594, 346), 0x0000FFu);
    // Elsewhere the page shows.
    EXPECT_EQ(PixelAt(image, 300, 100), 0xFFFFFFu);

    // Only the second visibility flag: the secondary selection is dropped, the solid one stays.
    ASSERT_TRUE(cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), highlights, selections, none,
                                       false, true));
    EXPECT_EQ(PixelAt(cache->GetImage(), 444, 196), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(cache->GetImage(), 594, 346), 0x0000FFu);

    // Page only: the plain page whatever the overlays.
    cache->SetPageOnly(true);
    EXPECT_EQ(PixelAt(cache->GetImage(), 444, 346), 0xFFFFFFu);
}

TEST_F(TRPR_RenderTest, PatternCodesDrawTwoColourDots)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    const TPDF_PageReference highlights = OverlayPage("hl.pdf", "0 0 0 rg 300 300 100 100 re f");
    TRPR_DisplayColors hl;
    hl.entries = {{5, 1}};
    hl.codes = {5, 7, 8, 9};
    hl.SetColor(1, ADM_RGBColor{0xFF00, 0, 0});  // secondary: the contrast colour 0x7F0000
    cache->SetHighlightColors(hl, false);
    ASSERT_TRUE(
        cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), highlights, none, none, false, false));
    XUTL_OffscreenImage& image = cache->GetImage();
    // Rows and columns 0 or 1 modulo 4 carry dots; primary where exactly one of
    // row and column is below 2 modulo 8.
    struct Case
    {
        int x, y;
        std::uint32_t pixel;
    };
    const Case cases[] = {{440, 344, 0x7F0000}, {440, 348, 0xFF0000}, {444, 344, 0xFF0000},
                          {444, 348, 0x7F0000}, {442, 344, 0xFFFFFF}, {440, 346, 0xFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(image, c.x, c.y), c.pixel) << c.x << "," << c.y;
}

TEST_F(TRPR_RenderTest, CompositionWithMaskMatchesItsGoldenImage)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    // View (x, y) shows page (x - 94, 696 - y); every edge below lies on a
    // pixel boundary. The 8 x 8 block from view (440, 344) holds: a solid
    // selection (index 2) over page x 346..348, the highlight pattern (index
    // 0) from page x 348 on, and the mask's black below page y 347.
    const TPDF_PageReference highlights = OverlayPage("hl.pdf", "0 0 0 rg 348 300 100 100 re f");
    const TPDF_PageReference selections = OverlayPage("sel.pdf", "0.007843 0 0 rg 346 300 2 100 re f");
    const TPDF_PageReference mask = OverlayPage("mask.pdf", "0 0 0 rg 300 300 100 47 re f");
    TRPR_DisplayColors hl;
    hl.entries = {{5, 1}};
    hl.codes = {5, 7, 8, 9};
    hl.SetColor(1, ADM_RGBColor{0xFF00, 0, 0});  // secondary: the contrast colour 0x7F0000
    TRPR_DisplayColors sel;
    sel.entries = {{20, 0}, {21, 1}, {22, 2}};
    sel.codes = {20, 21, 22};
    sel.SetColor(2, ADM_RGBColor{0, 0, 0xFF00});
    cache->SetHighlightColors(hl, false);
    cache->SetSelectionColors(sel);
    ASSERT_TRUE(cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), highlights, selections, mask, true,
                                       false));
    // P primary, S secondary (dots on rows and columns 0 or 1 modulo 4; the
    // primary where exactly one of row and column is below 2 modulo 8), B the
    // selection's blue, '.' the white page (between the dots, and under the mask).
    const char* const golden[8] = {
        "BB..PP..", "BB..PP..", "BB......", "BB......", "BB..SS..", "........", "........", "........",
    };
    XUTL_OffscreenImage& image = cache->GetImage();
    for (int row = 0; row < 8; ++row)
    {
        std::string shown;
        for (int col = 0; col < 8; ++col)
            switch (PixelAt(image, 440 + col, 344 + row))
            {
            case 0xFF0000u: shown += 'P'; break;
            case 0x7F0000u: shown += 'S'; break;
            case 0x0000FFu: shown += 'B'; break;
            case 0xFFFFFFu: shown += '.'; break;
            default: shown += '?'; break;
            }
        EXPECT_EQ(shown, golden[row]) << "row " << row;
    }
}

TEST(TRPR_DisplayColorsTest, ContrastColor)
{
    struct Case
    {
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0xFFFFFF, 0x7F7F7F},  // white: S = 0, v = 1 - 0.5
        {0x000000, 0x7F7F7F},  // black: v = 0 + 0.5
        {0xFF0000, 0x7F0000},  // red: H = 0, S = 1, v = 0.5
        {0x00FF00, 0x007F00},  // green: i = 2, t = p = 0
        {0x0000FF, 0x00007F},  // blue: i = 4
        {0x404040, 0xBFBFBF},  // dark grey: v = 64/255 + 0.5
        {0x402010, 0xBF5F2F},  // H = 20: i = 0, f = 1/3, S = 0.75, v = 64/255 + 0.5: (v, t, p)
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRPR_ContrastColor(c.in), c.out) << std::hex << c.in;
}

TEST(TRPR_DisplayColorsTest, SetColorFillsEveryEntryWithTheKey)
{
    TRPR_DisplayColors colors;
    colors.entries = {{3, 1}, {4, 2}, {6, 1}};
    colors.SetColor(1, ADM_RGBColor{0x12FF, 0x3400, 0x56AA});
    EXPECT_EQ(colors.primary[3], 0x123456u);
    EXPECT_EQ(colors.primary[6], 0x123456u);
    EXPECT_EQ(colors.secondary[3], TRPR_ContrastColor(0x123456u));
    EXPECT_EQ(colors.primary[4], 0u);
}

TEST_F(TRPR_RenderTest, TrapPathIsDrawnOverACopyOfTheImageOnce)
{
    TRPR_Render* cache = TRPR_Render::GetInstance();
    ASSERT_TRUE(cache->RenderComposite(LetterView(), TPDF_PageReference(doc, 0), none, none, none, false, false));
    // A closed triangle around white page: (306, 396) is view (400, 300).
    GRPH_Path path;
    path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(306, 396));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(406, 396));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(406, 496));
    path.AddOperator(GRPH_PathOperator::ClosePath);
    cache->DrawTrapPath(path, 1, 6, 2);

    XUTL_OffscreenImage& overlay = cache->GetImage();
    // Handles: the selected one (at view (500, 300)) black inside, the others white inside with a black frame.
    EXPECT_EQ(PixelAt(overlay, 500, 300), 0u);
    EXPECT_EQ(PixelAt(overlay, 500 + 3, 300), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(overlay, 400, 300), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(overlay, 400 + 3, 300), 0u);
    // The edge from (400, 300) to (500, 300) alternates dashes of two pixels.
    EXPECT_NE(PixelAt(overlay, 440, 300), PixelAt(overlay, 442, 300));
    // The page image itself is untouched, and the overlay is handed out once.
    XUTL_OffscreenImage& next = cache->GetImage();
    EXPECT_NE(&next, &overlay);
    EXPECT_EQ(PixelAt(next, 500, 300), 0xFFFFFFu);

    // The same path, key and selection draws nothing again but is handed out again.
    SetPixel(overlay, 450, 450, 0x123456u);
    cache->DrawTrapPath(path, 1, 6, 2);
    EXPECT_EQ(PixelAt(cache->GetImage(), 450, 450), 0x123456u);
    // Another selected point redraws from the page image.
    cache->DrawTrapPath(path, 0, 6, 2);
    EXPECT_EQ(PixelAt(cache->GetImage(), 450, 450), 0xFFFFFFu);
}

TEST_F(TRPR_RenderTest, TrapPathMatchesItsGoldenImages)
{
    // An open path of three points over a mid-grey page, its second point
    // selected: page (306, 396) -> (311, 396) -> (311, 391), line width 1,
    // handle size 2. At magnification m the first point is view (400, 300)
    // and the others lie 5m pixels right and 5m down. Each segment restarts
    // its dashes at white, dashes are max(1, m) pixels long; a handle is a
    // square of half-size max(1, trunc(m)) drawn over the lines, its frame
    // black and inside white, the selected one the other way round.
    // '#' black, 'o' white, '.' the page's grey.
    struct Case
    {
        double magnification;
        int left, top;
        std::vector<std::string> golden;
    };
    const Case cases[] = {
        {1.0, 398, 298,
         {
             "..........",
             ".###..ooo.",
             ".#o#o#o#o.",
             ".###..ooo.",
             ".......o..",
             ".......#..",
             "......###.",
             "......#o#.",
             "......###.",
             "..........",
         }},
        {4.0, 395, 295,
         {
             "...............................",
             ".#########...........ooooooooo.",
             ".#ooooooo#...........o#######o.",
             ".#ooooooo#...........o#######o.",
             ".#ooooooo#...........o#######o.",
             ".#ooooooo####oooo####o#######o.",
             ".#ooooooo#...........o#######o.",
             ".#ooooooo#...........o#######o.",
             ".#ooooooo#...........o#######o.",
             ".#########...........ooooooooo.",
             ".........................#.....",
             ".........................#.....",
             ".........................#.....",
             ".........................o.....",
             ".........................o.....",
             ".........................o.....",
             ".........................o.....",
             ".........................#.....",
             ".........................#.....",
             ".........................#.....",
             ".........................#.....",
             ".....................#########.",
             ".....................#ooooooo#.",
             ".....................#ooooooo#.",
             ".....................#ooooooo#.",
             ".....................#ooooooo#.",
             ".....................#ooooooo#.",
             ".....................#ooooooo#.",
             ".....................#ooooooo#.",
             ".....................#########.",
             "...............................",
         }},
    };
    const TPDF_PageReference grey = OverlayPage("grey.pdf", "0.5 g 0 0 612 792 re f");
    GRPH_Path path;
    path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(306, 396));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(311, 396));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(311, 391));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.magnification);
        TRPR_Render* cache = TRPR_Render::GetInstance();
        ASSERT_TRUE(cache->RenderComposite(LetterView(c.magnification), grey, none, none, none, false, false));
        cache->DrawTrapPath(path, 1, 2, 1);
        XUTL_OffscreenImage& image = cache->GetImage();
        const std::uint32_t page = PixelAt(image, 450, 400);
        ASSERT_NE(page, 0u);
        ASSERT_NE(page, 0xFFFFFFu);
        for (std::size_t row = 0; row < c.golden.size(); ++row)
        {
            std::string shown;
            for (std::size_t col = 0; col < c.golden[row].size(); ++col)
            {
                const std::uint32_t pixel = PixelAt(image, c.left + static_cast<int>(col), c.top + static_cast<int>(row));
                shown += pixel == 0u ? '#' : pixel == 0xFFFFFFu ? 'o' : pixel == page ? '.' : '?';
            }
            EXPECT_EQ(shown, c.golden[row]) << "row " << row;
        }
    }
}

namespace
{
// Stops after the given number of progress reports that follow a drawn plate.
class StopAfter : public GNRC_CancelCallback
{
public:
    explicit StopAfter(int reports) : m_Left(reports) {}
    bool ReportProgress(double) override { return --m_Left < 0; }

private:
    int m_Left;
};
}  // namespace

TEST_F(TRPR_RenderTest, SeparationsArePaintedInTheirColoursAndCached)
{
    // Five plates, each covering its own square: plate i at (100 i + 50, 400) - (100 i + 100, 450).
    std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (int i = 0; i < 5; ++i)
    {
        kids += std::to_string(3 + 2 * i) + " 0 R ";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                         std::to_string(4 + 2 * i) + " 0 R >>");
        bodies.push_back(VX_PdfStream("", "0 g " + std::to_string(100 * i + 50) + " 400 50 50 re f"));
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count 5 >>";
    const std::string path = host.PathIn("plates.pdf");
    std::ofstream(path, std::ios::binary) << VX_MakePdf(bodies);
    HOST_FileSysRec* fileSys = PDFL_ASCall21();
    HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
    HOST_PDDoc platesDoc = PDFL_PDCall66(hostPath, fileSys, 0, 0);
    PDFL_ASCall25(fileSys, hostPath);
    overlays.push_back(platesDoc);
    CSEP_SepJobContext job;
    job.Init(CPDF_WrapPDDoc(platesDoc), {"Cyan", "Spot Orange"});
    const double cyan[] = {1, 0, 0, 0}, magenta[] = {0, 1, 0, 0}, yellow[] = {0, 0, 1, 0}, black[] = {0, 0, 0, 1},
                 orange[] = {0, 0.5, 1, 0};
    std::vector<CPDF_Color> colors;
    for (const double* c : {cyan, magenta, yellow, black, orange})
        colors.emplace_back(c, 4);
    const TPDF_SeparatedPage separated(job, colors, TPDF_PageReference(doc, 0));
    ASSERT_EQ(separated.GetPlateCount(), 5u);

    TRPR_Render* cache = TRPR_Render::GetInstance();
    int redraws = 0;
    cache->SetCallbacks(nullptr, [&] { ++redraws; });
    std::vector<TRPR_Render::Separation> wanted{{0, 1.0}, {4, 1.0}};
    ASSERT_TRUE(cache->RenderSeparations(LetterView(), separated, wanted, none, none, none, false, false));
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(wanted, (std::vector<TRPR_Render::Separation>{{0, 1.0}, {4, 1.0}}));
    // Page (75, 425) is view (169, 271): cyan; page (475, 425) is view (569, 271): orange; the rest white.
    const std::uint32_t cyanPixel = PixelAt(cache->GetImage(), 169, 271);
    const std::uint32_t orangePixel = PixelAt(cache->GetImage(), 569, 271);
    EXPECT_LT(cyanPixel >> 16, 0x80u) << std::hex << cyanPixel;
    EXPECT_GT(cyanPixel & 0xFF, 0x80u) << std::hex << cyanPixel;
    EXPECT_GT(orangePixel >> 16, 0x80u) << std::hex << orangePixel;
    EXPECT_LT(orangePixel & 0xFF, 0x80u) << std::hex << orangePixel;
    EXPECT_EQ(PixelAt(cache->GetImage(), 269, 271), 0xFFFFFFu);  // plate 1 is not wanted

    // The same list again: nothing is drawn or painted.
    SetPixel(cache->GetImage(), 10, 10, 0x123456u);
    ASSERT_TRUE(cache->RenderSeparations(LetterView(), separated, wanted, none, none, none, false, false));
    EXPECT_EQ(PixelAt(cache->GetImage(), 10, 10), 0x123456u);
    // Tints within 0.0001 count as the same.
    wanted = {{0, 1.00005}, {4, 1.0}};
    ASSERT_TRUE(cache->RenderSeparations(LetterView(), separated, wanted, none, none, none, false, false));
    EXPECT_EQ(PixelAt(cache->GetImage(), 10, 10), 0x123456u);
    // Another tint repaints from the cached plates without drawing them.
    wanted = {{0, 0.5}, {4, 1.0}};
    ASSERT_TRUE(cache->RenderSeparations(LetterView(), separated, wanted, none, none, none, false, false));
    EXPECT_EQ(PixelAt(cache->GetImage(), 10, 10), 0xFFFFFFu);
    EXPECT_EQ(redraws, 2);
    EXPECT_GT(PixelAt(cache->GetImage(), 169, 271) >> 16, cyanPixel >> 16);  // lighter cyan
    // A new plate is drawn, the cached ones are reused.
    wanted = {{0, 0.5}, {4, 1.0}, {1, 1.0}};
    ASSERT_TRUE(cache->RenderSeparations(LetterView(), separated, wanted, none, none, none, false, false));
    EXPECT_EQ(redraws, 3);
    // The drawn plates first, then the cached ones.
    EXPECT_EQ(wanted, (std::vector<TRPR_Render::Separation>{{1, 1.0}, {0, 0.5}, {4, 1.0}}));

    // A new view discards every plate; a cancel after the first plate leaves the others out.
    StopAfter stop(1);
    cache->SetCallbacks(&stop, [&] { ++redraws; });
    wanted = {{0, 1.0}, {1, 1.0}, {4, 1.0}};
    ASSERT_TRUE(cache->RenderSeparations(LetterView(1.5), separated, wanted, none, none, none, false, false));
    EXPECT_EQ(wanted, (std::vector<TRPR_Render::Separation>{{0, 1.0}}));
}

TEST(TRPR_RenderVersion5Test, ColourPassRunsOncePerDrawing)
{
    // A host of version 5 gets the toolkit's colour pass over the drawn page; a
    // second request for the same view must not pass the image again.
    TRPR_TestHost host(5);
    ASSERT_TRUE(host.Load());
    host.OpenDocument(1);
    const TPDF_PageReference page(CPDF_WrapPDDoc(host.document), 0);
    const TPDF_PageReference none;
    TRPR_Render* cache = TRPR_Render::GetInstance();
    ASSERT_TRUE(cache->RenderComposite(LetterView(), page, none, none, none, false, false));
    // The gold square (200, 200)-(300, 300) covers view (344, 446).
    const std::uint32_t gold = PixelAt(cache->GetImage(), 344, 446);
    EXPECT_NE(gold, 0xFFFFFFu);
    ASSERT_TRUE(cache->RenderComposite(LetterView(), page, none, none, none, false, false));
    EXPECT_EQ(PixelAt(cache->GetImage(), 344, 446), gold);
    ASSERT_TRUE(cache->RenderComposite(LetterView(2), page, none, none, none, false, false));
    ASSERT_TRUE(cache->RenderComposite(LetterView(), page, none, none, none, false, false));
    EXPECT_EQ(PixelAt(cache->GetImage(), 344, 446), gold);
    TRPR_ReleaseRenderCache();
}
