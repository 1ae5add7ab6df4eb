// The engine's lifetime: one current context, the progress scope that lends
// the caller's cancel callback to the engine for one call, cancel polls, and
// the codes 1227001 and 1227005.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_PublicInterface.h"

namespace {

// Records every report; answers cancel from the report given by cancelAt on.
class LifetimeCallback : public GNRC_CancelCallback {
public:
    explicit LifetimeCallback(int cancelAt = -1) : m_CancelAt(cancelAt) {}
    bool ReportProgress(double fraction) override
    {
        reports.push_back(fraction);
        return m_CancelAt >= 0 && static_cast<int>(reports.size()) > m_CancelAt;
    }
    std::vector<double> reports;

private:
    int m_CancelAt;
};

class TENG_LifetimeTest : public ::testing::Test {
protected:
    void TearDown() override { TENG_EngineGlobals::ResetForTests(); }

    TENG_EngineContext* Create(GNRC_CancelCallback* callback = nullptr)
    {
        const double box[4] = {0.0, 0.0, 612.0, 792.0};
        return TENG_CreateDisplayList(box, m_Parameters, nullptr, callback);
    }

    static int CodeOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const GLIB_Exception& e) {
            return e.GetCode();
        }
        return 0;
    }

    TENG_EngineParameters m_Parameters;
};

TEST_F(TENG_LifetimeTest, OneContextAtATime)
{
    m_Parameters.samplingResolution = 150.0;
    TENG_EngineContext* first = Create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TENG_GetCurrentContext(), first);
    EXPECT_EQ(first->parameters.samplingResolution, 150.0);
    EXPECT_EQ(first->pageBox[0], -1.0);
    EXPECT_EQ(first->pageBox[3], 793.0);

    try {
        Create();
        FAIL() << "second display list accepted";
    } catch (const TENG_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227005);
        EXPECT_EQ(e.GetMessage(), L"An initialized display list already exists.");
    }
    EXPECT_EQ(TENG_GetCurrentContext(), first);

    TENG_DestroyDisplayList(nullptr);
    EXPECT_EQ(TENG_GetCurrentContext(), first);
    TENG_DestroyDisplayList(first);
    EXPECT_EQ(TENG_GetCurrentContext(), nullptr);
    // No longer current: refused, and nothing is freed twice (ASan).
    EXPECT_EQ(CodeOf([&] { TENG_DestroyDisplayList(first); }), 1227001);

    TENG_EngineContext* second = Create();
    TENG_EngineContext stranger;
    EXPECT_EQ(CodeOf([&] { TENG_DestroyDisplayList(&stranger); }), 1227001);
    EXPECT_EQ(TENG_GetCurrentContext(), second);
}

TEST_F(TENG_LifetimeTest, CancelAtTheFirstPollLeavesNoContextNoCallback)
{
    LifetimeCallback callback(0);
    EXPECT_EQ(CodeOf([&] { Create(&callback); }), GNRC_kCancelCode);
    EXPECT_EQ(TENG_GetCurrentContext(), nullptr);
    EXPECT_EQ(TENG_GetCancelCallback(), nullptr);
    EXPECT_EQ(callback.reports.size(), 1u);
}

TEST_F(TENG_LifetimeTest, ProgressScopeLendsTheCallbackForOneCall)
{
    LifetimeCallback callback;
    callback.SetProgressValue(0.4);
    try {
        TENG_ProgressScope scope(&callback);
        EXPECT_EQ(TENG_GetCancelCallback(), &callback);
        TENG_PollCancel();  // the held fraction again, bar not moved
        TENG_ReportProgress(0.6);
        for (long long item = 0; item < 250; ++item)
            TENG_PollCancelEvery100(item);  // items 0, 100, 200
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TENG_GetCancelCallback(), nullptr);
    EXPECT_EQ(callback.reports, (std::vector<double>{0.4, 0.6, 0.6, 0.6, 0.6}));
    // Without a callback the polls do nothing.
    TENG_PollCancel();
    TENG_ReportProgress(0.9);
    EXPECT_EQ(callback.reports.size(), 5u);
}

} // namespace
