// The results of an operation run: what the Execute frame writes (operation
// type by its rule, summed time and counters), where a cancel stops the run,
// and which operation of a run stores the undo memento.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_OperationRun.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"

namespace {

uint32_t g_Now = 0;
uint32_t TestClock()
{
    return g_Now;
}

class ClockScope {
public:
    ClockScope() : m_Previous(GLOB_SetProcessClock(&TestClock)) { g_Now = 1000; }
    ~ClockScope() { GLOB_SetProcessClock(m_Previous); }

private:
    GLOB_ClockFunction m_Previous;
};

// Cancels at the first progress report.
class CancellingCallback : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

enum class Store { Nothing, Trapper, Tessela };

// An operation that follows the frame: stores a memento when told, spends
// `ms` of the test clock, reports progress (where a cancel surfaces) and
// counts `count` under `counter`.
class FrameOp : public GNRC_OperationCore {
public:
    struct Setup {
        int32_t opType = 11;
        TINF_OpTypeRule rule = TINF_OpTypeRule::Always;
        uint32_t ms = 0;
        const char* counter = TINF_KeyNumTrapped;
        int32_t count = 0;
        Store store = Store::Nothing;
        const TINF_DisplayList* list = nullptr;
    };
    explicit FrameOp(const Setup& setup) : GNRC_OperationCore("op", L"Cancel", nullptr, 0.5), m_Setup(setup) {}

    bool Execute(GNRC_AtomDict* results) override
    {
        ++runs;
        TINF_ExecuteFrame frame(results);
        try {
            if (m_Setup.store == Store::Trapper)
                stored = frame.StoreTrapperMemento(*m_Setup.list);
            if (m_Setup.store == Store::Tessela)
                stored = frame.StoreTesselaMemento(*m_Setup.list);
            g_Now += m_Setup.ms;
            NotifyProgress(0.5);
            frame.AddCounter(m_Setup.counter, m_Setup.count);
        } catch (const GLIB_Exception& e) {
            if (TINF_ExecuteFrame::IsCancel(e))
                return false;
            throw;
        }
        frame.Finish(m_Setup.opType, m_Setup.rule);
        return true;
    }

    int runs = 0;
    bool stored = false;

private:
    Setup m_Setup;
};

struct OpList {
    std::vector<GNRC_Operation> list;
    std::vector<FrameOp*> ops;
    FrameOp& Add(const FrameOp::Setup& setup)
    {
        ops.push_back(new FrameOp(setup));
        list.emplace_back(ops.back());
        return *ops.back();
    }
};

TEST(TINF_OperationRun, FrameSumsTimeAndCountersAndRecordsTheType)
{
    ClockScope clock;
    TINF_OperationResults results;
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_TRUE(results.HasNoMemento());
    EXPECT_FALSE(results.GetChangedObjects());

    OpList run;
    run.Add({.opType = 11, .ms = 250, .counter = TINF_KeyNumSetToOverprint, .count = 2});
    run.Add({.opType = 11, .ms = 1500, .count = 3});
    run.Add({.opType = 11, .ms = 40, .count = 4});
    EXPECT_EQ(-1, TINF_RunOperations(run.list, &results, nullptr, 0.5));
    EXPECT_EQ(11, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(7, results.GetInteger(TINF_KeyNumTrapped, 0));
    EXPECT_EQ(2, results.GetInteger(TINF_KeyNumSetToOverprint, 0));
    EXPECT_NEAR(1.79, results.GetReal(TINF_KeyProcTimeInS, 0.0), 1e-9);

    // Without results the work is done and nothing is written anywhere.
    OpList quiet;
    FrameOp& op = quiet.Add({.count = 5});
    EXPECT_EQ(-1, TINF_RunOperations(quiet.list, nullptr, nullptr, 0.5));
    EXPECT_EQ(1, op.runs);
}

TEST(TINF_OperationRun, TypeRulesDecideWhichTypeRemains)
{
    ClockScope clock;
    struct Case {
        bool earlier;  // an operation of type 5 ran first
        int32_t opType;
        TINF_OpTypeRule rule;
        int32_t expected;
    };
    const Case cases[] = {
        {false, 1, TINF_OpTypeRule::WhenAbsent, 1},
        {true, 1, TINF_OpTypeRule::WhenAbsent, 5},
        {true, 2, TINF_OpTypeRule::Always, 2},
        {false, 2, TINF_OpTypeRule::Always, 2},
    };
    for (const Case& c : cases) {
        TINF_OperationResults results;
        OpList run;
        if (c.earlier)
            run.Add({.opType = 5, .ms = 10, .counter = TINF_KeyNumTrapsDeleted, .count = 1});
        run.Add({.opType = c.opType, .rule = c.rule, .ms = 20});
        TINF_RunOperations(run.list, &results, nullptr, 0.5);
        EXPECT_EQ(c.expected, results.GetInteger(TINF_KeyOpType, -1)) << c.opType << " after " << c.earlier;
        // The time is added whether or not the type was written.
        EXPECT_NEAR(c.earlier ? 0.03 : 0.02, results.GetReal(TINF_KeyProcTimeInS, 0.0), 1e-9);
    }
}

TEST(TINF_OperationRun, CancelStopsTheRunAndKeepsEarlierValues)
{
    ClockScope clock;
    TINF_OperationResults results;
    CancellingCallback cancel;
    OpList run;
    run.Add({.opType = 2, .ms = 100, .counter = TINF_KeyNumSetToOverprint, .count = 1});
    run.Add({.opType = 11, .ms = 100, .count = 9});
    run.Add({.opType = 11});

    // The first operation runs without the callback, the others with it.
    run.list[0].SetCancelCallback(nullptr, 0.5);
    ASSERT_TRUE(run.list[0].Execute(&results));
    std::vector<GNRC_Operation> rest(run.list.begin() + 1, run.list.end());
    EXPECT_EQ(0, TINF_RunOperations(rest, &results, &cancel, 0.5));
    EXPECT_EQ(0, run.ops[2]->runs);
    EXPECT_EQ(2, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_FALSE(results.HasAtom(TINF_KeyNumTrapped));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumSetToOverprint, 0));
    EXPECT_NEAR(0.1, results.GetReal(TINF_KeyProcTimeInS, 0.0), 1e-9);
}

class TINF_RunMementoTest : public TINF_DocumentTest {};

TEST_F(TINF_RunMementoTest, FirstPageChangeOfARunStoresTheMemento)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
    const TINF_DisplayList list = MakeList();
    {
        TINF_OperationResults results;
        OpList run;
        FrameOp& first = run.Add({.store = Store::Trapper, .list = &list});
        FrameOp& second = run.Add({.store = Store::Trapper, .list = &list});
        FrameOp& third = run.Add({.store = Store::Tessela, .list = &list});
        TINF_RunOperations(run.list, &results, nullptr, 0.5);
        EXPECT_TRUE(first.stored);
        EXPECT_FALSE(second.stored);
        EXPECT_FALSE(third.stored);
        EXPECT_FALSE(results.GetTrapperMemento().IsUnchanged());
        EXPECT_TRUE(results.GetTesselaMemento().IsUnchanged());

        // Copies keep the mementos and share the changed-object list.
        results.GetChangedObjects() = TINF_ObjectIDList(new std::vector<int32_t>{3, 5});
        const TINF_OperationResults copy = results;
        EXPECT_FALSE(copy.GetTrapperMemento().IsUnchanged());
        EXPECT_EQ(results.GetChangedObjects(), copy.GetChangedObjects());
    }
    {
        // A plain dictionary takes no memento.
        GNRC_AtomDict plain;
        OpList run;
        FrameOp& op = run.Add({.store = Store::Trapper, .list = &list});
        TINF_RunOperations(run.list, &plain, nullptr, 0.5);
        EXPECT_FALSE(op.stored);
        EXPECT_EQ(11, plain.GetInteger(TINF_KeyOpType, -1));
    }
    {
        // A screening snapshot of a page without trap state counts as none,
        // so a later operation of the run stores its own.
        TINF_OperationResults results;
        OpList run;
        FrameOp& screening = run.Add({.store = Store::Tessela, .list = &list});
        FrameOp& trapping = run.Add({.store = Store::Trapper, .list = &list});
        TINF_RunOperations(run.list, &results, nullptr, 0.5);
        EXPECT_TRUE(screening.stored);
        EXPECT_TRUE(results.GetTesselaMemento().IsUnchanged());
        EXPECT_TRUE(trapping.stored);
        EXPECT_FALSE(results.GetTrapperMemento().IsUnchanged());
    }
}

} // namespace
