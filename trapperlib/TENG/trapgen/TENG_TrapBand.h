#pragma once
// The trap band: the polygon of one trap along one stretch of boundary. The
// stretch lies on one spath of the planar map, between two of its arcs (a
// whole closed spath when both are the same arc). The band is the stroke of
// that stretch (or of the boundary chain that continues it along the source
// region) with the full trap width on the trap's side and a thin overlap on
// the other, cleaned to one region, clipped to the region it may cover by a
// trial insertion into the map that is rolled back, and cut at its ends where
// the boundary meets a third region.
//
// Automatic trap shaping (TENG_TrapShape.h) builds the band twice: once
// plain, once widened with record mode set, in which the builder measures
// the base path into the TENG_TrapShapeRecord.
//
// The builder is not reentrant (its scratch sets live in the context's
// shaping scratch); the map is changed only inside the trial insertion and
// is back as it was whenever the call returns or throws. Every tolerance the
// call scales is restored on every way out.

#include <cstdint>

class TENG_EngineContext;
class TENG_PathGeometry;
class TENG_PathSet;
struct TENG_ArcRecord;
struct TENG_TrapSettings;

// What the builder reads and measures in the widened run of trap shaping.
struct TENG_TrapShapeRecord {
    int32_t shapingOn = 0;     // from the Trap Shaping setting; not read by the builder
    int32_t recordMode = 0;    // non-zero: measure the band and its end points
    double chainFactor = 1.0;  // the chain extension is 1.5 x this in record mode
    int32_t startRegion = 0;   // third region at the boundary's start (0 none)
    int32_t endRegion = 0;     // the same at its end
    double startPoint[2] = {0.0, 0.0};
    double endPoint[2] = {0.0, 0.0};
    int32_t closed = 0;        // the boundary is a closed loop
    double boxWidth = -1.0;    // box of the base path; -1 not measured
    double boxHeight = 0.0;
    double thickness = -1.0;   // area / (2 x perimeter) of a small closed base path; -1 none
    int32_t baseClosed = 0;    // the base path closes on itself
    int32_t onlyItsPair = 0;   // set in record mode when every piece of the band met only the
                               // boundary's two regions, so that none was kept
};

// Builds the band of the boundary on spath `arc` from fromPart to toPart
// (both arcs of that spath's ring; the same arc for the whole closed spath).
//   side          0: the full width on the left of the spath, else on its
//                 right; negative: no clipping at all.
//   neighbourArc  a second boundary (spath and one of its arcs, with the side
//   neighbourPart its region lies on) whose region clips the band; -1 and
//   neighbourSide null for none.
//   width, height horizontal and vertical trap width (points).
// result receives the band's sub-paths, areaOut its signed area; scratch is
// a working set left in an unspecified state. retry is 0 from callers (1 for
// the builder's own second attempt at a third of the tolerances).
// Returns 1 for a band, 0 for none (degenerate input, a band fully covered,
// a failed clean-up, clip or end cut, a band that fails the area check).
int32_t TENG_BuildTrapBand(TENG_EngineContext& context, int32_t arc, const TENG_ArcRecord& fromPart,
                           const TENG_ArcRecord& toPart, int32_t side, int32_t neighbourArc,
                           const TENG_ArcRecord* neighbourPart, int32_t neighbourSide, TENG_TrapShapeRecord& record,
                           double width, double height, const TENG_TrapSettings& settings, TENG_PathSet& result,
                           double& areaOut, TENG_PathSet& scratch, int32_t retry);

// Clips the band to the objects of regionA and, when the topmost object that
// lies on one side only belongs to regionB, cuts away the objects of regionB
// painted above every object of regionA alone. Returns 1 done, 0 a failed
// combination (the band as it was before that step), -1 not attempted
// (no one-sided object, or an object of more than 1000 sub-paths).
int32_t TENG_ClipTrapToRegionObjects(TENG_PathSet& band, TENG_EngineContext& context, int32_t regionA,
                                     int32_t regionB, TENG_PathSet& work1, TENG_PathSet& work2);

// Appends sub-path `index` of source to target as a new registered sub-path,
// starting at segment offset (0 when fromStart is set) and wrapping past the
// last segment; curves become lines within tolerance, lines are copied.
void TENG_FlattenSubPath(const TENG_PathGeometry& source, int32_t index, int32_t fromStart, int32_t offset,
                         double tolerance, TENG_PathGeometry& target);
