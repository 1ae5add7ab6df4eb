#pragma once
// TENG_NetGrid: the engine's spatial index, a uniform grid of cells over the
// page in which each cell keeps a list of segments and a list of items. Only
// the layout is here so far: the grid over a box, its cell table, the three
// list tables and the visit marks, and the cell of a point.
//
// Bad boxes (inverted, non-finite, or so large that the cells would pass the
// 16-bit cell identifiers) still give a bounded grid: at least one cell on
// each axis, at most kMaxCells, the cells widened to cover the box.

#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_NetStamp.h"

// Row in the high 16 bits, column in the low 16 bits, both signed.
using TENG_CellId = int32_t;

inline TENG_CellId TENG_MakeCellId(int32_t row, int32_t column)
{
    return static_cast<TENG_CellId>((static_cast<uint32_t>(row) << 16) | (static_cast<uint32_t>(column) & 0xFFFFu));
}
inline int32_t TENG_CellRow(TENG_CellId cell)
{
    return static_cast<int16_t>(static_cast<uint32_t>(cell) >> 16);
}
inline int32_t TENG_CellColumn(TENG_CellId cell)
{
    return static_cast<int16_t>(static_cast<uint32_t>(cell) & 0xFFFFu);
}

struct TENG_NetCell {
    int32_t segHead, itemHead;
    int32_t segTotal, itemTotal;
    int32_t segTail, itemTail;
};

class TENG_NetGrid
{
public:
    // Cells per axis at most (cell identifiers are 16-bit).
    static constexpr int32_t kMaxCells = 4096;

    int32_t segCursor = -1;
    int32_t itemCursor = -1;
    int32_t segBlock = 5;
    int32_t itemBlock = 1;
    double origin[2] = {0.0, 0.0};
    double cellSize[2] = {1.0, 1.0};
    double end[2] = {0.0, 0.0};
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<int32_t> cellTable;  // row * columns + column: -1 or a cell index
    TENG_GVec cells;                 // TENG_NetCell
    TENG_GVec segSlots;              // int32
    TENG_GVec itemSlots;             // int32
    TENG_NetStamp stamp;

    TENG_NetGrid() = default;
    TENG_NetGrid(const TENG_NetGrid&) = delete;
    TENG_NetGrid& operator=(const TENG_NetGrid&) = delete;

    // Lays the grid over x0..x1, y0..y1 with cells of the given size.
    void Init(double x0, double y0, double x1, double y1, double cellWidth, double cellHeight);
    // Every cell empty, the tables back to their initial step, marks cleared.
    void Reset();
    // The cell holding the point, clamped to the grid.
    TENG_CellId CellAt(double x, double y) const;
};
