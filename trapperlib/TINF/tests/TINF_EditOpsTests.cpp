// The editing operations on a trapped page through the stand-in host:
// applying the properties editor's overprint and trap edits, redrawing one
// trap in a new shape, and replacing the traps by keep-away traps. Each
// checks the written page (GEOS places the traps, qpdf checks the saved
// file), the results, the undo memento that puts the page back byte for
// byte, and a cancel that leaves the page alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Path.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_ApplyPropertiesOp.h"
#include "TINF/TINF_EditTrapShapeOp.h"
#include "TINF/TINF_KeepAwayOp.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapOp.h"
#include "TINF/tests/TINF_GeosSupport.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/TPDF_SelectionList.h"
#include "TPDF/TPDF_TrappingInfo.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

constexpr double kFirstWidth = 6.0;

class CancelEditRun : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

std::vector<CPDE_Element> EditPageElements(const CPDF_Page& page)
{
    std::vector<CPDE_Element> elements;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next())
        elements.push_back(parser.Current());
    return elements;
}

std::vector<CPDE_Element> EditPageTraps(const CPDF_Page& page)
{
    std::vector<CPDE_Element> traps;
    for (const CPDE_Element& e : EditPageElements(page))
        if (TPDF_HasTrapTag(e))
            traps.push_back(e);
    return traps;
}

bool TrapTouches(const CPDE_Element& trap, int32_t id)
{
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    TPDF_GetElementBoundaryID(trap).GetSides(&side1, &side2);
    side1.insert(side1.end(), side2.begin(), side2.end());
    return std::find(side1.begin(), side1.end(), id) != side1.end();
}

// A trapped page: the cyan square on the yellow one, and a black square on
// the yellow one beside it, trapped in width 6 by the trap operation.
class TINF_EditOpsTest : public TINF_DocumentTest {
protected:
    void SetUp() override
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>",
                             TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n"));
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
        list = MakeList();
        Build(list);
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(kFirstWidth);
        GNRC_Operation trap(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, nullptr, &basePage,
                                            overlay, 0, &overlayReference, TINF_PageWriteSettings()));
        ASSERT_TRUE(trap.Execute(nullptr));
        ASSERT_FALSE(EditPageTraps(Page()).empty());
    }
    void TearDown() override
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    TPDF_SelectionList NewSelection() const { return TPDF_SelectionList(4, TINF_EditorKeyMaker()); }

    void SelectObject(TPDF_SelectionList& selection, int32_t id) const
    {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        ASSERT_TRUE(selection.ToggleObject(spec));
    }

    // Selects a trapped boundary as the trap tool does, with the properties
    // its trap on the page carries.
    void SelectTrap(TPDF_SelectionList& selection, const TPDF_BoundaryID& boundary) const
    {
        TPDF_TrapMark mark;
        for (const CPDE_Element& e : EditPageTraps(Page()))
            if (TPDF_GetElementBoundaryID(e) == boundary)
                mark = TPDF_GetElementTrapMark(e);
        TPDF_TintList keyA, keyB, sideA, sideB;
        list.GetBoundaryColours(boundary, keyA, keyB, false);
        list.GetBoundaryColours(boundary, sideA, sideB, true);
        ASSERT_TRUE(selection.ToggleTrappedBoundary(boundary, {1}, keyA, keyB, sideA, sideB));
        selection.SetTrappedBoundaryTrap(mark, {1}, keyA, keyB, sideA, sideB);
    }

    bool Apply(TPDF_SelectionList* selection, GNRC_AtomDict* results, GNRC_CancelCallback* cancel = nullptr)
    {
        GNRC_Operation op(new TINF_ApplyPropertiesOp("Applying Properties", L"Cancel", &list, selection,
                                                     TPDF_PageReference(doc, 0), nullptr, &basePage, overlay, 0,
                                                     &overlayReference, TINF_PageWriteSettings()));
        op.SetCancelCallback(cancel, 0.0);
        return op.Execute(results);
    }

    // The page as qpdf sees it after saving, without the modification date
    // of the trapped-page stamp, which a restore makes anew.
    std::string SavedView()
    {
        const std::unique_ptr<VX_TempPath> saved = Save();
        if (!saved)
            return {};
        return std::regex_replace(PageViews({saved.get()})[0], std::regex(R"("/M": "[^"]*")"), "");
    }

    // The run's memento puts the page back as it was before the run.
    void ExpectMementoRestores(const TINF_OperationResults& results, const std::string& before)
    {
        ASSERT_FALSE(results.GetTrapperMemento().IsUnchanged());
        list.RestoreTrapperMemento(results.GetTrapperMemento());
        if (!before.empty()) {
            EXPECT_EQ(before, SavedView());
        }
    }

    TINF_DisplayList list;
    CPDF_Doc overlay;
    TPDF_DisplayPageReference basePage;
    TPDF_PageReference overlayReference;
};

TEST_F(TINF_EditOpsTest, OverprintEditDeletesTheTrapsAroundTheObjectAndUndoes)
{
    // The page remembers an automatic overprint, which the edit voids.
    const TPDF_PageTrapInfo info(Page());
    TPDF_TrappingInfo trapping(list.GetTrappingParameters(), &doc);
    trapping.SetParameterSet("OVERPRINTPARAMS", TPDF_TrappingParameters(nullptr));
    info.SetTrappingInfo(trapping);
    const std::string before = SavedView();

    TPDF_SelectionList selection = NewSelection();
    SelectObject(selection, 3);
    TSIF_ObjectSpec edit;
    edit.SetMode(1);
    selection.ApplyObjectPropertiesToGroup(0, edit);
    ASSERT_TRUE(selection.HasObjectChanges());

    TINF_OperationResults results;
    ASSERT_TRUE(Apply(&selection, &results));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumTrapped, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumFailedTrapEdits, -1));
    EXPECT_FALSE(selection.HasChanges());

    for (const CPDE_Element& e : EditPageElements(Page())) {
        if (!TPDF_HasTrapTag(e))
            EXPECT_EQ(TPDF_GetElementObjectID(e) == 3, e.GetGraphicsState().GetFillOverprint());
        else
            EXPECT_FALSE(TrapTouches(e, 3)) << "a trap of the overprinted square stayed";
    }
    EXPECT_FALSE(EditPageTraps(Page()).empty()) << "the cyan square's traps went too";
    TSIF_ObjectSpec engine;
    list.GetObjectProperties(3, engine);
    EXPECT_EQ(1, engine.GetMode());
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).GetTrappingInfo().HasParameterSet("OVERPRINTPARAMS"));
    EXPECT_TRUE(basePage.IsValid());
    EXPECT_TRUE(overlayReference.IsValid());

    ExpectMementoRestores(results, before);
}

TEST_F(TINF_EditOpsTest, OverprintEditEqualToTheEngineKeepsTheTraps)
{
    const std::size_t traps = EditPageTraps(Page()).size();
    TPDF_SelectionList selection = NewSelection();
    SelectObject(selection, 3);
    // Edited to overprint and back: pending, but equal to the engine's.
    for (const int32_t mode : {1, 0}) {
        TSIF_ObjectSpec edit;
        edit.SetMode(mode);
        selection.ApplyObjectPropertiesToGroup(0, edit);
    }
    ASSERT_TRUE(selection.HasObjectChanges());

    TINF_OperationResults results;
    ASSERT_TRUE(Apply(&selection, &results));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumSetToOverprint, -1)) << "entries edited to 0 count too";
    EXPECT_EQ(traps, EditPageTraps(Page()).size());
}

TEST_F(TINF_EditOpsTest, NoPendingChangeWritesNothingButTheType)
{
    const GLOB_Object contents = Page().GetContents();
    TPDF_SelectionList selection = NewSelection();
    TINF_OperationResults results;
    ASSERT_TRUE(Apply(&selection, &results));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_TRUE(results.HasAtom(TINF_KeyProcTimeInS));
    EXPECT_TRUE(Page().GetContents() == contents);
}

TEST_F(TINF_EditOpsTest, TrapWidthEditRewritesTheTrapNarrower)
{
    const std::vector<CPDE_Element> traps = EditPageTraps(Page());
    // A trap of the cyan square (object 2) against the yellow one.
    const auto cyan = std::find_if(traps.begin(), traps.end(), [](const CPDE_Element& t) {
        return TrapTouches(t, 2) && TrapTouches(t, 1) && t.GetKind() == CPDE_EK_Path;
    });
    ASSERT_NE(cyan, traps.end());
    const TPDF_BoundaryID boundary = TPDF_GetElementBoundaryID(*cyan);
    const std::string before = SavedView();

    TPDF_SelectionList selection = NewSelection();
    SelectTrap(selection, boundary);
    TPDF_TrapMark edit;
    edit.m_Width = 2.0;
    edit.m_Height = 2.0;
    selection.ApplyTrapPropertiesToGroup(0, edit);
    ASSERT_TRUE(selection.HasTrapChanges());

    TINF_OperationResults results;
    ASSERT_TRUE(Apply(&selection, &results));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapped, -1)) << "the edited traps are counted";
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumFailedTrapEdits, -1));
    EXPECT_FALSE(selection.HasChanges());

    int rewritten = 0;
    for (const CPDE_Element& trap : EditPageTraps(Page())) {
        if (!(TPDF_GetElementBoundaryID(trap) == boundary) || trap.GetKind() != CPDE_EK_Path)
            continue;
        ++rewritten;
        EXPECT_NEAR(2.0, TPDF_GetElementTrapMark(trap).m_Width, 1e-4);
        EXPECT_TRUE(TINF_PathWithinBand(trap.GetPathElement().GetPath(), 80, 80, 120, 120, 2.0));
    }
    EXPECT_GT(rewritten, 0);
    ExpectMementoRestores(results, before);
}

TEST_F(TINF_EditOpsTest, CancelledApplyLeavesThePageAndWritesNothing)
{
    const GLOB_Object contents = Page().GetContents();
    TPDF_SelectionList selection = NewSelection();
    SelectObject(selection, 3);
    TSIF_ObjectSpec edit;
    edit.SetMode(1);
    selection.ApplyObjectPropertiesToGroup(0, edit);
    CancelEditRun cancel;
    TINF_OperationResults results;
    EXPECT_FALSE(Apply(&selection, &results, &cancel));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_TRUE(Page().GetContents() == contents);
}

// Edit-trap-shape.
class TINF_EditShapeTest : public TINF_EditOpsTest {
protected:
    bool EditShape(TPDF_SelectionList* selection, const CPDF_Path& shape, GNRC_AtomDict* results,
                   GNRC_CancelCallback* cancel = nullptr)
    {
        GNRC_Operation op(new TINF_EditTrapShapeOp("Editing Trap Shape", L"Cancel", &list, selection, true, shape,
                                                   GRPH_Matrix(), trapsPage, nullptr, &basePage,
                                                   overlay, 0, &overlayReference, TINF_PageWriteSettings()));
        op.SetCancelCallback(cancel, 0.0);
        return op.Execute(results);
    }
    static CPDF_Path Square(double x0, double y0, double x1, double y1)
    {
        CPDF_Path path;
        path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(x0, y0));
        path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(x1, y0));
        path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(x1, y1));
        path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(x0, y1));
        path.AddOperator(GRPH_PathOperator::ClosePath);
        return path;
    }
    TPDF_PageReference trapsPage;

    TPDF_BoundaryID CyanBoundary() const
    {
        for (const CPDE_Element& t : EditPageTraps(Page()))
            if (TrapTouches(t, 2) && TrapTouches(t, 1))
                return TPDF_GetElementBoundaryID(t);
        return TPDF_BoundaryID();
    }
};

TEST_F(TINF_EditShapeTest, TheSelectedTrapTakesTheDrawnShape)
{
    const TPDF_BoundaryID boundary = CyanBoundary();
    ASSERT_FALSE(boundary.IsEmpty());
    // The trap editor hands over a page of the trap's own elements.
    CPDF_Doc trapsDoc = CPDF_NewPDFLDoc();
    trapsDoc.Create();
    {
        const std::unique_ptr<CPDE_ContentRewriter> writer = TINF_OverlayUtils::PreparePage(list, trapsDoc, 0);
        for (CPDE_Element trap : EditPageTraps(Page()))
            if (TPDF_GetElementBoundaryID(trap) == boundary)
                writer->ProcessElement(trap);
        writer->Finish();
    }
    trapsPage = TPDF_PageReference(trapsDoc, 0);
    const std::string before = SavedView();
    TPDF_SelectionList selection = NewSelection();
    SelectTrap(selection, boundary);

    TINF_OperationResults results;
    ASSERT_TRUE(EditShape(&selection, Square(70, 70, 130, 130), &results));
    EXPECT_EQ(7, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapped, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumFailedTrapEdits, -1));
    EXPECT_TRUE(list.IsBoundaryTrapped(boundary));

    // The old trap (a ring 6 wide inside the cyan square) became the drawn
    // square joined to it: GEOS finds the new trap over a corner of the
    // square that the old one never reached.
    int edited = 0;
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSGeometry* corner = TINF_GeosBox(geos, 72, 72, 78, 78);
    for (const CPDE_Element& trap : EditPageTraps(Page())) {
        if (!(TPDF_GetElementBoundaryID(trap) == boundary) || trap.GetKind() != CPDE_EK_Path)
            continue;
        ++edited;
        EXPECT_EQ(1, TPDF_GetElementTrapMark(trap).m_Edited);
        GEOSGeometry* area = TINF_GeosPathArea(geos, trap.GetPathElement().GetPath());
        EXPECT_EQ(1, GEOSContains_r(geos, area, corner));
        GEOSGeom_destroy_r(geos, area);
    }
    GEOSGeom_destroy_r(geos, corner);
    GEOS_finish_r(geos);
    EXPECT_EQ(1, edited);
    ExpectMementoRestores(results, before);
    trapsDoc.Close();
}

TEST_F(TINF_EditShapeTest, AFailedEditStillRemovesTheOldTrap)
{
    const TPDF_BoundaryID boundary = CyanBoundary();
    TPDF_SelectionList selection = NewSelection();
    SelectTrap(selection, boundary);
    // No page to take the trap's elements from: the engine cannot make it.
    TINF_OperationResults results;
    EXPECT_FALSE(EditShape(&selection, Square(70, 70, 130, 130), &results));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumTrapped, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumFailedTrapEdits, -1));
    for (const CPDE_Element& trap : EditPageTraps(Page()))
        EXPECT_FALSE(TPDF_GetElementBoundaryID(trap) == boundary);
    EXPECT_FALSE(list.IsBoundaryTrapped(boundary));
}

TEST_F(TINF_EditShapeTest, WithoutASelectedTrapNothingChanges)
{
    const GLOB_Object contents = Page().GetContents();
    TPDF_SelectionList selection = NewSelection();
    SelectObject(selection, 2);
    TINF_OperationResults results;
    EXPECT_FALSE(EditShape(&selection, Square(70, 70, 130, 130), &results));
    EXPECT_FALSE(EditShape(nullptr, Square(70, 70, 130, 130), &results));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_TRUE(results.GetTrapperMemento().IsUnchanged());
    EXPECT_TRUE(Page().GetContents() == contents);
}

// Keep-away.
class TINF_KeepAwayTest : public TINF_EditOpsTest {
protected:
    bool KeepAway(double width, TPDF_SelectionList* selection, GNRC_AtomDict* results,
                  GNRC_CancelCallback* cancel = nullptr)
    {
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(width);
        GNRC_Operation op(new TINF_KeepAwayOp("Applying Keep Away", L"Cancel", parameters, &list, selection, nullptr,
                                              &basePage, overlay, 0, &overlayReference, TINF_PageWriteSettings()));
        op.SetCancelCallback(cancel, 0.0);
        return op.Execute(results);
    }
};

TEST_F(TINF_KeepAwayTest, OnlyKeepAwayTrapsOfTheNewWidthRemain)
{
    const std::string before = SavedView();
    overlayReference = TPDF_PageReference();
    TINF_OperationResults results;
    ASSERT_TRUE(KeepAway(2.0, nullptr, &results));
    EXPECT_EQ(8, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_TRUE(results.HasAtom(TINF_KeyNumTrapped));
    EXPECT_FALSE(overlayReference.IsValid()) << "no selection, no overlay";
    EXPECT_TRUE(basePage.IsValid());
    for (const CPDE_Element& trap : EditPageTraps(Page())) {
        if (trap.GetKind() != CPDE_EK_Path || !TrapTouches(trap, 2))
            continue;
        EXPECT_TRUE(TINF_PathWithinBand(trap.GetPathElement().GetPath(), 80, 80, 120, 120, 2.0))
            << "an old trap of width 6 stayed";
    }
    EXPECT_EQ(results.GetInteger(TINF_KeyNumTrapped, 0) > 0, TPDF_PageTrapInfo(Page()).HasTraps());
    ExpectMementoRestores(results, before);
}

TEST_F(TINF_KeepAwayTest, CancelLeavesThePageAndNullResultsStillRewrite)
{
    const GLOB_Object contents = Page().GetContents();
    CancelEditRun cancel;
    TINF_OperationResults results;
    EXPECT_FALSE(KeepAway(2.0, nullptr, &results, &cancel));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_TRUE(Page().GetContents() == contents);

    TPDF_SelectionList selection = NewSelection();
    SelectObject(selection, 2);
    overlayReference = TPDF_PageReference();
    EXPECT_TRUE(KeepAway(2.0, &selection, nullptr));
    EXPECT_FALSE(Page().GetContents() == contents);
    EXPECT_TRUE(overlayReference.IsValid()) << "the selection's overlay was not drawn";
}

} // namespace
