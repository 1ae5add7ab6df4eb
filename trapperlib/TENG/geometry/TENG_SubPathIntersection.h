#pragma once
// Crossings between the segments of a path set: one pair of segments
// (TENG_IntersectSegmentPair), and every pair of a path set through trees of
// widened segment boxes (TENG_IntersectSubPaths), so that the work follows
// the boxes that really overlap rather than the square of the segment count.
//
// Records name the lower (sub-path, segment) as side 1. Neighbouring segments
// of one sub-path meet at their shared vertex; that contact is proven away
// (cones of leaving directions) or filtered, so a closed outline does not
// cross itself at its own vertices.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

struct TENG_SegmentPairArgs {
    int32_t spath1, seg1, spath2, seg2;
    const TENG_PathGeometry* geometry;
    int32_t* used;          // the table's used-record counter
    TENG_Crossing* free;    // the first free record
    int32_t freeCount;      // free records from there on
    double pardlim, zeroTolerance;
    int32_t* newCount;      // out: records added
    double sameFactor, oppositeFactor, minOverlapFactor;
};

// 1 done (also with no records); 0 when the free records did not suffice, with
// the counters untouched (grow the table and call again).
int TENG_IntersectSegmentPair(const TENG_SegmentPairArgs& args);

// Most crossing records one analysis may hold; past it TENG_IntersectSubPaths
// gives up (returns 0) instead of growing without bound on hostile geometry.
inline constexpr int32_t TENG_kMaxCrossings = 2000000;

// Piece pairs that the curve pairs of one crossing search may visit in all;
// past it the search gives up (returns 0) instead of working for minutes on
// hundreds of copies of a curve that never flattens.
inline constexpr int64_t TENG_kMaxCurvePieceVisits = 10000000;

// Empties `crossings` and fills it with every crossing and overlap between the
// segments of the path set. ranges: (first, last) pairs of sub-path indices in
// increasing order ended by -1, runs that are not intersected within
// themselves; null builds them from the flags (intersect group 1 within
// itself, group 2 within itself) and groupSplit. Returns 1, or 0 (crossings
// emptied) when the crossings would pass TENG_kMaxCrossings or the curve work
// TENG_kMaxCurvePieceVisits.
int TENG_IntersectSubPaths(TENG_PathSet& ps, double pardlim, double zeroTolerance, double sameFactor,
                           double oppositeFactor, int32_t selfGroup1, int32_t selfGroup2, const int32_t* ranges);

// Releases the process-wide working storage of the box trees (tests, exit).
void TENG_ReleaseIntersectionScratch();
