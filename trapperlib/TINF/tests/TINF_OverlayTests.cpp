// The selection overlay: what it draws for selected objects and borders (in
// which grey levels), the trap highlights read from the page's content, the
// traps page kept in the display list, and the replacement of an earlier
// overlay page.

#include <gtest/gtest.h>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "testsupport/VX_Ppm.h"

namespace {

std::vector<CPDE_Element> OverlayElements(const CPDF_Page& page)
{
    std::vector<CPDE_Element> elements;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next())
        elements.push_back(parser.Current());
    return elements;
}

int Byte(double tint)
{
    return static_cast<int>(tint * 255.0 + 0.5);
}

class TINF_OverlayTest : public TINF_DocumentTest {
protected:
    void SetUp() override
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
    }
    void TearDown() override
    {
        overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    void Select(const TINF_DisplayList& list, TPDF_SelectionList& selection, int32_t id)
    {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        selection.ToggleObject(spec);
    }

    // The boundaries of the page's trap elements, as the page holds them.
    std::vector<TPDF_BoundaryID> TrapBoundaries() const
    {
        std::vector<TPDF_BoundaryID> boundaries;
        for (const CPDE_Element& e : OverlayElements(Page()))
            if (TPDF_HasTrapTag(e))
                boundaries.push_back(TPDF_GetElementBoundaryID(e));
        return boundaries;
    }

    CPDF_Doc overlay;
};

TEST_F(TINF_OverlayTest, SelectedObjectsAreOutlinedInTheirLevelsAndARebuildReplacesThePage)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    Select(list, selection, 2);
    TPDF_PageReference reference;

    TINF_OverlayUtils::BuildSelectionOverlay(list, selection, overlay, 0, &reference, 0, 2, false, false);
    ASSERT_TRUE(reference.IsValid());
    const int32_t firstSerial = reference.GetSerial();
    std::vector<CPDE_Element> elements = OverlayElements(reference.GetPageObject());
    ASSERT_EQ(1u, elements.size());
    const CPDE_PathElement path = elements[0].GetPathElement();
    EXPECT_EQ(CPDE_PathElement::kFillStroke, path.GetPaintOperator());
    EXPECT_EQ(32, Byte(elements[0].GetGraphicsState().GetFillColor().GetComponent(0)));
    EXPECT_EQ(160, Byte(elements[0].GetGraphicsState().GetStrokeColor().GetComponent(0)));
    const GRPH_Rect box = elements[0].GetBBox(true);
    EXPECT_NEAR(80.0, box.x0, 0.01);
    EXPECT_NEAR(120.0, box.x1, 0.01);

    // The six-level table, and the same index again: the old page goes.
    TINF_OverlayUtils::BuildSelectionOverlay(list, selection, overlay, 0, &reference, 4, 5, true, false);
    EXPECT_EQ(1u, overlay.GetPageCount());
    EXPECT_NE(firstSerial, reference.GetSerial());
    elements = OverlayElements(reference.GetPageObject());
    ASSERT_EQ(1u, elements.size());
    EXPECT_EQ(192, Byte(elements[0].GetGraphicsState().GetFillColor().GetComponent(0)));
    EXPECT_EQ(234, Byte(elements[0].GetGraphicsState().GetStrokeColor().GetComponent(0)));
}

TEST_F(TINF_OverlayTest, NothingSelectedGivesAnEmptyPage)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    TPDF_PageReference reference;
    TINF_OverlayUtils::BuildTrapOverlay(list, selection, nullptr, overlay, 0, &reference, false);
    ASSERT_TRUE(reference.IsValid());
    EXPECT_TRUE(OverlayElements(reference.GetPageObject()).empty());
    EXPECT_TRUE(list.GetPreparedPage().GetDict().IsEmpty()) << "the page content is not read without traps to show";
}

TEST_F(TINF_OverlayTest, TrapsOfExtraBoundariesAreHighlightedAndTheTrapsPageIsKept)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    ASSERT_GT(TrapRun(list), 0);
    const std::vector<TPDF_BoundaryID> boundaries = TrapBoundaries();
    ASSERT_FALSE(boundaries.empty());
    const TENG_DisplayList::BoundaryList extra{boundaries[0]};
    const auto expected = std::count(boundaries.begin(), boundaries.end(), boundaries[0]);
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    Select(list, selection, 1);
    TPDF_PageReference reference;

    TINF_OverlayUtils::BuildTrapOverlay(list, selection, &extra, overlay, 0, &reference, false);
    ASSERT_TRUE(reference.IsValid());
    const std::vector<CPDE_Element> elements = OverlayElements(reference.GetPageObject());
    // The selected object first, then one highlight per trap element.
    ASSERT_EQ(static_cast<std::size_t>(1 + expected), elements.size());
    EXPECT_EQ(32, Byte(elements[0].GetGraphicsState().GetFillColor().GetComponent(0)));
    for (std::size_t i = 1; i < elements.size(); ++i) {
        EXPECT_EQ(224, Byte(elements[i].GetGraphicsState().GetFillColor().GetComponent(0)));
        EXPECT_EQ(boundaries[0], TPDF_GetElementBoundaryID(elements[i]));
    }

    // Every trap of the page, and nothing else, went into the traps page.
    const CPDF_Page prepared = list.GetPreparedPage();
    ASSERT_FALSE(prepared.GetDict().IsEmpty());
    const std::vector<CPDE_Element> traps = OverlayElements(prepared);
    EXPECT_EQ(boundaries.size(), traps.size());
    for (const CPDE_Element& e : traps)
        EXPECT_TRUE(TPDF_HasTrapTag(e));

    // A second overlay reads the traps page and makes no new one.
    TINF_OverlayUtils::BuildTrapOverlay(list, selection, &extra, overlay, 0, &reference, false);
    EXPECT_EQ(elements.size(), OverlayElements(reference.GetPageObject()).size());
    EXPECT_TRUE(list.GetPreparedPage().GetDict() == prepared.GetDict());
}

TEST_F(TINF_OverlayTest, ScreenOverlayGroupsObjectsByTheirScreens)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    list.SetObjectScreen(2, 4, -2, {0});
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    Select(list, selection, 1);
    Select(list, selection, 2);
    ASSERT_TRUE(selection.HasScreens());
    TPDF_PageReference reference;
    TINF_OverlayUtils::BuildScreenOverlay(list, selection, overlay, 0, &reference, false);
    ASSERT_TRUE(reference.IsValid());
    // Object 1 without a screen first (six-level 0 and 1), then object 2.
    const std::vector<CPDE_Element> elements = OverlayElements(reference.GetPageObject());
    ASSERT_EQ(2u, elements.size());
    EXPECT_EQ(21, Byte(elements[0].GetGraphicsState().GetFillColor().GetComponent(0)));
    EXPECT_EQ(64, Byte(elements[0].GetGraphicsState().GetStrokeColor().GetComponent(0)));
    EXPECT_EQ(106, Byte(elements[1].GetGraphicsState().GetFillColor().GetComponent(0)));
    EXPECT_EQ(149, Byte(elements[1].GetGraphicsState().GetStrokeColor().GetComponent(0)));
    EXPECT_NEAR(80.0, elements[1].GetBBox(true).x0, 0.01);
}

} // namespace

namespace {

// A yellow square (object 1) with a trap of a 1 x 1 grey image over 80..120
// marked on the given boundary with the given trap kind.
class TINF_ImageTrapOverlayTest : public TINF_OverlayTest {
protected:
    void SetUp() override {}
    void TearDown() override
    {
        CloseBoth();
        TINF_DocumentTest::TearDown();
    }
    void CloseBoth()
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        if (doc.IsValid() && doc.IsOpen())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
    }

    void OpenWithImageTrap(const TPDF_BoundaryID& boundary, int32_t kind)
    {
        CloseBoth();
        TPDF_TrapMark mark;
        const TPDF_TintList colors(4, TPDF_TintRecord{0.5, 1, 0});
        mark.Set(boundary, kind, 1.0, 1.0, 0, 0, 5.0, 0, 0, 0, 0, colors, 1);
        std::string properties;
        TPDF_WriteTrapProperties(mark, properties);
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>",
                             "/VAXO_o1 BMC 0 0 1 0 k 40 40 120 120 re f EMC\n"
                             "q 80 80 40 40 re W n 40 0 0 40 80 80 cm /" + TPDF_MakeTrapTag(boundary) + " << /P (" + properties +
                                 ") >> BDC BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI EMC Q\n"));
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
    }

    // pdftoppm's grey at a point of the overlay page (72 dpi, y up).
    int OverlayPixel(int x, int y)
    {
        const VX_TempPath file("tinf_overlay", ".pdf");
        const VX_TempPath image("tinf_overlay", "");
        overlay.SaveAs(GFIL_FileSpec(file.Path()), 0);
        std::string output;
        EXPECT_EQ(0, VX_RunTool("pdftoppm -gray -r 72 -singlefile '" + file.Path() + "' '" + image.Path() + "' 2>&1",
                                &output))
            << output;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> gray;
        const bool read = VX_ReadPgm(image.Path() + ".pgm", width, height, gray);
        std::remove((image.Path() + ".pgm").c_str());
        return read && x < width && y < height ? gray[static_cast<std::size_t>((height - 1 - y) * width + x)] : -1;
    }
};

TEST_F(TINF_ImageTrapOverlayTest, AnImageTrapShowsItsImageOtherImagesTheirBox)
{
    const struct {
        TPDF_BoundaryID boundary;
        int32_t kind;
        int32_t expectedKind;
        int expectedGrey;
    } cases[] = {
        {TPDF_BoundaryID({1}, {}), 1, CPDE_EK_InlineImage, 0x80},  // around one object: its image
        {TPDF_BoundaryID({1}, {2}), 0, CPDE_EK_Path, 224},        // between two: the highlight box
    };
    for (const auto& c : cases) {
        OpenWithImageTrap(c.boundary, c.kind);
        TINF_DisplayList list = MakeList();
        Build(list);
        TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
        const TENG_DisplayList::BoundaryList extra{c.boundary};
        TPDF_PageReference reference;
        TINF_OverlayUtils::BuildTrapOverlay(list, selection, &extra, overlay, 0, &reference, false);
        // What the overlay paints, its clipping paths left out.
        std::vector<CPDE_Element> elements;
        for (const CPDE_Element& e : OverlayElements(reference.GetPageObject()))
            if (!e.AsPathElement() || e.AsPathElement()->GetPaintOperator() != CPDE_PathElement::kEndPath)
                elements.push_back(e);
        ASSERT_EQ(1u, elements.size());
        EXPECT_EQ(c.expectedKind, elements[0].GetKind());
        if (VX_HaveTool("pdftoppm")) {
            EXPECT_NEAR(c.expectedGrey, OverlayPixel(100, 100), 2);
        }
    }
}

} // namespace
