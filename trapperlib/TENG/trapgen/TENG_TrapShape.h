#pragma once
// TENG_MakeTrapShape: the one call through which the trap builders get the
// polygon of a trap. It builds the plain band (TENG_TrapBand.h); with Trap
// Shaping "Automatic" it also builds a widened band of the same boundary,
// takes from it clip pieces and cut pieces bounded by centre lines of the
// widened outline (TENG_ShapingPieces.h), intersects the plain band with the
// clip pieces and subtracts the cut pieces. Whenever shaping fails or its
// result is doubtful the plain band is the trap; a boundary whose widened
// base path proves tiny gets no trap at all.
//
// Not reentrant: the keeper and work sets live in the context's shaping
// scratch.

#include <cstdint>

class TENG_EngineContext;
class TENG_PathSet;
struct TENG_ArcRecord;
struct TENG_TrapSettings;

// Arguments as for TENG_BuildTrapBand. Returns 1 with the trap in result, 0
// when the boundary gets no trap. The arcs are looked up again by their
// index after every band, so the references may refer to arcs that a trial
// insertion touched.
int32_t TENG_MakeTrapShape(TENG_EngineContext& context, int32_t arc, const TENG_ArcRecord& fromPart,
                           const TENG_ArcRecord& toPart, int32_t side, int32_t neighbourArc,
                           const TENG_ArcRecord* neighbourPart, int32_t neighbourSide, double width, double height,
                           const TENG_TrapSettings& settings, TENG_PathSet& result, TENG_PathSet& scratch);

// The shaping combination on the context's keeper (its first plainCount
// sub-paths the plain band, then clipCount clip pieces, then cutCount cut
// pieces): the plain band intersected with each clip piece, minus the cut
// pieces (subtracted in one combination up to 10 of them, united first
// beyond). Into result; 0 when a union or a combination fails.
int32_t TENG_ApplyShapingPieces(TENG_EngineContext& context, int32_t plainCount, int32_t clipCount, int32_t cutCount,
                                TENG_PathSet& result, TENG_PathSet& scratch);

// Writes a group list: count1 ranges of size1 sub-paths, then count2 ranges
// of size2, numbered consecutively from sub-path 0, as (first, last) pairs
// followed by -1. list must hold 2 x (count1 + count2) + 1 integers.
void TENG_MakeGroupRanges(int32_t* list, int32_t count1, int32_t size1, int32_t count2, int32_t size2);
