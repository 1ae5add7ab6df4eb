#include "TENG/core/TENG_Ring.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// Whether two points lie within d of each other; the distance is taken only
// where neither coordinate alone rules it out (it is never below either).
bool WithinDistance(const TENG_Point& a, const TENG_Point& b, double d)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    if (std::fabs(dx) > d || std::fabs(dy) > d)
        return false;
    return std::hypot(dx, dy) <= d;
}

} // namespace

TENG_ArcRecord& TENG_Ring::Start()
{
    TENG_ArcRecord& arc = m_Context.arcTable.NewArc();
    TENG_SpathRecord& s = Spath();
    s.firstArc = s.lastArc = arc.index;
    s.arcCount = 1;
    s.countedArcs = 0;
    s.positionIndex = -1;
    arc.next = arc.previous = -1;
    return arc;
}

int32_t TENG_Ring::FirstArc(bool live) const
{
    int32_t a = Spath().firstArc;
    if (!live)
        return a;
    for (; a >= 0; a = Arc(a).next)
        if (Arc(a).incl <= 0)
            return a;
    return -1;
}

int32_t TENG_Ring::NextArc(int32_t arc, bool live) const
{
    const TENG_SpathRecord& s = Spath();
    int wraps = 0;
    int32_t a = arc;
    bool skipped = false;
    if (live) {
        // Every arc between the arc and its hint is short: the walk goes on
        // from the hint when that one has become short too.
        const TENG_ArcTable::LiveHint hint = m_Arcs.FindLiveHint(arc);
        if (hint.target >= 0) {
            if (Arc(hint.target).incl <= 0)
                return hint.target;
            a = hint.target;
            wraps = hint.wrapped ? 1 : 0;
            skipped = true;
        }
    }
    for (;;) {
        a = Arc(a).next;
        if (a < 0) {
            a = s.firstArc;
            ++wraps;
        }
        if (!live || Arc(a).incl <= 0) {
            if (skipped)
                m_Arcs.SetLiveHint(arc, a, wraps > 0);
            return a;
        }
        skipped = true;
        if (wraps >= 2)
            return -1;
    }
}

int32_t TENG_Ring::PreviousArc(int32_t arc, bool live) const
{
    const TENG_SpathRecord& s = Spath();
    int wraps = 0;
    int32_t a = arc;
    for (;;) {
        a = Arc(a).previous;
        if (a < 0) {
            a = s.lastArc;
            ++wraps;
        }
        if (!live || Arc(a).incl <= 0)
            return a;
        if (wraps >= 2)
            return -1;
    }
}


int32_t TENG_Ring::FindArcIndex(int32_t arcbeg, int32_t start) const
{
    const TENG_SpathRecord& s = Spath();
    const int32_t first = start >= 0 ? start : s.firstArc;
    if (first < 0)
        return -1;
    // Begin IDs are unique within the spath, so an indexed ring answers
    // from its index. The entry is checked against the arc it names (a live
    // arc of this spath with that ID); one that fails the check is passed
    // over and the ring walked.
    if (s.positionIndex >= 0) {
        const int32_t known = m_Context.ringIndexes[static_cast<std::size_t>(s.positionIndex)].ArcOfBegin(arcbeg);
        if (known >= 0 && known < m_Arcs.Count() && Arc(known).spath == m_Spath && Arc(known).arcbeg == arcbeg)
            return known;
    }
    int32_t a = first;
    do {
        if (Arc(a).arcbeg == arcbeg)
            return a;
        a = Successor(a);
    } while (a != first);
    return -1;
}

TENG_ArcRecord* TENG_Ring::FindArc(int32_t arcbeg, int32_t start) const
{
    const int32_t a = FindArcIndex(arcbeg, start);
    return a >= 0 ? &Arc(a) : nullptr;
}

int32_t TENG_Ring::FindArcAtPosition(const TENG_PathPosition& p, int32_t start) const
{
    const TENG_SpathRecord& s = Spath();
    int32_t a = start;
    if (a < 0 && s.positionIndex >= 0) {
        const auto& index = m_Context.ringIndexes[static_cast<std::size_t>(s.positionIndex)];
        a = index.LastAtOrBelow(TENG_PositionValue(p), s.firstArc);
    }
    if (a < 0)
        a = s.firstArc;
    // The walk compares every begin with the same position: its segment
    // fraction is worked out once (the comparison is the same expression).
    const int64_t pSeg = p.seg;
    const double pFraction = TENG_RingFraction(p);
    const auto compare = [pSeg, pFraction](const TENG_PathPosition& q) {  // q against p
        return static_cast<double>(static_cast<int64_t>(q.seg) - pSeg) + (TENG_RingFraction(q) - pFraction);
    };
    const TENG_PathPosition& first = Arc(a).position;
    if (static_cast<double>(pSeg - first.seg) + (pFraction - TENG_RingFraction(first)) >= 0) {
        for (;;) {
            const int32_t next = Arc(a).next;
            if (next < 0 || compare(Arc(next).position) > 0)
                return a;
            a = next;
        }
    }
    for (a = Arc(a).previous; a >= 0; a = Arc(a).previous)
        if (compare(Arc(a).position) <= 0)
            return a;
    return s.lastArc;
}

namespace {

// Spare position indexes (the context's, dropped by rollbacks) are bounded in
// number and in what each may hold, so that one huge ring's storage is not kept
// for good.
constexpr std::size_t kSpareRingIndexes = 64;
constexpr std::size_t kSpareRingIndexEntries = 4096;

} // namespace

void TENG_DropRingIndexes(TENG_EngineContext& context, std::size_t count)
{
    std::vector<TENG_RingIndex>& indexes = context.ringIndexes;
    std::vector<TENG_RingIndex>& spare = context.spareRingIndexes;
    for (std::size_t i = count; i < indexes.size(); ++i) {
        if (spare.size() >= kSpareRingIndexes || indexes[i].Capacity() > kSpareRingIndexEntries)
            continue;
        indexes[i].Clear();
        spare.push_back(std::move(indexes[i]));
    }
    if (indexes.size() > count)
        indexes.resize(count);
}

void TENG_Ring::IndexRing()
{
    TENG_SpathRecord& s = Spath();
    if (s.positionIndex < 0) {
        std::vector<TENG_RingIndex>& spare = m_Context.spareRingIndexes;
        if (spare.empty()) {
            m_Context.ringIndexes.emplace_back();
        } else {
            m_Context.ringIndexes.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        s.positionIndex = static_cast<int32_t>(m_Context.ringIndexes.size() - 1);
        auto& index = m_Context.ringIndexes.back();
        for (int32_t a = s.firstArc; a >= 0; a = Arc(a).next)
            index.Insert(TENG_PositionValue(Arc(a).position), a, Arc(a).arcbeg);
    }
}

int32_t TENG_Ring::SplitArc(int32_t arc, const TENG_PathPosition& p, const TENG_Point& x, int32_t xp, int16_t kind)
{
    TENG_ArcTable& table = m_Context.arcTable;
    TENG_SpathRecord& s = Spath();
    // Re-base: the first crossing of a fresh spath moves its one arc.
    if (s.arcCount == 1 && Arc(arc).arcbeg == 0 && kind == 0) {
        TENG_ArcRecord& l = Arc(arc);
        if (m_Spath < m_Context.JournalLimit()) {
            TENG_JournalSpath(m_Context, m_Spath);
            table.SaveArc(arc);
        }
        l.position = p;
        l.point = x;
        l.xp = xp;
        l.arcbeg = 1;
        return arc;
    }

    const bool incremental = m_Spath < m_Context.incrementalBase;
    const bool journaled = m_Spath < m_Context.JournalLimit();
    const bool last = Arc(arc).next < 0;
    const bool ahead = last && TENG_ComparePositions(p, Arc(arc).position) < 0;
    const int32_t neighbour = ahead ? s.firstArc : Arc(arc).next;
    if (journaled) {
        TENG_JournalSpath(m_Context, m_Spath);
        table.SaveArc(arc);
        if (neighbour >= 0)
            table.SaveArc(neighbour);
    }
    // The new arc first: a failed page leaves the ring as it was.
    TENG_ArcRecord& q = table.NewArc();
    // The arc it follows has another successor now.
    table.DropLiveHint(arc);
    TENG_ArcRecord& l = Arc(arc);
    const int32_t qi = q.index;
    if (ahead) {
        q.previous = -1;
        q.next = s.firstArc;
        Arc(s.firstArc).previous = qi;
        s.firstArc = qi;
    } else if (last) {
        q.previous = arc;
        q.next = -1;
        l.next = qi;
        s.lastArc = qi;
    } else {
        q.previous = arc;
        q.next = l.next;
        Arc(l.next).previous = qi;
        l.next = qi;
    }
    ++s.arcCount;

    q.arcbeg = s.arcCount;
    q.spath = l.spath;
    q.position = p;
    q.point = x;
    q.xp = xp;
    q.right = l.right;
    q.left = l.left;
    q.spec = l.spec;
    q.ref = l.ref >= 1 ? 1 : 0;
    q.outline = l.outline >= 1 ? 1 : 0;
    q.incl = l.incl >= 1 ? 1 : 0;
    q.substituted = 0;
    q.visitStamp = 0;
    q.counted = l.counted;
    if (q.counted) {
        ++s.countedArcs;
        ++m_Context.countedArcs;
        if (s.countedArcs == s.arcCount)
            ++m_Context.fullyCountedArcs;
    }
    if (l.incl < 0)
        l.incl = 0;

    if (s.arcCount >= TENG_kRingIndexArcs && !incremental) {
        if (s.positionIndex < 0)
            IndexRing();
        else
            m_Context.ringIndexes[static_cast<std::size_t>(s.positionIndex)].Insert(TENG_PositionValue(p), qi,
                                                                                     q.arcbeg);
    }
    MarkNearBegins(arc, qi, ahead);
    return qi;
}

void TENG_Ring::JoinCrossings(int32_t i, int32_t j)
{
    TENG_MarkShortArcsBetweenClusters(m_Context, i, j, 3.0 * m_Context.baseTolerance);
    m_Context.clusters.Join(i, j, m_Context.crossingPoints);
}

void TENG_Ring::MarkNearBegin(TENG_ArcRecord& arc, double d, int32_t i, int32_t j)
{
    const double epsilon = m_Context.zeroTolerance;
    const double base = m_Context.baseTolerance;
    const double a = std::max(base, 50.0 * epsilon);
    const double z = 50.0 * epsilon;
    const double c = 3.0 * base;
    const bool valid = i >= 0 && j >= 0;
    if (d < z) {
        arc.spec = -1;
    } else if (d < a && valid) {
        arc.incl = 1;
        JoinCrossings(i, j);
    } else if (d < c && valid && TENG_SameCrossingCluster(m_Context, i, j)) {
        arc.incl = 1;
    }
}

void TENG_Ring::MarkNearBegins(int32_t arc, int32_t q, bool ahead)
{
    TENG_ArcRecord& l = Arc(arc);
    TENG_ArcRecord& n = Arc(q);
    const TENG_SpathRecord& s = Spath();
    const double epsilon = m_Context.zeroTolerance;
    const double base = m_Context.baseTolerance;
    const double a = std::max(base, 50.0 * epsilon);
    const double b = std::max(3.0 * base, 50.0 * epsilon);
    const double tolerance = m_Context.pardlim > 0.0 ? m_Context.pardlim : 0.03;
    const int32_t c = n.xp;
    // A crossing that joined a short arc joins the clusters of its ends.
    if (l.incl >= 1 && l.xp >= 0 && c >= 0)
        JoinCrossings(l.xp, c);

    // Near-coincidence with L's begin.
    if (WithinDistance(n.point, l.point, b)) {
        double d = TENG_DistanceAlong(s.path, l.position, n.position, m_Context, tolerance);
        bool otherWay = false;
        if (s.arcCount == 2 && ahead) {
            // Q lies before L's begin: unless the two meet over the closing
            // point, the gap is the way from Q to L.
            const double length = s.path.segCount;
            const bool wraps = TENG_PositionValue(n.position) < 0.1 * length &&
                               TENG_PositionValue(l.position) > 0.9 * length;
            if (!(wraps && d < epsilon)) {
                const double back = TENG_DistanceAlong(s.path, n.position, l.position, m_Context, tolerance);
                if (back < d) {
                    d = back;
                    otherWay = true;
                }
            }
        }
        if (!otherWay)
            MarkNearBegin(l, d, l.xp, c);
        if (s.arcCount == 2 && (d > a || otherWay)) {
            const double lengthOfQ = TENG_DistanceAlong(s.path, n.position, l.position, m_Context, tolerance);
            MarkNearBegin(n, lengthOfQ, l.xp, c);
        }
    }
    // Near-coincidence with the next begin.
    if (s.arcCount > 2) {
        const TENG_ArcRecord& e = Arc(Successor(q));
        if (WithinDistance(n.point, e.point, b)) {
            const double gap = TENG_DistanceAlong(s.path, n.position, e.position, m_Context, tolerance);
            MarkNearBegin(n, gap, e.xp, c);
        }
    }
}

int32_t TENG_FindArcAwayFromBegins(TENG_EngineContext& context, int32_t spath, const TENG_PathPosition& p,
                                   const TENG_Point& point, double d)
{
    TENG_Ring ring(context, spath);
    const TENG_SpathRecord& s = ring.Spath();
    if (s.firstArc < 0)
        return -1;
    const int32_t a = ring.FindArcAtPosition(p);
    if (d < 1e-30)
        return a;
    const double segments = s.path.segCount > 0 ? s.path.segCount : 1;
    const double tolerance = context.pardlim > 0.0 ? context.pardlim : 0.03;
    auto atBegin = [&](const TENG_ArcRecord& arc, bool before) {
        if (!WithinDistance(arc.point, point, d))
            return false;
        const double f = TENG_ComparePositions(arc.position, p) / segments;
        if (f < 1e-10 || f > 0.999999999999)
            return true;
        const double along = before ? TENG_DistanceAlong(s.path, arc.position, p, context, tolerance)
                                    : TENG_DistanceAlong(s.path, p, arc.position, context, tolerance);
        return along < d;
    };
    if (atBegin(context.arcTable.At(a), true) || atBegin(context.arcTable.At(ring.Successor(a)), false))
        return -1;
    return a;
}

TENG_Point TENG_SpathStartPoint(const TENG_EngineContext& context, int32_t spath)
{
    const TENG_SpathRecord& s = const_cast<TENG_EngineContext&>(context).Spath(spath);
    TENG_Point point{0.0, 0.0};
    TENG_SegmentStart(point, context.segments.At<TENG_Segment>(s.path.firstSeg), context);
    return point;
}

TENG_ArcRecord& TENG_InitSpathRing(TENG_EngineContext& context, int32_t regionId, int32_t spath)
{
    TENG_Ring ring(context, spath);
    TENG_ArcRecord& arc = ring.Start();
    arc.arcbeg = 0;
    arc.spath = spath;
    arc.position = TENG_PathPosition{};
    arc.point = TENG_SpathStartPoint(context, spath);
    arc.xp = -1;
    arc.right = regionId;
    arc.left = 0;
    return arc;
}
