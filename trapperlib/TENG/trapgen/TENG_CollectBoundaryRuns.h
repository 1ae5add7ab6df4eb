#pragma once
// The runs of one boundary along an object's outline: for every sub-path of
// the object (spaths flagged as not walked are passed over), the ring of arcs
// is cut into runs of visible arcs between the same two regions, and the runs
// between regions b and c (in either order) are appended to a run table of
// TENG_BoundaryRun records (spath, first arc, end arc).
//
// Regions compare as the boundary's sides: by identity, and for generated
// regions through the extra objects behind them as well.

#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"

class TENG_EngineContext;

// The ring of arcs of one spath as run parts with local indices (the last
// with next -1) and their arc indices; false when the ring is empty or the
// spath has no valid first arc.
bool TENG_CopySpathRing(TENG_EngineContext& context, int32_t spath, std::vector<TENG_RunPart>& parts,
                        std::vector<int32_t>& arcs);

void TENG_CollectBoundaryRuns(TENG_EngineContext& context, int32_t object, int32_t b, int32_t c, TENG_GVec& runs);

// Whether the region pair (a, b) is the pair (c, d), side by side.
bool TENG_SameRegionPairOfSides(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t c, int32_t d);
