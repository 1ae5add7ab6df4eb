#include "TENG/core/TENG_NetCellSegments.h"

#include <algorithm>

#include "TENG/core/TENG_EngineContext.h"

void TENG_NetCellSegments::Segments(TENG_EngineContext& context, TENG_CellId cell, int32_t firstSeg,
                                    int32_t endSeg, std::vector<int32_t>& out) const
{
    out.clear();
    TENG_NetGrid& grid = context.grid;
    int32_t count = 0;
    // Objects are entered in order, so the lists ascend: the walk ends at
    // the first value past the range (a cell holds the segments of every
    // object laid over it, and a cast over one object's spaths reads few of
    // them).
    if (grid.SegmentsAscend(cell)) {
        for (int32_t v = grid.FirstSegment(cell, count); count > 0 && v >= 0; v = grid.NextSegment()) {
            if (v >= endSeg)
                break;
            if (v >= firstSeg && (out.empty() || out.back() != v))
                out.push_back(v);
        }
        grid.segCursor = -1;
        return;
    }
    bool ascending = true;
    for (int32_t v = grid.FirstSegment(cell, count); count > 0 && v >= 0; v = grid.NextSegment()) {
        if (v < firstSeg || v >= endSeg)
            continue;
        ascending = ascending && (out.empty() || out.back() < v);
        out.push_back(v);
    }
    grid.segCursor = -1;
    // A list that does not ascend (segments entered again after a rebuild)
    // is put in order here.
    if (!ascending) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

const TENG_NetCellSegments& TENG_NetCellSegments::Instance()
{
    static const TENG_NetCellSegments instance;
    return instance;
}
