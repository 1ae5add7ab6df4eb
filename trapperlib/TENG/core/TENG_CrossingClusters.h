#pragma once
// TENG_CrossingClusters: groups of crossing points of the map that lie at one
// spot, so that all of them can be walked. Each group is a chain of links in
// one link table; a crossing point carries its group in its cluster field.
// Merging keeps the larger group and moves the last group into the freed
// slot, so group indices stay dense.
//
// The journal undoes a trial insertion: while it is on, every group, link and
// crossing-point record is saved with TENG_GVec::SaveForUndo before it
// changes, and Rollback undoes the three tables.

#include <cstdint>

#include "TENG/core/TENG_GVec.h"

struct TENG_CrossingClusterGroup {
    int32_t firstLink, lastLink, count, reserved;
};
struct TENG_CrossingClusterLink {
    int32_t crossing, next;  // next link, -1 at the end
};

class TENG_CrossingClusters
{
public:
    TENG_GVec groups;  // TENG_CrossingClusterGroup
    TENG_GVec links;   // TENG_CrossingClusterLink
    int32_t cursor = -1;
    int32_t journal = 0;
    TENG_GVec* journalTable = nullptr;

    TENG_CrossingClusters();
    TENG_CrossingClusters(const TENG_CrossingClusters&) = delete;
    TENG_CrossingClusters& operator=(const TENG_CrossingClusters&) = delete;

    void Clear();
    // Puts crossings i and j (records of `table`) into one group.
    void Join(int32_t i, int32_t j, TENG_GVec& table);
    void Add(int32_t group, int32_t i, TENG_GVec& table);
    void Merge(int32_t g, int32_t h, TENG_GVec& table);
    int32_t MemberCount(int32_t group) const;
    // The first member of the group, starting a walk; -1 out of range.
    int32_t First(int32_t group);
    // The next member; -1 at the end, -2 without a walk.
    int32_t Next();
    void BeginJournal(TENG_GVec& table);
    void Rollback();

private:
    void Save(TENG_GVec& v, int32_t i)
    {
        if (journal)
            v.SaveForUndo(i);
    }
    int32_t& ClusterOf(TENG_GVec& table, int32_t i);
    void SetCluster(TENG_GVec& table, int32_t i, int32_t group);
};
