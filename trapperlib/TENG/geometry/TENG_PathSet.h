#pragma once
// TENG_PathSet: the container of every outline in the trap engine. Its first
// part is the shared TENG_PathGeometry (tolerances, sub-paths, segments, lines,
// curves, crossings, crossing ends); it adds the tables that the planar
// analysis fills (arcs, node arcs, nodes, ray hits, side pairs, pair links),
// the group split and the borrowed time budget. It owns the storage of its
// twelve tables and nothing else.
//
// Sub-paths 0 .. groupSplit - 1 form group 1 (for instance a clip), the rest
// group 2. Clear keeps grown storage so that a set reused object after object
// stops allocating; Reset gives the memory back.
//
// The operations named TENG_PathSet::X take the geometry as their first
// argument, so that they work on a path set and on the engine context alike.
// A table that cannot grow throws GLIB_BadAllocException; the operations
// reserve first, so counts stay as they were.

#include <cstdint>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathGeometry.h"

struct TENG_BailOutState;

// Initial steps (records per growth) of the twelve tables, in this order.
struct TENG_PathSetSteps {
    int32_t subPaths, segments, lines, curves, arcs, nodeArcs, nodes, rayHits, crossings, crossingEnds, sidePairs,
        pairLinks;
};

class TENG_PathSet : public TENG_PathGeometry
{
public:
    // A box that trap generation copies in from the engine context.
    TENG_Box extent;
    int32_t groupSplit = 0;
    TENG_GVec arcs;       // TENG_Arc
    TENG_GVec nodeArcs;   // TENG_NodeArc
    TENG_GVec nodes;      // TENG_Node
    TENG_GVec rayHits;    // TENG_BandCrossing
    TENG_GVec sidePairs;  // TENG_SidePair
    TENG_GVec pairLinks;  // TENG_PairLink
    // The caller's time budget, polled by the analysis; borrowed, may be null.
    TENG_BailOutState* budget = nullptr;
    // 1 when the last analysis ran with reduced overlap factors or its global retry.
    int32_t reducedOverlaps = 0;

    // Every table empty and without storage. pardlim, zeroTolerance and budget
    // are for Init and the creator to set.
    TENG_PathSet() = default;
    explicit TENG_PathSet(const TENG_PathSetSteps& steps);
    ~TENG_PathSet() = default;

    // subPathCount and groupSplit 0, every table set up again with its step
    // (doubling, no limit), the dummy line and curve in place, budget null.
    void Init(const TENG_PathSetSteps& steps);
    // Every table emptied and shrunk back to one initial step where it grew.
    void Reset();
    // The same counts and fields as Reset; the storage stays.
    void Clear();
    // Empties and shrinks the eight analysis tables only.
    void ResetAnalysis();

    // Appends count sub-paths of src from first on (negative: to the end; cut
    // at the end) to dst, copying their lines and curves. Returns the number
    // appended; 0 or less leaves dst unchanged.
    static int32_t AppendSubPaths(TENG_PathGeometry& dst, const TENG_PathGeometry& src, int32_t first, int32_t count);
    // The box of sub-paths first .. last (last < 0 or past the end: the last
    // sub-path; last below first: that last sub-path alone). quick: control
    // boxes of curves, else their exact extent. No sub-paths: the empty box.
    static void GetBounds(const TENG_PathGeometry& g, int32_t first, int32_t last, TENG_Box& box, int32_t quick);
    // The last registered sub-path when it is still empty, else a new one
    // (subPathCount + 1) with segCount 0 and firstSeg at the end of segments.
    static TENG_SubPath* BeginSubPath(TENG_PathGeometry& g);
    // Appends a copy of sub-path index of src (reversed when asked) as a new
    // sub-path record of dst. subPathCount of dst is left for the caller.
    static void CopySubPath(const TENG_PathGeometry& src, int32_t index, int32_t reverse, TENG_PathGeometry& dst);
};

// The box of one sub-path (see TENG_PathSet::GetBounds for quick).
void TENG_SubPathBounds(const TENG_SubPath& subPath, const TENG_PathGeometry& g, TENG_Box& box, int32_t quick);
