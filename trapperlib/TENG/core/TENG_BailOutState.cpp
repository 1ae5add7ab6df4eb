#include "TENG/core/TENG_BailOutState.h"

#include <cmath>
#include <string>

#include "GLIB/GLIB_LogUserMessage.h"
#include "TENG/core/TENG_EngineClock.h"

namespace {

constexpr const char* kBailOutSource = "TENG_BmpBailOut";
constexpr int kSlowBitmapCode = 1227003;
constexpr int kBitmapsIgnoredCode = 1227004;

int64_t BailOutSecondsToTicks(double seconds)
{
    return static_cast<int64_t>(seconds * 1000.0);
}

} // namespace

void TENG_BailOutState::Init()
{
    *this = TENG_BailOutState{};
}

double TENG_BailOutState::BudgetSeconds() const
{
    return kBaseBudgetSeconds * std::exp(-bitmapSeconds / kBudgetTimeConstant);
}

bool TENG_BailOutState::Start()
{
    const int64_t now = TENG_EngineMilliseconds();
    enabled = 1;
    aborted = 0;
    start = now;
    if (trapMode == kTrapAll) {
        if (softDeadlineOn)
            softDeadline = now + BailOutSecondsToTicks(kWarningDelaySeconds);
        hardDeadlineOn = 0;
        return false;
    }

    const double area = pixelWidth * pixelHeight;
    const int32_t n = segmentCount;
    bool bail = false;
    if (area > kCoarsePixelArea) {
        // Coarse: no count limit.
    } else if (area > kFinePixelArea) {
        bail = n > kMediumSegmentLimit;
    } else if (n > kFineSegmentLimit) {
        bail = true;
    } else if (n > kNoisySegments && static_cast<double>(loopCount) * kLoopsFactor > n) {
        // Many small loops: noise unless the image has pixels enough for them.
        const double pixels = static_cast<double>(imageWidth) * static_cast<double>(imageHeight);
        if (pixels < kPixelsPerSegment * n)
            bail = true;
        else if (static_cast<int64_t>(runningTotal) + n > kRunningTotalLimit)
            bail = true;
        else
            runningTotal += n;
    }
    if (bail) {
        // The outline is not processed and Stop will not come: a deadline
        // left on from an earlier bitmap must not fire on later objects.
        enabled = 0;
        hardDeadlineOn = 0;
        return true;
    }

    if (softDeadlineOn)
        softDeadline = now + BailOutSecondsToTicks(kWarningDelaySeconds);
    hardDeadlineOn = 1;
    hardDeadline = now + BailOutSecondsToTicks(BudgetSeconds());
    return false;
}

void TENG_BailOutState::Stop()
{
    if (!enabled)
        return;
    enabled = 0;
    bitmapSeconds += static_cast<double>(TENG_EngineMilliseconds() - start) * 0.001;
}

bool TENG_BailOutState::PollDeadlines()
{
    if (!enabled || (!softDeadlineOn && !hardDeadlineOn))
        return false;
    const int64_t now = TENG_EngineMilliseconds();
    if (softDeadlineOn && now > softDeadline) {
        softDeadlineOn = 0;
        GLIB_LogUserMessage(kBailOutSource, __LINE__, GLIB_USER_WARNING, kSlowBitmapCode);
    }
    if (hardDeadlineOn && now > hardDeadline) {
        hardDeadlineOn = 0;
        aborted = 1;
        ++complexCount;
        return true;
    }
    return false;
}

void TENG_ReportBailOuts(const TENG_BailOutState& state)
{
    if (state.complexCount <= 0)
        return;
    GLIB_WStringArray parameters;
    parameters.push_back(std::to_wstring(state.complexCount));
    GLIB_LogUserMessage(kBailOutSource, __LINE__, GLIB_USER_WARNING, kBitmapsIgnoredCode, parameters);
}
