// The create-display-list operation on real pages: a page without traps
// comes out with every object marked and its engine built; with a trapping
// parameter set the run's memento is stored and automatic overprint counted;
// a trapped page keeps its marks and traps; the complex-bitmap flag follows
// the results; a cancel writes no results.

#include <gtest/gtest.h>

#include <set>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GNRC/GNRC_Atom.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "GLIB/GLIB_UserMessageCallback.h"
#include "GLIB/GLIB_UserMessageCallbackRegistration.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

class CancelAnalysis : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

// Keeps every fraction reported to it.
class RecordProgress : public GNRC_CancelCallback {
public:
    bool ReportProgress(double fraction) override
    {
        seen.push_back(fraction);
        return false;
    }
    std::vector<double> seen;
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
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasComplexBitmaps())
        << "nothing reported this time: the earlier finding stays";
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

// A trapped page is parsed twice: the verification reports the first half
// of the progress and the build the second; when the marks need repair the
// build starts its range again from 0 (the callback, which never shows
// progress going back, cannot tell) and the page comes out repaired.
TEST_F(TINF_CreateDisplayListTest, TrappedPageProgressInHalvesOrAgainForARepair)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "marks to repair" : "intact marks");
        if (doc.IsValid())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
        {
            TINF_DisplayList first = MakeList();
            Build(first);
            ASSERT_GT(TrapRun(first), 0);
        }
        if (damaged) {
            // An object without a mark after the traps.
            const GLOB_Object extra = doc.NewStream(
                GLOB_StreamData("0 1 0 0 k 10 10 20 20 re f\n", GLOB_SourceModeCopy), doc.NewDict(1, false));
            Page().AppendContents(extra);
        }
        const PageSummary before = Summarise(Page());
        EXPECT_EQ(damaged, std::find(before.objectIDs.begin(), before.objectIDs.end(), 0) != before.objectIDs.end());
        TINF_DisplayList list = MakeList();
        RecordProgress progress;
        ASSERT_TRUE(Analyse(PlainOp(list, nullptr), nullptr, &progress));
        ASSERT_FALSE(progress.seen.empty());
        if (!damaged) {
            // The verification's half, then the build's.
            const auto firstAbove = std::find_if(progress.seen.begin(), progress.seen.end(),
                                                 [](double f) { return f > 0.5; });
            EXPECT_NE(progress.seen.end(), std::find(progress.seen.begin(), firstAbove, 0.5));
        }
        EXPECT_EQ(1.0, progress.seen.back());
        const PageSummary after = Summarise(Page());
        for (const int32_t id : after.objectIDs)
            EXPECT_GT(id, 0) << "every object marked";
        EXPECT_EQ(before.traps, after.traps);
    }
}

// A page that is one long text object on a tint, on the page itself or in
// a form it draws: the content is read whole (and the text object with it)
// before the engine takes in its first string, so the progress must come
// from the engine's work. Every step of 10 % is reported on the way, the
// build's share below 100 % until it ends.
TEST_F(TINF_CreateDisplayListTest, ProgressFollowsTheStringsOfALongTextObject)
{
    std::string text = "0 0 0 1 k BT /F1 6 Tf 10 190 Td 7 TL\n";
    for (int line = 0; line < 26; ++line)
        text += "(The quick brown fox jumps over the lazy dog) '\n";
    text += "ET\n";
    const std::string tint = "0.25 0 0.9 0 k 0 0 200 200 re f\n";
    const std::string font = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
    const struct {
        const char* where;
        std::string content;
        std::string resources;
        std::vector<std::string> more;
    } cases[] = {
        {"on the page", tint + text, "<< " + font + " >>", {}},
        {"in a form", tint + "/Fx Do\n", "<< /XObject << /Fx 5 0 R >> >>",
         {VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << " + font + " >>",
                         text)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (doc.IsValid())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources " + c.resources, c.content, c.more));
        TINF_DisplayList list = MakeList();
        RecordProgress progress;
        ASSERT_TRUE(Analyse(PlainOp(list, nullptr), nullptr, &progress));
        std::set<int> steps;
        for (std::size_t i = 0; i + 1 < progress.seen.size(); ++i) {
            EXPECT_LT(progress.seen[i], 1.0) << "report " << i << " of " << progress.seen.size();
            steps.insert(static_cast<int>(progress.seen[i] * 10.0));
        }
        EXPECT_EQ(1.0, progress.seen.back());
        // 26 strings of 43 bytes against one fill: each tenth holds two
        // strings or more.
        EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), steps);
    }
}

// Tiling-pattern fills with "VAXO_TRAPTILINGPATTERN" off: one user message
// 1222004 per fill, each left unflattened, and the run records
// "TilingPatternIgnored"; with the switch on they are flattened silently.
TEST_F(TINF_CreateDisplayListTest, UntrappedTilingPatternsAreReportedPerFill)
{
    class Count : public GLIB_UserMessageCallback {
    protected:
        void HandleUserMessage(const char*, int, int, int code, const GLIB_WStringArray&) override
        {
            tiling += code == 1222004;
        }

    public:
        int tiling = 0;
    };
    const std::string pattern =
        VX_PdfStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                     "/Resources << >>",
                     "0 0 1 0 k 0 0 5 5 re f\n");
    for (const bool trapPatterns : {false, true}) {
        SCOPED_TRACE(trapPatterns ? "trapped" : "ignored");
        if (doc.IsValid())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << /Pattern << /P1 5 0 R >> >>",
                             "1 0 0 0 k 0 0 200 200 re f\n/Pattern cs /P1 scn 20 20 60 60 re f\n"
                             "120 120 40 40 re f\n",
                             {pattern}));
        TINF_DisplayList list = MakeList();
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapTilingPattern(trapPatterns);
        Count count;
        GLIB_UserMessageCallbackRegistration registration(&count);
        TINF_CommandRun run(list, nullptr);
        ASSERT_EQ(TINF_RunStatus::Done, run.Run({GNRC_Operation(TrapOp(list, parameters))}));
        EXPECT_EQ(trapPatterns ? 0 : 2, count.tiling);
        EXPECT_EQ(!trapPatterns, run.GetResults().GetBoolean(TINF_KeyTilingPatternIgnored, false));
        EXPECT_EQ(trapPatterns ? 0u : 1u, run.GetMessages().size());
    }
}

} // namespace
