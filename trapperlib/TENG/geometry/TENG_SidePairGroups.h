#pragma once
// Side-pair groups: the raw side pairs of extract_pairs turned into groups
// that do not overlap along any sub-path. A group is a run of consecutive
// TENG_SidePair records (group size, 1-based index; size 0: inactive), one per
// sub-path running along one common stretch. Where two groups overlap along a
// sub-path they are cut at each other's ends into a head, a common part (one
// group holding the members of both) and a tail; a group lying within another
// is dropped. Positions move between members with TENG_MapAcrossPair.
//
// Links (pairLinks, pairCount, firstPairLink) are kept up to date as records
// are added and dropped. The merge is bounded: sidePairs may grow to 100, 10
// or 5 records per side pair passed in (the smallest that stays at most
// 20,000, else 5); past it the merge fails.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"

// 1 with the active group count written back into sidePairCount; 0 when the
// table outgrew its limit or a walk failed.
//
// Records are taken in table order, records appended by a merge after the
// others, pass after pass until one merges nothing; each merges with the
// first record of its sub-path's list (active records in table order) whose
// stretch overlaps its own. That partner is looked up in an index of the
// sub-path's stretches by where they lie along its loop, and a dropped
// record leaves its list through its own link, so that neither costs the
// length of the list.
int TENG_MergeSidePairs(TENG_PathSet& ps, double mergeDistance, double pardlim, int32_t& sidePairCount);
// The work of the merges since the counters were last cleared: a test reads
// it to see that a partner search reads the stretches near its record, not
// every record of the sub-path, and that links are not walked to be found.
struct TENG_SidePairMergeWork {
    int64_t searches = 0;   // partner searches
    int64_t entries = 0;    // index entries read by them
    int64_t linkSteps = 0;  // links walked to find a record's link or a list's end
};
TENG_SidePairMergeWork& TENG_SidePairMergeWorkCounters();
// The active side pairs of every sub-path in link order, each with the loop
// fractions of its two ends: what TENG_CrossingOnSidePair reads, gathered
// once for a pass over many crossings in which the pairs stay as they are.
struct TENG_PairStretches {
    struct Stretch {
        int32_t record;
        double start, end;
    };
    std::vector<int32_t> firstOf;  // per sub-path, its first stretch; one more at the end
    std::vector<Stretch> stretches;
};
void TENG_CollectPairStretches(const TENG_PathSet& ps, TENG_PairStretches& out);
// 1 when either side of the crossing lies on a side pair (within c around
// it); flags: bit 2 side 1, bit 1 side 2; the records found in first/second.
// With stretches (collected from ps as it stands), the same answer from them.
int TENG_CrossingOnSidePair(const TENG_PathSet& ps, double pardlim, const TENG_Crossing& crossing, double c,
                            int& flags, int32_t& first, int32_t& second,
                            const TENG_PairStretches* stretches = nullptr);
// One nested pair of the sub-path's records (indices, sorted by start)
// untangled: 1 (call again); 0 when none is left.
int TENG_UntangleSidePairs(const int32_t* records, int32_t count, TENG_PathSet& ps, const TENG_SubPath& sp,
                           double pardlim, double step);
// The position on B's sub-path that corresponds to pos on A's, B being
// another member of A's group; 0 when a walk failed.
int TENG_MapAcrossPair(const TENG_SidePair& a, const TENG_SidePair& b, const TENG_PathPosition& pos,
                       const TENG_PathGeometry& g, double pardlim, TENG_PathPosition& out);
// Deactivates every member of record's group and unlinks it.
void TENG_DropSidePairGroup(TENG_PathSet& ps, int32_t record);
// Loop fraction of a side-pair record's position 1 or 2 on its sub-path.
double TENG_SidePairFraction(const TENG_PathGeometry& g, const TENG_SidePair& r, int which);
