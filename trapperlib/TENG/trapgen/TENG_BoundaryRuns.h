#pragma once
// Boundary runs: the walk that cuts a sub-path's ring of parts into runs of
// consecutive visible parts between the same two regions. A run is
// (sub-path, first part, end part), end being the first part not in the run,
// or the first part again when the run closes the ring.
//
// The walk is written over a plain view of one ring, so that the object
// walk (which hands every run on as a trap candidate) and the collection of
// one boundary's runs share it, each with its own region comparisons.
// Malformed rings (successors that never return) are walked at most
// partCount steps per search.

#include <cstdint>

#include "TENG/core/TENG_GVec.h"

// One part of a ring as the walk sees it.
struct TENG_RunPart {
    int32_t first = 0;      // region on the right of the part's arc
    int32_t second = 0;     // region on its left
    int32_t hidden = 0;     // > 0: covered, not a visible boundary
    int32_t exclusion = 0;  // != 0: no trappable boundary
    int32_t next = -1;      // successor; negative: the ring's first part
};

// One record of a run table.
struct TENG_BoundaryRun {
    int32_t subPath;
    int32_t firstPart;
    int32_t endPart;
};

// A run table: initial step 20, doubling.
void TENG_InitRunTable(TENG_GVec& table);

// The ring of one sub-path: parts indexed by part index, firstPart the
// ring's first part, partCount bounding every walk.
struct TENG_RingView {
    const TENG_RunPart* parts = nullptr;
    int32_t partCount = 0;
    int32_t firstPart = 0;
    int32_t subPath = 0;
};

// Region comparisons of one walk.
struct TENG_RunRules {
    // Whether part u continues v at the search for a run's start.
    bool (*startSame)(const TENG_RunPart& u, const TENG_RunPart& v, const void* data) = nullptr;
    // Whether part next extends the run begun by part current.
    bool (*extend)(const TENG_RunPart& current, const TENG_RunPart& next, const void* data) = nullptr;
    // Whether a run begun by part current is recorded.
    bool (*accept)(const TENG_RunPart& current, const void* data) = nullptr;
    const void* data = nullptr;
};

// Appends every run of the ring that the rules accept to table.
void TENG_WalkRingRuns(const TENG_RingView& ring, const TENG_RunRules& rules, TENG_GVec& table);

// The object walk's rules: regions compared by ID, every run recorded.
TENG_RunRules TENG_OutlineRunRules();
