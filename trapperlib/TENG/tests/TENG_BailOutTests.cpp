// Bitmap bail-out limits on an injected process clock: classification by
// pixel area and segment counts, the decaying time budget, the one-time
// slow-bitmap warning and the report of ignored bitmaps; the engine clock
// across the 32-bit wrap.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/progress/GLOB_ProcessClock.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_EngineClock.h"
#include "testsupport/VX_LogCapture.h"

namespace {

uint32_t g_BailOutNow = 0;

uint32_t BailOutTestClock()
{
    return g_BailOutNow;
}

// Installs the test clock at a start value for as long as it lives.
class BailOutClock {
public:
    explicit BailOutClock(uint32_t start) : m_Previous(GLOB_SetProcessClock(&BailOutTestClock))
    {
        g_BailOutNow = start;
        TENG_ResetEngineClockForTests();
    }
    ~BailOutClock()
    {
        GLOB_SetProcessClock(m_Previous);
        TENG_ResetEngineClockForTests();
    }
    void Advance(uint32_t ms) { g_BailOutNow += ms; }

private:
    GLOB_ClockFunction m_Previous;
};

// A traced bitmap: pixel steps in points, pixels, segments and loops.
struct BailOutBitmap {
    const char* name;
    int32_t mode;
    double pixelStep;
    int32_t width, height, segments, loops;
    bool bailsOut;
};

TENG_BailOutState BailOutStateFor(const BailOutBitmap& b)
{
    TENG_BailOutState s;
    s.Init();
    s.trapMode = b.mode;
    s.pixelWidth = s.pixelHeight = b.pixelStep;
    s.imageWidth = b.width;
    s.imageHeight = b.height;
    s.segmentCount = b.segments;
    s.loopCount = b.loops;
    return s;
}

TEST(TENG_BailOutTest, ClassifiesByPixelAreaAndSegments)
{
    BailOutClock clock(1000);
    const double ppi600 = 72.0 / 600.0, ppi300 = 72.0 / 300.0, ppi50 = 72.0 / 50.0;
    const BailOutBitmap cases[] = {
        // 9000 segments in 1000 loops over 100 x 100 pixels: 10000 < 20 x 9000.
        {"fine noisy, 600 ppi", 1, ppi600, 100, 100, 9000, 1000, true},
        {"same at 300 ppi (medium)", 1, ppi300, 100, 100, 9000, 1000, false},
        {"same in mode 0", 0, ppi600, 100, 100, 9000, 1000, false},
        {"fine, few loops", 1, ppi600, 100, 100, 9000, 800, false},
        {"fine, pixels enough", 1, ppi600, 1000, 1000, 9000, 1000, false},
        {"fine, 200000 segments", 1, ppi600, 10, 10, 200000, 1, false},
        {"fine, 200001 segments", 1, ppi600, 10, 10, 200001, 1, true},
        {"medium, 200001 segments", 1, ppi300, 10, 10, 200001, 1, true},
        {"coarse, 200001 segments", 1, ppi50, 10, 10, 200001, 1, false},
    };
    for (const BailOutBitmap& b : cases) {
        SCOPED_TRACE(b.name);
        TENG_BailOutState s = BailOutStateFor(b);
        EXPECT_EQ(s.Start(), b.bailsOut);
        EXPECT_EQ(s.enabled, b.bailsOut ? 0 : 1);
        EXPECT_EQ(s.complexCount, 0);  // the input counts a bail-out
    }
}

TEST(TENG_BailOutTest, RunningTotalOfNoisyBitmapsIsCapped)
{
    BailOutClock clock(0);
    TENG_BailOutState s = BailOutStateFor({"", 1, 72.0 / 600.0, 2000, 2000, 150000, 20000, false});
    EXPECT_FALSE(s.Start());
    s.Stop();
    EXPECT_FALSE(s.Start());  // 300000
    s.Stop();
    EXPECT_EQ(s.runningTotal, 300000);
    EXPECT_TRUE(s.Start());  // 450000 > 400000
    EXPECT_EQ(s.runningTotal, 300000);
}

TEST(TENG_BailOutTest, BudgetDecaysWithBitmapTime)
{
    BailOutClock clock(5000);
    TENG_BailOutState s = BailOutStateFor({"", 1, 72.0 / 300.0, 10, 10, 10, 1, false});
    EXPECT_FALSE(s.Start());
    EXPECT_EQ(s.hardDeadlineOn, 1);
    EXPECT_EQ(s.hardDeadline, 5000 + 45000);
    EXPECT_EQ(s.softDeadline, 5000 + 60000);
    clock.Advance(300000);
    s.Stop();
    EXPECT_DOUBLE_EQ(s.bitmapSeconds, 300.0);
    // 45 x e^(-300 / (200 ln 2)) = 5.1687 s (worked out outside the code).
    EXPECT_FALSE(s.Start());
    EXPECT_EQ(s.hardDeadline, 305000 + 5168);
}

TEST(TENG_BailOutTest, HardDeadlineAbortsAndSoftWarningComesOnce)
{
    BailOutClock clock(0);
    VX_LogCapture log;
    TENG_BailOutState s = BailOutStateFor({"", 1, 72.0 / 300.0, 10, 10, 10, 1, false});
    s.bitmapSeconds = 1000.0;  // budget 45 x e^(-1000 / 138.63) = 0.033 s
    EXPECT_FALSE(s.Start());
    clock.Advance(33);
    EXPECT_FALSE(s.PollDeadlines());
    clock.Advance(61000);
    EXPECT_TRUE(s.PollDeadlines());
    EXPECT_EQ(s.aborted, 1);
    EXPECT_EQ(s.complexCount, 1);
    EXPECT_FALSE(s.PollDeadlines());  // counted once
    s.Stop();
    // The next bitmap in mode 0 is slow as well: no second warning.
    s.trapMode = TENG_BailOutState::kTrapAll;
    EXPECT_FALSE(s.Start());
    EXPECT_EQ(s.aborted, 0);
    clock.Advance(120000);
    EXPECT_FALSE(s.PollDeadlines());
    s.Stop();
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_NE(log.Texts()[0].find("1227003"), std::string::npos) << log.Texts()[0];
    EXPECT_EQ(s.complexCount, 1);
}

TEST(TENG_BailOutTest, ModeZeroNeverAbortsOnTime)
{
    BailOutClock clock(0);
    VX_LogCapture log;
    TENG_BailOutState s = BailOutStateFor({"", 0, 72.0 / 600.0, 10, 10, 900000, 90000, false});
    EXPECT_FALSE(s.Start());
    clock.Advance(59999);
    EXPECT_FALSE(s.PollDeadlines());
    EXPECT_EQ(log.Size(), 0u);
    clock.Advance(10000000);
    EXPECT_FALSE(s.PollDeadlines());
    EXPECT_EQ(log.Size(), 1u);  // only the warning
    EXPECT_EQ(s.complexCount, 0);
}

TEST(TENG_BailOutTest, BailOutLeavesNoDeadlineOfAnEarlierBitmap)
{
    BailOutClock clock(0);
    TENG_BailOutState s = BailOutStateFor({"", 1, 72.0 / 300.0, 10, 10, 10, 1, false});
    EXPECT_FALSE(s.Start());
    s.Stop();
    s.segmentCount = 300000;
    EXPECT_TRUE(s.Start());
    clock.Advance(1000000);
    EXPECT_FALSE(s.PollDeadlines());
    EXPECT_EQ(s.complexCount, 0);
}

TEST(TENG_BailOutTest, ReportCarriesTheCountOrNothing)
{
    VX_LogCapture log;
    TENG_BailOutState s;
    s.Init();
    TENG_ReportBailOuts(s);
    EXPECT_EQ(log.Size(), 0u);
    s.complexCount = 3;
    TENG_ReportBailOuts(s);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].file, "TENG_BmpBailOut");
    EXPECT_EQ(log.Texts()[0], "( code = 1227004; param[0] = '3' )");
}

TEST(TENG_BailOutTest, DeadlinesHoldAcrossTheClockWrap)
{
    BailOutClock clock(0xFFFFF000u);  // 4096 ms before the 32-bit wrap
    TENG_BailOutState s = BailOutStateFor({"", 1, 72.0 / 300.0, 10, 10, 10, 1, false});
    EXPECT_FALSE(s.Start());
    EXPECT_EQ(s.hardDeadline, int64_t{0xFFFFF000u} + 45000);
    clock.Advance(44000);  // wrapped
    EXPECT_FALSE(s.PollDeadlines());
    EXPECT_EQ(TENG_EngineMilliseconds(), int64_t{0xFFFFF000u} + 44000);
    clock.Advance(2000);
    EXPECT_TRUE(s.PollDeadlines());
    s.Stop();
    EXPECT_DOUBLE_EQ(s.bitmapSeconds, 46.0);
}

} // namespace
