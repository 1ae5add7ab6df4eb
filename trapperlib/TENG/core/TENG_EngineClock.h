#pragma once
// TENG_EngineClock: the engine's deadlines in 64-bit milliseconds over the
// process clock (GLOB_GetProcessMilliseconds), which counts in 32 bits and
// wraps after about 49 days. Each reading adds the signed 32-bit difference
// to the last one, so the engine's time goes on past the wrap; readings must
// come less than about 24 days apart, which every page set-up guarantees.
// A test that installs a clock of its own calls TENG_ResetEngineClockForTests
// so that the next reading starts from that clock's value.
//
// Process-wide state, not reentrant (the engine runs on one thread).

#include <cstdint>

// Milliseconds of the process clock, extended to 64 bits.
int64_t TENG_EngineMilliseconds();

// Forgets the last reading: the next reading is the clock's own value.
void TENG_ResetEngineClockForTests();
