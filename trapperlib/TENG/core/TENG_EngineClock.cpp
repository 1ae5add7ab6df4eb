#include "TENG/core/TENG_EngineClock.h"

#include "GLOB/progress/GLOB_ProcessClock.h"

namespace {

struct EngineClockState {
    bool started = false;
    uint32_t last = 0;
    int64_t now = 0;
};

EngineClockState& EngineClock()
{
    static EngineClockState state;
    return state;
}

} // namespace

int64_t TENG_EngineMilliseconds()
{
    EngineClockState& s = EngineClock();
    const uint32_t reading = GLOB_GetProcessMilliseconds();
    if (!s.started) {
        s.started = true;
        s.now = reading;
    } else {
        // The wrapping difference read as signed: forward across the wrap,
        // and a clock that steps back (a test's) steps back here as well.
        s.now += static_cast<int32_t>(reading - s.last);
    }
    s.last = reading;
    return s.now;
}

void TENG_ResetEngineClockForTests()
{
    EngineClock() = EngineClockState{};
}
