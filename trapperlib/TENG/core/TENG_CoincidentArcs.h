#pragma once
// Helpers of the walk that merges a new object's arcs with the existing arcs
// its outline runs along: the list of merged arc pairs, the probe of the
// regions on both sides of a stretch of a spath, and the decision between
// two candidate regions for one side of a stretch.
//
// Positions are spath positions (TENG_PathPosition); the right of a spath is
// the right of its direction with y up. Stretches shorter than
// TENG_kMinStretch decide nothing.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
struct TENG_ArcRecord;

inline constexpr double TENG_kMinStretch = 0.00001;

struct TENG_ArcPair {
    int32_t spath, arcbeg;                // the existing arc
    int32_t partnerSpath, partnerArcbeg;  // the new object's arc
};

// The merge's process-wide pair list (emptied at the start of each merge).
std::vector<TENG_ArcPair>& TENG_ArcPairs();
void TENG_RecordArcPair(std::vector<TENG_ArcPair>& pairs, const TENG_ArcRecord& existing,
                        const TENG_ArcRecord& partner);

// The regions at distance d on the right and on the left of the middle of
// the stretch begin..end of the spath, over all objects. False when the
// stretch is too short or a probe fails; the region colour rows that the
// probes made are then dropped again.
bool TENG_ProbeStretchRegions(TENG_EngineContext& context, int32_t spath, const TENG_PathPosition& begin,
                              const TENG_PathPosition& end, double d, int32_t& right, int32_t& left);

// Chooses for one side (1 right, -1 left) of the stretch between the
// partner's region b and the existing region c by testing points at 2 d, 3 d
// and 1.5 d off its middle against the objects of both regions: 2 keeps b,
// 1 takes c, 0 undecided (or the stretch too short). Also written to
// decision.
int TENG_DecideSide(TENG_EngineContext& context, int side, int32_t b, int32_t c, int32_t spath,
                    const TENG_PathPosition& begin, const TENG_PathPosition& end, double d, int& decision);

// Bridges the ends of two coincident arcs that end at different points: two
// crossing points of the map, the second 10 x epsilon further along both
// spaths (backwards on the new spath unless sameDirection), each split and
// marked with the outline mark on both spaths; types 2 and 14 for the same
// direction, else 10 and 6. existingArc: the live arc that begins at the
// second point on the existing spath; partnerArc: the live arc of the new
// spath that follows the bridge. A missing arc logs
// " genbtb : CAN NOT FIND GENERATED ARC'S ID" and is given as -1.
void genbtb(TENG_EngineContext& context, int32_t existingSpath, const TENG_PathPosition& existingPosition,
            const TENG_Point& existingPoint, int32_t newSpath, const TENG_PathPosition& newPosition,
            const TENG_Point& newPoint, bool sameDirection, int32_t& existingArc, int32_t& partnerArc);

// Settles the object's arcs that wait for their region beneath (spec -2,
// ref 1): right = old right over the region beneath, left = the region
// beneath. True when every such arc was settled.
bool TENG_SettleTouchedArcs(TENG_EngineContext& context, int32_t object);
