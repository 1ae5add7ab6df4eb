#pragma once
// TENG_NetGrid: the engine's spatial index, a uniform grid of square cells
// over the page. Every cell keeps two lists: the segments of the analysed
// paths that pass through (or near) it, and the items (sub-paths) anchored in
// it. Every question that starts from a place on the page (what lies under a
// point, what a rectangle touches) reads only the lists of its cells.
//
// Lists are block lists in one shared slot table per kind: a block holds
// `segBlock` (or `itemBlock`) value slots and one end slot; a full block's
// end slot becomes a link (minus the index of the next block), so adding a
// value never moves another cell's list. Values are >= 0; a slot <=
// kEmptySlot ends the list, any other negative slot is a link.
//
// Memory is bounded whatever the box or the object count claims: at most
// kMaxCells cells per axis (cell identifiers are signed 16-bit) and
// kMaxTotalCells in all, the cells widened to cover the box (at most 24 MB of
// cell table and marks, 8 MB more for the engine context's second stamp);
// each list kind holds at most kMaxSlots slots; and everything the net holds
// (MemoryBytes) stays under memoryCap, kMaxBytes unless lowered: a growth
// that would pass either throws GLIB_BadAllocException and leaves the net as
// it was.
//
// Box queries read a compact copy of the segment lists (TENG_NetGridRows)
// once the net has stopped changing for long enough; the copy counts
// against the cap and is not made when it would pass it.
//
// Iteration keeps one cursor per list kind in the net: one segment iteration
// and one item iteration at a time.

#include <cstdint>
#include <functional>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_IdSet.h"
#include "TENG/core/TENG_NetCellMemo.h"
#include "TENG/core/TENG_NetGridRows.h"
#include "TENG/core/TENG_NetStamp.h"

class TENG_PathGeometry;
class TENG_EngineContext;
struct TENG_LineRec;
struct TENG_CurveRec;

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
// A key whose unsigned order is the order by row, then column: the sign bit
// of each 16-bit half flipped.
inline uint32_t TENG_CellOrderKey(TENG_CellId cell)
{
    return static_cast<uint32_t>(cell) ^ 0x80008000u;
}
// -1, 0, 1 by row, then column.
inline int TENG_CompareCells(TENG_CellId a, TENG_CellId b)
{
    const uint32_t ka = TENG_CellOrderKey(a), kb = TENG_CellOrderKey(b);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

struct TENG_NetCell {
    int32_t segHead, itemHead;
    int32_t segTotal, itemTotal;
    int32_t segTail, itemTail;
    int32_t segDescends;  // 1 once a segment value came after a greater one
};

// A list of cells; sorted means ascending by row, then column.
struct TENG_CellList {
    int32_t sorted = 0;
    TENG_GVec cells;  // TENG_CellId

    TENG_CellList() { cells.Init(static_cast<int32_t>(sizeof(TENG_CellId)), 64, 1, 0); }
    // Sorts when more than one cell is held, and marks the list sorted.
    void Sort();
    int32_t Count() const { return cells.count; }
    TENG_CellId At(int32_t i) const { return cells.At<TENG_CellId>(i); }
};

class TENG_NetGrid
{
public:
    // Cells per axis at most (cell identifiers are 16-bit) and in all.
    static constexpr int32_t kMaxCells = 4096;
    static constexpr int64_t kMaxTotalCells = int64_t{1} << 22;
    // Slots per list kind at most.
    static constexpr int32_t kMaxSlots = 1 << 25;
    // Bytes the net holds at most.
    static constexpr int64_t kMaxBytes = int64_t{256} << 20;
    static constexpr int32_t kEmptySlot = -1073741824;
    static constexpr int32_t kEndSlot = -1073741825;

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
    int64_t memoryCap = kMaxBytes;

    TENG_NetGrid() = default;
    TENG_NetGrid(const TENG_NetGrid&) = delete;
    TENG_NetGrid& operator=(const TENG_NetGrid&) = delete;

    // Lays the grid over x0..x1, y0..y1 with cells of the given size.
    void Init(double x0, double y0, double x1, double y1, double cellWidth, double cellHeight);
    // Every cell empty, the tables back to their initial step, marks cleared.
    void Reset();
    // The cell holding the point, clamped to the grid.
    TENG_CellId CellAt(double x, double y) const;
    // The point's offset from the cell's lower-left corner and the cell's
    // size; the border cells reach 1e6 beyond the grid.
    void PointInCell(TENG_CellId cell, double x, double y, double& dx, double& dy, double& width,
                     double& height) const;
    void CellBox(TENG_CellId cell, double& x, double& y, double& width, double& height) const;
    // The cells within the margin of segment `segment` of g, each once; the
    // output (TENG_CellId) is emptied first.
    void SegmentCells(const TENG_PathGeometry& g, int32_t segment, double margin, TENG_GVec& out);
    // SegmentCells, then the segment index joins the list of every such cell.
    // The cells that KeepSegmentCells kept for the unchanged segment serve
    // in place of walking it again.
    void AddSegment(const TENG_PathGeometry& g, int32_t segment, double margin, TENG_GVec& scratch);
    // Keeps the cells that SegmentCells gave for the segment (out), for an
    // AddSegment of it soon after; consecutive segments are kept together.
    void KeepSegmentCells(const TENG_PathGeometry& g, int32_t segment, double margin, const TENG_GVec& cells);
    // Appends a value to the item list of the cell of (x, y).
    void AddItemAt(int32_t value, double x, double y);
    // First value of the cell's list and its count; -1 and 0 for a cell never
    // used (the cursor stays as it was).
    int32_t FirstSegment(TENG_CellId cell, int32_t& count) { return First(0, cell, count); }
    // The next value; -1 at the end (the cursor is then -1), -2 without a cursor.
    int32_t NextSegment() { return Next(0); }
    // Whether the cell's segment list ascends (never a value after a
    // greater one; equal neighbours may follow each other); true for a cell
    // without one.
    bool SegmentsAscend(TENG_CellId cell) const
    {
        const int64_t index = TableIndex(cell);
        return index < 0 || cellTable[static_cast<std::size_t>(index)] < 0 ||
               cells.At<TENG_NetCell>(cellTable[static_cast<std::size_t>(index)]).segDescends == 0;
    }
    int32_t FirstItem(TENG_CellId cell, int32_t& count) { return First(1, cell, count); }
    int32_t NextItem() { return Next(1); }
    // The cell's segment values outside the excluded ranges [b0, b1], [b2,
    // b3], ... (ascending; an upper bound >= 999999999 reaches to the end).
    // exact (optional): set when the list was ascending, so that every value
    // appended lies outside the ranges (a list out of order may let some
    // through, and cuts off at the open range).
    void CollectSegments(TENG_CellId cell, TENG_GVec& out, const int32_t* bounds, int32_t boundCount,
                         bool* exact = nullptr);
    // Appends to out (int32) each segment value of the cells meeting the box
    // once, offering every value to `seen` (cleared by the caller); returns
    // the count appended. Reads the lists without the cursor, a run of cells
    // at a time, so that the memory of a whole run is fetched together.
    int32_t BoxSegments(double xmin, double xmax, double ymin, double ymax, TENG_IdSet& seen, TENG_GVec& out) const;
    // The same values in the same order, without a seen set to fill.
    int32_t BoxSegments(double xmin, double xmax, double ymin, double ymax, TENG_GVec& out) const;
    // Moves to the next cell in the row (direction +1 right, -1 left) that is
    // in the sorted list, or without a list that holds lists; 0 when none.
    int StepInRow(TENG_CellId& cell, int direction, const TENG_CellList* list) const;

    // Whether the cell's item list holds a value (false outside the grid).
    bool HasItems(TENG_CellId cell) const
    {
        const int64_t index = TableIndex(cell);
        return index >= 0 && m_ItemMarks[static_cast<std::size_t>(index)] != 0;
    }
    // Whether a cell of the row, columns from..to (within the grid), lists an item.
    bool RunHasItems(int32_t row, int32_t from, int32_t to) const;
    // The first column of from..to (within the grid) whose cell in the row
    // lists an item; -1 none.
    int32_t NextItemColumn(int32_t row, int32_t from, int32_t to) const;
    // Index into the cell table, or -1 outside the grid.
    int64_t TableIndex(TENG_CellId cell) const
    {
        const int32_t row = TENG_CellRow(cell), column = TENG_CellColumn(cell);
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            return -1;
        return static_cast<int64_t>(row) * columns + column;
    }
    // Bytes held by the cell table, the marks, the cell records, both list
    // kinds and the copy of the segment lists.
    int64_t MemoryBytes() const;

private:
    void Append(int kind, int32_t tableIndex, int32_t value);
    // The copy of the segment lists is out of date from here on (inline:
    // every segment entered passes here).
    void StaleRows()
    {
        if (m_Rows.Valid())
            m_Rows.Clear();
        m_Rows.staleWork = 0;
    }
    // Throws GLIB_BadAllocException when adding `records` to the table would
    // grow the net past its cap.
    void CheckGrowth(const TENG_GVec& table, int32_t records) const;
    int32_t BoxValues(double xmin, double xmax, double ymin, double ymax, TENG_IdSet* seen, TENG_GVec& out) const;

    // Per cell of the table, 1 once its item list holds a value: runs of
    // cells are asked whether any lists an item without reading their
    // records.
    std::vector<uint8_t> m_ItemMarks;
    mutable TENG_NetGridRows m_Rows;
    TENG_NetCellMemo m_Memo;
    mutable TENG_IdSet m_BoxSeen;
    // Kind 0 the segment lists, 1 the item lists (inline: the region
    // update reads the lists cell by cell).
    int32_t First(int kind, TENG_CellId cell, int32_t& count)
    {
        count = 0;
        const int64_t index = TableIndex(cell);
        if (index < 0 || cellTable[static_cast<std::size_t>(index)] < 0)
            return -1;
        const TENG_NetCell& c = cells.At<TENG_NetCell>(cellTable[static_cast<std::size_t>(index)]);
        const int32_t head = kind == 0 ? c.segHead : c.itemHead;
        count = kind == 0 ? c.segTotal : c.itemTotal;
        if (head < 0)
            return -1;
        (kind == 0 ? segCursor : itemCursor) = head;
        return (kind == 0 ? segSlots : itemSlots).At<int32_t>(head);
    }
    int32_t Next(int kind)
    {
        int32_t& cursor = kind == 0 ? segCursor : itemCursor;
        const TENG_GVec& slots = kind == 0 ? segSlots : itemSlots;
        if (cursor < 0)
            return -2;
        int32_t p = cursor + 1;
        int32_t v = slots.At<int32_t>(p);
        if (v <= kEmptySlot) {
            cursor = -1;
            return -1;
        }
        if (v < 0) {
            p = -v;
            v = slots.At<int32_t>(p);
        }
        cursor = p;
        return v;
    }
};

// Appends the cells within `margin` of the line to out (TENG_CellId), each
// once within this call; count receives the number appended.
void TENG_NetLineCells(const TENG_LineRec& line, const TENG_NetGrid& grid, TENG_NetStamp& stamp, double margin,
                       TENG_GVec& out, int32_t& count);
void TENG_NetCurveCells(const TENG_CurveRec& curve, const TENG_NetGrid& grid, double margin, TENG_GVec& out,
                        int32_t& count, TENG_NetStamp& stamp);
// The cells meeting the box, rows ascending, columns ascending; sorted.
void TENG_NetBoxCells(const TENG_NetGrid& grid, double xmin, double xmax, double ymin, double ymax,
                      TENG_CellList& list);

// The point test of the gap filling: 1 inside, 0 outside, < 0 failed (the
// cells are then taken as inside and the failure logged).
using TENG_NetPointTest = std::function<int(double x, double y)>;

// All cells covered by an object of the context: its outline cells and the
// interior cells whose row gaps the point test finds inside. With
// itemGapsOnly, a gap none of whose cells lists an item is neither tested
// nor listed: for a caller that reads only the items of the cells, such a
// gap holds nothing either way, and the point test is saved.
void TENG_NetObjectCells(TENG_EngineContext& context, int32_t object, TENG_CellList& list,
                         const TENG_NetPointTest& inside, bool itemGapsOnly = false);
// Whether a cell that TENG_NetObjectCells may list for the object lists an
// item: false means that no cell it would list, outline or gap, holds one
// (the cells within the margin of the object's box, widened for curves by
// their control polygon, and by one cell for rounding).
bool TENG_NetObjectReachHasItems(const TENG_EngineContext& context, int32_t object);
// The same for sub-paths first..last (last < first: to the end) of a path set.
void TENG_NetSubPathCells(TENG_EngineContext& context, const TENG_PathGeometry& g, int32_t first, int32_t last,
                          TENG_CellList& list, const TENG_NetPointTest& inside);
