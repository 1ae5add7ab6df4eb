// The screening operations on a real page through the factory: screens
// applied to selected objects, deleted selectively or all, a new page
// screen, the commit that writes the state into the page (checked by qpdf
// and by reading the page's screening entries back), the scan that reads a
// page's screens, their results and screening mementos, and cancels.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <iterator>

#include "FONT/FONT_ResourceContext.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TINF/TINF_ApplyScreenOp.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DeleteAllScreensOp.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/selection/TPDF_SelectionList.h"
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
    for (const GNRC_Operation& op : ops) {
        TINF_ExpectRefusal(op, TINF_ErrNoSelection);
        EXPECT_FALSE(list.IsDirty());
        EXPECT_EQ(-2, Engine(2).GetScreenID());
        EXPECT_EQ(serial, overlayReference.GetSerial());
        EXPECT_TRUE(selection.HasObjectChanges());
    }
}

// The entries of the page's screening information as qpdf --json reads
// them, "/Key=value" in key order, the page halftone left out.
constexpr const char* kTesselaInfoScript = R"(import json, sys
doc = json.load(sys.stdin)
objs = doc["qpdf"][1]
def get(v):
    if isinstance(v, str) and v.endswith(" R"):
        return objs["obj:" + v]["value"]
    return v
page = get(doc["pages"][0]["object"])
info = get(get(page.get("/VAXO_Tools", {})).get("/TesselaInfo", {}))
print(" ".join("%s=%s" % (k, get(info)[k]) for k in sorted(get(info)) if k != "/HT"))
)";

// What qpdf sees of a saved page: its file in QDF form (halftones and screen
// marks in plain text) and the entries of its screening information.
struct QpdfScreenView {
    std::string qdf;
    std::string entries;
};


// The screening tables hold two screen systems, "Screen A" and "Screen B",
// with a template for the four process colorants and one calibration.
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
        for (const auto& [name, frequency] : std::vector<std::pair<std::string, double>>{{"Screen A", 120.0},
                                                                                        {"Screen B", 150.0}})
            TSIF_AddScreenSystem(TSIF_ScreenSystem(name, "", "Classic", 0, "CoverPage", frequency, 2400.0, 2400.0,
                                                   "Linear", true, "", false, entries, 1, 1, 0,
                                                   "Round-Square(Euclidean)", "Euclidean", ""));
        TINF_ScreeningOpsTest::SetUp();
    }
    void TearDown() override
    {
        TINF_ScreeningOpsTest::TearDown();
        TSIF_ClearTables();
    }

    static TPDF_PageScreenInfo Record(const std::string& screen)
    {
        return TPDF_PageScreenInfo(TSIF_FindScreenSystemIndex(screen), 0, {1, 2, 3, 0});
    }
    // Object 2 given "Screen A" in the engine and committed into the content.
    void ScreenAndCommit()
    {
        SetScreen(list, 2, "Screen A");
        Commit(list);
    }
    static void SetScreen(TINF_DisplayList& on, int32_t id, const std::string& screen)
    {
        const TPDF_PageScreenInfo record = Record(screen);
        on.SetObjectScreen(id, record.GetScreenID(), record.GetCalibrationID(), record.GetAngles());
    }
    void Commit(const TINF_DisplayList& on)
    {
        ASSERT_TRUE(RunScreening(factory.CommitScreening(&on, nullptr, nullptr, TINF_ScreenKeyMaker()), nullptr));
    }
    // The screen each object of the content is painted with, as the screen
    // reader recognises its halftone: the system's name, "none" without a
    // halftone, "?" for one it does not know.
    std::map<int32_t, std::string> ContentScreens() const
    {
        const std::vector<std::string> colorants = list.GetTrappingParameters().GetColorantNames();
        std::map<int32_t, std::string> screens;
        CPDE_ElementParser parser(Page(), CPDE_ElementParser::BuildAll);
        while (parser.Next()) {
            const CPDE_Element e = parser.Current();
            const int32_t id = TPDF_GetElementObjectID(e);
            if (id == 0)
                continue;
            const TPDF_PageScreenInfo found = TPDF_IdentifyPageScreen(
                TPDF_Halftone(CPDF_Halftone(e.GetGraphicsState().GetHalftone()), ""), colorants);
            screens[id] = found.GetScreenID() == -2   ? "none"
                          : found.GetScreenID() < 0   ? "?"
                                                      : TSIF_GetScreenSystemDisplayName(found.GetScreenID());
        }
        return screens;
    }

    static std::string Entries(const VX_TempPath& saved)
    {
        const VX_TempPath script("tinf", ".py");
        script.Write(kTesselaInfoScript);
        std::string text;
        EXPECT_EQ(0, VX_RunTool("qpdf --json=2 '" + saved.Path() + "' | python3 '" + script.Path() + "'", &text));
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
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
        view.entries = Entries(*saved);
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
    ASSERT_NE(std::string::npos, screened.entries.find("/HasObjectScreens=True"));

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
        EXPECT_NE(std::string::npos, view.entries.find("/HasObjectScreens=False")) << view.entries;
        Page().GetDict().RemovePath("HDAG_Tools");
    }
}


TEST_F(TINF_ScreenCommitTest, TheCommitWritesScreensAndEntries)
{
    using Screens = std::map<int32_t, std::string>;
    const auto entries = [this]() { return View().entries; };
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"the page screen goes ahead of the first element",
         [&, this]() {
             list.SetPageScreenInfo(Record("Screen B"));
             Commit(list);
             const QpdfScreenView view = View();
             if (view.qdf.empty())
                 return;
             const std::size_t content = view.qdf.find("%% Contents for page 1");
             ASSERT_NE(std::string::npos, content);
             const std::size_t mark = view.qdf.find("/VAXO_PageScreened", content);
             const std::size_t first = view.qdf.find(" re\n", content);
             ASSERT_NE(std::string::npos, mark);
             EXPECT_LT(mark, first);
             EXPECT_EQ((Screens{{1, "Screen B"}, {2, "Screen B"}}), ContentScreens());
             EXPECT_EQ("/HasCustomScreens=True /HasObjectScreens=False /VAXO_TesselaScreenName=u:Screen B",
                       entries());
         }},
        {"an object at -1 is left as it was, one at -2 is written without a screen",
         [&, this]() {
             SetScreen(list, 1, "Screen A");
             SetScreen(list, 2, "Screen A");
             Commit(list);
             ASSERT_EQ((Screens{{1, "Screen A"}, {2, "Screen A"}}), ContentScreens());
             list.SetObjectScreen(1, -1, -1, {});
             list.SetObjectScreen(2, -2, -2, {});
             Commit(list);
             EXPECT_EQ((Screens{{1, "Screen A"}, {2, "none"}}), ContentScreens());
         }},
        {"without an engine only the page screen and the entries change",
         [&, this]() {
             ScreenAndCommit();
             TINF_DisplayList bare = MakeList();
             ASSERT_FALSE(bare.HasEngine());
             bare.SetPageScreenInfo(Record("Screen B"));
             Commit(bare);
             EXPECT_EQ((Screens{{1, "Screen B"}, {2, "Screen A"}}), ContentScreens());
             EXPECT_EQ("/HasCustomScreens=True /HasObjectScreens=True /VAXO_TesselaScreenName=u:Screen B", entries());
         }},
        {"after the screening memento is restored the commit writes the earlier screens",
         [&, this]() {
             ScreenAndCommit();
             ASSERT_EQ((Screens{{1, "none"}, {2, "Screen A"}}), ContentScreens());
             TINF_OperationResults results;
             ASSERT_TRUE(RunScreening(factory.ApplyPageScreen(Record("Screen B"), &list, nullptr, nullptr), &results));
             SetScreen(list, 2, "Screen B");
             Commit(list);
             ASSERT_EQ((Screens{{1, "Screen B"}, {2, "Screen B"}}), ContentScreens());
             list.RestoreTesselaMemento(results.GetTesselaMemento());
             Commit(list);
             EXPECT_EQ((Screens{{1, "none"}, {2, "Screen A"}}), ContentScreens());
         }},
    };
    const GLOB_Object plain = Page().GetContents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page().SetContents(plain);
        list = MakeList();
        Build(list);
        c.run();
    }
}

} // namespace
