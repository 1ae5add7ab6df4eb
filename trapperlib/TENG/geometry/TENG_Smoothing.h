#pragma once
// Path smoothing: long runs of very short line segments (staircases, zigzags
// of traced bitmaps, flattened blends) are rewritten as one straight line, or
// two where one would stray too far; real curves stay; pieces shorter than a
// minimum length are absorbed into their neighbours. Mode 1 only absorbs the
// short pieces; any other mode straightens (callers pass 2).
//
// The input is a sequence of runs of segments read in order as one sequence;
// the output goes to a segment table and its line and curve tables.

#include <cstdint>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathSet.h"

// minLength: an output line is longer than it, and a curve whose control
// points all lie within it of both ends is too small to keep.
// straightness: a curve whose control points lie within it of both ends is
// taken as a straight segment. tolerance: half-width of the corridor a
// replacing line must stay in.
struct TENG_SmoothParams {
    double minLength;
    double straightness;
    double tolerance;
};

// count segments from first on in `segments`, indices wrapping to 0 at wrap.
struct TENG_SegmentRun {
    int32_t count;
    int32_t first;
    int32_t wrap;
    const TENG_GVec* segments;
    const TENG_GVec* lines;
    const TENG_GVec* curves;
};

// Walks an array of runs as one sequence of segments.
class TENG_RunIterator
{
public:
    // state -1 before the start, 0 on a segment, 1 past the end.
    struct Position {
        int32_t state;
        int32_t run;
        int32_t index;
        int32_t spare;
    };

    void Init(const TENG_SegmentRun* runs, int32_t runCount);
    // Advances and fetches: kind 1 line, 2 curve; 0 past the end.
    int Next(Position& pos, int& kind, TENG_LineRec& line, TENG_CurveRec& curve);
    // 0 for a position not on a segment; else moves there, fetches and 1.
    int Seek(const Position& pos, int& kind, TENG_LineRec& line, TENG_CurveRec& curve);
    // which 0: the position before (state -1 before the first); which > 0: the
    // last position of the last run; which < 0: state = which.
    void Neighbour(Position& out, int which, int32_t run, int32_t index, int32_t spare) const;

private:
    const TENG_SegmentRun* runs_ = nullptr;
    int32_t runCount_ = 0;
    Position current_{-1, 0, 0, 0};
    void Fetch(const Position& pos, int& kind, TENG_LineRec& line, TENG_CurveRec& curve) const;
};

// Mode 1: TENG_MergeShortSegments; otherwise straightening. Appends to the
// output tables (segments get only geom) and returns the segments appended.
int32_t smoothpath(const TENG_SegmentRun* runs, int32_t runCount, int32_t mode, const TENG_SmoothParams& params,
                   TENG_GVec& outSegments, TENG_GVec& outLines, TENG_GVec& outCurves);
// Copies the segments, absorbing pieces shorter than minLength.
int32_t TENG_MergeShortSegments(const TENG_SegmentRun* runs, int32_t runCount, double minLength,
                                TENG_GVec& outSegments, TENG_GVec& outLines, TENG_GVec& outCurves);
// Smooths one sub-path of src into the output tables.
int32_t TENG_SmoothSubPath(const TENG_PathGeometry& src, int32_t subPath, int32_t mode, const TENG_SmoothParams& params,
                           TENG_GVec& outSegments, TENG_GVec& outLines, TENG_GVec& outCurves);
// Smooths count sub-paths of src from first on (-1: to the last) into new
// sub-paths of dst; a sub-path that yields nothing adds none.
void TENG_SmoothSubPaths(const TENG_PathGeometry& src, TENG_PathGeometry& dst, int32_t first, int32_t count,
                         int32_t mode, const TENG_SmoothParams& params);
