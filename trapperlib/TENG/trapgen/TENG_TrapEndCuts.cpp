#include "TENG/trapgen/TENG_TrapEndCuts.h"

#include <algorithm>
#include <cmath>

#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// One crossing of the cut segment with a band segment.
struct CutCrossing {
    int32_t subPath;
    int32_t seg;        // within the sub-path
    double along;       // position on the cut segment, 0 .. 1
    double fraction;    // position on the band segment, 0 .. 1
    TENG_Point point;
    int32_t kind;       // -1 entering, +1 leaving, 0 touching
};

// Records one intersection call may take; the cut keeps at most
// TENG_kEndCutCrossings of them in all.
constexpr int32_t kSegmentCrossings = 64;

// The end tolerance of the cut's intersections.
constexpr double kCutEndTolerance = 0.001;

TENG_IntersectTolerances CutTolerances(const TENG_PathGeometry& g, double tolerance)
{
    TENG_IntersectTolerances tol{};
    tol.tau = tolerance;
    tol.eps = kCutEndTolerance;
    tol.sameFactor = g.sameDirOverlapFactor > 0.0 ? g.sameDirOverlapFactor : 1.0;
    tol.oppositeFactor = g.oppositeDirOverlapFactor > 0.0 ? g.oppositeDirOverlapFactor : 1.0;
    tol.minOverlapFactor = 0.01;
    return tol;
}

// The intersections of the cut (side A) with one segment (side B).
int32_t IntersectWithCut(const TENG_PathGeometry& g, int32_t geom, const TENG_LineRec& cut,
                         const TENG_IntersectTolerances& tol, TENG_Crossing* out)
{
    int32_t n = 0;
    const int ok = geom > 0 ? TENG_IntersectLines(cut, g.Line(geom), n, out, kSegmentCrossings, tol)
                            : TENG_IntersectCurveLine(g.Curve(-geom), cut, 2, n, out, kSegmentCrossings, tol);
    if (!ok)
        n = std::min(n, kSegmentCrossings - 1);
    return n;
}

double Distance(const TENG_Point& a, const TENG_Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double CrossingFraction(const TENG_Crossing& c)
{
    const double pieces = TENG_PiecesOf(c.bpart[1]);
    return pieces > 0 ? (TENG_PieceOf(c.bpart[1]) - 1 + c.l[1]) / pieces : c.l[1];
}

// Appends the part u0 .. u1 of segment geom of src to the sub-path being
// rebuilt (line records and curve records at the end of the tables).
void AppendSegmentPart(TENG_PathGeometry& g, int32_t geom, double u0, double u1, int32_t owner, int32_t& count)
{
    TENG_Segment seg{owner, count, 0};
    if (geom > 0) {
        const TENG_LineRec line = g.Line(geom);
        const TENG_Point a{line.p[0].x + u0 * (line.p[1].x - line.p[0].x), line.p[0].y + u0 * (line.p[1].y - line.p[0].y)};
        const TENG_Point b{line.p[0].x + u1 * (line.p[1].x - line.p[0].x), line.p[0].y + u1 * (line.p[1].y - line.p[0].y)};
        g.lines.Append<TENG_LineRec>(TENG_LineRec{{a, b}});
        seg.geom = g.lines.count - 1;
    } else {
        const TENG_CurveRec curve = g.Curve(-geom);
        TENG_CurveRec part;
        if (u0 <= 0.0 && u1 >= 1.0)
            part = curve;
        else
            TENG_SubCurve(curve, u0, u1, part);
        g.curves.Append<TENG_CurveRec>(part);
        seg.geom = -(g.curves.count - 1);
    }
    g.segments.Append<TENG_Segment>(seg);
    ++count;
}

TENG_Point SegmentPointAt(const TENG_PathGeometry& g, int32_t geom, double u)
{
    TENG_Point p;
    if (geom > 0) {
        const TENG_LineRec& line = g.Line(geom);
        p = {line.p[0].x + u * (line.p[1].x - line.p[0].x), line.p[0].y + u * (line.p[1].y - line.p[0].y)};
    } else {
        TENG_EvalCurve(p, g.Curve(-geom), u);
    }
    return p;
}

// Rebuilds sub-path k from crossing a forward along its outline to crossing
// b, closed by the straight line from b back to a.
void RebuildBetween(TENG_PathSet& band, const CutCrossing& a, const CutCrossing& b)
{
    const int32_t k = a.subPath;
    const TENG_SubPath old = band.SubPath(k);
    const int32_t n = old.segCount;
    // Reserve first so that the record is not moved under us.
    const int32_t firstSeg = band.segments.count;
    int32_t count = 0;
    const auto geomOf = [&](int32_t s) { return band.Segment(old.firstSeg + s).geom; };
    const bool sameSegmentForward = a.seg == b.seg && b.fraction > a.fraction;
    if (sameSegmentForward) {
        AppendSegmentPart(band, geomOf(a.seg), a.fraction, b.fraction, k, count);
    } else {
        AppendSegmentPart(band, geomOf(a.seg), a.fraction, 1.0, k, count);
        for (int32_t s = (a.seg + 1) % n; s != b.seg; s = (s + 1) % n)
            AppendSegmentPart(band, geomOf(s), 0.0, 1.0, k, count);
        AppendSegmentPart(band, geomOf(b.seg), 0.0, b.fraction, k, count);
    }
    const TENG_Point from = SegmentPointAt(band, geomOf(b.seg), b.fraction);
    const TENG_Point to = SegmentPointAt(band, geomOf(a.seg), a.fraction);
    band.lines.Append<TENG_LineRec>(TENG_LineRec{{from, to}});
    band.segments.Append<TENG_Segment>(TENG_Segment{k, count, band.lines.count - 1});
    ++count;
    TENG_SubPath& sp = band.SubPath(k);
    sp.firstSeg = firstSeg;
    sp.segCount = count;
}

}  // namespace

int32_t TENG_ApplyEndCut(TENG_PathSet& band, const TENG_LineRec& cut, int32_t swap, const TENG_Point& endPoint,
                         const TENG_PathGeometry& boundary)
{
    const double tolerance = band.pardlim > 0.0 ? band.pardlim : 0.03;
    const TENG_IntersectTolerances tol = CutTolerances(band, tolerance);
    CutCrossing found[TENG_kEndCutCrossings];
    int32_t count = 0;
    TENG_Crossing records[kSegmentCrossings];
    for (int32_t k = 0; k < band.subPathCount && count < TENG_kEndCutCrossings; ++k) {
        const TENG_SubPath& sp = band.SubPath(k);
        for (int32_t s = 0; s < sp.segCount && count < TENG_kEndCutCrossings; ++s) {
            const int32_t n = IntersectWithCut(band, band.Segment(sp.firstSeg + s).geom, cut, tol, records);
            for (int32_t i = 0; i < n && count < TENG_kEndCutCrossings; ++i) {
                const TENG_Crossing& c = records[i];
                const int32_t kind = c.dir == 1 || c.dir == -1 ? c.dir : 0;
                found[count++] = CutCrossing{k, s, c.l[0], CrossingFraction(c), c.xy[1], kind};
            }
        }
    }
    if (count < 2)
        return 1;
    std::stable_sort(found, found + count,
                     [](const CutCrossing& a, const CutCrossing& b) { return a.along < b.along; });

    const CutCrossing* entry = nullptr;
    const CutCrossing* exit = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const CutCrossing& c = found[i];
        if (c.kind == 0)
            continue;
        const double d = Distance(c.point, endPoint);
        if (!entry) {
            if (c.kind != -1 || d > tolerance)
                return 0;
            entry = &c;
            continue;
        }
        if (d < tolerance)
            continue;
        if (c.kind != 1 || c.subPath != entry->subPath)
            return 0;
        exit = &c;
        break;
    }
    if (!entry || !exit)
        return 0;

    // A cut that would run over the boundary itself next to its far end
    // would cut the trap off its boundary.
    for (int32_t k = 0; k < boundary.subPathCount; ++k) {
        const TENG_SubPath& sp = boundary.SubPath(k);
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t n = IntersectWithCut(boundary, boundary.Segment(sp.firstSeg + s).geom, cut, tol, records);
            for (int32_t i = 0; i < n; ++i)
                if (Distance(records[i].xy[1], exit->point) < tolerance)
                    return 1;
        }
    }

    if (swap)
        RebuildBetween(band, *exit, *entry);
    else
        RebuildBetween(band, *entry, *exit);
    return 2;
}

void TENG_CutTrapEnd(TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t, int32_t, double,
                     const TENG_TrapSettings&, TENG_PathSet&, TENG_PathSet&, int32_t& thirdRegion)
{
    thirdRegion = 0;
}

int32_t TENG_EndGoesToThirdRegion(int32_t, int32_t, int32_t, TENG_EngineContext&, const TENG_TrapSettings&, float*,
                                  uint8_t*)
{
    return 0;
}
