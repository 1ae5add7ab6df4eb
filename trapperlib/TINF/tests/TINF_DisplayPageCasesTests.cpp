// Display pages at their edges: a screen overlay that meets an object whose
// screen was never set, a trap element the overlay cannot draw, the group a
// selection of borders and traps makes current, the selection operations
// given no selection list, and the overlay of both highlights over a built
// engine made a second time.

#include <gtest/gtest.h>

#include <functional>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GLIB/GLIB_FatalException.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_CreateBasePageOp.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_SelectionOps.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Flag = TPDF_DisplayOptions::Flag;

// The elements that paint (clipping paths left out).
std::vector<CPDE_Element> Painted(const CPDF_Page& page)
{
    std::vector<CPDE_Element> painted;
    for (const CPDE_Element& e : TINF_PageElements(page))
        if (!e.AsPathElement() || e.AsPathElement()->GetPaintOperator() != CPDE_PathElement::kEndPath)
            painted.push_back(e);
    return painted;
}

int FillByte(const CPDE_Element& e)
{
    return static_cast<int>(e.GetGraphicsState().GetFillColor().GetComponent(0) * 255.0 + 0.5);
}

std::string ContentBytes(const CPDF_Page& page)
{
    std::string bytes;
    for (const CPDE_Element& e : TINF_PageElements(page))
        bytes += std::to_string(e.GetKind()) + ":" + std::to_string(FillByte(e)) + ";";
    return bytes;
}

// A trap marked on the boundary between objects 1 and 2, 5 points wide.
TPDF_TrapMark WideMark(const TPDF_BoundaryID& boundary)
{
    TPDF_TrapMark mark;
    mark.Set(boundary, 0, 5.0, 5.0, 0, 0, 5.0, 0, 0, 0, 0, TPDF_TintList(4, TPDF_TintRecord{0.5, 1, 0}), 1);
    return mark;
}

class TINF_DisplayPageCasesTest : public TINF_DocumentTest {
protected:
    void TearDown() override
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    void OpenPage(const std::string& resources, const std::string& content)
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources " + resources, content));
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
        list = MakeList();
        Build(list);
    }

    void Select(TPDF_SelectionList& selection, int32_t id) const
    {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        selection.ToggleObject(spec);
    }

    bool SelectBoundaries(const std::vector<TPDF_BoundaryID>& traps, const std::vector<TPDF_BoundaryID>& borders,
                          TPDF_SelectionList* selection)
    {
        GNRC_Operation op(new TINF_SelectBoundariesOp("Selecting", L"Cancel", &list, traps, borders, selection,
                                                      &overlay, 0, &reference));
        return op.Execute(nullptr);
    }

    // The group that selecting the boundary alone would make, by its key.
    uint32_t GroupOf(const TPDF_SelectionList& selection, const TPDF_BoundaryID& boundary, bool trapped) const
    {
        TPDF_TintList a;
        TPDF_TintList b;
        list.GetBoundaryColours(boundary, a, b, false);
        return trapped ? selection.GetGroupOfTrappedBoundary(TINF_OverlayUtils::GetBoundaryImageObjects(list, boundary),
                                                             a, b)
                       : selection.GetGroupOfBoundary(a, b);
    }

    CPDF_Doc overlay;
    TINF_DisplayList list;
    TPDF_PageReference reference;
};

TEST_F(TINF_DisplayPageCasesTest, EdgesOfTheDisplayPages)
{
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"an object whose screen is undefined ends the screen overlay before it touches the page",
         [this]() {
             OpenPage("<< >>", TINF_TwoSquaresPage());
             list.SetObjectScreen(1, 4, -2, {0});
             TPDF_SelectionList selection(4, TINF_ScreenKeyMaker());
             Select(selection, 1);
             Select(selection, 2);
             ASSERT_TRUE(selection.HasScreens());
             TINF_OverlayUtils::BuildScreenOverlay(list, selection, overlay, 0, &reference, false);
             ASSERT_TRUE(reference.IsValid());
             const int32_t serial = reference.GetSerial();
             const std::string before = ContentBytes(overlay.GetPage(0));
             ASSERT_FALSE(before.empty());

             list.SetObjectScreen(2, -3, -2, {});
             VX_LogCapture log;
             EXPECT_THROW(TINF_OverlayUtils::BuildScreenOverlay(list, selection, overlay, 0, &reference, false),
                          GLIB_FatalException);
             ASSERT_EQ(1u, log.Size());
             EXPECT_EQ(0u, log.Lines()[0].level);
             EXPECT_EQ("Screen properties should not be Uninitialized now.", log.Texts()[0]);
             EXPECT_EQ(serial, reference.GetSerial());
             EXPECT_EQ(1u, overlay.GetPageCount());
             EXPECT_EQ(before, ContentBytes(overlay.GetPage(0)));
         }},
        {"a trap element of text is recorded in the selection but not drawn",
         [this]() {
             const TPDF_BoundaryID boundary({1}, {2});
             std::string properties;
             TPDF_WriteTrapProperties(WideMark(boundary), properties);
             OpenPage("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
                        TINF_TwoSquaresPage() + "/" + TPDF_MakeTrapTag(boundary) + " << /P (" + properties +
                            ") >> BDC BT /F1 24 Tf 0 0 0 1 k 60 100 Td (AB) Tj ET EMC\n");
             TPDF_SelectionList selection(4, TINF_EditorKeyMaker());
             ASSERT_TRUE(SelectBoundaries({boundary}, {}, &selection));
             ASSERT_EQ(1, selection.GetNumTraps());
             EXPECT_DOUBLE_EQ(5.0, selection.GetGroupTrapMark(selection.GetSelectedGroup()).m_Width);
             ASSERT_TRUE(reference.IsValid());
             EXPECT_TRUE(Painted(reference.GetPageObject()).empty());
         }},
        {"the first border that becomes selected gives the current group, else the first trap",
         [this]() {
             OpenPage("<< >>", TINF_TwoSquaresPage());
             TrapRun(list);
             TENG_DisplayList::BoundaryList trapped;
             TENG_DisplayList::BoundaryList untrapped;
             list.GetObjectsHighlight({2}, trapped, &untrapped);
             ASSERT_FALSE(trapped.empty());
             const TPDF_BoundaryID trap = trapped.front();
             // A border of other colours than the trap's sides: the yellow
             // square against the page.
             TENG_DisplayList::BoundaryList yellowTrapped;
             TENG_DisplayList::BoundaryList yellowBorders;
             list.GetObjectsHighlight({1}, yellowTrapped, &yellowBorders);
             std::vector<TPDF_BoundaryID> borders;
             for (const TPDF_BoundaryID& b : yellowBorders)
                 if (!(b == trap))
                     borders.push_back(b);
             ASSERT_FALSE(borders.empty());

             TPDF_SelectionList selection(4, TINF_EditorKeyMaker());
             ASSERT_TRUE(SelectBoundaries({trap}, {borders.front()}, &selection));
             ASSERT_EQ(2u, selection.GetNumGroups());
             EXPECT_EQ(GroupOf(selection, borders.front(), false), selection.GetSelectedGroup());
             EXPECT_NE(GroupOf(selection, trap, true), selection.GetSelectedGroup());

             // The border again comes off; the trap's own group becomes current.
             TPDF_SelectionList second(4, TINF_EditorKeyMaker());
             ASSERT_TRUE(SelectBoundaries({}, {borders.front()}, &second));
             ASSERT_TRUE(SelectBoundaries({trap}, {borders.front()}, &second));
             ASSERT_EQ(1u, second.GetNumGroups());
             EXPECT_EQ(GroupOf(second, trap, true), second.GetSelectedGroup());
         }},
        {"the selection operations refuse a missing selection list",
         [this]() {
             OpenPage("<< >>", TINF_TwoSquaresPage());
             GNRC_Operation ops[] = {
                 GNRC_Operation(new TINF_SelectionOverlayOp("Preparing Selection Page", L"Stop", &list, nullptr,
                                                            &overlay, 0, &reference, 0, false)),
                 GNRC_Operation(new TINF_SelectObjectsOp("Selecting", L"Cancel", &list, {1}, nullptr, &overlay,
                                                         0, &reference, 0)),
                 GNRC_Operation(new TINF_SelectBoundariesOp("Selecting", L"Cancel", &list, {}, {}, nullptr,
                                                            &overlay, 0, &reference)),
             };
             for (const GNRC_Operation& op : ops) {
                 TINF_ExpectRefusal(op, TINF_ErrNoSelection);
                 EXPECT_FALSE(reference.IsValid());
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (doc.IsValid() && doc.IsOpen())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        reference = TPDF_PageReference();
        c.run();
    }
}

// Made a second time from the same reference, an overlay of both
// highlights over a built engine still shows the trap highlights (the light
// grey 213 of the three-level table) after the overprint outline.
TEST_F(TINF_DisplayPageCasesTest, BothHighlightsOverAnEngineKeepTheTrapsWhenMadeAgain)
{
    OpenPage("<< >>", TINF_TwoSquaresPage());
    ASSERT_GT(TrapRun(list), 0);
    list.SetObjectOverprint({list.GetScreenObjectIDs()[1]}, {});
    TPDF_DisplayOptions options;
    options.Set(Flag::OverprintedObjectsHighlighted);
    options.Set(Flag::TrapsHighlighted);
    TPDF_DisplayPageReference display;
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GNRC_Operation op(new TINF_CreateBasePageOp("Preparing Display Page", L"Stop", &list, &options, &display));
        ASSERT_TRUE(op.Execute(nullptr));
        ASSERT_TRUE(display.GetSource().IsValid());
        std::vector<int> greys;
        for (const CPDE_Element& e : Painted(display.GetSource().GetPageObject()))
            greys.push_back(FillByte(e));
        // The dark overprint outline first, then one light highlight per trap.
        ASSERT_GE(greys.size(), 2u);
        EXPECT_EQ(42, greys.front());
        for (std::size_t k = 1; k < greys.size(); ++k)
            EXPECT_EQ(213, greys[k]) << k;
        if (run == 0)
            first = greys;
        else
            EXPECT_EQ(first, greys);
    }
}

} // namespace
