// The construction of TENG_MedialAxis: operations 0 to 3, the diagram of a
// polygon built piece by piece and merged pairwise, the start of the chain
// between outlines, and the merge walk that traces a dividing chain.
//
// Every site keeps its cell as a list of half-edges, counter-clockwise round
// the site. A merge walk follows the bisector of the current pair of sites
// (one of each side, the left side's site on its left) and ends each piece
// where it leaves one of the two cells: the exit is the nearest meeting of
// the bisector with the bisectors of that cell's half-edges. A step thus
// costs the size of two cells, and a merge the length of its chain. Once a
// chain is traced its pieces enter the cells of their sites, and what lies
// beyond the chain (the half-edges between where the chain enters a cell and
// where it leaves it) is released.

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

// The nearest point of segment s (of length len) to q.
TENG_Point MedialFoot(const TENG_MedialSite& s, double len, double qx, double qy)
{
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
    const double len = SegmentLength(s);
    const double along = (x - st.sx) * st.dx + (y - st.sy) * st.dy;
    const double side = st.dx * (y - st.sy) - st.dy * (x - st.sx);
    const double slack = 4.0 * tolerance;
    if (along < -slack || along > len + slack || side < -slack)
        return HUGE_VAL;
    return std::fabs(side);
}

void TENG_MedialAxis::KeepSegmentLengths()
{
    segmentLength_.resize(static_cast<size_t>(realSiteCount));
    for (int32_t i = 0; i < realSiteCount; ++i) {
        const TENG_MedialSite& st = Site(i);
        segmentLength_[static_cast<size_t>(i)] =
            (st.flags & kMedialSegment) ? std::hypot(st.ex - st.sx, st.ey - st.sy) : 0.0;
    }
    lengthsKept_ = true;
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


namespace {

// List positions a run of chain pieces is put between, besides half-edges:
// the head or tail of the list, or the open part of the cell (where the list
// runs out to infinity) after or before the other end.
constexpr int32_t kCellHead = -2;
constexpr int32_t kCellTail = -3;
constexpr int32_t kCellGapAfter = -4;
constexpr int32_t kCellGapBefore = -5;
constexpr int32_t kCellLoose = -6;  // no cut: the pieces go to the tail
constexpr int32_t kCellNoCut = -7;  // the chain stops inside the cell: nothing is cut there

bool MedialUnboundedParam(double t)
{
    return !(std::fabs(t) < 0.5 * kMedialUnbounded);
}

}  // namespace

void TENG_MedialAxis::CellClear(int32_t site)
{
    TENG_MedialSite& s = Site(site);
    s.firstHalfEdge = s.lastHalfEdge = -1;
    s.halfEdgeCount = 0;
    s.capLink = -1;
}

void TENG_MedialAxis::CellInsertAfter(int32_t site, int32_t after, int32_t h)
{
    TENG_MedialSite& s = Site(site);
    TENG_MedialHalfEdge* const edgeAt = halfEdges.Data<TENG_MedialHalfEdge>();
    TENG_MedialHalfEdge& e = edgeAt[h];
    if (after < 0) {
        e.prev = -1;
        e.next = s.firstHalfEdge;
        if (s.firstHalfEdge >= 0)
            edgeAt[s.firstHalfEdge].prev = h;
        else
            s.lastHalfEdge = h;
        s.firstHalfEdge = h;
    } else {
        TENG_MedialHalfEdge& a = edgeAt[after];
        e.prev = after;
        e.next = a.next;
        if (a.next >= 0)
            edgeAt[a.next].prev = h;
        else
            s.lastHalfEdge = h;
        a.next = h;
    }
    ++s.halfEdgeCount;
}

void TENG_MedialAxis::CellUnlink(int32_t site, int32_t h)
{
    TENG_MedialSite& s = Site(site);
    TENG_MedialHalfEdge* const edgeAt = halfEdges.Data<TENG_MedialHalfEdge>();
    TENG_MedialHalfEdge& e = edgeAt[h];
    if (e.prev < 0 && s.firstHalfEdge != h)
        return;  // not in this list
    if (e.prev >= 0)
        edgeAt[e.prev].next = e.next;
    else
        s.firstHalfEdge = e.next;
    if (e.next >= 0)
        edgeAt[e.next].prev = e.prev;
    else
        s.lastHalfEdge = e.prev;
    e.prev = e.next = -1;
    --s.halfEdgeCount;
}

void TENG_MedialAxis::CellEdge(int32_t bisector, double t0, double t1, int32_t a, bool aAtHead, int32_t b,
                               bool bAtHead)
{
    const int32_t he = NewHalfEdge();
    const int32_t twin = NewHalfEdge();
    halfEdges.At<TENG_MedialHalfEdge>(he) = {bisector, twin, t0, t1, -1, -1};
    halfEdges.At<TENG_MedialHalfEdge>(twin) = {bisector, he, t1, t0, -1, -1};
    bisectors.At<TENG_MedialBisector>(bisector).references += 2;
    CellInsertAfter(a, aAtHead ? -1 : Site(a).lastHalfEdge, he);
    CellInsertAfter(b, bAtHead ? -1 : Site(b).lastHalfEdge, twin);
}

void TENG_MedialAxis::ReleaseHalfEdgePair(int32_t h, int32_t site)
{
    const TENG_MedialHalfEdge e = halfEdges.At<TENG_MedialHalfEdge>(h);
    if (e.bisector < 0)
        return;
    TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(e.bisector);
    const int32_t other = b.siteA == site ? b.siteB : b.siteA;
    CellUnlink(site, h);
    if (e.twin >= 0 && other >= 0 && other < sites.count)
        CellUnlink(other, e.twin);
    halfEdges.At<TENG_MedialHalfEdge>(h).bisector = -1;
    freeHalfEdges.Append<int32_t>(h);
    if (e.twin >= 0) {
        halfEdges.At<TENG_MedialHalfEdge>(e.twin).bisector = -1;
        freeHalfEdges.Append<int32_t>(e.twin);
    }
    b.references -= 2;
    if (b.references <= 0)
        ReleaseBisector(e.bisector);
}

void TENG_MedialAxis::SpliceRun(int32_t site, int32_t before, int32_t after, const int32_t* hes, int32_t count)
{
    TENG_MedialSite& s = Site(site);
    // Releasing half-edges and inserting them moves no table.
    TENG_MedialHalfEdge* const edgeAt = halfEdges.Data<TENG_MedialHalfEdge>();
    auto edge = [edgeAt](int32_t h) -> TENG_MedialHalfEdge& { return edgeAt[h]; };
    // A half-edge given as a position must be alive and in this site's list.
    auto inCell = [&](int32_t h) {
        if (h < 0 || h >= halfEdges.count || edge(h).bisector < 0)
            return false;
        int32_t x = h;
        for (int32_t guard = s.halfEdgeCount; guard >= 0 && edge(x).prev >= 0; --guard)
            x = edge(x).prev;
        return x == s.firstHalfEdge;
    };
    bool cut = before != kCellLoose && after != kCellLoose && before != kCellNoCut && after != kCellNoCut;
    if ((before >= 0 && !inCell(before)) || (after >= 0 && !inCell(after)))
        cut = false;
    int32_t b = before, a = after;
    if (b == kCellGapBefore && a >= -1) {
        int32_t x = a >= 0 ? edge(a).prev : s.lastHalfEdge;
        for (int32_t guard = s.halfEdgeCount; x >= 0 && guard >= 0 && !MedialUnboundedParam(edge(x).t1); --guard)
            x = edge(x).prev;
        b = x;
    } else if (b == kCellGapBefore && a == kCellTail) {
        int32_t x = s.lastHalfEdge;
        for (int32_t guard = s.halfEdgeCount; x >= 0 && guard >= 0 && !MedialUnboundedParam(edge(x).t1); --guard)
            x = edge(x).prev;
        b = x;
    }
    if (b < 0)
        b = -1;
    const int32_t start = b >= 0 ? edge(b).next : s.firstHalfEdge;
    if (a == kCellGapAfter) {
        int32_t x = start;
        for (int32_t guard = s.halfEdgeCount; x >= 0 && guard >= 0 && !MedialUnboundedParam(edge(x).t0); --guard)
            x = edge(x).next;
        a = x;
    }
    if (a < 0)
        a = -1;
    if (cut && b >= 0 && b == a)
        cut = false;
    if (cut) {
        // The kept half-edges must come in this order round the cell, with
        // no piece of the chain itself between them.
        int32_t x = start;
        for (int32_t guard = s.halfEdgeCount + 1; x >= 0 && x != a && guard > 0 && !inChain_[static_cast<size_t>(x)];
             --guard)
            x = edge(x).next;
        cut = x == a;
    }
    if (cut) {
        for (int32_t x = start; x >= 0 && x != a;) {
            const int32_t next = edge(x).next;
            ReleaseHalfEdgePair(x, site);
            x = next;
        }
    }
    // Without a cut the pieces still go where the chain passes: after the
    // half-edge it enters by, or before the one it leaves by.
    int32_t at = b;
    if (!cut) {
        if (before >= 0 && inCell(before))
            at = before;
        else if (before == kCellHead)
            at = -1;
        else if (after >= 0 && inCell(after))
            at = edge(after).prev;
        else
            at = s.lastHalfEdge;
    }
    for (int32_t k = 0; k < count; ++k) {
        CellInsertAfter(site, at, hes[k]);
        at = hes[k];
    }
}

void TENG_MedialAxis::SpliceChain(int32_t closing)
{
    const int32_t n = resultChain.count;
    if (n == 0 || static_cast<int32_t>(steps_.size()) != n)
        return;
    auto edge = [&](int32_t h) -> TENG_MedialHalfEdge& { return halfEdges.At<TENG_MedialHalfEdge>(h); };
    auto entry = [&](int32_t i) { return resultChain.At<TENG_MedialChainEntry>(i); };
    if (inChain_.size() < static_cast<size_t>(halfEdges.count))
        inChain_.resize(static_cast<size_t>(halfEdges.count), 0);
    for (int32_t i = 0; i < n; ++i)
        inChain_[static_cast<size_t>(entry(i).halfEdge)] = inChain_[static_cast<size_t>(entry(i).twin)] = 1;
    // The crossed half-edges keep the part on their own side of the chain.
    for (const MedialStep& st : steps_) {
        if (st.lOut >= 0) {
            edge(st.lOut).t0 = st.lT;
            edge(edge(st.lOut).twin).t1 = st.lT;
        }
        if (st.rOut >= 0) {
            edge(st.rOut).t1 = st.rT;
            edge(edge(st.rOut).twin).t0 = st.rT;
        }
    }
    // Runs of pieces along one site: [a, b] on the left side, the pieces in
    // walk order; on the right side their twins in reverse order. A closed
    // chain's last run continues into its first.
    for (int32_t side = 0; side < 2; ++side) {
        auto siteOf = [&](int32_t i) { return side == 0 ? steps_[static_cast<size_t>(i)].l : steps_[static_cast<size_t>(i)].r; };
        auto outOf = [&](int32_t i) { return side == 0 ? steps_[static_cast<size_t>(i)].lOut : steps_[static_cast<size_t>(i)].rOut; };
        auto directOf = [&](int32_t i) { return side == 0 ? steps_[static_cast<size_t>(i)].lDirect : steps_[static_cast<size_t>(i)].rDirect; };
        int32_t firstEnd = 0;
        while (firstEnd + 1 < n && siteOf(firstEnd + 1) == siteOf(0))
            ++firstEnd;
        const bool wrap = closing && firstEnd + 1 < n;
        int32_t a = wrap ? firstEnd + 1 : 0;
        while (a < n) {
            int32_t b = a;
            while (b + 1 < n && siteOf(b + 1) == siteOf(a))
                ++b;
            const bool last = b == n - 1;
            runBuf_.clear();
            // Entered across a known half-edge, or (-2) at a vertex.
            int32_t enter = -1;
            if (a > 0)
                enter = outOf(a - 1) >= 0 && directOf(a - 1) ? edge(outOf(a - 1)).twin : -2;
            int32_t leave = outOf(b);  // at the end: the cap the chain stops at, if any
            // The run's pieces: half-edges on the left side, twins on the right.
            for (int32_t i = a; i <= b; ++i)
                runBuf_.push_back(side == 0 ? entry(i).halfEdge : entry(i).twin);
            if (wrap && last) {
                for (int32_t i = 0; i <= firstEnd; ++i)
                    runBuf_.push_back(side == 0 ? entry(i).halfEdge : entry(i).twin);
                leave = outOf(firstEnd);
            }
            int32_t before, after;
            if (closing && !wrap) {
                before = after = kCellLoose;
            } else if (side == 0) {
                before = enter >= 0 ? enter : (enter == -1 ? kCellHead : kCellNoCut);
                after = leave >= 0 ? leave : (last && walkEndsFar_ ? kCellGapAfter : kCellNoCut);
            } else {
                before = leave >= 0 ? leave : (last && walkEndsFar_ ? kCellGapBefore : kCellNoCut);
                after = enter >= 0 ? enter : (enter == -1 ? kCellTail : kCellNoCut);
            }
            const int32_t m = static_cast<int32_t>(runBuf_.size());
            if (side == 1)
                std::reverse(runBuf_.begin(), runBuf_.end());
            SpliceRun(siteOf(a), before, after, runBuf_.data(), m);
            a = b + 1;
        }
    }
    for (int32_t i = 0; i < n; ++i)
        inChain_[static_cast<size_t>(entry(i).halfEdge)] = inChain_[static_cast<size_t>(entry(i).twin)] = 0;
}

int32_t TENG_MedialAxis::AddCap(int32_t s, bool atEnd, int8_t side)
{
    if (s < 0 || s >= realSiteCount || !(Site(s).flags & kMedialSegment))
        return -1;
    const double x = atEnd ? Site(s).ex : Site(s).sx, y = atEnd ? Site(s).ey : Site(s).sy;
    const int32_t c = sites.count;
    AppendPoint(x, y);
    siteSide_.push_back(side);
    siteCount = sites.count;
    const int32_t b = MakeBisector(s, c);
    if (b < 0)
        return -1;
    // The perpendicular at an end has the segment on its left, the one at a
    // start the cap: each takes 0 -> infinity on its own list.
    if (atEnd)
        CellEdge(b, 0.0, kMedialUnbounded, s, true, c, true);
    else
        CellEdge(b, 0.0, kMedialUnbounded, c, true, s, false);
    (atEnd ? endCap_ : startCap_)[static_cast<size_t>(s)] = c;
    Site(s).capLink = atEnd ? Site(s).firstHalfEdge : Site(s).lastHalfEdge;
    return c;
}

void TENG_MedialAxis::KillCap(int32_t cap)
{
    if (cap >= realSiteCount && cap < sites.count)
        Site(cap).flags |= kMedialNoMerge;
}

int32_t TENG_MedialAxis::BuildPiece(int32_t piece, int32_t closeBack)
{
    const TENG_MedialPiece pc = pieces.At<TENG_MedialPiece>(piece);
    const int32_t first = pc.firstSite, last = pc.firstSite + pc.siteCount - 1;
    if (pc.siteCount == 1) {
        Site(first).flags |= kMedialOpenStart | kMedialOpenEnd;
        return 1;
    }
    for (int32_t i = first; i < last; ++i) {
        const bool segA = (Site(i).flags & kMedialSegment) != 0, segB = (Site(i + 1).flags & kMedialSegment) != 0;
        if (segA == segB)
            return 0;
        const int32_t b = MakeBisector(i, i + 1);
        if (b < 0 || bisectors.At<TENG_MedialBisector>(b).kind != (segA ? 6 : 5))
            return 0;
        if (segA)
            CellEdge(b, 0.0, kMedialUnbounded, i, true, i + 1, true);  // at the segment's end
        else
            CellEdge(b, 0.0, kMedialUnbounded, i, false, i + 1, false);  // at the segment's start
    }
    Site(first).flags |= kMedialOpenStart;
    if (Site(last).flags & kMedialSegment) {
        Site(last).flags |= kMedialOpenEnd;
        return 1;
    }
    if (!closeBack)
        return 1;
    // A closed outline of one piece ending with its closing corner: the
    // corner and the first segment, by the perpendicular at its start.
    const int32_t b = MakeBisector(last, first);
    if (b < 0 || bisectors.At<TENG_MedialBisector>(b).kind != 5)
        return 0;
    CellEdge(b, 0.0, kMedialUnbounded, last, false, first, false);
    resultChain.count = 0;
    steps_.clear();
    const int32_t he = Site(last).lastHalfEdge;
    resultChain.Append<TENG_MedialChainEntry>({he, halfEdges.At<TENG_MedialHalfEdge>(he).twin});
    return 1;
}

int32_t TENG_MedialAxis::GroupFirstSite(const TENG_MedialPiece& g) const
{
    return pieces.At<TENG_MedialPiece>(g.firstSite).firstSite;
}

int32_t TENG_MedialAxis::GroupLastSite(const TENG_MedialPiece& g) const
{
    const TENG_MedialPiece& p = pieces.At<TENG_MedialPiece>(g.firstSite + g.siteCount - 1);
    return p.firstSite + p.siteCount - 1;
}

int32_t TENG_MedialAxis::MergeGroups(const TENG_MedialPiece& ga, const TENG_MedialPiece& gb, int32_t pass)
{
    const int32_t l = GroupLastSite(ga), r = GroupFirstSite(gb);
    if (!(Site(l).flags & kMedialSegment) || !(Site(r).flags & kMedialSegment))
        return 0;
    if (pass == 0) {
        if (AddCap(GroupFirstSite(ga), false, 0) < 0)
            return 0;
        const int32_t right = GroupLastSite(gb);
        if ((Site(right).flags & kMedialSegment) && AddCap(right, true, 0) < 0)
            return 0;
    } else {
        // The caps where the groups meet go: the chain starts there.
        KillCap(endCap_[static_cast<size_t>(l)]);
        KillCap(startCap_[static_cast<size_t>(r)]);
    }
    resultChain.count = 0;
    const int32_t b = MakeBisector(l, r);
    if (b < 0)
        return 0;
    if (!Walk(l, r, b, bisectors.At<TENG_MedialBisector>(b).tmin, 0))
        return 0;
    SpliceChain(0);
    splitSite_ = r;
    return 1;
}

bool TENG_MedialAxis::Buildable(int32_t polygon) const
{
    if (polygon < 0 || polygon >= polygons.count)
        return false;
    const int32_t begin = Polygon(polygon).firstSite;
    const int32_t end = PolygonEnd(polygon);
    return end > begin && end <= realSiteCount && (Site(begin).flags & kMedialSegment);
}

int32_t TENG_MedialAxis::BuildPolygon(int32_t polygon, int32_t retry)
{
    // Only a failure in the later merge passes or the closing join can go
    // otherwise on a rebuild: up to the end of the first pass it does the same.
    rebuildDiffers_ = false;
    if (!Buildable(polygon))
        return 0;
    const int32_t begin = Polygon(polygon).firstSite;
    const int32_t end = PolygonEnd(polygon);
    if (siteSide_.size() < static_cast<size_t>(sites.count))
        siteSide_.resize(static_cast<size_t>(sites.count), 0);
    if (startCap_.size() < static_cast<size_t>(realSiteCount)) {
        startCap_.resize(static_cast<size_t>(realSiteCount), -1);
        endCap_.resize(static_cast<size_t>(realSiteCount), -1);
    }
    for (int32_t i = begin; i < end; ++i) {
        CellClear(i);
        startCap_[static_cast<size_t>(i)] = endCap_[static_cast<size_t>(i)] = -1;
        Site(i).flags &= ~(kMedialOpenStart | kMedialOpenEnd);
    }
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
    const int32_t n = pieces.count;
    const bool closed = Polygon(polygon).closed != 0;
    const bool lastIsSegment = (Site(end - 1).flags & kMedialSegment) != 0;
    splitSite_ = -1;
    resultChain.count = 0;
    for (int32_t k = 0; k < n; ++k)
        if (!BuildPiece(k, closed && n == 1 && !lastIsSegment))
            return 0;
    // An odd piece out at the end is capped on both sides now; the first
    // pass caps each pair's outer ends.
    if ((n & 1) && lastIsSegment) {
        const TENG_MedialPiece& lastPiece = pieces.At<TENG_MedialPiece>(n - 1);
        if (AddCap(lastPiece.firstSite, false, 0) < 0 || AddCap(end - 1, true, 0) < 0)
            return 0;
    }
    // Merge passes over groups of consecutive pieces (group = {first piece,
    // piece count}, kept in the piece records behind the pieces): pairs from
    // the first group on, or on a retry from the second pass on alternately
    // from the first and the second group.
    for (int32_t k = 0; k < n; ++k)
        pieces.Append<TENG_MedialPiece>({k, 1});
    int32_t groups = n;
    for (int32_t pass = 0; groups > 1 && pass < 64; ++pass) {
        rebuildDiffers_ = pass > 0;
        const int32_t from = (retry && pass > 0 && (pass & 1)) ? 1 : 0;
        int32_t out = from;
        for (int32_t k = from; k < groups; k += 2) {
            const TENG_MedialPiece ga = pieces.At<TENG_MedialPiece>(n + k);
            if (k + 1 < groups) {
                const TENG_MedialPiece gb = pieces.At<TENG_MedialPiece>(n + k + 1);
                if (!MergeGroups(ga, gb, pass))
                    return 0;
                pieces.At<TENG_MedialPiece>(n + out++) = {ga.firstSite, ga.siteCount + gb.siteCount};
            } else {
                pieces.At<TENG_MedialPiece>(n + out++) = ga;
            }
        }
        groups = out;
    }
    pieces.count = n;
    rebuildDiffers_ = true;
    // A closed outline is joined across its closing corner, unless its last
    // segment already borders its first site.
    if (closed && lastIsSegment) {
        KillCap(startCap_[static_cast<size_t>(begin)]);
        KillCap(endCap_[static_cast<size_t>(end - 1)]);
        bool borders = false;
        int32_t guard = Site(end - 1).halfEdgeCount + 1;
        for (int32_t h = Site(end - 1).firstHalfEdge; h >= 0 && guard-- > 0 && !borders;
             h = halfEdges.At<TENG_MedialHalfEdge>(h).next) {
            const int32_t bk = halfEdges.At<TENG_MedialHalfEdge>(h).bisector;
            if (bk < 0)
                continue;
            const TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(bk);
            borders = b.siteA == begin || b.siteB == begin;
        }
        if (!borders && end - begin > 1) {
            resultChain.count = 0;
            const int32_t b = MakeBisector(end - 1, begin);
            if (b < 0 || !Walk(end - 1, begin, b, bisectors.At<TENG_MedialBisector>(b).tmin, 0))
                return 0;
            SpliceChain(0);
        }
    }
    Site(begin).flags &= ~kMedialOpenStart;
    Site(end - 1).flags &= ~kMedialOpenEnd;
    return 1;
}

int32_t TENG_MedialAxis::BuildPolygonTwice(int32_t polygon)
{
    const int32_t capMark = sites.count;
    if (BuildPolygon(polygon, 0))
        return 1;
    if (!rebuildDiffers_)
        return 0;
    // The rebuild: this polygon's caps go, its cells are cleared.
    sites.count = siteCount = capMark;
    siteSide_.resize(static_cast<size_t>(capMark));
    return BuildPolygon(polygon, 1);
}

int32_t TENG_MedialAxis::PolygonEnd(int32_t polygon) const
{
    return polygon + 1 < polygons.count ? Polygon(polygon + 1).firstSite : realSiteCount;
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
    const TENG_MedialSite& s = Site(site);
    const TENG_Point f = (s.flags & kMedialSegment) ? MedialFoot(s, SegmentLength(site), q.x, q.y) : TENG_Point{s.sx, s.sy};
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
    steps_.clear();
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
        // cannot become as near anywhere on the piece. The circle is drawn
        // when a test needs it, not at every nearer exit found.
        TENG_Point centre{0, 0};
        double radius = HUGE_VAL;
        bool boundStale = true;
        int32_t centreMoves = 0;  // a cell's own distance to the centre is kept until it moves
        auto bound = [&]() {
            boundStale = false;
            ++centreMoves;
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
        // The walked bisector as a curve, with the start of its window, is
        // the same for every exit test of this step.
        MedialMeet meet;
        PrepareMeet(bisector, t + from, meet);
        // The exits of one cell: where the walked bisector meets the
        // bisector of one of its half-edges.
        auto considerCell = [&](int32_t own, int32_t side) {
            // No table grows while a cell is searched.
            const TENG_MedialSite* siteAt = sites.Data<TENG_MedialSite>();
            const TENG_MedialHalfEdge* edgeAt = halfEdges.Data<TENG_MedialHalfEdge>();
            const TENG_MedialBisector* bisectorAt = bisectors.Data<TENG_MedialBisector>();
            const TENG_MedialSite& ownSite = siteAt[own];
            double dOwn = 0.0;
            int32_t dOwnAt = -1;  // the centre dOwn was measured from
            int32_t tested = 0;
            int32_t guard = ownSite.halfEdgeCount + 1;
            for (int32_t h = ownSite.firstHalfEdge; h >= 0 && guard-- > 0; h = edgeAt[h].next) {
                ++tested;
                const TENG_MedialHalfEdge& he = edgeAt[h];
                const int32_t bk = he.bisector;
                if (bk < 0)
                    continue;
                const TENG_MedialBisector& b = bisectorAt[bk];
                const int32_t k = b.siteA == own ? b.siteB : b.siteA;
                if (k == l || k == r || k < 0 || k >= siteCount || (siteAt[k].flags & kMedialNoMerge))
                    continue;
                if (boundStale)
                    bound();
                if (radius < HUGE_VAL) {
                    const double dk = MedialPlainDistance(siteAt[k], centre.x, centre.y);
                    if (dOwnAt != centreMoves) {
                        dOwn = MedialPlainDistance(ownSite, centre.x, centre.y);
                        dOwnAt = centreMoves;
                    }
                    if (dk - radius > dOwn + radius)
                        continue;
                }
                // The exit must lie on the half-edge itself (widened by 1.2
                // tolerances), not merely on its bisector.
                const double lo = std::max(b.tmin, std::min(he.t0, he.t1) - 1.2 * tolerance);
                const double hi = std::min(b.tmax, std::max(he.t0, he.t1) + 1.2 * tolerance);
                double ti = 0.0, tj = 0.0;
                if (!MeetPrepared(meet, b, best + tieEps, lo, hi, ti, tj) || !(ti > t))
                    continue;
                if (ties_.size() < 64)
                    ties_.push_back({ti, tj, k, side, h});
                if (ti < best) {
                    best = ti;
                    boundStale = true;
                }
            }
            work_ += tested;
        };
        considerCell(l, 1);
        considerCell(r, 2);
        if (work_ > workLimit_)
            return 0;

        // A closed chain ends where it comes back to its start.
        if (closing && step > 0 && l == startL && r == startR) {
            const double back = (startPoint.x - cur.ox) * cur.dx + (startPoint.y - cur.oy) * cur.dy;
            const TENG_Point on = TENG_MedialPointAt(cur, back);
            if (back >= t - tieEps && back <= best + tieEps &&
                std::hypot(on.x - startPoint.x, on.y - startPoint.y) <= 1e-6 * scale) {
                AppendPiece(bisector, t, std::max(back, t));
                steps_.push_back({l, r, -1, -1, 0.0, 0.0, false, false});
                return 1;
            }
        }
        AppendPiece(bisector, t, best);
        steps_.push_back({l, r, -1, -1, 0.0, 0.0, false, false});
        if (step == 0) {
            // The left side's site lies on the left of the chain: the cells
            // take its pieces counter-clockwise.
            const double mid = std::fabs(best) < kMedialUnbounded ? 0.5 * (t + best) : t + std::max(1.0, scale);
            if (SideOfWalk(bisector, mid, l) != 1)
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
            if (tie.side == 1) {
                if (nl < 7 && std::find(tiedL, tiedL + nl, tie.site) == tiedL + nl)
                    tiedL[nl++] = tie.site;
            } else if (nr < 7 && std::find(tiedR, tiedR + nr, tie.site) == tiedR + nr) {
                tiedR[nr++] = tie.site;
            }
        }
        // The chain leaves the diagram: out to infinity, at the end of its
        // bisector's window, or where the ends of both sides meet (caps at
        // one point, which have no bisector).
        auto leaveDiagram = [&]() {
            walkEndsFar_ = !(std::fabs(best) < kMedialUnbounded);
            MedialStep& st = steps_.back();
            for (const MedialTie& tie : ties_) {
                if (tie.t > best + tieEps || tie.site < realSiteCount)
                    continue;
                (tie.side == 1 ? st.lOut : st.rOut) = tie.halfEdge;
                (tie.side == 1 ? st.lT : st.rT) = tie.tj;
            }
            return closing ? 0 : 1;
        };
        if (nl + nr == 0)
            return leaveDiagram();
        // Where the exit is a vertex of a side's diagram, sites across the
        // tied sites' cells may be as near there too: they join the choice.
        const TENG_Point v = TENG_MedialPointAt(cur, best);
        const double dv = SiteDistance(l, v.x, v.y);
        // A cap reached at its own point: the chain has come to the end of
        // the outline (the ends of both sides meet there).
        if (cap && dv <= tieEps)
            return leaveDiagram();
        auto widen = [&](int32_t* tied, int32_t& nt) {
            const TENG_MedialSite* siteAt = sites.Data<TENG_MedialSite>();
            const TENG_MedialHalfEdge* edgeAt = halfEdges.Data<TENG_MedialHalfEdge>();
            const TENG_MedialBisector* bisectorAt = bisectors.Data<TENG_MedialBisector>();
            for (int32_t i = 0; i < nt && nt < 7; ++i) {
                int32_t guard = siteAt[tied[i]].halfEdgeCount + 1;
                for (int32_t h = siteAt[tied[i]].firstHalfEdge; h >= 0 && guard-- > 0 && nt < 7; h = edgeAt[h].next) {
                    ++work_;
                    const int32_t bk = edgeAt[h].bisector;
                    if (bk < 0)
                        continue;
                    const TENG_MedialBisector& b = bisectorAt[bk];
                    const int32_t k = b.siteA == tied[i] ? b.siteB : b.siteA;
                    if (k == l || k == r || k < 0 || k >= siteCount || (siteAt[k].flags & kMedialNoMerge) ||
                        std::find(tied, tied + nt, k) != tied + nt)
                        continue;
                    if (std::fabs(SiteDistance(k, v.x, v.y) - dv) <= tieEps)
                        tied[nt++] = k;
                }
            }
        };
        widen(tiedL, nl);
        widen(tiedR, nr);
        // The next pair: of the tied sites (and the current ones), the pair
        // whose bisector leaves the vertex with both its sites nearest on
        // their sides just beyond it.
        tiedL[nl++] = l;
        tiedR[nr++] = r;
        int32_t nextBis = -1;
        double nextT = 0.0;
        int32_t nextL = -1, nextR = -1;
        for (int32_t a = 0; a < nl && nextBis < 0; ++a) {
            for (int32_t c = 0; c < nr && nextBis < 0; ++c) {
                const int32_t la = tiedL[a], rc = tiedR[c];
                if ((la == l && rc == r) || la == rc)
                    continue;
                const int32_t nb = MakeBisector(la, rc);
                if (nb < 0)
                    continue;
                const TENG_MedialBisector& b = bisectors.At<TENG_MedialBisector>(nb);
                double tv = (v.x - b.ox) * b.dx + (v.y - b.oy) * b.dy;
                if (SideOfWalk(nb, tv, la) != 1) {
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
            return cap ? leaveDiagram() : 0;
        // The half-edges the chain crosses into the new sites' cells.
        MedialStep& st = steps_.back();
        // A site reached through a vertex of its side's diagram, not across
        // a half-edge of the cell left, is entered without a known crossing.
        auto crossing = [&](int32_t side, int32_t site, int32_t& out, double& param, bool& direct) {
            double gap = HUGE_VAL;
            for (const MedialTie& tie : ties_) {
                if (tie.side != side || tie.t > best + tieEps)
                    continue;
                const double g = std::fabs(tie.t - best) + (tie.site == site ? 0.0 : 1e300);
                if (g < gap) {
                    gap = g;
                    out = tie.halfEdge;
                    param = tie.tj;
                    direct = tie.site == site;
                }
            }
        };
        if (nextL != l)
            crossing(1, nextL, st.lOut, st.lT, st.lDirect);
        if (nextR != r)
            crossing(2, nextR, st.rOut, st.rT, st.rDirect);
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
    // The second outline against the first, then the third against both.
    for (int32_t k = 1; k < polygons.count; ++k)
        if (!CombineWith(k))
            return 0;
    return 1;
}

int32_t TENG_MedialAxis::CombineWith(int32_t k)
{
    const int32_t begin = Polygon(k).firstSite;
    const int32_t end = PolygonEnd(k);
    const double scale = tolerance * 1e13;
    siteSide_.assign(static_cast<size_t>(sites.count), 0);
    for (int32_t pi = 0; pi <= k; ++pi)
        for (int32_t i = Polygon(pi).firstSite; i < PolygonEnd(pi); ++i)
            siteSide_[static_cast<size_t>(i)] = pi == k ? 2 : 1;
    for (int32_t i = 0; i < realSiteCount; ++i) {
        for (const int32_t cap : {startCap_[static_cast<size_t>(i)], endCap_[static_cast<size_t>(i)]})
            if (cap >= realSiteCount && cap < sites.count && !(Site(cap).flags & kMedialNoMerge))
                siteSide_[static_cast<size_t>(cap)] = siteSide_[static_cast<size_t>(i)];
    }
    SkipNoMergeSites();
    // Start candidates: the point sites of outline k (a ray into the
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
            for (int32_t q = 0; q < realSiteCount; ++q) {
                const TENG_MedialSite& qs = Site(q);
                if (!(qs.flags & kMedialSegment) || q == i || siteSide_[static_cast<size_t>(q)] == 0)
                    continue;
                const double len = std::hypot(qs.ex - qs.sx, qs.ey - qs.sy);
                const double den = dir.x * qs.dy - dir.y * qs.dx;
                if (std::fabs(den) < 1e-12)
                    continue;
                const double wx = qs.sx - o.x, wy = qs.sy - o.y;
                const double sRay = (wx * qs.dy - wy * qs.dx) / den;
                const double sSeg = (wx * dir.y - wy * dir.x) / den;
                if (sRay > 20.0 * tolerance && sSeg >= -20.0 * tolerance && sSeg <= len + 20.0 * tolerance &&
                    sRay < hit) {
                    hit = sRay;
                    hitSite = q;
                }
            }
            if (hitSite < 0 || siteSide_[static_cast<size_t>(hitSite)] != 1)
                continue;
            // Along the ray: nearer to outline k at its start, to the others
            // at the hit. Halve to the point equally far from both.
            double lo = 0.0, hi = hit;
            for (int32_t it = 0; it < 200 && hi - lo > tolerance; ++it) {
                work_ += 2 * siteCount;
                if (work_ > workLimit_)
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
            if (l < 0 || r < 0 || !(dL < HUGE_VAL) || !(dR < HUGE_VAL) || std::fabs(dL - dR) > 1e-6 * scale)
                continue;
            const int32_t b = MakeBisector(l, r);
            if (b < 0)
                continue;
            double t = (x - bisectors.At<TENG_MedialBisector>(b).ox) * bisectors.At<TENG_MedialBisector>(b).dx +
                       (y - bisectors.At<TENG_MedialBisector>(b).oy) * bisectors.At<TENG_MedialBisector>(b).dy;
            // The walk keeps the other outlines' site on its left.
            const int32_t sideOfL = SideOfWalk(b, t, l);
            if (sideOfL < 0) {
                FlipBisector(b);
                t = -t;
            }
            const TENG_MedialBisector& bis = bisectors.At<TENG_MedialBisector>(b);
            const TENG_Point on = TENG_MedialPointAt(bis, t);
            if (sideOfL == 0 || std::hypot(on.x - x, on.y - y) > 1e-6 * scale || t < bis.tmin - tolerance ||
                t > bis.tmax + tolerance) {
                ReleaseBisector(b);
                continue;
            }
            resultChain.count = 0;
            if (Walk(l, r, b, std::clamp(t, bis.tmin, bis.tmax), 1)) {
                SpliceChain(1);
                return 1;
            }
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
    if (polygons.count > 3)
        return 0;
    if (realSiteCount > kMaxSites)
        return 0;
    // The diagrams are built afresh: working tables emptied, caps dropped.
    sites.count = siteCount = realSiteCount;
    bisectors.count = halfEdges.count = freeBisectors.count = freeHalfEdges.count = 0;
    resultChain.count = pieces.count = 0;
    if (!CentreSites(operation) || !(tolerance > 0.0))
        return 0;
    // The segments keep their lengths until the run ends, however it ends.
    struct LengthsKept {
        bool& kept;
        ~LengthsKept() { kept = false; }
    } lengthsKept{lengthsKept_};
    KeepSegmentLengths();
    for (int32_t i = 0; i < realSiteCount; ++i) {
        CellClear(i);
        Site(i).flags &= ~(kMedialOpenStart | kMedialOpenEnd);
    }
    siteSide_.assign(static_cast<size_t>(realSiteCount), 0);
    startCap_.assign(static_cast<size_t>(realSiteCount), -1);
    endCap_.assign(static_cast<size_t>(realSiteCount), -1);
    work_ = 0;
    workLimit_ = std::max(kMaxWalkWork, kWalkWorkPerSite * realSiteCount);
    // An outline that cannot be built fails the run before anything is built.
    for (int32_t pi = 0; pi < polygons.count; ++pi)
        if (!Buildable(pi)) {
            if (operation == 1) {
                polygons.count = 1;
                polygons.At<TENG_MedialPolygon>(0).closed = 1;
                polygonCount = 1;
            }
            return 0;
        }
    if (operation == 1) {
        // The two chains of a split, each with its caps, merged at cut B
        // (the end of the first, the start of the second) round to cut A.
        int32_t result = 0;
        if (BuildPolygonTwice(0) && BuildPolygonTwice(1)) {
            const int32_t l = Polygon(1).firstSite - 1, r = Polygon(1).firstSite;
            KillCap(endCap_[static_cast<size_t>(l)]);
            KillCap(startCap_[static_cast<size_t>(r)]);
            resultChain.count = 0;
            const int32_t b = MakeBisector(l, r);
            if (b >= 0 && Walk(l, r, b, bisectors.At<TENG_MedialBisector>(b).tmin, 0)) {
                SpliceChain(0);
                result = CheckChain(1);
            }
            // The caps at cut A go too.
            KillCap(startCap_[static_cast<size_t>(Polygon(0).firstSite)]);
            KillCap(endCap_[static_cast<size_t>(realSiteCount - 1)]);
        }
        // The two chains are one closed outline again.
        polygons.count = 1;
        polygons.At<TENG_MedialPolygon>(0).closed = 1;
        polygonCount = 1;
        return result;
    }
    for (int32_t pi = 0; pi < polygons.count; ++pi)
        if (!BuildPolygonTwice(pi)) {
            return 0;
        }
    if (polygons.count > 1 && !CombinePolygons()) {
        return 0;
    }
    return CheckChain(operation);
}
