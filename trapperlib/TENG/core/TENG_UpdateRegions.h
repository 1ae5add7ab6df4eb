#pragma once
// Painting a new object G (region ID R) into the planar map after its
// crossing search. The order table holds two keys per crossing: the keys by
// the older spath (A) come first, then the keys by G's spath (B), each run
// in ring order.
//
// G's spaths are walked first, while the older rings are still whole: every
// stretch between two crossings of G learns the region beneath it from the
// older arc at one of its crossings (the right side of that arc where G
// crosses it from left to right, its left side otherwise); a probe of the
// map below G decides only where neither crossing is a clean one (a touching
// crossing, a crossing near another, a crossing on an older arc's begin).
// Stretches of G that run along an older outline (inside a touching pair)
// are marked as waiting for the merge.
//
// Then each older spath is walked with two depth counts that the touching
// crossings change (G running along it on its right side or on its left),
// and each stretch takes R on both sides (a simple crossing into G), on the
// covered side only (along G's outline), or stays as it was (out of G);
// where a crossing lies near another, a probe of the stretch against G's
// spaths decides. Older spaths that no crossing touched are found through
// the net's cells under G (TENG_ProbeObjectCells).
//
// Where G's outline runs along an older arc, TENG_MergeCoincidentArcs makes
// the two one boundary: G's piece takes the older arc's regions and stays
// live, and the older arc is marked merged (spec 2).

#include <cstdint>

class TENG_EngineContext;

// Distance below which two crossings along a spath count as close, in
// multiples of the numeric epsilon.
inline constexpr double TENG_kCloseCrossings = 50.0;

void TENG_UpdateRegions(TENG_EngineContext& context, int32_t object, int32_t region);

// Walks each older arc that G's outline runs along together with G's piece
// beside it, from the touching crossing where the two meet: G's piece takes
// the older arc's regions (or, where it was not marked waiting, each side is
// decided by TENG_DecideSide), ends that fall at different places are
// bridged (genbtb), and the older arc is marked merged. The visit stamp
// rises by one per call and wraps past 65530 (all stamps reset). Outside
// trial insertions, G's arcs still waiting are settled afterwards.
void TENG_MergeCoincidentArcs(TENG_EngineContext& context, int32_t object);
