#pragma once
// Ordering the crossings of one insertion before the region update walks the
// spaths from crossing to crossing: the order table of sort keys and its
// comparison, the clean-up of touching pairs (two outlines that meet without
// crossing) with the nudging of their points, the marking of close crossings
// along a spath, and the ring-order fix (ordnung_muss_sein_zwei) that makes
// the positions along each spath rise as its ring is walked, with at most one
// wrap-around.
//
// The crossings are the context's `crossings` (TENG_Crossing: type in dir,
// partner, crossing record index in cldl: -1 until made, below -1 skipped,
// -98765 a partner whose type the clean-up already rewrote). The order keys
// are TENG_CrossingEnd records in `crossingEnds`: ref the crossing, work[0]
// and work[1] the two close flags, end the side (1 orders by spath A and the
// position on A, 2 by spath B and the position on B).
//
// Ties between keys at the same place break by crossing index, then side, so
// that a page always gives the same order.

#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;

// Crossing record index that marks a partner rewritten by the clean-up.
inline constexpr int32_t TENG_kRewrittenPartner = -98765;

// Side bits of the cleaned-up touching types (14, 6, 2, 10).
inline constexpr int32_t TENG_kSide1Bit = 4;
inline constexpr int32_t TENG_kSide2Bit = 8;

// < 0, 0, > 0: by the spath of the key's side, its segment, then the
// segment fraction (piece - 1 + t) / pieces.
int TENG_CompareCrossingKeys(const TENG_Crossing* table, const TENG_CrossingEnd& a, const TENG_CrossingEnd& b);

// Sorts n keys (ties by crossing index, then side).
void TENG_SortCrossingKeys(const TENG_GVec& crossings, TENG_CrossingEnd* keys, int32_t n);

// Fills the order table with keys of the first count crossings whose record
// index is at least -1 and sorts it. Key mode 1: side 1 only; 2: side 2 too
// for a crossing of a spath with itself; 3: both sides. pairCount: the
// touching crossings (type magnitude above 1), halved.
void TENG_BuildCrossingOrder(TENG_GVec& crossings, int32_t count, TENG_GVec& order, int keyMode,
                             int32_t& pairCount);

// Rewrites the touching pairs ((2, -2) to (14, 2), (-2, 2) to (6, 10)) and
// brings each pair together along its spaths. 1 when the pairs are in order;
// 0 (order table emptied) when the caller must retry with a smaller
// tolerance.
int TENG_CleanTouchingPairs(TENG_EngineContext& context);

// Keys of one spath (all on one side): moves crossing points by at most the
// tolerance until every entering crossing is followed by its partner. 1 done,
// 0 when that needs a longer move or more passes than min(n / 2, 100).
int TENG_NestTouchingCluster(TENG_EngineContext& context, TENG_CrossingEnd* keys, int32_t n, double tolerance);

// The spaths whose outline a walk along one spath is inside. Entering appends
// the spath and raises counter1 (counterFlag) or counter2; leaving removes its
// first occurrence and lowers counter2 (counterFlag) or counter1. A spath not
// in the list changes nothing.
void TENG_ToggleOpenSpath(int32_t spath, bool entering, bool counterFlag, std::vector<int32_t>& open,
                          int32_t& counter1, int32_t& counter2);

// Walks the keys of one spath from keys[0] (at most n keys; the run ends at
// the first key of another spath) and returns the run length. Clears and sets
// the close flags: a crossing closer than x to the one before it, in the
// plane and along the spath, gets work[0] and the earlier one work[1]; the
// last is compared with the first. Touching crossings update the open list
// (returned through open) and the two counters.
int32_t TENG_MarkCloseCrossings(TENG_EngineContext& context, TENG_CrossingEnd* keys, int32_t n, double x,
                                int32_t& counter1, int32_t& counter2);
// The open list of the last TENG_MarkCloseCrossings.
const std::vector<int32_t>& TENG_OpenSpaths();

// Appends the map's crossing point of an insertion crossing (arcs, begin IDs
// and cluster -1) and sets the crossing's record index; returns the index.
int32_t TENG_MakeCrossingRecord(TENG_GVec& records, TENG_Crossing& crossing, int32_t index);

// Puts the crossings of each spath of the order table (both sides' keys,
// sorted) in ring order; logs "A WHOLE LOOP IS NOT ENOUGH" when a move fails
// and "ROUND AND ROUND" when a second pass over a run never settles, which
// ends the fix.
void ordnung_muss_sein_zwei(TENG_EngineContext& context, double pardlim, double epsilon);
