#pragma once
// Growing and shrinking the regions of a path set: every boundary from a
// given sub-path on is stroked (bevel joins, butt ends) and the bands are
// united with, or taken away from, the regions by the boolean operation.
//
// - widen_thinloops gives area back to regions that a union has reduced to
//   thin loops: one side of every boundary, distance a, united.
// - TENG_OffsetRegions offsets the regions outwards (a > 0, dilation) or
//   inwards (a < 0, erosion) by |a|.
// - TENG_RepairThinParts offsets out and back in by b, which closes gaps and
//   slits narrower than 2 b; on failure the path set is as before the call.
//
// A sub-path whose mark is not 0 (an open stretch) is stroked as a line (a
// band of width 2a) and skipped when a <= 0. The sub-paths before `start` are
// left alone. Process-wide state (the range list, the stroker's scratch):
// not reentrant.

#include <cstdint>

#include "TENG/geometry/TENG_ScratchPathSets.h"

class TENG_PathSet;

// 1 done, 0 failed (P then holds only its sub-paths before start).
int widen_thinloops(TENG_PathSet& p, int32_t start, double a, TENG_PathSet& scratch);
// 1 done, 0 failed (P untouched when a stroke's union failed, cut back to
// start when the last union failed).
int TENG_OffsetRegions(TENG_PathSet& p, int32_t start, double a, TENG_ScratchPathSets& w);
// 1 done, 0 failed (P as before the call).
int TENG_RepairThinParts(TENG_PathSet& p, int32_t start, double b, TENG_ScratchPathSets& w);

// Cuts a path set back to its first `start` sub-paths (tables and counts).
void TENG_CutPathSet(TENG_PathSet& p, int32_t start);
