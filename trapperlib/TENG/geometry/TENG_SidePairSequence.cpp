#include "TENG/geometry/TENG_SidePairSequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TENG/core/TENG_KeptList.h"
#include "TENG/geometry/TENG_SidePairGroups.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

TENG_SidePair& SeqPair(TENG_PathSet& ps, int32_t i) { return ps.sidePairs.At<TENG_SidePair>(i); }

double PieceFraction(TENG_PiecePos pos, double t)
{
    const double n = TENG_PiecesOf(pos), k = TENG_PieceOf(pos);
    return n > 0 ? (k - 1 + t) / n : t;
}

double Wrap01(double v)
{
    v -= std::floor(v);
    return v >= 1 ? 0 : v;
}

// Sorts a list that is sorted but for a few entries: insertion while the
// entries moved stay few, else a full sort of what is left.
template <class Less>
void ResortNearlySorted(std::vector<int32_t>& v, const Less& less)
{
    const std::size_t n = v.size();
    std::size_t moves = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!less(v[i], v[i - 1]))
            continue;
        const int32_t x = v[i];
        std::size_t j = i;
        for (; j > 0 && less(x, v[j - 1]); --j)
            v[j] = v[j - 1];
        v[j] = x;
        moves += i - j;
        if (moves > 8 * n) {
            std::sort(v.begin(), v.end(), less);
            return;
        }
    }
}

}  // namespace

int TENG_CompareSidePairStarts(int32_t a, int32_t b, const TENG_GVec& sidePairs)
{
    const TENG_SidePair& x = sidePairs.At<TENG_SidePair>(a);
    const TENG_SidePair& y = sidePairs.At<TENG_SidePair>(b);
    if (x.seg1 != y.seg1)
        return x.seg1 < y.seg1 ? -1 : 1;
    const double fx = PieceFraction(x.pos1, x.t1), fy = PieceFraction(y.pos1, y.t1);
    if (fx != fy)
        return fx < fy ? -1 : 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void TENG_ApplyCrossingsToPairs(TENG_PathSet& ps, double pardlim, double overlapDistance, int32_t& dropped)
{
    dropped = 0;
    for (int32_t r = 0; r < ps.sidePairs.count; ++r)
        SeqPair(ps, r).count = 0;
    const auto candidate = [&ps](const TENG_Crossing& c) {
        return c.cldl >= -1 && c.dir >= -1 && c.dir <= 1 &&
               (ps.SubPath(c.spath[0]).pairCount > 0 || ps.SubPath(c.spath[1]).pairCount > 0);
    };
    // The pairs' stretches stay as they are through both passes below. The
    // lists are kept from call to call (one per thread), so that the pass
    // allocates nothing once they have grown.
    thread_local TENG_PairStretches stretches;
    TENG_CollectPairStretches(ps, stretches);
    int32_t counted = 0;
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        const TENG_Crossing& c = ps.Crossing(k);
        if (!candidate(c))
            continue;
        int flags = 0;
        int32_t first = -1, second = -1;
        if (!TENG_CrossingOnSidePair(ps, pardlim, c, 0, flags, first, second, &stretches))
            continue;
        if (first >= 0)
            SeqPair(ps, first).count += 1;
        if (flags == 3 && second >= 0)
            SeqPair(ps, second).count += 1;
        ++counted;
    }
    // One representative per group.
    for (int32_t g = 0; g < ps.sidePairs.count; ++g) {
        const TENG_SidePair& head = SeqPair(ps, g);
        if (head.groupSize == 0 || head.groupIndex != 1)
            continue;
        const int32_t end = g + head.groupSize;
        int32_t most = g, lowest = g;
        bool allSame = true;
        for (int32_t r = g; r < end; ++r) {
            if (SeqPair(ps, r).count > SeqPair(ps, most).count)
                most = r;
            if (SeqPair(ps, r).subPath < SeqPair(ps, lowest).subPath)
                lowest = r;
            allSame = allSame && SeqPair(ps, r).count == SeqPair(ps, g).count;
        }
        int32_t rep = lowest;
        if (!allSame) {
            rep = most;
            SeqPair(ps, rep).link1 = -2;
        }
        for (int32_t r = g; r < end; ++r)
            SeqPair(ps, r).count = r == rep ? 0 : 1;
    }
    if (counted > 0) {
        for (int32_t k = 0; k < ps.crossings.count; ++k) {
            TENG_Crossing& c = ps.Crossing(k);
            if (!candidate(c))
                continue;
            int flags = 0;
            int32_t first = -1, second = -1;
            if (!TENG_CrossingOnSidePair(ps, pardlim, c, overlapDistance / 2, flags, first, second, &stretches))
                continue;
            const bool onFollower = (first >= 0 && SeqPair(ps, first).count == 1) ||
                                    (flags == 3 && second >= 0 && SeqPair(ps, second).count == 1);
            if (onFollower) {
                c.cldl = -2;
                ++dropped;
            }
        }
    }
    // Weights.
    for (int32_t g = 0; g < ps.sidePairs.count; ++g) {
        const TENG_SidePair& head = SeqPair(ps, g);
        if (head.groupSize == 0 || head.groupIndex != 1)
            continue;
        const int32_t end = g + head.groupSize;
        int32_t rep = g;
        while (rep < end && SeqPair(ps, rep).count != 0)
            ++rep;
        if (rep == end)
            continue;
        const int32_t f = SeqPair(ps, rep).dir;
        int64_t sum = 0;
        int32_t bits = 0;
        for (int32_t r = g; r < end; ++r) {
            TENG_SidePair& rec = SeqPair(ps, r);
            const bool group1 = rec.subPath < ps.groupSplit;
            sum += static_cast<int64_t>(rec.dir) * (group1 ? 65536 : 1);
            bits |= group1 ? 1 : 2;
            if (r != rep)
                rec.dir = f * rec.dir;
        }
        SeqPair(ps, rep).dir = static_cast<int32_t>(f * sum);
        SeqPair(ps, rep).pairBits = bits;
    }
}

void TENG_SequenceSidePairs(TENG_PathSet& ps, double pardlim, double zeroTolerance)
{
    TENG_KeptList<int32_t, struct SequencePairsTag> keptIndexes;
    std::vector<int32_t>& idx = keptIndexes.Get();
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        const TENG_SubPath& sp = ps.SubPath(s);
        if (sp.pairCount < 2)
            continue;
        idx.clear();
        for (int32_t l = sp.firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next)
            idx.push_back(ps.pairLinks.At<TENG_PairLink>(l).sidePair);
        const auto before = [&ps](int32_t a, int32_t b) { return TENG_CompareSidePairStarts(a, b, ps.sidePairs) < 0; };
        std::sort(idx.begin(), idx.end(), before);
        // Each untangling step removes one nesting; the bound only guards
        // against geometry that rounding keeps nested. A step moves one
        // start or end, so the list is sorted again by insertion: the order
        // is total (ties go by index), so it is the one a full sort gives,
        // in linear time where a full sort per step made thousands of
        // nested pairs quadratic.
        for (int rounds = 0; rounds < 4 * static_cast<int>(idx.size()) + 16; ++rounds) {
            if (!TENG_UntangleSidePairs(idx.data(), static_cast<int32_t>(idx.size()), ps, sp, pardlim, zeroTolerance))
                break;
            ResortNearlySorted(idx, before);
        }
        const int32_t m = static_cast<int32_t>(idx.size());
        const auto frac = [&](const TENG_SidePair& r, int which) { return TENG_SidePairFraction(ps, r, which); };
        const double A = frac(SeqPair(ps, idx[0]), 1);
        double E = Wrap01(frac(SeqPair(ps, idx[0]), 2) - A);
        int32_t prev = idx[0];
        for (int32_t step = 1; step < 2 * m; ++step) {
            const int32_t k = step % m;
            const bool secondLap = step > m;
            TENG_SidePair& cur = SeqPair(ps, idx[k]);
            const double length = Wrap01(frac(cur, 2) - frac(cur, 1));
            const auto relative = [&](double f) {
                double rel = Wrap01(f - A);
                if (step == m)
                    rel = 1;
                else if (secondLap)
                    rel += 1;
                return rel;
            };
            double rel = relative(frac(cur, 1));
            bool moved = false, endMoved = false;
            if (rel <= E + 1e-10) {
                const TENG_SidePair& before = SeqPair(ps, prev);
                TENG_PathPosition start, from{before.seg2, before.pos2, before.t2};
                double d = zeroTolerance;
                if (TENG_AdvancePosition(sp, from, d, ps, pardlim, start)) {
                    cur.seg1 = start.seg;
                    cur.pos1 = start.pos;
                    cur.t1 = start.t;
                    TENG_PointAtPosition(cur.point1, sp, start, ps);
                    moved = true;
                    const double remaining = Wrap01(frac(cur, 2) - frac(cur, 1));
                    if (remaining < 1e-14 || remaining > length + 0.001) {
                        TENG_PathPosition end;
                        double e = zeroTolerance;
                        if (TENG_AdvancePosition(sp, start, e, ps, pardlim, end)) {
                            cur.seg2 = end.seg;
                            cur.pos2 = end.pos;
                            cur.t2 = end.t;
                            TENG_PointAtPosition(cur.point2, sp, end, ps);
                            endMoved = true;
                        }
                    }
                    rel = relative(frac(cur, 1));
                }
            }
            if (secondLap && (!moved || !endMoved))
                break;
            E = Wrap01(frac(cur, 2) - A);
            while (E < rel)
                E += 1;
            prev = idx[k];
        }
    }
}
