#pragma once
// The process clock: a steady count of milliseconds since the process started.
// Progress reporting reads it to space its reports; tests install a clock of
// their own to control time.

#include <cstdint>

using GLOB_ClockFunction = uint32_t (*)();

// Milliseconds of the current clock.
uint32_t GLOB_GetProcessMilliseconds();

// Installs a clock (null: the steady system clock again); returns the
// previous one.
GLOB_ClockFunction GLOB_SetProcessClock(GLOB_ClockFunction clock);
