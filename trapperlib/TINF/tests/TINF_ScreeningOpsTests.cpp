// The screening operations on a real page through the factory: screens
// applied to selected objects, deleted selectively or all, a new page
// screen, the commit that writes the state into the page (checked by qpdf
// and by reading the page's screening entries back), the scan that reads a
// page's screens, their results and screening mementos, and cancels.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FONT/FONT_ResourceContext.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TINF/TINF_ApplyScreenOp.h"
#include "TINF/TINF_DeleteAllScreensOp.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_HdagTools.h"
#include "TPDF/TPDF_SelectionList.h"
#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreeningTables.h"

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

TEST_F(TINF_ScreeningOpsTest, ScreenOperationsRefuseAMissingSelection)
{
    EditScreen(2, 3, 1);
    const int32_t serial = overlayReference.GetSerial();
    GNRC_Operation ops[] = {
        GNRC_Operation(new TINF_ApplyScreenOp("Applying Screens", L"Stop", &list, nullptr, overlay, 0,
                                              &overlayReference, 14)),
        GNRC_Operation(new TINF_DeleteAllScreensOp("Deleting Screens", L"Stop", &list, nullptr, overlay, 0,
                                                   &overlayReference)),
    };
    for (GNRC_Operation& op : ops) {
        TINF_OperationResults results;
        try {
            op.Execute(&results);
            ADD_FAILURE() << "no refusal";
        } catch (const TINF_Exception& e) {
            EXPECT_EQ(TINF_ErrNoSelection, e.GetCode());
        }
        EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
        EXPECT_TRUE(results.GetTesselaMemento().IsUnchanged());
        EXPECT_FALSE(list.IsDirty());
        EXPECT_EQ(-2, Engine(2).GetScreenID());
        EXPECT_EQ(serial, overlayReference.GetSerial());
        EXPECT_TRUE(selection.HasObjectChanges());
    }
}

// What qpdf sees of a saved page: its file in QDF form (halftones and screen
// marks in plain text) and the "HasObjectScreens" entry of its screening
// information as qpdf --json reads it.
struct QpdfScreenView {
    std::string qdf;
    std::string hasObjectScreens;
};

constexpr const char* kHasObjectScreensScript = R"(import json, sys
doc = json.load(sys.stdin)
objs = doc["qpdf"][1]
def get(v):
    if isinstance(v, str) and v.endswith(" R"):
        return objs["obj:" + v]["value"]
    return v
page = get(doc["pages"][0]["object"])
info = get(get(page.get("/VAXO_Tools", {})).get("/TesselaInfo", {}))
print(get(info).get("/HasObjectScreens"))
)";

// The screening tables hold one screen system, "Screen A", with a template
// for the four process colorants and one calibration.
class TINF_ScreenCommitTest : public TINF_ScreeningOpsTest {
protected:
    void SetUp() override
    {
        TSIF_ClearTables();
        for (const auto& [name, angle] : std::vector<std::pair<std::string, double>>{
                 {"Black", 45}, {"Cyan", 15}, {"Magenta", 75}, {"Yellow", 0}})
            TSIF_AddTemplateColorant("Classic", name, angle);
        TSIF_AddCalibrationName("Linear");
        const std::vector<TSIF_ColorantEntry> entries = {{"Cyan", "Cyan", "", 15.0},
                                                         {"Magenta", "Magenta", "", 75.0},
                                                         {"Yellow", "Yellow", "", 0.0},
                                                         {"Black", "Black", "", 45.0},
                                                         {"Default", "Black", "", 45.0}};
        TSIF_AddScreenSystem(TSIF_ScreenSystem("Screen A", "", "Classic", 0, "CoverPage", 120.0, 2400.0, 2400.0,
                                               "Linear", true, "", false, entries, 1, 1, 0,
                                               "Round-Square(Euclidean)", "Euclidean", ""));
        TINF_ScreeningOpsTest::SetUp();
    }
    void TearDown() override
    {
        TINF_ScreeningOpsTest::TearDown();
        TSIF_ClearTables();
    }

    // Object 2 given "Screen A" in the engine and committed into the content.
    void ScreenAndCommit()
    {
        list.SetObjectScreen(2, TSIF_FindScreenSystemIndex("Screen A"), 0, {1, 2, 3, 0});
        ASSERT_TRUE(RunScreening(factory.CommitScreening(&list, nullptr, nullptr, TINF_ScreenKeyMaker()), nullptr));
    }

    QpdfScreenView View()
    {
        QpdfScreenView view;
        const std::unique_ptr<VX_TempPath> saved = Save();
        if (!saved)
            return view;
        const VX_TempPath qdf("tinf_qdf", ".pdf");
        EXPECT_EQ(0, VX_RunTool("qpdf --qdf --object-streams=disable '" + saved->Path() + "' '" + qdf.Path() + "'"));
        std::ifstream in(qdf.Path(), std::ios::binary);
        view.qdf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const VX_TempPath script("tinf", ".py");
        script.Write(kHasObjectScreensScript);
        EXPECT_EQ(0, VX_RunTool("qpdf --json=2 '" + saved->Path() + "' | python3 '" + script.Path() + "'",
                                &view.hasObjectScreens));
        while (!view.hasObjectScreens.empty() && view.hasObjectScreens.back() == '\n')
            view.hasObjectScreens.pop_back();
        return view;
    }
};

// Screens deleted while no engine holds the objects leave no object with a
// screen of its own once committed; a page that another trapper's saved
// contents put back counts as such a page.
TEST_F(TINF_ScreenCommitTest, DeletedObjectScreensLeaveTheContent)
{
    ScreenAndCommit();
    const QpdfScreenView screened = View();
    if (screened.qdf.empty())
        GTEST_SKIP() << "qpdf or python3 not installed";
    ASSERT_NE(std::string::npos, screened.qdf.find("/VAXO_ElementScreened"));
    ASSERT_NE(std::string::npos, screened.qdf.find("/HalftoneType"));
    ASSERT_EQ("True", screened.hasObjectScreens);

    const struct {
        const char* name;
        bool deleteAll;
        bool otherTrapper;
    } cases[] = {
        {"the flag clear, another trapper's saved contents on the page", false, true},
        {"all screens deleted without an engine", true, false},
    };
    const GLOB_Object screenedContents = Page().GetContents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page().SetContents(screenedContents);
        TPDF_PageTrapInfo(Page()).SetScreenInfo(TPDF_Halftone(), true);
        const TINF_DisplayList bare = MakeList();
        ASSERT_FALSE(bare.HasEngine());
        if (c.otherTrapper) {
            // Its saved contents are an empty array: the check below then
            // reads only the page's own content.
            const GLOB_Doc pdf = Page().GetDict().GetDoc();
            const GLOB_Object tools = pdf.NewDict(1);
            tools.PutCopied("SaveContents", pdf.NewArray(0));
            Page().GetDict().PutCopied("HDAG_Tools", tools);
            ASSERT_TRUE(TPDF_HdagTools(Page()).IsTrapped());
        }
        if (c.deleteAll) {
            TPDF_SelectionList none(4, TINF_ScreenKeyMaker());
            ASSERT_TRUE(RunScreening(factory.DeleteScreens(&bare, &none, &overlayReference, false), nullptr));
            ASSERT_TRUE(bare.AreObjectScreensDeleted());
        } else {
            ASSERT_FALSE(bare.AreObjectScreensDeleted());
        }
        ASSERT_TRUE(RunScreening(factory.CommitScreening(&bare, nullptr, nullptr, TINF_ScreenKeyMaker()), nullptr));
        const QpdfScreenView view = View();
        EXPECT_EQ(std::string::npos, view.qdf.find("/VAXO_ElementScreened"));
        EXPECT_EQ(std::string::npos, view.qdf.find("/HalftoneType"));
        EXPECT_EQ("False", view.hasObjectScreens);
        Page().GetDict().RemovePath("HDAG_Tools");
    }
}

} // namespace
