#pragma once
// The outline of one stretch of one sub-path: from one sub-path position to
// another, or the whole closed loop, with its own distance on each side. The
// stretch's centre line is gathered as runs (partial end segments cut into
// small local tables, whole segments read from the source in place), then
// outlined as one closed outline (two loops for a whole loop), or as one
// outline per segment (mode word 1, or a trial whose single outline left more
// than five corners untrimmed; the word then reads 1).
//
// Distances that are not numbers count as 0, distances beyond
// TENG_kMaxStrokeDistance as that distance; a side below -1e-20 is not built.
// Curve offsets spend fits from an account of the stretch (TENG_StrokeWork),
// within the caller's when one is open.
//
// Non-reentrant only through the caller's path sets; source and target must
// be different path sets.

#include <cstdint>

#include "TENG/geometry/TENG_PathGeometry.h"
#include "TENG/geometry/TENG_StrokeRequest.h"

// No page is larger: a wider offset is this offset.
inline constexpr double TENG_kMaxStrokeDistance = 1e6;

void TENG_StrokeStretch(TENG_StrokeRequest request);

// Removes the segments of a closed outline shorter than L and reconnects the
// rest; the table shrinks when the outline's segments were its last ones.
void TENG_DropShortSegments(TENG_SubPath& subPath, TENG_PathGeometry& g, double length);
// Removes every sub-path record from `from` on whose segCount is 0.
void TENG_DropEmptySubPaths(TENG_PathGeometry& g, int32_t from = 0);
