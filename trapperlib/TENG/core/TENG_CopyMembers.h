#pragma once
// TENG_CopyMembers: the text copies input united into one object before they
// entered the map (TENG_InputCopies), kept so that a point query still
// answers the copy that paints the point: the topmost member whose own
// region holds it. The united object carries the external ID of the topmost
// member.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathSet.h"

class TENG_EngineContext;

struct TENG_CopyMembers {
    int32_t unitedId = 0;               // external ID of the united object (the topmost member)
    std::vector<int32_t> ids;           // members' external IDs, in painting order
    std::vector<int32_t> firstSubPath;  // each member's first sub-path in `regions`
    std::vector<TENG_Box> boxes;        // each member's box
    TENG_PathSet regions;               // members' own regions, one after the other

    TENG_CopyMembers();
};

// The external ID that answers a query at (x, y) for the object `id`: for a
// united object the topmost member whose region holds the point (the united
// ID itself where no member decides, on an outline), else `id`.
int32_t TENG_CopyAtPoint(const TENG_EngineContext& context, int32_t id, double x, double y);
