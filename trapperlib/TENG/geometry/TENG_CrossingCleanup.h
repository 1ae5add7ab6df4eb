#pragma once
// Clean-up of crossings along one sub-path, before arcs are built: seen along
// an outline the pair-by-pair reports are noisy (a crossing at a shared
// vertex reported from both segments, a touch that crosses and crosses back,
// spurious crossings at and inside overlaps, several crossings of nearly
// tangent curves within a tolerance). These operations work on a sorted run
// of crossing ends on one sub-path (TENG_SortCrossingEnds): they drop
// crossings (cldl -2), demote some to touches (dir 0), merge adjacent
// overlaps and move overlap ends onto nearby crossings. Nothing is removed
// from the table and nothing is allocated per crossing.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

// Drops plain crossings inside overlaps (and extends an overlap onto one lying
// within 2.5 x beyond its end), and drops overlaps nested in others. dropped:
// records dropped; outside: (crossing, open overlap) tests that failed.
void TENG_DropCrossingsInOverlaps(TENG_PathGeometry& g, const TENG_CrossingEnd* run, int32_t count, double x,
                                  int32_t& dropped, int32_t& outside);
// Collapses clusters of crossings within d of each other along the sub-path,
// merges adjacent overlaps and repairs degenerate ones. selfOverlap: in, the
// run holds a same-way overlap of the sub-path with itself; out, the run holds
// overlap records (side pairing must follow).
void TENG_ResolveCrossingClusters(TENG_PathGeometry& g, const TENG_CrossingEnd* run, int32_t count, double zero,
                                  double pardlim, double d, int32_t& dropped, int32_t& selfOverlap);
