#include "TENG/geometry/TENG_SubPathMeasures.h"

#include <cmath>
#include <cstring>

#include "TENG/geometry/TENG_CurveMeasures.h"

void TENG_SubPathAreaLength(const TENG_PathGeometry& g, int32_t subPath, int32_t quick, int32_t absolute,
                            double& area, double& length)
{
    const TENG_SubPath& sp = g.SubPath(subPath);
    double low = 1e30;
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            low = std::fmin(low, g.Line(geom).p[0].y);
        } else {
            const TENG_CurveRec& c = g.Curve(-geom);
            low = std::fmin(low, std::fmin(c.p[0].y, std::fmin(c.p[1].y, c.p[2].y)));
        }
    }
    const double R = 2 * low;
    double sum = 0, len = 0;
    const auto leg = [&](const TENG_Point& a, const TENG_Point& b) {
        sum += (b.x - a.x) * (a.y + b.y - R);
        const double dx = b.x - a.x, dy = b.y - a.y;
        len += std::sqrt(dx * dx + dy * dy);
    };
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            const TENG_LineRec& line = g.Line(geom);
            leg(line.p[0], line.p[1]);
        } else if (quick) {
            const TENG_CurveRec& c = g.Curve(-geom);
            leg(c.p[0], c.p[1]);
            leg(c.p[1], c.p[2]);
            leg(c.p[2], c.p[3]);
        } else {
            double l = 0, a = 0;
            TENG_CurveLengthArea(g.Curve(-geom), g.pardlim, R, l, a);
            sum += a;
            len += l;
        }
    }
    area = sum / 2;
    if (absolute)
        area = std::fabs(area);
    length = len;
}

void TENG_SubPathsAreaLength(const TENG_PathGeometry& g, int32_t first, int32_t last, int32_t quick, double& area,
                             double& length)
{
    area = 0;
    length = 0;
    if (last < first)
        last = g.subPathCount - 1;
    for (int32_t i = first; i <= last; ++i) {
        double a = 0, l = 0;
        TENG_SubPathAreaLength(g, i, quick, 0, a, l);
        area += a;
        length += l;
    }
}

namespace {

// Keeps the sub-paths for which keep(i) holds, in order; returns how many of
// the removed ones lay below `below`.
template <class Keep>
int32_t CompactSubPathRecords(TENG_PathGeometry& g, int32_t from, int32_t below, Keep keep)
{
    const std::size_t size = static_cast<std::size_t>(g.subPaths.recordSize);
    int32_t out = from, removedBelow = 0;
    for (int32_t i = from; i < g.subPathCount; ++i) {
        if (keep(i)) {
            if (out != i)
                std::memcpy(&g.SubPath(out), &g.SubPath(i), size);
            ++out;
        } else if (i < below) {
            ++removedBelow;
        }
    }
    g.subPathCount = out;
    g.subPaths.count = out;
    return removedBelow;
}

}  // namespace

void TENG_RemoveSmallSubPaths(TENG_PathSet& ps, int32_t maxSegments, double maxSize, double minThickness)
{
    CompactSubPathRecords(ps, ps.groupSplit, 0, [&](int32_t i) {
        const TENG_SubPath& sp = ps.SubPath(i);
        if (sp.segCount > maxSegments)
            return true;
        TENG_Box box;
        TENG_SubPathBounds(sp, ps, box, 1);
        if (!(box.xmax - box.xmin <= maxSize && box.ymax - box.ymin <= maxSize))
            return true;
        double a = 0, l = 0;
        TENG_SubPathAreaLength(ps, i, 1, 1, a, l);
        const double thickness = l > 1e-30 ? 2 * a / l : 0.0;
        return thickness > minThickness;
    });
}

void TENG_RemoveTwoLineSubPaths(TENG_PathSet& ps, double maxSquaredLength)
{
    const int32_t removedBelow = CompactSubPathRecords(ps, 0, ps.groupSplit, [&](int32_t i) {
        const TENG_SubPath& sp = ps.SubPath(i);
        if (sp.segCount != 2)
            return true;
        const int32_t g0 = ps.Segment(sp.firstSeg).geom, g1 = ps.Segment(sp.firstSeg + 1).geom;
        if (g0 <= 0 || g1 <= 0)
            return true;
        if (maxSquaredLength <= 0)
            return false;
        const TENG_LineRec& line = ps.Line(g0);
        const double dx = line.p[1].x - line.p[0].x, dy = line.p[1].y - line.p[0].y;
        return dx * dx + dy * dy > maxSquaredLength;
    });
    ps.groupSplit -= removedBelow;
}

void TENG_CompactSubPaths(TENG_PathSet& ps)
{
    CompactSubPathRecords(ps, 0, 0, [&](int32_t i) { return ps.SubPath(i).mark == 0; });
}
