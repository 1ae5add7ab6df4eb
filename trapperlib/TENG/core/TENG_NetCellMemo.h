#pragma once
// TENG_NetCellMemo: the net cells of the segments that the last crossing
// search walked, kept so that entering the same segments into the net just
// after (once the object is in the map) need not walk them again.
//
// An entry answers only for the same path geometry, the same margin, the
// same grid layout and a segment whose points are still those it was walked
// with: a segment rewritten since (a failed insertion's segments are dropped
// and their indices used again) is walked afresh.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_PathGeometry;
class TENG_NetGrid;

class TENG_NetCellMemo
{
public:
    // Cells kept at most: the segments of an object past it are walked again
    // when entered, so that a huge object costs no second copy of its cells.
    static constexpr std::size_t kMaxCells = std::size_t{1} << 20;

    // Forgets everything.
    void Clear();
    // Keeps the cells of `segment` (cells[0 .. count - 1]); a segment that
    // does not follow the last one kept starts the memo afresh.
    void Keep(const TENG_NetGrid& grid, const TENG_PathGeometry& g, int32_t segment, double margin,
              const int32_t* cells, int32_t count);
    // The kept cells of the segment, or null (count 0) when it has none
    // that still hold.
    const int32_t* Find(const TENG_NetGrid& grid, const TENG_PathGeometry& g, int32_t segment, double margin,
                        int32_t& count) const;

private:
    // The segment's points (2 for a line, 4 for a curve) and its kind.
    static int PointsOf(const TENG_PathGeometry& g, int32_t segment, TENG_Point* out);
    bool SameLayout(const TENG_NetGrid& grid, const TENG_PathGeometry& g, double margin) const;

    const TENG_PathGeometry* m_Geometry = nullptr;
    double m_Margin = 0.0;
    double m_Layout[4] = {0.0, 0.0, 0.0, 0.0};  // origin and cell size
    int32_t m_Columns = 0, m_Rows = 0;
    int32_t m_First = 0;                          // first segment kept
    std::vector<int32_t> m_Offsets;               // per segment kept, + 1
    std::vector<int32_t> m_Cells;
    std::vector<TENG_Point> m_Points;             // 4 per segment kept
    std::vector<int8_t> m_Kinds;                  // 2 line, 4 curve
};
