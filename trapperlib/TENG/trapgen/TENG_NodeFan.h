#pragma once
// The node fan: every visible boundary that leaves one node of the planar map
// (a crossing point and the other crossing points of its cluster), with the
// way it leaves, and the fan's angular order around the node. Trap end cuts
// look at the next boundary beside a trap's own; the region walks pick the
// boundary that keeps their region on the walked side.
//
// Terms of the planar map (TENG_EngineContext): a spath is a closed outline
// and a ring of arcs; an arc (TENG_ArcRecord, addressed by its index in the
// arc table) is the piece of its spath from its begin point to the next
// arc's begin. A node is a crossing point record (crossingPoints): the two
// spaths that meet there and, on each, the arc that begins there. A boundary
// leaves a node either along its spath (direction +1, the arc that begins at
// the node) or against it (direction -1, the arc before it, which ends at
// the node).
//
// The fan lives in the context's walk scratch: a collection empties it, and
// the list handed out stays valid until the next collection.

#include <cstdint>

#include "TENG/core/TENG_ArcTable.h"

class TENG_EngineContext;

struct TENG_FanEntry {
    int32_t arc;        // arc table index of the piece that leaves the node
    int32_t spath;      // its spath
    int32_t direction;  // +1 leaves along the spath's direction, -1 against it
    // Unit tangent of the spath (along its own direction) a little away from
    // the node; times direction it points away from the node. Filled by
    // TENG_OrderNodeFan.
    double dx, dy;
};

// The cover counts of an arc as the walks read them: the begin mark (ref),
// the hidden count (incl: a short arc between coincident begins) and the
// exclusion code (spec; with alternative counts, a substituted arc's code
// before the substitution).
int32_t TENG_ArcExclusionCode(const TENG_ArcRecord& arc, bool alternativeCounts);

// Whether the arc bounds something visible: begin mark and hidden count at
// most 0 and exclusion code 0; relaxed: hidden count at most 0 and exclusion
// code 0 or 1 (a boundary between two parts of the same region). Arcs with a
// negative code (zero length, removed, waiting in an insertion) never do.
// Unless every boundary is wanted, a boundary between two IDs that are the
// same region, one of them generated, does not count either.
bool TENG_IsVisibleBoundary(const TENG_EngineContext& context, int32_t arc, bool relaxed, bool allBoundaries,
                            bool alternativeCounts);

// TENG_IsVisibleBoundary with every boundary wanted, strict counts and the
// present IDs, on the record itself (for loops over many arcs).
inline bool TENG_IsVisibleBoundaryRecord(const TENG_ArcRecord& a)
{
    return a.incl <= 0 && a.spec == 0 && a.ref <= 0;
}

// The region on the arc's right ('r') or left side, seen along its spath.
// original: the IDs before the substitution of excluded objects.
int32_t TENG_ArcRegion(const TENG_EngineContext& context, int32_t arc, char side, bool original = false);

// Collects the fan of the node and of every node of its cluster. Returns 1;
// 0 when the node is out of range or one of its arc indices is negative. A
// node whose spath or arc indices lie outside the tables (or disagree) is
// reported as "THE NEW BUG!" (ERROR) and skipped. alternativeCounts also
// reads the regions from before the substitution.
int TENG_CollectNodeFan(TENG_EngineContext& context, int32_t node, TENG_FanEntry*& list, int32_t& count,
                        bool relaxed, bool allBoundaries, bool alternativeCounts);

// Takes each entry's tangent `distance` x tolerance away from the node and
// sorts the fan clockwise from the positive x axis, after mirroring y for the
// entries whose direction differs from sideSign (so with sideSign -1 the
// order runs counter-clockwise from the direction of travel's view). Ties
// keep a fixed order: spath, arc, direction. With refArc >= 0 the entry
// (refArc, refDirection) is rotated to the front. Returns 1; 0 when a tangent
// cannot be taken or the reference entry is missing.
int TENG_OrderNodeFan(TENG_EngineContext& context, TENG_FanEntry* list, int32_t count, int32_t sideSign,
                      int32_t refArc, int32_t refDirection, double distance);
