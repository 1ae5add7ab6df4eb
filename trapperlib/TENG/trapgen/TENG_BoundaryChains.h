#pragma once
// Boundary chains: a trap boundary extended at both ends along the outline of
// its source region, by a distance or until it closes on itself, so that a
// band offset from it gets no flat ends. The chain records the stretches of
// spaths it passes (TENG_ChainRecord) and becomes one polyline-and-curve
// sub-path; with trap records, the same walk finds where a trap's ends run
// into the third regions recorded at them.
//
// The walks are the region steps of TENG_RegionWalks (identity matching),
// stamping the arcs they pass with the caller's stamp. The chain lives in the
// context's walk scratch and is emptied by every build.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
class TENG_PathSet;

// One stretch of a spath between two positions, walked along the spath (+1)
// or against it (-1).
struct TENG_ChainRecord {
    int32_t spath;
    TENG_PathPosition start;
    TENG_PathPosition end;
    int32_t direction;
};

// Builds the chain of the boundary piece fromArc..toArc of the spath (toArc
// may equal fromArc: a closed boundary) extended by `distance` at both ends
// along the outline of `region` (the source region), as one new sub-path of
// result (emptied first). closed: a walk closed the loop. 1 when built, 0
// when a walk failed.
int TENG_BuildBoundaryChain(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                            int32_t fromArc, int32_t toArc, double distance, int32_t& closed, uint16_t stamp);

// Walks the outline of region from the piece (startArc, spath, direction) for
// up to `remaining` (tolerance: the end test), appending each piece to the
// chain, and stops early where the next piece starts at stopArc: there the
// loop closes when the stop position lies within one tolerance of the point
// reached. The end reached is (endArc, endSpath, endPosition). 1 or 0 when a
// step failed.
int TENG_ExtendChain(int32_t region, TENG_EngineContext& context, std::vector<TENG_ChainRecord>& chain,
                     int32_t spath, int32_t startArc, int32_t direction, int32_t stopArc, int32_t stopSpath,
                     const TENG_PathPosition& stopPosition, int32_t& endArc, int32_t& endSpath,
                     TENG_PathPosition& endPosition, double remaining, double tolerance, int32_t& closed,
                     uint16_t stamp);

void TENG_AppendChainRecord(std::vector<TENG_ChainRecord>& chain, int32_t spath, const TENG_PathPosition& start,
                            const TENG_PathPosition& end, int32_t direction);

// Reverses the order of the records, swapping each one's start and end and
// negating its direction.
void TENG_ReverseChain(TENG_ChainRecord* records, int32_t count);

// Turns the records into one new sub-path of result: consecutive records that
// continue one another on one spath make one run; gaps between runs of at
// least the join tolerance get a connecting line, smaller ones (from half the
// point tolerance) are closed by moving both ends to their midpoint. A closed
// chain is treated the same at its closing joint.
void TENG_ChainToSubPath(const TENG_EngineContext& context, const TENG_ChainRecord* records, int32_t count,
                         int32_t closed, double joinTolerance, TENG_PathSet& result);

// The ends of a trap whose boundary runs into third regions: with startRegion
// set, the walk backward from fromArc gives startPoint (else fromArc's
// point); with endRegion set and the boundary not found closed, the walk
// forward from toArc's end gives endPoint (else toArc's point). A walk that
// reaches the boundary's other end sets closed.
void TENG_FindChainEnds(int32_t region, TENG_EngineContext& context, int32_t spath, int32_t fromArc, int32_t toArc,
                        double distance, int32_t startRegion, int32_t endRegion, int32_t& closed,
                        TENG_Point& startPoint, TENG_Point& endPoint, uint16_t stamp);

// One direction of TENG_FindChainEnds: walks at most `distance` from the
// piece (arc, spath, direction) while the region across the outline matches
// the one across the start piece, startRegion or endRegion; writes the point
// where it stops to point. 1 when a point was written; 0 when the walk
// reached the boundary's other end (closed set) or a step failed.
int TENG_WalkToChainEnd(int32_t region, TENG_EngineContext& context, int32_t spath, int32_t arc, int32_t direction,
                        int32_t otherArc, double distance, int32_t startRegion, int32_t endRegion, int32_t& closed,
                        TENG_Point& point, uint16_t stamp);
