#include "TENG/core/TENG_InsertObject.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"

void TENG_SetObjectColourRow(TENG_EngineContext& context, int32_t object, int32_t n, const float* colour,
                             const uint8_t* painted)
{
    TENG_ObjectRecord& o = context.Object(object);
    if (!colour) {
        o.colourRow = -1;
        return;
    }
    const int32_t width = std::max(context.separationCount, 1);
    int32_t row = o.colourRow;
    if (row < 0 || row >= context.objectColours.count) {
        context.objectColours.AppendRaw();
        row = context.objectColours.count - 1;
        context.Object(object).colourRow = row;
    }
    float* entries = &context.objectColours.At<float>(row);
    for (int32_t i = 0; i < width; ++i)
        entries[i] = i < n && (!painted || painted[i]) ? colour[i] : -1.0f;
}

bool TENG_IsContainedInRectClip(const TENG_PathSet& paths, int32_t clipCount, double margin, TENG_Box& box)
{
    box = TENG_Box{};
    const int32_t count = paths.subPaths.count;
    if (clipCount <= 0) {
        if (count > 0)
            TENG_PathSet::GetBounds(paths, 0, count - 1, box, 0);
        return true;
    }
    if (clipCount > 1)
        return false;
    const TENG_SubPath& clip = paths.SubPath(0);
    if (clip.segCount != 4 || paths.lines.count < 5)
        return false;
    const double t = paths.zeroTolerance;
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    int previous = -1;  // 0 horizontal, 1 vertical
    for (int32_t i = 0; i < 4; ++i) {
        if (paths.Segment(clip.firstSeg + i).geom != i + 1)
            return false;
        const TENG_LineRec& l = paths.Line(i + 1);
        const double dx = std::abs(l.p[1].x - l.p[0].x), dy = std::abs(l.p[1].y - l.p[0].y);
        int kind;
        if (dy < t && dx >= t)
            kind = 0;
        else if (dx < t)
            kind = 1;
        else
            return false;
        if (kind == previous)
            return false;
        previous = kind;
        for (const TENG_Point& p : l.p) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
    }
    if (count <= 1)
        return false;
    TENG_PathSet::GetBounds(paths, 1, count - 1, box, 0);
    return box.xmin >= xmin + margin && box.xmax <= xmax - margin && box.ymin >= ymin + margin &&
           box.ymax <= ymax - margin;
}
