#pragma once
// TENG_CrossingPoint: one crossing point kept in the planar map (the engine
// context's crossingPoints table): the two spaths, the arcs and begin IDs on
// both (-1 until set), its type and its cluster (-1: none; the eighth word,
// which TENG_CrossingClusters keeps), then the positions and the point.

#include <cstdint>

#include "TENG/geometry/TENG_PathRecords.h"

struct TENG_CrossingPoint {
    int32_t spath[2];
    int32_t arc[2];
    int32_t arcbeg[2];
    int32_t type;
    int32_t cluster;
    TENG_PathPosition position[2];
    TENG_Point point;
};
