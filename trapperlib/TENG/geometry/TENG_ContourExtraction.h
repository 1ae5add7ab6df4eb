#pragma once
// Contour extraction: the result of a boolean operation read off an analysed
// arrangement. Every arc is judged on both sides by the caller's rule codes
// (TENG_kRuleNonZero .. TENG_kRuleOutsideEvenOdd, one per group; with two
// groups a side is inside when both groups' tests hold, so that the result is
// the intersection of the two possibly complemented regions). The boundary
// arcs are then walked from node to node and each closed boundary becomes a
// new sub-path of the destination with the result's inside on its right:
// outer boundaries clockwise, holes counter-clockwise (y up).

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"

// The walk state of one extraction (per node: visited flag, back link and
// leaving arc).
struct TENG_ContourWalk {
    TENG_PathSet* src = nullptr;
    TENG_PathSet* dst = nullptr;
    int32_t rule1 = 1, rule2 = 1;
    double pardlim = 0.03;
    double zero = 0.0;
    std::vector<char> visited;
    std::vector<int32_t> back;
    std::vector<int32_t> leaving;
};

// 1 on success (the new contours numbered and counted into subPathCount);
// 0 when a walk got stuck (the caller repairs the analysis and retries).
int TENG_ExtractContours(TENG_PathSet& src, int32_t rule1, int32_t rule2, TENG_PathSet& dst, int32_t closedOnly);
// Walks boundary arcs from a start node; contours counts the contours
// written. 0 when the walk is stuck.
int TENG_TraceContours(TENG_ContourWalk& walk, int32_t startNode, int32_t startArc, int rightInside, int leftInside,
                       int32_t& contours, int32_t closedOnly);
// Writes the loop of leaving arcs that closes at node s as a new sub-path
// record of the destination; 1 when a contour was kept.
int xptonewsub(TENG_ContourWalk& walk, int32_t s, int32_t openStretch, int rightInside, int32_t closedOnly);
// Appends the stretch of a sub-path from position 1 forward to position 2
// (direction > 0) or backward from 2 to 1, and counts its segments into
// record.segCount.
void TENG_AppendArcStretch(const TENG_PathGeometry& src, int32_t subPath, const TENG_PathPosition& p1,
                           const TENG_PathPosition& p2, int direction, TENG_PathGeometry& dst, TENG_SubPath& record);
// 1 when a side with winding w is inside under the two rule codes.
int TENG_SideInside(int32_t w, int32_t rule1, int32_t rule2, bool twoGroups);
