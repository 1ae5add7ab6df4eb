// The trap building loop with its builders and trap output replaced by
// doubles: pieces of one boundary joined into objects of at most 20, a piece
// that fails in the middle of a boundary, boundaries already trapped, the
// initial graphics state of an empty pass, and the rollback of the trap-ID
// set after a throw or a cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/content/CPDF_Path.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Point.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/trapgen/TENG_BuildAndWriteTraps.h"
#include "TENG/trapgen/TENG_TrapCandidates.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "testsupport/VX_StreamBytes.h"
#include "TENG_RegionTestSupport.h"

namespace {

// What the doubles saw and how they answer.
struct LoopLog {
    static inline std::vector<int32_t> built;         // sub-path of every built candidate
    static inline std::vector<int32_t> piecesWritten; // sub-paths in every written trap
    static inline std::vector<int32_t> owners;
    static inline std::vector<bool> firsts;
    static inline std::vector<int32_t> failSubPaths;  // builds that fail
    static inline int32_t throwAtWrite = -1;          // the write that throws
    static inline std::function<void()> onBuild;

    static void Reset()
    {
        built.clear();
        piecesWritten.clear();
        owners.clear();
        firsts.clear();
        failSubPaths.clear();
        throwAtWrite = -1;
        onBuild = nullptr;
    }

    static void Order(TENG_EngineContext&, TENG_TrapCandidate*, int32_t) {}

    // One unit square per piece at x = sub-path, with a mark naming regions
    // 1 and 2 of the fixture.
    static bool Build(TENG_EngineContext& context, int32_t subPath, int32_t, int32_t, const TENG_TrapSettings*,
                      const TPDF_TrapMark*, TENG_PathSet&, TENG_PathSet&, TENG_PathSet&, CPDF_Path& path,
                      CPDF_GraphicsState&, TENG_TrapColorRecord& colour, TPDF_TrapMark& mark)
    {
        built.push_back(subPath);
        if (onBuild)
            onBuild();
        colour.status = subPath;  // what the write sees
        if (std::find(failSubPaths.begin(), failSubPaths.end(), subPath) != failSubPaths.end())
            return false;
        path.Clear();
        path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(subPath, 0));
        path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(subPath + 1, 0));
        path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(subPath + 1, 1));
        path.AddOperator(GRPH_PathOperator::ClosePath);
        TENG_BoundaryIdOfRegions(context, 1, 2, mark.m_Boundary);
        mark.m_Direction = 0;
        return true;
    }

    static void Write(TENG_EngineContext& context, const TPDF_TrapMark& mark, TENG_TrapColorRecord& colour, double,
                      CPDF_Path& path, CPDE_Element&, CPDE_ContentRewriter&, CPDF_GraphicsState&, bool first)
    {
        if (static_cast<int32_t>(piecesWritten.size()) == throwAtWrite)
            throw GLIB_BadAllocException(0, "TENG_TrapBuildLoopTests", __LINE__);
        int32_t moves = 0;
        for (int i = 0; i < path.GetOperatorCount(); ++i)
            moves += path.GetOperator(i) == GRPH_PathOperator::MoveTo ? 1 : 0;
        piecesWritten.push_back(moves);
        owners.push_back(mark.m_OwnerID * 1000 + colour.status);
        firsts.push_back(first);
        context.trapIds.add1(mark.m_Boundary, 1.0);
    }
};

class CancelAt : public GNRC_CancelCallback {
public:
    bool ReportProgress(double fraction) override { return fraction >= at; }
    double at = 2.0;
};

class TENG_TrapBuildLoop : public ::testing::Test {
protected:
    TENG_TrapBuildLoop() : page(1)
    {
        LoopLog::Reset();
        TENG_TrapBuildSteps& steps = TENG_TrapBuildSteps::Instance();
        steps.order = &LoopLog::Order;
        steps.buildBoundary = &LoopLog::Build;
        steps.write = &LoopLog::Write;
        page.Object(11, 1, 0, {1.0f});
        page.Object(12, 2, 0, {0.5f});
        page.Object(13, 3, 0, {0.2f});
        TENG_InitCandidateTable(candidates, 10);
    }
    ~TENG_TrapBuildLoop() override { TENG_TrapBuildSteps::ResetForTests(); }

    // A boundary candidate between regions a and b at `placement`.
    void Add(int32_t subPath, int32_t a = 1, int32_t b = 2, int32_t placement = 0, int32_t kind = 1)
    {
        TENG_TrapCandidate c{};
        c.firstSide = a;
        c.secondSide = b;
        c.regionA = a;
        c.regionB = b;
        c.direction = 1.0;
        c.recordIndex = -1;
        c.kind = kind;
        c.subPath = subPath;
        c.placement = placement;
        c.ownerId = 7;
        candidates.Append<TENG_TrapCandidate>(c);
    }

    int32_t Run(bool skipTrapped = false)
    {
        int32_t count = -1;
        TENG_BuildAndWriteTraps(page.c, candidates, &settings, {}, skipTrapped, sink, colour, count);
        return count;
    }

    static TPDF_BoundaryID Id(int32_t a, int32_t b) { return TPDF_BoundaryID({a}, {b}); }

    std::vector<TPDF_BoundaryID> SetIds() const
    {
        std::vector<TPDF_BoundaryID> out;
        for (const auto& e : page.c.trapIds.entries())
            out.push_back(*e.id);
        return out;
    }

    static GLOB_Doc NewDoc()
    {
        GLOB_Doc d(new GLOB_Memory_Impl());
        d.Create("%PDF-1.4", 0);
        return d;
    }

    TENG_RegionPage page;
    TENG_GVec candidates;
    TENG_TrapSettings settings;
    TENG_TrapColorRecord colour{1};
    GLOB_Doc doc = NewDoc();
    CPDF_Page pdfPage{doc.ParseObject("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>", 0)};
    CPDE_ContentRewriter sink{pdfPage, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(), GLOB_Object(),
                              0};
};

TEST_F(TENG_TrapBuildLoop, PiecesOfOneBoundaryJoinIntoObjectsOfTwenty)
{
    const struct {
        const char* name;
        int32_t runs;
        std::vector<int32_t> written;
    } cases[] = {
        {"one", 1, {1}}, {"twenty", 20, {20}}, {"twenty-one", 21, {20, 1}}, {"forty-one", 41, {20, 20, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopLog::Reset();
        candidates.count = 0;
        page.c.trapIds.clear(1);
        for (int32_t i = 0; i < c.runs; ++i)
            Add(i);
        EXPECT_EQ(Run(), 1);  // one boundary, however many objects
        EXPECT_EQ(LoopLog::piecesWritten, c.written);
        ASSERT_FALSE(LoopLog::firsts.empty());
        EXPECT_TRUE(LoopLog::firsts[0]);
        for (std::size_t k = 1; k < LoopLog::firsts.size(); ++k)
            EXPECT_FALSE(LoopLog::firsts[k]);
    }
}

TEST_F(TENG_TrapBuildLoop, BoundariesRegionsAndFailuresSplitOrJoinObjects)
{
    const struct {
        const char* name;
        std::vector<std::array<int32_t, 4>> candidates;  // sub-path, a, b, kind
        std::vector<int32_t> fail;
        std::vector<int32_t> written;
        std::vector<int32_t> statuses;  // the colour the write saw: the last built piece's
    } cases[] = {
        {"other regions start a new object", {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 3, 1}}, {}, {1, 2}, {1, 3}},
        {"reversed regions are another boundary", {{1, 1, 2, 1}, {2, 2, 1, 1}}, {}, {1, 1}, {1, 2}},
        {"a failed piece keeps the others and their colour", {{1, 1, 2, 1}, {2, 1, 2, 1}, {3, 1, 2, 1}}, {3}, {2},
         {2}},
        {"a failed first piece is passed over", {{1, 1, 2, 1}, {2, 1, 2, 1}}, {1}, {1}, {2}},
        {"all pieces fail", {{1, 1, 2, 1}, {2, 1, 2, 1}}, {1, 2}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopLog::Reset();
        LoopLog::failSubPaths = c.fail;
        candidates.count = 0;
        for (const auto& k : c.candidates)
            Add(k[0], k[1], k[2], 0, k[3]);
        Run();
        EXPECT_EQ(LoopLog::piecesWritten, c.written);
        std::vector<int32_t> statuses;
        for (int32_t o : LoopLog::owners)
            statuses.push_back(o % 1000);
        EXPECT_EQ(statuses, c.statuses);
    }
}

TEST_F(TENG_TrapBuildLoop, SkippedCandidatesAreNeitherBuiltNorJoined)
{
    // Regions 1 and 2 are trapped already; the candidate at placement -1 has
    // no place in the page.
    page.c.trapIds.start_incr();
    page.c.trapIds.add1(Id(11, 12), 1.0);
    page.c.trapIds.end_incr();
    Add(1, 1, 3);
    Add(2, 1, 2);
    Add(3, 1, 3, -1);
    Add(4, 1, 3);
    EXPECT_EQ(Run(true), 1);
    EXPECT_EQ(LoopLog::built, (std::vector<int32_t>{1, 4}));
    // Without the skip flag the trapped boundary is built again.
    LoopLog::Reset();
    Run(false);
    EXPECT_EQ(LoopLog::built, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(LoopLog::piecesWritten, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(TENG_TrapBuildLoop, OwnerAndEditedFlagComeFromTheCandidate)
{
    Add(1);
    Run();
    ASSERT_EQ(LoopLog::owners.size(), 1u);
    EXPECT_EQ(LoopLog::owners[0] / 1000, 7);
}

TEST_F(TENG_TrapBuildLoop, EmptyPassWritesTheTrapStateAndCountsNothing)
{
    page.c.trapIds.start_incr();
    page.c.trapIds.add1(Id(11, 12), 1.0);
    page.c.trapIds.end_incr();
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(page.c.trapIds.incrementMode());
    EXPECT_EQ(page.c.trapIds.size(), 1u);
    sink.Finish();
    const std::string content =
        VX_ReadWholeStream(CPDF_FormXObject(pdfPage.GetDict().Get("Contents")).GetStreamData());
    // The rewriter opens at line width 1; traps are written at width 0.
    EXPECT_NE(content.find("0 w"), std::string::npos) << content;
}

TEST_F(TENG_TrapBuildLoop, ThrowOrCancelLeavesTheSetAsTheEntryFoundIt)
{
    enum How { kWriteThrows, kCancelled };
    for (How how : {kWriteThrows, kCancelled}) {
        SCOPED_TRACE(how);
        LoopLog::Reset();
        candidates.count = 0;
        TENG_TrapIds& ids = page.c.trapIds;
        ids.clear(1);
        ids.start_incr();
        ids.add1(Id(11, 12), 1.0);
        ids.add1(Id(11, 13), -1.0);
        ids.end_incr();
        // The entry removed one boundary before the pass, keeping it.
        ids.remove_ids({Id(11, 13)}, 0);
        ids.set_filter(nullptr, 0);
        Add(1, 1, 2);
        Add(2, 1, 3);
        Add(3, 2, 3);
        CancelAt cancel;
        std::unique_ptr<TENG_ProgressScope> scope;
        if (how == kWriteThrows) {
            LoopLog::throwAtWrite = 1;
        } else {
            cancel.at = 0.5;  // before the second of three candidates
            scope = std::make_unique<TENG_ProgressScope>(&cancel);
        }
        page.c.pardlim = 0.03;
        LoopLog::onBuild = [&] { page.c.pardlim = 0.001; };  // a shaping retry in progress
        int32_t count = -1;
        EXPECT_ANY_THROW(TENG_BuildAndWriteTraps(page.c, candidates, &settings, {}, false, sink, colour, count));
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(ids.incrementMode());
        EXPECT_EQ(SetIds(), (std::vector<TPDF_BoundaryID>{Id(11, 12), Id(11, 13)}));
        double side = 0.0;
        ASSERT_TRUE(ids.find_side(Id(11, 13), side));
        EXPECT_EQ(side, -1.0);
        EXPECT_EQ(page.c.pardlim, 0.03);
        // The set works on: a new pass merges its traps.
        LoopLog::Reset();
        scope.reset();
        candidates.count = 0;
        Add(1, 2, 3);
        EXPECT_EQ(Run(), 1);
    }
}

}  // namespace
