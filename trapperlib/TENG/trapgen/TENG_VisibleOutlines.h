#pragma once
// Visible outlines and region services of trap generation: the outline of a
// set of marked objects as the page shows them (the visible-bounds query of
// the selection traces one per border it finds), whether a region shows a
// marked object, and a region's objects in painting order.

#include <cstdint>

class TENG_EngineContext;
class TENG_PathSet;

// 1 when one of the objects that make up the region carries the marker key;
// 0 for region 0 or when none does. Reads the region's objects with their
// IDs from before the substitution of excluded objects as the map gives them.
int TENG_RegionHoldsMarkedObject(TENG_EngineContext& context, int32_t region, uint16_t key);

// Traces the border of the objects marked with key from the arc of the spath
// as one closed sub-path into result (emptied first), stamping every arc it
// passes with key. 1 on success; 0 when a step fails or the walk runs into an
// arc already stamped with key (result is then emptied). Installed as the
// engine services' TENG_TraceVisibleOutline.
int TENG_TraceVisibleOutline(int32_t key, TENG_EngineContext& context, TENG_PathSet& result, int32_t arc,
                             int32_t spath);

// The objects of the region sorted by ascending painting order; returns their
// count (also in count). The list lives in one of two lists of the walk
// scratch, taken in turn, so the results of two consecutive calls stay valid
// together and a third call overwrites the first.
const int32_t* TENG_ObjectsOfRegionByRank(TENG_EngineContext& context, int32_t region, int32_t& count);
