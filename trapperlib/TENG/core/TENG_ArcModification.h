#pragma once
// Changing the arcs of one spath while an object is painted into the planar
// map: modarc splits the ring at a begin and an end point and changes the
// regions of the arcs between them, TENG_MarkArcBegin splits (or finds) one
// begin point and marks its arc, and TENG_ModifyWholeRing changes every arc
// of a spath.
//
// Modification types:
//   0  the arcs are removed (spec -1)
//   1  split only
//   2  right = new right over old right, left = new left over old left
//   3  right side only, outline mark set
//   4  left side only, outline mark set
//   5  as 2, outline mark set
// "New over old" is TENG_OverlapRegion. An arc whose new right region covers
// its spath's object is counted (outside incremental mode). In incremental
// mode (incrementalBase > 0) the sides follow the trial rules instead, which
// keep the trial object ID and turn hits on targets into the hit ID, and
// arcs of spaths below the incremental base are saved to the arc journal
// before they change.
//
// Begin IDs are looked up in the ring; an ID that is missing logs
// "ERROR IN modarc. ARC ID <id> NOT FOUND" and the point is split by
// position instead.

#include <cstdint>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
struct TENG_ArcRecord;

// One end of a stretch: its begin ID (-1: split by position; set on return),
// position, point and crossing record.
struct TENG_ArcEnd {
    int32_t id = -1;
    TENG_PathPosition position;
    TENG_Point point{0.0, 0.0};
    int32_t crossing = -1;
};

// Returns the arc where the walk stopped (the end arc, or the begin arc when
// nothing changed); beginArc and endArc get the arcs that begin there.
int32_t modarc(TENG_EngineContext& context, int32_t spath, TENG_ArcEnd& begin, TENG_ArcEnd& end, int type,
               int32_t newRight, int32_t newLeft, int32_t& beginArc, int32_t& endArc);

// Finds or splits the begin point; touch mark g (0 none; above 0 ref = g and
// spec -2 unless removed; -1 settles a waiting arc), outline 0 none, 1 set,
// other clear. Returns the arc index (also in arc). from: an arc of the ring
// where the search by position starts (-1: the ring's first arc or its
// index); the arc found is the same from any start, only the walk differs.
int32_t TENG_MarkArcBegin(TENG_EngineContext& context, int32_t spath, TENG_ArcEnd& at, int g, int outline,
                          int32_t& arc, int32_t from = -1);

void TENG_ModifyWholeRing(TENG_EngineContext& context, int32_t spath, int type, int32_t newRight, int32_t newLeft);

// The modification of modarc on arcs already split: from beginArc up to, not
// including, endArc (endArc -1 or beginArc: that one arc), by arc index.
void TENG_ModifyArcRun(TENG_EngineContext& context, int32_t spath, int32_t beginArc, int32_t endArc, int type,
                       int32_t newRight, int32_t newLeft);

// The same run ended also before the first arc after beginArc for which
// stop(data, arc) holds, in one walk. endArc must be an arc other than
// beginArc.
void TENG_ModifyArcRunUntil(TENG_EngineContext& context, int32_t spath, int32_t beginArc, int32_t endArc, int type,
                            int32_t newRight, int32_t newLeft, bool (*stop)(const void* data, int32_t arc),
                            const void* data);

// True when the region covers the spath's object: a later object, or a row
// that covers every separation the object paints per separation.
bool TENG_RegionCoversSpath(const TENG_EngineContext& context, int32_t spath, int32_t region);
