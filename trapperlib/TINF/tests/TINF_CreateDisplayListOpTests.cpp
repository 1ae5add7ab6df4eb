// The create-display-list operation on real pages: a page without traps
// comes out with every object marked and its engine built; with a trapping
// parameter set the run's memento is stored and automatic overprint counted;
// a trapped page keeps its marks and traps; the complex-bitmap flag follows
// the results; a cancel writes no results.

#include <gtest/gtest.h>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GNRC/GNRC_Atom.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_MarkUtils.h"

namespace {

class CancelAnalysis : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

// The squares of the two-squares page without their object marks, and a
// small black one.
constexpr const char* kUnmarkedPage = "0 0 1 0 k 40 40 120 120 re f\n1 0 0 0 k 80 80 40 40 re f\n"
                                      "0 0 0 1 k 50 50 20 20 re f\n";

struct PageSummary {
    std::vector<int32_t> objectIDs;
    int traps = 0;
    int overprinting = 0;
};

PageSummary Summarise(const CPDF_Page& page)
{
    PageSummary summary;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next()) {
        const CPDE_Element e = parser.Current();
        if (TPDF_HasTrapTag(e))
            ++summary.traps;
        else
            summary.objectIDs.push_back(TPDF_GetElementObjectID(e));
        summary.overprinting += e.GetGraphicsState().GetFillOverprint() ? 1 : 0;
    }
    return summary;
}

class TINF_CreateDisplayListTest : public TINF_DocumentTest {
protected:
    static bool Analyse(GNRC_OperationCore* op, GNRC_AtomDict* results, GNRC_CancelCallback* cancel = nullptr)
    {
        GNRC_Operation operation(op);
        operation.SetCancelCallback(cancel, 0.0);
        return operation.Execute(results);
    }
    static TINF_CreateDisplayListOp* PlainOp(const TINF_DisplayList& list, TPDF_DisplayPageReference* basePage)
    {
        TPDF_DisplayOptions options;
        options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
        return new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", &list, &options, basePage,
                                            TINF_PageWriteSettings(), 0);
    }
    static TINF_CreateDisplayListOp* TrapOp(const TINF_DisplayList& list, const TPDF_TrappingParameters& parameters)
    {
        return new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", parameters, &list, TINF_PageWriteSettings());
    }
};

TEST_F(TINF_CreateDisplayListTest, APageWithoutTrapsIsMarkedAndItsEngineBuilt)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", kUnmarkedPage));
    TINF_DisplayList list = MakeList();
    TPDF_DisplayPageReference basePage;
    TINF_OperationResults results;
    ASSERT_TRUE(Analyse(PlainOp(list, &basePage), &results));

    EXPECT_TRUE(list.HasEngine());
    EXPECT_EQ(2, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    EXPECT_TRUE(results.HasNoMemento()) << "no memento without a trapping parameter set";
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), Summarise(Page()).objectIDs);
    EXPECT_EQ(0, Summarise(Page()).overprinting);
    EXPECT_TRUE(basePage.IsValid());
    Save();
}

TEST_F(TINF_CreateDisplayListTest, TheTrapFormStoresTheMementoAndOverprintsBlack)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", kUnmarkedPage));
    const GLOB_Object original = Page().GetContents();
    TINF_DisplayList list = MakeList();
    TPDF_TrappingParameters parameters(nullptr);
    parameters.SetBlackFillOverprint(true);
    TINF_OperationResults results;
    ASSERT_TRUE(Analyse(TrapOp(list, parameters), &results));

    EXPECT_TRUE(list.HasEngine());
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    EXPECT_EQ(1, Summarise(Page()).overprinting);
    EXPECT_TRUE(results.GetTrapperMemento().GetSavedContents() == original);
}

TEST_F(TINF_CreateDisplayListTest, ATrappedPageKeepsItsMarksAndTraps)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
    {
        TINF_DisplayList first = MakeList();
        Build(first);
        ASSERT_GT(TrapRun(first), 0);
    }
    const PageSummary before = Summarise(Page());
    ASSERT_GT(before.traps, 0);
    TPDF_PageTrapInfo(Page()).SetHasComplexBitmaps(true);

    TINF_DisplayList list = MakeList();
    TINF_OperationResults results;
    ASSERT_TRUE(Analyse(PlainOp(list, nullptr), &results));
    EXPECT_TRUE(list.HasEngine());
    EXPECT_TRUE(list.HasTraps()) << "the engine knows the page's traps";
    const PageSummary after = Summarise(Page());
    EXPECT_EQ(before.objectIDs, after.objectIDs);
    EXPECT_EQ(before.traps, after.traps);
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasComplexBitmaps()) << "no complex bitmaps reported this time";
}

TEST_F(TINF_CreateDisplayListTest, CancelWritesOnlyTheComplexBitmapFlag)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", kUnmarkedPage));
    TINF_DisplayList list = MakeList();
    TINF_OperationResults results;
    GNRC_Atom yes;
    yes.SetBoolean(true);
    results.SetAtom(TINF_KeyComplexBitmaps, yes);
    CancelAnalysis cancel;
    EXPECT_FALSE(Analyse(PlainOp(list, nullptr), &results, &cancel));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_FALSE(results.HasAtom(TINF_KeyNumSetToOverprint));
    EXPECT_FALSE(list.HasEngine());
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasComplexBitmaps());
}

} // namespace
