#pragma once
// Outlines for the medial axis tests: polylines entered into a path set as
// one sub-path of lines.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

inline constexpr TENG_PathSetSteps kMedialTestSteps{4, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Appends the polyline `pts` as one sub-path, closed (closure 2) or open.
inline void MedialTestAddOutline(TENG_PathSet& ps, const std::vector<TENG_Point>& pts, bool closed)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    const int32_t n = static_cast<int32_t>(pts.size());
    const int32_t segs = closed ? n : n - 1;
    for (int32_t i = 0; i < segs; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
        line.p[0] = pts[i];
        line.p[1] = pts[(i + 1) % n];
    }
    ps.SubPath(owner).segCount = segs;
    ps.SubPath(owner).closure = closed ? 2 : 0;
}
