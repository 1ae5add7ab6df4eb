#pragma once
// Per-segment outlines: every centre-line segment gets a closed outline of
// its own (left offset forward, end cap, right offset backward, start cap or
// corner wedge), and the wedge at each vertex fills the gap on the outer side
// of the turn. The outlines overlap; the caller unites them. This shape never
// trims a corner, so it stays sound where the single outline would overlap
// itself (tight zig-zags, loops, offsets wider than the features).
//
// A curve without end tangents is outlined by its chord, and the walk goes on.

#include <cstdint>

#include "TENG/geometry/TENG_PathGeometry.h"
#include "TENG/geometry/TENG_StrokeRequest.h"

// dL, dR >= 0; direction -1 swaps them. Appends one sub-path record per
// segment (segCount 0 for a skipped one) to target.subPaths; subPathCount is
// left for the caller. Returns 1.
int TENG_OutlineBySegments(double dL, double dR, int direction, int wholeLoop, const TENG_StrokeRun* runs,
                           int32_t runCount, TENG_PathGeometry& target, int32_t cap, int32_t join,
                           double miterCosLimit, double h, double measuringTolerance);
// The wedge at P between the previous end direction t1 and the next start
// direction t2, appended to the current outline.
void TENG_AppendCornerWedge(const TENG_Point& p, const TENG_Point& t1, const TENG_Point& t2, double dR, double dL,
                            int32_t join, double miterCosLimit, double h, TENG_PathGeometry& target);
