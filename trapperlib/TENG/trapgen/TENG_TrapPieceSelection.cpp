#include "TENG/trapgen/TENG_TrapPieceSelection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_PathOrientation.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_SubPathLocator.h"

namespace {

// Crossing records one probe test may take from one segment.
constexpr int32_t kProbeCrossings = 64;

TENG_IntersectTolerances ProbeTolerances(const TENG_PathGeometry& g, double tolerance)
{
    TENG_IntersectTolerances tol{};
    tol.tau = tolerance > 0.0 ? tolerance : 0.03;
    tol.eps = g.zeroTolerance > 0.0 ? g.zeroTolerance : 1e-12;
    tol.sameFactor = g.sameDirOverlapFactor > 0.0 ? g.sameDirOverlapFactor : 1.0;
    tol.oppositeFactor = g.oppositeDirOverlapFactor > 0.0 ? g.oppositeDirOverlapFactor : 1.0;
    tol.minOverlapFactor = 0.01;
    return tol;
}

bool SegmentMeetsProbe(const TENG_PathGeometry& g, int32_t geom, const TENG_LineRec& probe,
                       const TENG_IntersectTolerances& tol)
{
    TENG_Crossing found[kProbeCrossings];
    int32_t n = 0;
    const int ok = geom > 0 ? TENG_IntersectLines(g.Line(geom), probe, n, found, kProbeCrossings, tol)
                            : TENG_IntersectCurveLine(g.Curve(-geom), probe, 1, n, found, kProbeCrossings, tol);
    // A full record array still means the two met.
    return !ok || n > 0;
}

// The sub-path as a polyline of chords (curves cut into flat pieces).
void AppendCurveChords(const TENG_CurvePiece& p, std::vector<TENG_Point>& out)
{
    if (TENG_PieceIsLeaf(p)) {
        out.push_back(p.ctrl[3]);
        return;
    }
    TENG_CurvePiece halves[2];
    TENG_HalvePiece(p, &halves[0], &halves[1]);
    for (TENG_CurvePiece& h : halves) {
        h.flat = TENG_IsPieceFlat(h, p.tolerance);
        AppendCurveChords(h, out);
    }
}

}  // namespace

void TENG_SubPathPolyline(const TENG_PathGeometry& g, int32_t subPath, double flatness, std::vector<TENG_Point>& out)
{
    out.clear();
    const TENG_SubPath& sp = g.SubPath(subPath);
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            const TENG_LineRec& line = g.Line(geom);
            if (out.empty())
                out.push_back(line.p[0]);
            out.push_back(line.p[1]);
        } else {
            const TENG_CurveRec& curve = g.Curve(-geom);
            if (out.empty())
                out.push_back(curve.p[0]);
            TENG_CurvePiece piece;
            TENG_InitPiece(curve, flatness, piece);
            piece.flat = TENG_IsPieceFlat(piece, flatness);
            AppendCurveChords(piece, out);
        }
    }
}

namespace {

void ClearSubPaths(TENG_PathSet& band)
{
    band.subPathCount = 0;
    band.subPaths.count = 0;
    band.groupSplit = 0;
}

// Keeps the sub-paths without the remove bit, in order; clears the working
// bits of the rest.
void RemoveMarkedPieces(TENG_PathSet& band)
{
    const std::size_t size = static_cast<std::size_t>(band.subPaths.recordSize);
    int32_t out = 0;
    for (int32_t i = 0; i < band.subPathCount; ++i) {
        if (band.SubPath(i).flags2 & TENG_kPieceRemove)
            continue;
        if (out != i)
            std::memcpy(&band.SubPath(out), &band.SubPath(i), size);
        band.SubPath(out).flags2 =
            static_cast<int16_t>(band.SubPath(out).flags2 & ~(TENG_kPieceFlaggedBefore | TENG_kPieceRemove));
        ++out;
    }
    band.subPathCount = out;
    band.subPaths.count = out;
    band.groupSplit = std::min(band.groupSplit, out);
}

// Whether segments a0-a1 and b0-b1 cross or come within tolerance.
bool SegmentsMeet(const TENG_Point& a0, const TENG_Point& a1, const TENG_Point& b0, const TENG_Point& b1,
                  double tolerance)
{
    const auto side = [](const TENG_Point& p, const TENG_Point& q, const TENG_Point& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double s1 = side(a0, a1, b0), s2 = side(a0, a1, b1);
    const double s3 = side(b0, b1, a0), s4 = side(b0, b1, a1);
    if (((s1 < 0 && s2 > 0) || (s1 > 0 && s2 < 0)) && ((s3 < 0 && s4 > 0) || (s3 > 0 && s4 < 0)))
        return true;
    const double t2 = tolerance * tolerance;
    return TENG_PointSegmentDistance2(a0, b0, b1) <= t2 || TENG_PointSegmentDistance2(a1, b0, b1) <= t2 ||
           TENG_PointSegmentDistance2(b0, a0, a1) <= t2 || TENG_PointSegmentDistance2(b1, a0, a1) <= t2;
}

bool EdgeBoxMeets(const TENG_Point& a, const TENG_Point& b, const TENG_Box& box, double margin)
{
    return std::max(a.x, b.x) >= box.xmin - margin && std::min(a.x, b.x) <= box.xmax + margin &&
           std::max(a.y, b.y) >= box.ymin - margin && std::min(a.y, b.y) <= box.ymax + margin;
}

// The boundary from fromPart to toPart (the whole ring when they are one
// arc) as a polyline, into poly.
void BoundaryPolyline(TENG_EngineContext& context, int32_t arc, int32_t fromPart, int32_t toPart, double flatness,
                      std::vector<TENG_Point>& poly)
{
    TENG_PathSet& stretch = TENG_ShapeScratch::Of(context).pieceBoundary;
    stretch.Clear();
    if (fromPart == toPart) {
        TENG_PathSet::AppendSubPaths(stretch, context, arc, 1);
    } else {
        TENG_SubPath* sp = TENG_PathSet::BeginSubPath(stretch);
        sp->closure = 0;
        TENG_AppendArcStretch(context, arc, context.arcTable.At(fromPart).position,
                              context.arcTable.At(toPart).position, 1, stretch, stretch.SubPath(0));
    }
    poly.clear();
    if (stretch.subPathCount > 0)
        TENG_SubPathPolyline(stretch, 0, flatness, poly);
}

// Whether the outline of sub-path i comes within tolerance of the boundary
// polyline: the piece runs along the boundary somewhere, though perhaps
// along neither of its ends.
bool PieceMeetsBoundary(const TENG_PathSet& band, int32_t i, const std::vector<TENG_Point>& boundary,
                        double tolerance, std::vector<TENG_Point>& outline, std::vector<std::size_t>& near)
{
    TENG_Box box;
    TENG_PathSet::GetBounds(band, i, i, box, 1);
    near.clear();
    for (std::size_t k = 0; k + 1 < boundary.size(); ++k)
        if (EdgeBoxMeets(boundary[k], boundary[k + 1], box, tolerance))
            near.push_back(k);
    if (near.empty())
        return false;
    TENG_SubPathPolyline(band, i, tolerance, outline);
    if (outline.size() < 2)
        return false;
    for (std::size_t j = 0; j < outline.size(); ++j) {
        const TENG_Point& a = outline[j];
        const TENG_Point& b = outline[(j + 1) % outline.size()];
        for (std::size_t k : near)
            if (SegmentsMeet(a, b, boundary[k], boundary[k + 1], tolerance))
                return true;
    }
    return false;
}

// One candidate outer piece of step "stray outer pieces".
struct Candidate {
    int32_t index;
    TENG_Box box;
    bool used;
};

}  // namespace

void TENG_MakeProbeSegment(const TENG_Point& point, double length, bool horizontal, TENG_LineRec& out)
{
    const double h = length / 2;
    out.p[0] = horizontal ? TENG_Point{point.x - h, point.y} : TENG_Point{point.x, point.y - h};
    out.p[1] = horizontal ? TENG_Point{point.x + h, point.y} : TENG_Point{point.x, point.y + h};
}

bool TENG_SubPathCrossesProbe(int32_t subPath, const TENG_LineRec& probe1, const TENG_LineRec* probe2,
                              const TENG_PathGeometry& band, double tolerance)
{
    const TENG_IntersectTolerances tol = ProbeTolerances(band, tolerance);
    const TENG_SubPath& sp = band.SubPath(subPath);
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = band.Segment(sp.firstSeg + s).geom;
        if (SegmentMeetsProbe(band, geom, probe1, tol))
            return true;
        if (probe2 && SegmentMeetsProbe(band, geom, *probe2, tol))
            return true;
    }
    return false;
}

int TENG_PointInSubPath(double x, double y, const TENG_PathGeometry& g, int32_t subPath, double tolerance,
                        int32_t& inside)
{
    if (subPath < 0 || subPath >= g.subPathCount || !std::isfinite(x) || !std::isfinite(y))
        return 0;
    std::vector<TENG_Point> poly;
    TENG_SubPathPolyline(g, subPath, tolerance > 0.0 ? tolerance : 0.03, poly);
    if (poly.size() < 3)
        return 0;
    const TENG_Point p{x, y};
    // Closed by its closing chord; winding of a ray towards +x with the
    // half-open rule at vertices.
    int32_t winding = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const TENG_Point& a = poly[i];
        const TENG_Point& b = poly[(i + 1) % poly.size()];
        if (std::sqrt(TENG_PointSegmentDistance2(p, a, b)) <= tolerance)
            return 0;
        if ((a.y <= y) != (b.y <= y)) {
            const double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (cx > x)
                winding += b.y > a.y ? 1 : -1;
        }
    }
    inside = winding != 0 ? 1 : 0;
    return 1;
}

int TENG_SubPathInside(const TENG_PathGeometry& band, int32_t outer, int32_t inner, const TENG_Box& outerBox,
                       const TENG_Box& innerBox)
{
    if (!TENG_BoxInside(innerBox, outerBox, 0.0))
        return 0;
    const TENG_SubPath& sp = band.SubPath(inner);
    const int32_t tests = std::min<int32_t>(sp.segCount, 5);
    const double tolerance = band.pardlim > 0.0 ? band.pardlim : 0.03;
    for (int32_t s = 0; s < tests; ++s) {
        const int32_t geom = band.Segment(sp.firstSeg + s).geom;
        const TENG_Point p = geom > 0 ? band.Line(geom).p[0] : band.Curve(-geom).p[0];
        int32_t in = 0;
        if (TENG_PointInSubPath(p.x, p.y, band, outer, tolerance, in) == 1)
            return in ? 1 : 0;
    }
    return 1;
}

int TENG_SubPathInside(const TENG_PathGeometry& band, const TENG_SubPathLocator& outer, int32_t inner,
                       const TENG_Box& outerBox, const TENG_Box& innerBox)
{
    if (!TENG_BoxInside(innerBox, outerBox, 0.0))
        return 0;
    const TENG_SubPath& sp = band.SubPath(inner);
    const int32_t tests = std::min<int32_t>(sp.segCount, 5);
    for (int32_t s = 0; s < tests; ++s) {
        const int32_t geom = band.Segment(sp.firstSeg + s).geom;
        const TENG_Point p = geom > 0 ? band.Line(geom).p[0] : band.Curve(-geom).p[0];
        int32_t in = 0;
        if (outer.Locate(p.x, p.y, in) == 1)
            return in ? 1 : 0;
    }
    return 1;
}

int TENG_SelectTrapPieces(TENG_PathSet& band, TENG_EngineContext& context, int32_t arc, int32_t fromPart,
                          int32_t toPart, int32_t closedMark, int32_t strict)
{
    const int32_t n = band.subPathCount;
    const int16_t touchMark = closedMark ? TENG_kPieceTouchesClosed : TENG_kPieceTouchesOpen;
    if (n <= 0)
        return 0;
    if (n == 1) {
        if (band.SubPath(0).flags2 != 0)
            ClearSubPaths(band);
        else
            band.SubPath(0).flags2 = touchMark;
        return 1;
    }
    const int32_t arcs = context.arcTable.Count();
    if (fromPart < 0 || fromPart >= arcs || toPart < 0 || toPart >= arcs || arc < 0 || arc >= context.subPathCount)
        return 0;
    const double tolerance = band.pardlim > 0.0 ? band.pardlim : 0.03;
    const double probeLength = 0.1 * tolerance;
    const TENG_ArcRecord& from = context.arcTable.At(fromPart);
    const TENG_ArcRecord& to = context.arcTable.At(toPart);
    const bool twoEnds = fromPart != toPart && (from.point.x != to.point.x || from.point.y != to.point.y);

    TENG_LineRec probes[2];
    bool horizontal = true;
    TENG_MakeProbeSegment(from.point, probeLength, true, probes[0]);
    TENG_MakeProbeSegment(to.point, probeLength, true, probes[1]);

    bool flaggedBefore = false;
    int32_t touching = 0, outerCount = 0, touchingHole = -1;
    for (int32_t i = 0; i < n; ++i) {
        TENG_SubPath& sp = band.SubPath(i);
        if (sp.flags2 != 0) {
            sp.flags2 = TENG_kPieceFlaggedBefore;
            flaggedBefore = true;
        }
        const bool touches = TENG_SubPathCrossesProbe(i, probes[0], twoEnds ? &probes[1] : nullptr, band, tolerance);
        if (touches) {
            sp.flags2 = static_cast<int16_t>(sp.flags2 | touchMark);
            ++touching;
        }
        int32_t inside = 0;
        if (TENG_PathOrientation(band, i, inside) != 1)
            return 0;
        if (inside) {
            ++outerCount;
        } else {
            band.SubPath(i).flags2 = static_cast<int16_t>(band.SubPath(i).flags2 | TENG_kPieceHole);
            if (touches && touchingHole < 0)
                touchingHole = i;
        }
    }

    if (touching == 0) {
        horizontal = false;
        TENG_MakeProbeSegment(from.point, probeLength, false, probes[0]);
        TENG_MakeProbeSegment(to.point, probeLength, false, probes[1]);
        for (int32_t i = 0; i < n; ++i) {
            if (!TENG_SubPathCrossesProbe(i, probes[0], twoEnds ? &probes[1] : nullptr, band, tolerance))
                continue;
            TENG_SubPath& sp = band.SubPath(i);
            sp.flags2 = static_cast<int16_t>(sp.flags2 | touchMark);
            ++touching;
            if ((sp.flags2 & TENG_kPieceHole) && touchingHole < 0)
                touchingHole = i;
        }
        if (touching == 0)
            return 0;
    }

    if (touching > 1 && (strict || touchingHole >= 0)) {
        // The middle probe: a point inside the boundary tells the pieces apart.
        const TENG_SubPath& path = context.Spath(arc).path;
        const double pathTolerance = context.pardlim > 0.0 ? context.pardlim : 0.03;
        TENG_PathPosition start = from.position;
        if (closedMark) {
            double step = 10 * tolerance;
            TENG_PathPosition moved;
            if (!TENG_AdvancePosition(path, start, step, context, pathTolerance, moved))
                return -1;
            start = moved;
        }
        const double length = TENG_DistanceAlong(path, start, to.position, context, pathTolerance);
        double along = TENG_kMiddleProbeShare * length;
        TENG_PathPosition middle;
        if (!std::isfinite(along) || !TENG_AdvancePosition(path, start, along, context, pathTolerance, middle))
            return -1;
        TENG_Point point;
        TENG_PointAtPosition(point, path, middle, context);
        TENG_LineRec probe;
        TENG_MakeProbeSegment(point, probeLength, horizontal, probe);
        int32_t found = 0;
        touchingHole = -1;
        for (int32_t i = 0; i < n; ++i) {
            TENG_SubPath& sp = band.SubPath(i);
            if (!(sp.flags2 & TENG_kPieceTouches))
                continue;
            sp.flags2 = static_cast<int16_t>(sp.flags2 & ~TENG_kPieceTouches);
            if (!TENG_SubPathCrossesProbe(i, probe, nullptr, band, tolerance))
                continue;
            sp.flags2 = static_cast<int16_t>(sp.flags2 | touchMark);
            ++found;
            if (sp.flags2 & TENG_kPieceHole)
                touchingHole = i;
        }
        if (found != 1)
            return -1;
    }

    // Stray outer pieces: the outer sub-paths that neither touch nor are holes.
    std::vector<Candidate> candidates;
    int32_t chosen = -1;
    TENG_Box chosenBox;
    if (outerCount > 1) {
        // A band whose boundary turns sharply back on itself (the teeth of a
        // zigzag stroke) narrows to a point at each turn and comes out of
        // the clip as a row of pieces, of which only the two at the ends
        // meet the end probes. Without a touching hole to choose between
        // pieces, an outer piece that runs along the boundary is part of
        // the trap and is kept as touching it; only pieces away from the
        // boundary are stray.
        std::vector<TENG_Point> boundary, outline;
        std::vector<std::size_t> near;
        const bool alongBoundary = touchingHole < 0 && !strict;
        bool boundaryMade = false;
        for (int32_t i = 0; i < n; ++i) {
            const int16_t f = band.SubPath(i).flags2;
            if (f & (TENG_kPieceTouches | TENG_kPieceHole))
                continue;
            if (alongBoundary && !boundaryMade) {
                BoundaryPolyline(context, arc, fromPart, toPart, tolerance, boundary);
                boundaryMade = true;
            }
            if (alongBoundary && PieceMeetsBoundary(band, i, boundary, tolerance, outline, near)) {
                band.SubPath(i).flags2 = static_cast<int16_t>(f | touchMark);
                continue;
            }
            Candidate c{i, TENG_Box{}, false};
            TENG_PathSet::GetBounds(band, i, i, c.box, 1);
            candidates.push_back(c);
        }
        if (touchingHole >= 0) {
            TENG_Box holeBox;
            TENG_PathSet::GetBounds(band, touchingHole, touchingHole, holeBox, 1);
            for (Candidate& c : candidates) {
                c.used = true;
                if (!TENG_SubPathInside(band, c.index, touchingHole, c.box, holeBox))
                    continue;
                if (chosen < 0 || TENG_SubPathInside(band, chosen, c.index, chosenBox, c.box)) {
                    chosen = c.index;
                    chosenBox = c.box;
                }
            }
            if (chosen < 0)
                return 0;
        }
        for (const Candidate& c : candidates)
            if (c.index != chosen)
                band.SubPath(c.index).flags2 = static_cast<int16_t>(band.SubPath(c.index).flags2 | TENG_kPieceRemove);
    }

    // Holes that belong to no kept piece.
    for (int32_t i = 0; i < n; ++i) {
        TENG_SubPath& sp = band.SubPath(i);
        if (!(sp.flags2 & TENG_kPieceHole) || (sp.flags2 & TENG_kPieceTouches))
            continue;
        TENG_Box box;
        TENG_PathSet::GetBounds(band, i, i, box, 1);
        bool remove = chosen >= 0 && !TENG_SubPathInside(band, chosen, i, chosenBox, box);
        for (const Candidate& c : candidates) {
            if (remove)
                break;
            remove = !c.used && TENG_SubPathInside(band, c.index, i, c.box, box);
        }
        if (remove)
            sp.flags2 = static_cast<int16_t>(sp.flags2 | TENG_kPieceRemove);
    }

    if (flaggedBefore) {
        bool allOld = true;
        for (int32_t i = 0; i < n && allOld; ++i)
            allOld = (band.SubPath(i).flags2 & (TENG_kPieceFlaggedBefore | TENG_kPieceRemove)) != 0;
        if (allOld) {
            ClearSubPaths(band);
            return 1;
        }
        for (int32_t i = 0; i < n; ++i) {
            TENG_SubPath& sp = band.SubPath(i);
            if ((sp.flags2 & TENG_kPieceHole) && (sp.flags2 & TENG_kPieceFlaggedBefore) &&
                !(sp.flags2 & (TENG_kPieceTouches | TENG_kPieceRemove)))
                sp.flags2 = static_cast<int16_t>(sp.flags2 | TENG_kPieceRemove);
        }
    }
    RemoveMarkedPieces(band);
    return 1;
}
