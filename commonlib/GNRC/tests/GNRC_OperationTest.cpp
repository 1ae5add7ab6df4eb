#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <stdexcept>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "GNRC/GNRC_AtomDict.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_CancelCallbackScope.h"
#include "GNRC/GNRC_Exception.h"
#include "GNRC/GNRC_NullOperationCore.h"
#include "GNRC/GNRC_Operation.h"

namespace {

class ScriptedCallback : public GNRC_CancelCallback {
public:
    bool ReportProgress(double fraction) override
    {
        reports.push_back(fraction);
        return fraction >= cancelAt;
    }

    std::vector<double> reports;
    double cancelAt = 2.0;
};

// Reports ten steps, checking for a cancel between them, and follows the
// running contract: a cancel ends in false, anything else passes on.
class StepOperation : public GNRC_OperationCore {
public:
    explicit StepOperation(int* destroyed = nullptr)
        : GNRC_OperationCore("Steps", L"Stop", nullptr, 0.5), m_destroyed(destroyed)
    {
    }
    ~StepOperation() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    bool Execute(GNRC_AtomDict* results) override
    {
        try {
            for (int i = 1; i <= 10; ++i) {
                if (i == failAt)
                    throw std::runtime_error("disk gone");
                NotifyProgress(i / 10.0);
                CheckCancel();
                steps = i;
            }
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != GNRC_kCancelCode)
                throw;
            return false;
        }
        results->SetAtom("NumSteps", GNRC_Atom(nullptr));
        return true;
    }

    int steps = 0;
    int failAt = 0;

private:
    int* m_destroyed;
};

// Hands the callback on to a monitor of its own, as operations with a
// progress monitor do; refuses a callback when told to.
class MonitoredOperation : public StepOperation {
public:
    using StepOperation::StepOperation;
    void SetCancelCallback(GNRC_CancelCallback* callback, double interval) override
    {
        if (refuse && callback)
            throw std::runtime_error("monitor refused");
        GNRC_OperationCore::SetCancelCallback(callback, interval);
        monitorCallback = callback;
        ++calls;
    }

    GNRC_CancelCallback* monitorCallback = nullptr;
    int calls = 0;
    bool refuse = false;
};

} // namespace

TEST(GNRC_Operation, DefaultHandleHoldsTheNullOperation)
{
    GNRC_Operation op;
    ASSERT_NE(op.get(), nullptr);
    EXPECT_EQ(op.GetName(), "");
    EXPECT_EQ(op.GetDescription(), L"");
    EXPECT_EQ(op.GetCancelCallback(), nullptr);
    EXPECT_EQ(op->GetInterval(), 0.0);

    GNRC_AtomDict results;
    results.SetAtom("kept", GNRC_Atom("x"));
    EXPECT_TRUE(op.Execute(&results));
    std::list<std::string> names;
    results.GetNames(names);
    EXPECT_EQ(names, std::list<std::string>{"kept"});

    GNRC_Operation named(new GNRC_NullOperationCore("Trap", L"Cancel"));
    EXPECT_EQ(named.GetName(), "Trap");
    EXPECT_EQ(named.GetDescription(), L"Cancel");
    EXPECT_EQ(named->GetInterval(), 0.5);
    EXPECT_TRUE(named.Execute(nullptr));
}

TEST(GNRC_Operation, CopiesShareTheCoreAndTheLastDeletesIt)
{
    int destroyed = 0;
    {
        GNRC_Operation a(new StepOperation(&destroyed));
        GNRC_Operation b(a);
        GNRC_Operation c;
        c = b;
        EXPECT_EQ(c.get(), a.get());
        a = GNRC_Operation();
        b = a;
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(c.GetName(), "Steps");
    }
    EXPECT_EQ(destroyed, 1);

    GNRC_Operation null(static_cast<GNRC_OperationCore*>(nullptr));
    EXPECT_EQ(null.get(), nullptr);
    EXPECT_THROW(null.Execute(nullptr), GLIB_FatalException);
}

TEST(GNRC_Operation, RunsToCompletionOrStopsOnCancel)
{
    auto* core = new StepOperation;
    GNRC_Operation op(core);
    ScriptedCallback cb;
    GNRC_AtomDict results;
    {
        GNRC_CancelCallbackScope scope(op, &cb, 0.5);
        EXPECT_TRUE(op.Execute(&results));
    }
    EXPECT_EQ(core->steps, 10);
    EXPECT_TRUE(results.HasAtom("NumSteps"));
    EXPECT_FALSE(cb.IsCancelled());

    // Cancel answered at 0.4: the operation stops there and answers false;
    // CheckCancel re-reported 0.1 to 0.3 without moving the progress.
    GNRC_Operation again(core = new StepOperation);
    ScriptedCallback cancelling;
    cancelling.cancelAt = 0.4;
    {
        GNRC_CancelCallbackScope scope(again, &cancelling, 0.5);
        EXPECT_FALSE(again.Execute(&results));
    }
    EXPECT_EQ(core->steps, 3);
    EXPECT_TRUE(cancelling.IsCancelled());
    EXPECT_EQ(cancelling.reports, (std::vector<double>{0.1, 0.1, 0.2, 0.2, 0.3, 0.3, 0.4}));
}

TEST(GNRC_Operation, OtherFailuresPassThrough)
{
    auto* core = new StepOperation;
    core->failAt = 2;
    GNRC_Operation op(core);
    ScriptedCallback cb;
    GNRC_CancelCallbackScope scope(op, &cb, 0.5);
    EXPECT_THROW(op.Execute(nullptr), std::runtime_error);
}

TEST(GNRC_Operation, CheckCancelWithoutCallbackDoesNothing)
{
    StepOperation core;
    core.NotifyProgress(0.5);
    core.CheckCancel();

    // With a callback, a cancel registered since the last report is noticed.
    ScriptedCallback cb;
    core.SetCancelCallback(&cb, 0.0);
    core.NotifyProgress(0.5);
    cb.cancelAt = 0.5;
    EXPECT_THROW(core.CheckCancel(), GNRC_Exception);
    EXPECT_EQ(cb.reports, (std::vector<double>{0.5, 0.5}));
}

TEST(GNRC_CancelCallbackScope, AttachesForItsLifetimeThroughTheOverride)
{
    int destroyed = 0;
    auto* core = new MonitoredOperation(&destroyed);
    ScriptedCallback cb;
    {
        GNRC_Operation op(core);
        GNRC_CancelCallbackScope scope(op, &cb, 0.25);
        op = GNRC_Operation();
        // The scope's own copy keeps the core alive.
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(core->GetCancelCallback(), &cb);
        EXPECT_EQ(core->monitorCallback, &cb);
        EXPECT_EQ(core->GetInterval(), 0.25);
    }
    EXPECT_EQ(destroyed, 1);

    GNRC_Operation op(core = new MonitoredOperation);
    {
        GNRC_CancelCallbackScope scope(op, &cb, 0.25);
    }
    EXPECT_EQ(core->calls, 2);
    EXPECT_EQ(op.GetCancelCallback(), nullptr);
    EXPECT_EQ(core->monitorCallback, nullptr);
    EXPECT_EQ(core->GetInterval(), 0.0);
}

TEST(GNRC_CancelCallbackScope, ReleasesItsCopyWhenAttachingFails)
{
    int destroyed = 0;
    {
        auto* core = new MonitoredOperation(&destroyed);
        core->refuse = true;
        GNRC_Operation op(core);
        ScriptedCallback cb;
        EXPECT_THROW(GNRC_CancelCallbackScope(op, &cb, 0.5), std::runtime_error);
    }
    EXPECT_EQ(destroyed, 1);
}
