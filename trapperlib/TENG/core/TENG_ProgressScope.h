#pragma once
// TENG_ProgressScope: every long engine call (building a display list,
// trapping, writing traps, editing) opens one for its duration. It stores the
// caller's cancel callback as the engine's process-wide callback and clears it
// again when the scope ends, also when an exception leaves it, so that no
// callback outlives the call that lent it.
//
// TENG_PollCancel lets the engine's loops learn of a cancel without moving
// the progress bar: it reports to the callback the fraction it already holds,
// which is where the callback raises its cancel exception (1206003).
// Without a stored callback both functions do nothing.
//
// Process-wide state, not reentrant: one long engine call at a time.

#include <cstdint>

class GNRC_CancelCallback;

class TENG_ProgressScope
{
public:
    explicit TENG_ProgressScope(GNRC_CancelCallback* callback);
    ~TENG_ProgressScope();
    TENG_ProgressScope(const TENG_ProgressScope&) = delete;
    TENG_ProgressScope& operator=(const TENG_ProgressScope&) = delete;
};

// The callback of the engine call in progress, or null.
GNRC_CancelCallback* TENG_GetCancelCallback();

// Reports the callback's own last progress again (may throw its cancel).
void TENG_PollCancel();

// Reports a progress fraction to the stored callback (may throw its cancel).
void TENG_ReportProgress(double fraction);

// Work items of a display list's build are done: told to a callback that
// counts them (TENG_WorkCounter), a cancel poll for any other.
void TENG_ReportItemsDone(uint64_t items);

// TENG_PollCancel on every 100th work item (item 0, 100, 200, ...), for the
// engine's long loops.
inline void TENG_PollCancelEvery100(long long item)
{
    if (item % 100 == 0)
        TENG_PollCancel();
}
