#include "TENG/trapgen/TENG_PageEdgeCut.h"

#include <algorithm>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

constexpr double kEdgeTolerance = 0.01;  // points

// The end points of a line, or a curve's control points, of segment seg.
int EdgeSegmentPoints(const TENG_EngineContext& context, const TENG_SubPath& sp, int32_t seg, TENG_Point points[4])
{
    if (sp.segCount <= 0)
        return 0;
    const int32_t k = ((seg % sp.segCount) + sp.segCount) % sp.segCount;
    const int32_t index = sp.firstSeg + k;
    if (index < 0 || index >= context.segments.count)
        return 0;
    int count = 0;
    const int32_t geom = context.Segment(index).geom;
    if (geom > 0 && geom < context.lines.count) {
        const TENG_LineRec& line = context.lines.At<TENG_LineRec>(geom);
        points[count++] = line.p[0];
        points[count++] = line.p[1];
    } else if (geom <= 0 && -geom < context.curves.count) {
        for (const TENG_Point& p : context.curves.At<TENG_CurveRec>(-geom).p)
            points[count++] = p;
    }
    return count;
}

// The successor of arc a on its ring (wrapping to the spath's first arc).
int32_t EdgeNextArc(const TENG_EngineContext& context, const TENG_SpathRecord& spath, int32_t a)
{
    const int32_t next = context.arcTable.At(a).next;
    return next < 0 ? spath.firstArc : next;
}

// A segment the run covers; the first and the last line of an open run are
// covered from or to the point where the run begins or ends.
struct EdgeRunSegment {
    int32_t seg;
    bool hasFrom, hasTo;
    TENG_Point from, to;
};

// The segments the run covers, in order; false when its arcs do not lead
// from the first part to the end part. closed: the run is a whole ring.
bool EdgeRunSegments(const TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                     std::vector<EdgeRunSegment>& segments, bool& closed)
{
    segments.clear();
    const TENG_SpathRecord& sp = context.subPaths.At<TENG_SpathRecord>(subPath);
    const int32_t segCount = sp.path.segCount;
    closed = firstPart == endPart || sp.firstArc < 0;
    if (closed && (sp.firstArc < 0 || EdgeNextArc(context, sp, firstPart) == firstPart)) {
        for (int32_t seg = 0; seg < segCount; ++seg)
            segments.push_back({seg, false, false, {}, {}});
        return segCount > 0;
    }
    const int32_t arcCount = context.arcTable.Count();
    int32_t a = firstPart;
    for (int32_t steps = 0; steps <= arcCount; ++steps) {
        const int32_t next = EdgeNextArc(context, sp, a);
        if (next < 0 || next >= arcCount)
            return false;
        const TENG_ArcRecord& begin = context.arcTable.At(a);
        const TENG_ArcRecord& end = context.arcTable.At(next);
        const int32_t from = begin.position.seg;
        int32_t to = end.position.seg;
        if (segCount > 0 && to < from)
            to += segCount;
        for (int32_t seg = from; seg <= to && seg - from <= segCount; ++seg) {
            const int32_t k = segCount > 0 ? seg % segCount : seg;
            if (segments.empty() || segments.back().seg != k) {
                segments.push_back({k, false, false, {}, {}});
                if (seg == from && a == firstPart && !closed) {
                    segments.back().hasFrom = true;
                    segments.back().from = begin.point;
                }
            }
            segments.back().hasTo = seg == to;
            segments.back().to = end.point;
        }
        a = next;
        if (a == endPart) {
            if (closed && !segments.empty())
                segments.back().hasTo = false;
            return true;
        }
    }
    return false;
}

// The points of a covered segment: a line's covered part, a curve's control
// points.
int EdgeCoveredPoints(const TENG_EngineContext& context, const TENG_SubPath& sp, const EdgeRunSegment& s,
                      TENG_Point points[4])
{
    const int count = EdgeSegmentPoints(context, sp, s.seg, points);
    if (count == 2) {
        if (s.hasFrom)
            points[0] = s.from;
        if (s.hasTo)
            points[1] = s.to;
    }
    return count;
}

// Which page edge all the points lie on or beyond: 0 left, 1 right, 2
// bottom, 3 top, -1 none.
int EdgeOfPoints(const TENG_EngineContext& context, const TENG_Point* points, int count)
{
    if (count == 0 || !context.hasVisiblePage)
        return -1;
    const double* page = context.visiblePage;
    bool left = true, right = true, below = true, above = true;
    for (int i = 0; i < count; ++i) {
        left = left && points[i].x <= page[0] + kEdgeTolerance;
        right = right && points[i].x >= page[2] - kEdgeTolerance;
        below = below && points[i].y <= page[1] + kEdgeTolerance;
        above = above && points[i].y >= page[3] - kEdgeTolerance;
    }
    return left ? 0 : right ? 1 : below ? 2 : above ? 3 : -1;
}

}  // namespace

int TENG_SegmentPageEdge(const TENG_EngineContext& context, const TENG_SubPath& sp, int32_t seg)
{
    TENG_Point points[4];
    return EdgeOfPoints(context, points, EdgeSegmentPoints(context, sp, seg, points));
}

bool TENG_CutTrapAlongPageEdge(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                               double reach, TENG_PathSet& trap, TENG_PathSet& work, TENG_PathSet& out)
{
    if (!context.hasVisiblePage || trap.subPathCount <= 0 || subPath < 0 || subPath >= context.subPathCount ||
        firstPart < 0 || firstPart >= context.arcTable.Count() || endPart < 0 ||
        endPart >= context.arcTable.Count())
        return trap.subPathCount > 0;
    std::vector<EdgeRunSegment> segments;
    bool closed = false;
    if (!EdgeRunSegments(context, subPath, firstPart, endPart, segments, closed))
        return true;
    const TENG_SubPath& sp = context.Spath(subPath).path;
    const size_t n = segments.size();
    std::vector<int> edges(n);
    bool any = false, inside = false;
    for (size_t i = 0; i < n; ++i) {
        TENG_Point points[4];
        edges[i] = EdgeOfPoints(context, points, EdgeCoveredPoints(context, sp, segments[i], points));
        any = any || edges[i] >= 0;
        inside = inside || edges[i] < 0;
    }
    if (!any || !inside)
        return true;
    if (closed) {
        // Start the ring at a segment inside the page, so that no stretch
        // along an edge wraps round its end.
        const size_t start = static_cast<size_t>(std::find(edges.begin(), edges.end(), -1) - edges.begin());
        std::rotate(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(start), segments.end());
        std::rotate(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(start), edges.end());
    }
    const double* page = context.visiblePage;
    work.Clear();
    TENG_PathSet::AppendSubPaths(work, trap, 0, -1);
    const int32_t trapCount = work.subPathCount;
    for (size_t i = 0; i < n;) {
        const int edge = edges[i];
        size_t j = i;
        while (j + 1 < n && edges[j + 1] == edge)
            ++j;
        if (edge >= 0) {
            // The stretch's extent along its edge, from where the run comes
            // onto it to where it leaves; at an end where the run turns into
            // the page the band along the turn is kept.
            const bool alongX = edge >= 2;
            const auto along = [alongX](const TENG_Point& p) { return alongX ? p.x : p.y; };
            double lo = 1e300, hi = -1e300, first = 0.0, last = 0.0;
            for (size_t k = i; k <= j; ++k) {
                TENG_Point points[4];
                const int count = EdgeCoveredPoints(context, sp, segments[k], points);
                for (int q = 0; q < count; ++q) {
                    lo = std::min(lo, along(points[q]));
                    hi = std::max(hi, along(points[q]));
                }
                if (count > 0 && k == i)
                    first = along(points[0]);
                if (count > 0 && k == j)
                    last = along(points[count - 1]);
            }
            const bool turnsBefore = i > 0 ? edges[i - 1] < 0 : closed;
            const bool turnsAfter = j + 1 < n ? edges[j + 1] < 0 : closed;
            const bool forward = first <= last;
            const bool turnsAtLo = forward ? turnsBefore : turnsAfter;
            const bool turnsAtHi = forward ? turnsAfter : turnsBefore;
            lo += turnsAtLo ? reach : -reach;
            hi -= turnsAtHi ? reach : -reach;
            if (hi - lo > kEdgeTolerance) {
                // The page's side of the edge: what lies beyond shows nowhere.
                TENG_Box box;
                if (alongX) {
                    box.xmin = lo, box.xmax = hi;
                    box.ymin = edge == 2 ? page[1] - kEdgeTolerance : page[3] - reach;
                    box.ymax = edge == 2 ? page[1] + reach : page[3] + kEdgeTolerance;
                } else {
                    box.ymin = lo, box.ymax = hi;
                    box.xmin = edge == 0 ? page[0] - kEdgeTolerance : page[2] - reach;
                    box.xmax = edge == 0 ? page[0] + reach : page[2] + kEdgeTolerance;
                }
                TENG_AddBoxSubPath(box, work);
            }
        }
        i = j + 1;
    }
    if (work.subPathCount == trapCount)
        return true;
    work.groupSplit = trapCount;
    out.Clear();
    if (!simplify_path(work, out, 1, 1, TENG_kRuleNonZero, TENG_kRuleOutsideNonZero, 1, nullptr))
        return true;
    trap.Clear();
    TENG_PathSet::AppendSubPaths(trap, out, 0, -1);
    return trap.subPathCount > 0;
}
