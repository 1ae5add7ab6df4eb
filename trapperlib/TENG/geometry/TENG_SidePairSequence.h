#pragma once
// Side pairs against crossings, and their order along sub-paths: proper
// crossings (and touches) that fall on shared stretches are settled, every
// group gets one representative record carrying the combined weight of the
// outlines along its stretch (group-1 sub-paths count 65536, group-2 ones 1,
// as arc weights do), and the records of each sub-path are put in order with
// their overlaps removed, so that every record starts strictly after the one
// before it ends.
//
// The side-pair record's `count` field first counts crossings, then flags the
// records of a group other than its representative (1; the representative 0).

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

// dropped: the number of crossings dropped (cldl -2).
void TENG_ApplyCrossingsToPairs(TENG_PathSet& ps, double pardlim, double overlapDistance, int32_t& dropped);
// Orders side pairs per sub-path and removes their overlaps.
void TENG_SequenceSidePairs(TENG_PathSet& ps, double pardlim, double zeroTolerance);
// By the start segment (seg1), then the position within it; ties by index.
int TENG_CompareSidePairStarts(int32_t a, int32_t b, const TENG_GVec& sidePairs);
