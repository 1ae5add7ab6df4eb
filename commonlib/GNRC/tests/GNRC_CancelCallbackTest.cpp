#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Exception.h"

namespace {

// Records every report and answers from a script (false once it runs out).
class ScriptedCallback : public GNRC_CancelCallback {
public:
    bool ReportProgress(double fraction) override
    {
        reports.push_back(fraction);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<double> reports;
    std::deque<bool> answers;
};

} // namespace

TEST(GNRC_CancelCallback, ProgressNeverMovesBackwards)
{
    ScriptedCallback cb;
    EXPECT_FALSE(cb.SetProgress(0.3));
    EXPECT_FALSE(cb.SetProgress(0.1));
    EXPECT_FALSE(cb.SetProgress(0.5));
    EXPECT_EQ(cb.reports, (std::vector<double>{0.3, 0.3, 0.5}));
    EXPECT_EQ(cb.GetProgress(), 0.5);

    // The plain store neither reports nor keeps the larger value.
    cb.SetProgressValue(0.2);
    EXPECT_EQ(cb.GetProgress(), 0.2);
    EXPECT_EQ(cb.reports.size(), 3u);
}

TEST(GNRC_CancelCallback, FirstCancelAnswerThrowsOnceThenReportsTrue)
{
    ScriptedCallback cb;
    cb.answers = {false, true, false};
    EXPECT_FALSE(cb.SetProgress(0.1));
    try {
        cb.SetProgress(0.2);
        FAIL() << "no cancel exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), GNRC_kCancelCode);
        EXPECT_EQ(e.GetCode(), 1206003);
        EXPECT_EQ(e.GetMessage(), L"Cancel requested");
    }
    EXPECT_TRUE(cb.IsCancelled());
    // Still reported, no second exception, even though the answer is now false.
    EXPECT_TRUE(cb.SetProgress(0.4));
    EXPECT_EQ(cb.reports, (std::vector<double>{0.1, 0.2, 0.4}));
    EXPECT_TRUE(cb.IsCancelled());
}

TEST(GNRC_CancelCallback, CancelSetDirectlyIsReportedWithoutException)
{
    ScriptedCallback cb;
    cb.SetCancelled(true);
    EXPECT_TRUE(cb.reports.empty());
    EXPECT_TRUE(cb.SetProgress(0.7));
    EXPECT_EQ(cb.reports, (std::vector<double>{0.7}));

    cb.SetCancelled(false);
    EXPECT_FALSE(cb.SetProgress(0.8));
}

TEST(GNRC_CancelCallback, ResetRearmsTheCancel)
{
    ScriptedCallback cb;
    cb.answers = {true};
    EXPECT_THROW(cb.SetProgress(0.6), GNRC_Exception);
    cb.Reset();
    EXPECT_FALSE(cb.IsCancelled());
    EXPECT_EQ(cb.GetProgress(), 0.0);

    cb.answers = {false, true};
    EXPECT_FALSE(cb.SetProgress(0.1));
    EXPECT_THROW(cb.SetProgress(0.2), GNRC_Exception);
    EXPECT_EQ(cb.reports, (std::vector<double>{0.6, 0.1, 0.2}));
}
