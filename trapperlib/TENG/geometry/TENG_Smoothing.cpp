#include "TENG/geometry/TENG_Smoothing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

double SmoothDistance(const TENG_Point& a, const TENG_Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// One input segment read out.
struct SmoothItem {
    int kind;  // 1 line, 2 curve
    TENG_LineRec line;
    TENG_CurveRec curve;
    TENG_Point Start() const { return kind == 1 ? line.p[0] : curve.p[0]; }
    TENG_Point End() const { return kind == 1 ? line.p[1] : curve.p[3]; }
};

// The items of the runs, in a list of the thread's kept from call to call
// (valid until the next call).
const std::vector<SmoothItem>& ReadRuns(const TENG_SegmentRun* runs, int32_t runCount)
{
    thread_local std::vector<SmoothItem> items;
    items.clear();
    TENG_RunIterator it;
    it.Init(runs, runCount);
    TENG_RunIterator::Position pos{};
    SmoothItem item{};
    while (it.Next(pos, item.kind, item.line, item.curve))
        items.push_back(item);
    return items;
}

// Appends segments to the output tables and remembers what this call wrote.
class SmoothOutput
{
public:
    SmoothOutput(TENG_GVec& segs, TENG_GVec& lines, TENG_GVec& curves)
        : segs_(segs), lines_(lines), curves_(curves), first_(segs.count)
    {
    }
    void Line(const TENG_Point& a, const TENG_Point& b)
    {
        TENG_LineRec& l = TENG_AppendIndexedRecord(segs_, lines_, 0, 0);
        l = TENG_LineRec{{a, b}};
    }
    void Curve(const TENG_CurveRec& c)
    {
        TENG_CurveRec& r = TENG_AppendCurveRecord(segs_, curves_, 0, 0);
        r = c;
    }
    // The pending remainder up to r absorbed into the segments written.
    void Absorb(const TENG_Point& r, double minLength)
    {
        while (segs_.count > first_) {
            const int32_t geom = segs_.At<TENG_Segment>(segs_.count - 1).geom;
            if (geom > 0) {
                TENG_LineRec& l = lines_.At<TENG_LineRec>(geom);
                if (SmoothDistance(l.p[0], r) >= minLength) {
                    l.p[1] = r;
                    return;
                }
                --lines_.count;
            } else {
                TENG_CurveRec& c = curves_.At<TENG_CurveRec>(-geom);
                c.p[2].x += r.x - c.p[3].x;
                c.p[2].y += r.y - c.p[3].y;
                c.p[3] = r;
                if (TENG_CurveExceeds(c, minLength * minLength))
                    return;
                --curves_.count;
            }
            --segs_.count;
        }
    }
    int32_t Written() const { return segs_.count - first_; }

private:
    TENG_GVec& segs_;
    TENG_GVec& lines_;
    TENG_GVec& curves_;
    int32_t first_;
};

TENG_CurveRec BentTo(const TENG_CurveRec& c, const TENG_Point& start)
{
    TENG_CurveRec b = c;
    b.p[1].x += start.x - c.p[0].x;
    b.p[1].y += start.y - c.p[0].y;
    b.p[0] = start;
    return b;
}

double Fold(double theta)
{
    return std::cos(theta) >= 0 ? std::sin(theta) : -std::sin(theta);
}

}  // namespace

void TENG_RunIterator::Init(const TENG_SegmentRun* runs, int32_t runCount)
{
    runs_ = runs;
    runCount_ = runCount;
    current_ = Position{-1, 0, 0, 0};
}

void TENG_RunIterator::Fetch(const Position& pos, int& kind, TENG_LineRec& line, TENG_CurveRec& curve) const
{
    const TENG_SegmentRun& r = runs_[pos.run];
    int32_t index = r.first + pos.index;
    if (r.wrap > 0 && index >= r.wrap)
        index -= r.wrap;
    const int32_t geom = r.segments->At<TENG_Segment>(index).geom;
    if (geom > 0) {
        kind = 1;
        line = r.lines->At<TENG_LineRec>(geom);
    } else {
        kind = 2;
        curve = r.curves->At<TENG_CurveRec>(-geom);
    }
}

int TENG_RunIterator::Next(Position& pos, int& kind, TENG_LineRec& line, TENG_CurveRec& curve)
{
    Position p = current_;
    if (p.state == 1)
        return 0;
    if (p.state == -1) {
        p = Position{0, 0, 0, 0};
    } else {
        ++p.index;
    }
    while (p.run < runCount_ && p.index >= runs_[p.run].count) {
        ++p.run;
        p.index = 0;
    }
    if (p.run >= runCount_) {
        current_ = Position{1, runCount_, 0, 0};
        pos = current_;
        return 0;
    }
    current_ = p;
    pos = p;
    Fetch(p, kind, line, curve);
    return 1;
}

int TENG_RunIterator::Seek(const Position& pos, int& kind, TENG_LineRec& line, TENG_CurveRec& curve)
{
    if (pos.state != 0 || pos.run < 0 || pos.run >= runCount_ || pos.index < 0 || pos.index >= runs_[pos.run].count)
        return 0;
    current_ = pos;
    Fetch(pos, kind, line, curve);
    return 1;
}

void TENG_RunIterator::Neighbour(Position& out, int which, int32_t run, int32_t index, int32_t spare) const
{
    if (which < 0) {
        out = Position{which, run, index, spare};
        return;
    }
    if (which > 0) {
        int32_t r = runCount_ - 1;
        while (r >= 0 && runs_[r].count <= 0)
            --r;
        out = r < 0 ? Position{-1, 0, 0, spare} : Position{0, r, runs_[r].count - 1, spare};
        return;
    }
    int32_t r = run, i = index - 1;
    while (r >= 0 && i < 0) {
        --r;
        if (r >= 0)
            i = runs_[r].count - 1;
    }
    out = r < 0 ? Position{-1, 0, 0, spare} : Position{0, r, i, spare};
}

int32_t TENG_MergeShortSegments(const TENG_SegmentRun* runs, int32_t runCount, double minLength,
                                TENG_GVec& outSegments, TENG_GVec& outLines, TENG_GVec& outCurves)
{
    const std::vector<SmoothItem>& items = ReadRuns(runs, runCount);
    SmoothOutput out(outSegments, outLines, outCurves);
    const double p0 = minLength, p02 = minLength * minLength;
    bool pending = false;
    TENG_Point start{}, end{};
    for (const SmoothItem& it : items) {
        if (it.kind == 2 && !TENG_CurveExceeds(it.curve, p02)) {
            if (pending && SmoothDistance(it.End(), start) >= p0) {
                out.Line(start, it.End());
                pending = false;
            } else if (pending) {
                end = it.End();
            } else {
                pending = true;
                start = it.Start();
                end = it.End();
            }
        } else if (it.kind == 2) {
            if (!pending) {
                out.Curve(it.curve);
                continue;
            }
            const TENG_CurveRec bent = BentTo(it.curve, start);
            if (TENG_CurveExceeds(bent, p02)) {
                out.Curve(bent);
                pending = false;
            } else {
                end = it.End();
            }
        } else {
            if (pending && SmoothDistance(it.End(), start) >= p0) {
                out.Line(start, it.End());
                pending = false;
            } else if (pending) {
                end = it.End();
            } else {
                const double dx = it.line.p[1].x - it.line.p[0].x, dy = it.line.p[1].y - it.line.p[0].y;
                if (dx * dx + dy * dy >= p02) {
                    out.Line(it.line.p[0], it.line.p[1]);
                } else {
                    pending = true;
                    start = it.Start();
                    end = it.End();
                }
            }
        }
    }
    if (pending)
        out.Absorb(end, p0);
    return out.Written();
}

int32_t smoothpath(const TENG_SegmentRun* runs, int32_t runCount, int32_t mode, const TENG_SmoothParams& params,
                   TENG_GVec& outSegments, TENG_GVec& outLines, TENG_GVec& outCurves)
{
    if (mode == 1)
        return TENG_MergeShortSegments(runs, runCount, params.minLength, outSegments, outLines, outCurves);
    const std::vector<SmoothItem>& items = ReadRuns(runs, runCount);
    SmoothOutput out(outSegments, outLines, outCurves);
    const double p0 = params.minLength, p1 = params.straightness, p2 = params.tolerance;
    const int32_t n = static_cast<int32_t>(items.size());
    if (n == 0)
        return 0;
    const auto bigCurve = [&](const SmoothItem& it) { return it.kind == 2 && TENG_CurveExceeds(it.curve, p1 * p1); };
    TENG_Point p = items[0].Start();
    TENG_Point r{};
    bool pending = false;
    int32_t i = 0;
    while (i < n) {
        const TENG_Point s = items[static_cast<size_t>(i)].Start();
        if (!pending)
            p = s;
        if (bigCurve(items[static_cast<size_t>(i)])) {
            const TENG_CurveRec& c = items[static_cast<size_t>(i)].curve;
            if (!pending) {
                out.Curve(c);
                p = c.p[3];
            } else {
                const TENG_CurveRec bent = BentTo(c, p);
                if (TENG_CurveExceeds(bent, p0 * p0)) {
                    out.Curve(bent);
                    p = bent.p[3];
                    pending = false;
                } else {
                    GLIB_LogMessage(GLIB_LOG_ERROR,
                                    "smoothpath : BEZIER PLUS REMAINDER TOO SHORT. PROBABLY WRONG PARAMETER VALUES",
                                    "TENG_Smooth", __LINE__);
                    r = c.p[3];
                }
            }
            ++i;
            continue;
        }
        // Extend the run while its vertices stay in a corridor of half-width p2.
        double dmax = 0, lo = -1.1, hi = 1.1;
        int32_t last = -1, atDmax = -1, atHi = -1, atLo = -1;
        for (int32_t j = i; j < n; ++j) {
            const SmoothItem& it = items[static_cast<size_t>(j)];
            if (j > i && bigCurve(it))
                break;
            const TENG_Point v = it.End();
            const double vx = v.x - s.x, vy = v.y - s.y;
            const double d = std::hypot(vx, vy);
            if (d + 0.15 * p2 < dmax)
                break;
            if (d < 1e-20) {
                last = j;
                continue;
            }
            const double theta = std::atan2(vy, vx);
            const double f = Fold(theta);
            const bool outside = lo < hi ? (f < lo || f > hi) : (f < lo && f > hi);
            if (outside)
                break;
            if (d > dmax) {
                dmax = d;
                atDmax = j;
            }
            if (p2 < d) {
                const double phi = std::asin(p2 / d);
                const double u1 = Fold(theta + phi), u2 = Fold(theta - phi);
                if (u1 < hi || (lo > hi && u1 > lo)) {
                    hi = u1;
                    atHi = j;
                }
                if (u2 > lo || (lo > hi && u2 < hi)) {
                    lo = u2;
                    atLo = j;
                }
            }
            last = j;
        }
        if (last < 0)
            last = i;
        int32_t end = last;
        for (const int32_t k : {atDmax, atHi, atLo}) {
            if (k >= 0)
                end = std::min(end, k);
        }
        const TENG_Point e = items[static_cast<size_t>(end)].End();
        if (end > i) {
            const double dx = e.x - s.x, dy = e.y - s.y;
            const double len = std::hypot(dx, dy);
            bool straight = end - i <= 3 && len <= 5 * p2;
            if (!straight && len > 0) {
                double area = 0;
                for (int32_t k = i; k <= end; ++k) {
                    const TENG_Point a = items[static_cast<size_t>(k)].Start(), b = items[static_cast<size_t>(k)].End();
                    area += (b.x - a.x) * (a.y + b.y) / 2;
                }
                area -= dx * s.y;
                const double dev = std::fabs(area - dx * dy / 2) / len;
                if (dev > 0.25 * p2) {
                    double best = 1e300;
                    TENG_Point split{};
                    for (int32_t k = i; k <= end; ++k) {
                        const TENG_Point v = items[static_cast<size_t>(k)].End();
                        const double vx = v.x - s.x, vy = v.y - s.y;
                        const double t = std::fabs((vx * vy + (dx - vx) * (vy + dy)) / 2 - area);
                        if (t < best) {
                            best = t;
                            split = v;
                        }
                    }
                    if (dev - best / len > 0.15 * p2 && SmoothDistance(split, p) > p0) {
                        out.Line(p, split);
                        p = split;
                    }
                }
            }
        }
        if (SmoothDistance(e, p) > p0) {
            out.Line(p, e);
            p = e;
            pending = false;
        } else {
            pending = true;
            r = e;
        }
        i = end + 1;
    }
    if (pending)
        out.Absorb(r, p0);
    return out.Written();
}

int32_t TENG_SmoothSubPath(const TENG_PathGeometry& src, int32_t subPath, int32_t mode, const TENG_SmoothParams& params,
                           TENG_GVec& outSegments, TENG_GVec& outLines, TENG_GVec& outCurves)
{
    const TENG_SubPath& sp = src.SubPath(subPath);
    const TENG_SegmentRun run{sp.segCount, sp.firstSeg, src.segments.count, &src.segments, &src.lines, &src.curves};
    return smoothpath(&run, 1, mode, params, outSegments, outLines, outCurves);
}

void TENG_SmoothSubPaths(const TENG_PathGeometry& src, TENG_PathGeometry& dst, int32_t first, int32_t count,
                         int32_t mode, const TENG_SmoothParams& params)
{
    if (first < 0 || first >= src.subPathCount || count == 0)
        return;
    const int32_t last = count < 0 ? src.subPathCount : std::min(src.subPathCount, first + count);
    for (int32_t s = first; s < last; ++s) {
        const int32_t firstSeg = dst.segments.count;
        const int32_t made = TENG_SmoothSubPath(src, s, mode, params, dst.segments, dst.lines, dst.curves);
        if (made <= 0)
            continue;
        const int32_t index = dst.subPaths.count;
        unsigned char* raw = static_cast<unsigned char*>(dst.subPaths.AppendRaw());
        std::fill(raw, raw + dst.subPaths.recordSize, static_cast<unsigned char>(0));
        TENG_SubPath& rec = dst.SubPath(index);
        rec.segCount = made;
        rec.firstSeg = firstSeg;
        rec.closure = 1;
        for (int32_t k = 0; k < made; ++k) {
            TENG_Segment& seg = dst.Segment(firstSeg + k);
            seg.owner = index;
            seg.index = k;
        }
        dst.subPathCount = index + 1;
    }
}
