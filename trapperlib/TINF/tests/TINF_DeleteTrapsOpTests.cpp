// The delete-traps operation on a trapped page: all traps, the selected
// traps only, nothing selected, a list without an engine, and a cancel.

#include <gtest/gtest.h>

#include <algorithm>

#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DeleteTrapsOp.h"
#include "TINF/TINF_TrapOp.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"

namespace {

class CancelDeletion : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

std::vector<TPDF_BoundaryID> TrapBoundariesOf(const CPDF_Page& page)
{
    std::vector<TPDF_BoundaryID> boundaries;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next())
        if (TPDF_HasTrapTag(parser.Current()))
            boundaries.push_back(TPDF_GetElementBoundaryID(parser.Current()));
    return boundaries;
}

class TINF_DeleteTrapsTest : public TINF_DocumentTest {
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

    TINF_DisplayList TrappedList()
    {
        TINF_DisplayList list = MakeList();
        Build(list);
        EXPECT_GT(TrapRun(list), 0);
        return list;
    }

    bool Delete(const TINF_DisplayList& list, int32_t all, TPDF_SelectionList* selection, GNRC_AtomDict* results,
                GNRC_CancelCallback* cancel = nullptr)
    {
        GNRC_Operation op(new TINF_DeleteTrapsOp("Deleting Traps", L"Stop", &list, all, selection, nullptr,
                                                 &basePage, overlay, 0, &overlayReference,
                                                 TINF_PageWriteSettings()));
        op.SetCancelCallback(cancel, 0.0);
        return op.Execute(results);
    }

    // Selects the trapped boundary as the trap tool does.
    void SelectTrap(const TINF_DisplayList& list, TPDF_SelectionList& selection, const TPDF_BoundaryID& boundary)
    {
        TPDF_TrapMark mark;
        CPDE_ElementParser parser(Page(), CPDE_ElementParser::BuildAll);
        while (parser.Next())
            if (TPDF_GetElementBoundaryID(parser.Current()) == boundary)
                mark = TPDF_GetElementTrapMark(parser.Current());
        TPDF_TintList keyA;
        TPDF_TintList keyB;
        TPDF_TintList sideA;
        TPDF_TintList sideB;
        list.GetBoundaryColours(boundary, keyA, keyB, false);
        list.GetBoundaryColours(boundary, sideA, sideB, true);
        ASSERT_TRUE(selection.ToggleTrappedBoundary(boundary, {1}, keyA, keyB, sideA, sideB));
        selection.SetTrappedBoundaryTrap(mark, {1}, keyA, keyB, sideA, sideB);
    }

    CPDF_Doc overlay;
    TPDF_DisplayPageReference basePage;
    TPDF_PageReference overlayReference;
};

TEST_F(TINF_DeleteTrapsTest, DeleteAllEmptiesThePageOfTraps)
{
    const TINF_DisplayList list = TrappedList();
    TINF_OperationResults results;
    ASSERT_TRUE(Delete(list, 1, nullptr, &results));
    EXPECT_EQ(6, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumTrapsDeleted, -1));
    EXPECT_FALSE(results.GetTrapperMemento().IsUnchanged());
    EXPECT_TRUE(TrapBoundariesOf(Page()).empty());
    EXPECT_FALSE(list.HasTraps());
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasTraps());
    EXPECT_TRUE(basePage.IsValid());
    Save();
}

TEST_F(TINF_DeleteTrapsTest, SelectedTrapsGoAndLeaveTheSelection)
{
    const TINF_DisplayList list = TrappedList();
    std::vector<TPDF_BoundaryID> boundaries = TrapBoundariesOf(Page());
    const TPDF_BoundaryID chosen = boundaries.front();
    const auto others = std::count_if(boundaries.begin(), boundaries.end(),
                                      [&](const TPDF_BoundaryID& b) { return !(b == chosen); });
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    SelectTrap(list, selection, chosen);
    ASSERT_EQ(1, selection.GetNumTraps());

    TINF_OperationResults results;
    ASSERT_TRUE(Delete(list, 0, &selection, &results));
    EXPECT_EQ(5, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapsDeleted, -1));
    boundaries = TrapBoundariesOf(Page());
    EXPECT_EQ(others, static_cast<long>(boundaries.size()));
    EXPECT_EQ(boundaries.end(), std::find(boundaries.begin(), boundaries.end(), chosen));
    EXPECT_FALSE(list.IsBoundaryTrapped(chosen));
    EXPECT_EQ(0, selection.GetNumTraps());
    EXPECT_TRUE(overlayReference.IsValid());
}

TEST_F(TINF_DeleteTrapsTest, NothingSelectedLeavesThePageAlone)
{
    const TINF_DisplayList list = TrappedList();
    const GLOB_Object contents = Page().GetContents();
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    TINF_OperationResults results;
    ASSERT_TRUE(Delete(list, 0, &selection, &results));
    EXPECT_EQ(5, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumTrapsDeleted, -1));
    EXPECT_TRUE(results.HasNoMemento());
    EXPECT_TRUE(Page().GetContents() == contents);
}

TEST_F(TINF_DeleteTrapsTest, WithoutAnEngineThePageIsItsOwnBasePage)
{
    {
        const TINF_DisplayList trapped = TrappedList();
    }
    const TINF_DisplayList list = MakeList();
    ASSERT_FALSE(list.HasEngine());
    ASSERT_TRUE(Delete(list, 1, nullptr, nullptr));
    EXPECT_TRUE(TrapBoundariesOf(Page()).empty());
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasTraps());
    ASSERT_TRUE(basePage.IsValid());
    EXPECT_TRUE(basePage.GetDoc().IsSameDoc(doc));
    EXPECT_EQ(0, basePage.GetPageIndex());
}

TEST_F(TINF_DeleteTrapsTest, CancelKeepsTheSelectedTraps)
{
    const TINF_DisplayList list = TrappedList();
    const std::size_t traps = TrapBoundariesOf(Page()).size();
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    SelectTrap(list, selection, TrapBoundariesOf(Page()).front());
    CancelDeletion cancel;
    TINF_OperationResults results;
    EXPECT_FALSE(Delete(list, 0, &selection, &results, &cancel));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_EQ(1, selection.GetNumTraps());
    EXPECT_EQ(traps, TrapBoundariesOf(Page()).size());
}

// Without an engine (after an undo or a change of colorants) a delete of
// some traps leaves the page trapped, so that the next trap run that keeps
// the traps of common boundaries keeps the others.
TEST_F(TINF_DeleteTrapsTest, PartialDeleteWithoutAnEngineKeepsTheOtherTraps)
{
    doc.Close();
    doc = CPDF_NewPDFLDoc();
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>",
                         TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n"));
    const auto trap = [&](const TINF_DisplayList& list, double width, bool retrap) {
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(width);
        parameters.SetRetrapCommonBoundaries(retrap);
        GNRC_Operation op(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, nullptr, &basePage,
                                          overlay, 0, &overlayReference, TINF_PageWriteSettings()));
        return op.Execute(nullptr);
    };
    const auto widthsOn = [&](const TPDF_BoundaryID& boundary) {
        std::vector<double> widths;
        CPDE_ElementParser parser(Page(), CPDE_ElementParser::BuildAll);
        while (parser.Next())
            if (TPDF_HasTrapTag(parser.Current()) && TPDF_GetElementBoundaryID(parser.Current()) == boundary)
                widths.push_back(TPDF_GetElementTrapMark(parser.Current()).m_Width);
        return widths;
    };

    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    std::vector<TPDF_BoundaryID> boundaries;
    {
        TINF_DisplayList built = MakeList();
        Build(built);
        ASSERT_TRUE(trap(built, 6.0, true));
        boundaries = TrapBoundariesOf(Page());
        std::sort(boundaries.begin(), boundaries.end());
        boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
        ASSERT_EQ(2u, boundaries.size()) << "cyan and black on yellow";
        SelectTrap(built, selection, boundaries[0]);
    }
    const TPDF_BoundaryID deleted = boundaries[0];
    const TPDF_BoundaryID kept = boundaries[1];
    const std::vector<double> keptWidths = widthsOn(kept);
    ASSERT_FALSE(keptWidths.empty());
    for (const double w : keptWidths)
        ASSERT_DOUBLE_EQ(6.0, w);

    const TINF_DisplayList bare = MakeList();
    ASSERT_FALSE(bare.HasEngine());
    ASSERT_TRUE(Delete(bare, 0, &selection, nullptr));
    EXPECT_TRUE(widthsOn(deleted).empty());
    EXPECT_EQ(keptWidths, widthsOn(kept));
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasTraps());

    // The next run builds the engine through the display-list operation,
    // which drops the traps of a page that says it has none.
    TINF_DisplayList next = MakeList();
    {
        GNRC_Operation analyse(new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", &next, nullptr, &basePage,
                                                            TINF_PageWriteSettings(), 0));
        ASSERT_TRUE(analyse.Execute(nullptr));
    }
    ASSERT_TRUE(next.HasEngine());
    ASSERT_TRUE(trap(next, 2.0, false));
    EXPECT_EQ(keptWidths, widthsOn(kept)) << "the kept trap was deleted and made anew";
    const std::vector<double> again = widthsOn(deleted);
    ASSERT_FALSE(again.empty());
    for (const double w : again)
        EXPECT_DOUBLE_EQ(2.0, w);
}

} // namespace
