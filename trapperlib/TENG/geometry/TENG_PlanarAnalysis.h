#pragma once
// The engine's one boolean operation on regions. simplify_path makes the
// arrangement of a path set planar (every crossing and shared stretch found,
// every sub-path cut into arcs between crossing points), gives every arc the
// winding numbers of the regions on its two sides, and writes into a second
// path set the closed contours that the caller's rules select: the union of
// all sub-paths, the part of group 1 outside group 2, the intersection of the
// two groups, or a clean copy of a self-intersecting outline.
//
// The analysed path set keeps its analysis tables (arcs, nodes, windings)
// after the call for callers that read them. A failing call is tried once
// more with pardlim twenty times finer; a time budget that ran out stops all
// retries. On failure the output set keeps the counts it had on entry (except
// after a time-out, which may leave a partial result).
//
// Process-wide state (the retry flag and the saved tolerance): not reentrant.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

// Extraction rule codes of one group: inside where the winding is non-zero,
// odd, zero, even.
inline constexpr int32_t TENG_kRuleNonZero = 1;
inline constexpr int32_t TENG_kRuleEvenOdd = 2;
inline constexpr int32_t TENG_kRuleOutsideNonZero = 3;
inline constexpr int32_t TENG_kRuleOutsideEvenOdd = 4;

// ps: the analysed set, sub-paths 0 .. groupSplit - 1 group 1, the rest
// group 2. flag1 / flag2: 1 when that group is to be intersected within
// itself, 0 when not; both -1 (without ranges): each group is already planar
// by itself. rule1 applies to group 1, rule2 to group 2 (with groupSplit 0
// only rule2 counts); option: closed contours only (every caller passes 1).
// ranges: (first, last) sub-path pairs ended by -1 that are already planar
// among themselves, or null. Appends the contours to out; 1 on success, 0 on
// failure.
int simplify_path(TENG_PathSet& ps, TENG_PathSet& out, int32_t flag1, int32_t flag2, int32_t rule1, int32_t rule2,
                  int32_t option, const int32_t* ranges);

// Stages 1 to 4 (crossings, crossing processing, arcs and nodes, windings).
int TENG_AnalyzeArrangement(TENG_PathSet& ps, int32_t flag1, int32_t flag2, const int32_t* ranges);
// Crossing ends, their clean-up, side pairs, then arcs and nodes. 0 when the
// side pairs could not be merged.
int TENG_ProcessCrossings(TENG_PathSet& ps, double pardlim, double zero, double snapDistance,
                          double overlapDistance);
// Every arc unknown again and every node finished, so that a new winding walk
// assigns each arc by rays alone.
void TENG_ResetArcStates(TENG_PathSet& ps);

// The process-wide state of the analysis, with the reset hook that tests and
// an exception leaving the analysis use.
struct TENG_PlanarAnalysisState {
    int32_t retrying = 0;        // 1 during the global retry
    double savedPardlim = 0.0;   // pardlim of the analysed set before it
    static TENG_PlanarAnalysisState& Instance();
    static void Reset();
};
