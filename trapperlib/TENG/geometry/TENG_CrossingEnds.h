#pragma once
// Crossings seen along one sub-path: the order of crossing ends (and side-pair
// ends) along their sub-paths, reading one side of a crossing, whether a
// position lies on a stretch of a sub-path, moving one side of a crossing
// along its sub-path, and turning the overlaps of a run of ends into side
// pairs (extract_pairs) linked sub-path by sub-path.
//
// A run is a sorted stretch of TENG_CrossingEnd records on one sub-path; an
// end names which side of its crossing lies on that sub-path (1 or 2).
// Crossings are dropped by cldl -2 and marked as turned into side pairs by
// cldl -3; nothing is removed from the table.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

// Order along sub-paths: this side's sub-path, segment, segment fraction;
// ties by crossing index, then side, so that sorting is deterministic.
int TENG_CompareCrossingEnds(const TENG_CrossingEnd& a, const TENG_CrossingEnd& b, const TENG_GVec& crossings);
// The same where an end may name a side pair (ref < 0: ~index); its place is
// the pair record's position 1 (end 1) or position 2 (end 2).
int TENG_CompareCrossingAndPairEnds(const TENG_CrossingEnd& a, const TENG_CrossingEnd& b, const TENG_GVec& crossings,
                                    const TENG_GVec& sidePairs);
// Sorts count ends from first on with TENG_CompareCrossingEnds.
void TENG_SortCrossingEnds(TENG_CrossingEnd* ends, int32_t count, const TENG_GVec& crossings);
// The same with TENG_CompareCrossingAndPairEnds.
void TENG_SortCrossingAndPairEnds(TENG_CrossingEnd* ends, int32_t count, const TENG_GVec& crossings,
                                  const TENG_GVec& sidePairs);
// One side (1 or 2) of a crossing.
void TENG_CrossingSide(const TENG_Crossing& c, int side, TENG_PathPosition& pos, TENG_Point& point);
// 1 when p lies on the forward stretch from s to e of the sub-path, or within
// x before s (endCode 1) or after e (endCode 2); else 0.
int TENG_PositionInStretch(const TENG_PathPosition& p, const TENG_PathPosition& s, const TENG_PathPosition& e,
                           const TENG_SubPath& sp, const TENG_PathGeometry& g, double x, int& endCode);
// Moves the target's position on side to the source's position walked by
// distance along that side's sub-path, and recomputes the target's point
// there. 0 (nothing changed) when the walk leaves the loop.
int TENG_ShiftCrossingSide(const TENG_PathGeometry& g, double pardlim, int side, TENG_Crossing& target,
                           const TENG_Crossing& source, double distance);
// Turns every overlap whose start lies in the run (end 1) into two side-pair
// records; pairs is the number made. A start whose partner is dropped or not
// an overlap end logs "Error in extract_pairs. OTHER SIDE NOT AS EXPECTED" at
// FATAL (GLIB_FatalException).
void extract_pairs(TENG_PathSet& ps, const TENG_CrossingEnd* run, int32_t count, int32_t& pairs);
// Rebuilds pairLinks from sidePairs and the pairCount / firstPairLink of every
// sub-path; returns the number of sub-paths with side pairs (also in count).
int32_t TENG_LinkSidePairs(TENG_PathSet& ps, int32_t& count);
