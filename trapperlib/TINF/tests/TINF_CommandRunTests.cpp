// The run of a command's list for callers outside the plug-in: the user
// messages it records into each run's own results, the rollback after a
// failure or a cancel (checked against qpdf's view of the saved page), the
// page kept after failed trap edits, and the messages it hands back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FONT/FONT_ResourceContext.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"

namespace {

// Cancels from the moment it is armed.
class ArmedCancel : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return armed; }
    bool armed = false;
};

// What the test operation does after it sent its user message.
enum class Act { Finish, Throw, CancelAtFirstReport, FailEdits };

// A test operation: sends a user message when given one, then acts.
class TestOp : public GNRC_OperationCore {
public:
    TestOp(Act act, int code = 0, GLIB_WStringArray parameters = {}, ArmedCancel* cancel = nullptr)
        : GNRC_OperationCore("test", L"Cancel", nullptr, 0.0), m_Act(act), m_Code(code),
          m_Parameters(std::move(parameters)), m_Cancel(cancel)
    {
    }

    bool Execute(GNRC_AtomDict* results) override
    {
        TINF_ExecuteFrame frame(results);
        if (m_Code)
            GLIB_LogUserMessage(__FILE__, __LINE__, GLIB_USER_WARNING, m_Code, m_Parameters);
        switch (m_Act) {
        case Act::Finish:
            break;
        case Act::Throw:
            throw GLIB_Exception(1151777, L"object layer failure", __FILE__, __LINE__);
        case Act::CancelAtFirstReport:
            m_Cancel->armed = true;
            try {
                NotifyProgress(0.1);
            } catch (const GLIB_Exception& e) {
                if (TINF_ExecuteFrame::IsCancel(e))
                    return false;
                throw;
            }
            break;
        case Act::FailEdits:
            frame.AddCounter(TINF_KeyNumFailedTrapEdits, 2);
            frame.Finish(7, TINF_OpTypeRule::Always);
            return false;
        }
        frame.Finish(12, TINF_OpTypeRule::Always);
        return true;
    }

private:
    Act m_Act;
    int m_Code;
    GLIB_WStringArray m_Parameters;
    ArmedCancel* m_Cancel;
};

class TINF_CommandRunTest : public TINF_DocumentTest {
protected:
    void SetUp() override { Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage())); }

    // The trap command's list on a fresh display list, then the test
    // operation.
    TINF_OperationList TrapThen(Act act)
    {
        list = MakeList();
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(4.0);
        TINF_OperationList ops = factory.TrapPage(parameters, &list, &options, &basePage, nullptr, nullptr);
        ops.emplace_back(new TestOp(act, 0, {}, &cancel));
        return ops;
    }
    bool PageHasTraps() const { return TPDF_PageTrapInfo(Page()).HasTraps(); }

    TINF_OperationFactory factory{GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  std::make_shared<FONT_ResourceContext>()};
    TINF_DisplayList list;
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    ArmedCancel cancel;
};

TEST_F(TINF_CommandRunTest, UserMessagesSetTheirKeysInTheirRunOnly)
{
    const struct {
        int code;
        GLIB_WStringArray parameters;
        bool tiling;
        bool complex;
        int32_t skipped;  // -1: no key
        std::string message;
    } cases[] = {
        {1222004, {}, true, false, -1,
         "Encountred tiling pattern objects in the page. Tiling pattern were set to be ignore in the Process Plan "
         "Trap parameters. They will not be trapped nor be selectable."},
        {1227003, {}, false, true, -1, ""},
        {1227004, {L"3"}, false, true, 3,
         "3 complex bitmaps were ignored during processing.  To select and trap these bitmaps you may retrap the "
         "page with the 'Trap All' image bitmap option."},
        {1227004, {L"many"}, false, true, 0, ""},
        {1227999, {L"7"}, false, false, -1, ""},
    };
    list = MakeList();
    for (const auto& c : cases) {
        TINF_CommandRun run(list, nullptr);
        ASSERT_EQ(TINF_RunStatus::Done, run.Run({GNRC_Operation(new TestOp(Act::Finish, c.code, c.parameters))}));
        const TINF_OperationResults& results = run.GetResults();
        EXPECT_EQ(c.tiling, results.GetBoolean(TINF_KeyTilingPatternIgnored, false)) << c.code;
        EXPECT_EQ(c.complex, results.GetBoolean(TINF_KeyComplexBitmaps, false)) << c.code;
        EXPECT_EQ(c.skipped, results.GetInteger(TINF_KeyNumSkippedBitmaps, -1)) << c.code;
        ASSERT_EQ(c.message.empty() ? 0u : 1u, run.GetMessages().size()) << c.code;
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, run.GetMessages()[0].text);
        }

        // The next run of the same object starts from new results, and a
        // message sent after the run reaches neither.
        ASSERT_EQ(TINF_RunStatus::Done, run.Run({GNRC_Operation(new TestOp(Act::Finish))}));
        GLIB_LogUserMessage(__FILE__, __LINE__, GLIB_USER_WARNING, c.code, c.parameters);
        EXPECT_FALSE(run.GetResults().HasAtom(TINF_KeyTilingPatternIgnored)) << c.code;
        EXPECT_FALSE(run.GetResults().HasAtom(TINF_KeyComplexBitmaps)) << c.code;
        EXPECT_FALSE(run.GetResults().HasAtom(TINF_KeyNumSkippedBitmaps)) << c.code;
        EXPECT_TRUE(run.GetMessages().empty());
    }
}

TEST_F(TINF_CommandRunTest, FailureOrCancelAfterTrappingPutsThePageBack)
{
    const std::unique_ptr<VX_TempPath> before = Save();
    if (!before)
        GTEST_SKIP() << "qpdf or python3 missing";
    for (const Act act : {Act::Throw, Act::CancelAtFirstReport}) {
        cancel.armed = false;
        const TINF_OperationList ops = TrapThen(act);
        TINF_CommandRun run(list, &cancel);
        if (act == Act::Throw) {
            try {
                run.Run(ops);
                ADD_FAILURE() << "the failure did not reach the caller";
            } catch (const GLIB_Exception& e) {
                EXPECT_EQ(1151777, e.GetCode()) << "passed on unchanged";
            }
            ASSERT_EQ(1u, run.GetMessages().size());
            EXPECT_EQ(14027, run.GetMessages()[0].id);
        } else {
            EXPECT_EQ(TINF_RunStatus::Cancelled, run.Run(ops));
            EXPECT_TRUE(run.GetMessages().empty());
        }
        EXPECT_EQ(2, run.GetStoppedAt());
        // The trap operation had trapped the page before the stop.
        EXPECT_GT(run.GetResults().GetInteger(TINF_KeyNumTrapped, 0), 0);
        EXPECT_FALSE(PageHasTraps());
        EXPECT_FALSE(list.HasEngine()) << "the engine is set up anew";
        const std::unique_ptr<VX_TempPath> after = Save();
        const std::vector<std::string> views = PageViews({before.get(), after.get()});
        // The page as it was; "Trapped" recomputed from the pages: none has traps.
        EXPECT_EQ(views[0].substr(0, views[0].find('\n')), views[1].substr(0, views[1].find('\n')))
            << (act == Act::Throw ? "failure" : "cancel");
        EXPECT_EQ("/False", views[1].substr(views[1].find('\n') + 1));
    }
}

TEST_F(TINF_CommandRunTest, FailedTrapEditsKeepTheRewrittenPage)
{
    TINF_CommandRun run(list, nullptr);
    EXPECT_EQ(TINF_RunStatus::FailedEdits, run.Run(TrapThen(Act::FailEdits)));
    EXPECT_TRUE(PageHasTraps());
    ASSERT_EQ(1u, run.GetMessages().size());
    EXPECT_EQ(10006, run.GetMessages()[0].id);
    EXPECT_EQ("2 trap(s) failed to be generated, and were deleted from the page.", run.GetMessages()[0].text);
}

TEST_F(TINF_CommandRunTest, APlainDictionaryTakesNoMementoAndNothingIsRestored)
{
    const TINF_OperationList ops = TrapThen(Act::Throw);
    TINF_CommandRun run(list, nullptr);
    GNRC_AtomDict plain;
    EXPECT_THROW(run.Run(ops, plain), GLIB_Exception);
    EXPECT_GT(plain.GetInteger(TINF_KeyNumTrapped, 0), 0);
    EXPECT_TRUE(PageHasTraps()) << "nothing to roll back to";
    EXPECT_TRUE(run.GetResults().HasNoMemento());
}

TEST(TINF_CommandRunTexts, MessagesCarryTheirCounts)
{
    EXPECT_EQ("The requested operation failed with an internal error.  Some display options may be reset.",
              TINF_CommandRun::MessageText(14027));
    EXPECT_EQ("Tessela encountered some unexpected screens on this page and converted them to the default page "
              "screen. Please ensure that all screening on this page is set as expected.",
              TINF_CommandRun::MessageText(12034));
    EXPECT_EQ("12 trap(s) failed to be generated, and were deleted from the page.",
              TINF_CommandRun::MessageText(10006, 12));
    EXPECT_EQ("", TINF_CommandRun::MessageText(10007, 1));
}

} // namespace

// Records every report with the index of the operation then running.
class RecordingCallback : public GNRC_CancelCallback {
public:
    bool ReportProgress(double fraction) override
    {
        reports.emplace_back(current, fraction);
        return false;
    }
    std::size_t current = 0;
    std::vector<std::pair<std::size_t, double>> reports;
};

// An operation that is done reports nothing more: the display-list
// operation's monitor follows the page's stream reads, and the trap step
// reads the page again while it traps. Its reports (its end, 1.0) reached
// the caller's callback in the middle of the trap step, which then showed
// the step as done from its start.
TEST_F(TINF_CommandRunTest, AnOperationThatIsDoneReportsNoProgressDuringTheNext)
{
    // Many abutting cells: the trap step reports as it goes.
    std::string content;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            content += ((x + y) % 2 ? "1 0 0 0 k " : "0 0 1 0 k ") + std::to_string(x * 10) + " " +
                       std::to_string(y * 10) + " 10 10 re f\n";
    doc.Close();
    doc = CPDF_NewPDFLDoc();
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", content));
    list = MakeList();
    TPDF_TrappingParameters parameters(nullptr);
    const TINF_OperationList ops = factory.TrapPage(parameters, &list, &options, &basePage, nullptr, nullptr);
    ASSERT_GE(ops.size(), 2u);
    RecordingCallback callback;
    TINF_CommandRun run(list, &callback, 0.0);
    run.SetStartHook([&](std::size_t at, const GNRC_Operation&) { callback.current = at; });
    ASSERT_EQ(TINF_RunStatus::Done, run.Run(ops));
    const std::size_t trap = ops.size() - 1;
    std::vector<double> trapping;
    for (const auto& [at, fraction] : callback.reports)
        if (at == trap)
            trapping.push_back(fraction);
    ASSERT_GT(trapping.size(), 3u);
    // The trap step's own reports: from 0, below its end until its last.
    EXPECT_EQ(0.0, trapping.front());
    const auto ended = std::count_if(trapping.begin(), trapping.end() - 1, [](double f) { return f >= 0.999; });
    EXPECT_EQ(0, ended) << "of " << trapping.size() << " reports";
}
