#pragma once
// The records shared by the stroker: a run of centre-line segments
// (TENG_StrokeRun), the parameter record of one stretch (TENG_StrokeRequest),
// and the small helpers that append outline pieces to a target geometry.
//
// The stroker turns a centre line into closed outlines that enclose the
// painted area, filled with the nonzero rule. Side +1 (left) of a point P with
// unit tangent t is P + d (-t.y, t.x), side -1 (right) P + d (t.y, -t.x).
//
// A run reads its segments from a table slice, wrapping modulo `total`; the
// slice never belongs to the target, so appending to the target never moves
// the centre line.

#include <cstdint>

#include "TENG/geometry/TENG_PathGeometry.h"
#include "TENG/geometry/TENG_PathRecords.h"

class TENG_PathSet;

struct TENG_StrokeRun {
    int32_t count;                 // segments in the run
    int32_t first;                 // index of the first
    int32_t total;                 // segments in the slice (indices wrap)
    const TENG_Segment* segments;  // the slice
    const TENG_LineRec* lines;
    const TENG_CurveRec* curves;

    const TENG_Segment& At(int32_t j) const { return segments[(first + j) % total]; }
};

// Cap styles and join styles, as a PDF graphics state numbers them.
inline constexpr int32_t TENG_kCapButt = 0;
inline constexpr int32_t TENG_kCapRound = 1;
inline constexpr int32_t TENG_kCapSquare = 2;
inline constexpr int32_t TENG_kJoinMiter = 0;
inline constexpr int32_t TENG_kJoinRound = 1;
inline constexpr int32_t TENG_kJoinBevel = 2;

// Mode word values: one outline, one outline per segment, a trial of the
// first that falls back to the second when more corners than the request's
// limit (five unless told) stay untrimmed.
inline constexpr int32_t TENG_kStrokeSingle = 0;
inline constexpr int32_t TENG_kStrokePerSegment = 1;
inline constexpr int32_t TENG_kStrokeTrial = 2;

// A distance below this means the side is not built.
inline constexpr double TENG_kNoSide = -1e-20;

struct TENG_StrokeRequest {
    const TENG_PathSet* source = nullptr;
    int32_t subPath = 0;
    TENG_PathSet* target = nullptr;
    int32_t wholeLoop = 0;  // non-zero: the positions below are not read
    int32_t startSeg = 0;
    TENG_PiecePos startPiece = TENG_WholeCurve;
    double startT = 0.0;
    int32_t endSeg = 0;
    TENG_PiecePos endPiece = TENG_WholeCurve;
    double endT = 1.0;
    double rightDistance = 0.0;
    double leftDistance = 0.0;
    int32_t cap = TENG_kCapButt;
    int32_t join = TENG_kJoinMiter;
    double miterCosLimit = -0.98;
    double strokeTolerance = 0.015;  // h
    double measuringTolerance = 0.03;
    int32_t* modeWord = nullptr;
    // A trial falls back to one outline per segment when more corners than
    // this stay untrimmed.
    int32_t trialUnresolvedLimit = 5;
    int32_t smoothing = 0;
    // The length along the centre line from start to end when the caller
    // has walked it already (a dash); < 0: measured here.
    double knownLength = -1.0;
};

// The geometry of a run's segment: > 0 line, <= 0 curve.
inline bool TENG_RunIsLine(const TENG_Segment& s) { return s.geom > 0; }

// Appends a line (or a curve) record and its segment to the target; the
// segment's owner and index are 0.
void TENG_AppendOutlineLine(TENG_PathGeometry& target, const TENG_Point& a, const TENG_Point& b);
void TENG_AppendOutlineCurve(TENG_PathGeometry& target, const TENG_CurveRec& c);
// Start and end point of a target segment.
TENG_Point TENG_OutlineSegStart(const TENG_PathGeometry& target, int32_t seg);
TENG_Point TENG_OutlineSegEnd(const TENG_PathGeometry& target, int32_t seg);
void TENG_SetOutlineSegStart(TENG_PathGeometry& target, int32_t seg, const TENG_Point& p);
void TENG_SetOutlineSegEnd(TENG_PathGeometry& target, int32_t seg, const TENG_Point& p);
