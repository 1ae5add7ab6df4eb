#pragma once
// Band crossings for point location: where a line record or a curve crosses a
// horizontal band y - h < Y < y + h (open), how uncertain that place is, which
// way the segment runs, and whether an end lies inside the band. The vertical
// forms rotate (px, py) to (py, -px) and run the horizontal form at y = -x, so
// their x is the page y of the crossing and dir +1 means towards decreasing
// page x.
//
// A curve is halved into flat pieces; at each joint of two halves the records
// of the chords meeting there are settled (TENG_SettleBandPair), so that a
// curve passing straight through the centre line at a joint yields one record
// and one that only touches it yields none. The curve forms write into an
// array of a given capacity; when more records would be needed they report -1
// and the caller takes the band as unusable.

#include <algorithm>
#include <cstdint>

#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathRecords.h"

int TENG_LineBandCrossing(double y, const TENG_LineRec& line, TENG_BandCrossing& out, double h);
int TENG_LineBandCrossingV(double x, const TENG_LineRec& line, TENG_BandCrossing& out, double h);
// Whether a chord from height ay to height by stays clear of the band y +- h
// (the first test of every band crossing).
inline bool TENG_ChordMissesBand(double y, double ay, double by, double h)
{
    const double ylo = std::min(ay, by), yhi = std::max(ay, by);
    return ylo >= y + h || yhi <= y - h;
}
// The first test of the two above, inline, for loops over many lines: true
// exactly when they would write nothing and return 0.
inline bool TENG_LineMissesBand(double y, const TENG_LineRec& line, double h)
{
    return TENG_ChordMissesBand(y, line.p[0].y, line.p[1].y, h);
}
inline bool TENG_LineMissesBandV(double x, const TENG_LineRec& line, double h)
{
    return TENG_ChordMissesBand(-x, -line.p[0].x, -line.p[1].x, h);
}
// The first test of the curve forms below, inline like the line ones: all
// four control points at or below y - h, or all at or above y + h (the test
// of TENG_CurveTouchesBand). Where it holds they write nothing and return 0;
// a curve that passes it may still stay clear of the band between them.
inline bool TENG_CurveMissesBand(double y, const TENG_CurveRec& curve, double h)
{
    bool allBelow = true, allAbove = true;
    for (const TENG_Point& p : curve.p) {
        allBelow = allBelow && p.y <= y - h;
        allAbove = allAbove && p.y >= y + h;
    }
    return allBelow || allAbove;
}
// The same for the vertical form, on the points it turns to (py, -px).
inline bool TENG_CurveMissesBandV(double x, const TENG_CurveRec& curve, double h)
{
    const double y = -x;
    bool allBelow = true, allAbove = true;
    for (const TENG_Point& p : curve.p) {
        allBelow = allBelow && -p.x <= y - h;
        allAbove = allAbove && -p.x >= y + h;
    }
    return allBelow || allAbove;
}
// Records written from out[0], or -1 when capacity records did not suffice.
int TENG_CurveBandCrossings(double y, const TENG_CurveRec& curve, TENG_BandCrossing* out, int capacity,
                            double tolerance, double h);
int TENG_CurveBandCrossingsV(double x, const TENG_CurveRec& curve, TENG_BandCrossing* out, int capacity,
                             double tolerance, double h);
// 0 when all four control points lie at or below y - h, or all at or above y + h.
int TENG_CurveTouchesBand(double y, const TENG_CurvePiece& piece, double h);
// Settles two records that meet at one vertex (either may be null): a survivor
// gets endType 0, a dropped one -1; dropped gets how many were dropped.
void TENG_SettleBandPair(TENG_BandCrossing* left, TENG_BandCrossing* right, int& dropped);
