#include "GLOB/progress/GLOB_ProcessClock.h"

#include <chrono>

namespace {

uint32_t SteadyMilliseconds()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return static_cast<uint32_t>(elapsed.count());
}

GLOB_ClockFunction& CurrentClock()
{
    static GLOB_ClockFunction clock = &SteadyMilliseconds;
    return clock;
}

}  // namespace

uint32_t GLOB_GetProcessMilliseconds()
{
    return CurrentClock()();
}

GLOB_ClockFunction GLOB_SetProcessClock(GLOB_ClockFunction clock)
{
    GLOB_ClockFunction previous = CurrentClock();
    CurrentClock() = clock ? clock : &SteadyMilliseconds;
    return previous;
}
