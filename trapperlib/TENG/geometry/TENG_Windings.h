#pragma once
// Winding numbers of arcs. After the arcs and nodes exist, every arc learns
// the winding values of the regions on its right and on its left (looking
// along the arc, y up; windRight - windLeft is the arc's weight). Two ways
// feed each other: test rays, which cross the arrangement from far outside
// and count the arcs they hit, and propagation around proper-crossing nodes,
// where one known arc fixes all arcs of the node. Rays are aimed first at
// whole components (sub-paths joined by nodes or shared stretches), then at
// single arcs still unknown.
//
// With two groups a winding value packs both counts: group 1 in the high 16
// bits (weight 65536), group 2 in the low 16 bits. A count that would leave
// its 16-bit half (more than 32,767 stacked outlines of one group) fails the
// walk rather than mix the groups' counts.
//
// The walk reports progress every 101 steps through the engine's cancel
// callback (which may throw its cancel) and obeys the path set's time budget.
// Ray positions of the second pass come from the engine's own generator,
// reseeded with the component or arc index, so results never depend on
// earlier calls.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathSet.h"

struct TENG_Component {
    int32_t memberCount;
    int32_t firstMember;
    double box[4];  // ymin, ymax, xmin, xmax
    int32_t groupMask;
    int32_t outsideWinding;
    int32_t outsideKnown;
};

// The component boxes as a grid of cells, for the rays of TENG_CastRay: a
// ray aimed at a component asks only the components whose boxes meet the
// target's and that its line crosses, and the grid hands it those of the
// cells along its line over the target's extent, so that a ray costs the
// boxes near it, not the whole table. Cells are about as large as a
// typical box; a box that would cover many cells (a merged outline that
// spans the page) is kept in a list every ray asks instead.
struct TENG_ComponentGrid {
    bool built = false;
    double x0 = 0.0, y0 = 0.0;        // lower left of the cells
    double toCellX = 0.0, toCellY = 0.0;  // cells per unit
    int32_t nx = 0, ny = 0;
    std::vector<int32_t> cellStart;   // nx * ny + 1 offsets into cellItems
    std::vector<int32_t> cellItems;   // component indices, ascending within a cell
    std::vector<int32_t> wide;        // components asked by every ray, ascending
    std::vector<uint32_t> seen;       // per component: the ray that last listed it
    uint32_t ray = 0;
    std::vector<int32_t> candidates;  // of the current ray
    std::vector<double> widths, heights;  // working lists of the building
    std::vector<int32_t> fill;
};

// The work of the rays since the counters were last cleared: a test reads
// it to see that a ray's cost does not grow with the whole table.
struct TENG_RayWork {
    int64_t rays = 0;       // rays cast over several components
    int64_t boxTests = 0;   // component boxes compared with such a ray
};
TENG_RayWork& TENG_RayWorkCounters();

// The working tables of one walk.
struct TENG_WindingWalk {
    TENG_PathSet* ps = nullptr;
    double pardlim = 0.03;
    double zero = 0.0;
    std::vector<TENG_Component> components;
    std::vector<int32_t> members;  // sub-path indices grouped by component
    int32_t overflow = 0;          // a packed count left its half
    std::vector<double> arcEnds;   // each arc's end along its loop (0 to 1), for the rays
    // Working lists of the steps, kept so that a walk used again allocates
    // nothing once warm.
    std::vector<int32_t> sets, setSizes, roots, componentOfRoot, nextMember, chain, queue;
    std::vector<char> dropped;
    TENG_ComponentGrid grid;  // built on the first ray after the boxes are set
};

// 1 when every arc that takes part has its windings, 0 otherwise.
int TENG_ComputeWindings(TENG_PathSet& ps, double pardlim, int32_t alreadyPlanar);

void TENG_FindComponents(TENG_WindingWalk& walk);
void TENG_ComponentBox(TENG_WindingWalk& walk);
// Each component's group mask: 1 only group-1 sub-paths, 2 only group 2, 3 both.
void TENG_ComponentGroupMask(TENG_WindingWalk& walk);
// Components of mask 1 first, then mask 2, then mixed; members renumbered.
void TENG_OrderComponentsByGroup(TENG_WindingWalk& walk, int32_t& onlyGroup1, int32_t& onlyGroup2);
// 1 when the component's outside winding became known.
int TENG_ComponentOutsideWinding(TENG_WindingWalk& walk, int32_t component);
// 1 when the arc's windings are known.
int TENG_ArcWindingByRays(TENG_WindingWalk& walk, int32_t arc);
// Spreads windings from a known arc through unfinished nodes; the number of
// arcs assigned.
int32_t TENG_PropagateWindings(TENG_WindingWalk& walk, int32_t arc);
// Fills rayHits for a horizontal (position = y) or vertical (position = x)
// ray; 1 when the ray is usable.
int TENG_CastRay(TENG_WindingWalk& walk, int horizontal, double position, int32_t target, int singleComponent,
                 double minHalfWidth);
// The box of the stretch of a sub-path from position a forward to b.
void TENG_StretchBox(const TENG_PathGeometry& g, int32_t subPath, const TENG_PathPosition& a, const TENG_Point& pa,
                     const TENG_PathPosition& b, const TENG_Point& pb, int32_t quick, TENG_Box& box);
void TENG_ArcBox(const TENG_PathSet& ps, const TENG_Arc& arc, int32_t quick, TENG_Box& box);

// The numerical zero of the analysis: the engine's epsilon of the page when
// one is set, else the set's zeroTolerance, else 1e-13 times its extent.
double TENG_AnalysisZero(const TENG_PathGeometry& g);

// The engine's own generator of ray positions: 0 .. 32767, seeded per use.
void TENG_SeedRayRandom(uint32_t seed);
int32_t TENG_RayRandom();

// Decodes a packed winding: group-1 count (nearest, ties away from zero) and
// group-2 count.
void TENG_UnpackWinding(int32_t w, int32_t& group1, int32_t& group2);
// w + delta, with overflow set when either 16-bit count (two groups) or the
// plain count (one group) cannot hold the sum.
int32_t TENG_AddWinding(int32_t w, int64_t delta, bool twoGroups, int32_t& overflow);
