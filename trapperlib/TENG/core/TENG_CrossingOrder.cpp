#include "TENG/core/TENG_CrossingOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

std::vector<int32_t> s_OpenSpaths;

// Crossings that rounding leaves out of order along a spath lie within a
// tolerance or two of each other; ten keeps well clear of that.
constexpr double kFarApartTolerances = 10.0;

int32_t KeySpath(const TENG_Crossing& x, int32_t side) { return x.spath[side == 2 ? 1 : 0]; }
int32_t OtherSpath(const TENG_Crossing& x, int32_t side) { return x.spath[side == 2 ? 0 : 1]; }

TENG_PathPosition KeyPosition(const TENG_Crossing& x, int32_t side)
{
    const int s = side == 2 ? 1 : 0;
    TENG_PathPosition p;
    p.seg = x.seg[s];
    p.pos = x.bpart[s];
    p.t = x.l[s];
    return p;
}

// The position's value in ring turns: (seg + fraction) / segment count.
double RingValue(TENG_EngineContext& c, const TENG_Crossing& x, int32_t side)
{
    const TENG_PathPosition p = KeyPosition(x, side);
    const int32_t n = c.SubPath(KeySpath(x, side)).segCount;
    return (p.seg + TENG_RingFraction(p)) / (n > 0 ? n : 1);
}

// Writes a new position on the key's side and the point that it names.
void SetKeyPosition(TENG_EngineContext& c, TENG_Crossing& x, int32_t side, const TENG_PathPosition& p)
{
    const int s = side == 2 ? 1 : 0;
    x.seg[s] = p.seg;
    x.bpart[s] = p.pos;
    x.l[s] = p.t;
    TENG_Point pt;
    TENG_PointAtPosition(pt, c.SubPath(x.spath[s]), p, c);
    x.xy[0] = x.xy[1] = pt;
}

double AlongSpath(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& a, const TENG_PathPosition& b)
{
    return TENG_DistanceAlong(c.SubPath(spath), a, b, c, c.pardlim);
}

// Moves crossing i on the key's side to `from` advanced by d; false when the
// loop is too short.
bool MoveCrossing(TENG_EngineContext& c, int32_t i, int32_t side, const TENG_PathPosition& from, double d)
{
    TENG_Crossing& x = c.Crossing(i);
    double length = d;
    TENG_PathPosition out;
    if (!TENG_AdvancePosition(c.SubPath(KeySpath(x, side)), from, length, c, c.pardlim, out))
        return false;
    SetKeyPosition(c, x, side, out);
    return true;
}

// Whether two crossings out of order along a spath lie farther apart than
// rounding puts them: more than a few tolerances between their points.
bool FarApart(TENG_EngineContext& c, const TENG_Crossing& a, int32_t sideA, const TENG_Crossing& b, int32_t sideB,
              double pardlim)
{
    TENG_Point pa, pb;
    TENG_PointAtPosition(pa, c.SubPath(KeySpath(a, sideA)), KeyPosition(a, sideA), c);
    TENG_PointAtPosition(pb, c.SubPath(KeySpath(b, sideB)), KeyPosition(b, sideB), c);
    return std::hypot(pa.x - pb.x, pa.y - pb.y) > kFarApartTolerances * pardlim;
}

void AppendKey(TENG_GVec& order, int32_t crossing, int32_t side)
{
    order.Append<TENG_CrossingEnd>(TENG_CrossingEnd{crossing, {0, 0}, side});
}

} // namespace

int TENG_CompareCrossingKeys(const TENG_Crossing* table, const TENG_CrossingEnd& a, const TENG_CrossingEnd& b)
{
    const TENG_Crossing& xa = table[a.ref];
    const TENG_Crossing& xb = table[b.ref];
    const int32_t sa = KeySpath(xa, a.end), sb = KeySpath(xb, b.end);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    const TENG_PathPosition pa = KeyPosition(xa, a.end), pb = KeyPosition(xb, b.end);
    if (pa.seg != pb.seg)
        return pa.seg < pb.seg ? -1 : 1;
    const double fa = TENG_RingFraction(pa), fb = TENG_RingFraction(pb);
    if (fa != fb)
        return fa < fb ? -1 : 1;
    return 0;
}

namespace {

// A key with its sort values taken once: spath, segment and fraction as
// TENG_CompareCrossingKeys reads them, then the crossing index and side.
struct SortableKey {
    int32_t spath, seg;
    double fraction;
    TENG_CrossingEnd key;
};

bool SortableLess(const SortableKey& a, const SortableKey& b)
{
    if (a.spath != b.spath)
        return a.spath < b.spath;
    if (a.seg != b.seg)
        return a.seg < b.seg;
    if (a.fraction != b.fraction)
        return a.fraction < b.fraction;
    if (a.key.ref != b.key.ref)
        return a.key.ref < b.key.ref;
    return a.key.end < b.key.end;
}

} // namespace

void TENG_SortCrossingKeys(const TENG_GVec& crossings, TENG_CrossingEnd* keys, int32_t n)
{
    if (n < 2)
        return;
    const TENG_Crossing* table = crossings.Data<TENG_Crossing>();
    // Kept from sort to sort (one thread; the sort calls nothing back).
    static std::vector<SortableKey> sortable;
    sortable.resize(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const TENG_Crossing& x = table[keys[i].ref];
        const TENG_PathPosition p = KeyPosition(x, keys[i].end);
        sortable[static_cast<std::size_t>(i)] =
            SortableKey{KeySpath(x, keys[i].end), p.seg, TENG_RingFraction(p), keys[i]};
    }
    std::sort(sortable.begin(), sortable.end(), SortableLess);
    for (int32_t i = 0; i < n; ++i)
        keys[i] = sortable[static_cast<std::size_t>(i)].key;
}

void TENG_BuildCrossingOrder(TENG_GVec& crossings, int32_t count, TENG_GVec& order, int keyMode,
                             int32_t& pairCount)
{
    order.count = 0;
    pairCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TENG_Crossing& x = crossings.At<TENG_Crossing>(i);
        if (x.cldl < -1)
            continue;
        if (std::abs(x.dir) > 1)
            ++pairCount;
        AppendKey(order, i, 1);
        if (keyMode == 3 || (keyMode == 2 && x.spath[0] == x.spath[1]))
            AppendKey(order, i, 2);
    }
    pairCount /= 2;
    TENG_SortCrossingKeys(crossings, order.Data<TENG_CrossingEnd>(), order.count);
}

int TENG_NestTouchingCluster(TENG_EngineContext& c, TENG_CrossingEnd* keys, int32_t n, double tolerance)
{
    if (n < 2)
        return 1;
    const int32_t side = keys[0].end;
    const int32_t mask = side == 2 ? TENG_kSide2Bit : TENG_kSide1Bit;
    const int32_t spath = KeySpath(c.Crossing(keys[0].ref), side);
    const double eps = c.zeroTolerance > 0.0 ? c.zeroTolerance : 1e-12;
    const int32_t passes = std::min<int32_t>(n / 2, 100);
    auto entering = [&](int32_t crossing) {
        const int32_t t = c.Crossing(crossing).dir;
        return std::abs(t) > 1 && (t & mask) != 0;
    };
    auto pos = [&](int32_t crossing) { return KeyPosition(c.Crossing(crossing), side); };
    auto d = [&](int32_t from, int32_t to) { return AlongSpath(c, spath, pos(from), pos(to)); };

    for (int32_t pass = 0;; ++pass) {
        int32_t first = -1;
        for (int32_t i = 0; i < n && first < 0; ++i)
            if (entering(keys[i].ref))
                first = i;
        if (first < 0)
            return 1;
        // The first key whose crossing is not followed by its partner.
        int32_t bad = -1;
        for (int32_t k = 0; k < n / 2 && bad < 0; ++k) {
            const int32_t i = (first + 2 * k) % n;
            const int32_t j = (i + 1) % n;
            if (c.Crossing(keys[i].ref).partner != keys[j].ref)
                bad = i;
        }
        if (bad < 0)
            return 1;
        if (pass >= passes)
            return 0;

        const int32_t C = keys[bad].ref;
        const int32_t P = c.Crossing(C).partner;
        const int32_t N = keys[(bad + 1) % n].ref;
        if (P < 0 || P >= c.crossings.count)
            return 0;
        if (entering(N)) {
            const int32_t Q = c.Crossing(N).partner;
            const double dCQ = Q >= 0 && Q < c.crossings.count ? d(C, Q) : 0.0;
            const double dCP = d(C, P);
            const double dNP = d(N, P);
            if (dCQ > dCP || dCQ > dNP) {
                if (dNP > tolerance)
                    return 0;
                const bool dragC = dCQ > dCP ? dCP - dNP < 2 * eps : dNP + 2 * eps > dCP;
                if (!MoveCrossing(c, P, side, pos(N), -eps))
                    return 0;
                if (dragC && !MoveCrossing(c, C, side, pos(P), -eps))
                    return 0;
            } else {
                if (dCQ > tolerance)
                    return 0;
                const bool dragP = dCQ + 2 * eps > dCP;
                if (!MoveCrossing(c, C, side, pos(Q), eps))
                    return 0;
                if (dragP && !MoveCrossing(c, P, side, pos(C), eps))
                    return 0;
            }
        } else {
            const double g = d(C, N);
            if (g > tolerance)
                return 0;
            if (g >= eps) {
                const TENG_PathPosition from = pos(C);
                if (!MoveCrossing(c, C, side, from, 2.0 * g / 3.0))
                    return 0;
                if (!MoveCrossing(c, N, side, pos(C), -g / 3.0))
                    return 0;
            } else if (!MoveCrossing(c, C, side, pos(N), eps)) {
                return 0;
            }
        }
        TENG_SortCrossingKeys(c.crossings, keys, n);
    }
}

int TENG_CleanTouchingPairs(TENG_EngineContext& c)
{
    const int32_t count = c.crossings.count;
    if (count < 2)
        return 1;
    c.crossingEnds.count = 0;
    int32_t lastAppended = -1;
    for (int32_t i = 0; i < count; ++i) {
        TENG_Crossing& x = c.Crossing(i);
        if (x.cldl == TENG_kRewrittenPartner) {
            x.cldl = -1;
            continue;
        }
        if (x.cldl < -1 || std::abs(x.dir) != 2)
            continue;
        const int32_t p = x.partner;
        if (p < 0 || p >= count || p == i)
            continue;
        TENG_Crossing& px = c.Crossing(p);
        if (x.dir == 2) {
            x.dir = 14;
            px.dir = 2;
        } else {
            x.dir = 6;
            px.dir = 10;
        }
        x.cldl = -1;
        px.cldl = p < i ? -1 : TENG_kRewrittenPartner;
        AppendKey(c.crossingEnds, i, 1);
        AppendKey(c.crossingEnds, p, 1);
        lastAppended = p;
    }
    const int32_t n = c.crossingEnds.count;
    if (n <= 2)
        return 1;
    TENG_CrossingEnd* keys = c.crossingEnds.Data<TENG_CrossingEnd>();
    TENG_SortCrossingKeys(c.crossings, keys, n);
    const double tolerance = 3.0 * c.baseTolerance;
    auto fail = [&]() {
        c.crossingEnds.count = 0;
        return 0;
    };

    for (int32_t i = 0; i < n;) {
        int32_t j = i + 1;
        while (j < n && c.Crossing(keys[j].ref).spath[0] == c.Crossing(keys[i].ref).spath[0])
            ++j;
        if (j - i > 2 && !TENG_NestTouchingCluster(c, keys + i, j - i, tolerance))
            return fail();
        i = j;
    }

    auto objectOfA = [&](int32_t k) { return c.Spath(c.Crossing(keys[k].ref).spath[0]).object; };
    const int32_t lastObject = c.Spath(c.Crossing(lastAppended).spath[1]).object;
    const bool manySpaths = lastObject > 0 && lastObject < c.objects.count && c.Object(lastObject).spathCount > 1;
    for (int32_t i = 0; i < n;) {
        int32_t j = i + 1;
        while (j < n && objectOfA(j) == objectOfA(i))
            ++j;
        if (j - i > 2) {
            for (int32_t k = i; k < j; ++k)
                keys[k].end = 2;
            TENG_SortCrossingKeys(c.crossings, keys + i, j - i);
            if (manySpaths) {
                for (int32_t a = i; a < j;) {
                    int32_t b = a + 1;
                    while (b < j && c.Crossing(keys[b].ref).spath[1] == c.Crossing(keys[a].ref).spath[1])
                        ++b;
                    if (b - a >= 3 && !TENG_NestTouchingCluster(c, keys + a, b - a, tolerance))
                        return fail();
                    a = b;
                }
            } else if (!TENG_NestTouchingCluster(c, keys + i, j - i, tolerance)) {
                return fail();
            }
        }
        i = j;
    }
    return 1;
}

void TENG_ToggleOpenSpath(int32_t spath, bool entering, bool counterFlag, std::vector<int32_t>& open,
                          int32_t& counter1, int32_t& counter2)
{
    if (entering) {
        open.push_back(spath);
        ++(counterFlag ? counter1 : counter2);
        return;
    }
    const auto it = std::find(open.begin(), open.end(), spath);
    if (it == open.end())
        return;
    open.erase(it);
    --(counterFlag ? counter2 : counter1);
}

const std::vector<int32_t>& TENG_OpenSpaths() { return s_OpenSpaths; }

int32_t TENG_MarkCloseCrossings(TENG_EngineContext& c, TENG_CrossingEnd* keys, int32_t n, double x,
                                int32_t& counter1, int32_t& counter2)
{
    s_OpenSpaths.clear();
    if (n <= 0)
        return 0;
    const int32_t spath = KeySpath(c.Crossing(keys[0].ref), keys[0].end);
    int32_t len = 0;
    while (len < n && KeySpath(c.Crossing(keys[len].ref), keys[len].end) == spath)
        ++len;
    auto close = [&](int32_t earlier, int32_t later) {
        const TENG_Crossing& a = c.Crossing(keys[earlier].ref);
        const TENG_Crossing& b = c.Crossing(keys[later].ref);
        const double dx = a.xy[0].x - b.xy[0].x, dy = a.xy[0].y - b.xy[0].y;
        if (std::sqrt(dx * dx + dy * dy) >= x)
            return;
        if (AlongSpath(c, spath, KeyPosition(a, keys[earlier].end), KeyPosition(b, keys[later].end)) >= x)
            return;
        keys[later].work[0] = 1;
        keys[earlier].work[1] = 1;
    };
    for (int32_t k = 0; k < len; ++k) {
        keys[k].work[0] = keys[k].work[1] = 0;
        const TENG_Crossing& cr = c.Crossing(keys[k].ref);
        if (std::abs(cr.dir) > 1) {
            const bool side1 = keys[k].end != 2;
            const bool enter = (cr.dir & (side1 ? TENG_kSide1Bit : TENG_kSide2Bit)) != 0;
            const bool flag = (cr.dir & (side1 ? TENG_kSide2Bit : TENG_kSide1Bit)) != 0;
            TENG_ToggleOpenSpath(OtherSpath(cr, keys[k].end), enter, flag, s_OpenSpaths, counter1, counter2);
        }
        if (k > 0)
            close(k - 1, k);
    }
    if (len > 1)
        close(len - 1, 0);
    return len;
}

int32_t TENG_MakeCrossingRecord(TENG_GVec& records, TENG_Crossing& crossing, int32_t /*index*/)
{
    TENG_CrossingPoint r{};
    r.spath[0] = crossing.spath[0];
    r.spath[1] = crossing.spath[1];
    r.arc[0] = r.arc[1] = -1;
    r.arcbeg[0] = r.arcbeg[1] = -1;
    r.type = crossing.dir;
    r.cluster = -1;
    r.position[0] = KeyPosition(crossing, 1);
    r.position[1] = KeyPosition(crossing, 2);
    r.point = crossing.xy[0];
    const int32_t at = records.count;
    records.Append<TENG_CrossingPoint>(r);
    crossing.cldl = at;
    return at;
}

void ordnung_muss_sein_zwei(TENG_EngineContext& c, double pardlim, double epsilon)
{
    const int32_t n = c.crossingEnds.count;
    TENG_CrossingEnd* keys = c.crossingEnds.Data<TENG_CrossingEnd>();
    const int32_t lastObject = c.objects.count - 1;
    auto spathOf = [&](int32_t k) { return KeySpath(c.Crossing(keys[k].ref), keys[k].end); };

    for (int32_t start = 0; start < n;) {
        int32_t end = start + 1;
        while (end < n && spathOf(end) == spathOf(start))
            ++end;
        const int32_t spath = spathOf(start);
        // Values count ring turns: the second pass starts one turn on, and
        // every wrap-around adds one for the keys after it.
        double turns = 0.0;
        bool wrap = false;
        double prev = RingValue(c, c.Crossing(keys[start].ref), keys[start].end);
        int32_t prevKey = start;
        int32_t j = start + 1;
        for (int pass = 1; pass <= 2; ++pass) {
            bool settled = false;
            for (; j < end && !settled; ++j) {
                double v = RingValue(c, c.Crossing(keys[j].ref), keys[j].end) + turns;
                if (v > prev + 1e-10) {
                    prev = v;
                    prevKey = j;
                    settled = pass == 2;
                    continue;
                }
                const TENG_Crossing& cur = c.Crossing(keys[j].ref);
                const TENG_Crossing& pre = c.Crossing(keys[prevKey].ref);
                if (FarApart(c, cur, keys[j].end, pre, keys[prevKey].end, pardlim)) {
                    // Out of order by a whole turn, not by rounding: the key
                    // before it was moved past the spath's start (onto a
                    // last segment of no length, say). Nudged after that key
                    // it would be dragged along the spath to the other one's
                    // place; it stays where it is, one turn on.
                    v += 1.0;
                    turns += 1.0;
                    wrap = true;
                    prev = v;
                    prevKey = j;
                    continue;
                }
                const int32_t bit = keys[j].end == 2 ? TENG_kSide2Bit : TENG_kSide1Bit;
                if (OtherSpath(cur, keys[j].end) == OtherSpath(pre, keys[prevKey].end) && std::abs(cur.dir) > 1 &&
                    (cur.dir & bit) == 0 && cur.partner != keys[prevKey].ref) {
                    // The key that moves forward takes the place of the one
                    // it passes, which then follows it: the run stays in
                    // order behind them (its own place may lie before
                    // crossings moved past it already).
                    const TENG_PathPosition passed = KeyPosition(pre, keys[prevKey].end);
                    std::swap(keys[j], keys[prevKey]);
                    SetKeyPosition(c, c.Crossing(keys[prevKey].ref), keys[prevKey].end, passed);
                }
                const int32_t here = keys[j].ref;
                const TENG_PathPosition from = KeyPosition(c.Crossing(keys[prevKey].ref), keys[prevKey].end);
                if (!MoveCrossing(c, here, keys[j].end, from, 2.0 * epsilon))
                    GLIB_LogMessage(GLIB_LOG_ERROR, "ERROR IN ordnung_muss_sein_zwei: A WHOLE LOOP IS NOT ENOUGH",
                                    "TENG_AllAna", __LINE__);
                v = RingValue(c, c.Crossing(here), keys[j].end) + turns;
                if (v < prev) {
                    v += 1.0;
                    turns += 1.0;
                    wrap = true;
                }
                prev = v;
                prevKey = j;
            }
            if (settled)
                break;
            if (pass == 2) {
                GLIB_LogMessage(GLIB_LOG_ERROR, "ERROR IN ordnung_muss_sein_zwei: ROUND AND ROUND", "TENG_AllAna",
                                __LINE__);
                return;
            }
            if (prev > 0.9999999999)
                wrap = true;
            if (end - start == 1) {
                const TENG_SpathRecord& s = c.Spath(spath);
                if (s.object != lastObject && s.arcCount == 1 && s.firstArc >= 0) {
                    const TENG_ArcRecord& arc = c.arcTable.At(s.firstArc);
                    TENG_Crossing& x = c.Crossing(keys[start].ref);
                    const TENG_PathPosition p = KeyPosition(x, keys[start].end);
                    if (arc.arcbeg > 0 && AlongSpath(c, spath, p, arc.position) < epsilon)
                        MoveCrossing(c, keys[start].ref, keys[start].end, p, 2.0 * epsilon);
                }
                break;
            }
            if (!wrap)
                break;
            turns = 1.0;
            j = start;
        }
        start = end;
    }
}
