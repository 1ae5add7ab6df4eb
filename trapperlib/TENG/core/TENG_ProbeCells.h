#pragma once
// The last step of painting an object into the map: the older spaths that
// the new object's outline never crossed lie either wholly inside or wholly
// outside it. They are found through the net's spath lists (each spath is
// listed in the cell of its start point) of the cells the object covers,
// probed one by one, and the rings of those inside take the new object over
// their regions (TENG_ModifyWholeRing). A spath whose probes decide nothing
// loses its arcs, as an undecidable stretch does elsewhere.
//
// Within a row of covered cells, the cells skipped between two covered ones
// lie inside the outline: their first decided spath decides for the whole
// cell, and once one is found inside, the rest of the run is updated as
// inside without probing.

#include <cstdint>
#include <vector>

#include "TENG/core/TENG_NetGrid.h"

class TENG_EngineContext;

// Probe modes of one cell.
enum TENG_CellProbeMode : int {
    TENG_kProbeEach = 0,     // every spath probed
    TENG_kUpdateInside = 1,  // every spath updated as inside, none probed
    TENG_kFirstDecides = 2,  // the first decided spath decides for the cell
};

// Updates the spaths listed in the cell that lie below spathLimit (the
// first spath of the new object, whose spaths are the ones tested; those
// found inside take the object's region ID over their own), are not
// in `excluded` (ascending) and still have arcs not counted. box is the new
// object's box (xmin, xmax, ymin, ymax), already widened. mode is changed
// from TENG_kFirstDecides to TENG_kUpdateInside once a spath was found
// inside; decided is then 1, or 0 when the first decided spath lay outside
// (the cell stops there), and stays -1 while nothing decided.
void TENG_ProbeCellSpaths(TENG_CellId cell, TENG_EngineContext& context, int32_t spathLimit, int32_t region,
                          const std::vector<int32_t>& excluded, const double box[4], int& mode, int& decided);

// Runs TENG_ProbeCellSpaths over the covered cells (ascending, as
// TENG_NetObjectCells lists them) and over the cells skipped between two
// covered cells of a row; `excluded` (the spaths the outline crossed) is
// sorted here.
void TENG_ProbeObjectCells(TENG_EngineContext& context, int32_t object, int32_t region, const TENG_CellList& covered,
                           std::vector<int32_t>& excluded);
