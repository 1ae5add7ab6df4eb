#include "TENG/geometry/TENG_StrokeStretch.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "GLIB/GLIB_Log.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_OffsetCurveFit.h"
#include "TENG/geometry/TENG_OffsetSide.h"
#include "TENG/geometry/TENG_OutlineBySegments.h"
#include "TENG/geometry/TENG_OutlineOpenStretch.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_Smoothing.h"
#include "TENG/geometry/TENG_StrokeWork.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// Cut parts of the end segments of a stretch: at most three per end (a line,
// a curve and a line), each kind with its dummy record 0.
struct StrokeLocalParts {
    TENG_Segment segments[3];
    TENG_LineRec lines[3];
    TENG_CurveRec curves[2];
    int32_t count = 0;
    int32_t lineCount = 1;

    void AddLine(const TENG_LineRec& l)
    {
        lines[lineCount] = l;
        segments[count++] = TENG_Segment{0, 0, lineCount++};
    }
    void AddCurve(const TENG_CurveRec& c)
    {
        curves[1] = c;
        segments[count++] = TENG_Segment{0, 0, -1};
    }
    TENG_StrokeRun Run() const { return TENG_StrokeRun{count, 0, count > 0 ? count : 1, segments, lines, curves}; }
};

double StrokeOrder(int32_t seg, TENG_PiecePos pos, double t)
{
    const uint32_t pieces = TENG_PiecesOf(pos) == 0 ? 1 : TENG_PiecesOf(pos);
    return seg + (TENG_PieceOf(pos) - 1.0 + t) / pieces;
}

double StrokeSaneDistance(double d)
{
    if (std::isnan(d))
        return 0.0;
    return d > TENG_kMaxStrokeDistance ? TENG_kMaxStrokeDistance : d;
}

// Registers segments first.. of the target as one new sub-path.
TENG_SubPath* StrokeAppendSubPath(TENG_PathGeometry& g, int32_t first)
{
    g.subPaths.Reserve(g.subPathCount + 1);
    std::memset(&g.SubPath(g.subPathCount), 0, static_cast<std::size_t>(g.subPaths.recordSize));
    TENG_SubPath& sp = g.SubPath(g.subPathCount);
    sp.firstSeg = first;
    sp.segCount = g.segments.count - first;
    g.subPathCount += 1;
    g.subPaths.count = g.subPathCount;
    return &sp;
}

bool StrokeIsShort(const TENG_PathGeometry& g, const TENG_Segment& s, double l2)
{
    if (s.geom > 0) {
        const TENG_LineRec& l = g.Line(s.geom);
        const double dx = l.p[1].x - l.p[0].x, dy = l.p[1].y - l.p[0].y;
        return dx * dx + dy * dy < l2;
    }
    return TENG_CurveExceeds(g.Curve(-s.geom), l2) == 0;
}

// The stroker's process-wide scratch tables: the centre line gathered into
// one sequence, and the smoothed centre line. Lines and curves keep their
// dummy record 0, as in a path set.
struct StrokeScratch {
    TENG_GVec segments[2], lines[2], curves[2];
    StrokeScratch()
    {
        for (int k = 0; k < 2; ++k) {
            segments[k].Init(static_cast<int32_t>(sizeof(TENG_Segment)), 100, 1, 10000);
            lines[k].Init(static_cast<int32_t>(sizeof(TENG_LineRec)), 100, 1, 10000);
            curves[k].Init(static_cast<int32_t>(sizeof(TENG_CurveRec)), 100, 1, 10000);
        }
    }
    void Empty(int k)
    {
        for (TENG_GVec* t : {&segments[k], &lines[k], &curves[k]}) {
            t->count = 0;
            if (t->allocated > t->initialStep)
                t->ResetStorage();
        }
        lines[k].Append<TENG_LineRec>(TENG_LineRec{});
        curves[k].Append<TENG_CurveRec>(TENG_CurveRec{});
    }
};

StrokeScratch& TheStrokeScratch()
{
    static StrokeScratch scratch;
    return scratch;
}

// Smooths the centre line (mode 1: short pieces absorbed; 2: straightened)
// and makes it one run over the smoothed tables.
void StrokeSmoothRuns(TENG_StrokeRun* runs, int32_t& runCount, int32_t mode, const TENG_SmoothParams& params)
{
    StrokeScratch& sc = TheStrokeScratch();
    sc.Empty(0);
    sc.Empty(1);
    for (int32_t r = 0; r < runCount; ++r)
        for (int32_t j = 0; j < runs[r].count; ++j) {
            const TENG_Segment& seg = runs[r].At(j);
            if (seg.geom > 0) {
                sc.lines[0].Append<TENG_LineRec>(runs[r].lines[seg.geom]);
                sc.segments[0].Append<TENG_Segment>(TENG_Segment{0, 0, sc.lines[0].count - 1});
            } else {
                sc.curves[0].Append<TENG_CurveRec>(runs[r].curves[-seg.geom]);
                sc.segments[0].Append<TENG_Segment>(TENG_Segment{0, 0, -(sc.curves[0].count - 1)});
            }
        }
    const int32_t n = sc.segments[0].count;
    if (n == 0)
        return;
    const TENG_SegmentRun all{n, 0, n, &sc.segments[0], &sc.lines[0], &sc.curves[0]};
    const int32_t made = smoothpath(&all, 1, mode, params, sc.segments[1], sc.lines[1], sc.curves[1]);
    if (made <= 0)
        return;  // nothing came out: the centre line stays as it was
    runs[0] = TENG_StrokeRun{sc.segments[1].count, 0, sc.segments[1].count, sc.segments[1].Data<TENG_Segment>(),
                             sc.lines[1].Data<TENG_LineRec>(), sc.curves[1].Data<TENG_CurveRec>()};
    runCount = 1;
}

} // namespace

void TENG_DropShortSegments(TENG_SubPath& subPath, TENG_PathGeometry& g, double length)
{
    const double l2 = length * length;
    const int32_t first = subPath.firstSeg, n = subPath.segCount;
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TENG_Segment s = g.Segment(first + i);
        if (StrokeIsShort(g, s, l2))
            continue;
        g.Segment(first + kept) = s;
        if (kept > 0)
            TENG_SetOutlineSegStart(g, first + kept, TENG_OutlineSegEnd(g, first + kept - 1));
        ++kept;
    }
    if (kept > 0)
        TENG_SetOutlineSegStart(g, first, TENG_OutlineSegEnd(g, first + kept - 1));
    if (kept != n) {
        const bool last = first + n == g.segments.count;
        subPath.segCount = kept;
        if (last)
            g.segments.count = first + kept;
    }
}

void TENG_DropEmptySubPaths(TENG_PathGeometry& g, int32_t from)
{
    int32_t gap = -1;
    const int32_t n = g.subPathCount;
    for (int32_t i = from < 0 ? 0 : from; i < n; ++i) {
        TENG_SubPath& sp = g.SubPath(i);
        if (sp.segCount == 0) {
            if (gap < 0)
                gap = i;
            continue;
        }
        if (gap >= 0) {
            TENG_SubPath& to = g.SubPath(gap);
            to.segCount = sp.segCount;
            to.firstSeg = sp.firstSeg;
            to.mark = sp.mark;
            to.flags2 = sp.flags2;
            ++gap;
        }
    }
    if (gap >= 0) {
        g.subPathCount = gap;
        g.subPaths.count = gap;
    }
}

void TENG_StrokeStretch(TENG_StrokeRequest rq)
{
    const TENG_PathGeometry& src = *rq.source;
    TENG_PathGeometry& tgt = *rq.target;
    int32_t mode = rq.modeWord != nullptr ? *rq.modeWord : TENG_kStrokeSingle;
    bool trial = false;
    if (mode == TENG_kStrokeTrial) {
        if (rq.modeWord != nullptr)
            *rq.modeWord = TENG_kStrokeSingle;
        trial = true;
        mode = TENG_kStrokeSingle;
    }
    if (rq.subPath < 0 || rq.subPath >= src.subPathCount)
        return;
    const TENG_SubPath& sp = src.SubPath(rq.subPath);
    const int32_t n = sp.segCount;
    if (n <= 0)
        return;
    // Within the caller's account when one is open.
    TENG_StrokeWork work(TENG_StrokeWork::kBaseFits + TENG_StrokeWork::kFitsPerSegment * n,
                         TENG_StrokeWork::kMaxDashes);
    double h = rq.strokeTolerance;
    if (!(h > 0) || !std::isfinite(h))
        h = 0.015;
    const double tol = 0.1 * h;
    double mtol = rq.measuringTolerance;
    if (!(mtol > 0) || !std::isfinite(mtol))
        mtol = 2 * h;
    double left = StrokeSaneDistance(rq.leftDistance), right = StrokeSaneDistance(rq.rightDistance);
    if (!(rq.miterCosLimit >= -1.0))
        rq.miterCosLimit = -1.0;

    const auto clampSeg = [n](int32_t s) { return s < 0 ? 0 : (s >= n ? n - 1 : s); };
    const auto clampPos = [](TENG_PiecePos p) {
        const uint32_t pieces = TENG_PiecesOf(p), piece = TENG_PieceOf(p);
        return pieces == 0 || piece == 0 || piece > pieces ? TENG_WholeCurve : p;
    };
    const auto clampT = [](double t) { return t >= 0 ? (t <= 1 ? t : 1.0) : 0.0; };
    TENG_PathPosition start{clampSeg(rq.startSeg), clampPos(rq.startPiece), clampT(rq.startT)};
    TENG_PathPosition end{clampSeg(rq.endSeg), clampPos(rq.endPiece), clampT(rq.endT)};

    bool shortStretch = false;
    if (!rq.wholeLoop && start.seg == end.seg) {
        const double l = rq.knownLength >= 0 ? rq.knownLength : TENG_DistanceAlong(sp, start, end, src, mtol);
        if (l > 0) {
            if (l < 5 * src.zeroTolerance) {
                if (rq.cap != TENG_kCapRound)
                    return;
                shortStretch = true;
            } else if (l < tol) {
                shortStretch = true;
            }
        }
    }
    // Smoothing, when the distances leave room for it.
    bool smoothing = false;
    TENG_SmoothParams smoothParams{tol, 0.0, 0.0};
    if (rq.smoothing) {
        double r = left < TENG_kNoSide ? 0.0 : left;
        if (right > TENG_kNoSide && right < r)
            r = right;
        if (r >= 15 * tol) {
            smoothing = true;
            smoothParams = TENG_SmoothParams{tol, r / 8, r / 4};
        }
    }

    // The centre line as runs.
    const TENG_Segment* segs = &src.Segment(sp.firstSeg);
    const TENG_LineRec* lines = src.lines.Data<TENG_LineRec>();
    const TENG_CurveRec* curves = src.curves.Data<TENG_CurveRec>();
    StrokeLocalParts head, tail;
    TENG_StrokeRun runs[3];
    int32_t runCount = 0;
    const uint32_t ks = TENG_PieceOf(start.pos), ke = TENG_PieceOf(end.pos), ne = TENG_PiecesOf(end.pos);
    const bool atSegStart = ks == 1 && start.t < 1e-10;
    const bool atSegEnd = ke == ne && end.t > 0.9999999999;
    int32_t sP = start.seg, eP = end.seg;
    if (rq.wholeLoop || (atSegStart && atSegEnd)) {
        const int32_t first = rq.wholeLoop ? 0 : sP, last = rq.wholeLoop ? n - 1 : eP;
        runs[runCount++] = TENG_StrokeRun{(n - first + last) % n + 1, first, n, segs, lines, curves};
    } else if (sP == eP && StrokeOrder(0, start.pos, start.t) < StrokeOrder(0, end.pos, end.t)) {
        const TENG_Segment& s = segs[sP];
        if (s.geom > 0) {
            TENG_LineRec part;
            TENG_SubLine(lines[s.geom], start.t, end.t, part);
            head.AddLine(part);
        } else {
            int mask = 0;
            TENG_LineRec a, b;
            TENG_CurveRec c;
            TENG_CurvePart(curves[-s.geom], 0, start.pos, start.t, 0, end.pos, end.t, mask, a, c, b);
            if (mask & TENG_kPartFirstLine)
                head.AddLine(a);
            if (mask & TENG_kPartCurve)
                head.AddCurve(c);
            if (mask & TENG_kPartLastLine)
                head.AddLine(b);
        }
        runs[runCount++] = head.Run();
    } else {
        bool between = true;
        if (!atSegStart) {
            const TENG_Segment& s = segs[sP];
            if (s.geom > 0) {
                TENG_LineRec part;
                TENG_SubLine(lines[s.geom], start.t, 1.0, part);
                head.AddLine(part);
            } else {
                int mask = 0;
                TENG_LineRec a;
                TENG_CurveRec c;
                TENG_CurvePartAfter(curves[-s.geom], start.pos, start.t, mask, a, c);
                if (mask & 1)
                    head.AddLine(a);
                if (mask & 2)
                    head.AddCurve(c);
            }
            sP = (sP + 1) % n;
        }
        const bool endPartial = !(ke == ne && end.t >= 0.99999999999);
        if (endPartial) {
            const TENG_Segment& s = segs[eP];
            if (s.geom > 0) {
                TENG_LineRec part;
                TENG_SubLine(lines[s.geom], 0.0, end.t, part);
                tail.AddLine(part);
            } else {
                int mask = 0;
                TENG_LineRec b;
                TENG_CurveRec c;
                TENG_CurvePartBefore(curves[-s.geom], end.pos, end.t, mask, c, b);
                if (mask & 1)
                    tail.AddCurve(c);
                if (mask & 2)
                    tail.AddLine(b);
            }
            if (sP == eP)
                between = false;
            eP = (eP + n - 1) % n;
        }
        if (head.count > 0)
            runs[runCount++] = head.Run();
        if (between)
            runs[runCount++] = TENG_StrokeRun{(n - sP + eP) % n + 1, sP, n, segs, lines, curves};
        if (tail.count > 0)
            runs[runCount++] = tail.Run();
    }
    if (runCount == 0)
        return;
    const bool partialOnly = !(rq.wholeLoop || (atSegStart && atSegEnd));
    bool smoothed = false;
    if (smoothing && mode != TENG_kStrokePerSegment && !(shortStretch && partialOnly)) {
        StrokeSmoothRuns(runs, runCount, 2, smoothParams);
        smoothed = true;
    }

    const int32_t entrySubPathCount = tgt.subPathCount, entrySubPaths = tgt.subPaths.count;
    const int32_t entrySegments = tgt.segments.count, entryLines = tgt.lines.count, entryCurves = tgt.curves.count;
    bool perSegment = mode == TENG_kStrokePerSegment;
    if (trial && !perSegment) {
        // A curve tighter than the distance folds its offset; the single
        // outline would keep the swallowtail: a failed trial at once.
        const double dl = left > 0 ? left : 0.0, dr = right > 0 ? right : 0.0;
        for (int32_t r = 0; r < runCount && !perSegment; ++r)
            for (int32_t j = 0; j < runs[r].count && !perSegment; ++j) {
                const TENG_Segment& s = runs[r].At(j);
                if (s.geom <= 0 && TENG_CurveOffsetFolds(runs[r].curves[-s.geom], dl, dr))
                    perSegment = true;
            }
        if (perSegment && rq.modeWord != nullptr)
            *rq.modeWord = TENG_kStrokePerSegment;
    }
    if (!perSegment) {
        int32_t unresolved = 0, more = 0;
        int32_t f = tgt.segments.count;
        if (rq.wholeLoop) {
            for (int side = +1; side >= -1 && !perSegment; side -= 2) {
                const double d = side > 0 ? left : right;
                if (!(d > TENG_kNoSide))
                    continue;
                TENG_OffsetSide(side, 1, runs, runCount, tgt, d, rq.join, rq.miterCosLimit, h, mtol, nullptr, nullptr,
                                nullptr, &more);
                unresolved += more;
                if (trial && unresolved > rq.trialUnresolvedLimit) {
                    perSegment = true;
                    break;
                }
                if (tgt.segments.count > f) {
                    TENG_DropShortSegments(*StrokeAppendSubPath(tgt, f), tgt, tol);
                    f = tgt.segments.count;
                }
            }
        } else {
            TENG_OutlineOpenStretch(+1, runs, runCount, tgt, left > 0 ? left : 0.0, right > 0 ? right : 0.0, rq.join,
                                    rq.miterCosLimit, h, mtol, rq.cap, nullptr, &unresolved);
            if (trial && unresolved > rq.trialUnresolvedLimit)
                perSegment = true;
            else if (tgt.segments.count > f)
                TENG_DropShortSegments(*StrokeAppendSubPath(tgt, f), tgt, tol);
        }
        if (perSegment) {
            tgt.subPathCount = entrySubPathCount;
            tgt.subPaths.count = entrySubPaths;
            tgt.segments.count = entrySegments;
            tgt.lines.count = entryLines;
            tgt.curves.count = entryCurves;
            if (rq.modeWord != nullptr)
                *rq.modeWord = TENG_kStrokePerSegment;
        }
    }
    if (perSegment) {
        if (!(left > TENG_kNoSide)) {
            left = 0.0;
            smoothing = false;
        } else if (!(right > TENG_kNoSide)) {
            right = 0.0;
            smoothing = false;
        }
        if (!smoothed && !shortStretch) {
            // Pieces shorter than tol are absorbed (and, with smoothing still
            // on, the centre line straightened) before every segment gets
            // its own outline.
            StrokeSmoothRuns(runs, runCount, smoothing ? 2 : 1, smoothing ? smoothParams : TENG_SmoothParams{tol, 0, 0});
        }
        if (entrySubPathCount != entrySubPaths)
            GLIB_LogMessage(GLIB_LOG_ERROR, "STRANGE !!", "TENG_Stroke", __LINE__);
        const int32_t before = tgt.subPaths.count;
        TENG_OutlineBySegments(left, right, +1, rq.wholeLoop, runs, runCount, tgt, rq.cap, rq.join, rq.miterCosLimit,
                               h, mtol);
        tgt.subPathCount = tgt.subPaths.count;
        for (int32_t i = before; i < tgt.subPathCount; ++i)
            TENG_DropShortSegments(tgt.SubPath(i), tgt, tol);
    }
    TENG_DropEmptySubPaths(tgt, entrySubPathCount < entrySubPaths ? entrySubPathCount : entrySubPaths);
}
