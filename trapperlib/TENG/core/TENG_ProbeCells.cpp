#include "TENG/core/TENG_ProbeCells.h"

#include <algorithm>

#include "TENG/core/TENG_ArcModification.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_Ring.h"

namespace {

// The spaths of the cell being probed, kept from cell to cell (probing never
// comes back here before the list is read through).
std::vector<int32_t>& CellSpathScratch()
{
    static std::vector<int32_t> spaths;
    return spaths;
}

} // namespace

void TENG_ProbeCellSpaths(TENG_CellId cell, TENG_EngineContext& context, int32_t spathLimit, int32_t region,
                          const std::vector<int32_t>& excluded, const double box[4], int& mode, int& decided)
{
    decided = -1;
    const int32_t inUse = std::min(context.subPathCount, context.subPaths.count);
    if (spathLimit <= 0 || spathLimit >= inUse)
        return;
    const int32_t object = context.Spath(spathLimit).object;
    const TENG_ObjectRecord& o = context.Object(object);
    const int32_t first = spathLimit;
    const int32_t last = std::min(o.firstSpath + o.spathCount, inUse) - 1;

    // The cell's spaths are gathered first: probing reads the net itself.
    std::vector<int32_t>& spaths = CellSpathScratch();
    spaths.clear();
    TENG_NetGrid& grid = context.grid;
    int32_t count = 0;
    for (int32_t s = grid.FirstItem(cell, count); count > 0 && s >= 0; s = grid.NextItem())
        spaths.push_back(s);
    grid.itemCursor = -1;

    for (const int32_t s : spaths) {
        if (s < 0 || s >= spathLimit || std::binary_search(excluded.begin(), excluded.end(), s))
            continue;
        const TENG_SpathRecord& spath = context.Spath(s);
        if (spath.arcCount > 0 && spath.countedArcs >= spath.arcCount)
            continue;
        int32_t inside = 1;
        bool known = true;
        if (mode != TENG_kUpdateInside) {
            const TENG_Point p = TENG_SpathStartPoint(context, s);
            if (mode == TENG_kProbeEach && (p.x < box[0] || p.x > box[1] || p.y < box[2] || p.y > box[3])) {
                inside = 0;
            } else {
                known = TENG_ProbeSpathRegion(context, s, true, TENG_PathPosition{}, TENG_PathPosition{}, first,
                                              last, false, 0, inside) == 1;
            }
        }
        if (known && !inside) {
            if (mode == TENG_kFirstDecides) {
                decided = 0;
                return;
            }
            continue;
        }
        if (known)
            TENG_ModifyWholeRing(context, s, 2, region, region);
        else
            TENG_ModifyWholeRing(context, s, 0, 0, 0);
        if (known && mode == TENG_kFirstDecides) {
            mode = TENG_kUpdateInside;
            decided = 1;
        }
    }
}

void TENG_ProbeObjectCells(TENG_EngineContext& context, int32_t object, int32_t region, const TENG_CellList& covered,
                           std::vector<int32_t>& excluded)
{
    std::sort(excluded.begin(), excluded.end());
    const TENG_ObjectRecord& o = context.Object(object);
    if (o.spathCount <= 0)
        return;
    const double t = context.baseTolerance;
    const double box[4] = {o.box[0] - t, o.box[1] + t, o.box[2] - t, o.box[3] + t};
    const int32_t limit = o.firstSpath;
    const int32_t n = covered.Count();
    // A cell without items changes nothing whatever the mode: most cells
    // under a small object have none, and are passed over here.
    const TENG_NetGrid& grid = context.grid;
    for (int32_t i = 0; i < n; ++i) {
        const TENG_CellId cell = covered.At(i);
        int mode = TENG_kProbeEach, decided = -1;
        if (grid.HasItems(cell))
            TENG_ProbeCellSpaths(cell, context, limit, region, excluded, box, mode, decided);
        if (i + 1 >= n)
            break;
        const TENG_CellId next = covered.At(i + 1);
        if (TENG_CellRow(next) != TENG_CellRow(cell))
            continue;
        const int32_t row = TENG_CellRow(cell);
        mode = TENG_kFirstDecides;
        // Only the gap's cells that list an item are probed: the marks of the
        // row are searched for them.
        const int32_t end = TENG_CellColumn(next) - 1;
        for (int32_t column = grid.NextItemColumn(row, TENG_CellColumn(cell) + 1, end); column >= 0;
             column = grid.NextItemColumn(row, column + 1, end)) {
            TENG_ProbeCellSpaths(TENG_MakeCellId(row, column), context, limit, region, excluded, box, mode,
                                 decided);
            if (decided == 0)
                break;
        }
    }
}
