#include "TENG/geometry/TENG_SidePairGroups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TENG/core/TENG_KeptList.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

TENG_SidePair& Pair(TENG_PathSet& ps, int32_t i) { return ps.sidePairs.At<TENG_SidePair>(i); }
const TENG_SidePair& Pair(const TENG_PathSet& ps, int32_t i) { return ps.sidePairs.At<TENG_SidePair>(i); }

TENG_PathPosition PosOf(const TENG_SidePair& r, int which)
{
    return which == 1 ? TENG_PathPosition{r.seg1, r.pos1, r.t1} : TENG_PathPosition{r.seg2, r.pos2, r.t2};
}

void SetPos(const TENG_PathGeometry& g, TENG_SidePair& r, int which, const TENG_PathPosition& p)
{
    TENG_Point pt;
    TENG_SubPathPointAt(pt, r.subPath, p, g);
    if (which == 1) {
        r.seg1 = p.seg;
        r.pos1 = p.pos;
        r.t1 = p.t;
        r.point1 = pt;
    } else {
        r.seg2 = p.seg;
        r.pos2 = p.pos;
        r.t2 = p.t;
        r.point2 = pt;
    }
}

double FractionOf(const TENG_PathGeometry& g, int32_t subPath, const TENG_PathPosition& p)
{
    const double n = g.SubPath(subPath).segCount;
    return n > 0 ? (p.seg + TENG_SegmentFraction(p)) / n : 0.0;
}

double Up(double v) { return v < 0 ? v + 1 : v; }

// j overlaps the stretch [s, e] of i (fractions on their common sub-path);
// wraps: only by wrapping around i's start.
// The same test on the fractions of the two stretches' ends.
bool OverlapsAt(double i1, double i2, double j1, double j2, bool* wraps = nullptr)
{
    const double s = i1;
    const double a = Up(j1 - s), b = Up(j2 - s);
    const double L = Up(i2 - s);
    const bool inside = a + 1e-10 <= L;
    const bool around = b <= a && b >= 1e-10;
    if (wraps)
        *wraps = !inside && around;
    return inside || around;
}

bool Overlaps(const TENG_PathGeometry& g, const TENG_SidePair& i, const TENG_SidePair& j, bool* wraps = nullptr)
{
    return OverlapsAt(TENG_SidePairFraction(g, i, 1), TENG_SidePairFraction(g, i, 2), TENG_SidePairFraction(g, j, 1),
                      TENG_SidePairFraction(g, j, 2), wraps);
}

double Length(const TENG_PathGeometry& g, int32_t subPath, const TENG_PathPosition& a, const TENG_PathPosition& b,
              double pardlim)
{
    return TENG_DistanceAlong(g.SubPath(subPath), a, b, g, pardlim);
}

int32_t GroupStart(const TENG_PathSet& ps, int32_t r) { return r - Pair(ps, r).groupIndex + 1; }

// tails (or null): the last link of each sub-path's list as this function
// left it, -1 where not known. A list only loses links with their records'
// groups (DropGroup keeps tails up to date), so a last link whose record
// still has its group is the list's last one still. linkOf (or null): per
// record, its link.
void LinkAtEnd(TENG_PathSet& ps, int32_t record, std::vector<int32_t>* tails = nullptr,
               std::vector<int32_t>* linkOf = nullptr)
{
    const int32_t subPath = Pair(ps, record).subPath;
    TENG_SubPath& sp = ps.SubPath(subPath);
    ps.pairLinks.Reserve(ps.pairLinks.count + 1);
    const int32_t at = ps.pairLinks.count;
    TENG_PairLink link{record, -1, -1, subPath};
    if (tails && tails->size() <= static_cast<std::size_t>(subPath))
        tails->resize(static_cast<std::size_t>(std::max(ps.subPathCount, subPath + 1)), -1);
    if (sp.pairCount > 0) {
        int32_t last = tails ? (*tails)[static_cast<std::size_t>(subPath)] : -1;
        if (last < 0 || Pair(ps, ps.pairLinks.At<TENG_PairLink>(last).sidePair).groupSize == 0) {
            last = sp.firstPairLink;
            while (ps.pairLinks.At<TENG_PairLink>(last).next >= 0) {
                last = ps.pairLinks.At<TENG_PairLink>(last).next;
                ++TENG_SidePairMergeWorkCounters().linkSteps;
            }
        }
        ps.pairLinks.At<TENG_PairLink>(last).next = at;
        link.prev = last;
    } else {
        sp.firstPairLink = at;
    }
    ps.pairLinks.Append<TENG_PairLink>(link);
    sp.pairCount += 1;
    if (tails)
        (*tails)[static_cast<std::size_t>(subPath)] = at;
    if (linkOf) {
        if (linkOf->size() <= static_cast<std::size_t>(record))
            linkOf->resize(static_cast<std::size_t>(record) + 1, -1);
        (*linkOf)[static_cast<std::size_t>(record)] = at;
    }
}

// Deactivates every member of record's group and unlinks it. With linkOf
// (per record, its link, or -1) a member's link is taken from it instead of
// being searched for along the list, and tails (as LinkAtEnd keeps them)
// follow a list whose last link goes.
void DropGroup(TENG_PathSet& ps, int32_t record, std::vector<int32_t>* linkOf, std::vector<int32_t>* tails)
{
    const int32_t first = GroupStart(ps, record);
    const int32_t size = Pair(ps, record).groupSize;
    for (int32_t m = first; m < first + size; ++m) {
        TENG_SidePair& r = Pair(ps, m);
        r.groupSize = 0;
        TENG_SubPath& sp = ps.SubPath(r.subPath);
        if (sp.pairCount > 1) {
            int32_t l = -1;
            if (linkOf && static_cast<std::size_t>(m) < linkOf->size()) {
                l = (*linkOf)[static_cast<std::size_t>(m)];
                if (l >= 0 && ps.pairLinks.At<TENG_PairLink>(l).sidePair != m)
                    l = -1;
            }
            if (l < 0) {
                for (l = sp.firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
                    ++TENG_SidePairMergeWorkCounters().linkSteps;
                    if (ps.pairLinks.At<TENG_PairLink>(l).sidePair == m)
                        break;
                }
            }
            if (l < 0)
                continue;
            TENG_PairLink& link = ps.pairLinks.At<TENG_PairLink>(l);
            if (link.prev >= 0)
                ps.pairLinks.At<TENG_PairLink>(link.prev).next = link.next;
            else
                sp.firstPairLink = link.next;
            if (link.next >= 0)
                ps.pairLinks.At<TENG_PairLink>(link.next).prev = link.prev;
            sp.pairCount -= 1;
            if (tails && static_cast<std::size_t>(r.subPath) < tails->size() &&
                (*tails)[static_cast<std::size_t>(r.subPath)] == l)
                (*tails)[static_cast<std::size_t>(r.subPath)] = link.prev;
            if (linkOf)
                (*linkOf)[static_cast<std::size_t>(m)] = -1;
        } else {
            sp.pairCount = 0;
        }
    }
}

}  // namespace

double TENG_SidePairFraction(const TENG_PathGeometry& g, const TENG_SidePair& r, int which)
{
    return FractionOf(g, r.subPath, PosOf(r, which));
}

int TENG_MapAcrossPair(const TENG_SidePair& a, const TENG_SidePair& b, const TENG_PathPosition& pos,
                       const TENG_PathGeometry& g, double pardlim, TENG_PathPosition& out)
{
    const TENG_SubPath& spA = g.SubPath(a.subPath);
    const TENG_SubPath& spB = g.SubPath(b.subPath);
    const double f = FractionOf(g, a.subPath, pos);
    const double dS = Up(f - TENG_SidePairFraction(g, a, 1)), dE = Up(TENG_SidePairFraction(g, a, 2) - f);
    TENG_Point q;
    TENG_PointAtPosition(q, spA, pos, g);
    const double qS = std::hypot(q.x - a.point1.x, q.y - a.point1.y), qE = std::hypot(q.x - a.point2.x, q.y - a.point2.y);
    const bool nearStart = dS < dE || (dS == dE && qS <= qE);
    const double L = nearStart ? TENG_DistanceAlong(spA, PosOf(a, 1), pos, g, pardlim)
                               : TENG_DistanceAlong(spA, pos, PosOf(a, 2), g, pardlim);
    const bool same = a.dir == b.dir;
    double walk = 0;
    TENG_PathPosition from;
    if (nearStart == same) {
        from = PosOf(b, 1);
        walk = L;
    } else {
        from = PosOf(b, 2);
        walk = -L;
    }
    if (!TENG_AdvancePosition(spB, from, walk, g, pardlim, out))
        return 0;
    // Strictly inside B's stretch, else just inside it.
    const double bs = TENG_SidePairFraction(g, b, 1), be = TENG_SidePairFraction(g, b, 2);
    const double fo = FractionOf(g, b.subPath, out);
    const double rel = Up(fo - bs), span = Up(be - bs);
    const bool onStart = rel <= 1e-14 || rel >= 1 - 1e-14;
    const bool onEnd = std::fabs(rel - span) <= 1e-14;
    if (rel > span || onStart || onEnd) {
        const double lengthB = TENG_DistanceAlong(spB, PosOf(b, 1), PosOf(b, 2), g, pardlim);
        double step = std::min(0.1 * lengthB, 0.0001 * pardlim);
        const bool forwards = onStart || (!same && !onEnd);
        if (!forwards)
            step = -step;
        if (!TENG_AdvancePosition(spB, forwards ? PosOf(b, 1) : PosOf(b, 2), step, g, pardlim, out))
            return 0;
    }
    return 1;
}

void TENG_DropSidePairGroup(TENG_PathSet& ps, int32_t record)
{
    DropGroup(ps, record, nullptr, nullptr);
}

TENG_SidePairMergeWork& TENG_SidePairMergeWorkCounters()
{
    thread_local TENG_SidePairMergeWork work;
    return work;
}

namespace {

// Appends a copy of the group of ref with each member's end (position 2 for
// members running like ref, else 1) cut to x, a position on ref's sub-path.
bool HeadCopy(TENG_PathSet& ps, int32_t ref, const TENG_PathPosition& x, double pardlim, std::vector<int32_t>& tails,
              std::vector<int32_t>& linkOf)
{
    const int32_t first = GroupStart(ps, ref), size = Pair(ps, ref).groupSize;
    ps.sidePairs.Reserve(ps.sidePairs.count + size);
    for (int32_t m = first; m < first + size; ++m) {
        TENG_SidePair copy = Pair(ps, m);
        TENG_PathPosition p = x;
        if (m != ref && !TENG_MapAcrossPair(Pair(ps, ref), copy, x, ps, pardlim, p))
            return false;
        SetPos(ps, copy, copy.dir == Pair(ps, ref).dir ? 2 : 1, p);
        const int32_t at = ps.sidePairs.count;
        ps.sidePairs.Append<TENG_SidePair>(copy);
        LinkAtEnd(ps, at, &tails, &linkOf);
    }
    return true;
}

// Moves the start (position 1 for members running like ref, else 2) of every
// member of ref's group to x.
bool MoveGroupStart(TENG_PathSet& ps, int32_t ref, const TENG_PathPosition& x, double pardlim)
{
    const int32_t first = GroupStart(ps, ref), size = Pair(ps, ref).groupSize;
    std::vector<TENG_PathPosition> mapped(static_cast<size_t>(size));
    for (int32_t m = first; m < first + size; ++m) {
        mapped[m - first] = x;
        if (m != ref && !TENG_MapAcrossPair(Pair(ps, ref), Pair(ps, m), x, ps, pardlim, mapped[m - first]))
            return false;
    }
    const int32_t refDir = Pair(ps, ref).dir;
    for (int32_t m = first; m < first + size; ++m)
        SetPos(ps, Pair(ps, m), Pair(ps, m).dir == refDir ? 1 : 2, mapped[m - first]);
    return true;
}

// Where the active records of one sub-path lie along its loop (fractions
// 0..1 of it): each record in the bucket of its start and in every bucket its
// stretch covers, one bucket more on either side. A record whose stretch
// covers more than kCoverBuckets buckets, has no length (such a stretch
// counts as overlapping every other) or has an end that is no plain fraction
// goes into wide, which every search reads; so do all the records of a
// sub-path with fewer than kIndexedRecords of them. An entry holds while its
// stamp is its record's and the record is active: a record that moves is
// entered again under a new stamp, and stale entries go when the index is
// made again.
constexpr int32_t kIndexedRecords = 64;
constexpr int32_t kCoverBuckets = 16;
constexpr int32_t kMostBuckets = 1 << 18;
// Shorter than this, a stretch may count as overlapping every other: the
// overlap test takes its two ends for one point once their differences from
// the other stretch's start round alike (a few units in the last place of 1).
constexpr double kLeastLength = 1e-13;

struct StretchEntry {
    int32_t record;
    uint32_t stamp;
};

struct StretchIndex {
    uint32_t call = 0;  // the merge it was made for; 0: not made
    int32_t buckets = 0;
    int64_t entries = 0, remakeAt = 0;
    std::vector<std::vector<StretchEntry>> starts, covers;
    std::vector<StretchEntry> wide;
};

// The indexes of one merge, kept from call to call (one set per thread), so
// that a warm call allocates little.
struct StretchSearch {
    uint32_t call = 0;
    int64_t entered = 0;  // entries made by this merge
    std::vector<StretchIndex> indexes;  // per sub-path
    std::vector<uint32_t> stamps;       // per record; 0: in no index
    std::vector<int32_t> found, records;
    std::vector<std::pair<int32_t, bool>> overlapping;
    std::vector<double> lengths;
};

bool PlainFraction(double f) { return f >= 0 && f <= 1; }

int32_t BucketOf(double f, int32_t buckets)
{
    const auto b = static_cast<int32_t>(f * buckets);
    return b >= buckets ? buckets - 1 : (b < 0 ? 0 : b);
}

// The buckets of a stretch from f1 to f2 (first, count), one more on either
// side; count 0 where it goes into wide.
std::pair<int32_t, int32_t> CoveredBuckets(double f1, double f2, int32_t buckets, int32_t most)
{
    if (buckets == 0 || !PlainFraction(f1) || !PlainFraction(f2))
        return {0, 0};
    const double length = Up(f2 - f1);
    if (!(length >= kLeastLength))
        return {0, 0};
    const double spanned = std::ceil(length * buckets);
    if (spanned + 3 > most || spanned + 3 >= buckets)
        return {0, 0};
    return {BucketOf(f1, buckets) - 1, static_cast<int32_t>(spanned) + 3};
}

void EnterRecord(StretchSearch& search, StretchIndex& index, int32_t record, double f1, double f2)
{
    if (search.stamps.size() <= static_cast<std::size_t>(record))
        search.stamps.resize(static_cast<std::size_t>(record) + 1, 0u);
    const uint32_t stamp = ++search.stamps[static_cast<std::size_t>(record)];
    const StretchEntry entry{record, stamp};
    search.entered += 1;
    const int32_t n = index.buckets;
    const auto [first, count] = CoveredBuckets(f1, f2, n, kCoverBuckets);
    if (count == 0) {
        index.wide.push_back(entry);
        index.entries += 1;
        return;
    }
    index.starts[static_cast<std::size_t>(BucketOf(f1, n))].push_back(entry);
    for (int32_t k = 0; k < count; ++k)
        index.covers[static_cast<std::size_t>((first + k + n) % n)].push_back(entry);
    index.entries += 1 + count;
}

bool Holds(const StretchSearch& search, const TENG_PathSet& ps, const StretchEntry& e)
{
    return search.stamps[static_cast<std::size_t>(e.record)] == e.stamp && Pair(ps, e.record).groupSize != 0;
}

// Makes the index of a sub-path again from records (its active ones).
void MakeIndex(StretchSearch& search, StretchIndex& index, const std::vector<int32_t>& records,
               const std::vector<double>& ends)
{
    const auto n = static_cast<int32_t>(records.size());
    int32_t buckets = 0;
    if (n >= kIndexedRecords) {
        // As many buckets as records, at most kMostBuckets, and so few that
        // the median stretch covers about two: stretches lying on one
        // another (a stroke that runs over itself) would otherwise each
        // cover too many buckets to be entered in them.
        std::vector<double>& lengths = search.lengths;
        lengths.clear();
        for (const int32_t r : records) {
            const double f1 = ends[2 * static_cast<std::size_t>(r)], f2 = ends[2 * static_cast<std::size_t>(r) + 1];
            if (PlainFraction(f1) && PlainFraction(f2) && Up(f2 - f1) >= kLeastLength)
                lengths.push_back(Up(f2 - f1));
        }
        double median = 0;
        if (!lengths.empty()) {
            const auto mid = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
            std::nth_element(lengths.begin(), mid, lengths.end());
            median = *mid;
        }
        buckets = kIndexedRecords;
        while (buckets < n && buckets < kMostBuckets && 2.0 * buckets * median <= 2.0)
            buckets *= 2;
    }
    index.buckets = buckets;
    if (index.starts.size() < static_cast<std::size_t>(buckets)) {
        index.starts.resize(static_cast<std::size_t>(buckets));
        index.covers.resize(static_cast<std::size_t>(buckets));
    }
    for (int32_t b = 0; b < buckets; ++b) {
        index.starts[static_cast<std::size_t>(b)].clear();
        index.covers[static_cast<std::size_t>(b)].clear();
    }
    index.wide.clear();
    index.entries = 0;
    for (const int32_t r : records)
        EnterRecord(search, index, r, ends[2 * static_cast<std::size_t>(r)], ends[2 * static_cast<std::size_t>(r) + 1]);
    index.remakeAt = 2 * index.entries + 4 * kIndexedRecords;
}

// The index of the sub-path as it stands: made from its list on the first
// search of the merge, made again once stale entries have piled up.
StretchIndex& IndexOf(StretchSearch& search, TENG_PathSet& ps, int32_t subPath, const std::vector<double>& ends)
{
    if (search.indexes.size() <= static_cast<std::size_t>(subPath))
        search.indexes.resize(static_cast<std::size_t>(std::max(ps.subPathCount, subPath + 1)));
    StretchIndex& index = search.indexes[static_cast<std::size_t>(subPath)];
    if (index.call == search.call && index.entries <= index.remakeAt)
        return index;
    search.records.clear();
    if (index.call != search.call) {
        const TENG_SubPath& sp = ps.SubPath(subPath);
        for (int32_t l = sp.firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
            const int32_t c = ps.pairLinks.At<TENG_PairLink>(l).sidePair;
            if (Pair(ps, c).groupSize != 0)
                search.records.push_back(c);
        }
        index.call = search.call;
    } else {
        const auto keep = [&](const std::vector<StretchEntry>& list) {
            for (const StretchEntry& e : list)
                if (Holds(search, ps, e))
                    search.records.push_back(e.record);
        };
        keep(index.wide);
        for (int32_t b = 0; b < index.buckets; ++b)
            keep(index.starts[static_cast<std::size_t>(b)]);
        std::sort(search.records.begin(), search.records.end());
    }
    MakeIndex(search, index, search.records, ends);
    return index;
}

// Every active record of the index that may overlap the stretch from i1 to
// i2, some more than once, in no order: those starting within it (one bucket
// more on either side), those covering its start, and the wide ones.
void Candidates(StretchSearch& search, const TENG_PathSet& ps, const StretchIndex& index, double i1, double i2)
{
    std::vector<int32_t>& found = search.found;
    found.clear();
    TENG_SidePairMergeWork& work = TENG_SidePairMergeWorkCounters();
    ++work.searches;
    const auto take = [&](const std::vector<StretchEntry>& list) {
        work.entries += static_cast<int64_t>(list.size());
        for (const StretchEntry& e : list)
            if (Holds(search, ps, e))
                found.push_back(e.record);
    };
    take(index.wide);
    const int32_t n = index.buckets;
    if (n > 0) {
        const bool plain = PlainFraction(i1) && PlainFraction(i2);
        const double spanned = plain ? std::ceil(Up(i2 - i1) * n) : n;
        if (!(spanned + 3 < n)) {
            for (int32_t b = 0; b < n; ++b)
                take(index.starts[static_cast<std::size_t>(b)]);
        } else {
            const int32_t first = BucketOf(i1, n);
            for (int32_t k = -1; k <= static_cast<int32_t>(spanned) + 1; ++k)
                take(index.starts[static_cast<std::size_t>((first + k + n) % n)]);
            take(index.covers[static_cast<std::size_t>(first)]);
        }
    }
}

}  // namespace

int TENG_MergeSidePairs(TENG_PathSet& ps, double D, double pardlim, int32_t& sidePairCount)
{
    const int64_t n = sidePairCount;
    int64_t limit = 100 * n;
    if (limit > 20000)
        limit = 10 * n;
    if (limit > 20000)
        limit = 5 * n;
    // The fractions of every record's two ends: the search for an
    // overlapping partner reads them for every record of the sub-path. A
    // merge moves the ends of the two groups it merges and appends records;
    // no other record moves.
    TENG_KeptList<double, struct MergeEndsTag> keptEnds;
    std::vector<double>& ends = keptEnds.Get();
    const auto takeEnds = [&](int32_t from, int32_t to) {
        ends.resize(2 * static_cast<std::size_t>(ps.sidePairs.count));
        for (int32_t r = from; r < to; ++r) {
            ends[2 * static_cast<std::size_t>(r)] = TENG_SidePairFraction(ps, Pair(ps, r), 1);
            ends[2 * static_cast<std::size_t>(r) + 1] = TENG_SidePairFraction(ps, Pair(ps, r), 2);
        }
    };
    bool stale = true, allStale = true;
    int32_t movedFirst[2] = {0, 0}, movedSize[2] = {0, 0}, appendedFrom = 0;
    TENG_KeptList<int32_t, struct MergeTailsTag> keptTails;
    std::vector<int32_t>& tails = keptTails.Get();
    tails.assign(static_cast<std::size_t>(ps.subPathCount), -1);
    const auto endsOf = [&](int32_t r, int which) { return ends[2 * static_cast<std::size_t>(r) + (which - 1)]; };
    // Per record its link, so that a dropped group leaves its lists without
    // a walk along them; the lists' last links as they stand.
    TENG_KeptList<int32_t, struct MergeLinksTag> keptLinks;
    std::vector<int32_t>& linkOf = keptLinks.Get();
    linkOf.assign(static_cast<std::size_t>(ps.sidePairs.count), -1);
    for (int32_t sub = 0; sub < ps.subPathCount; ++sub) {
        const TENG_SubPath& sp = ps.SubPath(sub);
        if (sp.pairCount <= 0)
            continue;
        for (int32_t l = sp.firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
            const int32_t r = ps.pairLinks.At<TENG_PairLink>(l).sidePair;
            if (r >= 0 && r < ps.sidePairs.count)
                linkOf[static_cast<std::size_t>(r)] = l;
            tails[static_cast<std::size_t>(sub)] = l;
        }
    }
    // Where each sub-path's records lie, for the partner search: made on a
    // sub-path's first search, and told of every record a merge appends or
    // moves.
    thread_local StretchSearch search;
    if (++search.call == 0) {
        for (StretchIndex& index : search.indexes)
            index.call = 0;
        search.call = 1;
    }
    search.stamps.assign(static_cast<std::size_t>(ps.sidePairs.count), 0u);
    // A merge of millions of records does not keep its indexes' storage
    // for the next one, however it ends.
    struct Release {
        StretchSearch& search;
        ~Release()
        {
            if (search.entered > (int64_t{1} << 20) || search.stamps.size() > (std::size_t{1} << 20))
                search = StretchSearch{search.call, 0, {}, {}, {}, {}, {}, {}};
        }
    } release{search};
    search.entered = 0;
    const auto enterAgain = [&](int32_t from, int32_t to) {
        for (int32_t r = from; r < to; ++r) {
            const TENG_SidePair& rec = Pair(ps, r);
            if (rec.groupSize == 0 || static_cast<std::size_t>(rec.subPath) >= search.indexes.size())
                continue;
            StretchIndex& index = search.indexes[static_cast<std::size_t>(rec.subPath)];
            if (index.call == search.call)
                EnterRecord(search, index, r, endsOf(r, 1), endsOf(r, 2));
        }
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t i = 0; i < ps.sidePairs.count; ++i) {
            // Many pairs make many merges: the cancel is asked for after
            // each, and every 1024 records.
            if ((i & 1023) == 0)
                TENG_PollCancel();
            if (Pair(ps, i).groupSize == 0 || ps.SubPath(Pair(ps, i).subPath).pairCount <= 1)
                continue;
            if (stale) {
                TENG_PollCancel();
                if (allStale) {
                    takeEnds(0, ps.sidePairs.count);
                } else {
                    takeEnds(appendedFrom, ps.sidePairs.count);
                    for (int g = 0; g < 2; ++g)
                        takeEnds(movedFirst[g], movedFirst[g] + movedSize[g]);
                    enterAgain(appendedFrom, ps.sidePairs.count);
                    for (int g = 0; g < 2; ++g)
                        enterAgain(movedFirst[g], movedFirst[g] + movedSize[g]);
                }
                stale = allStale = false;
            }
            const int32_t iFirst = GroupStart(ps, i);
            const int32_t iSize = Pair(ps, i).groupSize;
            int32_t j = -1;
            bool wraps = false;
            const int32_t subPath = Pair(ps, i).subPath;
            const double i1 = endsOf(i, 1), i2 = endsOf(i, 2);
            Candidates(search, ps, IndexOf(search, ps, subPath, ends), i1, i2);
            // The overlap first: it reads the fractions alone. Those that
            // overlap, in table order, are the list's in list order.
            std::vector<std::pair<int32_t, bool>>& overlapping = search.overlapping;
            overlapping.clear();
            for (const int32_t c : search.found) {
                bool w = false;
                if (OverlapsAt(i1, i2, endsOf(c, 1), endsOf(c, 2), &w) && !(c >= iFirst && c < iFirst + iSize))
                    overlapping.emplace_back(c, w);
            }
            std::sort(overlapping.begin(), overlapping.end());
            overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
            for (const auto& [c, w] : overlapping) {
                // Stretches that only touch within D are left alone.
                const TENG_SidePair& ri = Pair(ps, i);
                const TENG_SidePair& rj = Pair(ps, c);
                const double touch = w ? Length(ps, ri.subPath, PosOf(ri, 1), PosOf(rj, 2), pardlim)
                                       : Length(ps, ri.subPath, PosOf(rj, 1), PosOf(ri, 2), pardlim);
                if (touch < D)
                    continue;
                j = c;
                wraps = w;
                break;
            }
            if (j < 0)
                continue;
            const TENG_SidePair ri = Pair(ps, i), rj = Pair(ps, j);
            const int32_t s = ri.subPath;
            int startRel = 0, endRel = 0;
            if (wraps)
                startRel = Length(ps, s, PosOf(rj, 1), PosOf(ri, 1), pardlim) <= D ? 0 : 1;
            else
                startRel = Length(ps, s, PosOf(ri, 1), PosOf(rj, 1), pardlim) <= D ? 0 : 2;
            const double si = TENG_SidePairFraction(ps, ri, 1);
            const bool jEndsBeyond = Up(TENG_SidePairFraction(ps, rj, 2) - si) > Up(TENG_SidePairFraction(ps, ri, 2) - si);
            if (jEndsBeyond)
                endRel = Length(ps, s, PosOf(ri, 2), PosOf(rj, 2), pardlim) <= D ? 0 : 1;
            else
                endRel = Length(ps, s, PosOf(rj, 2), PosOf(ri, 2), pardlim) <= D ? 0 : 2;

            const int32_t jFirst = GroupStart(ps, j), jSize = rj.groupSize;
            const auto groupWithin = [&](int32_t aFirst, int32_t aSize, int32_t bFirst, int32_t bSize) {
                for (int32_t a = aFirst; a < aFirst + aSize; ++a) {
                    bool found = false;
                    for (int32_t b = bFirst; b < bFirst + bSize && !found; ++b)
                        found = Pair(ps, a).subPath == Pair(ps, b).subPath && Overlaps(ps, Pair(ps, b), Pair(ps, a));
                    if (!found)
                        return false;
                }
                return true;
            };
            changed = true;
            stale = true;
            movedFirst[0] = iFirst;
            movedSize[0] = iSize;
            movedFirst[1] = jFirst;
            movedSize[1] = jSize;
            appendedFrom = ps.sidePairs.count;
            if (startRel == 0 && endRel == 0) {
                if (groupWithin(jFirst, jSize, iFirst, iSize)) {
                    DropGroup(ps, j, &linkOf, &tails);
                    continue;
                }
                if (groupWithin(iFirst, iSize, jFirst, jSize)) {
                    DropGroup(ps, i, &linkOf, &tails);
                    continue;
                }
            }
            // Head.
            if (startRel == 1 && !HeadCopy(ps, j, PosOf(ri, 1), pardlim, tails, linkOf))
                return 0;
            if (startRel == 2 && !HeadCopy(ps, i, PosOf(rj, 1), pardlim, tails, linkOf))
                return 0;
            // Common part.
            const int32_t common = ps.sidePairs.count;
            std::vector<TENG_SidePair> members;
            const auto cutCopy = [&](int32_t m, int32_t ref, bool moveStart, const TENG_SidePair& startOwner,
                                     bool moveEnd, const TENG_SidePair& endOwner) {
                TENG_SidePair copy = Pair(ps, m);
                const int32_t refDir = Pair(ps, ref).dir;
                if (moveStart) {
                    TENG_PathPosition p = PosOf(startOwner, 1);
                    if (m != ref && !TENG_MapAcrossPair(Pair(ps, ref), copy, p, ps, pardlim, p))
                        return false;
                    SetPos(ps, copy, copy.dir == refDir ? 1 : 2, p);
                }
                if (moveEnd) {
                    TENG_PathPosition p = PosOf(endOwner, 2);
                    if (m != ref && !TENG_MapAcrossPair(Pair(ps, ref), Pair(ps, m), p, ps, pardlim, p))
                        return false;
                    SetPos(ps, copy, copy.dir == refDir ? 2 : 1, p);
                }
                members.push_back(copy);
                return true;
            };
            for (int32_t m = iFirst; m < iFirst + iSize; ++m)
                if (!cutCopy(m, i, startRel == 2, rj, endRel == 2, rj))
                    return 0;
            // A member's dir tells how it runs against its group's first
            // member. ri and rj are stretches of one sub-path and run alike,
            // so j's members turn round into i's terms where the two groups
            // count ri and rj differently.
            const int32_t jTurn = ri.dir == rj.dir ? 1 : -1;
            for (int32_t m = jFirst; m < jFirst + jSize; ++m) {
                bool shadowed = false;
                for (int32_t k = iFirst; k < iFirst + iSize && !shadowed; ++k)
                    shadowed = Pair(ps, k).subPath == Pair(ps, m).subPath && Overlaps(ps, Pair(ps, k), Pair(ps, m));
                if (shadowed)
                    continue;
                if (!cutCopy(m, j, startRel == 1, ri, endRel == 1, ri))
                    return 0;
                members.back().dir *= jTurn;
            }
            ps.sidePairs.Reserve(ps.sidePairs.count + static_cast<int32_t>(members.size()));
            for (size_t k = 0; k < members.size(); ++k) {
                members[k].groupSize = static_cast<int32_t>(members.size());
                members[k].groupIndex = static_cast<int32_t>(k) + 1;
                ps.sidePairs.Append<TENG_SidePair>(members[k]);
                LinkAtEnd(ps, common + static_cast<int32_t>(k), &tails, &linkOf);
            }
            // Tail.
            if (endRel == 0) {
                DropGroup(ps, i, &linkOf, &tails);
                DropGroup(ps, j, &linkOf, &tails);
            } else if (endRel == 1) {
                if (!MoveGroupStart(ps, j, PosOf(ri, 2), pardlim))
                    return 0;
                DropGroup(ps, i, &linkOf, &tails);
            } else {
                if (!MoveGroupStart(ps, i, PosOf(rj, 2), pardlim))
                    return 0;
                DropGroup(ps, j, &linkOf, &tails);
            }
            if (ps.sidePairs.count > limit)
                return 0;
        }
    }
    int32_t groups = 0;
    for (int32_t r = 0; r < ps.sidePairs.count; ++r)
        if (Pair(ps, r).groupSize != 0 && Pair(ps, r).groupIndex == 1)
            ++groups;
    sidePairCount = groups;
    return 1;
}

void TENG_CollectPairStretches(const TENG_PathSet& ps, TENG_PairStretches& out)
{
    out.firstOf.assign(static_cast<std::size_t>(ps.subPaths.count) + 1, 0);
    out.stretches.clear();
    for (int32_t i = 0; i < ps.subPaths.count; ++i) {
        out.firstOf[static_cast<std::size_t>(i)] = static_cast<int32_t>(out.stretches.size());
        const TENG_SubPath& sp = ps.SubPath(i);
        if (sp.pairCount <= 0)
            continue;
        for (int32_t l = sp.firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
            const int32_t r = ps.pairLinks.At<TENG_PairLink>(l).sidePair;
            const TENG_SidePair& rec = Pair(ps, r);
            if (rec.groupSize == 0)
                continue;
            out.stretches.push_back({r, TENG_SidePairFraction(ps, rec, 1), TENG_SidePairFraction(ps, rec, 2)});
        }
    }
    out.firstOf.back() = static_cast<int32_t>(out.stretches.size());
}

int TENG_CrossingOnSidePair(const TENG_PathSet& ps, double pardlim, const TENG_Crossing& crossing, double c,
                            int& flags, int32_t& first, int32_t& second, const TENG_PairStretches* stretches)
{
    flags = 0;
    first = second = -1;
    for (int side = 0; side < 2; ++side) {
        const TENG_SubPath& sp = ps.SubPath(crossing.spath[side]);
        if (sp.pairCount <= 0)
            continue;
        // No active pair on this sub-path: nothing to find, and no walk to make.
        if (stretches && stretches->firstOf[static_cast<std::size_t>(crossing.spath[side])] ==
                             stretches->firstOf[static_cast<std::size_t>(crossing.spath[side]) + 1])
            continue;
        const TENG_PathPosition at{crossing.seg[side], crossing.bpart[side], crossing.l[side]};
        double fMinus = FractionOf(ps, crossing.spath[side], at), fPlus = fMinus;
        if (c > 1e-10) {
            TENG_PathPosition p;
            double d = -c;
            if (TENG_AdvancePosition(sp, at, d, ps, pardlim, p))
                fMinus = FractionOf(ps, crossing.spath[side], p);
            d = c;
            if (TENG_AdvancePosition(sp, at, d, ps, pardlim, p))
                fPlus = FractionOf(ps, crossing.spath[side], p);
        }
        const auto holds = [&](double s, double e) {
            return s < e ? (s <= fMinus && fPlus <= e && fMinus <= fPlus) : (fPlus <= e || s <= fMinus);
        };
        int32_t found = -1;
        if (stretches) {
            const auto i = static_cast<std::size_t>(crossing.spath[side]);
            for (int32_t k = stretches->firstOf[i]; k < stretches->firstOf[i + 1]; ++k) {
                const TENG_PairStretches::Stretch& st = stretches->stretches[static_cast<std::size_t>(k)];
                if (holds(st.start, st.end)) {
                    found = st.record;
                    break;
                }
            }
        } else {
            for (int32_t l = sp.firstPairLink; l >= 0; l = ps.pairLinks.At<TENG_PairLink>(l).next) {
                const int32_t r = ps.pairLinks.At<TENG_PairLink>(l).sidePair;
                const TENG_SidePair& rec = Pair(ps, r);
                if (rec.groupSize == 0)
                    continue;
                if (holds(TENG_SidePairFraction(ps, rec, 1), TENG_SidePairFraction(ps, rec, 2))) {
                    found = r;
                    break;
                }
            }
        }
        if (found < 0)
            continue;
        flags |= side == 0 ? 2 : 1;
        if (flags < 3)
            first = found;
        else
            second = found;
    }
    return flags != 0 ? 1 : 0;
}

int TENG_UntangleSidePairs(const int32_t* records, int32_t count, TENG_PathSet& ps, const TENG_SubPath& sp,
                           double pardlim, double step)
{
    // The end fractions of records[a], each taken once a call: nothing moves
    // until the call returns. A stamp per call tells the ones taken.
    thread_local std::vector<double> fractions;
    thread_local std::vector<uint32_t> stamps;
    thread_local uint32_t call = 0;
    if (++call == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        call = 1;
    }
    if (stamps.size() < static_cast<std::size_t>(count)) {
        stamps.resize(static_cast<std::size_t>(count), 0u);
        fractions.resize(2 * static_cast<std::size_t>(count));
    }
    const auto ends = [&](int32_t a) {
        const std::size_t at = static_cast<std::size_t>(a);
        if (stamps[at] != call) {
            const TENG_SidePair& r = Pair(ps, records[a]);
            fractions[2 * at] = TENG_SidePairFraction(ps, r, 1);
            fractions[2 * at + 1] = TENG_SidePairFraction(ps, r, 2);
            stamps[at] = call;
        }
        return std::pair<double, double>{fractions[2 * at], fractions[2 * at + 1]};
    };
    for (int32_t a = 0; a < count; ++a) {
        const int32_t n = records[a];
        const auto [n1, n2] = ends(a);
        const double ns = n1;
        const double L = Up(n2 - ns);
        for (int32_t k = 1; k < count; ++k) {
            const int32_t at = (a + k) % count;
            const int32_t i = records[at];
            const auto [i1, i2] = ends(at);
            const double is = Up(i1 - ns);
            const double ie = Up(i2 - ns);
            if (is > L)
                break;
            if (!(ie <= L && is <= ie))
                continue;
            TENG_SidePair& rn = Pair(ps, n);
            TENG_SidePair& ri = Pair(ps, i);
            const double O = TENG_DistanceAlong(sp, PosOf(rn, 1), PosOf(ri, 2), ps, pardlim);
            const double R = TENG_DistanceAlong(sp, PosOf(ri, 1), PosOf(rn, 2), ps, pardlim);
            const double V = std::min(O, R);
            TENG_PathPosition p;
            if (V >= 1e-20) {
                if (std::fabs(R - O) < 0.01 * V) {
                    const double X = TENG_DistanceAlong(sp, PosOf(rn, 1), PosOf(rn, 2), ps, pardlim);
                    if (std::fabs(X - O) < 0.01 * V) {
                        double d = X / 2;
                        if (TENG_AdvancePosition(sp, PosOf(ri, 1), d, ps, pardlim, p))
                            SetPos(ps, ri, 1, p);
                        d = -X / 2;
                        if (TENG_AdvancePosition(sp, PosOf(rn, 2), d, ps, pardlim, p))
                            SetPos(ps, rn, 2, p);
                        return 1;
                    }
                }
                if (O > R) {
                    rn.seg2 = ri.seg1;
                    rn.pos2 = ri.pos1;
                    rn.t2 = ri.t1;
                    rn.point2 = ri.point1;
                } else {
                    rn.seg1 = ri.seg2;
                    rn.pos1 = ri.pos2;
                    rn.t1 = ri.t2;
                    rn.point1 = ri.point2;
                }
                return 1;
            }
            double d = O > R ? step : -step;
            if (TENG_AdvancePosition(sp, O > R ? PosOf(ri, 2) : PosOf(ri, 1), d, ps, pardlim, p))
                SetPos(ps, ri, O > R ? 2 : 1, p);
            return 1;
        }
    }
    return 0;
}
