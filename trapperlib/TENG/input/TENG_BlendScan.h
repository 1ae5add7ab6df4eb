#pragma once
// TENG_BlendScan: scan conversion of blend steps into a grid of step values,
// one byte per pixel. Every pixel that a step's area touches is painted
// (conservative coverage), so that neighbouring steps leave no gaps.
//
// A step is scanned as crossings of its outline edges with the grid's pixel
// rows: an upward edge (y increasing) opens a span at the leftmost pixel it
// touches in a row, a downward edge closes one at the rightmost pixel.
// Outer outlines are expected with their left sides running upward (the
// engine's orientation of region outlines); holes run the other way.
//
// Crossings keep their row and column in 16 bits and the step number in 15;
// TENG_BlendScan::Fits is the check a grid and step count must pass first.
// Rows and columns outside the grid never reach the grid: crossings of rows
// outside it are not stored, spans are cut to its columns.
//
// With inks given (SetInks), a pixel that a step covers only in part keeps
// its colour where showing the step for it would lose more ink on one plate
// than showing it for the step: a gradient's pixels along a step edge keep
// the darker of the two steps, whichever comes first, so that the image
// holds no less ink than the steps wherever a renderer puts the edge within
// the pixel. A step paints over an earlier one unconditionally where it
// covers whole pixels (both the bottom and the top of the pixel's row
// crossed inside the step, measured just inside the row).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"

class TENG_PathGeometry;

// One byte per pixel, rows top first; grid row r (counted from the bottom)
// is memory row rows - 1 - r. (x0, y0) is the lower left corner in page
// space and p the pixel size.
struct TENG_BlendGrid {
    int32_t cols = 0;
    int32_t rows = 0;
    double x0 = 0.0;
    double y0 = 0.0;
    double p = 1.0;
    std::vector<uint8_t> bytes;

    uint8_t* Row(int32_t r) { return bytes.data() + static_cast<std::size_t>(rows - 1 - r) * static_cast<std::size_t>(cols); }
};

struct TENG_BlendCrossing {
    uint16_t stepDir;  // step number in bits 0-14; bit 15: 1 upward, 0 downward
    uint16_t row;
    int16_t column;    // -1 left of the grid, cols right of it
    int32_t next;      // next crossing of the row for the step; -1 none; -2 consumed
};

class TENG_BlendScan
{
public:
    static constexpr int32_t kMaxSide = 32767;
    static constexpr int32_t kMaxSteps = 32767;

    // Whether crossings can carry a grid of that size and that many steps.
    static bool Fits(int64_t cols, int64_t rows, int64_t steps);

    explicit TENG_BlendScan(TENG_BlendGrid& grid);

    // Scans the sub-paths first .. first + count - 1 of g as one step and
    // paints value into every pixel they touch. Curves are flattened with
    // tolerance.
    void ScanStep(const TENG_PathGeometry& g, int32_t first, int32_t count, int32_t step, uint8_t value,
                  double tolerance);

    // See TENG_AddLineCrossings.
    void AddLineCrossings(double X0, double Y0, double X1, double Y1, int32_t step, int32_t& U);
    // Merges the sub-path's last crossings into its first while they share
    // row and direction; first: the index of the sub-path's first crossing.
    void JoinSubPathEnds(int32_t first);
    // See TENG_FillCrossings.
    void FillCrossings(int32_t step, uint8_t value);
    // A second grid of the same size, painted wherever the grid is, with
    // the value given last (null: none).
    void SetHighGrid(TENG_BlendGrid* high) { m_High = high; }
    void SetHighValue(uint8_t value) { m_HighValue = value; }
    // The inks of each colour a pixel can hold, width bytes a colour, more
    // ink the higher (null: later steps paint over earlier ones wherever they
    // touch): colours indexed by the grid's value, or, with a second grid, by
    // (high - 1) * 255 + low - 1, the step number.
    void SetInks(const std::vector<uint8_t>* inks, int32_t width)
    {
        m_Inks = width > 0 ? inks : nullptr;
        m_InkWidth = width;
        m_Painted.assign(m_Inks != nullptr ? static_cast<std::size_t>(std::max(m_Grid.rows, 0)) : 0,
                         PaintedColumns{});
        m_MostInk.assign(static_cast<std::size_t>(std::max(width, 0)), 0);
    }
    // Starts a new step: no crossings.
    void ClearCrossings()
    {
        m_Crossings.count = 0;
        m_RowLo = m_Grid.rows;
        m_RowHi = -1;
        m_Samples.clear();
    }

    int32_t CrossingCount() const { return m_Crossings.count; }
    const TENG_BlendCrossing& Crossing(int32_t i) const { return m_Crossings.At<TENG_BlendCrossing>(i); }

private:
    struct RowHead {
        int32_t step;
        int32_t last;
    };

    // One attempt to add a crossing (row and column in pixels).
    void Add(int64_t row, double x, bool upward, int32_t step, int32_t& U);
    void PaintSpan(int32_t row, int32_t a, int32_t b, uint8_t value);
    // A row's stretch of pixels the step covers whole.
    struct CoveredRun {
        int32_t row;
        int32_t from;
        int32_t to;
    };
    // PaintSpan for a span the step may cover in part: with inks, a pixel
    // whose colour KeepsHeld keeps it; the pixels of the row's covered runs
    // (count of them from runs) are left to FillCovered.
    void PaintTouched(int32_t row, int32_t a, int32_t b, uint8_t value, const CoveredRun* runs, std::size_t count);
    void PaintUnlessKept(int32_t row, int32_t a, int32_t b, uint8_t value);
    // The index of a pixel's colour into the inks, and whether the colour of
    // held (and heldHigh) stays under colour key: shown for the held colour,
    // key would lose more ink on one plate than held shown for key.
    std::size_t KeyOf(uint8_t value, uint8_t high) const;
    bool KeepsHeld(uint8_t held, uint8_t heldHigh, std::size_t key) const;
    // The crossings of a line with the sample lines just inside the rows
    // (with inks); FindCovered turns them into the step's covered runs,
    // which FillCovered paints.
    void AddSampleCrossings(double X0, double Y0, double X1, double Y1);
    void FindCovered();
    // A span of FillCrossings: painted, or kept in m_Spans while collecting.
    void Emit(int32_t row, int32_t a, int32_t b, uint8_t value);
    // Calls addLine(X0, Y0, X1, Y1, subFirst) for every line and chord of
    // the step in pixel units (subFirst: the crossing count when the line's
    // sub-path began), joining each sub-path's crossing ends.
    template <class AddLine>
    void WalkStep(const TENG_PathGeometry& g, int32_t first, int32_t count, double tolerance, AddLine&& addLine);
    void FillCovered(uint8_t value);

    // A crossing of a step's outline with sample line (2 row, just above the
    // row's bottom; 2 row + 1, just below its top).
    struct SampleCrossing {
        int32_t line;
        int32_t dir;
        double x;
    };
    struct SampleSpan {
        int32_t line;
        double from;
        double to;
    };

    TENG_BlendGrid& m_Grid;
    TENG_BlendGrid* m_High = nullptr;
    uint8_t m_HighValue = 0;
    const std::vector<uint8_t>* m_Inks = nullptr;
    int32_t m_InkWidth = 0;
    // With inks, the columns of each row painted so far lie within
    // [from, to] (none: from above to), painted since SetInks on a grid
    // given empty.
    struct PaintedColumns {
        int32_t from = INT32_MAX;
        int32_t to = -1;
    };
    std::vector<PaintedColumns> m_Painted;
    // The most ink of each component among the steps scanned since SetInks.
    std::vector<uint8_t> m_MostInk;
    std::vector<SampleCrossing> m_Samples;
    std::vector<SampleCrossing> m_SamplesByLine;
    std::vector<int32_t> m_LineStarts;
    std::vector<SampleSpan> m_SampleSpans;
    std::vector<CoveredRun> m_Covered;
    std::vector<CoveredRun> m_Spans;
    bool m_Collect = false;
    TENG_GVec m_Crossings;
    std::vector<RowHead> m_Heads;
    std::vector<TENG_BlendCrossing> m_RowScratch;
    TENG_GVec m_Chords;
    // The rows that hold crossings since the last clearing.
    int32_t m_RowLo = 0;
    int32_t m_RowHi = -1;
};

// The crossings of one line of a step, given in pixel units, added to the
// scan; U: the previous crossing of the sub-path or -1 (cleared by every
// attempt to add; the caller sets it to the last crossing after each line).
inline void TENG_AddLineCrossings(TENG_BlendScan& scan, double X0, double Y0, double X1, double Y1, int32_t step,
                                  int32_t& U)
{
    scan.AddLineCrossings(X0, Y0, X1, Y1, step, U);
}

// Paints with value every row that holds crossings of the step (among the
// rows crossed since the last clearing), consuming the crossings.
inline void TENG_FillCrossings(TENG_BlendScan& scan, int32_t step, uint8_t value) { scan.FillCrossings(step, value); }
