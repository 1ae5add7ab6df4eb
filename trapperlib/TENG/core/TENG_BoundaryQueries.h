#pragma once
// Boundary queries of the trap editor by rectangle and by point: the
// boundaries that run through a dragged rectangle, and the boundary nearest
// to a click. Both report TPDF_BoundaryIDs in a trapped list (IDs in the
// trap-ID set) and an untrapped list; without an untrapped list only trapped
// boundaries are looked at. A boundary between two regions that show the
// same colours is never reported.
//
// A large rectangle scans the object boxes, a small one (at most nine grid
// cells' area) the grid's cells. The nearest-boundary query first searches
// the border of the region under the point and only then the area around it.
// Not reentrant: the queries keep process-wide scratch.

#include <cstdint>
#include <vector>

class TENG_EngineContext;
class TENG_PathSet;
class TPDF_BoundaryID;
struct TENG_ArcRecord;

bool TENG_BoundariesInRect(TENG_EngineContext& context, const double rect[4], std::vector<TPDF_BoundaryID>& trapped,
                           std::vector<TPDF_BoundaryID>* untrapped);
bool TENG_BoundaryNearestTo(TENG_EngineContext& context, double x, double y, const double rect[4], double distance,
                            std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped);

// The boundary ID of an arc: right region as side 1, left as side 2.
void TENG_BoundaryIdOfArc(TENG_EngineContext& context, const TENG_ArcRecord& arc, TPDF_BoundaryID& out);
// The spaths under an engine box (xmin, xmax, ymin, ymax), each once.
void TENG_SpathsInRect(TENG_EngineContext& context, const double box[4], std::vector<int32_t>& spaths);
// Region content without generated IDs: 0 only 0, objects by group
// representative, rows entry by entry.
bool TENG_SameRegionContent(const TENG_EngineContext& context, int32_t a, int32_t b);
// Appends the engine box (xmin, xmax, ymin, ymax) as one closed sub-path of
// four lines, (xmin, ymin) up to (xmin, ymax), across, down and back, and
// counts it as one more sub-path in use.
void TENG_AppendRectangle(const double box[4], TENG_PathSet& ps);
