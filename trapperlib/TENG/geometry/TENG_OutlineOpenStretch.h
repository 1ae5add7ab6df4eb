#pragma once
// The single closed outline of an open stretch: the left offset forward, the
// end cap, the right offset backward, the start cap. The caps take their
// directions from the first and last segments that produced output; a curve
// among them without end tangents lends its chord's direction.

#include <cstdint>

#include "TENG/geometry/TENG_PathGeometry.h"
#include "TENG/geometry/TENG_StrokeRequest.h"

// direction -1 reverses the finished outline. segmentsOut receives all
// segments appended; unresolvedOut (may be null) the corners left untrimmed.
void TENG_OutlineOpenStretch(int direction, const TENG_StrokeRun* runs, int32_t runCount, TENG_PathGeometry& target,
                             double leftDistance, double rightDistance, int32_t join, double miterCosLimit, double h,
                             double measuringTolerance, int32_t cap, int32_t* segmentsOut, int32_t* unresolvedOut);

// Start and end points and unit tangents of a centre-line segment; a curve
// without end tangents uses its chord, a point (1, 0).
void TENG_RunSegmentEnds(const TENG_StrokeRun& run, const TENG_Segment& seg, double eps, TENG_Point& start,
                         TENG_Point& ts, TENG_Point& end, TENG_Point& te);
