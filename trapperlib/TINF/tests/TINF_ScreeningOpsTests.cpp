// The screening operations on a real page through the factory: screens
// applied to selected objects, deleted selectively or all, a new page
// screen, the commit that writes the state into the page (checked by qpdf
// and by reading the page's screening entries back), the scan that reads a
// page's screens, their results and screening mementos, and cancels.

#include <gtest/gtest.h>

#include "FONT/FONT_ResourceContext.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_SelectionList.h"

namespace {

class CancelScreening : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

bool RunScreening(const TINF_OperationList& list, GNRC_AtomDict* results, GNRC_CancelCallback* cancel = nullptr)
{
    for (const GNRC_Operation& op : list) {
        op.SetCancelCallback(cancel, 0.0);
        if (!op.Execute(results))
            return false;
    }
    return true;
}

class TINF_ScreeningOpsTest : public TINF_DocumentTest {
protected:
    void SetUp() override
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
        list = MakeList();
        Build(list);
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
        overlayReference = TPDF_PageReference(overlay, 0);
    }
    void TearDown() override
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    // Selects the object and edits its group's screen and curve.
    void EditScreen(int32_t id, int32_t screen, int32_t curve)
    {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        if (selection.GetGroupOfObject(spec) == selection.GetNumGroups()) {
            ASSERT_TRUE(selection.ToggleObject(spec));
        }
        TSIF_ObjectSpec edit = selection.GetGroupObjectSpec(selection.GetGroupOfObject(spec));
        edit.SetValueA(screen);
        edit.SetValueB(curve);
        selection.ApplyObjectPropertiesToGroup(selection.GetGroupOfObject(spec), edit);
        ASSERT_TRUE(selection.HasObjectChanges());
    }

    TSIF_ObjectSpec Engine(int32_t id) const
    {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        return spec;
    }

    TINF_OperationFactory factory{GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  std::make_shared<FONT_ResourceContext>()};
    TINF_DisplayList list;
    TPDF_SelectionList selection{4, TINF_ScreenKeyMaker()};
    CPDF_Doc overlay;
    TPDF_PageReference overlayReference;
};

TEST_F(TINF_ScreeningOpsTest, AppliedScreensReachTheEngineAndTheSelection)
{
    EditScreen(2, 3, 1);
    TINF_OperationResults results;
    ASSERT_TRUE(RunScreening(factory.ApplyProperties(&list, &selection, nullptr, nullptr, TPDF_PageReference(),
                                                     &overlayReference),
                             &results));
    EXPECT_EQ(14, results.GetInteger(TINF_KeyOpType, -1));
    // The run's memento holds the screens from before it.
    EXPECT_EQ(std::vector<int32_t>(2, -2), results.GetTesselaMemento().GetObjectScreens());
    EXPECT_TRUE(results.GetTrapperMemento().IsUnchanged());
    EXPECT_EQ(3, Engine(2).GetScreenID());
    EXPECT_EQ(1, Engine(2).GetCalibrationID());
    EXPECT_EQ(-2, Engine(1).GetScreenID()) << "an unselected object kept its screen";
    EXPECT_TRUE(list.IsDirty());
    EXPECT_FALSE(selection.HasObjectChanges());
    EXPECT_TRUE(overlayReference.IsValid());
    const std::vector<int32_t> screens = list.GetPageScreens();
    EXPECT_NE(screens.end(), std::find(screens.begin(), screens.end(), 3));

    // No screen takes the curve with it; a null results pointer still works.
    EditScreen(2, -2, 1);
    ASSERT_TRUE(RunScreening(factory.ApplyProperties(&list, &selection, nullptr, nullptr, TPDF_PageReference(),
                                                     &overlayReference),
                             nullptr));
    EXPECT_EQ(-2, Engine(2).GetScreenID());
    EXPECT_EQ(-2, Engine(2).GetCalibrationID());

    // The screening memento of the first run puts the screens back.
    EditScreen(2, 4, 1);
    TINF_OperationResults undo;
    ASSERT_TRUE(RunScreening(
        factory.ApplyProperties(&list, &selection, nullptr, nullptr, TPDF_PageReference(), &overlayReference), &undo));
    list.RestoreTesselaMemento(undo.GetTesselaMemento());
    EXPECT_EQ(-2, Engine(2).GetScreenID());
}

TEST_F(TINF_ScreeningOpsTest, DeletingScreensSelectedOrAll)
{
    EditScreen(1, 3, 1);
    EditScreen(2, 4, 1);
    ASSERT_TRUE(RunScreening(factory.ApplyProperties(&list, &selection, nullptr, nullptr, TPDF_PageReference(),
                                                     &overlayReference),
                             nullptr));
    list.ClearDirty();

    // The selected ones: only the cyan square is selected now.
    TPDF_SelectionList all = selection;
    TSIF_ObjectSpec yellow = Engine(1);
    selection.ToggleObject(yellow);
    selection.RemoveEmptyGroups();
    TINF_OperationResults results;
    ASSERT_TRUE(RunScreening(factory.DeleteScreens(&list, &selection, &overlayReference, true), &results));
    EXPECT_EQ(16, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(-2, Engine(2).GetScreenID());
    EXPECT_EQ(3, Engine(1).GetScreenID());
    EXPECT_TRUE(list.IsDirty());

    // All of them, selected or not.
    TINF_OperationResults second;
    ASSERT_TRUE(RunScreening(factory.DeleteScreens(&list, &all, &overlayReference, false), &second));
    EXPECT_EQ(17, second.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(-2, Engine(1).GetScreenID());
    EXPECT_EQ(TPDF_PageScreenInfo(), list.GetPageScreenInfo());
    EXPECT_EQ(std::vector<int32_t>{-2}, list.GetPageScreens());

    // An empty selection is left alone.
    TPDF_SelectionList none(4, TINF_ScreenKeyMaker());
    EXPECT_EQ(1u, factory.DeleteScreens(&list, &none, &overlayReference, false).size());
    EXPECT_EQ(0u, none.GetNumGroups());
}

TEST_F(TINF_ScreeningOpsTest, PageScreenRecordIsReplaced)
{
    const TPDF_PageScreenInfo record(7, -2, {});
    TINF_OperationResults results;
    ASSERT_TRUE(RunScreening(factory.ApplyPageScreen(record, &list, nullptr, nullptr), &results));
    EXPECT_EQ(15, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(record, list.GetPageScreenInfo());
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(TPDF_PageScreenInfo(), results.GetTesselaMemento().GetPageScreenInfo());
    EXPECT_EQ(2u, results.GetTesselaMemento().GetObjectScreens().size());
}

TEST_F(TINF_ScreeningOpsTest, CommitWritesTheScreeningEntriesAndTheDisplayPages)
{
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasScreenInfo());
    TPDF_DisplayOptions options;
    options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
    TPDF_DisplayPageReference basePage;
    TINF_OperationResults results;
    ASSERT_TRUE(RunScreening(factory.CommitScreening(&list, &options, &basePage, TINF_ScreenKeyMaker()), &results));
    EXPECT_EQ(14, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_TRUE(results.GetTesselaMemento().IsUnchanged()) << "the commit stores no memento";
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasScreenInfo());
    EXPECT_TRUE(basePage.IsValid());
    Save();

    // Without a base page reference no display page is made.
    ASSERT_TRUE(RunScreening(factory.CommitScreening(&list, &options, nullptr, TPDF_ObjectKeyMaker()), nullptr));
}

// Trapping builds the engine without resetting the object screens: the
// screening state of a screened page outlives the trap command's build, so
// the commit after it writes the screens the page had.
TEST_F(TINF_ScreeningOpsTest, TrappedScreenedPageKeepsItsObjectScreens)
{
    EditScreen(2, 3, 1);
    ASSERT_TRUE(RunScreening(factory.ApplyProperties(&list, &selection, nullptr, nullptr, TPDF_PageReference(),
                                                     &overlayReference),
                             nullptr));
    const std::vector<int32_t> screened = list.GetPageScreens();
    ASSERT_NE(screened.end(), std::find(screened.begin(), screened.end(), 3));

    // New engine settings drop the engine and keep the page's screening
    // state; the trap command then analyses the page anew and traps it.
    list.SetTrappingParameters(list.GetTrappingParameters(), list.GetBitmapMode() + 1,
                               list.GetComplexBitmapTimeout());
    ASSERT_FALSE(list.HasEngine());
    TPDF_TrappingParameters parameters(nullptr);
    GNRC_Operation analyse(new TINF_CreateDisplayListOp("Analyzing Page", L"Cancel", parameters, &list,
                                                        factory.GetWriteSettings()));
    TINF_OperationResults results;
    ASSERT_TRUE(analyse.Execute(&results));
    EXPECT_EQ(screened, list.GetPageScreens()) << "the build reset the page's screens";
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    ASSERT_TRUE(RunScreening(factory.TrapPage(parameters, &list, &options, &basePage, nullptr, nullptr), &results));
    ASSERT_GT(results.GetInteger(TINF_KeyNumTrapped, 0), 0);

    ASSERT_TRUE(RunScreening(factory.CommitScreening(&list, nullptr, nullptr, TINF_ScreenKeyMaker()), nullptr));
    EXPECT_EQ(screened, list.GetPageScreens());
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasScreenInfo());
}

TEST_F(TINF_ScreeningOpsTest, CancelledCommitLeavesThePage)
{
    const GLOB_Object contents = Page().GetContents();
    CancelScreening cancel;
    TINF_OperationResults results;
    EXPECT_FALSE(RunScreening(factory.CommitScreening(&list, nullptr, nullptr, TPDF_ObjectKeyMaker()), &results, &cancel));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_TRUE(Page().GetContents() == contents);
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasScreenInfo());
}

TEST_F(TINF_ScreeningOpsTest, ScanReadsAPageOnceThenTrustsItsEntries)
{
    // A cancel while reading writes nothing.
    CancelScreening cancel;
    EXPECT_FALSE(RunScreening(factory.ScanForScreen(&list), nullptr, &cancel));
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasScreenInfo());

    TINF_OperationResults results;
    ASSERT_TRUE(RunScreening(factory.ScanForScreen(&list), &results));
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasScreenInfo());
    EXPECT_FALSE(results.GetBoolean(TINF_KeyUnexpectedDefaultHTs, true));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_EQ(TPDF_PageScreenInfo(), list.GetPageScreenInfo());

    // Now the page's own entries answer: nothing is read or recorded.
    list.SetPageScreenInfo(TPDF_PageScreenInfo(7, 7, {}));
    TINF_OperationResults second;
    ASSERT_TRUE(RunScreening(factory.ScanForScreen(&list), &second));
    EXPECT_FALSE(second.HasAtom(TINF_KeyUnexpectedDefaultHTs));
    EXPECT_EQ(TPDF_PageScreenInfo(), list.GetPageScreenInfo()) << "a page without a page screen";
}

} // namespace
