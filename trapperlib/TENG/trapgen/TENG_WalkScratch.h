#pragma once
// TENG_WalkScratch: the working storage of the planar-map walks, kept in the
// engine context (its walkScratch) so that a walk allocates nothing once
// warm: the node fan and the private copy a relaxed step resolves on, the
// boundary chain, the region object lists handed out alternately and the
// list of the marked-object test, and the outlines traced near bands. Sized
// by the page's separation count where a list holds a region's objects.

#include <cstdint>
#include <utility>
#include <vector>

#include "TENG/core/TENG_ContextScratch.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_IdSet.h"
#include "TENG/trapgen/TENG_BoundaryChains.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_OutlineMemo.h"

class TENG_EngineContext;

class TENG_WalkScratch : public TENG_ContextScratch
{
public:
    // The scratch of the context, created on first use and fitted to its
    // separation count.
    static TENG_WalkScratch& Of(TENG_EngineContext& context);

    void Reset() override;
    void Fit(int32_t separations)
    {
        if (separations != m_Fitted)
            Refit(separations);
    }

    // The longest line the outline writer added to bridge a gap between two
    // pieces of an outline (set back to 0 by whoever reads it).
    double longestBridge = 0.0;
    std::vector<TENG_FanEntry> fan;         // the current collection
    std::vector<int32_t> fanNodes;          // the nodes of the current collection
    // Per crossing record: the stamp of the last collection that listed it.
    std::vector<uint32_t> fanNodeMarks;
    uint32_t fanNodeStamp = 0;
    std::vector<TENG_FanEntry> resolveFan;  // a relaxed step's private copy
    std::vector<TENG_ChainRecord> chain;    // the boundary chain being built
    std::vector<int32_t> markObjects;       // the marked-object test: n + 10
    std::vector<int32_t> regionLists[2];    // painting-order lists: 2 n each
    int32_t nextList = 0;
    // A trace near a band: the net's answer and the segments and spaths met.
    TENG_IdSet netSeen;
    TENG_GVec netSegments;  // int32
    std::vector<int32_t> touched;
    std::vector<int32_t> touchedSpaths;
    // The outlines those traces walked in this trap-building pass.
    TENG_OutlineMemo outlines;
    // Sorting a painting-order list.
    std::vector<std::pair<int32_t, int32_t>> rankPairs;
    std::vector<int32_t> rankSorted;

    TENG_WalkScratch();

private:
    void Refit(int32_t separations);

    int32_t m_Fitted = -1;
};
