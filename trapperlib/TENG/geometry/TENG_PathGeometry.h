#pragma once
// TENG_PathGeometry: the planar geometry that the engine's path sets and its
// engine context share, as a real base class of both. It holds the geometry
// tolerances and six tables: sub-paths, segments, lines, curves, crossings and
// crossing ends. Every geometry operation takes a TENG_PathGeometry (or the
// path set or context derived from it) as its first argument.
//
// The engine context keeps longer sub-path records whose first part is a
// TENG_SubPath; the operations therefore step through `subPaths` by its
// record size, and a new sub-path record is zeroed over its whole length
// before its TENG_SubPath fields are set.
//
// Lines and curves keep a dummy record 0 (count starts at 1), so a segment's
// `geom` >= 1 names a line and `geom` <= -1 a curve.

#include <cstdint>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathRecords.h"

class TENG_PathGeometry
{
public:
    // Points closer than this are one point; segments closer than this overlap.
    double pardlim = 0.03;
    // Numerical zero of the page: 1e-13 times the page's largest extent.
    double zeroTolerance = 0.0;
    // 1 while the analysis re-runs its region walk after a failed extraction.
    int32_t repairMode = 0;
    // Factors of pardlim for collinear overlaps running the same and opposite
    // ways; -1 until the creator copies the engine's values.
    double sameDirOverlapFactor = -1.0;
    double oppositeDirOverlapFactor = -1.0;
    // Registered sub-paths; equal to the count of `subPaths` between operations.
    int32_t subPathCount = 0;
    TENG_GVec subPaths;      // TENG_SubPath (or a longer record that starts with one)
    TENG_GVec segments;      // TENG_Segment
    TENG_GVec lines;         // TENG_LineRec, record 0 a dummy
    TENG_GVec curves;        // TENG_CurveRec, record 0 a dummy
    TENG_GVec crossings;     // TENG_Crossing
    TENG_GVec crossingEnds;  // TENG_CrossingEnd

    TENG_PathGeometry() = default;
    ~TENG_PathGeometry() = default;
    TENG_PathGeometry(const TENG_PathGeometry&) = delete;
    TENG_PathGeometry& operator=(const TENG_PathGeometry&) = delete;

    TENG_SubPath& SubPath(int32_t i) { return subPaths.At<TENG_SubPath>(i); }
    const TENG_SubPath& SubPath(int32_t i) const { return subPaths.At<TENG_SubPath>(i); }
    // Every table but `subPaths` holds records of exactly its type, so those
    // records are found by index alone, without the table's record size.
    TENG_Segment& Segment(int32_t i) { return segments.Data<TENG_Segment>()[i]; }
    const TENG_Segment& Segment(int32_t i) const { return segments.Data<TENG_Segment>()[i]; }
    TENG_LineRec& Line(int32_t i) { return lines.Data<TENG_LineRec>()[i]; }
    const TENG_LineRec& Line(int32_t i) const { return lines.Data<TENG_LineRec>()[i]; }
    TENG_CurveRec& Curve(int32_t i) { return curves.Data<TENG_CurveRec>()[i]; }
    const TENG_CurveRec& Curve(int32_t i) const { return curves.Data<TENG_CurveRec>()[i]; }
    TENG_Crossing& Crossing(int32_t i) { return crossings.Data<TENG_Crossing>()[i]; }
    TENG_CrossingEnd& CrossingEnd(int32_t i) { return crossingEnds.Data<TENG_CrossingEnd>()[i]; }

    // The six tables set up with their record sizes (the sub-path record size
    // given, at least sizeof(TENG_SubPath)) and initial steps, doubling, no
    // limit; lines and curves hold their dummy record. A step of 0 or less
    // leaves the table without storage until its first growth (one record).
    void InitGeometry(int32_t subPathRecordSize, int32_t subPathStep, int32_t segmentStep, int32_t lineStep,
                      int32_t curveStep, int32_t crossingStep, int32_t crossingEndStep);
    // Empties the six tables (lines and curves back to their dummy) and
    // shrinks each that grew back to one initial step; subPathCount 0.
    void ResetGeometry();
    // The same counts, storage kept.
    void ClearGeometry();
};

// Sets up one table of a path geometry: record size and initial step, doubling,
// no limit. A step of 0 or less keeps no storage until the first growth, which
// then allocates one record.
void TENG_InitPathTable(TENG_GVec& table, int32_t recordSize, int32_t step);
// Empties a table and gives back storage that grew beyond one initial step;
// keepDummy leaves the (zeroed) record 0 in place.
void TENG_ResetPathTable(TENG_GVec& table, bool keepDummy);
