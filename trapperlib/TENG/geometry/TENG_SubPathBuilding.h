#pragma once
// Building sub-paths in a path geometry: appending segment records with a new
// line or curve, copying a segment onto the last sub-path, numbering the
// segments of new sub-paths, ready-made rectangles, mapping sub-paths through
// a matrix, and cutting very long outlines into closed chunks so that the
// analysis never meets thousands of segments in one sub-path.
//
// Producers keep `segCount` themselves: the appenders make the records, the
// producer counts them into its sub-path (TENG_PathSet::BeginSubPath).

#include <cstdint>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathSet.h"

// Appends a segment {owner a, index b, geom = the new line's index} and
// returns the new line record, for the caller to fill.
TENG_LineRec& TENG_AppendIndexedRecord(TENG_GVec& segments, TENG_GVec& lines, int32_t a, int32_t b);
// The same with a new curve record (geom = minus its index).
TENG_CurveRec& TENG_AppendCurveRecord(TENG_GVec& segments, TENG_GVec& curves, int32_t a, int32_t b);
// Copies segment absSeg of src (its line or curve) onto the end of dst's last
// sub-path.
void TENG_AppendSegmentCopy(TENG_PathGeometry& dst, const TENG_PathGeometry& src, int32_t absSeg);
// Moves the start (end) point of segment seg to p; a curve takes its first
// (last) control point along by the same offset.
void TENG_MoveSegmentStart(TENG_PathGeometry& g, int32_t seg, const TENG_Point& p);
void TENG_MoveSegmentEnd(TENG_PathGeometry& g, int32_t seg, const TENG_Point& p);
// Numbers owner and index of the segments of sub-paths subPathCount ..
// subPathCount + n - 1; subPathCount is left for the caller.
void TENG_IndexSegments(TENG_PathGeometry& g, int32_t n);
// Sub-path of the box's four lines (counter-clockwise, y up); groupSplit 1.
void TENG_AddBoxSubPath(const TENG_Box& box, TENG_PathSet& ps);
// The unit square (0,0) (0,1) (1,1) (1,0) mapped through m = (a, b, c, d, e, f).
void TENG_AddUnitSquare(TENG_PathSet& ps, const double m[6]);
// Maps the line ends and control points of count sub-paths from first on with
// x' = a x + c y + e, y' = b x + d y + f. A negative count or one past the
// end stops at subPathCount; a count of 0 changes nothing.
void TENG_TransformSubPaths(TENG_PathGeometry& g, int32_t first, int32_t count, const double m[6]);
// Cuts every sub-path of at least minSegments segments into closed chunks of
// about chunkSegments segments (the middle run first, then bands between two
// straight cuts); scratch is a working set.
void TENG_SplitLongSubPaths(TENG_PathSet& ps, TENG_PathSet& scratch, int32_t minSegments, int32_t chunkSegments);
