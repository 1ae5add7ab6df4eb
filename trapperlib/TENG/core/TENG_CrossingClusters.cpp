#include "TENG/core/TENG_CrossingClusters.h"

#include <initializer_list>

#include "TENG/core/TENG_CrossingPoint.h"

TENG_CrossingClusters::TENG_CrossingClusters()
{
    groups.Init(static_cast<int32_t>(sizeof(TENG_CrossingClusterGroup)), 2000, 1, 0);
    links.Init(static_cast<int32_t>(sizeof(TENG_CrossingClusterLink)), 5000, 1, 0);
}

void TENG_CrossingClusters::Clear()
{
    for (TENG_GVec* v : {&groups, &links}) {
        v->count = 0;
        if (v->allocated != v->initialStep)
            v->ResetStorage();
    }
    cursor = -1;
}

int32_t& TENG_CrossingClusters::ClusterOf(TENG_GVec& table, int32_t i)
{
    return table.At<TENG_CrossingPoint>(i).cluster;
}

void TENG_CrossingClusters::SetCluster(TENG_GVec& table, int32_t i, int32_t group)
{
    Save(table, i);
    ClusterOf(table, i) = group;
}

void TENG_CrossingClusters::Join(int32_t i, int32_t j, TENG_GVec& table)
{
    const int32_t gi = ClusterOf(table, i);
    const int32_t gj = ClusterOf(table, j);
    if (gi < 0 && gj < 0) {
        // Room first, so that a failed growth changes nothing.
        groups.Reserve(groups.count + 1);
        links.Reserve(links.count + 2);
        const int32_t g = groups.count;
        const int32_t l = links.count;
        groups.Append<TENG_CrossingClusterGroup>(TENG_CrossingClusterGroup{l, l + 1, 2, 0});
        links.Append<TENG_CrossingClusterLink>(TENG_CrossingClusterLink{i, l + 1});
        links.Append<TENG_CrossingClusterLink>(TENG_CrossingClusterLink{j, -1});
        SetCluster(table, i, g);
        SetCluster(table, j, g);
    } else if (gi < 0) {
        Add(gj, i, table);
    } else if (gj < 0) {
        Add(gi, j, table);
    } else if (gi != gj) {
        Merge(gi, gj, table);
    }
}

void TENG_CrossingClusters::Add(int32_t group, int32_t i, TENG_GVec& table)
{
    links.Reserve(links.count + 1);
    TENG_CrossingClusterGroup& g = groups.At<TENG_CrossingClusterGroup>(group);
    Save(groups, group);
    Save(links, g.lastLink);
    const int32_t l = links.count;
    links.Append<TENG_CrossingClusterLink>(TENG_CrossingClusterLink{i, -1});
    links.At<TENG_CrossingClusterLink>(g.lastLink).next = l;
    g.lastLink = l;
    ++g.count;
    SetCluster(table, i, group);
}

void TENG_CrossingClusters::Merge(int32_t g, int32_t h, TENG_GVec& table)
{
    int32_t s = g, t = h;
    if (groups.At<TENG_CrossingClusterGroup>(h).count > groups.At<TENG_CrossingClusterGroup>(g).count) {
        s = h;
        t = g;
    }
    Save(groups, s);
    TENG_CrossingClusterGroup& sg = groups.At<TENG_CrossingClusterGroup>(s);
    const TENG_CrossingClusterGroup tg = groups.At<TENG_CrossingClusterGroup>(t);
    Save(links, sg.lastLink);
    links.At<TENG_CrossingClusterLink>(sg.lastLink).next = tg.firstLink;
    sg.lastLink = tg.lastLink;
    sg.count += tg.count;
    for (int32_t l = tg.firstLink; l >= 0; l = links.At<TENG_CrossingClusterLink>(l).next)
        SetCluster(table, links.At<TENG_CrossingClusterLink>(l).crossing, s);

    const int32_t last = groups.count - 1;
    if (t != last) {
        Save(groups, t);
        const TENG_CrossingClusterGroup moved = groups.At<TENG_CrossingClusterGroup>(last);
        groups.At<TENG_CrossingClusterGroup>(t) = moved;
        for (int32_t l = moved.firstLink; l >= 0; l = links.At<TENG_CrossingClusterLink>(l).next)
            SetCluster(table, links.At<TENG_CrossingClusterLink>(l).crossing, t);
    }
    Save(groups, last);  // a later append must not overwrite it unsaved
    --groups.count;
}

int32_t TENG_CrossingClusters::MemberCount(int32_t group) const
{
    if (group < 0 || group >= groups.count)
        return -1;
    return groups.At<TENG_CrossingClusterGroup>(group).count;
}

int32_t TENG_CrossingClusters::First(int32_t group)
{
    if (group < 0 || group >= groups.count) {
        cursor = -1;
        return -1;
    }
    cursor = groups.At<TENG_CrossingClusterGroup>(group).firstLink;
    return links.At<TENG_CrossingClusterLink>(cursor).crossing;
}

int32_t TENG_CrossingClusters::Next()
{
    if (cursor < 0)
        return -2;
    cursor = links.At<TENG_CrossingClusterLink>(cursor).next;
    if (cursor < 0)
        return -1;
    return links.At<TENG_CrossingClusterLink>(cursor).crossing;
}

void TENG_CrossingClusters::BeginJournal(TENG_GVec& table)
{
    journalTable = &table;
    table.BeginUndo(100);
    groups.BeginUndo(100);
    links.BeginUndo(100);
    journal = 1;
}

void TENG_CrossingClusters::Rollback()
{
    if (!journal)
        return;
    if (journalTable)
        journalTable->Undo();
    groups.Undo();
    links.Undo();
    journal = 0;
}
