#include "TENG/geometry/TENG_ArcBuilding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_KeptList.h"
#include "TENG/geometry/TENG_CrossingEnds.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// One crossing end or side-pair end, read out.
struct ArcEndData {
    int32_t subPath = -1;
    TENG_PathPosition pos;
    TENG_Point point{};
    int32_t crossing = -1;  // crossing index, or -1 for a side-pair end
    int side = 1;           // crossing side or pair end (1, 2)
    int32_t pairRec = -1;   // side-pair record
};

int32_t RepresentativeOf(TENG_PathSet& ps, int32_t r)
{
    const TENG_SidePair& rec = TENG_PairAt(ps, r);
    const int32_t first = r - (rec.groupIndex - 1);
    for (int32_t k = first; k < first + rec.groupSize && k < ps.sidePairs.count; ++k) {
        if (TENG_PairAt(ps, k).count == 0)
            return k;
    }
    return first;
}

ArcEndData ReadEnd(TENG_PathSet& ps, const TENG_CrossingEnd& e)
{
    ArcEndData d;
    d.side = e.end;
    if (e.ref >= 0) {
        d.crossing = e.ref;
        const TENG_Crossing& c = ps.Crossing(e.ref);
        TENG_CrossingSide(c, e.end, d.pos, d.point);
        d.subPath = c.spath[e.end == 2 ? 1 : 0];
    } else {
        d.pairRec = ~e.ref;
        const TENG_SidePair& r = TENG_PairAt(ps, d.pairRec);
        d.subPath = r.subPath;
        if (e.end == 1) {
            d.pos = {r.seg1, r.pos1, r.t1};
            d.point = r.point1;
        } else {
            d.pos = {r.seg2, r.pos2, r.t2};
            d.point = r.point2;
        }
    }
    return d;
}

// The sub-path of an end alone, as ReadEnd gives it.
int32_t EndSubPath(const TENG_PathSet& ps, const TENG_CrossingEnd& e)
{
    if (e.ref >= 0)
        return ps.crossings.At<TENG_Crossing>(e.ref).spath[e.end == 2 ? 1 : 0];
    return ps.sidePairs.At<TENG_SidePair>(~e.ref).subPath;
}

void WriteEnd(TENG_PathSet& ps, const TENG_CrossingEnd& e, const TENG_PathPosition& pos, const TENG_Point& point)
{
    if (e.ref >= 0) {
        TENG_Crossing& c = ps.Crossing(e.ref);
        const int s = e.end == 2 ? 1 : 0;
        c.seg[s] = pos.seg;
        c.bpart[s] = pos.pos;
        c.l[s] = pos.t;
        c.xy[s] = point;
    } else {
        TENG_SidePair& r = TENG_PairAt(ps, ~e.ref);
        if (e.end == 1) {
            r.seg1 = pos.seg, r.pos1 = pos.pos, r.t1 = pos.t, r.point1 = point;
        } else {
            r.seg2 = pos.seg, r.pos2 = pos.pos, r.t2 = pos.t, r.point2 = point;
        }
    }
}

double ArcEndLoopFraction(const TENG_PathPosition& p, int32_t segCount)
{
    return (p.seg + TENG_SegmentFraction(p)) / std::max(segCount, 1);
}

double ArcEndDistance(const TENG_Point& a, const TENG_Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// ArcEndDistance(a, b) < bound, without the hypot where one coordinate
// difference alone reaches the bound (the distance is never below it).
bool ArcEndsCloser(const TENG_Point& a, const TENG_Point& b, double bound)
{
    if (std::fabs(a.x - b.x) >= bound || std::fabs(a.y - b.y) >= bound)
        return false;
    return ArcEndDistance(a, b) < bound;
}

// The fixed place of an arc at a proper crossing, so that the list runs
// counter-clockwise: kind +1 (side 2 crosses side 1 from its left to its
// right) side 1 in, side 2 out, side 1 out, side 2 in; kind -1 side 1 in,
// side 2 in, side 1 out, side 2 out.
int FixedPlace(int kind, int side, int end)
{
    if (kind == 1) {
        if (side == 1)
            return end == 1 ? 0 : 2;
        return end == 1 ? 3 : 1;
    }
    if (side == 1)
        return end == 1 ? 0 : 2;
    return end == 1 ? 1 : 3;
}

int FreeEntries(TENG_PathSet& ps, const TENG_Node& n)
{
    int free = 0;
    for (int k = 0; k < 4; ++k)
        free += TENG_NodeArcAt(ps, n.firstNodeArc + k).arc == -1 ? 1 : 0;
    return free;
}

void EnterArc(TENG_PathSet& ps, int32_t node, int32_t arc, int end, int fixedSide)
{
    TENG_Node& n = TENG_NodeAt(ps, node);
    int place = -1;
    if (fixedSide != 0 && (n.kind == 1 || n.kind == -1)) {
        const int p = FixedPlace(n.kind, fixedSide, end);
        if (TENG_NodeArcAt(ps, n.firstNodeArc + p).arc == -1)
            place = p;
    }
    for (int k = 0; place < 0 && k < 4; ++k) {
        if (TENG_NodeArcAt(ps, n.firstNodeArc + k).arc == -1)
            place = k;
    }
    if (place < 0) {
        GLIB_LogMessage(GLIB_LOG_FATAL, "WRONG ASSUMPTION", "TENG_PathAna", __LINE__);
        return;
    }
    TENG_NodeArc& na = TENG_NodeArcAt(ps, n.firstNodeArc + place);
    na.arc = arc;
    na.end = end;
    na.dir = TENG_ArcAt(ps, arc).dir;
    ++n.arcCount;
}

}  // namespace

void TENG_SetPairArcs(TENG_PathSet& ps, int32_t first, int32_t last, int32_t pairRec, int32_t rep)
{
    const TENG_SidePair& r = TENG_PairAt(ps, pairRec);
    for (int32_t a = first; a <= last; ++a) {
        TENG_Arc& arc = TENG_ArcAt(ps, a);
        arc.pair = pairRec;
        if (pairRec == rep) {
            arc.dir = r.dir;
            arc.pairBits = r.pairBits;
            arc.skip = arc.skip == 1 ? 1 : 0;
        } else {
            arc.dir = a == first ? 0 : r.dir;
            arc.pairBits = 0;
            arc.skip = arc.skip == 1 ? 1 : -1;
        }
        for (const int32_t nodeIndex : {arc.node1, arc.node2}) {
            if (nodeIndex < 0)
                continue;
            TENG_Node& n = TENG_NodeAt(ps, nodeIndex);
            if (n.arcCount > 4)
                GLIB_LogMessage(GLIB_LOG_FATAL, "WRONG ASSUMPTION", "TENG_PathAna", __LINE__);
            for (int k = 0; k < 4; ++k) {
                TENG_NodeArc& na = TENG_NodeArcAt(ps, n.firstNodeArc + k);
                if (na.arc == a)
                    na.dir = arc.dir;
            }
        }
    }
}

int32_t TENG_FindRoot(int32_t* parent, int32_t i)
{
    if (i < 0 || parent[i] < 0)
        return i;
    int32_t r = i;
    while (parent[r] >= 0 && parent[r] < r)
        r = parent[r];
    // Shorten the path walked.
    while (parent[i] >= 0 && parent[i] < i) {
        const int32_t next = parent[i];
        parent[i] = r;
        i = next;
    }
    return r;
}

void TENG_JoinSets(int32_t* parent, int32_t a, int32_t b)
{
    if (parent[a] < 0)
        parent[a] = a;
    if (parent[b] < 0)
        parent[b] = b;
    const int32_t ra = TENG_FindRoot(parent, a), rb = TENG_FindRoot(parent, b);
    if (ra < rb)
        parent[rb] = ra;
    else if (rb < ra)
        parent[ra] = rb;
}

int32_t TENG_AppendNode(TENG_PathSet& ps, const TENG_Point& point, int32_t groupLink)
{
    const int32_t index = ps.nodes.count;
    ps.nodeArcs.Reserve(ps.nodeArcs.count + 4);
    TENG_Node& n = ps.nodes.Append<TENG_Node>();
    n = TENG_Node{};
    n.firstNodeArc = ps.nodeArcs.count;
    n.point = point;
    n.groupLink = groupLink < 0 ? index : groupLink;
    n.box[0] = n.box[2] = 1e20;
    n.box[1] = n.box[3] = -1e20;
    n.walk[0] = n.walk[1] = -1;
    for (int k = 0; k < 4; ++k)
        ps.nodeArcs.Append<TENG_NodeArc>(TENG_NodeArc{-1, 0, 0});
    return index;
}

void TENG_JoinNodes(TENG_PathSet& ps, int32_t a, int32_t b)
{
    const auto root = [&ps](int32_t i) {
        while (TENG_NodeAt(ps, i).groupLink >= 0 && TENG_NodeAt(ps, i).groupLink < i)
            i = TENG_NodeAt(ps, i).groupLink;
        return i;
    };
    const int32_t ra = root(a), rb = root(b);
    if (ra < rb)
        TENG_NodeAt(ps, rb).groupLink = ra;
    else if (rb < ra)
        TENG_NodeAt(ps, ra).groupLink = rb;
}

namespace {

// The working lists of node grouping and arc building, one set per thread,
// used again call after call so that their storage is kept.
struct ArcBuildScratch {
    std::vector<int32_t> parent, size, root, groupOf, groupStart, groupFill, groupMembers, newIndex;
    std::vector<char> gathered;
    std::vector<TENG_NodeArc> entries;
    std::vector<int32_t> pairRep;  // representative side pair of each side pair
};

ArcBuildScratch& ArcScratch()
{
    thread_local ArcBuildScratch scratch;
    return scratch;
}

}  // namespace

int32_t TENG_ResolveNodeGroups(TENG_PathSet& ps, int32_t& members)
{
    // The group links live inside the node records: walk them by hand.
    const int32_t n = ps.nodes.count;
    ArcBuildScratch& scratch = ArcScratch();
    std::vector<int32_t>& parent = scratch.parent;
    parent.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        parent[static_cast<size_t>(i)] = TENG_NodeAt(ps, i).groupLink;
    std::vector<int32_t>& size = scratch.size;
    size.assign(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = TENG_FindRoot(parent.data(), i);
        TENG_NodeAt(ps, i).groupLink = r;
        ++size[static_cast<size_t>(r)];
    }
    int32_t groups = 0;
    members = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (size[static_cast<size_t>(i)] > 1) {
            ++groups;
            members += size[static_cast<size_t>(i)];
        }
    }
    return groups;
}

void TENG_SeparateCoincidentEnds(TENG_PathSet& ps, double pardlim, double zero)
{
    const int32_t count = ps.crossingEnds.count;
    // The loop fraction of every end of a run, read once and kept in step
    // with the ends moved.
    TENG_KeptList<double, struct EndFractionsTag> keptFractions;
    std::vector<double>& fraction = keptFractions.Get();
    int32_t i = 0;
    while (i < count) {
        const int32_t sub = EndSubPath(ps, ps.CrossingEnd(i));
        int32_t j = i + 1;
        while (j < count && EndSubPath(ps, ps.CrossingEnd(j)) == sub)
            ++j;
        const TENG_SubPath& sp = ps.SubPath(sub);
        const int32_t n = j - i;
        fraction.resize(static_cast<size_t>(n));
        for (int32_t k = i; k < j; ++k)
            fraction[static_cast<size_t>(k - i)] = ArcEndLoopFraction(ReadEnd(ps, ps.CrossingEnd(k)).pos, sp.segCount);
        // Ends at the loop's start seen from its far side (the last
        // segment's end, or a rounding before it) while the first ends lie at
        // the start itself: moved on from the end they would wrap past the
        // start onto the ends there, out of the loop's order. They go to the
        // start and to the front of the list instead, so that the ends of
        // that place are separated forward in one run.
        if (n > 1 && fraction[0] + 1.0 - fraction[static_cast<size_t>(n - 1)] <= 1e-10) {
            int32_t t = n - 1;
            while (t > 0 && fraction[static_cast<size_t>(t)] - fraction[static_cast<size_t>(t - 1)] <= 1e-10)
                --t;
            TENG_PathPosition start;
            double none = 0.0;
            if (t > 0 && TENG_AdvancePosition(sp, TENG_PathPosition{0, TENG_WholeCurve, 0.0}, none, ps, pardlim, start)) {
                TENG_Point point;
                TENG_PointAtPosition(point, sp, start, ps);
                TENG_CrossingEnd* ends = &ps.CrossingEnd(i);
                std::rotate(ends, ends + t, ends + n);
                for (int32_t k = 0; k < n - t; ++k)
                    WriteEnd(ps, ends[k], start, point);
                std::rotate(fraction.begin(), fraction.begin() + t, fraction.end());
                std::fill(fraction.begin(), fraction.begin() + (n - t), ArcEndLoopFraction(start, sp.segCount));
            }
        }
        const auto separate = [&](int32_t prevIndex, int32_t index, double offset) {
            const double fp = fraction[static_cast<size_t>(prevIndex - i)];
            const double fc = fraction[static_cast<size_t>(index - i)] + offset;
            if (fc - fp > 1e-10)
                return false;
            const ArcEndData prev = ReadEnd(ps, ps.CrossingEnd(prevIndex));
            double length = 2 * zero;
            TENG_PathPosition moved;
            if (!TENG_AdvancePosition(sp, prev.pos, length, ps, pardlim, moved))
                return false;
            TENG_Point point;
            TENG_PointAtPosition(point, sp, moved, ps);
            WriteEnd(ps, ps.CrossingEnd(index), moved, point);
            fraction[static_cast<size_t>(index - i)] = ArcEndLoopFraction(moved, sp.segCount);
            return true;
        };
        for (int32_t k = i + 1; k < j; ++k)
            separate(k - 1, k, 0.0);
        if (j - i > 1 && fraction[static_cast<size_t>(j - 1 - i)] > 0.9999999999) {
            int32_t prev = j - 1;
            for (int32_t k = i; k < j - 1; ++k) {
                if (!separate(prev, k, 1.0))
                    break;
                prev = k;
            }
        }
        i = j;
    }
}

void TENG_BuildArcs(TENG_PathSet& ps, double snapDistance, double mergeDistance, double pardlim, double zero)
{
    ps.crossingEnds.count = 0;
    ps.arcs.count = 0;
    ps.nodes.count = 0;
    ps.nodeArcs.count = 0;
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        ps.SubPath(s).pairCount = 0;
        ps.SubPath(s).firstPairLink = -1;
    }
    // Crossing ends and side-pair ends.
    for (int32_t i = 0; i < ps.crossings.count; ++i) {
        if (ps.Crossing(i).cldl < -1)
            continue;
        ps.Crossing(i).cldl = -1;
        ps.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{i, {0, 0}, 1});
        ps.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{i, {0, 0}, 2});
    }
    std::vector<int32_t>& rep = ArcScratch().pairRep;
    rep.assign(static_cast<size_t>(ps.sidePairs.count), -1);
    for (int32_t r = 0; r < ps.sidePairs.count; ++r) {
        TENG_SidePair& p = TENG_PairAt(ps, r);
        p.node1 = p.node2 = -1;
        if (p.groupSize == 0)
            continue;
        rep[static_cast<size_t>(r)] = RepresentativeOf(ps, r);
        ps.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{~r, {0, 0}, 1});
        ps.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{~r, {0, 0}, 2});
    }
    TENG_SortCrossingAndPairEnds(ps.crossingEnds.Data<TENG_CrossingEnd>(), ps.crossingEnds.count, ps.crossings,
                                 ps.sidePairs);
    TENG_SeparateCoincidentEnds(ps, pardlim, zero);

    const int32_t endCount = ps.crossingEnds.count;
    int32_t i = 0;
    while (i < endCount) {
        const int32_t sub = EndSubPath(ps, ps.CrossingEnd(i));
        int32_t j = i + 1;
        while (j < endCount && EndSubPath(ps, ps.CrossingEnd(j)) == sub)
            ++j;
        const int32_t n = j - i;
        const TENG_SubPath spCopy = ps.SubPath(sub);
        const bool group1 = sub < ps.groupSplit;
        ArcEndData prev;
        int32_t prevNode = -1;
        int32_t current = -1;  // arc in progress
        int32_t firstArc = ps.arcs.count;
        int32_t openPair = -1;  // side-pair record whose stretch we are in
        for (int32_t k = 0; k <= n; ++k) {
            const bool closing = k == n;
            const TENG_CrossingEnd e = ps.CrossingEnd(i + (closing ? 0 : k));
            ArcEndData d = ReadEnd(ps, e);
            const bool isPair = d.pairRec >= 0;
            // Does it meet the previous end at one place?
            bool merge = false;
            bool longLoop = false;
            if (k > 0) {
                const double bound = (isPair || prev.pairRec >= 0) ? std::max(snapDistance, mergeDistance)
                                                                   : snapDistance;
                if (n == 1) {
                    merge = true;
                    double length = bound;
                    TENG_PathPosition ahead;
                    if (TENG_AdvancePosition(spCopy, d.pos, length, ps, pardlim, ahead)) {
                        longLoop = true;
                        double back = -zero;
                        TENG_PathPosition moved;
                        if (TENG_AdvancePosition(spCopy, d.pos, back, ps, pardlim, moved)) {
                            d.pos = moved;
                            TENG_PointAtPosition(d.point, spCopy, moved, ps);
                        }
                    }
                } else if (ArcEndsCloser(d.point, prev.point, bound) &&
                           TENG_DistanceAlong(spCopy, prev.pos, d.pos, ps, pardlim) < bound) {
                    merge = true;
                }
            }
            // Its node.
            int32_t* slot = nullptr;
            int32_t pairRep = -1;
            int32_t pairSlotEnd = d.side;
            if (isPair) {
                pairRep = rep[static_cast<size_t>(d.pairRec)];
                TENG_SidePair& rp = TENG_PairAt(ps, pairRep);
                // The member's end lies at the representative's end nearer to it.
                if (d.pairRec != pairRep)
                    pairSlotEnd = ArcEndDistance(d.point, rp.point1) <= ArcEndDistance(d.point, rp.point2) ? 1 : 2;
                slot = pairSlotEnd == 1 ? &rp.node1 : &rp.node2;
            } else {
                slot = &ps.Crossing(d.crossing).cldl;
            }
            int32_t node = *slot;
            bool fixed = !isPair;
            if (node < 0) {
                const int32_t linkTo = merge && prevNode >= 0 ? prevNode : -1;
                node = TENG_AppendNode(ps, d.point, linkTo);
                TENG_Node& nn = TENG_NodeAt(ps, node);
                nn.kind = isPair ? 0 : ps.Crossing(d.crossing).dir;
                if (isPair)
                    nn.state = 1;
                // The slot pointer may have moved with no table growth: the
                // side-pair and crossing tables do not grow here.
                *slot = node;
            } else {
                const TENG_Node& existing = TENG_NodeAt(ps, node);
                const int need = closing ? 1 : 2;
                if (existing.arcCount >= (closing ? 4 : 3) || FreeEntries(ps, existing) < need) {
                    const int32_t companion = TENG_AppendNode(ps, d.point, node);
                    TENG_Node& cn = TENG_NodeAt(ps, companion);
                    cn.kind = 0;
                    cn.state = 1;
                    *slot = companion;
                    node = companion;
                    fixed = false;
                }
            }
            if (merge && prevNode >= 0) {
                TENG_NodeAt(ps, node).state = 1;
                TENG_NodeAt(ps, prevNode).state = 1;
                TENG_JoinNodes(ps, node, prevNode);
            }
            // Finish the arc in progress.
            if (k > 0 && current >= 0) {
                TENG_Arc& a = TENG_ArcAt(ps, current);
                a.seg2 = d.pos.seg;
                a.pos2 = d.pos.pos;
                a.t2 = d.pos.t;
                a.point2 = d.point;
                a.node2 = node;
                if (merge && !(n == 1 && longLoop))
                    a.skip = 1;
                EnterArc(ps, node, current, 1, fixed ? d.side : 0);
            }
            if (closing)
                break;
            // Side-pair stretches.
            int32_t arcPair = -1;
            bool afterCrossing = false;
            if (isPair) {
                if (d.side == 1) {
                    openPair = d.pairRec;
                    arcPair = d.pairRec;
                } else {
                    if (openPair != d.pairRec && ps.arcs.count > firstArc) {
                        // The stretch began before the start of the sub-path.
                        TENG_SetPairArcs(ps, firstArc, ps.arcs.count - 1, d.pairRec, rep[static_cast<size_t>(d.pairRec)]);
                    }
                    if (openPair == d.pairRec)
                        openPair = -1;
                }
            } else if (openPair >= 0) {
                arcPair = openPair;
                afterCrossing = true;
            }
            // Start a new arc here.
            current = ps.arcs.count;
            TENG_Arc& a = ps.arcs.Append<TENG_Arc>();
            a = TENG_Arc{};
            a.subPath = sub;
            a.seg1 = d.pos.seg;
            a.pos1 = d.pos.pos;
            a.t1 = d.pos.t;
            a.point1 = d.point;
            a.node1 = node;
            a.node2 = -1;
            if (arcPair >= 0) {
                const int32_t rp = rep[static_cast<size_t>(arcPair)];
                const TENG_SidePair& pr = TENG_PairAt(ps, arcPair);
                a.pair = arcPair;
                if (arcPair == rp) {
                    a.dir = pr.dir;
                    a.pairBits = pr.pairBits;
                } else {
                    a.skip = -1;
                    a.dir = afterCrossing ? pr.dir : 0;
                }
            } else {
                a.pair = -1;
                a.dir = group1 ? 65536 : 1;
            }
            if (ps.SubPath(sub).pairCount == 0)
                ps.SubPath(sub).firstPairLink = current;
            ++ps.SubPath(sub).pairCount;
            EnterArc(ps, node, current, -1, fixed ? d.side : 0);
            prev = d;
            prevNode = node;
        }
        i = j;
    }

    // Sub-paths without ends: one arc each.
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        TENG_SubPath& sp = ps.SubPath(s);
        if (sp.pairCount > 0 || sp.segCount <= 0)
            continue;
        TENG_Arc& a = ps.arcs.Append<TENG_Arc>();
        a = TENG_Arc{};
        a.subPath = s;
        a.seg1 = 0;
        a.seg2 = sp.segCount - 1;
        const TENG_Segment& first = ps.Segment(sp.firstSeg);
        const TENG_Segment& last = ps.Segment(sp.firstSeg + sp.segCount - 1);
        TENG_Point dummy;
        a.pos1 = a.pos2 = TENG_WholeCurve;
        if (first.geom <= 0)
            TENG_EndFlatPieceOfCurve(ps.Curve(-first.geom), pardlim, 0, a.pos1, dummy);
        if (last.geom <= 0)
            TENG_EndFlatPieceOfCurve(ps.Curve(-last.geom), pardlim, 1, a.pos2, dummy);
        a.t1 = 0.0;
        a.t2 = 1.0;
        TENG_SegmentStart(a.point1, first, ps);
        TENG_SegmentEnd(a.point2, last, ps);
        a.node1 = a.node2 = -1;
        a.pair = -1;
        a.dir = sp.mark != 0 ? 0 : (s < ps.groupSplit ? 65536 : 1);
        sp.firstPairLink = ps.arcs.count - 1;
        sp.pairCount = 1;
    }

    // Node groups: roots gather their members' arcs; others go.
    int32_t members = 0;
    TENG_ResolveNodeGroups(ps, members);
    const int32_t nodeCount = ps.nodes.count;
    ArcBuildScratch& scratch = ArcScratch();
    std::vector<int32_t>& root = scratch.root;
    root.resize(static_cast<size_t>(nodeCount));
    std::vector<char>& gathered = scratch.gathered;
    gathered.assign(static_cast<size_t>(nodeCount), 0);
    for (int32_t k = 0; k < nodeCount; ++k) {
        root[static_cast<size_t>(k)] = TENG_NodeAt(ps, k).groupLink;
        if (TENG_NodeAt(ps, k).state == 1 || root[static_cast<size_t>(k)] != k)
            gathered[static_cast<size_t>(root[static_cast<size_t>(k)])] = 1;
    }
    // Members of each gathered root, in node order: groups numbered in the
    // order of their first member, the members of group g at
    // groupMembers[groupStart[g] .. groupStart[g + 1]).
    std::vector<int32_t>& groupOf = scratch.groupOf;
    groupOf.assign(static_cast<size_t>(nodeCount), -1);
    std::vector<int32_t>& groupStart = scratch.groupStart;
    groupStart.clear();
    for (int32_t k = 0; k < nodeCount; ++k) {
        const int32_t r = root[static_cast<size_t>(k)];
        if (!gathered[static_cast<size_t>(r)])
            continue;
        if (groupOf[static_cast<size_t>(r)] < 0) {
            groupOf[static_cast<size_t>(r)] = static_cast<int32_t>(groupStart.size());
            groupStart.push_back(0);
        }
        ++groupStart[static_cast<size_t>(groupOf[static_cast<size_t>(r)])];
    }
    const int32_t groupCount = static_cast<int32_t>(groupStart.size());
    int32_t placed = 0;
    for (int32_t g = 0; g < groupCount; ++g) {
        const int32_t inGroup = groupStart[static_cast<size_t>(g)];
        groupStart[static_cast<size_t>(g)] = placed;
        placed += inGroup;
    }
    groupStart.push_back(placed);
    std::vector<int32_t>& groupFill = scratch.groupFill;
    groupFill.assign(groupStart.begin(), groupStart.end() - 1);
    std::vector<int32_t>& groupMembers = scratch.groupMembers;
    groupMembers.resize(static_cast<size_t>(placed));
    for (int32_t k = 0; k < nodeCount; ++k) {
        const int32_t r = root[static_cast<size_t>(k)];
        if (gathered[static_cast<size_t>(r)])
            groupMembers[static_cast<size_t>(groupFill[static_cast<size_t>(groupOf[static_cast<size_t>(r)])]++)] = k;
    }
    std::vector<TENG_NodeArc>& entries = scratch.entries;  // one group's arcs
    for (int32_t g = 0; g < groupCount; ++g) {
        const int32_t* group = groupMembers.data() + groupStart[static_cast<size_t>(g)];
        const int32_t* groupEnd = groupMembers.data() + groupStart[static_cast<size_t>(g) + 1];
        const int32_t r = root[static_cast<size_t>(group[0])];
        entries.clear();
        for (const int32_t* it = group; it != groupEnd; ++it) {
            const int32_t m = *it;
            const TENG_Node& mn = TENG_NodeAt(ps, m);
            for (int k = 0; k < 4; ++k) {
                const TENG_NodeArc& na = TENG_NodeArcAt(ps, mn.firstNodeArc + k);
                if (na.arc >= 0 && TENG_ArcAt(ps, na.arc).skip == 0)
                    entries.push_back(na);
            }
        }
        TENG_Box box;
        const int32_t first = ps.nodeArcs.count;
        ps.nodeArcs.Reserve(first + static_cast<int32_t>(entries.size()));
        for (const TENG_NodeArc& na : entries) {
            ps.nodeArcs.Append<TENG_NodeArc>(na);
            TENG_Arc& a = TENG_ArcAt(ps, na.arc);
            if (na.end == 1) {
                a.node2 = r;
                TENG_BoxAddPoint(a.point2.x, a.point2.y, box);
            } else {
                a.node1 = r;
                TENG_BoxAddPoint(a.point1.x, a.point1.y, box);
            }
        }
        TENG_Node& rn = TENG_NodeAt(ps, r);
        rn.firstNodeArc = first;
        rn.arcCount = static_cast<int32_t>(entries.size());
        if (!entries.empty()) {
            rn.box[0] = box.xmin, rn.box[1] = box.xmax, rn.box[2] = box.ymin, rn.box[3] = box.ymax;
            rn.point = {(box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2};
        }
        rn.kind = 0;
        for (const int32_t* it = group; it != groupEnd; ++it) {
            if (*it != r)
                TENG_NodeAt(ps, *it).state = -1;
        }
        rn.state = 2;
        rn.groupLink = 1;
    }
    for (int32_t k = 0; k < nodeCount; ++k) {
        TENG_Node& nd = TENG_NodeAt(ps, k);
        if (gathered[static_cast<size_t>(root[static_cast<size_t>(k)])])
            continue;
        nd.groupLink = 0;
        int32_t wr = nd.firstNodeArc;
        for (int32_t e = nd.firstNodeArc; e < nd.firstNodeArc + 4; ++e) {
            const TENG_NodeArc na = TENG_NodeArcAt(ps, e);
            if (na.arc >= 0)
                TENG_NodeArcAt(ps, wr++) = na;
        }
        nd.arcCount = wr - nd.firstNodeArc;
        // Only proper crossings keep an order around the node that the
        // winding propagation may walk.
        nd.state = (nd.kind == 1 || nd.kind == -1) && nd.arcCount == 4 ? 0 : 2;
    }
    // Squeeze out removed nodes and renumber the arcs' nodes.
    std::vector<int32_t>& newIndex = scratch.newIndex;
    newIndex.assign(static_cast<size_t>(nodeCount), -1);
    int32_t w = 0;
    for (int32_t k = 0; k < nodeCount; ++k) {
        if (TENG_NodeAt(ps, k).state == -1)
            continue;
        newIndex[static_cast<size_t>(k)] = w;
        if (w != k)
            TENG_NodeAt(ps, w) = TENG_NodeAt(ps, k);
        ++w;
    }
    ps.nodes.count = w;
    for (int32_t a = 0; a < ps.arcs.count; ++a) {
        TENG_Arc& arc = TENG_ArcAt(ps, a);
        for (int32_t* nodeRef : {&arc.node1, &arc.node2}) {
            if (*nodeRef >= 0)
                *nodeRef = newIndex[static_cast<size_t>(root[static_cast<size_t>(*nodeRef)])];
        }
    }
    for (int32_t c = 0; c < ps.crossings.count; ++c) {
        int32_t& cl = ps.Crossing(c).cldl;
        if (cl >= 0)
            cl = newIndex[static_cast<size_t>(root[static_cast<size_t>(cl)])];
    }

    // Tiny loops go.
    for (int32_t a = 0; a < ps.arcs.count; ++a) {
        TENG_Arc& arc = TENG_ArcAt(ps, a);
        if (arc.skip != 0 || arc.node1 < 0 || arc.node1 != arc.node2)
            continue;
        const TENG_SubPath& sp = ps.SubPath(arc.subPath);
        const double length = TENG_DistanceAlong(sp, {arc.seg1, arc.pos1, arc.t1}, {arc.seg2, arc.pos2, arc.t2}, ps,
                                                 pardlim);
        if (length > 1.5 * mergeDistance)
            continue;
        arc.skip = 1;
        TENG_Node& nd = TENG_NodeAt(ps, arc.node1);
        int32_t wr = nd.firstNodeArc;
        for (int32_t k = nd.firstNodeArc; k < nd.firstNodeArc + nd.arcCount; ++k) {
            const TENG_NodeArc na = TENG_NodeArcAt(ps, k);
            if (na.arc != a)
                TENG_NodeArcAt(ps, wr++) = na;
        }
        nd.arcCount = wr - nd.firstNodeArc;
        nd.groupLink = 1;
        nd.state = 2;
    }
}
