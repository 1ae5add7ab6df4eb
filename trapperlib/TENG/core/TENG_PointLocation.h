#pragma once
// Point location: what lies at a point of the page. A ray is cast from the
// point along one axis; the nearest crossing on each side decides, and its
// arc's right or left region is the region at the point (mode 1), the same
// before substitutions (mode 2), or, for an inside test, whether the point
// lies inside the spaths tested (mode 0). Spaths keep their inside on the
// right of their direction.
//
// Crossings are uncertain by a band (the numeric epsilon along the segment's
// slope). A point inside a band lies on an outline (-1); bands that overlap
// are one crossing when two consecutive segments of one spath meet there in
// the same direction (a vertex), otherwise the side is ambiguous and the ray
// turns or the point moves. A ray meets at most ten crossings per curve;
// more make the side ambiguous.
//
// The segments of a cell come from the net's segment lists
// (TENG_NetCellSegments), restricted to the segments of the tested spaths;
// the walk to the neighbouring cells passes over cells the net never used.
// Cells reach 1,000,000 beyond the page box at the net's border. Small
// objects are tested by a direct scan, and so are spaths the net does not
// list yet (a trial's, or those of the object whose regions are being
// updated: context.firstSpathOffNet).

#include <cstdint>
#include <vector>

#include "TENG/core/TENG_NetGrid.h"
#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;

// Curve crossings of one ray at most.
inline constexpr int TENG_kRayCurveCrossings = 10;
// Objects with fewer segments are tested by a direct scan.
inline constexpr int32_t TENG_kDirectScanSegments = 10;

struct TENG_RayCrossing {
    double position;   // along the ray
    double halfWidth;  // uncertainty of the position
    int32_t direction; // +1 / -1 across the ray, 0 along it
    int32_t spath;
    TENG_PathPosition at;  // on the spath
    int32_t endFlag;   // 0 inside the segment, 1 at its start, 2 at its end
    int32_t kind;      // 0 plain, 1 on an outline-marked arc, 2 doubtful, 3 on a merged arc
};
inline constexpr int32_t TENG_kOnMergedArc = 3;

// Nearest crossing of one side; state -1 empty, 0 resolved, 1 or 2 at a
// segment end not yet joined, -2 merged from overlapping crossings.
struct TENG_CrossingSlot {
    TENG_RayCrossing crossing;
    int32_t state = -1;
};

// Segment indices of one cell of the net within [firstSeg, endSeg), ascending.
class TENG_CellSegments
{
public:
    virtual ~TENG_CellSegments() = default;
    virtual void Segments(TENG_EngineContext& context, TENG_CellId cell, int32_t firstSeg, int32_t endSeg,
                          std::vector<int32_t>& out) const = 0;
};
// The source in use (null: the net's lists). Returns the previous one.
const TENG_CellSegments* TENG_SetCellSegments(const TENG_CellSegments* source);

// The cell's box x0, y0, x1, y1; border cells reach 1,000,000 further.
void TENG_CellBox(const TENG_EngineContext& context, TENG_CellId cell, double box[4]);

int TENG_RegionAtPoint(double x, double y, TENG_EngineContext& context, int32_t first, int32_t last,
                       const std::vector<TENG_CellId>* cells, int mode, int32_t& answer);
// Result 1 decided, -1 the point lies on a crossing, 0 not decided here.
// aheadResult / behindResult: 1 decided, 0 nothing within the cell, -1
// ambiguous; the near edges of the nearest crossings are written.
int TENG_CastRayInCell(TENG_CellId cell, double x, double y, int axis, bool wantAhead, bool wantBehind,
                       TENG_EngineContext& context, int32_t first, int32_t last, int mode, int32_t& answer,
                       int& aheadResult, double& aheadEdge, int& behindResult, double& behindEdge);
void TENG_ClassifyCrossings(TENG_EngineContext& context, TENG_RayCrossing* crossings, int& count, int axis,
                            double x, double y);
int TENG_KeepNearestCrossings(const TENG_EngineContext& context, const TENG_RayCrossing* crossings, int count,
                              double point, TENG_CrossingSlot* ahead, TENG_CrossingSlot* behind);
int TENG_CrossingRegion(TENG_EngineContext& context, const TENG_CrossingSlot& slot, int axis, double x, double y,
                        int mode, int32_t& answer, double& nearEdge);
int TENG_PointInSpaths(double x, double y, TENG_EngineContext& context, int32_t first, int32_t last,
                       int32_t& inside);
int TENG_CastRayOverSpaths(double x, double y, int axis, bool wantAhead, bool wantBehind,
                           TENG_EngineContext& context, int32_t first, int32_t last, int32_t& inside,
                           double& aheadEdge, double& behindEdge);
bool TENG_PointInObject(double x, double y, TENG_EngineContext& context, int32_t object, int32_t& inside);
bool TENG_RegionAtPointByObjects(double x, double y, TENG_EngineContext& context, int32_t lowest, int32_t highest,
                                 int32_t& region);
// Probes points of spath s (from its start when asked, else between the two
// positions) against the tested spaths first..last (byObjects: the objects
// of those spaths); 1 when a probe decided.
int TENG_ProbeSpathRegion(TENG_EngineContext& context, int32_t spath, bool fromStart, const TENG_PathPosition& from,
                          const TENG_PathPosition& to, int32_t first, int32_t last, bool byObjects, int mode,
                          int32_t& answer);
