// The trap editor's page operations run by the plug-in object over the
// stand-in host: "Trap Page" from the request to the saved document (qpdf
// reads what was written), its undo step, a cancelled run, the trap set
// dialog and the foreign-trap warning that can stop a request, and the page
// queries of the page view on a page whose objects are known.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_AtomDict.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_ProgressMonitorDialog.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "TRPR_SelectionTestSupport.h"
#include "TRPR_TestSupport.h"
#include "host/HOST_DocTypes.h"
#include "adm/ADM_Model.h"
#include "host/HOST_Operator.h"
#include "adm/ADM_Suites.h"
#include "testsupport/VX_Tools.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// A cyan square partly over a yellow one on a page of 200 x 200: the page
// traps where the two meet.
constexpr const char* kTwoSquares = "0 0 1 0 k 40 40 120 120 re f 1 0 0 0 k 80 80 40 40 re f";

// An operation during which the operator presses the progress dialog's
// Cancel, as a trap run that is stopped.
class CancelledOp : public GNRC_OperationCore
{
public:
    CancelledOp(const std::string& name, TRPR_Plugin& plugin)
        : GNRC_OperationCore(name, L"Cancel", nullptr, 0.0), m_Plugin(plugin)
    {
    }
    bool Execute(GNRC_AtomDict*) override
    {
        try
        {
            // The operator presses Cancel while the report pumps events.
            WIN_ScriptPump([this] {
                WIN_ScriptPump(nullptr);
                ADM_ClickItem(ADM_DialogGetItem(m_Plugin.GetProgressDialog().GetDialogRef(),
                                                TRPR_ProgressMonitorDialog::kCancelItem));
            });
            NotifyProgress(0.5);
        }
        catch (const GLIB_Exception& e)
        {
            if (e.GetCode() == GNRC_kCancelCode)
                return false;
            throw;
        }
        return true;
    }

private:
    TRPR_Plugin& m_Plugin;
};

std::uint32_t gClock = 0;
// Each reading of the clock is a second later: the progress dialog shows.
std::uint32_t RunningClock() { return gClock += 1000; }

class TRPR_PluginOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.WritePrefs("TrapperPrefs", "<< >>");
        warnings = TRPR_MakeEmptyPrefDict();
        TRPR_SetWarningPrefs(warnings);
        ASSERT_TRUE(host.Load());
        host.loader.StartupFinished();
        plugin = host.plugin.get();
    }
    void TearDown() override
    {
        WIN_ScriptPump(nullptr);
        TRPR_SetWarningPrefs(GLOB_Object());
    }

    // Opens the one-page document as the front document and starts the trap
    // editor's mode on it (a second page of the same squares when asked).
    // infoEntries, when given, make the document's information dictionary.
    void OpenAndStart(const std::string& pageEntries = "", bool secondPage = false, const std::string& infoEntries = "")
    {
        const std::string path = host.PathIn("doc.pdf");
        std::vector<std::string> objects{
            "<< /Type /Catalog /Pages 2 0 R >>",
            secondPage ? "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>" : "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R " + pageEntries +
                " >>",
            VX_PdfStream("", kTwoSquares)};
        if (secondPage)
        {
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 6 0 R >>");
            objects.push_back(VX_PdfStream("", kTwoSquares));
        }
        std::string bytes = VX_MakePdf(objects);
        if (!infoEntries.empty())
        {
            // An incremental update adds the dictionary and names it in the trailer.
            const std::string number = std::to_string(objects.size() + 1);
            const std::size_t mark = bytes.rfind("startxref");
            const std::string previous = bytes.substr(mark + 10, bytes.find('\n', mark + 10) - mark - 10);
            const std::size_t object = bytes.size();
            bytes += number + " 0 obj\n<< " + infoEntries + " >>\nendobj\n";
            const std::size_t xref = bytes.size();
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", object);
            bytes += "xref\n" + number + " 1\n" + entry + "trailer\n<< /Size " + std::to_string(objects.size() + 2) +
                     " /Root 1 0 R /Info " + number + " 0 R /Prev " + previous + " >>\nstartxref\n" +
                     std::to_string(xref) + "\n%%EOF\n";
        }
        std::ofstream(path, std::ios::binary) << bytes;
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
        host.document = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        host.Viewer().SetFrontDocument(host.document);
        host.Viewer().SetActiveTool(plugin->TrapEditorTool().GetRecord(), true);
        ASSERT_TRUE(plugin->IsToolModeRunning())
            << (Boxes().empty() ? std::string("no box") : Boxes().back())
            << (host.AlertTexts().empty() ? std::string() : host.AlertTexts().back());
    }

    // The request as the trap editor sends it on its dispatcher.
    void Perform(std::int32_t type, bool prompt = false)
    {
        ASSERT_NE(plugin->GetTrapEditor(), nullptr);
        plugin->GetTrapEditor()->GetDispatcher().Send(
            TRPR_PerformOperationMsg(type, TRPR_DisplayOptions(), false, prompt));
    }

    // The document saved, then rewritten by qpdf with its streams
    // uncompressed; empty when qpdf refuses the file.
    std::string SavedAsQdf(const std::string& name)
    {
        const std::string file = host.PathIn(name + ".pdf");
        HOST_PDSaveRec record;
        record.flags = 0x21;
        record.path = PDFL_ASCall23(PDFL_ASCall21(), file.c_str(), 0);
        PDFL_PDCall297(host.document, &record);
        PDFL_ASCall25(PDFL_ASCall21(), record.path);
        const std::string qdf = host.PathIn(name + ".qdf");
        std::string out;
        if (VX_RunTool("qpdf --qdf --object-streams=disable '" + file + "' '" + qdf + "' 2>&1", &out) != 0)
            return std::string();
        std::ifstream in(qdf, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The bytes of the first page's content streams in a qdf text, in order.
    static std::vector<std::string> FirstPageContents(const std::string& qdf)
    {
        std::vector<std::string> streams;
        const std::string marker = "%% Contents for page 1\n";
        for (std::size_t at = qdf.find(marker); at != std::string::npos; at = qdf.find(marker, at + 1))
        {
            const std::size_t begin = qdf.find("stream\n", at);
            const std::size_t end = begin == std::string::npos ? begin : qdf.find("endstream", begin);
            if (end == std::string::npos)
                break;
            streams.push_back(qdf.substr(begin + 7, end - begin - 7));
        }
        return streams;
    }

    static std::size_t Count(const std::string& text, const std::string& what)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const WIN_MessageBoxRecord& box : WIN_MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    TRPR_TestHost host;
    TRPR_Plugin* plugin = nullptr;
    GLOB_Object warnings;
};
}  // namespace

TEST_F(TRPR_PluginOperationsTest, TrapPageWithAltHeldTrapsTheSavedPageAndUndoPutsItBack)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OpenAndStart();
    const std::size_t boxesBefore = WIN_MessageBoxes().size();

    // Alt held: no trap set dialog (a dialog would find no script and fail the run).
    Perform(11);
    EXPECT_EQ(WIN_MessageBoxes().size(), boxesBefore) << Boxes().back();
    EXPECT_EQ(plugin->GetLastResults().GetInteger(TINF_KeyOpType, -1), 11);
    EXPECT_GT(plugin->GetLastResults().GetInteger(TINF_KeyNumTrapped, 0), 0);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11);
    EXPECT_TRUE(plugin->GetDisplayList().HasEngine());
    // The trap editor received the outcome: the page it shows and the undo step.
    EXPECT_TRUE(plugin->GetTrapEditor()->GetPageState().page.IsValid());
    EXPECT_EQ(plugin->GetTrapEditor()->GetUndoType(), 11);

    const std::string trapped = SavedAsQdf("trapped");
    ASSERT_FALSE(trapped.empty()) << "qpdf refused the saved document";
    EXPECT_GT(Count(trapped, "/VAXO_t"), 0u);
    // The trapping info in force went into the page's trap information.
    EXPECT_GT(Count(trapped, "/TrapInfo"), 0u);

    // The undo step holds the page as it was before the traps.
    TINF_OperationResults before = plugin->GetUndoHistory().Undo();
    ASSERT_FALSE(before.HasNoMemento());
    plugin->DisplayList().RestoreTrapperMemento(before.GetTrapperMemento());
    const std::string undone = SavedAsQdf("undone");
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(Count(undone, "/VAXO_t"), 0u);
    EXPECT_EQ(plugin->GetUndoHistory().GetRedoOpType(), 11);
}

TEST_F(TRPR_PluginOperationsTest, EachUndoPutsBackItsPageAndAPageChangeOrAnOutsideEditEmptiesTheHistory)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OpenAndStart("", true);
    const std::vector<std::string> original = FirstPageContents(SavedAsQdf("original"));
    ASSERT_FALSE(original.empty());
    Perform(11);
    const std::vector<std::string> once = FirstPageContents(SavedAsQdf("once"));
    Perform(11);
    ASSERT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11);
    ASSERT_NE(once, original);

    auto undo = [&] { plugin->GetTrapEditor()->GetDispatcher().Send(TRPR_UndoRedoOperationMsg(true)); };
    undo();
    EXPECT_EQ(FirstPageContents(SavedAsQdf("undone1")), once);
    undo();
    EXPECT_EQ(FirstPageContents(SavedAsQdf("undone2")), original);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
    EXPECT_EQ(plugin->GetUndoHistory().GetRedoOpType(), 11);

    // Another page shown (notification 14, page-number bit): the history goes.
    Perform(11);
    Perform(11);
    undo();
    ASSERT_EQ(plugin->GetUndoHistory().GetRedoOpType(), 11);
    host.PageView().SetPageNumber(1);
    EXPECT_EQ(HOST_SendNotification(14, plugin->GetBoundPageView(), HOST_Word(4)), 0);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
    EXPECT_EQ(plugin->GetUndoHistory().GetRedoOpType(), -1);

    // The page's contents changed by someone else: the history goes too.
    Perform(11);
    Perform(11);
    undo();
    ASSERT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11);
    HOST_PDPage page = PDFL_PDCall84(host.document, 1);
    EXPECT_EQ(HOST_SendNotification(34, reinterpret_cast<HOST_Word>(page)), 0);
    PDFL_PDCall136(page);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
    EXPECT_EQ(plugin->GetUndoHistory().GetRedoOpType(), -1);
}

TEST_F(TRPR_PluginOperationsTest, AComplexBitmapsAnswerKeptForGoodHoldsAfterARestartAndOnlyForItsWarning)
{
        // A page marked as holding complex bitmaps whose parameter set traps every
    // bitmap; the plug-in rereads it as after an outside change.
    auto openComplexPage = [this] {
        OpenAndStart("/VAXO_Tools << /HasComplexBitmaps true >>");
        CPDF_Page page = plugin->GetDisplayList().GetPageObject();
        TPDF_TrappingInfo info = plugin->GetPageTrappingInfo(page);
        TPDF_TrappingParameters parameters = info.GetTrapParams();
        parameters.SetBitmapTrapping(0);
        info.SetTrapParams(parameters);
        TPDF_PageTrapInfo(page).SetTrappingInfo(info);
        HOST_PDPage hostPage = PDFL_PDCall84(host.document, 0);
        HOST_SendNotification(34, reinterpret_cast<HOST_Word>(hostPage));
        PDFL_PDCall136(hostPage);
        ASSERT_EQ(plugin->GetDisplayList().GetBitmapMode(), 0);
    };
    int shown = 0;
    auto answer = [&shown](std::int32_t button, bool dontShowAgain) {
        ADM_GetModel().PushModalScript([&shown, button, dontShowAgain](ADMDialogRef dialog) {
            ++shown;
            if (dontShowAgain)
                ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_WarningDialog::kDontShowItem));
            ADM_ClickItem(ADM_DialogGetItem(dialog, button));
        });
    };
    // The first page query analyses the page, asking about its complex bitmaps.
    auto analyse = [this] {
        std::vector<TSIF_ObjectSpec> objects;
        plugin->GetObjectsAtXY(100.0, 100.0, true, objects);
        return plugin->GetDisplayList().HasEngine();
    };
    const std::string store = host.PathIn("appdata/TrapperPrefs.pref");
    // The plug-in quits and starts again, reading its preference store; the
    // process-wide answers are forgotten first, so only the store carries them.
    // user, when given, replaces the store's user dictionary before the start.
    std::string stored;
    auto restart = [&](const std::string& user = "") {
        host.CloseDocument();
        host.Finish();
        std::ifstream in(store, std::ios::binary);
        stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!user.empty())
            host.WritePrefs("TrapperPrefs", user);
        host.plugin.reset();
        host.finished = false;
        TRPR_SetWarningPrefs(TRPR_MakeEmptyPrefDict());
        ASSERT_TRUE(host.Load());
        host.loader.StartupFinished();
        plugin = host.plugin.get();
    };

    openComplexPage();
    answer(TRPR_WarningDialog::kCancelItem, true);  // "Ignore", not to be asked again
    EXPECT_TRUE(analyse());
    EXPECT_EQ(shown, 1);
    host.Viewer().SetActiveTool(host.Viewer().DefaultTool(), true);
    restart();
    EXPECT_NE(stored.find("/DisabledWarnings"), std::string::npos) << stored;
    EXPECT_NE(stored.find("/B false"), std::string::npos) << stored;
    openComplexPage();
    // No dialog at all, answered or not: the restarted plug-in read the answer from the store.
    const std::size_t dialogs = ADM_GetModel().shownModalBounds.size();
    EXPECT_TRUE(analyse());
    EXPECT_EQ(shown, 1) << "the warning was asked again after the restart";
    EXPECT_EQ(ADM_GetModel().shownModalBounds.size(), dialogs) << "the warning was shown again after the restart";

    // An answer kept for another warning leaves this one asking.
    host.Viewer().SetActiveTool(host.Viewer().DefaultTool(), true);
    restart("<< /DisabledWarnings << /A false /C true >> >>");
    openComplexPage();
    answer(TRPR_WarningDialog::kOKItem, false);
    EXPECT_TRUE(analyse());
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(ADM_GetModel().modalScripts.empty());
}

TEST_F(TRPR_PluginOperationsTest, TheRunsOwnPageNoticesAreSkippedAndAnOutsideOneRebuilds)
{
    OpenAndStart();
    ASSERT_EQ(PDFL_PDCall74(host.document) & HOST_kPDDocNeedsSave, 0);
    Perform(11);
    // The host heard of both changes of the run's write: the document needs
    // saving, and the page state the run left is still the bound one.
    EXPECT_NE(PDFL_PDCall74(host.document) & HOST_kPDDocNeedsSave, 0);
    EXPECT_TRUE(plugin->GetDisplayList().HasEngine());
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11);
    // A change made by someone else rebuilds the page state and forgets the history.
    HOST_PDPage page = PDFL_PDCall84(host.document, 0);
    PDFL_PDCall262(page, 1);
    PDFL_PDCall138(page);
    EXPECT_FALSE(plugin->GetDisplayList().HasEngine());
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
    EXPECT_TRUE(plugin->IsToolModeRunning());
}

TEST_F(TRPR_PluginOperationsTest, ATrapRunReportsEachGroupAndItsRisingPerCentsToTheOperator)
{
    // What the host's operator hears, as the command line prints it: a line
    // whenever the group or its whole per cent changes.
    static std::vector<std::pair<std::string, std::int32_t>> heard;
    heard.clear();
    HOST_OperatorTable table;
    table.progress = [](const char* group, std::int32_t percent) {
        if (heard.empty() || heard.back() != std::make_pair(std::string(group), percent))
            heard.emplace_back(group, percent);
        return false;
    };
    OpenAndStart();
    WIN_ConnectOperator(&table);
    const GLOB_ClockFunction previous = GLOB_SetProcessClock(&RunningClock);
    Perform(11);
    GLOB_SetProcessClock(previous);
    WIN_ConnectOperator(nullptr);
    ASSERT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11);

    std::vector<std::string> groups;
    for (const auto& [group, percent] : heard)
        if (groups.empty() || groups.back() != group)
            groups.push_back(group);
    EXPECT_EQ(groups, (std::vector<std::string>{"Analyzing Page", "Trapping Page"}));
    for (const std::string& group : groups)
    {
        SCOPED_TRACE(group);
        std::vector<std::int32_t> percents;
        for (const auto& [name, percent] : heard)
            if (name == group)
                percents.push_back(percent);
        ASSERT_FALSE(percents.empty());
        // Each value once, rising, to the whole bar.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end());
        EXPECT_EQ(percents.back(), 100);
    }
}

TEST_F(TRPR_PluginOperationsTest, ACancelledTrapRunLeavesThePageAndTheHistoryAlone)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OpenAndStart();
    const std::size_t boxesBefore = WIN_MessageBoxes().size();
    const GLOB_ClockFunction previous = GLOB_SetProcessClock(&RunningClock);
    // The operator presses Cancel at the first chance the run gives.
    WIN_ScriptPump([this] {
        WIN_ScriptPump(nullptr);
        ADM_ClickItem(ADM_DialogGetItem(plugin->GetProgressDialog().GetDialogRef(),
                                        TRPR_ProgressMonitorDialog::kCancelItem));
    });
    Perform(11);
    GLOB_SetProcessClock(previous);

    // A cancel is no failure: no box, no undo step, no results kept.
    EXPECT_EQ(WIN_MessageBoxes().size(), boxesBefore);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
    EXPECT_EQ(plugin->GetLastResults().GetInteger(TINF_KeyOpType, -1), -1);
    const std::string saved = SavedAsQdf("cancelled");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(Count(saved, "/VAXO_t"), 0u);
}

TEST_F(TRPR_PluginOperationsTest, TheOperatorsCancelOrInterruptStopsTheTrapRun)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    // The operator answers Cancel at the report of the group and per cent,
    // or asks to stop at the first pump; nothing is reported after it.
    static std::string cancelGroup;
    static std::int32_t cancelPercent = 0;
    static bool interrupt = false;
    static bool ended = false;
    static std::vector<std::pair<std::string, std::int32_t>> heard;
    HOST_OperatorTable table;
    table.progress = [](const char* group, std::int32_t percent) {
        EXPECT_FALSE(ended) << group << " " << percent;
        heard.emplace_back(group, percent);
        ended = ended || (group == cancelGroup && percent == cancelPercent);
        return ended;
    };
    table.interrupted = [] {
        const bool now = interrupt && !ended;
        ended = ended || now;
        return now;
    };
    struct Case
    {
        const char* group;
        std::int32_t percent;
        bool interrupt;
    };
    // A group's first report, its last (the run goes on to the next group
    // unless it stops there), and an interrupt at the first event pump.
    const Case cases[] = {{"Analyzing Page", 0, false}, {"Analyzing Page", 100, false}, {"", -1, true}};
    OpenAndStart();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.percent));
        cancelGroup = c.group;
        cancelPercent = c.percent;
        interrupt = c.interrupt;
        ended = false;
        heard.clear();
        WIN_ConnectOperator(&table);
        const GLOB_ClockFunction previous = GLOB_SetProcessClock(&RunningClock);
        Perform(11);
        GLOB_SetProcessClock(previous);
        WIN_ConnectOperator(nullptr);
        EXPECT_TRUE(ended);
        for (const auto& [group, percent] : heard)
            EXPECT_NE(group, "Trapping Page");
        EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
        const std::string saved = SavedAsQdf("cancelled");
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(Count(saved, "/VAXO_t"), 0u);
    }
}

TEST_F(TRPR_PluginOperationsTest, ACancelAfterTheOldTrapsWereDeletedPutsThemBack)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OpenAndStart();
    Perform(11);
    const std::size_t traps = Count(SavedAsQdf("trapped"), "/VAXO_t");
    ASSERT_GT(traps, 0u);

    // Retrapping with the old traps deleted first; the trap step is cancelled
    // after the deletion completed.
    TPDF_SelectionList selection = plugin->NewSelection();
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    TPDF_PageReference overlay;
    TINF_OperationList operations =
        plugin->GetOperationFactory().DeleteTraps(&plugin->DisplayList(), &selection, &options, &basePage, &overlay, 1);
    operations.push_back(GNRC_Operation(new CancelledOp("Trapping Page", *plugin)));
    EXPECT_EQ(plugin->RecordOperationResults(operations, true), TRPR_Plugin::kCancelled);

    EXPECT_EQ(Count(SavedAsQdf("cancelled"), "/VAXO_t"), traps);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11) << "the cancelled run left an undo step";
}

TEST_F(TRPR_PluginOperationsTest, ACancelWhileSeparatingKeepsTheTrapsAndTheirUndoStep)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OpenAndStart();
    plugin->GetTrapEditor()->SendSeparationViewerMsg(true, false, true);
    ASSERT_TRUE(plugin->GetTrapEditor()->IsSeparationViewerChecked());

    // The page is trapped; the separation step after it is cancelled.
    TPDF_SelectionList selection = plugin->NewSelection();
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    TPDF_PageReference overlay;
    TINF_OperationList operations = plugin->GetOperationFactory().TrapPage(
        plugin->GetDefaultTrapping(), &plugin->DisplayList(), &options, &basePage, &overlay,
        &selection);
    operations.push_back(GNRC_Operation(new CancelledOp("Separating Page", *plugin)));
    EXPECT_EQ(plugin->RecordOperationResults(operations, true), TRPR_Plugin::kCancelled);

    EXPECT_FALSE(plugin->GetTrapEditor()->IsSeparationViewerChecked());
    EXPECT_GT(Count(SavedAsQdf("trapped"), "/VAXO_t"), 0u);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11) << "the traps were written without an undo step";
}

TEST_F(TRPR_PluginOperationsTest, WithTheSeparationViewerOnTrappingAlsoSeparatesThePage)
{
    OpenAndStart();
    plugin->GetTrapEditor()->GetDispatcher().Send(TRPR_PerformOperationMsg(11, TRPR_DisplayOptions(), true, false));
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), 11);
    const TPDF_SeparatedPage separated = plugin->GetTrapEditor()->GetSeparatedPage();
    ASSERT_TRUE(separated.IsValid());
    // One plate per colorant of the page, the process plates first.
    EXPECT_GE(separated.GetPlateCount(), 4u);
}

TEST_F(TRPR_PluginOperationsTest, ANewBitmapSettingAsksOnceWhetherToDeleteTheOldTraps)
{
    const std::string question = "Bitmap trapping has been changed and existing traps may no longer be valid.  "
                                 "Do you want to delete all existing traps?";
    OpenAndStart();
    Perform(11);
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        ASSERT_TRUE(plugin->GetDisplayList().HasTraps());
        // The page's parameter set now asks for another bitmap trapping than
        // the display list was built with, and not to retrap common
        // boundaries (which would skip the question); the trap set dialog
        // confirms it.
        CPDF_Page page = plugin->GetDisplayList().GetPageObject();
        TPDF_TrappingInfo info = TPDF_PageTrapInfo(page).GetTrappingInfo();
        TPDF_TrappingParameters parameters = info.GetTrapParams();
        parameters.SetBitmapTrapping(plugin->GetDisplayList().GetBitmapMode() == 2 ? 1 : 2);
        parameters.SetRetrapCommonBoundaries(false);
        info.SetTrapParams(parameters);
        TPDF_PageTrapInfo(page).SetTrappingInfo(info);
        ADM_GetModel().PushModalScript([](ADMDialogRef dialog) {
            ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_ModalTrapSetDialog::kOKItem));
        });
        WIN_ScriptMessageBox(yes ? IDYES : IDNO);
        const std::size_t boxesBefore = WIN_MessageBoxes().size();

        Perform(11, true);
        const std::vector<std::string> all = Boxes();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end()),
                  std::vector<std::string>{question});
        // Yes: the old traps were deleted ahead of the new ones.
        EXPECT_EQ(plugin->GetLastResults().HasAtom(TINF_KeyNumTrapsDeleted), yes);
        EXPECT_EQ(plugin->GetLastResults().GetInteger(TINF_KeyOpType, -1), 11);
    }
}

TEST_F(TRPR_PluginOperationsTest, RequestsThatRunNoOperationLeaveThePageUntrapped)
{
    struct Case
    {
        const char* what;
        std::int32_t type;
        bool prompt;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"an unknown request", 99, false, {"This feature is not yet implemented."}},
        {"trap set dialog cancelled", 11, true, {}},
        {"keep-away dialog cancelled", 8, true, {}},
        {"display refresh without options", 1, false, {}},
    };
    OpenAndStart();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t boxesBefore = WIN_MessageBoxes().size();
        if (c.prompt)
            ADM_GetModel().PushModalScript([](ADMDialogRef dialog) {
                ADMItemRef cancel = ADM_DialogGetItem(dialog, TRPR_ModalTrapSetDialog::kCancelItem);
                ADM_ClickItem(cancel ? cancel : ADM_DialogGetItem(dialog, 3021));
            });
        Perform(c.type, c.prompt);
        const std::vector<std::string> all = Boxes();
        std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end());
        EXPECT_EQ(shown, c.boxes);
        EXPECT_TRUE(ADM_GetModel().modalScripts.empty()) << "the parameter dialog was not shown";
        EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
        EXPECT_FALSE(TPDF_PageTrapInfo(plugin->GetDisplayList().GetPageObject()).HasTraps());
    }
}

TEST_F(TRPR_PluginOperationsTest, DecliningTheForeignTrapWarningStopsTrapping)
{
    OpenAndStart("/HDAG_Tools << /TrapInfo << /Trapped true >> >>");
    // Warning 0 answered with Cancel.
    ADM_GetModel().PushModalScript([](ADMDialogRef dialog) {
        ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_WarningDialog::kCancelItem));
    });
    Perform(11);
    EXPECT_EQ(plugin->GetUndoHistory().GetUndoOpType(), -1);
    EXPECT_FALSE(TPDF_PageTrapInfo(plugin->GetDisplayList().GetPageObject()).HasTraps());
    EXPECT_FALSE(plugin->GetDisplayList().HasEngine());
    EXPECT_EQ(ADM_GetModel().modalScripts.size(), 0u);
}

TEST_F(TRPR_PluginOperationsTest, PageChecksAskWarningTwoForADocumentOfThePreparationTool)
{
    // Foreign trap information leaves the page without an engine, so a page
    // query runs the checks: warning 0 accepted, then warning 2 when the
    // document's information names the preparation tool's version.
    for (const bool quilla : {true, false})
    {
        SCOPED_TRACE(quilla);
        OpenAndStart("/HDAG_Tools << /TrapInfo << /Trapped true >> >>", false, quilla ? "/VAXO_QuillaVer (2.1)" : "");
        ASSERT_FALSE(plugin->GetDisplayList().HasEngine());
        ADM_GetModel().PushModalScript([](ADMDialogRef dialog) {
            ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_WarningDialog::kOKItem));
        });
        bool asked = false;
        ADM_GetModel().PushModalScript([&asked](ADMDialogRef dialog) {
            asked = true;
            ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_WarningDialog::kCancelItem));
        });
        std::vector<TSIF_ObjectSpec> objects;
        plugin->GetObjectsAtXY(100, 100, true, objects);
        EXPECT_EQ(asked, quilla);
        // Refused by warning 2: no engine; without it the page is analysed.
        EXPECT_EQ(plugin->GetDisplayList().HasEngine(), !quilla);
        ADM_GetModel().modalScripts.clear();
    }
}

TEST_F(TRPR_PluginOperationsTest, PageQueriesAnswerFromTheAnalysedPage)
{
    OpenAndStart();
    // The first query analyses the page.
    std::vector<TSIF_ObjectSpec> objects;
    plugin->GetObjectsAtXY(100.0, 100.0, true, objects);
    ASSERT_TRUE(plugin->GetDisplayList().HasEngine()) << (Boxes().empty() ? std::string() : Boxes().back());
    // Where the cyan square covers the yellow one only the cyan one shows.
    ASSERT_EQ(objects.size(), 1u);
    const int32_t cyan = objects[0].GetObjectID();
    plugin->GetObjectsAtXY(50.0, 50.0, true, objects);
    ASSERT_EQ(objects.size(), 1u);
    const int32_t yellow = objects[0].GetObjectID();
    EXPECT_NE(cyan, yellow);
    plugin->GetObjectsAtXY(10.0, 10.0, true, objects);
    EXPECT_TRUE(objects.empty());

    // The edge of the cyan square: a boundary with an object on each side.
    std::vector<TPDF_BoundaryID> traps;
    std::vector<TPDF_BoundaryID> borders;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    ASSERT_TRUE(plugin->GetBoundaryAtXY(80.0, 100.0, traps, borders, first, second));
    EXPECT_TRUE(traps.empty()) << "the page is not trapped yet";
    ASSERT_FALSE(borders.empty());
    ASSERT_EQ(first.size() + second.size(), 2u);
    std::vector<int32_t> sides = first;
    sides.insert(sides.end(), second.begin(), second.end());
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int32_t>{std::min(cyan, yellow), std::max(cyan, yellow)}));

    // Far from every boundary: false, the side lists untouched.
    std::vector<int32_t> untouched{7};
    EXPECT_FALSE(plugin->GetBoundaryAtXY(2.0, 198.0, traps, borders, untouched, untouched));
    EXPECT_EQ(untouched, std::vector<int32_t>{7});

    // Nothing selected: nothing to allow.
    bool hasTraps = true;
    bool hasBorders = true;
    bool oneSided = true;
    plugin->QuerySelectionAtXY(hasTraps, hasBorders, oneSided);
    EXPECT_FALSE(hasTraps || hasBorders || oneSided);

    // One colour per colorant, copied.
    EXPECT_EQ(plugin->GetColorantColors().size(), plugin->GetColorantNames().size());
    // The screening properties come straight from the display list.
    TINF_PagePropertiesInterface& properties = *plugin;
    properties.SetObjectKinds(0x5);
    EXPECT_EQ(plugin->GetDisplayList().GetObjectKinds(), 0x5u);
    EXPECT_TRUE(properties.GetScreens().empty());
    EXPECT_TRUE(properties.GetCalibrationCurves().empty());
}

TEST_F(TRPR_PluginOperationsTest, PageQueriesOffThePageAndNearTheSquaresEdges)
{
    OpenAndStart();
    std::vector<TSIF_ObjectSpec> objects;
    plugin->GetObjectsAtXY(100.0, 100.0, true, objects);
    ASSERT_EQ(objects.size(), 1u);
    const int32_t cyan = objects[0].GetObjectID();
    plugin->GetObjectsAtXY(50.0, 50.0, true, objects);
    ASSERT_EQ(objects.size(), 1u);
    const int32_t yellow = objects[0].GetObjectID();

    // The page is 200 pt square; yellow covers 40..160, cyan 80..120, and
    // a boundary counts within the selection distance of the point (more
    // than 4 pt, less than 36 pt at the view's magnification).
    struct Case
    {
        const char* name;
        double x, y;
        std::vector<int32_t> objects;  // what lies under the point
        std::vector<int32_t> sides;    // the nearest boundary's side objects, sorted; empty for none
    };
    const std::vector<Case> cases = {
        {"left of the page, beside yellow's edge", -5.0, 100.0, {}, {}},
        {"above the page", 100.0, 205.0, {}, {}},
        {"past the page's corner", 201.0, -1.0, {}, {}},
        {"just outside yellow", 36.0, 100.0, {}, {yellow}},
        {"inside yellow, nearer cyan's edge", 76.0, 100.0, {yellow}, {std::min(cyan, yellow), std::max(cyan, yellow)}},
        {"inside yellow, nearer its own edge", 44.0, 100.0, {yellow}, {yellow}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        plugin->GetObjectsAtXY(c.x, c.y, true, objects);
        std::vector<int32_t> ids;
        for (const TSIF_ObjectSpec& object : objects)
            ids.push_back(object.GetObjectID());
        EXPECT_EQ(ids, c.objects);
        std::vector<TPDF_BoundaryID> traps;
        std::vector<TPDF_BoundaryID> borders;
        std::vector<int32_t> first;
        std::vector<int32_t> second;
        const bool found = plugin->GetBoundaryAtXY(c.x, c.y, traps, borders, first, second);
        EXPECT_EQ(found, !c.sides.empty());
        std::vector<int32_t> sides = first;
        sides.insert(sides.end(), second.begin(), second.end());
        std::sort(sides.begin(), sides.end());
        EXPECT_EQ(sides, c.sides);
    }

    // Boxes dragged across the page's edge: only what lies on the page counts
    // (a box takes the objects wholly inside it, and the borders it crosses).
    struct BoxCase
    {
        const char* name;
        GRPH_Rect region;
        std::int32_t mode;  // 0 objects, 2 borders
        std::int32_t objects;
        bool borders;
    };
    const BoxCase boxes[] = {
        {"objects across the lower left corner", GRPH_Rect(-30.0, -30.0, 30.0, 30.0), 0, 0, false},
        {"borders across the lower left corner", GRPH_Rect(-30.0, -30.0, 30.0, 30.0), 2, 0, false},
        {"objects across the top edge", GRPH_Rect(90.0, 190.0, 110.0, 230.0), 0, 0, false},
        {"objects past the right edge", GRPH_Rect(205.0, 90.0, 260.0, 110.0), 0, 0, false},
        {"objects across two edges around both squares", GRPH_Rect(-30.0, -30.0, 170.0, 170.0), 0, 2, false},
        {"borders across the left edge over yellow's", GRPH_Rect(-30.0, 90.0, 50.0, 110.0), 2, 0, true},
    };
    for (const BoxCase& c : boxes)
    {
        SCOPED_TRACE(c.name);
        plugin->ForwardWindowMessage(Box(c.region, c.mode, 0));
        EXPECT_EQ(plugin->GetSelection().GetNumObjects(), c.objects);
        EXPECT_EQ(plugin->GetSelection().GetNumBoundaries() > 0, c.borders);
        EXPECT_EQ(plugin->GetSelection().GetNumTraps(), 0);
    }

    // Trapped, cyan's edge has a trap: the sides are its first trap's.
    Perform(11);
    std::vector<TPDF_BoundaryID> traps;
    std::vector<TPDF_BoundaryID> borders;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    ASSERT_TRUE(plugin->GetBoundaryAtXY(80.0, 100.0, traps, borders, first, second));
    ASSERT_FALSE(traps.empty());
    std::vector<int32_t> trapFirst;
    std::vector<int32_t> trapSecond;
    traps.front().GetSides(&trapFirst, &trapSecond);
    EXPECT_EQ(first, trapFirst);
    EXPECT_EQ(second, trapSecond);
    std::vector<int32_t> sides = first;
    sides.insert(sides.end(), second.begin(), second.end());
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int32_t>{std::min(cyan, yellow), std::max(cyan, yellow)}));
}

TEST_F(TRPR_PluginOperationsTest, SmoothLineArtUnderTheTrapEditorIsTurnedOffOrClosesTheEditor)
{
    constexpr HOST_Word kSmoothLineArt = 83;
    OpenAndStart();
    ASSERT_TRUE(ADM_DialogIsVisible(plugin->GetTrapEditor()->GetDialogRef()));
    int closes = 0;
    plugin->SetWindowMessageHook(typeid(TRPR_TrapEditorCloseMsg), [&](const GLIB_Message&) { ++closes; });
    for (const bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        XCHG_AVCall32(kSmoothLineArt, 1);
        WIN_ScriptMessageBox(yes ? IDYES : IDNO);
        const std::size_t boxesBefore = WIN_MessageBoxes().size();
        TRPR_Plugin::Notification_AVAppOldPrefDidChange(kSmoothLineArt, 1, plugin);
        EXPECT_EQ(WIN_MessageBoxes().size(), boxesBefore + 1);
        EXPECT_EQ(XCHG_AVCall31(kSmoothLineArt), yes ? 0 : 1);
        EXPECT_EQ(closes, yes ? 0 : 1);
    }
    // Another preference, or the option turned off, asks nothing.
    const std::size_t boxesBefore = WIN_MessageBoxes().size();
    TRPR_Plugin::Notification_AVAppOldPrefDidChange(84, 1, plugin);
    XCHG_AVCall32(kSmoothLineArt, 0);
    TRPR_Plugin::Notification_AVAppOldPrefDidChange(kSmoothLineArt, 0, plugin);
    EXPECT_EQ(WIN_MessageBoxes().size(), boxesBefore);
}

TEST_F(TRPR_PluginOperationsTest, ChangedInksAskWhetherToDeleteTheOldTrapsOnceAtMost)
{
    const std::string tail = " has been changed and existing traps may no longer be valid.  Do you want to delete all "
                             "existing traps?";
    const std::string order = "The trapping colorant order" + tail;
    const std::string type = "An ink type" + tail;
    const std::string bitmap = "Bitmap trapping" + tail;
    struct Case
    {
        const char* name;
        bool order, type, bitmap, retrap;
        int answer;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        // Yes to the first question deletes the traps: nothing more to ask.
        {"order, yes", true, true, true, false, IDYES, {order}},
        {"order, no", true, false, false, false, IDNO, {order}},
        {"ink type", false, true, false, false, IDNO, {type}},
        {"ink type and bitmap, no", false, true, true, false, IDNO, {type, bitmap}},
        // Retrapping common boundaries replaces the old traps anyway.
        {"retrap", true, true, true, true, IDYES, {}},
    };
    OpenAndStart();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Perform(11);
        ASSERT_TRUE(plugin->GetDisplayList().HasTraps());
        // The page's trapping info changed as the trap set dialog would
        // change it; the dialog confirms it.
        CPDF_Page page = plugin->GetDisplayList().GetPageObject();
        TPDF_TrappingInfo info = TPDF_PageTrapInfo(page).GetTrappingInfo();
        TPDF_ColorantDetails details = info.GetTrappingDetails();
        std::vector<std::string> inks = details.GetTrapOrder();
        ASSERT_GE(inks.size(), 2u);
        if (c.order)
        {
            std::reverse(inks.begin(), inks.end());
            details.SetTrapOrder(inks);
        }
        if (c.type)
        {
            TPDF_DeviceColorant ink = details.FindColorant(inks.front());
            ink.SetColorantType(ink.GetColorantType() == TPDF_CT_Opaque ? TPDF_CT_Normal : TPDF_CT_Opaque);
        }
        TPDF_TrappingParameters parameters = info.GetTrapParams();
        if (c.bitmap)
            parameters.SetBitmapTrapping(plugin->GetDisplayList().GetBitmapMode() == 2 ? 1 : 2);
        parameters.SetRetrapCommonBoundaries(c.retrap);
        info.SetTrapParams(parameters);
        TPDF_PageTrapInfo(page).SetTrappingInfo(info);
        ADM_GetModel().PushModalScript([](ADMDialogRef dialog) {
            ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_ModalTrapSetDialog::kOKItem));
        });
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            WIN_ScriptMessageBox(c.answer);
        const std::size_t boxesBefore = WIN_MessageBoxes().size();
        Perform(11, true);
        const std::vector<std::string> all = Boxes();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end()), c.asked);
        EXPECT_EQ(plugin->GetLastResults().HasAtom(TINF_KeyNumTrapsDeleted), c.answer == IDYES && !c.retrap);
        EXPECT_EQ(plugin->GetLastResults().GetInteger(TINF_KeyOpType, -1), 11);
    }
}

TEST_F(TRPR_PluginOperationsTest, ARunsCountsAndFailuresGiveOneBoxEach)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OpenAndStart();
    Perform(11);
    const std::size_t traps = Count(SavedAsQdf("trapped"), "/VAXO_t");
    ASSERT_GT(traps, 0u);
    const TINF_OperationFactory& factory = plugin->GetOperationFactory();
    struct Case
    {
        const char* name;
        std::wstring operation;
        const char* key;
        std::int32_t count;
        bool succeeds;
        bool deleteFirst;  // the old traps deleted ahead of the failing step
        std::int32_t returned;
        std::string box;
    };
    const Case cases[] = {
        {"skipped bitmaps", L"Trapping Page", TINF_KeyNumSkippedBitmaps, 3, true, false, -1,
         "3 complex bitmaps were ignored during processing.  To select and trap these bitmaps you may retrap the page "
         "with the 'Trap All' image bitmap option."},
        {"failed shape edits", factory.GetOperationTitle(7), TINF_KeyNumFailedTrapEdits, 2, false, false, 0,
         "2 trap(s) failed to be generated, and were deleted from the page."},
        {"failed property edits", factory.GetOperationTitle(0), TINF_KeyNumFailedTrapEdits, 1, false, false, 0,
         "1 trap(s) failed to be generated, and were deleted from the page."},
        {"failed trap step", L"Trapping Page", nullptr, 0, false, true, 1,
         "The requested operation failed with an internal error.  Some display options may be reset."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TPDF_SelectionList selection = plugin->NewSelection();
        TPDF_DisplayOptions options;
        TPDF_DisplayPageReference basePage;
        TPDF_PageReference overlay;
        TINF_OperationList operations;
        if (c.deleteFirst)
            operations = plugin->GetOperationFactory().DeleteTraps(&plugin->DisplayList(), &selection, &options,
                                                                   &basePage, &overlay, 1);
        operations.push_back(GNRC_Operation(new TRPR_CountingOp(c.operation, c.key, c.count, c.succeeds)));
        const std::size_t boxesBefore = WIN_MessageBoxes().size();
        EXPECT_EQ(plugin->RecordOperationResults(operations, false), c.returned);
        const std::vector<std::string> all = Boxes();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end()),
                  std::vector<std::string>{c.box});
        // The page keeps its traps: a failed run puts back what it deleted.
        EXPECT_EQ(Count(SavedAsQdf(std::string("after-") + std::to_string(&c - cases)), "/VAXO_t"), traps);
    }
}
