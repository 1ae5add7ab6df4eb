#pragma once
// Traps along the page edge. The engine's map reaches a point beyond the
// page on every side, so a region there borders the regions inside along
// the page edge, and nothing on the page shows that boundary: a frame
// stroked on the page box, hidden inside a panel by a border clipped to the
// panel, shows only beyond the page there, and a trap of the frame into the
// border would draw the hidden frame over it. A run wholly on the edge gets
// no trap (the candidate table leaves it out); a run that comes onto the
// edge and leaves it again keeps its trap but along the edge.

#include <cstdint>

class TENG_EngineContext;
struct TENG_SubPath;
class TENG_PathSet;

// Which page edge segment seg of the spath lies on or beyond (its end
// points, or a curve's control points, all on the outer side of that edge
// within a hundredth of a point): 0 left, 1 right, 2 bottom, 3 top, -1 none.
int TENG_SegmentPageEdge(const TENG_EngineContext& context, const TENG_SubPath& sp, int32_t seg);

// Cuts away from trap (the shape of the run of arcs firstPart .. endPart of
// spath subPath) what lies on the page within reach of the run's stretches
// on or beyond the page edge, all but reach at the ends where the run turns
// into the page; what lies beyond the page is left as it is.
// work and out are scratch sets. False when nothing of the trap is left;
// a trap whose run has no stretch on the edge, or that the cut cannot be
// computed for, is left as it was.
bool TENG_CutTrapAlongPageEdge(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                               double reach, TENG_PathSet& trap, TENG_PathSet& work, TENG_PathSet& out);
