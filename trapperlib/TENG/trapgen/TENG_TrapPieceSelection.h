#pragma once
// Trap piece selection: which sub-paths of a clipped trap band form the trap.
// Clipping a band along its boundary can leave the piece that runs along the
// boundary, holes inside it and stray pieces cut off elsewhere. The selection
// finds the pieces that touch the boundary with short probe segments laid
// across the boundary's end points (and, when that is ambiguous, across a
// point inside the boundary), keeps those and the holes that belong to them,
// and removes the rest. A band along a boundary that doubles back on itself
// can fall into a row of pieces that meet only at the turns; unless a
// touching hole has to choose among them, every outer piece that comes
// within the tolerance of the boundary somewhere is kept as touching it.
//
// The marks live in the band's sub-path flag word (TENG_SubPath::flags2, which
// no geometry operation reads and appending carries over). After a successful
// selection every remaining sub-path keeps its touch and hole bits; the band
// builder and the shaping pieces read them. Bits 8 and 16 are working bits and
// are cleared on what remains.
//
// The boundary is a stretch of one spath of the engine context (its arc
// indices fromPart .. toPart along the ring); its positions give the probe
// points.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
class TENG_PathGeometry;
class TENG_PathSet;
class TENG_SubPathLocator;

// Bits of a band sub-path's flag word.
inline constexpr int16_t TENG_kPieceTouchesOpen = 1;     // touches an open boundary piece
inline constexpr int16_t TENG_kPieceTouchesClosed = 2;   // touches a closed boundary loop
inline constexpr int16_t TENG_kPieceHole = 4;            // bounds a hole (inner contour)
inline constexpr int16_t TENG_kPieceFlaggedBefore = 8;   // carried a flag when the selection began
inline constexpr int16_t TENG_kPieceRemove = 16;         // to be removed
inline constexpr int16_t TENG_kPieceTouches = TENG_kPieceTouchesOpen | TENG_kPieceTouchesClosed;

// Where the middle probe sits along the boundary, as a share of its length.
inline constexpr double TENG_kMiddleProbeShare = 0.42;

// Marks and prunes the sub-paths of band. arc is the boundary's spath; the
// boundary runs from the begin point of map arc fromPart to that of toPart.
// closedMark non-zero says the boundary is a closed loop (touch mark 2, else
// 1); strict asks for one touching piece even when none of them is a hole,
// and keeps no piece for running along the boundary between its ends.
// Returns 1 done, 0 when nothing touches the boundary (or the orientation
// test of a sub-path fails, or the boundary names arcs outside the map), -1
// when the touching piece cannot be told apart. Results below 1 leave the
// flags as far as they got.
int TENG_SelectTrapPieces(TENG_PathSet& band, TENG_EngineContext& context, int32_t arc, int32_t fromPart,
                          int32_t toPart, int32_t closedMark, int32_t strict);

// A probe: a segment of the given length centred on point, horizontal or
// vertical.
void TENG_MakeProbeSegment(const TENG_Point& point, double length, bool horizontal, TENG_LineRec& out);

// Whether some line or curve segment of the sub-path crosses probe1 or, when
// given, probe2 (a proper crossing or an overlap).
bool TENG_SubPathCrossesProbe(int32_t subPath, const TENG_LineRec& probe1, const TENG_LineRec* probe2,
                              const TENG_PathGeometry& band, double tolerance);

// 1 when sub-path inner lies inside sub-path outer, else 0. The inner box
// must lie inside the outer box; then the first points of the inner
// sub-path's first five segments are located against the outer sub-path and
// the first decided test answers; when none decides, 1.
int TENG_SubPathInside(const TENG_PathGeometry& band, int32_t outer, int32_t inner, const TENG_Box& outerBox,
                       const TENG_Box& innerBox);

// The same answer with the outer sub-path's locator (built with the band's
// pardlim, or 0.03 without one), which reads only the outline near each point.
int TENG_SubPathInside(const TENG_PathGeometry& band, const TENG_SubPathLocator& outer, int32_t inner,
                       const TENG_Box& outerBox, const TENG_Box& innerBox);

// The sub-path as the polyline TENG_PointInSubPath walks: its lines, and its
// curves cut into pieces flat within `flatness`.
void TENG_SubPathPolyline(const TENG_PathGeometry& g, int32_t subPath, double flatness, std::vector<TENG_Point>& out);

// Ray test of a point against one sub-path of a path geometry (non-zero
// winding). Returns 1 when decided (inside written), 0 when the point lies
// within the tolerance of the outline or a ray cannot be used.
int TENG_PointInSubPath(double x, double y, const TENG_PathGeometry& g, int32_t subPath, double tolerance,
                        int32_t& inside);
