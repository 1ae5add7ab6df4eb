#include "TENG/geometry/TENG_CrossingCleanup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/geometry/TENG_CrossingEnds.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

TENG_PathPosition SidePos(const TENG_Crossing& c, int side)
{
    const int s = side == 2 ? 1 : 0;
    return TENG_PathPosition{c.seg[s], c.bpart[s], c.l[s]};
}

void SetSidePos(TENG_Crossing& c, int side, const TENG_PathPosition& p, const TENG_Point& point)
{
    const int s = side == 2 ? 1 : 0;
    c.seg[s] = p.seg;
    c.bpart[s] = p.pos;
    c.l[s] = p.t;
    c.xy[s] = point;
}

bool IsPlain(const TENG_Crossing& c) { return c.dir >= -1 && c.dir <= 1; }
bool IsOverlapStart(const TENG_Crossing& c) { return c.dir == 2 || c.dir == -2; }
bool Dropped(const TENG_Crossing& c) { return c.cldl < -1; }

struct OpenOverlap {
    int32_t start;  // the ±2 record
    int32_t first;  // the record that opens it on this side
    int32_t last;   // the record that closes it on this side
    int side;       // the overlap's side that lies on the run's sub-path
};

// The records of the overlap of crossing r, in order along the given side.
bool OverlapOf(const TENG_PathGeometry& g, int32_t r, int side, OpenOverlap& o)
{
    const TENG_Crossing& c = g.crossings.At<TENG_Crossing>(r);
    const int32_t start = IsOverlapStart(c) ? r : c.partner;
    if (start < 0 || start >= g.crossings.count)
        return false;
    const TENG_Crossing& q = g.crossings.At<TENG_Crossing>(start);
    const int32_t partner = q.partner;
    if (partner < 0 || partner >= g.crossings.count)
        return false;
    o.start = start;
    o.side = side;
    const bool startFirst = side == 1 || q.dir == 2;
    o.first = startFirst ? start : partner;
    o.last = startFirst ? partner : start;
    return true;
}

}  // namespace

void TENG_DropCrossingsInOverlaps(TENG_PathGeometry& g, const TENG_CrossingEnd* run, int32_t count, double x,
                                  int32_t& dropped, int32_t& outside)
{
    dropped = 0;
    outside = 0;
    if (count <= 0)
        return;
    const auto crossing = [&g](int32_t r) -> TENG_Crossing& { return g.crossings.At<TENG_Crossing>(r); };
    const int side0 = run[0].end;
    const int32_t subPath = crossing(run[0].ref).spath[side0 - 1];
    const TENG_SubPath& sp = g.SubPath(subPath);
    std::vector<OpenOverlap> open;
    for (int32_t step = 0; step < 2 * count; ++step) {
        if (step >= count && open.empty())
            break;
        const TENG_CrossingEnd& e = run[step % count];
        if (e.ref < 0)
            continue;
        TENG_Crossing& c = crossing(e.ref);
        if (Dropped(c))
            continue;
        const int side = e.end;
        if (IsPlain(c)) {
            const TENG_PathPosition p = SidePos(c, side);
            for (const OpenOverlap& o : open) {
                int code = 0;
                const TENG_PathPosition s = SidePos(crossing(o.first), o.side);
                const TENG_PathPosition en = SidePos(crossing(o.last), o.side);
                if (!TENG_PositionInStretch(p, s, en, sp, g, 2.5 * x, code)) {
                    ++outside;
                    continue;
                }
                c.cldl = -2;
                ++dropped;
                if (code != 0) {
                    for (int32_t f = 0; f < count; ++f) {
                        const TENG_CrossingEnd& fe = run[f];
                        if (fe.ref < 0 || fe.ref == e.ref)
                            continue;
                        TENG_Crossing& fc = crossing(fe.ref);
                        if (Dropped(fc) || !IsPlain(fc))
                            continue;
                        int unused = 0;
                        const TENG_PathPosition fp = SidePos(fc, fe.end);
                        const bool between = code == 1 ? TENG_PositionInStretch(fp, p, s, sp, g, 0, unused)
                                                       : TENG_PositionInStretch(fp, en, p, sp, g, 0, unused);
                        if (between) {
                            fc.cldl = -2;
                            ++dropped;
                        }
                    }
                    TENG_Crossing& moved = crossing(code == 1 ? o.first : o.last);
                    SetSidePos(moved, o.side, p, c.xy[side - 1]);
                }
                break;
            }
            continue;
        }
        OpenOverlap o{};
        if (!OverlapOf(g, e.ref, side, o))
            continue;
        if (e.ref == o.first) {
            if (step >= count)
                continue;  // the second time round only closes overlaps
            const TENG_PathPosition ns = SidePos(crossing(o.first), side), ne = SidePos(crossing(o.last), side);
            bool nested = false;
            for (const OpenOverlap& other : open) {
                int code = 0;
                const TENG_PathPosition s = SidePos(crossing(other.first), other.side);
                const TENG_PathPosition en = SidePos(crossing(other.last), other.side);
                if (TENG_PositionInStretch(ns, s, en, sp, g, 2.5 * x, code) &&
                    TENG_PositionInStretch(ne, s, en, sp, g, 2.5 * x, code)) {
                    nested = true;
                    break;
                }
            }
            if (nested) {
                crossing(o.first).cldl = -2;
                crossing(o.last).cldl = -2;
                dropped += 2;
                continue;
            }
            if (open.size() >= 4)
                return;
            open.push_back(o);
        } else {
            open.erase(std::remove_if(open.begin(), open.end(),
                                      [&o](const OpenOverlap& x2) { return x2.start == o.start; }),
                       open.end());
        }
    }
}

namespace {

double EndDistance(const TENG_Crossing& c)
{
    double f = 1;
    for (int s = 0; s < 2; ++s)
        f = std::min(f, std::min(c.l[s], 1 - c.l[s]));
    return f;
}

struct ClusterRun {
    TENG_PathGeometry& g;
    const TENG_CrossingEnd* run;
    int32_t count;
    double d, R, pardlim, mergeCheck;
    int32_t subPath;
    int32_t& dropped;
    TENG_Crossing& C(int32_t r) { return g.crossings.At<TENG_Crossing>(r); }
    void Drop(int32_t r)
    {
        if (!Dropped(C(r))) {
            C(r).cldl = -2;
            ++dropped;
        }
    }
};

// Loop fraction of a position: (segment + segment fraction) / segCount.
double LoopFraction(const TENG_SubPath& sp, const TENG_PathPosition& p)
{
    const double n = sp.segCount > 0 ? sp.segCount : 1;
    return (p.seg + TENG_SegmentFraction(p)) / n;
}

// Whether joining two overlaps at their inner records a and b would reorder
// the joined overlap on either side: the record that opens the following
// overlap on that side lies before the one that closes the preceding overlap
// (by loop fraction), and the forward gap from the closing record to the
// opening one exceeds the merge check distance (a join across the sub-path's
// closing vertex has a small gap and is no reordering).
bool MergeReorders(ClusterRun& cr, int32_t a, int32_t b, int32_t code)
{
    const TENG_Crossing& ca = cr.C(a);
    const TENG_Crossing& cb = cr.C(b);
    for (int side = 1; side <= 2; ++side) {
        if (ca.spath[side - 1] != cb.spath[side - 1])
            continue;
        const TENG_SubPath& sp = cr.g.SubPath(ca.spath[side - 1]);
        // On side 1, and on side 2 of a same-way overlap, the end closes it.
        const bool endCloses = side == 1 || code == 2;
        const bool aCloses = endCloses ? ca.dir >= 3 : IsOverlapStart(ca);
        const TENG_PathPosition closing = SidePos(aCloses ? ca : cb, side);
        const TENG_PathPosition opening = SidePos(aCloses ? cb : ca, side);
        if (!(LoopFraction(sp, opening) < LoopFraction(sp, closing)))
            continue;
        if (TENG_DistanceAlong(sp, closing, opening, cr.g, cr.pardlim, cr.mergeCheck) > cr.mergeCheck)
            return true;
    }
    return false;
}

void ResolveCluster(ClusterRun& cr, const std::vector<int32_t>& members)
{
    int r = 0, s = 0, plus = 0, minus = 0, zero = 0;
    bool mixed = false;
    int32_t code = 0;
    bool wrapsA = false, wrapsB = false;
    const int32_t segCount = cr.g.SubPath(cr.subPath).segCount;
    for (int32_t m : members) {
        const TENG_Crossing& c = cr.C(m);
        if (IsOverlapStart(c) || c.dir >= 3) {
            IsOverlapStart(c) ? ++r : ++s;
            const int32_t own = IsOverlapStart(c) ? c.dir : (c.partner >= 0 ? cr.C(c.partner).dir : 0);
            if (code == 0)
                code = own;
            else if (own != code)
                mixed = true;
        } else if (c.dir == 1) {
            ++plus;
        } else if (c.dir == -1) {
            ++minus;
        } else {
            ++zero;
        }
        if (c.spath[0] == c.spath[1]) {
            wrapsA = wrapsA || c.seg[0] <= 1;
            wrapsB = wrapsB || c.seg[1] >= segCount - 2;
        }
    }
    const bool wraps = wrapsA && wrapsB;
    if (r > 0 && r == s && !mixed && !wraps) {
        bool allShort = true;
        for (int32_t m : members) {
            const TENG_Crossing& c = cr.C(m);
            if (c.dir > 19 || (IsOverlapStart(c) && c.partner >= 0 && cr.C(c.partner).dir > 20))
                allShort = false;
        }
        if (allShort)
            return;
        thread_local std::vector<int32_t> live;  // storage kept from call to call
        live.clear();
        for (int32_t m : members)
            if (!Dropped(cr.C(m)))
                live.push_back(m);
        for (int32_t m : live)
            if (IsPlain(cr.C(m)))
                cr.Drop(m);
        bool first = true;
        for (size_t a = 0; a < live.size(); ++a) {
            const int32_t w = live[a];
            TENG_Crossing& cw = cr.C(w);
            if (Dropped(cw) || IsPlain(cw))
                continue;
            const bool wStart = IsOverlapStart(cw);
            for (size_t b = a + 1; b < live.size(); ++b) {
                const int32_t e = live[b];
                TENG_Crossing& ce = cr.C(e);
                if (Dropped(ce) || IsPlain(ce) || IsOverlapStart(ce) == wStart || e == cw.partner)
                    continue;
                const int32_t outerW = cw.partner, outerE = ce.partner;
                if (outerW < 0 || outerE < 0)
                    break;
                if (first && cr.mergeCheck > 1e-20 && r == 1 && cr.C(members[0]).spath[0] != cr.C(members[0]).spath[1]) {
                    if (MergeReorders(cr, w, e, code)) {
                        for (int32_t m : members) {
                            if (cr.C(m).cldl == -2) {
                                cr.C(m).cldl = -1;
                                --cr.dropped;
                            }
                        }
                        return;
                    }
                }
                first = false;
                const int32_t endRec = cr.C(outerW).dir >= 3 ? outerW : outerE;
                const int64_t sum = static_cast<int64_t>(cw.dir >= 3 ? cw.dir : 0) + (ce.dir >= 3 ? ce.dir : 0) +
                                    (endRec == outerW ? cr.C(outerW).dir : cr.C(outerE).dir);
                cr.Drop(w);
                cr.Drop(e);
                cr.C(outerW).partner = outerE;
                cr.C(outerE).partner = outerW;
                cr.C(endRec).dir = static_cast<int32_t>(std::min<int64_t>(sum, 2000000000));
                break;
            }
        }
        return;
    }
    if (r + s > 0) {
        for (int32_t m : members) {
            TENG_Crossing& c = cr.C(m);
            if (Dropped(c) || !IsPlain(c))
                continue;
            if (EndDistance(c) >= 1e-6)
                c.dir = 0;
            else
                cr.Drop(m);
        }
        return;
    }
    int32_t keep = members[0];
    for (int32_t m : members)
        if (EndDistance(cr.C(m)) > EndDistance(cr.C(keep)))
            keep = m;
    bool nearEnds = true;
    for (int32_t m : members) {
        const TENG_Crossing& c = cr.C(m);
        for (int sd = 0; sd < 2; ++sd)
            nearEnds = nearEnds && std::min(c.l[sd], 1 - c.l[sd]) < 0.001;
        if (m != keep)
            cr.Drop(m);
    }
    if (zero > 0 || (plus > 0 && minus > 0) || wraps || (members.size() != 4 && nearEnds))
        cr.C(keep).dir = 0;
}

// The loop fraction from a forward to b; a span of nearly a whole loop
// counts as 0.
double SpanOf(const TENG_SubPath& sp, const TENG_PathPosition& a, const TENG_PathPosition& b)
{
    double span = LoopFraction(sp, b) - LoopFraction(sp, a);
    if (span < 0)
        span += 1;
    return span >= 0.99999999999999 ? 0.0 : span;
}

// Moves one side of a record by a signed length from its own position.
bool ShiftOwnSide(const TENG_PathGeometry& g, double pardlim, int side, TENG_Crossing& c, double distance)
{
    const TENG_Crossing from = c;
    return TENG_ShiftCrossingSide(g, pardlim, side, c, from, distance) != 0;
}

// Overlaps that collapsed to a point on one side, or that span a whole loop
// on one side and a short stretch on the other, are given a usable order.
void RepairDegenerateOverlaps(ClusterRun& cr, double zero)
{
    TENG_PathGeometry& g = cr.g;
    const double step = 10 * zero;
    for (int32_t i = 0; i < cr.count; ++i) {
        const TENG_CrossingEnd& e = cr.run[i];
        if (e.ref < 0 || e.ref >= g.crossings.count)
            continue;
        TENG_Crossing& q = cr.C(e.ref);
        if (Dropped(q) || !IsOverlapStart(q))
            continue;
        if (q.spath[0] == q.spath[1] && e.end == 2)
            continue;  // its side-1 end is in the run as well
        if (q.partner < 0 || q.partner >= g.crossings.count || q.partner == e.ref)
            continue;
        TENG_Crossing& p = cr.C(q.partner);
        if (p.dir <= 9)
            continue;
        const double u = 0.1 * p.dir;
        TENG_Crossing* firstOf[3] = {nullptr, &q, q.dir == 2 ? &q : &p};
        TENG_Crossing* secondOf[3] = {nullptr, &p, q.dir == 2 ? &p : &q};
        double span[3] = {0, 0, 0};
        for (int side = 1; side <= 2; ++side) {
            const TENG_SubPath& sp = g.SubPath(q.spath[side - 1]);
            TENG_Crossing& first = *firstOf[side];
            TENG_Crossing& second = *secondOf[side];
            span[side] = SpanOf(sp, SidePos(first, side), SidePos(second, side));
            if (span[side] >= 1e-15)
                continue;
            bool moved = false;
            if (u < 5) {
                double length = 2 * u;
                TENG_PathPosition unused;
                if (TENG_AdvancePosition(sp, SidePos(first, side), length, g, cr.pardlim, unused))
                    moved = ShiftOwnSide(g, cr.pardlim, side, second, step);
            }
            if (!moved) {
                ShiftOwnSide(g, cr.pardlim, side, first, step);
                span[side] = 1;
            }
        }
        if (std::fabs(span[1] - span[2]) <= 0.98)
            continue;
        const TENG_SubPath& sp1 = g.SubPath(q.spath[0]);
        const TENG_SubPath& sp2 = g.SubPath(q.spath[1]);
        const double l1 = TENG_DistanceAlong(sp1, SidePos(*firstOf[1], 1), SidePos(*secondOf[1], 1), g, cr.pardlim);
        const double l2 = TENG_DistanceAlong(sp2, SidePos(*firstOf[2], 2), SidePos(*secondOf[2], 2), g, cr.pardlim);
        if (span[2] >= 0.02 && l1 < 0.2 * l2)
            TENG_ShiftCrossingSide(g, cr.pardlim, 1, q, p, step);
        else if (span[2] < 0.02 && l2 < 0.2 * l1)
            TENG_ShiftCrossingSide(g, cr.pardlim, 2, *firstOf[2], *secondOf[2], step);
    }
}

}  // namespace

void TENG_ResolveCrossingClusters(TENG_PathGeometry& g, const TENG_CrossingEnd* run, int32_t count, double zero,
                                  double pardlim, double d, int32_t& dropped, int32_t& selfOverlap)
{
    if (count < 2)
        return;
    dropped = 0;
    const bool selfIn = selfOverlap != 0;
    selfOverlap = 0;
    const int side0 = run[0].end;
    ClusterRun cr{g, run, count, d, 50 * zero, pardlim, selfIn ? 4 * d : 0.0,
                  g.crossings.At<TENG_Crossing>(run[0].ref).spath[side0 - 1], dropped};
    const TENG_SubPath& sp = g.SubPath(cr.subPath);
    const auto live = [&](int32_t i) { return run[i].ref >= 0 && !Dropped(cr.C(run[i].ref)); };
    const auto pos = [&](int32_t i) { return SidePos(cr.C(run[i].ref), run[i].end); };
    const auto point = [&](int32_t i) { return cr.C(run[i].ref).xy[run[i].end - 1]; };
    const auto otherSide = [&](int32_t i) { return run[i].end == 1 ? 2 : 1; };
    // hypot(a - b) > r; a coordinate difference beyond r settles it without
    // the hypot (not with a NaN, where the hypot may be NaN).
    const auto farther = [](const TENG_Point& a, const TENG_Point& b, double r) {
        const double dx = a.x - b.x, dy = a.y - b.y;
        if ((std::fabs(dx) > r || std::fabs(dy) > r) && !std::isnan(dx) && !std::isnan(dy))
            return true;
        return std::hypot(dx, dy) > r;
    };

    int32_t first = -1;
    for (int32_t i = 0; i < count && first < 0; ++i)
        if (live(i))
            first = i;
    if (first < 0)
        return;
    // Where a cluster can start: back from the first live end while the ends
    // touch it and lie close.
    int32_t start = first;
    for (double reach : {d, cr.R}) {
        int32_t back = first, steps = 0;
        while (steps < count) {
            const int32_t j = (back - 1 + count) % count;
            const TENG_PathPosition pj = pos(j), pf = pos(first);
            if (!live(j) || !TENG_PositionsTouchOnSubPath(pj.seg, pj.pos, pf.seg, pf.pos, sp.segCount) ||
                farther(point(j), point(first), reach))
                break;
            back = j;
            ++steps;
        }
        start = back;
        if (steps < count)
            break;
    }

    int32_t liveCount = 0;
    for (int32_t i = 0; i < count; ++i)
        liveCount += live(i) ? 1 : 0;
    int32_t walked = 0, k = start;
    // One cluster at a time; the storage is kept per thread from call to call.
    thread_local std::vector<int32_t> cluster;
    cluster.clear();
    // A path that crosses itself millions of times (a stroked fractal)
    // walks long here: the cancel is asked for every 1024 steps.
    int32_t polls = 0;
    while (walked < count) {
        if ((++polls & 1023) == 0)
            TENG_PollCancel();
        if (!live(k)) {
            k = (k + 1) % count;
            ++walked;
            continue;
        }
        const int32_t sOther = cr.C(run[k].ref).spath[otherSide(k) - 1];
        cluster.assign(1, run[k].ref);
        bool metOverlap = !IsPlain(cr.C(run[k].ref));
        int32_t cut = -1, resume = -1, last = k, gathered = 0;
        for (int32_t off = 1; off < count && gathered < 5; ++off) {
            const int32_t j = (k + off) % count;
            if (!live(j))
                continue;
            if (farther(point(j), point(k), d))
                break;
            int sign = 0;
            // Only whether a length is past d counts: the walks stop there.
            const double alongS = TENG_ShorterDistance(sp, pos(k), pos(j), g, pardlim, sign, d);
            if (alongS > d)
                break;
            ++gathered;
            const int32_t jOther = cr.C(run[j].ref).spath[otherSide(j) - 1];
            if (jOther != sOther) {
                if (resume < 0)
                    resume = j;
                continue;
            }
            const TENG_SubPath& spN = g.SubPath(sOther);
            const double alongN = TENG_ShorterDistance(spN, SidePos(cr.C(run[k].ref), otherSide(k)),
                                                       SidePos(cr.C(run[j].ref), otherSide(j)), g, pardlim, sign, d);
            if (alongN > d) {
                if (resume < 0)
                    resume = j;
                continue;
            }
            last = j;
            if (std::find(cluster.begin(), cluster.end(), run[j].ref) == cluster.end()) {
                cluster.push_back(run[j].ref);
                metOverlap = metOverlap || !IsPlain(cr.C(run[j].ref));
                if (cut < 0 && !metOverlap && (alongS > cr.R || alongN > cr.R))
                    cut = static_cast<int32_t>(cluster.size()) - 1;
            }
        }
        if (!metOverlap && cut >= 0)
            cluster.resize(static_cast<size_t>(cut));
        if (cluster.size() >= 2) {
            const int32_t before = dropped;
            ResolveCluster(cr, cluster);
            liveCount -= dropped - before;
            if (liveCount < 2)
                break;
        }
        if (metOverlap)
            selfOverlap = 1;
        const int32_t next = resume >= 0 ? resume : (last + 1) % count;
        const int32_t advance = ((next - k) % count + count) % count;
        walked += advance == 0 ? count : advance;
        k = next;
    }
    if (selfOverlap)
        RepairDegenerateOverlaps(cr, zero);
}
