// Pages of odd shape through the snapshot and its restore, and page boxes the
// engine cannot take as they stand: the restore gives back exactly what was
// there, whatever its kind, and the engine never gets a non-finite box.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Rect.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TINF/tests/TINF_TestSupport.h"

namespace {

class TINF_BadPageTest : public TINF_DocumentTest {};

TEST_F(TINF_BadPageTest, RestoreGivesBackEveryKindAsItWas)
{
    const struct {
        const char* name;
        std::string entries;
        bool warnings;  // qpdf warns about the fixture itself
    } cases[] = {
        {"contents an integer", "/Contents 7 /Resources << /ProcSet [/PDF] >>", true},
        {"resources an array", "/Contents 4 0 R /Resources [/PDF /Text]", false},
        {"trap state a string", "/Contents 4 0 R /Resources << >> /VAXO_Tools (not a dictionary)", false},
        {"no resources", "/Contents 4 0 R", false},
        {"contents an array", "/Contents [4 0 R 4 0 R] /Resources << /Font << >> >>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (doc.IsValid())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        Open(TINF_OnePagePdf(c.entries, TINF_TwoSquaresPage()));
        const std::unique_ptr<VX_TempPath> before = Save(c.warnings);
        if (!before)
            GTEST_SKIP() << "qpdf or python3 missing";

        TINF_DisplayList list = MakePlainList();
        const TINF_TrapperMemento memento = list.CreateTrapperMemento();
        // What a trap command leaves behind: new content, new resources and
        // a page that says it has traps.
        const CPDF_Page page = Page();
        page.SetContents(doc.NewStream(GLOB_StreamData("0 1 0 0 k 0 0 10 10 re f\n", GLOB_SourceModeCopy),
                                       doc.NewDict(1, false)));
        page.SetResources(doc.NewDict(1, false));
        page.GetDict().RemovePath(CPDF_PdfKeyVAXO_Tools.c_str());
        TPDF_PageTrapInfo(page).SetHasTraps(true);

        list.RestoreTrapperMemento(memento);
        const std::unique_ptr<VX_TempPath> after = Save(c.warnings);
        const std::vector<std::string> views = PageViews({before.get(), after.get()}, c.warnings);
        // The page line is the same; "Trapped" is recomputed from the pages.
        EXPECT_EQ(views[0].substr(0, views[0].find('\n')), views[1].substr(0, views[1].find('\n')));
        EXPECT_EQ("/False", views[1].substr(views[1].find('\n') + 1));
    }
}

// Whatever the page's boxes say, the box the engine is set up with is
// finite and not inverted: boxes with nothing in common give an empty box,
// and numbers the object layer cannot hold (NaN, infinity, far beyond the
// PDF range) never reach the engine as they are.
TEST_F(TINF_BadPageTest, EngineBoxIsFiniteAndUpright)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        GRPH_Rect media;
        GRPH_Rect crop;
        bool empty;
        GRPH_Rect expected;  // when not empty and exact: all four set
    } cases[] = {
        {"disjoint", {0, 0, 100, 100}, {150, 150, 200, 200}, true, {}},
        {"inverted", {200, 200, 0, 0}, {50, 40, 150, 160}, false, {50, 40, 150, 160}},
        {"NaN in the crop box", {0, 0, 200, 200}, {nan, 0, 100, 100}, false, {nan, 0, 0, 0}},
        {"NaN in the media box", {0, 0, 200, nan}, {0, 0, 100, 100}, false, {nan, 0, 0, 0}},
        {"infinite", {0, 0, inf, 200}, {-inf, 0, 1e308, 100}, false, {nan, 0, 0, 0}},
    };
    Open(TINF_OnePagePdf("/Contents 4 0 R", TINF_TwoSquaresPage()));
    const CPDF_Page page = Page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.SetBox(CPDF_PdfKeyMediaBox, c.media);
        page.SetBox(CPDF_PdfKeyCropBox, c.crop);
        TINF_DisplayList list = MakePlainList();
        double box[4];
        list.GetCore().GetPageBox(box);
        for (const double v : box)
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_LE(box[0], box[2]);
        EXPECT_LE(box[1], box[3]);
        if (c.empty) {
            EXPECT_TRUE(box[0] == box[2] || box[1] == box[3]);
        } else if (!std::isnan(c.expected.x0)) {
            EXPECT_EQ(c.expected.x0, box[0]);
            EXPECT_EQ(c.expected.y0, box[1]);
            EXPECT_EQ(c.expected.x1, box[2]);
            EXPECT_EQ(c.expected.y1, box[3]);
        }
    }
}

} // namespace
