#include "TENG/trapgen/TENG_MedialAxis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_Smoothing.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

bool MedialFinite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Every point of a segment finite and within kMedialReach of the origin:
// farther out, flattening would make lines without end and the construction
// loses its precision.
bool MedialWithinReach(const TENG_PathGeometry& g, int32_t geom)
{
    const TENG_Point* p = geom > 0 ? g.Line(geom).p : g.Curve(-geom).p;
    const int32_t n = geom > 0 ? 2 : 4;
    for (int32_t k = 0; k < n; ++k)
        if (!(std::fabs(p[k].x) <= kMedialReach) || !(std::fabs(p[k].y) <= kMedialReach))
            return false;
    return true;
}

}  // namespace

TENG_MedialAxis::TENG_MedialAxis()
{
    sites.Init(sizeof(TENG_MedialSite), 200, 1, 0);
    bisectors.Init(sizeof(TENG_MedialBisector), 200, 1, 0);
    halfEdges.Init(sizeof(TENG_MedialHalfEdge), 400, 1, 0);
    pieces.Init(sizeof(TENG_MedialPiece), 200, 1, 0);
    resultChain.Init(sizeof(TENG_MedialChainEntry), 200, 1, 0);
    freeHalfEdges.Init(sizeof(int32_t), 400, 1, 0);
    freeBisectors.Init(sizeof(int32_t), 200, 1, 0);
    polygons.Init(sizeof(TENG_MedialPolygon), 50, 1, 0);
}

void TENG_MedialLoadScratch::Prepare()
{
    if (inSegments.recordSize != 0)
        return;
    inSegments.Init(sizeof(TENG_Segment), 256, 1, 0);
    inLines.Init(sizeof(TENG_LineRec), 256, 1, 0);
    inCurves.Init(sizeof(TENG_CurveRec), 4, 1, 0);
    outSegments.Init(sizeof(TENG_Segment), 256, 1, 0);
    outLines.Init(sizeof(TENG_LineRec), 256, 1, 0);
    outCurves.Init(sizeof(TENG_CurveRec), 4, 1, 0);
    flat.Init(sizeof(TENG_LineRec), 64, 1, 0);
}

void TENG_MedialLoadScratch::Empty()
{
    // Index 0 of every line and curve table is a dummy: a segment's geom
    // names its line by a positive index, its curve by a negative one.
    inSegments.count = outSegments.count = 0;
    for (TENG_GVec* t : {&inLines, &inCurves, &outLines, &outCurves}) {
        t->count = 0;
        std::memset(t->AppendRaw(), 0, static_cast<size_t>(t->recordSize));
    }
}

void TENG_MedialLoadScratch::AppendLine(const TENG_LineRec& line)
{
    inLines.Append<TENG_LineRec>(line);
    inSegments.Append<TENG_Segment>(TENG_Segment{0, 0, inLines.count - 1});
}

void TENG_MedialAxis::Reset()
{
    sites.count = bisectors.count = halfEdges.count = pieces.count = resultChain.count = 0;
    freeHalfEdges.count = freeBisectors.count = polygons.count = 0;
    realSiteCount = polygonCount = siteCount = 0;
}

void TENG_MedialAxis::CopyTo(TENG_MedialAxis& other) const
{
    sites.CopyTo(other.sites);
    bisectors.CopyTo(other.bisectors);
    halfEdges.CopyTo(other.halfEdges);
    freeHalfEdges.CopyTo(other.freeHalfEdges);
    freeBisectors.CopyTo(other.freeBisectors);
    polygons.CopyTo(other.polygons);
    other.pieces.count = 0;
    other.resultChain.count = 0;
    other.realSiteCount = realSiteCount;
    other.polygonCount = polygonCount;
    other.siteCount = siteCount;
    other.centreX = centreX;
    other.centreY = centreY;
    other.tolerance = tolerance;
}

TENG_MedialSite& TENG_MedialAxis::AppendSite()
{
    TENG_MedialSite& s = sites.Append<TENG_MedialSite>();
    std::memset(&s, 0, sizeof s);
    s.firstHalfEdge = s.lastHalfEdge = s.capLink = -1;
    return s;
}

void TENG_MedialAxis::AppendPoint(double x, double y)
{
    TENG_MedialSite& s = AppendSite();
    s.sx = s.ex = x;
    s.sy = s.ey = y;
}

void TENG_MedialAxis::AppendSegmentSite(double sx, double sy, double ex, double ey)
{
    TENG_MedialSite& s = AppendSite();
    s.sx = sx;
    s.sy = sy;
    s.ex = ex;
    s.ey = ey;
    const double len = std::hypot(ex - sx, ey - sy);
    s.dx = len > 0.0 ? (ex - sx) / len : 1.0;
    s.dy = len > 0.0 ? (ey - sy) / len : 0.0;
    s.flags = kMedialSegment;
}

void TENG_MedialAxis::AddSegment(double sx, double sy, double ex, double ey, int32_t polygonFirst)
{
    // A segment that doubles back replaces the last one and is tried again;
    // every round removes a site, so the loop ends.
    for (;;) {
        const double len2 = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
        if (!(len2 >= 1e-40))
            return;  // shorter than 1e-20, or not finite
        const double len = std::sqrt(len2);
        const double dx = (ex - sx) / len, dy = (ey - sy) / len;
        if (sites.count <= polygonFirst || !(Site(sites.count - 1).flags & kMedialSegment)) {
            AppendSegmentSite(sx, sy, ex, ey);
            return;
        }
        TENG_MedialSite& last = Site(sites.count - 1);
        const double cross = dx * last.dy - dy * last.dx;
        const double dot = dx * last.dx + dy * last.dy;
        if (std::fabs(cross) <= 1e-6) {
            if (dot > 0.0) {
                last.ex = ex;
                last.ey = ey;
                const double l = std::hypot(ex - last.sx, ey - last.sy);
                if (l > 0.0) {
                    last.dx = (ex - last.sx) / l;
                    last.dy = (ey - last.sy) / l;
                }
                return;
            }
            const double rsx = last.sx, rsy = last.sy;
            --sites.count;
            if (sites.count - 1 > polygonFirst && !(Site(sites.count - 1).flags & kMedialSegment))
                --sites.count;
            sx = rsx;
            sy = rsy;
            continue;
        }
        if (cross > 1e-6) {
            const double lastLen2 =
                (last.ex - last.sx) * (last.ex - last.sx) + (last.ey - last.sy) * (last.ey - last.sy);
            if (dot < 0.8 && lastLen2 > 0.0009 && len2 > 0.0009) {
                last.ex -= 0.015 * last.dx;
                last.ey -= 0.015 * last.dy;
                const double cx = last.ex, cy = last.ey;
                const double nsx = sx + 0.015 * dx, nsy = sy + 0.015 * dy;
                AppendPoint(cx, cy);
                AppendSegmentSite(cx, cy, nsx, nsy);
                AppendPoint(nsx, nsy);
                sx = nsx;
                sy = nsy;
            } else {
                AppendPoint(sx, sy);
            }
        }
        AppendSegmentSite(sx, sy, ex, ey);
        return;
    }
}

void TENG_MedialAxis::RotatePolygon(int32_t first, int32_t count, int32_t newFirst)
{
    if (newFirst <= 0 || newFirst >= count)
        return;
    TENG_MedialSite* base = sites.Data<TENG_MedialSite>() + first;
    std::rotate(base, base + newFirst, base + count);
}

int32_t TENG_MedialAxis::ClosePolygon(int32_t a, int32_t b)
{
    TENG_MedialSite& f = Site(a);
    TENG_MedialSite& l = Site(b);
    if (!(f.flags & kMedialSegment) || !(l.flags & kMedialSegment))
        return 0;
    const double cross = f.dx * l.dy - f.dy * l.dx;
    const double dot = f.dx * l.dx + f.dy * l.dy;
    bool rotate = false;
    if (std::fabs(cross) <= 1e-6) {
        if (dot <= 0.0 || b == a)
            return 0;
        f.sx = l.sx;
        f.sy = l.sy;
        const double len = std::hypot(f.ex - f.sx, f.ey - f.sy);
        if (len > 0.0) {
            f.dx = (f.ex - f.sx) / len;
            f.dy = (f.ey - f.sy) / len;
        }
        --sites.count;
        rotate = !(Site(sites.count - 1).flags & kMedialSegment);
    } else if (cross > 1e-6) {
        AppendPoint(f.sx, f.sy);
        rotate = true;
    }
    if (rotate) {
        // Begin with a segment whose predecessor is a segment, if there is one.
        const int32_t n = sites.count - a;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t prev = (k + n - 1) % n;
            if ((Site(a + k).flags & kMedialSegment) && (Site(a + prev).flags & kMedialSegment)) {
                RotatePolygon(a, n, k);
                break;
            }
        }
    }
    return 1;
}

int32_t TENG_MedialAxis::Load(const TENG_PathGeometry& g, int32_t first, int32_t last, double width)
{
    if (first < 0 || first >= g.subPathCount)
        return 0;
    if (last < first || last >= g.subPathCount)
        last = g.subPathCount - 1;
    if (!(width > 0.0) || !std::isfinite(width))
        return 0;
    const double flatness = 0.5 * width;
    // Cap sites of an earlier run go; the new polygons follow the real sites.
    sites.count = siteCount = realSiteCount;
    TENG_MedialLoadScratch& sc = *load_;
    sc.Prepare();
    const TENG_SmoothParams smoothing{0.001 * width, 0.5 * width, width};
    for (int32_t i = first; i <= last; ++i) {
        const TENG_SubPath& sp = g.SubPath(i);
        sc.Empty();
        // The outline as lines: line segments copied, curves flattened.
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t geom = g.Segment(sp.firstSeg + s).geom;
            if (!MedialWithinReach(g, geom))
                return 0;
            if (geom > 0) {
                sc.AppendLine(g.Line(geom));
            } else {
                sc.flat.count = 0;
                TENG_FlattenCurve(g.Curve(-geom), flatness, sc.flat);
                for (int32_t k = 0; k < sc.flat.count; ++k)
                    sc.AppendLine(sc.flat.At<TENG_LineRec>(k));
            }
            if (sc.inSegments.count > kMaxSites)
                return 0;
        }
        if (sc.inSegments.count == 0)
            return 0;
        for (int32_t k = 1; k < sc.inLines.count; ++k) {
            const TENG_LineRec& line = sc.inLines.At<TENG_LineRec>(k);
            // Non-finite points, or lengths past the double range: no sites.
            const double ddx = line.p[1].x - line.p[0].x, ddy = line.p[1].y - line.p[0].y;
            if (!MedialFinite(line.p[0].x, line.p[0].y, line.p[1].x, line.p[1].y) ||
                !std::isfinite(ddx * ddx + ddy * ddy))
                return 0;
        }
        // Runs of tiny steps become straight segments; the records after the
        // output tables' leading dummy are the segments used. The outline is
        // straightened kSmoothChunk lines at a time: a long gentle run costs
        // the straightening the square of its length.
        const int32_t total = sc.inSegments.count;
        for (int32_t from = 0; from < total; from += kSmoothChunk) {
            const TENG_SegmentRun run{std::min(kSmoothChunk, total - from), from, total, &sc.inSegments,
                                      &sc.inLines, &sc.inCurves};
            smoothpath(&run, 1, 2, smoothing, sc.outSegments, sc.outLines, sc.outCurves);
        }
        const int32_t used = sc.outLines.count - 1;
        if (used <= 0)
            return 0;
        const bool closed = sp.closure != 0;
        if (closed) {
            TENG_LineRec& end = sc.outLines.At<TENG_LineRec>(used);
            end.p[1] = sc.outLines.At<TENG_LineRec>(1).p[0];
        }
        const int32_t polygonFirst = sites.count;
        for (int32_t k = 1; k <= used; ++k) {
            const TENG_LineRec& line = sc.outLines.At<TENG_LineRec>(k);
            if (!MedialFinite(line.p[0].x, line.p[0].y, line.p[1].x, line.p[1].y))
                return 0;
            AddSegment(line.p[0].x, line.p[0].y, line.p[1].x, line.p[1].y, polygonFirst);
            if (sites.count > kMaxSites)
                return 0;
        }
        if (sites.count == polygonFirst)
            return 0;
        if (closed && !ClosePolygon(polygonFirst, sites.count - 1))
            return 0;
        polygons.Append<TENG_MedialPolygon>({polygonFirst, closed ? 1 : 0});
        if (!RemoveNotches())
            return 0;
    }
    realSiteCount = siteCount = sites.count;
    polygonCount = polygons.count;
    return 1;
}

int32_t TENG_MedialAxis::RemoveNotches()
{
    if (polygons.count == 0)
        return 1;
    const TENG_MedialPolygon poly = Polygon(polygons.count - 1);
    const int32_t f = poly.firstSite;
    const int32_t n = sites.count - f;
    if (n < 5 || (poly.closed && n < 8))
        return 1;
    std::vector<char>& removed = notchRemoved_;
    removed.assign(static_cast<size_t>(n), 0);
    auto at = [&](int32_t k) -> int32_t {
        if (poly.closed)  // k runs from -2 to n + 3, and n is at least 8
            return k < 0 ? k + n : (k >= n ? k - n : k);
        return k >= 0 && k < n ? k : -1;
    };
    auto isSeg = [&](int32_t k) { return k >= 0 && !removed[k] && (Site(f + k).flags & kMedialSegment); };
    auto isPoint = [&](int32_t k) { return k >= 0 && !removed[k] && !(Site(f + k).flags & kMedialSegment); };
    auto redirect = [&](TENG_MedialSite& s2) {
        const double len = std::hypot(s2.ex - s2.sx, s2.ey - s2.sy);
        if (len > 0.0) {
            s2.dx = (s2.ex - s2.sx) / len;
            s2.dy = (s2.ey - s2.sy) / len;
        }
        return len;
    };
    // The scan wraps past the end of a closed polygon by two sites.
    const int32_t last = poly.closed ? n + 2 : n;
    for (int32_t pos = 0; pos < last; ++pos) {
        const int32_t m = at(pos);
        if (!isSeg(m))
            continue;
        int32_t l = at(pos - 1), r = at(pos + 1), lp = -1, rp = -1;
        if (isPoint(l) && isPoint(r)) {
            lp = l;
            rp = r;
            l = at(pos - 2);
            r = at(pos + 2);
        }
        if (!isSeg(l) || !isSeg(r) || l == m || r == m || l == r)
            continue;
        TENG_MedialSite& sl = Site(f + l);
        TENG_MedialSite& sm = Site(f + m);
        TENG_MedialSite& sn = Site(f + r);
        if ((sl.dx + sn.dx) * sm.dx + (sl.dy + sn.dy) * sm.dy > 1e-10)
            continue;
        const double cross = sl.dx * sn.dy - sl.dy * sn.dx;
        const double lenL = std::hypot(sl.ex - sl.sx, sl.ey - sl.sy);
        const double lenN = std::hypot(sn.ex - sn.sx, sn.ey - sn.sy);
        const double wx = sn.sx - sl.sx, wy = sn.sy - sl.sy;
        const double a = std::fabs(cross) >= 1e-10 ? (wx * sn.dy - wy * sn.dx) / cross : -1.0;  // along L
        const double b = std::fabs(cross) >= 1e-10 ? (wx * sl.dy - wy * sl.dx) / cross : -1.0;  // along N
        if (!(a >= 0.0 && a <= lenL && b >= 0.0 && b <= lenN)) {
            // L, M and N almost on one line, L and N both running back along
            // M: the spike M, N goes and L runs on to N's end, unless N ends
            // beyond L's start.
            const double sum = (sl.dx + sn.dx) * sm.dx + (sl.dy + sn.dy) * sm.dy;
            if (sum >= -1.99999999 || (sn.ex - sl.sx) * sm.dx + (sn.ey - sl.sy) * sm.dy > 0.0)
                continue;
            sl.ex = sn.ex;
            sl.ey = sn.ey;
            removed[m] = removed[r] = 1;
            if (lp >= 0)
                removed[lp] = removed[rp] = 1;
            if (redirect(sl) < 1e-30)
                removed[l] = 1;
            continue;
        }
        // The crossing along the longer segment, from its nearer end.
        TENG_Point x;
        if (lenL >= lenN)
            x = a <= 0.5 * lenL ? TENG_Point{sl.sx + a * sl.dx, sl.sy + a * sl.dy}
                                : TENG_Point{sl.ex - (lenL - a) * sl.dx, sl.ey - (lenL - a) * sl.dy};
        else
            x = b <= 0.5 * lenN ? TENG_Point{sn.sx + b * sn.dx, sn.sy + b * sn.dy}
                                : TENG_Point{sn.ex - (lenN - b) * sn.dx, sn.ey - (lenN - b) * sn.dy};
        sl.ex = x.x;
        sl.ey = x.y;
        sn.sx = x.x;
        sn.sy = x.y;
        if (redirect(sl) < 1e-12)
            removed[l] = 1;
        if (redirect(sn) < 1e-12)
            removed[r] = 1;
        if (lp < 0) {
            sm.sx = sm.ex = x.x;
            sm.sy = sm.ey = x.y;
            sm.dx = sm.dy = 0.0;
            sm.flags &= ~kMedialSegment;
        } else {
            removed[m] = removed[lp] = removed[rp] = 1;
            // L and N now meet: a reflex corner keeps a point site (M's record).
            const double turn = sn.dx * sl.dy - sn.dy * sl.dx;
            if (turn > 1e-6) {
                removed[m] = 0;
                sm.sx = sm.ex = x.x;
                sm.sy = sm.ey = x.y;
                sm.dx = sm.dy = 0.0;
                sm.flags &= ~kMedialSegment;
            } else if (std::fabs(turn) <= 1e-6) {
                return 0;
            }
        }
    }
    int32_t out = f;
    for (int32_t k = 0; k < n; ++k)
        if (!removed[k])
            Site(out++) = Site(f + k);
    sites.count = out;
    return out > f ? 1 : 0;
}

int32_t TENG_MedialAxis::FindSplitSegment(int32_t first, int32_t count, const TENG_Point& q, double tol,
                                          int32_t forB) const
{
    for (int32_t k = 0; k < count; ++k) {
        const TENG_MedialSite& s = Site(first + k);
        if (!(s.flags & kMedialSegment))
            continue;
        if (q.x < std::min(s.sx, s.ex) - tol || q.x > std::max(s.sx, s.ex) + tol ||
            q.y < std::min(s.sy, s.ey) - tol || q.y > std::max(s.sy, s.ey) + tol)
            continue;
        if (std::fabs((q.x - s.sx) * s.dy - (q.y - s.sy) * s.dx) > tol)
            continue;
        if (!forB) {
            const int32_t next = (k + 1) % count;
            if (std::hypot(q.x - s.ex, q.y - s.ey) <= tol && (Site(first + next).flags & kMedialSegment))
                return next;
        } else {
            const int32_t prev = (k + count - 1) % count;
            if (std::hypot(q.x - s.sx, q.y - s.sy) <= tol && (Site(first + prev).flags & kMedialSegment))
                return prev;
        }
        return k;
    }
    return -1;
}

int32_t TENG_MedialAxis::SplitAt(const TENG_Point& a, const TENG_Point& b, double tol, TENG_Point& cutA,
                                 TENG_Point& cutB)
{
    if (polygons.count == 0)
        return 0;
    const TENG_MedialPolygon poly = Polygon(polygons.count - 1);
    if (!poly.closed)
        return -1;
    const int32_t first = poly.firstSite;
    const int32_t count = sites.count - first;
    const TENG_Point ca = a, cb = b;
    const int32_t ka = FindSplitSegment(first, count, ca, tol, 0);
    const int32_t kb = FindSplitSegment(first, count, cb, tol, 1);
    if (ka < 0 || kb < 0)
        return 0;
    if (ka == kb) {
        const TENG_MedialSite& s = Site(first + ka);
        const double pa = (ca.x - s.sx) * s.dx + (ca.y - s.sy) * s.dy;
        const double pb = (cb.x - s.sx) * s.dx + (cb.y - s.sy) * s.dy;
        if (pb < pa)
            return -1;
    }
    // The segment before A's and the one after B's must not be the other cut.
    for (int32_t k = (ka + count - 1) % count, n = 0; n < count; k = (k + count - 1) % count, ++n) {
        if (Site(first + k).flags & kMedialSegment) {
            if (k == kb && ka != kb)
                return -1;
            break;
        }
    }
    for (int32_t k = (kb + 1) % count, n = 0; n < count; k = (k + 1) % count, ++n) {
        if (Site(first + k).flags & kMedialSegment) {
            if (k == ka && ka != kb)
                return -1;
            break;
        }
    }
    const TENG_MedialSite& sa = Site(first + ka);
    const TENG_MedialSite& sb = Site(first + kb);
    const TENG_Point pa{sa.sx, sa.sy}, pb{sb.ex, sb.ey};
    if (std::hypot(pa.x - pb.x, pa.y - pb.y) < tol)
        return -1;
    const int32_t secondStart = (kb - ka + count) % count + 1;  // after rotation
    if (secondStart >= count)
        return -1;
    RotatePolygon(first, count, ka);
    polygons.At<TENG_MedialPolygon>(polygons.count - 1).closed = 0;
    polygons.Append<TENG_MedialPolygon>({first + secondStart, 0});
    polygonCount = polygons.count;
    cutA = pa;
    cutB = pb;
    return 1;
}

int32_t TENG_MedialAxis::CentreSites(int32_t operation)
{
    if (polygons.count == 0 || realSiteCount <= 0)
        return 0;
    if (operation != 3) {
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (int32_t i = 0; i < realSiteCount; ++i) {
            const TENG_MedialSite& st = Site(i);
            if (!(st.flags & kMedialSegment))
                continue;
            x0 = std::min({x0, st.sx, st.ex});
            x1 = std::max({x1, st.sx, st.ex});
            y0 = std::min({y0, st.sy, st.ey});
            y1 = std::max({y1, st.sy, st.ey});
        }
        if (!(x0 <= x1) || !MedialFinite(x0, y0, x1, y1) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0))
            return 0;
        centreX = 0.5 * (x0 + x1);
        centreY = 0.5 * (y0 + y1);
        tolerance = 1e-13 * std::max(x1 - x0, y1 - y0);
    }
    const int32_t firstPolygon = operation == 3 ? polygons.count - 1 : 0;
    for (int32_t pi = firstPolygon; pi < polygons.count; ++pi) {
        const TENG_MedialPolygon& poly = Polygon(pi);
        const int32_t begin = poly.firstSite;
        const int32_t end = pi + 1 < polygons.count ? Polygon(pi + 1).firstSite : realSiteCount;
        for (int32_t i = begin; i < end; ++i) {
            TENG_MedialSite& st = Site(i);
            st.sx -= centreX;
            st.sy -= centreY;
            st.ex -= centreX;
            st.ey -= centreY;
        }
        // Operation 1 runs on from the first chain into the second.
        const bool joined = operation == 1 && pi == 1;
        for (int32_t i = joined ? begin : begin + 1; i < end; ++i) {
            TENG_MedialSite& st = Site(i);
            const TENG_MedialSite& before = Site(i - 1);
            st.sx = before.ex;
            st.sy = before.ey;
            if (!(st.flags & kMedialSegment)) {
                st.ex = st.sx;
                st.ey = st.sy;
            }
        }
        if (poly.closed && end - begin > 1 && (Site(begin).flags & kMedialSegment)) {
            Site(begin).sx = Site(end - 1).ex;
            Site(begin).sy = Site(end - 1).ey;
        }
        for (int32_t i = begin; i < end; ++i) {
            TENG_MedialSite& st = Site(i);
            if (!(st.flags & kMedialSegment))
                continue;
            const double len = std::hypot(st.ex - st.sx, st.ey - st.sy);
            if (len < 1e-50) {
                st.dx = 1.0;
                st.dy = 0.0;
            } else {
                st.dx = (st.ex - st.sx) / len;
                st.dy = (st.ey - st.sy) / len;
            }
        }
    }
    return 1;
}

int32_t TENG_MedialAxis::CheckChain(int32_t operation) const
{
    if (resultChain.count == 0 || polygons.count == 0)
        return 0;
    const TENG_MedialChainEntry& lastEntry = resultChain.At<TENG_MedialChainEntry>(resultChain.count - 1);
    const TENG_MedialHalfEdge& lastHe = halfEdges.At<TENG_MedialHalfEdge>(lastEntry.halfEdge);
    const TENG_MedialBisector& lastBis = bisectors.At<TENG_MedialBisector>(lastHe.bisector);
    const int32_t gap = std::abs(lastBis.siteA - lastBis.siteB);
    auto polygonEnd = [&](int32_t pi) { return pi + 1 < polygons.count ? Polygon(pi + 1).firstSite : realSiteCount; };
    if (operation == 0) {
        if (!Polygon(0).closed)
            return 1;
        const int32_t count = polygonEnd(0) - Polygon(0).firstSite;
        return gap == 1 || gap == count - 1 ? 1 : 0;
    }
    if (operation == 1) {
        if (polygons.count < 2)
            return 0;
        const int32_t count = polygonEnd(1) - Polygon(0).firstSite;
        const int32_t secondFirst = Polygon(1).firstSite, firstLast = secondFirst - 1;
        if (gap == count - 1)
            return 1;
        return (lastBis.siteA == secondFirst && lastBis.siteB == firstLast) ||
                       (lastBis.siteB == secondFirst && lastBis.siteA == firstLast)
                   ? 1
                   : 0;
    }
    if (operation != 2 && operation != 3)
        return 0;
    const TENG_MedialChainEntry& firstEntry = resultChain.At<TENG_MedialChainEntry>(0);
    const TENG_MedialHalfEdge& firstHe = halfEdges.At<TENG_MedialHalfEdge>(firstEntry.halfEdge);
    if (!(std::fabs(firstHe.t0) < kMedialUnbounded) || !(std::fabs(lastHe.t1) < kMedialUnbounded))
        return 0;
    const TENG_Point a = TENG_MedialPointAt(bisectors.At<TENG_MedialBisector>(firstHe.bisector), firstHe.t0);
    const TENG_Point b = TENG_MedialPointAt(lastBis, lastHe.t1);
    const double d2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    return d2 <= 100.0 * tolerance * tolerance ? 1 : 0;
}

int32_t TENG_MedialAxis::NewBisector()
{
    if (freeBisectors.count > 0)
        return freeBisectors.At<int32_t>(--freeBisectors.count);
    bisectors.Append<TENG_MedialBisector>();
    return bisectors.count - 1;
}

void TENG_MedialAxis::ReleaseBisector(int32_t index)
{
    bisectors.At<TENG_MedialBisector>(index).references = 0;
    freeBisectors.Append<int32_t>(index);
}

namespace {

// Narrows [lo, hi] to the t where the foot of origin + t dir on segment s
// (of length len) lies within the segment.
void MedialLimitToSegment(const TENG_MedialSite& s, double len, double ox, double oy, double dx, double dy,
                          double& lo, double& hi)
{
    const double f0 = (ox - s.sx) * s.dx + (oy - s.sy) * s.dy;
    const double rate = dx * s.dx + dy * s.dy;
    if (std::fabs(rate) < 1e-12) {
        if (f0 < 0.0 || f0 > len)
            lo = kMedialUnbounded, hi = -kMedialUnbounded;
        return;
    }
    double t0 = (0.0 - f0) / rate, t1 = (len - f0) / rate;
    if (t0 > t1)
        std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
}

// hypot(x, y) <= tol. A coordinate alone beyond tol settles it without the
// hypot, which is never below the larger magnitude.
bool MedialWithin(double x, double y, double tol)
{
    if (std::fabs(x) > tol || std::fabs(y) > tol)
        return false;
    return std::hypot(x, y) <= tol;
}

}  // namespace

int32_t TENG_MedialAxis::MakeBisector(int32_t a, int32_t b)
{
    const TENG_MedialSite& sa = Site(a);
    const TENG_MedialSite& sb = Site(b);
    const bool segA = (sa.flags & kMedialSegment) != 0, segB = (sb.flags & kMedialSegment) != 0;
    const double tol = tolerance;
    TENG_MedialBisector r{};
    r.siteA = a;
    r.siteB = b;
    r.tmin = -kMedialUnbounded;
    r.tmax = kMedialUnbounded;
    if (!segA && !segB) {
        const double vx = sb.sx - sa.sx, vy = sb.sy - sa.sy;
        const double len = std::hypot(vx, vy);
        if (!(len >= tol) || len == 0.0)
            return -1;
        r.ox = 0.5 * (sa.sx + sb.sx);
        r.oy = 0.5 * (sa.sy + sb.sy);
        r.dx = -vy / len;
        r.dy = vx / len;
        r.kind = 0;
    } else if (segA != segB) {
        const TENG_MedialSite& seg = segA ? sa : sb;
        const TENG_MedialSite& pt = segA ? sb : sa;
        const double ux = seg.dx, uy = seg.dy;
        const bool atEnd = MedialWithin(pt.sx - seg.ex, pt.sy - seg.ey, tol);
        if (atEnd || MedialWithin(pt.sx - seg.sx, pt.sy - seg.sy, tol)) {
            // The segment's own end point: the perpendicular into the inside.
            r.ox = atEnd ? seg.ex : seg.sx;
            r.oy = atEnd ? seg.ey : seg.sy;
            r.dx = -uy;
            r.dy = ux;
            r.kind = atEnd ? 6 : 5;
            r.tmin = 0.0;
        } else {
            const double side = ux * (pt.sy - seg.sy) - uy * (pt.sx - seg.sx);
            if (!(side >= tol))
                return -1;
            const double along = (pt.sx - seg.sx) * ux + (pt.sy - seg.sy) * uy;
            r.ox = seg.sx + along * ux;
            r.oy = seg.sy + along * uy;
            r.fx = pt.sx;
            r.fy = pt.sy;
            r.p = side;
            r.kind = segA ? 1 : 2;
            r.dx = segA ? ux : -ux;
            r.dy = segA ? uy : -uy;
            MedialLimitToSegment(seg, SegmentLength(segA ? a : b), r.ox, r.oy, r.dx, r.dy, r.tmin, r.tmax);
        }
    } else {
        r.kind = 3;
        const double cross = sa.dx * sb.dy - sa.dy * sb.dx;
        double dx = sa.dx - sb.dx, dy = sa.dy - sb.dy;
        const double dlen = std::hypot(dx, dy);
        const bool touchAB = MedialWithin(sa.ex - sb.sx, sa.ey - sb.sy, tol);
        const bool touchBA = MedialWithin(sb.ex - sa.sx, sb.ey - sa.sy, tol);
        if ((touchAB || touchBA) && dlen > 1e-12) {
            r.ox = touchAB ? sa.ex : sa.sx;
            r.oy = touchAB ? sa.ey : sa.sy;
            r.dx = dx / dlen;
            r.dy = dy / dlen;
            if (sa.dx * r.dy - sa.dy * r.dx < 0.0)
                r.dx = -r.dx, r.dy = -r.dy;
            r.tmin = 0.0;
        } else if (std::fabs(cross) >= 1e-10 && dlen > 1e-12) {
            // The crossing of the two lines, estimated from each and averaged.
            const double wx = sb.sx - sa.sx, wy = sb.sy - sa.sy;
            const double ta = (wx * sb.dy - wy * sb.dx) / cross;
            const double tb = (wx * sa.dy - wy * sa.dx) / cross;
            r.ox = 0.5 * ((sa.sx + ta * sa.dx) + (sb.sx + tb * sb.dx));
            r.oy = 0.5 * ((sa.sy + ta * sa.dy) + (sb.sy + tb * sb.dy));
            r.dx = dx / dlen;
            r.dy = dy / dlen;
            if (sa.dx * r.dy - sa.dy * r.dx < 0.0)
                r.dx = -r.dx, r.dy = -r.dy;
            r.tmin = 0.0;
        } else {
            // Parallel: facing each other across a gap, each inside the other.
            const double gap = sa.dx * (sb.sy - sa.sy) - sa.dy * (sb.sx - sa.sx);
            if (sa.dx * sb.dx + sa.dy * sb.dy >= 0.0 || !(gap >= 0.0001))
                return -1;
            r.ox = sa.sx - 0.5 * gap * sa.dy;
            r.oy = sa.sy + 0.5 * gap * sa.dx;
            r.dx = sa.dx;
            r.dy = sa.dy;
        }
        MedialLimitToSegment(sa, SegmentLength(a), r.ox, r.oy, r.dx, r.dy, r.tmin, r.tmax);
        MedialLimitToSegment(sb, SegmentLength(b), r.ox, r.oy, r.dx, r.dy, r.tmin, r.tmax);
    }
    if (!MedialFinite(r.ox, r.oy, r.dx, r.dy) || !(r.tmin <= r.tmax + tol))
        return -1;
    const int32_t index = NewBisector();
    bisectors.At<TENG_MedialBisector>(index) = r;
    return index;
}

namespace {

// The parameter of a point on a bisector: its foot along the direction.
double MedialParamOf(const TENG_MedialBisector& b, const TENG_Point& q)
{
    return (q.x - b.ox) * b.dx + (q.y - b.oy) * b.dy;
}

double MedialWiden(double v, int32_t up)
{
    const double w = 2.5e-14 * std::max(1.0, std::fabs(v));
    return up ? v + w : v - w;
}

// Roots of c[0] + c[1] t + c[2] t^2 in [lo, hi], ascending; returns how many.
int32_t MedialQuadraticRoots(const double c[3], double lo, double hi, double roots[2])
{
    int32_t n = 0;
    const double scale = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])});
    if (scale == 0.0 || !std::isfinite(scale))
        return 0;
    if (std::fabs(c[2]) <= 1e-14 * scale) {
        if (std::fabs(c[1]) <= 1e-14 * scale)
            return 0;
        roots[n++] = -c[0] / c[1];
    } else {
        const double disc = c[1] * c[1] - 4.0 * c[2] * c[0];
        if (disc < 0.0)
            return 0;
        const double q = -0.5 * (c[1] + std::copysign(std::sqrt(disc), c[1]));
        double r0 = q / c[2];
        double r1 = q != 0.0 ? c[0] / q : r0;
        if (r0 > r1)
            std::swap(r0, r1);
        roots[n++] = r0;
        if (r1 != r0)
            roots[n++] = r1;
    }
    int32_t kept = 0;
    for (int32_t k = 0; k < n; ++k)
        if (roots[k] >= lo && roots[k] <= hi)
            roots[kept++] = roots[k];
    return kept;
}

}  // namespace

int32_t TENG_MedialAxis::MeetBisectors(int32_t i, int32_t j, double loI, double hiI, double loJ, double hiJ,
                                       double& ti, double& tj) const
{
    MedialMeet meet;
    PrepareMeet(i, loI, meet);
    return MeetPrepared(meet, bisectors.At<TENG_MedialBisector>(j), hiI, loJ, hiJ, ti, tj);
}

void TENG_MedialAxis::PrepareMeet(int32_t i, double loI, MedialMeet& m) const
{
    const TENG_MedialBisector& bi = bisectors.At<TENG_MedialBisector>(i);
    const bool parI = bi.kind == 1 || bi.kind == 2;
    m.loI = MedialWiden(loI, 0);
    // Bisector i as X(t) = A + B t + C t^2.
    const double si = bi.kind == 2 ? -1.0 : 1.0;
    const double nix = -bi.dy, niy = bi.dx;
    m.ax = bi.ox;
    m.ay = bi.oy;
    m.cx = 0.0;
    m.cy = 0.0;
    if (parI) {
        m.ax += si * 0.5 * bi.p * nix;
        m.ay += si * 0.5 * bi.p * niy;
        m.cx = si * nix / (2.0 * bi.p);
        m.cy = si * niy / (2.0 * bi.p);
    }
    m.bx = bi.dx;
    m.by = bi.dy;
}

int32_t TENG_MedialAxis::MeetPrepared(const MedialMeet& m, const TENG_MedialBisector& bj, double hiI, double loJ,
                                      double hiJ, double& ti, double& tj) const
{
    const bool parJ = bj.kind == 1 || bj.kind == 2;
    const double loI = m.loI;
    hiI = MedialWiden(hiI, 1);
    loJ = MedialWiden(loJ, 0);
    hiJ = MedialWiden(hiJ, 1);
    if (!(loI <= hiI) || !(loJ <= hiJ))
        return 0;
    const double ax = m.ax, ay = m.ay, bx = m.bx, by = m.by, cx = m.cx, cy = m.cy;
    // Bisector j as the zero set of g: its line's side, or its parabola's
    // offset from the curve. g(X(t)) as a polynomial of degree up to 4.
    double g[5] = {0, 0, 0, 0, 0};
    const double njx = -bj.dy, njy = bj.dx;
    // Projections of A - O, B and C on j's direction (u) and normal (w).
    const double u0 = (ax - bj.ox) * bj.dx + (ay - bj.oy) * bj.dy, u1 = bx * bj.dx + by * bj.dy,
                 u2 = cx * bj.dx + cy * bj.dy;
    const double w0 = (ax - bj.ox) * njx + (ay - bj.oy) * njy, w1 = bx * njx + by * njy, w2 = cx * njx + cy * njy;
    if (!parJ) {
        g[0] = w0;
        g[1] = w1;
        g[2] = w2;
    } else {
        const double sj = bj.kind == 2 ? -1.0 : 1.0;
        const double k = 1.0 / (2.0 * bj.p);
        g[0] = sj * w0 - 0.5 * bj.p - k * u0 * u0;
        g[1] = sj * w1 - k * 2.0 * u0 * u1;
        g[2] = sj * w2 - k * (u1 * u1 + 2.0 * u0 * u2);
        g[3] = -k * 2.0 * u1 * u2;
        g[4] = -k * u2 * u2;
    }
    auto pointAt = [&](double t) { return TENG_Point{ax + bx * t + cx * t * t, ay + by * t + cy * t * t}; };
    auto accept = [&](double t) {
        const double u = MedialParamOf(bj, pointAt(t));
        if (!std::isfinite(u) || u < loJ || u > hiJ)
            return false;
        ti = t;
        tj = u;
        return true;
    };
    const double scale = std::max({std::fabs(g[0]), std::fabs(g[1]), std::fabs(g[2]), std::fabs(g[3]), std::fabs(g[4])});
    if (!std::isfinite(scale) || scale == 0.0)
        return 0;
    if (std::fabs(g[3]) <= 1e-14 * scale && std::fabs(g[4]) <= 1e-14 * scale) {
        double roots[2];
        const int32_t n = MedialQuadraticRoots(g, loI, hiI, roots);
        for (int32_t k = 0; k < n; ++k)
            if (accept(roots[k]))
                return 1;
        return 0;
    }
    // Two parabolas: both windows are finite (feet within segments). Scan the
    // window in 30 steps and halve each sign change at most 50 times.
    if (std::fabs(loI) >= kMedialUnbounded || std::fabs(hiI) >= kMedialUnbounded)
        return 0;
    auto eval = [&](double t) { return (((g[4] * t + g[3]) * t + g[2]) * t + g[1]) * t + g[0]; };
    const double stepLen = (hiI - loI) / 30.0;
    const double eps = std::max(tolerance, 1e-15 * std::max(std::fabs(loI), std::fabs(hiI)));
    double t0 = loI, f0 = eval(t0);
    for (int32_t step = 1; step <= 30; ++step) {
        const double t1 = step == 30 ? hiI : loI + stepLen * step;
        const double f1 = eval(t1);
        if (f0 == 0.0 && accept(t0))
            return 1;
        if ((f0 < 0.0) != (f1 < 0.0) && f1 != 0.0) {
            double a = t0, b = t1, fa = f0;
            for (int32_t it = 0; it < 50 && b - a > eps; ++it) {
                const double m = 0.5 * (a + b);
                const double fm = eval(m);
                if ((fa < 0.0) == (fm < 0.0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            if (accept(0.5 * (a + b)))
                return 1;
        }
        t0 = t1;
        f0 = f1;
    }
    return f0 == 0.0 && accept(t0) ? 1 : 0;
}

int32_t TENG_MedialAxis::OutputChain(const TENG_GVec& chain, int32_t reverse, TENG_PathGeometry& g) const
{
    if (g.subPathCount <= 0)
        return 0;
    const int32_t owner = g.subPathCount - 1;
    int32_t appended = 0;
    for (int32_t n = 0; n < chain.count; ++n) {
        const TENG_MedialChainEntry& entry = chain.At<TENG_MedialChainEntry>(reverse ? chain.count - 1 - n : n);
        const TENG_MedialHalfEdge& he = halfEdges.At<TENG_MedialHalfEdge>(reverse ? entry.twin : entry.halfEdge);
        const TENG_MedialBisector& bis = bisectors.At<TENG_MedialBisector>(he.bisector);
        const int32_t index = g.SubPath(owner).segCount + appended;
        double t0 = he.t0, t1 = he.t1;
        if (bis.kind != 1 && bis.kind != 2) {
            const TENG_Point p0 = TENG_MedialPointAt(bis, t0), p1 = TENG_MedialPointAt(bis, t1);
            TENG_LineRec& line = TENG_AppendIndexedRecord(g.segments, g.lines, owner, index);
            line.p[0] = {p0.x + centreX, p0.y + centreY};
            line.p[1] = {p1.x + centreX, p1.y + centreY};
        } else {
            // Clamp into the valid range, whichever way the piece runs.
            const double lo = bis.tmin, hi = bis.tmax;
            t0 = std::clamp(t0, lo, hi);
            t1 = std::clamp(t1, lo, hi);
            const TENG_Point p0 = TENG_MedialPointAt(bis, t0), p3 = TENG_MedialPointAt(bis, t1);
            // The tangents at t0 and t1 cross at x = (t0 + t1) / 2 with the
            // offset (p + t0 t1 / p) / 2: the quadratic's middle control point.
            const double x = 0.5 * (t0 + t1);
            const double d = 0.5 * (bis.p + t0 * t1 / bis.p);
            const double sign = bis.kind == 1 ? 1.0 : -1.0;
            const TENG_Point q{bis.ox + x * bis.dx - sign * d * bis.dy, bis.oy + x * bis.dy + sign * d * bis.dx};
            TENG_CurveRec& c = TENG_AppendCurveRecord(g.segments, g.curves, owner, index);
            c.p[0] = p0;
            c.p[1] = {(2.0 * q.x + p0.x) / 3.0, (2.0 * q.y + p0.y) / 3.0};
            c.p[2] = {(2.0 * q.x + p3.x) / 3.0, (2.0 * q.y + p3.y) / 3.0};
            c.p[3] = p3;
            for (TENG_Point& p : c.p) {
                p.x += centreX;
                p.y += centreY;
            }
        }
        ++appended;
    }
    g.SubPath(owner).segCount += appended;
    return appended;
}
