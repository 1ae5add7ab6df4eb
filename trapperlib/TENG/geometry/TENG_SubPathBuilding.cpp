#include "TENG/geometry/TENG_SubPathBuilding.h"

#include "TENG/geometry/TENG_SubPathPositions.h"

TENG_LineRec& TENG_AppendIndexedRecord(TENG_GVec& segments, TENG_GVec& lines, int32_t a, int32_t b)
{
    segments.Reserve(segments.count + 1);
    lines.Reserve(lines.count + 1);
    TENG_Segment& seg = segments.Append<TENG_Segment>();
    seg.owner = a;
    seg.index = b;
    seg.geom = lines.count;
    return lines.Append<TENG_LineRec>();
}

TENG_CurveRec& TENG_AppendCurveRecord(TENG_GVec& segments, TENG_GVec& curves, int32_t a, int32_t b)
{
    segments.Reserve(segments.count + 1);
    curves.Reserve(curves.count + 1);
    TENG_Segment& seg = segments.Append<TENG_Segment>();
    seg.owner = a;
    seg.index = b;
    seg.geom = -curves.count;
    return curves.Append<TENG_CurveRec>();
}

void TENG_AppendSegmentCopy(TENG_PathGeometry& dst, const TENG_PathGeometry& src, int32_t absSeg)
{
    const int32_t owner = dst.subPathCount - 1;
    TENG_SubPath& sp = dst.SubPath(owner);
    const int32_t geom = src.Segment(absSeg).geom;
    if (geom > 0) {
        const TENG_LineRec line = src.Line(geom);
        TENG_AppendIndexedRecord(dst.segments, dst.lines, owner, sp.segCount) = line;
    } else {
        const TENG_CurveRec curve = src.Curve(-geom);
        TENG_AppendCurveRecord(dst.segments, dst.curves, owner, sp.segCount) = curve;
    }
    dst.SubPath(owner).segCount += 1;
}

void TENG_IndexSegments(TENG_PathGeometry& g, int32_t n)
{
    for (int32_t j = g.subPathCount; j < g.subPathCount + n && j < g.subPaths.count; ++j) {
        const TENG_SubPath& sp = g.SubPath(j);
        for (int32_t s = 0; s < sp.segCount; ++s) {
            TENG_Segment& seg = g.Segment(sp.firstSeg + s);
            seg.owner = j;
            seg.index = s;
        }
    }
}

void TENG_MoveSegmentStart(TENG_PathGeometry& g, int32_t seg, const TENG_Point& p)
{
    TENG_Segment& s = g.Segment(seg);
    if (s.geom > 0) {
        g.Line(s.geom).p[0] = p;
    } else {
        TENG_CurveRec& c = g.Curve(-s.geom);
        c.p[1].x += p.x - c.p[0].x;
        c.p[1].y += p.y - c.p[0].y;
        c.p[0] = p;
    }
}

void TENG_MoveSegmentEnd(TENG_PathGeometry& g, int32_t seg, const TENG_Point& p)
{
    TENG_Segment& s = g.Segment(seg);
    if (s.geom > 0) {
        g.Line(s.geom).p[1] = p;
    } else {
        TENG_CurveRec& c = g.Curve(-s.geom);
        c.p[2].x += p.x - c.p[3].x;
        c.p[2].y += p.y - c.p[3].y;
        c.p[3] = p;
    }
}

namespace {

void AppendPolygon(TENG_PathSet& ps, const TENG_Point* pts, int32_t n)
{
    // Room first: a failed growth leaves the counts as they were.
    ps.subPaths.Reserve(ps.subPathCount + 1);
    ps.segments.Reserve(ps.segments.count + n);
    ps.lines.Reserve(ps.lines.count + n);
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    for (int32_t i = 0; i < n; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
        line.p[0] = pts[i];
        line.p[1] = pts[(i + 1) % n];
    }
    sp = &ps.SubPath(owner);
    sp->segCount = n;
}

}  // namespace

void TENG_AddBoxSubPath(const TENG_Box& box, TENG_PathSet& ps)
{
    const TENG_Point pts[4] = {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}};
    AppendPolygon(ps, pts, 4);
    ps.groupSplit = 1;
}

void TENG_AddUnitSquare(TENG_PathSet& ps, const double m[6])
{
    const TENG_Point pts[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    AppendPolygon(ps, pts, 4);
    TENG_TransformSubPaths(ps, ps.subPathCount - 1, 1, m);
}

void TENG_TransformSubPaths(TENG_PathGeometry& g, int32_t first, int32_t count, const double m[6])
{
    if (first < 0 || count == 0)
        return;
    int32_t end = g.subPathCount;
    if (count > 0 && first + static_cast<int64_t>(count) < end)
        end = first + count;
    const auto map = [m](TENG_Point& p) {
        const double x = p.x, y = p.y;
        p.x = m[0] * x + m[2] * y + m[4];
        p.y = m[1] * x + m[3] * y + m[5];
    };
    for (int32_t j = first; j < end; ++j) {
        const TENG_SubPath& sp = g.SubPath(j);
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t geom = g.Segment(sp.firstSeg + s).geom;
            if (geom > 0) {
                for (TENG_Point& p : g.Line(geom).p)
                    map(p);
            } else {
                for (TENG_Point& p : g.Curve(-geom).p)
                    map(p);
            }
        }
    }
}

namespace {

inline double Dist2(const TENG_Point& a, const TENG_Point& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Appends the straight segment from -> to onto the last sub-path of g.
void AppendCut(TENG_PathGeometry& g, const TENG_Point& from, const TENG_Point& to)
{
    const int32_t owner = g.subPathCount - 1;
    TENG_LineRec& line = TENG_AppendIndexedRecord(g.segments, g.lines, owner, g.SubPath(owner).segCount);
    line.p[0] = from;
    line.p[1] = to;
    g.SubPath(owner).segCount += 1;
}

}  // namespace

void TENG_SplitLongSubPaths(TENG_PathSet& ps, TENG_PathSet& scratch, int32_t minSegments, int32_t chunkSegments)
{
    if (ps.segments.count < minSegments)
        return;
    bool any = false;
    for (int32_t i = 0; i < ps.subPathCount && !any; ++i)
        any = ps.SubPath(i).segCount >= minSegments;
    if (!any)
        return;
    const int32_t h = chunkSegments / 2 > 0 ? chunkSegments / 2 : 1;
    const int32_t q = h / 2;
    const double cutTolerance = ps.pardlim * ps.pardlim;
    scratch.Reset();
    scratch.groupSplit = 0;
    scratch.pardlim = ps.pardlim;
    scratch.zeroTolerance = ps.zeroTolerance;

    for (int32_t i = 0; i < ps.subPathCount; ++i) {
        const TENG_SubPath sp = ps.SubPath(i);
        if (sp.segCount < minSegments) {
            TENG_PathSet::AppendSubPaths(scratch, ps, i, 1);
            if (i < ps.groupSplit)
                ++scratch.groupSplit;
            continue;
        }
        const int32_t f = sp.firstSeg, n = sp.segCount, last = f + n - 1;
        const int32_t m = f + n / 2;
        int32_t lo = m - h, a = m, b = m + 1, hi = m + 1 + h;
        TENG_Point prevFirstStart{}, prevLastEnd{};
        for (;;) {
            TENG_PathSet::BeginSubPath(scratch);
            if (i < ps.groupSplit)
                ++scratch.groupSplit;
            TENG_Point firstStart{}, lastEnd{};
            TENG_SegmentStart(firstStart, ps.Segment(lo), ps);
            for (int32_t s = lo; s <= a; ++s)
                TENG_AppendSegmentCopy(scratch, ps, s);
            if (b - a > 1)
                AppendCut(scratch, prevFirstStart, prevLastEnd);
            for (int32_t s = b; s <= hi; ++s)
                TENG_AppendSegmentCopy(scratch, ps, s);
            TENG_SegmentEnd(lastEnd, ps.Segment(hi), ps);
            if (lo <= f)
                break;
            // Close by a straight cut from the end of segment hi back to the
            // start of segment lo. Where the two sides nearly meet, the far run
            // is lengthened, one segment at a time (at most 20), until the cut
            // is at least pardlim long.
            const TENG_Point A = firstStart;
            TENG_Point B = lastEnd;
            for (int extra = 0; extra < 20 && Dist2(A, B) < cutTolerance && hi < last - 1; ++extra) {
                ++hi;
                TENG_AppendSegmentCopy(scratch, ps, hi);
                TENG_SegmentEnd(B, ps.Segment(hi), ps);
            }
            AppendCut(scratch, B, A);
            prevFirstStart = A;
            prevLastEnd = B;
            b = hi + 1;
            a = lo - 1;
            lo -= h;
            hi += h;
            if (lo < f + q) {
                lo = f;
                hi = last;
            }
            if (hi > last)
                hi = last;
        }
    }
    // Room in the source first, then the chunks replace its sub-paths.
    ps.subPaths.Reserve(scratch.subPathCount);
    ps.segments.Reserve(scratch.segments.count);
    ps.lines.Reserve(scratch.lines.count);
    ps.curves.Reserve(scratch.curves.count);
    const int32_t groupSplit = scratch.groupSplit;
    ps.Clear();
    TENG_PathSet::AppendSubPaths(ps, scratch, 0, -1);
    ps.groupSplit = groupSplit;
}
