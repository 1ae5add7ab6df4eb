// The construction of TENG_MedialAxis: operations 0 to 3, the split of a
// polygon into pieces with its merge order, the start of the chain between
// outlines, and the merge walk that traces a dividing chain.
//
// The walk follows the bisector of the current pair of sites (one of each
// side) and ends each piece where a third site becomes as near as one of the
// two. That exit is found by meeting the current bisector with the bisectors
// between the pair's site and every other site of its side; a bound on the
// piece (a circle round it) skips sites that cannot come that near, so that a
// step costs a distance test per site and an exact meet only for the few
// sites close to the piece. Sites nearer to the outline than a segment's own
// inner side cannot win (a site behind a segment's line is never nearer than
// the segment), which is what lets the search ignore cells.

#include <algorithm>
#include <cmath>

#include "TENG/trapgen/TENG_MedialAxis.h"

namespace {

bool MedialIsParabola(const TENG_MedialBisector& b)
{
    return b.kind == 1 || b.kind == 2;
}

// The unit tangent of a bisector at t, in the direction of growing t.
TENG_Point MedialTangentAt(const TENG_MedialBisector& b, double t)
{
    if (!MedialIsParabola(b))
        return {b.dx, b.dy};
    const double c = (b.kind == 1 ? 1.0 : -1.0) * t / b.p;
    const double tx = b.dx - c * b.dy, ty = b.dy + c * b.dx;
    const double len = std::hypot(tx, ty);
    return {tx / len, ty / len};
}

// Distance from q to a site's whole element (segment clamped at its ends).
// Loaded coordinates stay within kMedialReach, so the squares cannot overflow.
double MedialPlainDistance(const TENG_MedialSite& s, double qx, double qy)
{
    if (!(s.flags & kMedialSegment))
        return std::sqrt((qx - s.sx) * (qx - s.sx) + (qy - s.sy) * (qy - s.sy));
    const double ex = s.ex - s.sx, ey = s.ey - s.sy;
    const double len = std::sqrt(ex * ex + ey * ey);
    const double along = std::clamp((qx - s.sx) * s.dx + (qy - s.sy) * s.dy, 0.0, len);
    const double fx = qx - (s.sx + along * s.dx), fy = qy - (s.sy + along * s.dy);
    return std::sqrt(fx * fx + fy * fy);
}

// The nearest point of a site's element to q.
TENG_Point MedialFoot(const TENG_MedialSite& s, double qx, double qy)
{
    if (!(s.flags & kMedialSegment))
        return {s.sx, s.sy};
    const double len = std::hypot(s.ex - s.sx, s.ey - s.sy);
    const double along = std::clamp((qx - s.sx) * s.dx + (qy - s.sy) * s.dy, 0.0, len);
    return {s.sx + along * s.dx, s.sy + along * s.dy};
}

}  // namespace

void TENG_MedialAxis::FlipBisector(int32_t index)
{
    TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(index);
    b.dx = -b.dx;
    b.dy = -b.dy;
    if (MedialIsParabola(b))
        b.kind = b.kind == 1 ? 2 : 1;
    const double lo = b.tmin;
    b.tmin = -b.tmax;
    b.tmax = -lo;
}

double TENG_MedialAxis::SiteDistance(int32_t s, double x, double y) const
{
    const TENG_MedialSite& st = Site(s);
    if (!(st.flags & kMedialSegment))
        return std::hypot(x - st.sx, y - st.sy);
    // A segment is seen only from its inner (left) side, with its foot on it.
    const double len = std::hypot(st.ex - st.sx, st.ey - st.sy);
    const double along = (x - st.sx) * st.dx + (y - st.sy) * st.dy;
    const double side = st.dx * (y - st.sy) - st.dy * (x - st.sx);
    const double slack = 4.0 * tolerance;
    if (along < -slack || along > len + slack || side < -slack)
        return HUGE_VAL;
    return std::fabs(side);
}

int32_t TENG_MedialAxis::NearestSite(double x, double y, int32_t side, double& distance) const
{
    int32_t best = -1;
    distance = HUGE_VAL;
    for (int32_t k = 0; k < siteCount; ++k) {
        if (siteSide_[static_cast<size_t>(k)] != side)
            continue;
        const double d = SiteDistance(k, x, y);
        if (d < distance) {
            distance = d;
            best = k;
        }
    }
    return best;
}

void TENG_MedialAxis::SkipNoMergeSites()
{
    for (int32_t i = 0; i < realSiteCount; ++i)
        if (Site(i).flags & kMedialNoMerge)
            siteSide_[static_cast<size_t>(i)] = 0;
}

int32_t TENG_MedialAxis::BuildPolygon(int32_t polygon, int32_t retry)
{
    if (polygon < 0 || polygon >= polygons.count)
        return 0;
    const int32_t begin = Polygon(polygon).firstSite;
    const int32_t end = PolygonEnd(polygon);
    if (end <= begin || !(Site(begin).flags & kMedialSegment))
        return 0;
    // Pieces: a segment met while the toggle is 0 starts a new one, any
    // other site flips the toggle.
    pieces.count = 0;
    pieces.Append<TENG_MedialPiece>({begin, 1});
    int32_t toggle = 0;
    for (int32_t i = begin + 1; i < end; ++i) {
        if ((Site(i).flags & kMedialSegment) && toggle == 0) {
            pieces.Append<TENG_MedialPiece>({i, 1});
        } else {
            ++pieces.At<TENG_MedialPiece>(pieces.count - 1).siteCount;
            toggle ^= 1;
        }
    }
    // The merge order, pass after pass, on groups of consecutive pieces
    // (group = {first piece, piece count}, kept in the piece records behind
    // the pieces): pairs from the first group on, or on a retry from the
    // second pass on alternately from the first and the second group. The
    // split of the last merge is where the dividing chain starts.
    const int32_t n = pieces.count;
    splitSite_ = -1;
    if (n < 2)
        return 1;
    for (int32_t k = 0; k < n; ++k)
        pieces.Append<TENG_MedialPiece>({k, 1});
    int32_t groups = n;
    for (int32_t pass = 0; groups > 1 && pass < 64; ++pass) {
        TENG_MedialPiece* g = pieces.Data<TENG_MedialPiece>() + n;
        const int32_t from = (retry && pass > 0 && (pass & 1)) ? 1 : 0;
        int32_t out = 0;
        for (int32_t k = 0; k < from; ++k)
            g[out++] = g[k];
        for (int32_t k = from; k < groups; k += 2) {
            if (k + 1 < groups) {
                splitSite_ = pieces.At<TENG_MedialPiece>(g[k + 1].firstSite).firstSite;
                g[out++] = {g[k].firstSite, g[k].siteCount + g[k + 1].siteCount};
            } else {
                g[out++] = g[k];
            }
        }
        groups = out;
    }
    pieces.count = n;
    return 1;
}

int32_t TENG_MedialAxis::PolygonEnd(int32_t polygon) const
{
    return polygon + 1 < polygons.count ? Polygon(polygon + 1).firstSite : realSiteCount;
}

void TENG_MedialAxis::AddCaps(int32_t polygon, int8_t side)
{
    const int32_t begin = Polygon(polygon).firstSite;
    const int32_t end = PolygonEnd(polygon);
    if (Polygon(polygon).closed || end <= begin)
        return;
    const TENG_MedialSite first = Site(begin);
    const TENG_MedialSite last = Site(end - 1);
    if (first.flags & kMedialSegment) {
        AppendPoint(first.sx, first.sy);
        siteSide_.push_back(side);
    }
    if (last.flags & kMedialSegment) {
        AppendPoint(last.ex, last.ey);
        siteSide_.push_back(side);
    }
    siteCount = sites.count;
}

void TENG_MedialAxis::AppendPiece(int32_t bisector, double t0, double t1)
{
    const int32_t he = NewHalfEdge();
    const int32_t twin = NewHalfEdge();
    halfEdges.At<TENG_MedialHalfEdge>(he) = {bisector, twin, t0, t1, -1, -1};
    halfEdges.At<TENG_MedialHalfEdge>(twin) = {bisector, he, t1, t0, -1, -1};
    bisectors.At<TENG_MedialBisector>(bisector).references += 2;
    resultChain.Append<TENG_MedialChainEntry>({he, twin});
}

int32_t TENG_MedialAxis::NewHalfEdge()
{
    if (freeHalfEdges.count > 0)
        return freeHalfEdges.At<int32_t>(--freeHalfEdges.count);
    halfEdges.Append<TENG_MedialHalfEdge>();
    return halfEdges.count - 1;
}

int32_t TENG_MedialAxis::SideOfWalk(int32_t bisector, double t, int32_t site) const
{
    const TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(bisector);
    const TENG_Point q = TENG_MedialPointAt(b, t);
    const TENG_Point tan = MedialTangentAt(b, t);
    const TENG_Point f = MedialFoot(Site(site), q.x, q.y);
    const double c = tan.x * (f.y - q.y) - tan.y * (f.x - q.x);
    return c > 0.0 ? 1 : (c < 0.0 ? -1 : 0);
}

int32_t TENG_MedialAxis::Walk(int32_t l, int32_t r, int32_t bisector, double t, int32_t closing)
{
    const double scale = tolerance * 1e13;
    const double tieEps = 1e-9 * scale;
    const double probe = 1e-8 * scale;
    const int32_t startL = l, startR = r;
    const TENG_Point startPoint = TENG_MedialPointAt(bisectors.At<TENG_MedialBisector>(bisector), t);
    int32_t sigma = 0;  // the side of the walk the first side's site is on
    const int32_t maxSteps = 4 * siteCount + 64;
    for (int32_t step = 0; step < maxSteps; ++step) {
        const TENG_MedialBisector cur = bisectors.At<TENG_MedialBisector>(bisector);
        if (!(t <= cur.tmax + tolerance))
            return 0;
        double best = cur.tmax;
        ties_.clear();
        // Past a vertex, every site as near there was weighed when the pair
        // was chosen: the search starts beyond that window.
        const double from = step > 0 ? tieEps : tolerance;
        // The piece from t to best, bounded by a circle; a site whose plain
        // distance from the circle exceeds the pair's by twice its radius
        // cannot become as near anywhere on the piece.
        TENG_Point centre{0, 0};
        double radius = HUGE_VAL;
        auto bound = [&]() {
            if (!(std::fabs(best) < kMedialUnbounded)) {
                radius = HUGE_VAL;
                return;
            }
            const TENG_Point p0 = TENG_MedialPointAt(cur, t), p3 = TENG_MedialPointAt(cur, best);
            if (!MedialIsParabola(cur)) {
                centre = {0.5 * (p0.x + p3.x), 0.5 * (p0.y + p3.y)};
                radius = 0.5 * std::hypot(p3.x - p0.x, p3.y - p0.y);
            } else {
                // The control triangle of the piece holds it.
                const double x = 0.5 * (t + best);
                const double d = 0.5 * (cur.p + t * best / cur.p);
                const double sg = cur.kind == 1 ? 1.0 : -1.0;
                const TENG_Point q{cur.ox + x * cur.dx - sg * d * cur.dy, cur.oy + x * cur.dy + sg * d * cur.dx};
                centre = {(p0.x + p3.x + q.x) / 3.0, (p0.y + p3.y + q.y) / 3.0};
                radius = std::max({std::hypot(p0.x - centre.x, p0.y - centre.y),
                                   std::hypot(p3.x - centre.x, p3.y - centre.y),
                                   std::hypot(q.x - centre.x, q.y - centre.y)});
            }
            radius = radius * (1.0 + 1e-9) + 16.0 * tolerance;
        };
        bound();
        auto consider = [&](int32_t k) {
            if (k < 0 || k >= siteCount || k == l || k == r)
                return;
            ++work_;
            const int8_t side = siteSide_[static_cast<size_t>(k)];
            if (side == 0)
                return;
            const int32_t own = side == 1 ? l : r;
            if (radius < HUGE_VAL) {
                const double dk = MedialPlainDistance(Site(k), centre.x, centre.y);
                const double dOwn = MedialPlainDistance(Site(own), centre.x, centre.y);
                if (dk - radius > dOwn + radius)
                    return;
            }
            const int32_t bk = MakeBisector(own, k);
            if (bk < 0)
                return;
            const TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(bk);
            double ti = 0.0, tj = 0.0;
            const int32_t met = MeetBisectors(bisector, bk, t + from, best + tieEps, b.tmin, b.tmax, ti, tj);
            ReleaseBisector(bk);
            if (!met || !(ti > t))
                return;
            if (ties_.size() < 64)
                ties_.push_back({ti, k});
            if (ti < best) {
                best = ti;
                bound();
            }
        };
        // Neighbours along the outlines first: they usually end the piece,
        // which bounds the search of the rest.
        for (int32_t d = 1; d <= 2; ++d) {
            consider(l - d);
            consider(l + d);
            consider(r - d);
            consider(r + d);
        }
        for (int32_t k = 0; k < siteCount; ++k)
            consider(k);
        if (work_ > kMaxWalkWork)
            return 0;

        // A closed chain ends where it comes back to its start.
        if (closing && step > 0 && l == startL && r == startR) {
            const double back = (startPoint.x - cur.ox) * cur.dx + (startPoint.y - cur.oy) * cur.dy;
            const TENG_Point on = TENG_MedialPointAt(cur, back);
            if (back >= t - tieEps && back <= best + tieEps &&
                std::hypot(on.x - startPoint.x, on.y - startPoint.y) <= 1e-6 * scale) {
                AppendPiece(bisector, t, std::max(back, t));
                return 1;
            }
        }
        AppendPiece(bisector, t, best);
        if (sigma == 0) {
            const double mid = std::fabs(best) < kMedialUnbounded ? 0.5 * (t + best) : t + std::max(1.0, scale);
            sigma = SideOfWalk(bisector, mid, l);
            if (sigma == 0)
                return 0;
        }
        // Every site that becomes as near at the exit (within a small window).
        int32_t tiedL[8], tiedR[8];
        int32_t nl = 0, nr = 0;
        bool cap = false;
        for (const MedialTie& tie : ties_) {
            if (tie.t > best + tieEps)
                continue;
            if (tie.site >= realSiteCount)
                cap = true;
            if (siteSide_[static_cast<size_t>(tie.site)] == 1) {
                if (nl < 8 && std::find(tiedL, tiedL + nl, tie.site) == tiedL + nl)
                    tiedL[nl++] = tie.site;
            } else if (nr < 8 && std::find(tiedR, tiedR + nr, tie.site) == tiedR + nr) {
                tiedR[nr++] = tie.site;
            }
        }
        if (nl + nr == 0 || cap)
            return closing ? 0 : 1;  // the chain leaves the diagram here
        // The next pair: of the tied sites (and the current ones), the pair
        // whose bisector leaves the vertex with both its sites nearest on
        // their sides just beyond it.
        const TENG_Point v = TENG_MedialPointAt(cur, best);
        tiedL[nl++] = l;
        tiedR[nr++] = r;
        int32_t nextBis = -1;
        double nextT = 0.0;
        int32_t nextL = -1, nextR = -1;
        for (int32_t a = 0; a < nl && nextBis < 0; ++a) {
            for (int32_t c = 0; c < nr && nextBis < 0; ++c) {
                const int32_t la = tiedL[a], rc = tiedR[c];
                if (la == l && rc == r)
                    continue;
                const int32_t nb = MakeBisector(la, rc);
                if (nb < 0)
                    continue;
                const TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(nb);
                double tv = (v.x - b.ox) * b.dx + (v.y - b.oy) * b.dy;
                if (SideOfWalk(nb, tv, la) != sigma) {
                    FlipBisector(nb);
                    tv = -tv;
                }
                const TENG_MedialBisector& fb = bisectors.At<TENG_MedialBisector>(nb);
                const TENG_Point on = TENG_MedialPointAt(fb, tv);
                bool ok = std::hypot(on.x - v.x, on.y - v.y) <= 1e-6 * scale && tv <= fb.tmax + tieEps &&
                          tv >= fb.tmin - tieEps;
                if (ok && nl + nr > 3) {
                    const TENG_Point tan = MedialTangentAt(fb, tv);
                    const double px = v.x + probe * tan.x, py = v.y + probe * tan.y;
                    const double dl = SiteDistance(la, px, py), dr = SiteDistance(rc, px, py);
                    for (int32_t o = 0; o < nl && ok; ++o)
                        ok = SiteDistance(tiedL[o], px, py) >= dl - 1e-3 * probe;
                    for (int32_t o = 0; o < nr && ok; ++o)
                        ok = SiteDistance(tiedR[o], px, py) >= dr - 1e-3 * probe;
                }
                if (!ok) {
                    ReleaseBisector(nb);
                    continue;
                }
                nextBis = nb;
                nextT = std::clamp(tv, fb.tmin, fb.tmax);
                nextL = la;
                nextR = rc;
            }
        }
        if (nextBis < 0)
            return 0;
        l = nextL;
        r = nextR;
        bisector = nextBis;
        t = nextT;
    }
    return 0;
}

int32_t TENG_MedialAxis::CombinePolygons()
{
    if (polygons.count < 2 || polygons.count > 3)
        return 0;
    const int32_t lastPoly = polygons.count - 1;
    const int32_t begin = Polygon(lastPoly).firstSite;
    const int32_t end = PolygonEnd(lastPoly);
    const double scale = tolerance * 1e13;
    // Start candidates: the point sites of the last outline (a ray into the
    // corner's wedge), then its segments (a ray from the middle, inwards).
    int32_t tried = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t i = begin; i < end && tried < 64; ++i) {
            const TENG_MedialSite& s = Site(i);
            const bool isSeg = (s.flags & kMedialSegment) != 0;
            if (isSeg != (pass == 1))
                continue;
            TENG_Point o, dir;
            if (!isSeg) {
                if (i == begin || i + 1 >= end)
                    continue;
                const TENG_MedialSite& before = Site(i - 1);
                const TENG_MedialSite& after = Site(i + 1);
                dir = {before.dx - after.dx, before.dy - after.dy};
                o = {s.sx, s.sy};
            } else {
                dir = {-s.dy, s.dx};
                o = {0.5 * (s.sx + s.ex), 0.5 * (s.sy + s.ey)};
            }
            const double dl = std::hypot(dir.x, dir.y);
            if (!(dl > 1e-12))
                continue;
            dir = {dir.x / dl, dir.y / dl};
            ++tried;
            // The first segment the ray meets, of any outline.
            work_ += realSiteCount;
            double hit = HUGE_VAL;
            int32_t hitSite = -1;
            for (int32_t k = 0; k < realSiteCount; ++k) {
                const TENG_MedialSite& q = Site(k);
                if (!(q.flags & kMedialSegment) || k == i)
                    continue;
                const double len = std::hypot(q.ex - q.sx, q.ey - q.sy);
                const double den = dir.x * q.dy - dir.y * q.dx;
                if (std::fabs(den) < 1e-12)
                    continue;
                const double wx = q.sx - o.x, wy = q.sy - o.y;
                const double sRay = (wx * q.dy - wy * q.dx) / den;
                const double sSeg = (wx * dir.y - wy * dir.x) / den;
                if (sRay > 20.0 * tolerance && sSeg >= -20.0 * tolerance && sSeg <= len + 20.0 * tolerance &&
                    sRay < hit) {
                    hit = sRay;
                    hitSite = k;
                }
            }
            if (hitSite < 0 || siteSide_[static_cast<size_t>(hitSite)] != 1)
                continue;
            // Along the ray: nearer to the last outline at its start, to the
            // others at the hit. Halve to the point equally far from both.
            double lo = 0.0, hi = hit;
            for (int32_t it = 0; it < 200 && hi - lo > tolerance; ++it) {
                work_ += 2 * siteCount;
                if (work_ > kMaxWalkWork)
                    return 0;
                const double m = 0.5 * (lo + hi);
                double dL = 0, dR = 0;
                NearestSite(o.x + m * dir.x, o.y + m * dir.y, 1, dL);
                NearestSite(o.x + m * dir.x, o.y + m * dir.y, 2, dR);
                if (dL > dR)
                    lo = m;
                else
                    hi = m;
            }
            const double m = 0.5 * (lo + hi);
            const double x = o.x + m * dir.x, y = o.y + m * dir.y;
            double dL = 0, dR = 0;
            const int32_t l = NearestSite(x, y, 1, dL);
            const int32_t r = NearestSite(x, y, 2, dR);
            if (l < 0 || r < 0 || !(dL < HUGE_VAL) || !(dR < HUGE_VAL) ||
                std::fabs(dL - dR) > 1e-6 * scale)
                continue;
            const int32_t b = MakeBisector(l, r);
            if (b < 0)
                continue;
            const TENG_MedialBisector& bis = bisectors.At<TENG_MedialBisector>(b);
            const double t = (x - bis.ox) * bis.dx + (y - bis.oy) * bis.dy;
            const TENG_Point on = TENG_MedialPointAt(bis, t);
            if (std::hypot(on.x - x, on.y - y) > 1e-6 * scale || t < bis.tmin - tolerance ||
                t > bis.tmax + tolerance) {
                ReleaseBisector(b);
                continue;
            }
            resultChain.count = 0;
            if (Walk(l, r, b, std::clamp(t, bis.tmin, bis.tmax), 1))
                return 1;

            resultChain.count = 0;
        }
    }
    return 0;
}

int32_t TENG_MedialAxis::Run(int32_t operation, int32_t flag)
{
    (void)flag;
    if (operation < 0 || operation > 3 || polygons.count == 0 || realSiteCount <= 0)
        return 0;
    if (operation == 1 && polygons.count != 2)
        return 0;
    if ((operation == 2 || operation == 3) && polygons.count > 3)
        return 0;
    if (realSiteCount > kMaxSites)
        return 0;
    // The diagrams are traced afresh: working tables emptied, caps dropped.
    sites.count = siteCount = realSiteCount;
    bisectors.count = halfEdges.count = freeBisectors.count = freeHalfEdges.count = 0;
    resultChain.count = pieces.count = 0;
    if (!CentreSites(operation) || !(tolerance > 0.0))
        return 0;
    siteSide_.assign(static_cast<size_t>(realSiteCount), 0);
    work_ = 0;
    int32_t result = 0;
    if (operation == 1) {
        for (int32_t i = 0; i < realSiteCount; ++i)
            siteSide_[static_cast<size_t>(i)] = i < Polygon(1).firstSite ? 1 : 2;
        SkipNoMergeSites();
        const int32_t l = Polygon(1).firstSite - 1, r = Polygon(1).firstSite;
        const int32_t b = l >= 0 ? MakeBisector(l, r) : -1;
        if (b >= 0) {
            const TENG_MedialBisector& bis = bisectors.At<TENG_MedialBisector>(b);
            result = Walk(l, r, b, bis.tmin, 0) && CheckChain(1);
        }
        // The two chains are one closed outline again.
        polygons.count = 1;
        polygons.At<TENG_MedialPolygon>(0).closed = 1;
        polygonCount = 1;
        return result;
    }
    if (polygons.count == 1) {
        const int32_t poly = 0;
        const int32_t begin = Polygon(poly).firstSite, end = PolygonEnd(poly);
        for (int32_t retry = 0; retry < 2 && !result; ++retry) {
            sites.count = siteCount = realSiteCount;
            siteSide_.assign(static_cast<size_t>(realSiteCount), 0);
            bisectors.count = halfEdges.count = freeBisectors.count = freeHalfEdges.count = 0;
            resultChain.count = 0;
            if (!BuildPolygon(poly, retry) || splitSite_ <= begin)
                return 0;
            for (int32_t i = begin; i < end; ++i)
                siteSide_[static_cast<size_t>(i)] = i < splitSite_ ? 1 : 2;
            SkipNoMergeSites();
            if (!Polygon(poly).closed) {
                // Caps on the open ends: the start's with the first half,
                // the end's with the second.
                const TENG_MedialSite first = Site(begin), last = Site(end - 1);
                if (first.flags & kMedialSegment) {
                    AppendPoint(first.sx, first.sy);
                    siteSide_.push_back(1);
                }
                if (last.flags & kMedialSegment) {
                    AppendPoint(last.ex, last.ey);
                    siteSide_.push_back(2);
                }
                siteCount = sites.count;
            }
            const int32_t l = splitSite_ - 1, r = splitSite_;
            const int32_t b = MakeBisector(l, r);
            if (b < 0)
                continue;
            const double t0 = bisectors.At<TENG_MedialBisector>(b).tmin;
            result = Walk(l, r, b, t0, 0) && CheckChain(operation);
        }
        return result;
    }
    // Two or three outlines: the last against the others.
    for (int32_t pi = 0; pi < polygons.count; ++pi)
        for (int32_t i = Polygon(pi).firstSite; i < PolygonEnd(pi); ++i)
            siteSide_[static_cast<size_t>(i)] = pi == polygons.count - 1 ? 2 : 1;
    SkipNoMergeSites();
    for (int32_t pi = 0; pi < polygons.count; ++pi)
        AddCaps(pi, pi == polygons.count - 1 ? 2 : 1);
    return CombinePolygons() && CheckChain(operation) ? 1 : 0;
}
