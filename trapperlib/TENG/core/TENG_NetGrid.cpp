#include "TENG/core/TENG_NetGrid.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Cells along one axis of extent `length` with cells of `size` (widened when
// there would be too many); size and count are returned.
void NetGridAxis(double length, double& size, int32_t& count)
{
    if (!std::isfinite(size) || size <= 0.0)
        size = 1.0;
    if (!std::isfinite(length) || length <= 0.0) {
        count = 1;
        return;
    }
    double n = std::floor(length / size + 0.999999);
    if (!(n <= TENG_NetGrid::kMaxCells)) {
        size = length / TENG_NetGrid::kMaxCells;
        n = std::floor(length / size + 0.999999);
        n = std::min<double>(n, TENG_NetGrid::kMaxCells);
    }
    count = std::max(1, static_cast<int32_t>(n));
}

int32_t NetGridIndex(double u, int32_t count)
{
    // Clamped as a double: a far point must not wrap round to a middle cell.
    if (!(u >= 0.0))
        return 0;
    if (u >= count - 1)
        return count - 1;
    return static_cast<int32_t>(u);
}

} // namespace

void TENG_NetGrid::Init(double x0, double y0, double x1, double y1, double cellWidth, double cellHeight)
{
    origin[0] = std::isfinite(x0) ? x0 : 0.0;
    origin[1] = std::isfinite(y0) ? y0 : 0.0;
    cellSize[0] = cellWidth;
    cellSize[1] = cellHeight;
    NetGridAxis(x1 - origin[0], cellSize[0], columns);
    NetGridAxis(y1 - origin[1], cellSize[1], rows);
    end[0] = origin[0] + columns * cellSize[0];
    end[1] = origin[1] + rows * cellSize[1];
    const std::size_t n = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    cellTable.assign(n, -1);
    stamp.Init(columns, rows);
    cells.Reinit(static_cast<int32_t>(sizeof(TENG_NetCell)), static_cast<int32_t>((n + 15) / 16), 1, 0);
    segSlots.Reinit(4, 20000, 1, 0);
    itemSlots.Reinit(4, 5000, 1, 0);
    segCursor = itemCursor = -1;
}

void TENG_NetGrid::Reset()
{
    std::fill(cellTable.begin(), cellTable.end(), -1);
    for (TENG_GVec* table : {&cells, &segSlots, &itemSlots}) {
        table->count = 0;
        if (table->allocated > table->initialStep)
            table->ResetStorage();
    }
    stamp.ClearMarks();
    segCursor = itemCursor = -1;
}

TENG_CellId TENG_NetGrid::CellAt(double x, double y) const
{
    const int32_t column = NetGridIndex(std::trunc((x - origin[0]) / cellSize[0]), columns);
    const int32_t row = NetGridIndex(std::trunc((y - origin[1]) / cellSize[1]), rows);
    return TENG_MakeCellId(row, column);
}
