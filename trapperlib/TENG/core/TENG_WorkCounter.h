#pragma once
// TENG_WorkCounter: a progress callback that also counts the engine's work
// while a display list is built: one item for every element of the page
// taken in, and for a string of a text object one per byte it shows, as
// each string goes in. A caller whose own measure runs
// ahead of the engine (a content stream is read in large blocks, and a text
// object whole before its first string goes in) implements it beside
// GNRC_CancelCallback and turns the items into progress of its own.

#include <cstdint>

class TENG_WorkCounter {
public:
    virtual ~TENG_WorkCounter() = default;
    // More items done. Reports progress, so it may throw the cancel
    // exception (1206003).
    virtual void ItemsDone(uint64_t items) = 0;
};
