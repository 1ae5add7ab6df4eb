// The editing operations on a trapped page through the stand-in host:
// applying the properties editor's overprint and trap edits, redrawing one
// trap in a new shape, and replacing the traps by keep-away traps. Each
// checks the written page (GEOS places the traps, qpdf checks the saved
// file), the results, the undo memento that puts the page back byte for
// byte, and a cancel that leaves the page alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Path.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "FONT/FONT_ResourceContext.h"
#include "TINF/TINF_ApplyPropertiesOp.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_DeleteTrapsOp.h"
#include "TINF/TINF_EditTrapShapeOp.h"
#include "TINF/TINF_KeepAwayOp.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapOp.h"
#include "TINF/tests/TINF_GeosSupport.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "testsupport/VX_Ppm.h"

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
    void SetUp() override { OpenTrapped(TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n"); }

    // Opens the content as the page and traps it in width 6.
    void OpenTrapped(const std::string& content)
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        if (doc.IsValid() && doc.IsOpen())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", content));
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

    // Under Ghostscript's tiffsep the black square no longer knocks the
    // yellow square out of the Yellow plate.
    if (VX_HaveTool("gs") && VX_HaveTool("qpdf")) {
        const std::unique_ptr<VX_TempPath> saved = Save();
        const VX_TempPath plates("tinf_op", "");
        ASSERT_EQ(0, VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r72 -o '" +
                                plates.Path() + ".tif' '" + saved->Path() + "' 2>&1"));
        int width = 0;
        int height = 0;
        std::vector<unsigned char> yellow;
        ASSERT_TRUE(VX_ReadGrayTiff(plates.Path() + "(Yellow).tif", width, height, yellow));
        for (const char* plate : {"", "(Cyan)", "(Magenta)", "(Yellow)", "(Black)"})
            std::remove((plates.Path() + plate + ".tif").c_str());
        // The middle of the black square (60, 60), rows from the top.
        EXPECT_EQ(0, yellow[static_cast<std::size_t>((height - 1 - 60) * width + 60)]);
    }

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

// The editing operations at their edges, one case each on a freshly
// trapped page.
class TINF_EditEdgesTest : public TINF_EditShapeTest {
protected:
    // The trapped boundaries of the page, once each, ascending.
    std::vector<TPDF_BoundaryID> TrappedBoundaries() const
    {
        std::vector<TPDF_BoundaryID> boundaries;
        for (const CPDE_Element& t : EditPageTraps(Page()))
            boundaries.push_back(TPDF_GetElementBoundaryID(t));
        std::sort(boundaries.begin(), boundaries.end());
        boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
        return boundaries;
    }
    std::size_t TrapsOn(const TPDF_BoundaryID& boundary) const
    {
        std::size_t n = 0;
        for (const CPDE_Element& t : EditPageTraps(Page()))
            n += TPDF_GetElementBoundaryID(t) == boundary ? 1 : 0;
        return n;
    }
    // Edits the selected trap's width to 2 with the keep-content code and
    // applies it, the kept traps' elements read from the page when asked.
    bool ApplyKeptEdit(TPDF_SelectionList& selection, int32_t code, bool fromPage, TINF_OperationResults& results)
    {
        TPDF_TrapMark edit;
        edit.m_Width = 2.0;
        edit.m_Height = 2.0;
        edit.m_Edited = code;
        selection.ApplyTrapPropertiesToGroup(0, edit);
        EXPECT_TRUE(selection.HasTrapChanges());
        GNRC_Operation op(new TINF_ApplyPropertiesOp("Applying Properties", L"Cancel", &list, &selection,
                                                     fromPage ? TPDF_PageReference(doc, 0) : TPDF_PageReference(),
                                                     nullptr, &basePage, overlay, 0, &overlayReference,
                                                     TINF_PageWriteSettings()));
        return op.Execute(&results);
    }
    bool KeepAwayWith(const TPDF_TrappingParameters& parameters)
    {
        GNRC_Operation op(new TINF_KeepAwayOp("Applying Keep Away", L"Cancel", parameters, &list, nullptr, nullptr,
                                              &basePage, overlay, 0, &overlayReference, TINF_PageWriteSettings()));
        return op.Execute(nullptr);
    }
};

TEST_F(TINF_EditEdgesTest, EditingAtTheEdges)
{
    const std::string threeSquares = TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n";
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"delete-all on a page without traps rewrites it untrapped and adds 0",
         [this]() {
             doc.Close();
             doc = CPDF_NewPDFLDoc();
             Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
             TPDF_PageTrapInfo(Page()).SetHasTraps(true);
             const GLOB_Object contents = Page().GetContents();
             list = MakeList();
             Build(list);
             TINF_OperationResults results;
             GNRC_Operation op(new TINF_DeleteTrapsOp("Deleting Traps", L"Stop", &list, 1, nullptr, nullptr,
                                                      &basePage, overlay, 0, &overlayReference,
                                                      TINF_PageWriteSettings()));
             ASSERT_TRUE(op.Execute(&results));
             EXPECT_FALSE(Page().GetContents() == contents);
             EXPECT_EQ(2u, EditPageElements(Page()).size());
             EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasTraps());
             EXPECT_EQ(0, results.GetInteger(TINF_KeyNumTrapsDeleted, -1));
         }},
        {"a kept-content edit whose elements are not on the page fails after the counters are written",
         [this]() {
             const TPDF_BoundaryID boundary = CyanBoundary();
             TPDF_SelectionList selection = NewSelection();
             SelectTrap(selection, boundary);
             TINF_OperationResults results;
             EXPECT_FALSE(ApplyKeptEdit(selection, 1, false, results));
             EXPECT_EQ(0, results.GetInteger(TINF_KeyOpType, -1));
             EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapped, -1)) << "the edited trap, not the traps written";
             EXPECT_EQ(1, results.GetInteger(TINF_KeyNumFailedTrapEdits, -1));
             EXPECT_EQ(0u, TrapsOn(boundary));
             EXPECT_FALSE(selection.HasChanges());
         }},
        {"a kept-content edit of any non-zero code is rebuilt from the trap's elements on the page",
         [this]() {
             const TPDF_BoundaryID boundary = CyanBoundary();
             TPDF_SelectionList selection = NewSelection();
             SelectTrap(selection, boundary);
             TINF_OperationResults results;
             EXPECT_TRUE(ApplyKeptEdit(selection, 9, true, results));
             EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapped, -1));
             EXPECT_EQ(0, results.GetInteger(TINF_KeyNumFailedTrapEdits, -1));
             EXPECT_GT(TrapsOn(boundary), 0u);
             EXPECT_TRUE(list.IsBoundaryTrapped(boundary));
         }},
        {"several traps in group 0 all go, only the first is made in the drawn shape, its marked elements "
         "keeping their marks",
         [this]() {
             OpenTrapped("/VAXO_o1 BMC 0 0 1 0 k 20 20 160 160 re f EMC\n"
                           "/VAXO_o2 BMC 1 0 0 0 k 40 40 30 30 re f EMC\n"
                           "/VAXO_o3 BMC 1 0 0 0 k 120 120 30 30 re f EMC\n");
             const std::vector<TPDF_BoundaryID> boundaries = TrappedBoundaries();
             ASSERT_EQ(2u, boundaries.size());
             CPDF_Doc trapsDoc = CPDF_NewPDFLDoc();
             trapsDoc.Create();
             {
                 const std::unique_ptr<CPDE_ContentRewriter> writer =
                     TINF_OverlayUtils::PreparePage(list, trapsDoc, 0);
                 for (CPDE_Element trap : EditPageTraps(Page()))
                     if (TPDF_GetElementBoundaryID(trap) == boundaries[0])
                         writer->ProcessElement(trap);
                 writer->Finish();
             }
             trapsPage = TPDF_PageReference(trapsDoc, 0);
             TPDF_SelectionList selection = NewSelection();
             SelectTrap(selection, boundaries[1]);
             SelectTrap(selection, boundaries[0]);
             ASSERT_EQ(1u, selection.GetNumGroups());
             ASSERT_EQ(2, selection.GetNumTraps());
             // The selection records the first trap 9 wide; its elements on
             // the traps page are trap-marked 6 wide and keep that mark.
             {
                 TPDF_TrapMark wider = selection.GetTrapMark(TPDF_SelectedTrapRef(0, boundaries[0]));
                 wider.m_Width = 9.0;
                 TPDF_TintList keyA, keyB, sideA, sideB;
                 list.GetBoundaryColours(boundaries[0], keyA, keyB, false);
                 list.GetBoundaryColours(boundaries[0], sideA, sideB, true);
                 selection.SetTrappedBoundaryTrap(wider, {1}, keyA, keyB, sideA, sideB);
                 ASSERT_DOUBLE_EQ(9.0, selection.GetTrapMark(TPDF_SelectedTrapRef(0, boundaries[0])).m_Width);
             }
             TINF_OperationResults results;
             EXPECT_TRUE(EditShape(&selection, Square(30, 30, 80, 80), &results));
             EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapped, -1));
             EXPECT_GT(TrapsOn(boundaries[0]), 0u);
             EXPECT_EQ(0u, TrapsOn(boundaries[1]));
             EXPECT_FALSE(list.IsBoundaryTrapped(boundaries[1]));
             for (const CPDE_Element& trap : EditPageTraps(Page())) {
                 if (TPDF_GetElementBoundaryID(trap) == boundaries[0]) {
                     EXPECT_EQ(1, TPDF_GetElementTrapMark(trap).m_Edited);
                     EXPECT_NEAR(kFirstWidth, TPDF_GetElementTrapMark(trap).m_Width, 1e-4);
                 }
             }
             trapsDoc.Close();
         }},
        {"keep-away from a set without a trap height takes the trap width both ways",
         [this]() {
             TPDF_TrappingParameters widthOnly(nullptr);
             widthOnly.SetTrapWidth(2.0);
             ASSERT_TRUE(KeepAwayWith(widthOnly));
             std::size_t paths = 0;
             for (const CPDE_Element& trap : EditPageTraps(Page())) {
                 if (trap.GetKind() != CPDE_EK_Path || !TrapTouches(trap, 2))
                     continue;
                 ++paths;
                 EXPECT_TRUE(TINF_PathWithinBand(trap.GetPathElement().GetPath(), 80, 80, 120, 120, 2.0));
             }
             EXPECT_GT(paths, 0u);
             // The same width with a height of 6 reaches beyond that band:
             // the check above sees the height.
             TPDF_TrappingParameters taller(nullptr);
             taller.SetTrapWidth(2.0);
             taller.SetTrapHeight(6.0);
             ASSERT_TRUE(KeepAwayWith(taller));
             bool beyond = false;
             for (const CPDE_Element& trap : EditPageTraps(Page()))
                 if (trap.GetKind() == CPDE_EK_Path && TrapTouches(trap, 2))
                     beyond = beyond ||
                              !TINF_PathWithinBand(trap.GetPathElement().GetPath(), 80, 80, 120, 120, 2.0);
             EXPECT_TRUE(beyond);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTrapped(threeSquares);
        trapsPage = TPDF_PageReference();
        c.run();
    }
}

// Per trapped boundary of the engine, the trap paths on the page that carry
// it: GEOS answers whether they overlap as two traps on one boundary would
// (the sum of their areas above the area of their union) and whether they
// cover anything at all.
struct BoundaryTraps {
    double area = 0.0;
    double unionArea = 0.0;
};

std::vector<std::pair<TPDF_BoundaryID, BoundaryTraps>> TrapAreasByBoundary(const TINF_DisplayList& list,
                                                                            const CPDF_Page& page)
{
    TENG_DisplayList::BoundaryList boundaries;
    list.GetObjectsHighlight(list.GetScreenObjectIDs(), boundaries, nullptr);
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    std::vector<std::pair<TPDF_BoundaryID, BoundaryTraps>> out;
    GEOSContextHandle_t geos = GEOS_init_r();
    for (const TPDF_BoundaryID& boundary : boundaries) {
        BoundaryTraps traps;
        GEOSGeometry* all = nullptr;
        for (const CPDE_Element& trap : EditPageTraps(page)) {
            if (!(TPDF_GetElementBoundaryID(trap) == boundary) || trap.GetKind() != CPDE_EK_Path)
                continue;
            GEOSGeometry* area = TINF_GeosPathArea(geos, trap.GetPathElement().GetPath());
            double a = 0.0;
            GEOSArea_r(geos, area, &a);
            traps.area += a;
            if (!all) {
                all = area;
            } else {
                GEOSGeometry* joined = GEOSUnion_r(geos, all, area);
                GEOSGeom_destroy_r(geos, all);
                GEOSGeom_destroy_r(geos, area);
                all = joined;
            }
        }
        if (all) {
            GEOSArea_r(geos, all, &traps.unionArea);
            GEOSGeom_destroy_r(geos, all);
        }
        out.emplace_back(boundary, traps);
    }
    GEOS_finish_r(geos);
    return out;
}

// A cancel at the first progress report of an edit, through the command
// run: the run rolls the page back and sets the engine up anew from it, so
// that trapping the page again without retrapping common boundaries leaves
// one trap on every boundary.
TEST_F(TINF_EditEdgesTest, CancelledEditsRollBackToOneTrapPerBoundary)
{
    const TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                        std::make_shared<FONT_ResourceContext>());
    const struct {
        const char* name;
        std::function<TINF_OperationList(TPDF_SelectionList&)> edit;
    } cases[] = {
        {"overprint edit alone",
         [&, this](TPDF_SelectionList& selection) {
             SelectObject(selection, 2);
             TSIF_ObjectSpec edit;
             edit.SetMode(1);
             selection.ApplyObjectPropertiesToGroup(0, edit);
             return factory.ApplyObjectProperties(&list, &selection, &basePage, nullptr,
                                                  TPDF_PageReference(doc, 0), &overlayReference);
         }},
        {"trap edit",
         [&, this](TPDF_SelectionList& selection) {
             SelectTrap(selection, CyanBoundary());
             TPDF_TrapMark edit;
             edit.m_Width = 2.0;
             edit.m_Height = 2.0;
             selection.ApplyTrapPropertiesToGroup(0, edit);
             return factory.ApplyObjectProperties(&list, &selection, &basePage, nullptr,
                                                  TPDF_PageReference(doc, 0), &overlayReference);
         }},
        {"shape edit",
         [&, this](TPDF_SelectionList& selection) {
             SelectTrap(selection, CyanBoundary());
             return factory.EditTrapShape(&list, &selection, true, Square(70, 70, 130, 130), GRPH_Matrix(),
                                          &basePage, nullptr, TPDF_PageReference(doc, 0), &overlayReference);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTrapped(TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n");
        const std::vector<CPDE_Element> before = EditPageTraps(Page());
        TPDF_SelectionList selection = NewSelection();
        const TINF_OperationList edit = c.edit(selection);
        CancelEditRun cancel;
        TINF_CommandRun cancelled(list, &cancel, 0.0);
        ASSERT_EQ(TINF_RunStatus::Cancelled, cancelled.Run(edit));
        EXPECT_EQ(before.size(), EditPageTraps(Page()).size());

        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(kFirstWidth);
        parameters.SetRetrapCommonBoundaries(false);
        TINF_CommandRun again(list, nullptr);
        ASSERT_EQ(TINF_RunStatus::Done,
                  again.Run(factory.TrapPage(parameters, &list, nullptr, &basePage, nullptr, nullptr)));
        const auto areas = TrapAreasByBoundary(list, Page());
        ASSERT_FALSE(areas.empty());
        for (const auto& [boundary, traps] : areas) {
            EXPECT_GT(traps.unionArea, 1.0) << "a boundary without its trap";
            EXPECT_NEAR(traps.unionArea, traps.area, 0.01 * traps.area) << "two traps on one boundary";
        }
    }
}

} // namespace
