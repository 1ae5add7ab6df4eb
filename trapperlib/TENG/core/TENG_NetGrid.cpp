#include "TENG/core/TENG_NetGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathGeometry.h"

namespace {

// Cells along one axis of extent `length` with cells of `size` (widened when
// there would be more than `limit`); size and count are returned.
void NetGridAxis(double length, double& size, int32_t& count, int32_t limit)
{
    if (!std::isfinite(size) || size <= 0.0)
        size = 1.0;
    if (!std::isfinite(length) || length <= 0.0) {
        count = 1;
        return;
    }
    double n = std::floor(length / size + 0.999999);
    if (!(n <= limit)) {
        size = length / limit;
        n = std::floor(length / size + 0.999999);
        n = std::min<double>(n, limit);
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

// floor(u) clamped to [lo, hi] as a double first.
int32_t NetClampFloor(double u, int32_t lo, int32_t hi)
{
    if (!(u >= lo))
        return lo;
    if (u >= hi)
        return hi;
    // At or above a bound of 0 or more, the floor is the truncation.
    return lo >= 0 ? static_cast<int32_t>(u) : static_cast<int32_t>(std::floor(u));
}

constexpr int kSegKind = 0;
constexpr int kItemKind = 1;

// Appends the run of cells (fixed index along one axis, a range on the
// other) to out; a run that was clamped to the grid appends only the cells
// not yet seen in the current stamp.
void NetAppendRun(const TENG_NetGrid& grid, TENG_NetStamp& stamp, bool columnsWalked, double index, double lo,
                  double hi, TENG_GVec& out, int32_t& count)
{
    const int32_t alongCount = columnsWalked ? grid.columns : grid.rows;
    const int32_t acrossCount = columnsWalked ? grid.rows : grid.columns;
    if (!(lo <= hi))
        return;
    const int32_t i = NetClampFloor(index, 0, alongCount - 1);
    const int32_t a = NetClampFloor(lo, 0, acrossCount - 1);
    const int32_t b = NetClampFloor(hi, 0, acrossCount - 1);
    const bool clamped = !(index >= 1 && index < alongCount - 1 && lo >= 1 && hi < acrossCount - 1);
    if (a > b)
        return;
    // Room for the whole run first; the cells are then written in place.
    out.Reserve(out.count + (b - a + 1));
    int32_t n = out.count;
    for (int32_t k = a; k <= b; ++k) {
        const int32_t row = columnsWalked ? k : i, column = columnsWalked ? i : k;
        const int32_t cellIndex = row * grid.columns + column;
        if (clamped) {
            if (!stamp.Visit(cellIndex))
                continue;
        } else {
            stamp.marks[static_cast<std::size_t>(cellIndex)] = static_cast<uint16_t>(stamp.stamp);
        }
        out.At<TENG_CellId>(n++) = TENG_MakeCellId(row, column);
    }
    count += n - out.count;
    out.count = n;
}

void NetLineCellsInto(const TENG_LineRec& line, const TENG_NetGrid& grid, TENG_NetStamp& stamp, double margin,
                      TENG_GVec& out, int32_t& count)
{
    const double w = grid.cellSize[0], h = grid.cellSize[1];
    const double ux0 = (line.p[0].x - grid.origin[0]) / w, uy0 = (line.p[0].y - grid.origin[1]) / h;
    const double ux1 = (line.p[1].x - grid.origin[0]) / w, uy1 = (line.p[1].y - grid.origin[1]) / h;
    if (!std::isfinite(ux0) || !std::isfinite(uy0) || !std::isfinite(ux1) || !std::isfinite(uy1))
        return;
    const double mx = margin / w, my = margin / h;
    const bool columnsWalked = std::fabs(ux1 - ux0) < std::fabs(uy1 - uy0);
    double a0 = columnsWalked ? ux0 : uy0, a1 = columnsWalked ? ux1 : uy1;
    double c0 = columnsWalked ? uy0 : ux0, c1 = columnsWalked ? uy1 : ux1;
    if (a0 > a1) {
        std::swap(a0, a1);
        std::swap(c0, c1);
    }
    const double mAlong = columnsWalked ? mx : my, mAcross = columnsWalked ? my : mx;
    const int32_t alongCount = columnsWalked ? grid.columns : grid.rows;
    // Indices along the walk, clamped to the grid (one beyond on each side
    // stands for everything beyond, so a line wholly beyond still reaches
    // the border cells).
    const double beyond = static_cast<double>(alongCount);
    const double first = std::clamp(std::floor(a0 - mAlong), -1.0, beyond);
    const double last = std::clamp(std::floor(a1 + mAlong), -1.0, beyond);
    const double slope = a1 > a0 ? (c1 - c0) / (a1 - a0) : 0.0;
    for (double i = first; i <= last; i += 1.0) {
        // The part of the line whose along value lies within the margin of
        // this index's cells, and its across range; the index beyond each
        // side takes the whole part of the line out there.
        const double lo = i <= -1.0 ? a0 : std::max(a0, i - mAlong);
        const double hi = i >= beyond ? a1 : std::min(a1, i + 1 + mAlong);
        double cLo, cHi;
        if (!(lo <= hi) || !(a1 > a0)) {  // the whole line lies across this index
            cLo = std::min(c0, c1);
            cHi = std::max(c0, c1);
        } else {
            const double ca = c0 + (lo - a0) * slope, cb = c0 + (hi - a0) * slope;
            cLo = std::min(ca, cb);
            cHi = std::max(ca, cb);
        }
        NetAppendRun(grid, stamp, columnsWalked, i, cLo - mAcross, cHi + mAcross, out, count);
    }
}

// Removes the duplicates among out[from..], keeping first occurrences.
void NetDropDuplicates(const TENG_NetGrid& grid, TENG_NetStamp& stamp, TENG_GVec& out, int32_t from, int32_t& count)
{
    stamp.Next();
    int32_t kept = from;
    for (int32_t i = from; i < out.count; ++i) {
        const TENG_CellId c = out.At<TENG_CellId>(i);
        if (stamp.Visit(TENG_CellRow(c) * grid.columns + TENG_CellColumn(c)))
            out.At<TENG_CellId>(kept++) = c;
    }
    count -= out.count - kept;
    out.count = kept;
}

void NetCurveWalk(const TENG_CurvePiece& piece, const TENG_NetGrid& grid, TENG_NetStamp& stamp, double tau,
                  double margin, TENG_GVec& out, int32_t& count)
{
    double width = 0;
    TENG_LineRec band;
    if (TENG_FlatPieceBand(piece, tau, width, band)) {
        NetLineCellsInto(band, grid, stamp, margin + width / 2, out, count);
        return;
    }
    // A piece wholly beyond the grid (and the margin) reaches only border
    // cells: its chord, clamped, lists them without halving any further.
    TENG_Box pieceBox;
    TENG_CurveBox(TENG_CurveRec{{piece.ctrl[0], piece.ctrl[1], piece.ctrl[2], piece.ctrl[3]}}, 1, pieceBox);
    if (pieceBox.xmin > grid.end[0] + margin || pieceBox.xmax < grid.origin[0] - margin ||
        pieceBox.ymin > grid.end[1] + margin || pieceBox.ymax < grid.origin[1] - margin) {
        NetLineCellsInto(TENG_LineRec{{piece.ctrl[0], piece.ctrl[3]}}, grid, stamp, margin, out, count);
        return;
    }
    if (piece.pieces >= 256) {
        // Deep enough: the chord, widened by the control polygon's size.
        const TENG_CurveRec c{{piece.ctrl[0], piece.ctrl[1], piece.ctrl[2], piece.ctrl[3]}};
        TENG_Box box;
        TENG_CurveBox(c, 1, box);
        const double extra = std::hypot(box.xmax - box.xmin, box.ymax - box.ymin);
        NetLineCellsInto(TENG_LineRec{{piece.ctrl[0], piece.ctrl[3]}}, grid, stamp, margin + extra, out, count);
        return;
    }
    TENG_CurvePiece left, right;
    TENG_HalvePiece(piece, &left, &right);
    NetCurveWalk(left, grid, stamp, tau, margin, out, count);
    NetCurveWalk(right, grid, stamp, tau, margin, out, count);
}

} // namespace

void TENG_CellList::Sort()
{
    if (cells.count > 1) {
        TENG_CellId* data = cells.Data<TENG_CellId>();
        std::sort(data, data + cells.count,
                  [](TENG_CellId a, TENG_CellId b) { return TENG_CellOrderKey(a) < TENG_CellOrderKey(b); });
    }
    sorted = 1;
}

void TENG_NetGrid::Init(double x0, double y0, double x1, double y1, double cellWidth, double cellHeight)
{
    origin[0] = std::isfinite(x0) ? x0 : 0.0;
    origin[1] = std::isfinite(y0) ? y0 : 0.0;
    cellSize[0] = cellWidth;
    cellSize[1] = cellHeight;
    NetGridAxis(x1 - origin[0], cellSize[0], columns, kMaxCells);
    NetGridAxis(y1 - origin[1], cellSize[1], rows, kMaxCells);
    // Both axes within their limit may still pass the total: widen both.
    for (int guard = 0; static_cast<int64_t>(columns) * rows > kMaxTotalCells && guard < 64; ++guard) {
        const double f = std::sqrt(static_cast<double>(static_cast<int64_t>(columns) * rows) / kMaxTotalCells) * 1.01;
        cellSize[0] *= f;
        cellSize[1] *= f;
        NetGridAxis(x1 - origin[0], cellSize[0], columns, kMaxCells);
        NetGridAxis(y1 - origin[1], cellSize[1], rows, kMaxCells);
    }
    end[0] = origin[0] + columns * cellSize[0];
    end[1] = origin[1] + rows * cellSize[1];
    const std::size_t n = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    m_Rows.Clear();
    m_Memo.Clear();
    std::vector<int32_t>(n, -1).swap(cellTable);  // exactly n, whatever a larger grid before held
    std::vector<uint8_t>(n, 0).swap(m_ItemMarks);
    stamp.Init(columns, rows);
    // Growth steps of at most 8 MB, so that no step passes the cap by much.
    constexpr int32_t kStepBytes = 8 << 20;
    cells.Reinit(static_cast<int32_t>(sizeof(TENG_NetCell)), static_cast<int32_t>((n + 15) / 16), 1, kStepBytes);
    segSlots.Reinit(4, 20000, 1, kStepBytes);
    itemSlots.Reinit(4, 5000, 1, kStepBytes);
    segCursor = itemCursor = -1;
}

int64_t TENG_NetGrid::MemoryBytes() const
{
    const auto table = [](const TENG_GVec& v) { return static_cast<int64_t>(v.allocated) * v.recordSize; };
    return static_cast<int64_t>(cellTable.capacity() * sizeof(int32_t) + stamp.marks.capacity() * sizeof(uint16_t) +
                                m_ItemMarks.capacity()) +
           table(cells) + table(segSlots) + table(itemSlots) + m_Rows.Bytes() + table(m_BoxSeen.entries);
}

void TENG_NetGrid::CheckGrowth(const TENG_GVec& table, int32_t records) const
{
    if (static_cast<int64_t>(table.count) + records <= table.allocated)
        return;
    int64_t grown = table.allocated, step = table.step > 0 ? table.step : 1;
    while (grown < static_cast<int64_t>(table.count) + records) {
        grown += step;
        if (table.doubling && table.allocated > 0)
            step = std::min<int64_t>(2 * step, table.maxStep);
    }
    const int64_t bytes = (grown - table.allocated) * table.recordSize;
    // The compact copy goes stale with the growth: it does not count.
    if (MemoryBytes() - m_Rows.Bytes() + bytes > memoryCap)
        throw GLIB_BadAllocException(static_cast<std::size_t>(bytes), "TENG_Net", __LINE__);
}

void TENG_NetGrid::Reset()
{
    m_Rows.Clear();
    m_Memo.Clear();
    std::fill(cellTable.begin(), cellTable.end(), -1);
    std::fill(m_ItemMarks.begin(), m_ItemMarks.end(), uint8_t{0});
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

void TENG_NetGrid::CellBox(TENG_CellId cell, double& x, double& y, double& width, double& height) const
{
    const int32_t row = TENG_CellRow(cell), column = TENG_CellColumn(cell);
    x = origin[0] + column * cellSize[0];
    y = origin[1] + row * cellSize[1];
    width = cellSize[0];
    height = cellSize[1];
    if (column == columns - 1) {
        width = 1e6;
    } else if (column == 0) {
        width = 1e6;
        x -= 1e6 - cellSize[0];
    }
    if (row == rows - 1) {
        height = 1e6;
    } else if (row == 0) {
        height = 1e6;
        y -= 1e6 - cellSize[1];
    }
}

void TENG_NetGrid::PointInCell(TENG_CellId cell, double x, double y, double& dx, double& dy, double& width,
                               double& height) const
{
    double cx, cy;
    CellBox(cell, cx, cy, width, height);
    dx = x - cx;
    dy = y - cy;
}

void TENG_NetGrid::SegmentCells(const TENG_PathGeometry& g, int32_t segment, double margin, TENG_GVec& out)
{
    out.count = 0;
    int32_t count = 0;
    const int32_t geom = g.Segment(segment).geom;
    if (geom > 0)
        TENG_NetLineCells(g.Line(geom), *this, stamp, margin, out, count);
    else
        TENG_NetCurveCells(g.Curve(-geom), *this, margin, out, count, stamp);
}

void TENG_NetGrid::Append(int kind, int32_t tableIndex, int32_t value)
{
    TENG_GVec& slots = kind == kSegKind ? segSlots : itemSlots;
    const int32_t block = kind == kSegKind ? segBlock : itemBlock;
    int32_t& entry = cellTable[static_cast<std::size_t>(tableIndex)];
    if (entry >= 0) {
        // The common case: the cell's last block has a free slot, and nothing grows.
        TENG_NetCell& c = cells.At<TENG_NetCell>(entry);
        const int32_t head = kind == kSegKind ? c.segHead : c.itemHead;
        int32_t& tail = kind == kSegKind ? c.segTail : c.itemTail;
        if (head >= 0 && slots.At<int32_t>(tail + 1) == kEmptySlot) {
            if (kind == kSegKind) {
                StaleRows();
                if (value < slots.At<int32_t>(tail))
                    c.segDescends = 1;
            }
            slots.At<int32_t>(++tail) = value;
            ++(kind == kSegKind ? c.segTotal : c.itemTotal);
            return;
        }
    }
    // Room first (a new cell record, a new block), so that a failure leaves
    // the net as it was.
    if (slots.count > kMaxSlots - block - 1)
        throw GLIB_BadAllocException(static_cast<std::size_t>(block + 1) * 4u, "TENG_Net", __LINE__);
    // Each table is measured against the cap and grown only when it is full.
    if (entry < 0 && cells.count >= cells.allocated) {
        CheckGrowth(cells, 1);
        cells.Reserve(cells.count + 1);
    }
    if (static_cast<int64_t>(slots.count) + block + 1 > slots.allocated) {
        CheckGrowth(slots, block + 1);
        slots.Reserve(slots.count + block + 1);
    }
    if (kind == kSegKind)
        StaleRows();
    if (entry < 0) {
        TENG_NetCell& c = cells.Append<TENG_NetCell>();
        c = TENG_NetCell{-1, -1, 0, 0, -1, -1, 0};
        entry = cells.count - 1;
    }
    // The room for the block is reserved above: its slots are written in place.
    const auto newBlock = [&slots, block, value]() {
        const int32_t at = slots.count;
        int32_t* p = slots.Data<int32_t>() + at;
        p[0] = value;
        for (int32_t k = 1; k < block; ++k)
            p[k] = kEmptySlot;
        p[block] = kEndSlot;
        slots.count += block + 1;
        return at;
    };
    TENG_NetCell& c = cells.At<TENG_NetCell>(entry);
    int32_t& head = kind == kSegKind ? c.segHead : c.itemHead;
    int32_t& tail = kind == kSegKind ? c.segTail : c.itemTail;
    int32_t& total = kind == kSegKind ? c.segTotal : c.itemTotal;
    if (head < 0) {
        head = tail = newBlock();
    } else {
        if (kind == kSegKind && value < slots.At<int32_t>(tail))
            c.segDescends = 1;
        const int32_t next = tail + 1;
        if (slots.At<int32_t>(next) == kEmptySlot) {
            slots.At<int32_t>(next) = value;
            tail = next;
        } else {
            const int32_t at = newBlock();
            slots.At<int32_t>(next) = -at;
            tail = at;
        }
    }
    ++total;
    if (kind == kItemKind)
        m_ItemMarks[static_cast<std::size_t>(tableIndex)] = 1;
}

bool TENG_NetGrid::RunHasItems(int32_t row, int32_t from, int32_t to) const
{
    return NextItemColumn(row, from, to) >= 0;
}

int32_t TENG_NetGrid::NextItemColumn(int32_t row, int32_t from, int32_t to) const
{
    if (row < 0 || row >= rows || from > to)
        return -1;
    from = std::max(from, 0);
    to = std::min(to, columns - 1);
    if (from > to)
        return -1;
    const uint8_t* marks = m_ItemMarks.data() + static_cast<std::size_t>(row) * columns;
    const void* at = std::memchr(marks + from, 1, static_cast<std::size_t>(to - from + 1));
    return at ? static_cast<int32_t>(static_cast<const uint8_t*>(at) - marks) : -1;
}

void TENG_NetGrid::KeepSegmentCells(const TENG_PathGeometry& g, int32_t segment, double margin,
                                    const TENG_GVec& cells)
{
    m_Memo.Keep(*this, g, segment, margin, cells.Data<TENG_CellId>(), cells.count);
}

void TENG_NetGrid::AddSegment(const TENG_PathGeometry& g, int32_t segment, double margin, TENG_GVec& scratch)
{
    int32_t kept = 0;
    if (const TENG_CellId* cells = m_Memo.Find(*this, g, segment, margin, kept)) {
        for (int32_t i = 0; i < kept; ++i) {
            const int64_t index = TableIndex(cells[i]);
            if (index >= 0)
                Append(kSegKind, static_cast<int32_t>(index), segment);
        }
        return;
    }
    SegmentCells(g, segment, margin, scratch);
    for (int32_t i = 0; i < scratch.count; ++i) {
        const int64_t index = TableIndex(scratch.At<TENG_CellId>(i));
        if (index >= 0)
            Append(kSegKind, static_cast<int32_t>(index), segment);
    }
}

void TENG_NetGrid::AddItemAt(int32_t value, double x, double y)
{
    const int64_t index = TableIndex(CellAt(x, y));
    if (index >= 0)
        Append(kItemKind, static_cast<int32_t>(index), value);
}


void TENG_NetGrid::CollectSegments(TENG_CellId cell, TENG_GVec& out, const int32_t* bounds, int32_t boundCount,
                                   bool* exact)
{
    if (exact)
        *exact = true;
    segCursor = -1;
    const int64_t index = TableIndex(cell);
    if (index < 0)
        return;
    const int32_t entry = cellTable[static_cast<std::size_t>(index)];
    if (entry < 0)
        return;
    const TENG_NetCell& record = cells.At<TENG_NetCell>(entry);
    if (record.segTotal <= 0 || record.segHead < 0)
        return;
    // The compact copy once collections have cost about as much as making
    // it (as for box queries): the same values in the same order, read as
    // one run.
    if (!m_Rows.Valid() && m_Rows.staleWork >= 0) {
        m_Rows.staleWork += 1 + record.segTotal;
        if (m_Rows.staleWork > static_cast<int64_t>(cellTable.size()) + segSlots.count &&
            !m_Rows.Build(*this, memoryCap - MemoryBytes()))
            m_Rows.staleWork = -1;
    }
    // Each value is kept unless an excluded range holds it; a range open to
    // the end (999999999) ends the collection.
    int32_t b = 0;
    int32_t previous = -1;
    const auto offer = [&](int32_t v) {
        if (v < previous && exact)
            *exact = false;
        previous = v;
        // Past the current excluded range: on to the next one.
        while (b + 1 < boundCount && v > bounds[b + 1])
            b += 2;
        if (b + 1 < boundCount && v >= bounds[b])
            return bounds[b + 1] < 999999999;
        out.Append<int32_t>(v);
        return true;
    };
    if (m_Rows.Valid()) {
        int32_t n = 0;
        const int32_t* values = m_Rows.CellValues(static_cast<std::size_t>(index), n);
        for (int32_t k = 0; k < n; ++k)
            if (!offer(values[k]))
                break;
        return;
    }
    // The list is walked in place, block by block (no cursor).
    const int32_t* slots = segSlots.Data<int32_t>();
    int32_t at = record.segHead;
    for (int32_t v = slots[at]; v >= 0;) {
        if (!offer(v))
            break;
        v = slots[++at];
        if (v <= kEmptySlot)
            break;
        if (v < 0) {
            at = -v;
            v = slots[at];
        }
    }
}

int32_t TENG_NetGrid::BoxSegments(double xmin, double xmax, double ymin, double ymax, TENG_IdSet& seen,
                                  TENG_GVec& out) const
{
    return BoxValues(xmin, xmax, ymin, ymax, &seen, out);
}

int32_t TENG_NetGrid::BoxSegments(double xmin, double xmax, double ymin, double ymax, TENG_GVec& out) const
{
    return BoxValues(xmin, xmax, ymin, ymax, nullptr, out);
}

int32_t TENG_NetGrid::BoxValues(double xmin, double xmax, double ymin, double ymax, TENG_IdSet* seenIn,
                                TENG_GVec& out) const
{
    const double w = cellSize[0], h = cellSize[1];
    const double k0 = std::max(0.0, std::trunc((xmin - origin[0]) / w));
    const double k1 = std::min(columns - 1.0, std::trunc((xmax - origin[0]) / w));
    const double r0 = std::max(0.0, std::trunc((ymin - origin[1]) / h));
    const double r1 = std::min(rows - 1.0, std::trunc((ymax - origin[1]) / h));
    if (!(k0 <= k1 && r0 <= r1))
        return 0;
    // The compact copy once queries on the lists have cost about as much as
    // making it (a failed copy is not tried again before the lists change).
    if (!m_Rows.Valid() && m_Rows.staleWork >= 0) {
        m_Rows.staleWork += static_cast<int64_t>(k1 - k0 + 1) * static_cast<int64_t>(r1 - r0 + 1);
        if (m_Rows.staleWork > static_cast<int64_t>(cellTable.size()) + segSlots.count &&
            !m_Rows.Build(*this, memoryCap - MemoryBytes()))
            m_Rows.staleWork = -1;
    }
    if (m_Rows.Valid())
        return m_Rows.Box(columns, static_cast<int32_t>(k0), static_cast<int32_t>(k1), static_cast<int32_t>(r0),
                          static_cast<int32_t>(r1), seenIn, out);
    if (seenIn == nullptr) {
        if (m_BoxSeen.entries.recordSize == 0)
            m_BoxSeen.Init();
        m_BoxSeen.Clear();
    }
    TENG_IdSet& seen = seenIn != nullptr ? *seenIn : m_BoxSeen;
    const int32_t before = out.count;
    const TENG_NetCell* records = cells.Data<TENG_NetCell>();
    const int32_t* slots = segSlots.Data<int32_t>();
    constexpr int32_t kRun = 64;
    int32_t heads[kRun];
    const int32_t c0 = static_cast<int32_t>(k0), c1 = static_cast<int32_t>(k1);
    for (int32_t r = static_cast<int32_t>(r0); r <= static_cast<int32_t>(r1); ++r) {
        const int32_t* table = cellTable.data() + static_cast<std::size_t>(r) * columns;
        // The next row's stretch of the cell table, a row apart in memory.
        if (r < static_cast<int32_t>(r1))
            for (int32_t k = c0; k <= c1; k += 16)
                __builtin_prefetch(table + columns + k);
        for (int32_t from = c0; from <= c1; from += kRun) {
            const int32_t to = std::min(c1, from + kRun - 1);
            // The cell records of the run, then the first block of each list,
            // then the values.
            int32_t n = 0;
            for (int32_t k = from; k <= to; ++k) {
                const int32_t entry = table[k];
                if (entry >= 0) {
                    __builtin_prefetch(records + entry);
                    heads[n++] = entry;
                }
            }
            for (int32_t i = 0; i < n; ++i) {
                heads[i] = records[heads[i]].segHead;
                if (heads[i] >= 0)
                    __builtin_prefetch(slots + heads[i]);
            }
            for (int32_t i = 0; i < n; ++i) {
                int32_t at = heads[i];
                if (at < 0)
                    continue;
                for (int32_t v = slots[at];;) {
                    if (seen.Insert(v))
                        out.Append<int32_t>(v);
                    v = slots[++at];
                    if (v <= kEmptySlot)
                        break;
                    if (v < 0) {
                        at = -v;
                        v = slots[at];
                    }
                }
            }
        }
    }
    return out.count - before;
}

int TENG_NetGrid::StepInRow(TENG_CellId& cell, int direction, const TENG_CellList* list) const
{
    const int32_t row = TENG_CellRow(cell), column = TENG_CellColumn(cell);
    if (list != nullptr) {
        const TENG_CellId* data = list->cells.Data<TENG_CellId>();
        const int32_t n = list->cells.count;
        int32_t lo = 0, hi = n;  // first entry not below the cell
        while (lo < hi) {
            const int32_t mid = (lo + hi) / 2;
            if (TENG_CompareCells(data[mid], cell) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        int32_t at;
        if (direction > 0)
            at = lo < n && data[lo] == cell ? lo + 1 : lo;
        else
            at = lo - 1;
        if (at < 0 || at >= n || TENG_CellRow(data[at]) != row)
            return 0;
        cell = data[at];
        return 1;
    }
    if (row < 0 || row >= rows)
        return 0;
    for (int32_t c = column + direction; c >= 0 && c < columns; c += direction) {
        if (cellTable[static_cast<std::size_t>(row) * columns + c] >= 0) {
            cell = TENG_MakeCellId(row, c);
            return 1;
        }
    }
    return 0;
}

void TENG_NetLineCells(const TENG_LineRec& line, const TENG_NetGrid& grid, TENG_NetStamp& stamp, double margin,
                       TENG_GVec& out, int32_t& count)
{
    stamp.Next();
    count = 0;
    NetLineCellsInto(line, grid, stamp, margin, out, count);
}

void TENG_NetCurveCells(const TENG_CurveRec& curve, const TENG_NetGrid& grid, double margin, TENG_GVec& out,
                        int32_t& count, TENG_NetStamp& stamp)
{
    stamp.Next();
    count = 0;
    const int32_t from = out.count;
    const double w = grid.cellSize[0], h = grid.cellSize[1];
    const TENG_Point* p = curve.p;
    if (std::fabs(p[0].y - p[3].y) <= 2 * h && std::fabs(p[0].x - p[3].x) <= 2 * w) {
        // Quick case: a block of at most 2 x 1 cells holding the whole curve.
        const double xl = std::min(p[0].x, p[3].x) - margin, xh = std::max(p[0].x, p[3].x) + margin;
        const double yl = std::min(p[0].y, p[3].y) - margin, yh = std::max(p[0].y, p[3].y) + margin;
        const int32_t k0 = NetClampFloor((xl - grid.origin[0]) / w, 0, grid.columns - 1);
        const int32_t k1 = NetClampFloor((xh - grid.origin[0]) / w, 0, grid.columns - 1);
        const int32_t r0 = NetClampFloor((yl - grid.origin[1]) / h, 0, grid.rows - 1);
        const int32_t r1 = NetClampFloor((yh - grid.origin[1]) / h, 0, grid.rows - 1);
        const double bx0 = grid.origin[0] + k0 * w + margin, bx1 = grid.origin[0] + (k1 + 1) * w - margin;
        const double by0 = grid.origin[1] + r0 * h + margin, by1 = grid.origin[1] + (r1 + 1) * h - margin;
        const auto inBlock = [&](const TENG_Point& q) { return q.x >= bx0 && q.x <= bx1 && q.y >= by0 && q.y <= by1; };
        // Only interior blocks: a clamped one may stand for space beyond the grid.
        const bool interior = k0 > 0 && r0 > 0 && k1 < grid.columns - 1 && r1 < grid.rows - 1;
        if (interior && r1 - r0 < 2 && k1 - k0 < 2 && !(r1 - r0 == 1 && k1 - k0 == 1) && inBlock(p[1]) &&
            inBlock(p[2]) && inBlock(p[0]) && inBlock(p[3])) {
            for (int32_t r = r0; r <= r1; ++r)
                for (int32_t k = k0; k <= k1; ++k) {
                    stamp.Visit(r * grid.columns + k);
                    out.Append<TENG_CellId>(TENG_MakeCellId(r, k));
                    ++count;
                }
            return;
        }
    }
    for (const TENG_Point& q : curve.p)
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            return;
    TENG_CurvePiece piece;
    TENG_InitPiece(curve, 0.0, piece);
    const double tau = std::max(0.8 * std::min(w, h) - 2 * margin, 0.1 * std::min(w, h));
    NetCurveWalk(piece, grid, stamp, tau, margin, out, count);
    if (count != 1)
        NetDropDuplicates(grid, stamp, out, from, count);
}

void TENG_NetBoxCells(const TENG_NetGrid& grid, double xmin, double xmax, double ymin, double ymax,
                      TENG_CellList& list)
{
    list.cells.count = 0;
    list.sorted = 0;
    const double w = grid.cellSize[0], h = grid.cellSize[1];
    const double k0 = std::max(0.0, std::trunc((xmin - grid.origin[0]) / w));
    const double k1 = std::min(grid.columns - 1.0, std::trunc((xmax - grid.origin[0]) / w));
    const double r0 = std::max(0.0, std::trunc((ymin - grid.origin[1]) / h));
    const double r1 = std::min(grid.rows - 1.0, std::trunc((ymax - grid.origin[1]) / h));
    if (k0 <= k1 && r0 <= r1) {
        for (int32_t r = static_cast<int32_t>(r0); r <= static_cast<int32_t>(r1); ++r)
            for (int32_t k = static_cast<int32_t>(k0); k <= static_cast<int32_t>(k1); ++k)
                list.cells.Append<TENG_CellId>(TENG_MakeCellId(r, k));
    }
    list.sorted = 1;
}

namespace {

// The cells of one segment, then the gaps found inside: kept from call to
// call, so that listing an object's cells allocates nothing once warm.
constexpr int32_t kNetScratchKept = 1 << 16;

struct NetCoveredScratchCells {
    TENG_GVec cells;
    NetCoveredScratchCells() { cells.Init(static_cast<int32_t>(sizeof(TENG_CellId)), 256, 1, 0); }
};

TENG_GVec& NetCoveredScratch()
{
    static NetCoveredScratchCells scratch;
    return scratch.cells;
}

// Outline cells of sub-paths first..last of g, then the gap cells of each
// row run that the point test finds inside (with itemGapsOnly, of the runs
// that hold an item).
void NetCoveredCells(TENG_EngineContext& context, const TENG_PathGeometry& g, int32_t first, int32_t last,
                     double margin, TENG_CellList& list, const TENG_NetPointTest& inside, const char* failure,
                     bool itemGapsOnly)
{
    TENG_NetGrid& grid = context.grid;
    TENG_NetStamp& seen = context.cellStamp;
    list.cells.count = 0;
    list.sorted = 0;
    if (seen.marks.size() != grid.cellTable.size())
        seen.Init(grid.columns, grid.rows);
    seen.Next();
    TENG_GVec& scratch = NetCoveredScratch();
    scratch.count = 0;
    if (scratch.allocated > kNetScratchKept)
        scratch.ResetStorage();  // a huge object's cells are not kept for good
    for (int32_t s = first; s <= last; ++s) {
        const TENG_SubPath& sp = g.SubPath(s);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            grid.SegmentCells(g, sp.firstSeg + k, margin, scratch);
            for (int32_t i = 0; i < scratch.count; ++i) {
                const TENG_CellId c = scratch.At<TENG_CellId>(i);
                if (seen.Visit(TENG_CellRow(c) * grid.columns + TENG_CellColumn(c)))
                    list.cells.Append<TENG_CellId>(c);
            }
        }
    }
    list.Sort();
    const int32_t outline = list.cells.count;
    // The gaps found inside, as pairs (outline index before the gap, cells)
    // in the scratch table; the test sees the outline cells only, so they
    // are merged in at the end.
    TENG_GVec& gaps = scratch;
    gaps.count = 0;
    int32_t gapCells = 0;
    for (int32_t i = 0; i + 1 < outline; ++i) {
        const TENG_CellId a = list.At(i), b = list.At(i + 1);
        const int32_t row = TENG_CellRow(a);
        if (TENG_CellRow(b) != row || TENG_CellColumn(b) - TENG_CellColumn(a) <= 1)
            continue;
        const int32_t gap = TENG_CellColumn(a) + 1;
        if (itemGapsOnly && !grid.RunHasItems(row, gap, TENG_CellColumn(b) - 1))
            continue;
        const double x = (gap + 0.5) * grid.cellSize[0] + grid.origin[0];
        const double y = (row + 0.5) * grid.cellSize[1] + grid.origin[1];
        const int r = inside ? inside(x, y) : -1;
        if (r < 0)
            GLIB_LogMessage(GLIB_LOG_ERROR, failure, "TENG_Net", __LINE__);
        if (r != 0) {
            gaps.Append<int32_t>(i);
            gaps.Append<int32_t>(TENG_CellColumn(b) - gap);
            gapCells += TENG_CellColumn(b) - gap;
        }
    }
    if (gaps.count == 0)
        return;
    // Merged from the back, in place: each gap's cells follow the outline
    // cell before it, so the list stays sorted without sorting it again.
    list.cells.Reserve(outline + gapCells);
    TENG_CellId* data = list.cells.Data<TENG_CellId>();
    int32_t to = outline + gapCells;
    int32_t pending = gaps.count;
    for (int32_t i = outline - 1; i >= 0; --i) {
        if (pending > 0 && gaps.At<int32_t>(pending - 2) == i) {
            const int32_t row = TENG_CellRow(data[i]), from = TENG_CellColumn(data[i]) + 1;
            for (int32_t c = from + gaps.At<int32_t>(pending - 1) - 1; c >= from; --c)
                data[--to] = TENG_MakeCellId(row, c);
            pending -= 2;
        }
        data[--to] = data[i];
    }
    list.cells.count = outline + gapCells;
}

} // namespace

void TENG_NetObjectCells(TENG_EngineContext& context, int32_t object, TENG_CellList& list,
                         const TENG_NetPointTest& inside, bool itemGapsOnly)
{
    list.cells.count = 0;
    list.sorted = 0;
    if (object <= 0 || object >= context.objects.count)
        return;
    const TENG_ObjectRecord& o = context.Object(object);
    const int32_t first = o.firstSpath, last = std::min(o.firstSpath + o.spathCount, context.subPathCount) - 1;
    if (first < 0)
        return;
    NetCoveredCells(context, context, first, last, context.pardlim, list, inside, "find_background_at FAILED",
                    itemGapsOnly);
}

bool TENG_NetObjectReachHasItems(const TENG_EngineContext& context, int32_t object)
{
    if (object <= 0 || object >= context.objects.count)
        return false;
    const TENG_ObjectRecord& o = context.objects.At<TENG_ObjectRecord>(object);
    const int32_t first = o.firstSpath, last = std::min(o.firstSpath + o.spathCount, context.subPathCount) - 1;
    if (first < 0 || last < first)
        return false;
    const TENG_NetGrid& grid = context.grid;
    double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL, widest = 0.0;
    const auto take = [&](const TENG_Point* p, int n) {
        for (int i = 0; i < n; ++i) {
            xmin = std::min(xmin, p[i].x);
            xmax = std::max(xmax, p[i].x);
            ymin = std::min(ymin, p[i].y);
            ymax = std::max(ymax, p[i].y);
        }
    };
    for (int32_t s = first; s <= last; ++s) {
        const TENG_SubPath& sp = context.SubPath(s);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = context.Segment(sp.firstSeg + k).geom;
            if (geom > 0) {
                take(context.Line(geom).p, 2);
                continue;
            }
            // A curve's cells are walked piece by piece, each widened by at
            // most its control polygon's size.
            const TENG_Point* p = context.Curve(-geom).p;
            take(p, 4);
            double cx0 = p[0].x, cx1 = p[0].x, cy0 = p[0].y, cy1 = p[0].y;
            for (int i = 1; i < 4; ++i) {
                cx0 = std::min(cx0, p[i].x);
                cx1 = std::max(cx1, p[i].x);
                cy0 = std::min(cy0, p[i].y);
                cy1 = std::max(cy1, p[i].y);
            }
            widest = std::max(widest, std::hypot(cx1 - cx0, cy1 - cy0));
        }
    }
    if (!(xmin <= xmax && ymin <= ymax))
        return true;  // not finite: no bound to trust
    const double reach = context.pardlim + 2.0 * widest;
    const double w = grid.cellSize[0], h = grid.cellSize[1];
    const int32_t k0 = NetClampFloor((xmin - reach - grid.origin[0]) / w - 1.0, 0, grid.columns - 1);
    const int32_t k1 = NetClampFloor((xmax + reach - grid.origin[0]) / w + 1.0, 0, grid.columns - 1);
    const int32_t r0 = NetClampFloor((ymin - reach - grid.origin[1]) / h - 1.0, 0, grid.rows - 1);
    const int32_t r1 = NetClampFloor((ymax + reach - grid.origin[1]) / h + 1.0, 0, grid.rows - 1);
    for (int32_t r = r0; r <= r1; ++r)
        if (grid.RunHasItems(r, k0, k1))
            return true;
    return false;
}

void TENG_NetSubPathCells(TENG_EngineContext& context, const TENG_PathGeometry& g, int32_t first, int32_t last,
                          TENG_CellList& list, const TENG_NetPointTest& inside)
{
    if (last < first || last >= g.subPathCount)
        last = g.subPathCount - 1;
    if (first < 0)
        first = 0;
    NetCoveredCells(context, g, first, last, g.pardlim, list, inside, "inorout FAILED", false);
}
