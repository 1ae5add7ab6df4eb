#include "TENG/input/TENG_BlendScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_PathGeometry.h"

namespace {

constexpr uint16_t kUpward = 0x8000;
constexpr uint16_t kStepBits = 0x7FFF;
// A line is horizontal below this height; a row boundary is met within the
// fraction tolerance.
constexpr double kFlatHeight = 1e-20;
constexpr double kOnBoundary = 1e-10;
// How far inside a row its two sample lines lie, in pixels.
constexpr double kSampleInset = 1.0 / 1024.0;

bool IsUpward(const TENG_BlendCrossing& c) { return (c.stepDir & kUpward) != 0; }
int32_t StepOf(const TENG_BlendCrossing& c) { return c.stepDir & kStepBits; }

}  // namespace

bool TENG_BlendScan::Fits(int64_t cols, int64_t rows, int64_t steps)
{
    return cols >= 1 && rows >= 1 && cols <= kMaxSide && rows <= kMaxSide && steps >= 0 && steps <= kMaxSteps;
}

TENG_BlendScan::TENG_BlendScan(TENG_BlendGrid& grid) : m_Grid(grid)
{
    const int32_t rows = std::max(grid.rows, 1);
    m_Crossings.Init(static_cast<int32_t>(sizeof(TENG_BlendCrossing)), 3 * rows, 1, 0);
    m_Heads.assign(static_cast<std::size_t>(rows), RowHead{-1, -1});
    m_Chords.Init(static_cast<int32_t>(sizeof(TENG_LineRec)), 64, 1, 0);
    ClearCrossings();
}

void TENG_BlendScan::Add(int64_t row, double x, bool upward, int32_t step, int32_t& U)
{
    const int32_t previous = U;
    U = -1;
    if (row < 0 || row >= m_Grid.rows)
        return;
    if (std::isnan(x))
        x = 0.0;
    const auto column = static_cast<int16_t>(std::trunc(std::clamp(x, -1.0, static_cast<double>(m_Grid.cols))));
    if (previous >= 0) {
        TENG_BlendCrossing& u = m_Crossings.At<TENG_BlendCrossing>(previous);
        if (u.row == row && IsUpward(u) == upward) {
            u.column = upward ? std::min(u.column, column) : std::max(u.column, column);
            return;
        }
    }
    const int32_t index = m_Crossings.count;
    TENG_BlendCrossing& c = m_Crossings.Append<TENG_BlendCrossing>();
    c.stepDir = static_cast<uint16_t>((step & kStepBits) | (upward ? kUpward : 0));
    c.row = static_cast<uint16_t>(row);
    c.column = column;
    m_RowLo = std::min(m_RowLo, static_cast<int32_t>(row));
    m_RowHi = std::max(m_RowHi, static_cast<int32_t>(row));
    RowHead& head = m_Heads[static_cast<std::size_t>(row)];
    if (head.step != step)
        head = RowHead{step, -1};
    c.next = head.last;
    head.last = index;
}

void TENG_BlendScan::AddLineCrossings(double X0, double Y0, double X1, double Y1, int32_t step, int32_t& U)
{
    if (!std::isfinite(X0) || !std::isfinite(Y0) || !std::isfinite(X1) || !std::isfinite(Y1)) {
        U = -1;
        return;
    }
    const bool horizontal = std::fabs(Y1 - Y0) <= kFlatHeight;
    const double k = horizontal ? 0.0 : (X1 - X0) / (Y1 - Y0);
    const auto xAt = [&](double y) {
        const double x = X0 + k * (y - Y0);
        return std::isnan(x) ? X0 : x;
    };
    // Rows are walked within [-1, rows]: the rows beyond are never stored,
    // and an attempt at row -1 or rows clears U as theirs would.
    const double rowLimit = static_cast<double>(m_Grid.rows) + 1.0;
    const auto clampRow = [rowLimit](double r) { return static_cast<int64_t>(std::clamp(r, -2.0, rowLimit)); };
    const double r0d = std::floor(Y0);
    const double f = Y0 - r0d;
    const int64_t r0 = clampRow(r0d);

    // The previous crossing of the sub-path, as it was before this line.
    bool haveU = false;
    int64_t uRow = 0;
    int16_t uColumn = 0;
    bool uUpward = false;
    if (U >= 0) {
        const TENG_BlendCrossing& u = m_Crossings.At<TENG_BlendCrossing>(U);
        haveU = StepOf(u) == (step & kStepBits);
        uRow = u.row;
        uColumn = u.column;
        uUpward = IsUpward(u);
    }
    const auto uIs = [&](int64_t row, bool upward) { return haveU && uRow == row && uUpward == upward; };

    if (horizontal || Y1 >= Y0) {
        bool skipFirst = false;
        if (f < kOnBoundary && uIs(r0 - 1, false))
            Add(r0 - 1, uColumn, true, step, U);
        if (f + kOnBoundary > 1.0 && uIs(r0 + 1, false))
            skipFirst = true;
        // Rows r0 .. floor(Y1) (at least r0).
        const int64_t start = skipFirst ? r0 + 1 : r0;
        const int64_t end = std::max(r0, clampRow(std::floor(Y1)));
        const int64_t lo = std::max<int64_t>(start, -1), hi = std::min<int64_t>(end, m_Grid.rows);
        if (start <= end && lo > hi)
            U = -1;
        for (int64_t r = lo; r <= hi; ++r) {
            double x;
            if (horizontal) {
                x = std::min(X0, X1);
            } else {
                const double rd = static_cast<double>(r);
                x = std::min(xAt(std::max(Y0, rd)), xAt(std::min(Y1, rd + 1.0)));
            }
            Add(r, x, true, step, U);
        }
        return;
    }

    bool skipFirst = false;
    if (f + kOnBoundary > 1.0 && uIs(r0 + 1, true))
        Add(r0 + 1, uColumn, false, step, U);
    if (f < kOnBoundary && uIs(r0 - 1, true))
        skipFirst = true;
    // Rows r0 down to the first row below Y1 (ceil(Y1) - 1, at most r0).
    const int64_t start = skipFirst ? r0 - 1 : r0;
    const int64_t end = std::min(r0, clampRow(std::ceil(Y1) - 1.0));
    const int64_t hi = std::min<int64_t>(start, m_Grid.rows), lo = std::max<int64_t>(end, -1);
    if (end <= start && lo > hi)
        U = -1;
    for (int64_t r = hi; r >= lo; --r) {
        const double rd = static_cast<double>(r);
        const double x = std::max(xAt(std::max(Y1, rd)), xAt(std::min(Y0, rd + 1.0)));
        Add(r, x, false, step, U);
    }
}

void TENG_BlendScan::JoinSubPathEnds(int32_t first)
{
    while (m_Crossings.count - 1 > first) {
        TENG_BlendCrossing& head = m_Crossings.At<TENG_BlendCrossing>(first);
        const TENG_BlendCrossing& last = m_Crossings.At<TENG_BlendCrossing>(m_Crossings.count - 1);
        if (last.row != head.row || IsUpward(last) != IsUpward(head))
            break;
        head.column = IsUpward(head) ? std::min(head.column, last.column) : std::max(head.column, last.column);
        // The last crossing is the newest of its row: the front of the row's list.
        m_Heads[last.row].last = last.next;
        --m_Crossings.count;
    }
}

void TENG_BlendScan::PaintSpan(int32_t row, int32_t a, int32_t b, uint8_t value)
{
    a = std::max(a, 0);
    b = std::min(b, m_Grid.cols - 1);
    if (a > b)
        return;
    const auto n = static_cast<std::size_t>(b - a + 1);
    if (!m_Painted.empty()) {
        PaintedColumns& painted = m_Painted[static_cast<std::size_t>(row)];
        painted.from = std::min(painted.from, a);
        painted.to = std::max(painted.to, b);
    }
    if (m_High != nullptr)
        std::memset(m_High->Row(row) + a, m_HighValue, n);
    uint8_t* at = m_Grid.Row(row) + a;
    // Steps are mostly narrow: short spans are written as whole words (the
    // last one overlapping its predecessor), long ones by memset.
    if (n >= 8 && n <= 64) {
        const uint64_t word = 0x0101010101010101ULL * value;
        for (std::size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(at + i, &word, 8);
        std::memcpy(at + n - 8, &word, 8);
    } else if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            at[i] = value;
    } else {
        std::memset(at, value, n);
    }
}

std::size_t TENG_BlendScan::KeyOf(uint8_t value, uint8_t high) const
{
    if (m_High == nullptr)
        return value;
    return high > 0 && value > 0 ? static_cast<std::size_t>(high - 1) * 255 + (value - 1) : 0;
}

bool TENG_BlendScan::KeepsHeld(uint8_t held, uint8_t heldHigh, std::size_t key) const
{
    const std::size_t heldKey = KeyOf(held, heldHigh);
    const std::size_t width = static_cast<std::size_t>(m_InkWidth);
    const std::size_t colours = m_Inks->size() / width;
    if (colours == 0)
        return false;
    const uint8_t* const a = m_Inks->data() + std::min(heldKey, colours - 1) * width;
    const uint8_t* const b = m_Inks->data() + std::min(key, colours - 1) * width;
    // The most ink one plate loses where the pixel shows the step and the
    // page the held colour, and the other way round.
    int32_t losesHeld = 0, losesStep = 0;
    for (std::size_t c = 0; c < width; ++c) {
        losesHeld = std::max(losesHeld, a[c] - b[c]);
        losesStep = std::max(losesStep, b[c] - a[c]);
    }
    return losesStep < losesHeld;
}

void TENG_BlendScan::PaintUnlessKept(int32_t row, int32_t a, int32_t b, uint8_t value)
{
    a = std::max(a, 0);
    b = std::min(b, m_Grid.cols - 1);
    if (a > b)
        return;
    const std::size_t key = KeyOf(value, m_HighValue);
    PaintedColumns& painted = m_Painted[static_cast<std::size_t>(row)];
    painted.from = std::min(painted.from, a);
    painted.to = std::max(painted.to, b);
    uint8_t* const at = m_Grid.Row(row);
    uint8_t* const high = m_High != nullptr ? m_High->Row(row) : nullptr;
    for (int32_t x = a; x <= b; ++x) {
        const uint8_t held = at[x];
        if (held != 0 && KeepsHeld(held, high != nullptr ? high[x] : 0, key))
            continue;
        at[x] = value;
        if (high != nullptr)
            high[x] = m_HighValue;
    }
}

void TENG_BlendScan::PaintTouched(int32_t row, int32_t a, int32_t b, uint8_t value, const CoveredRun* runs,
                                  std::size_t count)
{
    if (m_Inks == nullptr) {
        PaintSpan(row, a, b, value);
        return;
    }
    for (std::size_t i = 0; i < count && a <= b; ++i) {
        if (runs[i].to < a)
            continue;
        if (runs[i].from > b)
            break;
        PaintUnlessKept(row, a, runs[i].from - 1, value);
        a = runs[i].to + 1;
    }
    PaintUnlessKept(row, a, b, value);
}

void TENG_BlendScan::AddSampleCrossings(double X0, double Y0, double X1, double Y1)
{
    if (Y0 == Y1)
        return;
    const int32_t dir = Y1 > Y0 ? 1 : -1;
    const double lo = std::min(Y0, Y1), hi = std::max(Y0, Y1);
    const double last = static_cast<double>(m_Grid.rows) - 1.0;
    const double first = std::clamp(std::floor(lo), 0.0, last + 1.0);
    const double end = std::clamp(std::floor(hi), -1.0, last);
    const double k = (X1 - X0) / (Y1 - Y0);
    for (auto r = static_cast<int32_t>(first); r <= static_cast<int32_t>(end); ++r) {
        for (int32_t side = 0; side < 2; ++side) {
            const double y = side == 0 ? r + kSampleInset : r + 1.0 - kSampleInset;
            if (y < lo || y >= hi)
                continue;
            const double x = X0 + k * (y - Y0);
            m_Samples.push_back(SampleCrossing{2 * r + side, dir, std::isnan(x) ? X0 : x});
        }
    }
}

void TENG_BlendScan::FindCovered()
{
    m_Covered.clear();
    if (m_Samples.empty())
        return;
    // The crossings by sample line (a bucket each), each line's by x.
    int32_t lo = m_Samples.front().line, hi = lo;
    for (const SampleCrossing& c : m_Samples) {
        lo = std::min(lo, c.line);
        hi = std::max(hi, c.line);
    }
    m_LineStarts.assign(static_cast<std::size_t>(hi - lo) + 2, 0);
    for (const SampleCrossing& c : m_Samples)
        ++m_LineStarts[static_cast<std::size_t>(c.line - lo) + 1];
    for (std::size_t i = 1; i < m_LineStarts.size(); ++i)
        m_LineStarts[i] += m_LineStarts[i - 1];
    m_SamplesByLine.resize(m_Samples.size());
    for (const SampleCrossing& c : m_Samples)
        m_SamplesByLine[static_cast<std::size_t>(m_LineStarts[static_cast<std::size_t>(c.line - lo)]++)] = c;
    // Each bucket's start moved to its end: the starts are one bucket on.
    const auto byX = [](const SampleCrossing& a, const SampleCrossing& b) { return a.x < b.x; };
    m_SampleSpans.clear();
    for (std::size_t line = 0; line + 1 < m_LineStarts.size(); ++line) {
        const std::size_t from = line == 0 ? 0 : static_cast<std::size_t>(m_LineStarts[line - 1]);
        const std::size_t to = static_cast<std::size_t>(m_LineStarts[line]);
        if (from == to)
            continue;
        SampleCrossing* const c = m_SamplesByLine.data();
        if (to - from > 16) {
            std::sort(c + from, c + to, byX);
        } else {
            for (std::size_t i = from + 1; i < to; ++i) {
                const SampleCrossing v = c[i];
                std::size_t j = i;
                for (; j > from && v.x < c[j - 1].x; --j)
                    c[j] = c[j - 1];
                c[j] = v;
            }
        }
        // The stretches of the line inside the step (winding above 0).
        int32_t sum = 0;
        double start = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            const int32_t before = sum;
            sum += c[i].dir;
            if (before <= 0 && sum > 0)
                start = c[i].x;
            else if (before > 0 && sum <= 0 && c[i].x > start)
                m_SampleSpans.push_back(SampleSpan{lo + static_cast<int32_t>(line), start, c[i].x});
        }
    }
    // A row's whole pixels: those under a stretch of both its sample lines.
    const double right = static_cast<double>(m_Grid.cols);
    const std::size_t n = m_SampleSpans.size();
    for (std::size_t i = 0; i < n;) {
        const int32_t row = m_SampleSpans[i].line / 2;
        const std::size_t bottom = i;
        for (; i < n && m_SampleSpans[i].line == 2 * row; ++i) {
        }
        const std::size_t top = i;
        for (; i < n && m_SampleSpans[i].line == 2 * row + 1; ++i) {
        }
        for (std::size_t u = bottom, v = top; u < top && v < i;) {
            const SampleSpan& a = m_SampleSpans[u];
            const SampleSpan& b = m_SampleSpans[v];
            const double from = std::clamp(std::ceil(std::max(a.from, b.from)), 0.0, right);
            const double to = std::clamp(std::floor(std::min(a.to, b.to)) - 1.0, -1.0, right - 1.0);
            if (from <= to)
                m_Covered.push_back(CoveredRun{row, static_cast<int32_t>(from), static_cast<int32_t>(to)});
            if (a.to < b.to)
                ++u;
            else
                ++v;
        }
    }
}

void TENG_BlendScan::FillCovered(uint8_t value)
{
    for (const CoveredRun& run : m_Covered)
        PaintSpan(run.row, run.from, run.to, value);
}

namespace {

// The order of a row's crossings: by column, upward before downward.
bool CrossingBefore(const TENG_BlendCrossing& a, const TENG_BlendCrossing& b)
{
    if (a.column != b.column)
        return a.column < b.column;
    return IsUpward(a) && !IsUpward(b);
}

// Sorts a row's n crossings; a row mostly holds two or four of them.
void SortRowCrossings(TENG_BlendCrossing* row, std::size_t n)
{
    if (n > 16) {
        std::sort(row, row + n, CrossingBefore);
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        const TENG_BlendCrossing c = row[i];
        std::size_t j = i;
        for (; j > 0 && CrossingBefore(c, row[j - 1]); --j)
            row[j] = row[j - 1];
        row[j] = c;
    }
}

}  // namespace

void TENG_BlendScan::FillCrossings(int32_t step, uint8_t value)
{
    TENG_BlendCrossing* const crossings = m_Crossings.Data<TENG_BlendCrossing>();
    for (int32_t r = std::max(m_RowLo, 0); r <= m_RowHi && r < m_Grid.rows; ++r) {
        RowHead& head = m_Heads[static_cast<std::size_t>(r)];
        if (head.step != step || head.last < 0)
            continue;
        // The row's crossings, gathered into the scratch buffer (grown when
        // full, never shrunk).
        std::size_t n = 0;
        for (int32_t i = head.last; i >= 0;) {
            if (n == m_RowScratch.size())
                m_RowScratch.resize(std::max<std::size_t>(16, 2 * n));
            TENG_BlendCrossing& c = crossings[i];
            m_RowScratch[n++] = c;
            i = c.next;
            c.next = -2;
        }
        head.last = -1;
        TENG_BlendCrossing* const row = m_RowScratch.data();
        SortRowCrossings(row, n);
        int64_t sum = 0;
        int32_t a = 0;
        for (std::size_t i = 0; i < n;) {
            const int32_t x = row[i].column;
            int32_t g = 0;
            for (; i < n && row[i].column == x; ++i)
                g += IsUpward(row[i]) ? 1 : -1;
            const bool lastColumn = i == n;
            if (g > 0) {
                if (sum > 0 && a < x)
                    Emit(r, a, x - 1, value);
                a = x;
            } else if (g < 0) {
                Emit(r, a, x, value);
                a = x + 1;
            } else if (sum <= 0 || lastColumn) {
                Emit(r, x, x, value);
                a = x + 1;
            }
            sum += g;
        }
    }
}

void TENG_BlendScan::Emit(int32_t row, int32_t a, int32_t b, uint8_t value)
{
    if (!m_Collect) {
        PaintSpan(row, a, b, value);
        return;
    }
    a = std::max(a, 0);
    b = std::min(b, m_Grid.cols - 1);
    if (a > b)
        return;
    const std::size_t key = KeyOf(value, m_HighValue);
    const uint8_t* const at = m_Grid.Row(row);
    const uint8_t* const high = m_High != nullptr ? m_High->Row(row) : nullptr;
    // Only the row's painted columns can hold a colour.
    const PaintedColumns& painted = m_Painted[static_cast<std::size_t>(row)];
    const int32_t last = std::min(b, painted.to);
    for (int32_t x = std::max(a, painted.from); x <= last; ++x) {
        // Pixels still empty, eight at a time.
        uint64_t word = 0;
        if (x + 8 <= last + 1) {
            std::memcpy(&word, at + x, 8);
            if (word == 0) {
                x += 7;
                continue;
            }
        }
        if (at[x] != 0 && at[x] != value && KeepsHeld(at[x], high != nullptr ? high[x] : 0, key)) {
            m_Spans.push_back(CoveredRun{row, a, b});
            return;
        }
    }
    PaintSpan(row, a, b, value);
}

template <class AddLine>
void TENG_BlendScan::WalkStep(const TENG_PathGeometry& g, int32_t first, int32_t count, double tolerance,
                              AddLine&& addLine)
{
    const double p = m_Grid.p;
    const auto toX = [&](double x) { return (x - m_Grid.x0) / p; };
    const auto toY = [&](double y) { return (y - m_Grid.y0) / p; };
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(first) + count, g.subPathCount));
    for (int32_t sp = std::max(first, 0); sp < end; ++sp) {
        const TENG_SubPath& subPath = g.SubPath(sp);
        const int32_t subFirst = m_Crossings.count;
        const auto add = [&](const TENG_LineRec& line) {
            addLine(toX(line.p[0].x), toY(line.p[0].y), toX(line.p[1].x), toY(line.p[1].y), subFirst);
        };
        const int32_t segEnd =
            static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(subPath.firstSeg) + subPath.segCount,
                                                   g.segments.count));
        for (int32_t s = std::max(subPath.firstSeg, 0); s < segEnd; ++s) {
            const int32_t geom = g.Segment(s).geom;
            if (geom > 0 && geom < g.lines.count) {
                add(g.Line(geom));
            } else if (geom < 0 && -geom < g.curves.count) {
                m_Chords.count = 0;
                TENG_FlattenCurve(g.Curve(-geom), tolerance, m_Chords);
                for (int32_t c = 0; c < m_Chords.count; ++c)
                    add(m_Chords.At<TENG_LineRec>(c));
            }
        }
        if (m_Crossings.count > subFirst)
            JoinSubPathEnds(subFirst);
    }
}

void TENG_BlendScan::ScanStep(const TENG_PathGeometry& g, int32_t first, int32_t count, int32_t step, uint8_t value,
                              double tolerance)
{
    ClearCrossings();
    int32_t U = -1;
    int32_t subPath = -1;
    WalkStep(g, first, count, tolerance, [&](double X0, double Y0, double X1, double Y1, int32_t subFirst) {
        if (subFirst != subPath) {
            subPath = subFirst;
            U = -1;
        }
        TENG_AddLineCrossings(*this, X0, Y0, X1, Y1, step, U);
        U = m_Crossings.count > subFirst ? m_Crossings.count - 1 : -1;
    });
    if (m_Inks == nullptr) {
        TENG_FillCrossings(*this, step, value);
        return;
    }
    // A step with no less ink on every plate than any colour painted so far
    // paints over them all.
    const std::size_t key = KeyOf(value, m_HighValue);
    const std::size_t width = static_cast<std::size_t>(m_InkWidth);
    const std::size_t colours = m_Inks->size() / width;
    const uint8_t* const inks = colours > 0 ? m_Inks->data() + std::min(key, colours - 1) * width : nullptr;
    bool darkest = true;
    for (std::size_t c = 0; c < width && inks != nullptr; ++c) {
        darkest = darkest && inks[c] >= m_MostInk[c];
        m_MostInk[c] = std::max(m_MostInk[c], inks[c]);
    }
    if (darkest) {
        TENG_FillCrossings(*this, step, value);
        return;
    }
    // With inks: a span where no pixel's colour would stay under the step
    // (KeepsHeld) is painted at once; the others wait for the pixels the step
    // covers whole, found on a second walk.
    m_Spans.clear();
    m_Collect = true;
    TENG_FillCrossings(*this, step, value);
    m_Collect = false;
    if (m_Spans.empty())
        return;
    m_Samples.clear();
    WalkStep(g, first, count, tolerance,
             [&](double X0, double Y0, double X1, double Y1, int32_t) { AddSampleCrossings(X0, Y0, X1, Y1); });
    FindCovered();
    std::size_t run = 0;
    for (const CoveredRun& span : m_Spans) {
        while (run < m_Covered.size() && m_Covered[run].row < span.row)
            ++run;
        std::size_t runs = run;
        while (runs < m_Covered.size() && m_Covered[runs].row == span.row)
            ++runs;
        PaintTouched(span.row, span.from, span.to, value, m_Covered.data() + run, runs - run);
    }
    FillCovered(value);
}
