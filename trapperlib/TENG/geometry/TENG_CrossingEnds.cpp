#include "TENG/geometry/TENG_CrossingEnds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_KeptList.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

struct EndPlace {
    int32_t subPath, seg;
    double fraction;
};

double FractionOf(TENG_PiecePos pos, double t)
{
    const double n = TENG_PiecesOf(pos), k = TENG_PieceOf(pos);
    return n > 0 ? (k - 1 + t) / n : t;
}

EndPlace PlaceOfCrossingEnd(const TENG_CrossingEnd& e, const TENG_GVec& crossings)
{
    const TENG_Crossing& c = crossings.At<TENG_Crossing>(e.ref);
    const int s = e.end == 2 ? 1 : 0;
    return {c.spath[s], c.seg[s], FractionOf(c.bpart[s], c.l[s])};
}

EndPlace PlaceOfEnd(const TENG_CrossingEnd& e, const TENG_GVec& crossings, const TENG_GVec& sidePairs)
{
    if (e.ref >= 0)
        return PlaceOfCrossingEnd(e, crossings);
    const TENG_SidePair& p = sidePairs.At<TENG_SidePair>(~e.ref);
    return e.end == 2 ? EndPlace{p.subPath, p.seg2, FractionOf(p.pos2, p.t2)}
                      : EndPlace{p.subPath, p.seg1, FractionOf(p.pos1, p.t1)};
}

int ComparePlaces(const EndPlace& a, const EndPlace& b)
{
    if (a.subPath != b.subPath)
        return a.subPath < b.subPath ? -1 : 1;
    if (a.seg != b.seg)
        return a.seg < b.seg ? -1 : 1;
    if (a.fraction != b.fraction)
        return a.fraction < b.fraction ? -1 : 1;
    return 0;
}

int CompareTies(const TENG_CrossingEnd& a, const TENG_CrossingEnd& b)
{
    if (a.ref != b.ref)
        return a.ref < b.ref ? -1 : 1;
    if (a.end != b.end)
        return a.end < b.end ? -1 : 1;
    return 0;
}

}  // namespace

int TENG_CompareCrossingEnds(const TENG_CrossingEnd& a, const TENG_CrossingEnd& b, const TENG_GVec& crossings)
{
    const int c = ComparePlaces(PlaceOfCrossingEnd(a, crossings), PlaceOfCrossingEnd(b, crossings));
    return c != 0 ? c : CompareTies(a, b);
}

int TENG_CompareCrossingAndPairEnds(const TENG_CrossingEnd& a, const TENG_CrossingEnd& b, const TENG_GVec& crossings,
                                    const TENG_GVec& sidePairs)
{
    const int c = ComparePlaces(PlaceOfEnd(a, crossings, sidePairs), PlaceOfEnd(b, crossings, sidePairs));
    return c != 0 ? c : CompareTies(a, b);
}

namespace {

// An end with its place read out once: the sort then compares exactly what
// the comparison functions compare, in the same steps, without reading the
// tables again.
struct PlacedEnd {
    EndPlace place;
    TENG_CrossingEnd end;
};

bool PlacedBefore(const PlacedEnd& a, const PlacedEnd& b)
{
    const int c = ComparePlaces(a.place, b.place);
    return (c != 0 ? c : CompareTies(a.end, b.end)) < 0;
}

template <class PlaceOf>
void SortByPlace(TENG_CrossingEnd* ends, int32_t count, PlaceOf placeOf)
{
    TENG_KeptList<PlacedEnd, struct PlacedEndsTag> kept;
    std::vector<PlacedEnd>& placed = kept.Get();
    placed.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        placed[static_cast<std::size_t>(i)] = {placeOf(ends[i]), ends[i]};
    std::sort(placed.begin(), placed.end(), PlacedBefore);
    for (int32_t i = 0; i < count; ++i)
        ends[i] = placed[static_cast<std::size_t>(i)].end;
}

}  // namespace

void TENG_SortCrossingEnds(TENG_CrossingEnd* ends, int32_t count, const TENG_GVec& crossings)
{
    SortByPlace(ends, count, [&crossings](const TENG_CrossingEnd& e) { return PlaceOfCrossingEnd(e, crossings); });
}

void TENG_SortCrossingAndPairEnds(TENG_CrossingEnd* ends, int32_t count, const TENG_GVec& crossings,
                                  const TENG_GVec& sidePairs)
{
    SortByPlace(ends, count, [&](const TENG_CrossingEnd& e) { return PlaceOfEnd(e, crossings, sidePairs); });
}

void TENG_CrossingSide(const TENG_Crossing& c, int side, TENG_PathPosition& pos, TENG_Point& point)
{
    const int s = side == 2 ? 1 : 0;
    pos.seg = c.seg[s];
    pos.pos = c.bpart[s];
    pos.t = c.l[s];
    point = c.xy[s];
}

int TENG_PositionInStretch(const TENG_PathPosition& p, const TENG_PathPosition& s, const TENG_PathPosition& e,
                           const TENG_SubPath& sp, const TENG_PathGeometry& g, double x, int& endCode)
{
    endCode = 0;
    const double n = sp.segCount > 0 ? sp.segCount : 1;
    const double fp = (p.seg + TENG_SegmentFraction(p)) / n;
    const double fs = (s.seg + TENG_SegmentFraction(s)) / n;
    const double fe = (e.seg + TENG_SegmentFraction(e)) / n;
    if (fs < fe) {
        if (fs <= fp && fp <= fe)
            return 1;
    } else if (fp >= fs || fp <= fe) {
        return 1;
    }
    if (x >= 1e-30) {
        // A length along the loop is never shorter than the chord: far points
        // are settled without walking the loop.
        TENG_Point pp, ps, pe;
        TENG_PointAtPosition(pp, sp, p, g);
        TENG_PointAtPosition(ps, sp, s, g);
        TENG_PointAtPosition(pe, sp, e, g);
        const auto chord = [](const TENG_Point& a, const TENG_Point& b) { return std::hypot(a.x - b.x, a.y - b.y); };
        if (chord(pp, ps) <= x && TENG_DistanceAlong(sp, p, s, g, g.pardlim) <= x) {
            endCode = 1;
            return 1;
        }
        if (chord(pe, pp) <= x && TENG_DistanceAlong(sp, e, p, g, g.pardlim) <= x) {
            endCode = 2;
            return 1;
        }
    }
    return 0;
}

int TENG_ShiftCrossingSide(const TENG_PathGeometry& g, double pardlim, int side, TENG_Crossing& target,
                           const TENG_Crossing& source, double distance)
{
    const int s = side == 2 ? 1 : 0;
    const TENG_SubPath& sp = g.SubPath(source.spath[s]);
    TENG_PathPosition from, to;
    TENG_Point unused;
    TENG_CrossingSide(source, side, from, unused);
    double length = distance;
    if (!TENG_AdvancePosition(sp, from, length, g, pardlim, to))
        return 0;
    target.seg[s] = to.seg;
    target.bpart[s] = to.pos;
    target.l[s] = to.t;
    TENG_PointAtPosition(target.xy[s], sp, to, g);
    return 1;
}

void extract_pairs(TENG_PathSet& ps, const TENG_CrossingEnd* run, int32_t count, int32_t& pairs)
{
    pairs = 0;
    const auto isStart = [&ps](const TENG_CrossingEnd& e) {
        if (e.ref < 0 || e.end != 1)
            return false;
        const TENG_Crossing& q = ps.Crossing(e.ref);
        return q.cldl >= -1 && (q.dir == 2 || q.dir == -2);
    };
    int32_t first = -1;
    for (int32_t i = 0; i < count && first < 0; ++i)
        if (isStart(run[i]))
            first = i;
    if (first < 0)
        return;
    for (int32_t k = 0; k < count; ++k) {
        const TENG_CrossingEnd& e = run[(first + k) % count];
        if (!isStart(e))
            continue;
        ps.sidePairs.Reserve(ps.sidePairs.count + 2);
        TENG_Crossing& q = ps.Crossing(e.ref);
        const int32_t partner = q.partner;
        if (partner < 0 || partner >= ps.crossings.count || ps.Crossing(partner).cldl < -1 ||
            ps.Crossing(partner).dir < 3) {
            GLIB_LogMessage(GLIB_LOG_FATAL, "Error in extract_pairs. OTHER SIDE NOT AS EXPECTED", "TENG_PathAna",
                            __LINE__);
            return;  // not reached: a FATAL message throws
        }
        TENG_Crossing& p = ps.Crossing(partner);
        TENG_SidePair r1{}, r2{};
        r1.subPath = q.spath[0];
        r1.dir = 1;
        r2.subPath = q.spath[1];
        r2.dir = q.dir == 2 ? 1 : -1;
        for (TENG_SidePair* r : {&r1, &r2}) {
            r->node1 = r->node2 = -1;
            r->link1 = r->link2 = -1;
            r->groupSize = 2;
        }
        r1.groupIndex = 1;
        r2.groupIndex = 2;
        const auto setPos = [](TENG_SidePair& r, int which, const TENG_Crossing& c, int side) {
            if (which == 1) {
                r.seg1 = c.seg[side];
                r.pos1 = c.bpart[side];
                r.t1 = c.l[side];
                r.point1 = c.xy[side];
            } else {
                r.seg2 = c.seg[side];
                r.pos2 = c.bpart[side];
                r.t2 = c.l[side];
                r.point2 = c.xy[side];
            }
        };
        setPos(r1, 1, q, 0);
        setPos(r2, r2.dir == 1 ? 1 : 2, q, 1);
        setPos(r1, 2, p, 0);
        setPos(r2, r2.dir == 1 ? 2 : 1, p, 1);
        q.cldl = -3;
        p.cldl = -3;
        ps.sidePairs.Append<TENG_SidePair>(r1);
        ps.sidePairs.Append<TENG_SidePair>(r2);
        ++pairs;
    }
}

int32_t TENG_LinkSidePairs(TENG_PathSet& ps, int32_t& count)
{
    ps.pairLinks.count = 0;
    ps.pairLinks.Reserve(ps.sidePairs.count);
    for (int32_t i = 0; i < ps.sidePairs.count; ++i)
        ps.pairLinks.Append<TENG_PairLink>(TENG_PairLink{i, -1, -1, ps.sidePairs.At<TENG_SidePair>(i).subPath});
    TENG_PairLink* links = ps.pairLinks.Data<TENG_PairLink>();
    // By sub-path, and within one sub-path in the order of the side pairs
    // (the order they were appended in): a sort in place, no heap buffer.
    std::sort(links, links + ps.pairLinks.count, [](const TENG_PairLink& a, const TENG_PairLink& b) {
        return a.subPath != b.subPath ? a.subPath < b.subPath : a.sidePair < b.sidePair;
    });
    for (int32_t i = 0; i < ps.subPathCount; ++i)
        ps.SubPath(i).pairCount = 0;
    count = 0;
    const int32_t n = ps.pairLinks.count;
    for (int32_t i = 0; i < n; ++i) {
        TENG_PairLink& link = links[i];
        const bool begins = i == 0 || links[i - 1].subPath != link.subPath;
        if (begins) {
            link.prev = -1;
            if (i > 0)
                links[i - 1].next = -1;
            if (link.subPath >= 0 && link.subPath < ps.subPathCount)
                ps.SubPath(link.subPath).firstPairLink = i;
            ++count;
        } else {
            link.prev = i - 1;
        }
        link.next = i + 1 < n ? i + 1 : -1;
        if (link.subPath >= 0 && link.subPath < ps.subPathCount)
            ps.SubPath(link.subPath).pairCount += 1;
    }
    return count;
}
