#include "TENG/core/TENG_NetCellMemo.h"

#include <cstring>

#include "TENG/core/TENG_NetGrid.h"
#include "TENG/geometry/TENG_PathGeometry.h"

void TENG_NetCellMemo::Clear()
{
    m_Geometry = nullptr;
    m_Offsets.clear();
    m_Cells.clear();
    m_Points.clear();
    m_Kinds.clear();
}

int TENG_NetCellMemo::PointsOf(const TENG_PathGeometry& g, int32_t segment, TENG_Point* out)
{
    const int32_t geom = g.Segment(segment).geom;
    if (geom > 0) {
        const TENG_LineRec& l = g.Line(geom);
        out[0] = l.p[0];
        out[1] = l.p[1];
        out[2] = out[3] = TENG_Point{0.0, 0.0};
        return 2;
    }
    const TENG_CurveRec& c = g.Curve(-geom);
    for (int i = 0; i < 4; ++i)
        out[i] = c.p[i];
    return 4;
}

bool TENG_NetCellMemo::SameLayout(const TENG_NetGrid& grid, const TENG_PathGeometry& g, double margin) const
{
    const double layout[4] = {grid.origin[0], grid.origin[1], grid.cellSize[0], grid.cellSize[1]};
    return m_Geometry == &g && std::memcmp(&m_Margin, &margin, sizeof(double)) == 0 &&
           std::memcmp(m_Layout, layout, sizeof(layout)) == 0 && m_Columns == grid.columns && m_Rows == grid.rows;
}

void TENG_NetCellMemo::Keep(const TENG_NetGrid& grid, const TENG_PathGeometry& g, int32_t segment, double margin,
                            const int32_t* cells, int32_t count)
{
    const int32_t kept = static_cast<int32_t>(m_Kinds.size());
    if (kept == 0 || !SameLayout(grid, g, margin) || segment != m_First + kept) {
        Clear();
        m_Geometry = &g;
        m_Margin = margin;
        m_Layout[0] = grid.origin[0];
        m_Layout[1] = grid.origin[1];
        m_Layout[2] = grid.cellSize[0];
        m_Layout[3] = grid.cellSize[1];
        m_Columns = grid.columns;
        m_Rows = grid.rows;
        m_First = segment;
        m_Offsets.push_back(0);
    }
    if (count < 0 || m_Cells.size() + static_cast<std::size_t>(count) > kMaxCells)
        return;  // the segments from here on are not kept
    TENG_Point p[4];
    m_Kinds.push_back(static_cast<int8_t>(PointsOf(g, segment, p)));
    m_Points.insert(m_Points.end(), p, p + 4);
    m_Cells.insert(m_Cells.end(), cells, cells + count);
    m_Offsets.push_back(static_cast<int32_t>(m_Cells.size()));
}

const int32_t* TENG_NetCellMemo::Find(const TENG_NetGrid& grid, const TENG_PathGeometry& g, int32_t segment,
                                      double margin, int32_t& count) const
{
    count = 0;
    const int32_t k = segment - m_First;
    if (k < 0 || k >= static_cast<int32_t>(m_Kinds.size()) || segment >= g.segments.count ||
        !SameLayout(grid, g, margin))
        return nullptr;
    TENG_Point p[4];
    const std::size_t at = static_cast<std::size_t>(k);
    if (PointsOf(g, segment, p) != m_Kinds[at] || std::memcmp(p, &m_Points[4 * at], sizeof(p)) != 0)
        return nullptr;
    count = m_Offsets[at + 1] - m_Offsets[at];
    return m_Cells.data() + m_Offsets[at];
}
