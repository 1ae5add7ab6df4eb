#pragma once
// Trap end cuts: where a trap band's boundary ends at a node of the planar
// map, the band's square end would spill into a third region. The end cut
// looks at the node's fan of boundaries, decides whether the end is cut at
// all and at which angle (the halving, second-boundary and mitre rules), and
// cuts the band along a straight line through the boundary's end point. When
// the trap's source colour also spreads into the third region (a trap
// recorded or decided there lies in it, or is centred), the end stays uncut
// and that region is reported, so that the shaping run can follow the trap
// into it.
//
// Region pairs are the map's: an arc's right region lies on the right of its
// spath's direction (y up), its left region on its left.

#include <cstdint>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
class TENG_PathGeometry;
class TENG_PathSet;

// Cut angles of the rules.
inline constexpr double TENG_kHalvingMinAngle = 0.16666666666666669 * 3.141592653589793;  // pi/6
inline constexpr double TENG_kSecondBoundaryMinAngle = 0.05555555555555556 * 3.141592653589793;  // pi/18
inline constexpr double TENG_kMitreMaxAngle = 3.141592653589793 / 4;

// Most crossings of a cut segment with a band that the cut looks at.
inline constexpr int32_t TENG_kEndCutCrossings = 20;

// Cuts the end of band at the node where the boundary fromPart .. toPart of
// spath arc ends: direction +1 the end at fromPart, -1 the end at toPart.
// side 0: the trap lies on the boundary's left, else on its right. wmax is
// the band's larger width. scratch receives the boundary piece. thirdRegion
// is set to the region that takes the end over, else 0.
void TENG_CutTrapEnd(TENG_EngineContext& context, int32_t arc, int32_t fromPart, int32_t toPart, int32_t side,
                     int32_t direction, double wmax, const TENG_TrapSettings& settings, TENG_PathSet& band,
                     TENG_PathSet& scratch, int32_t& thirdRegion);

// 1 when the third region t rather than the source region q traps against
// the far region x: no trap lies between q and x, and a trap between t and x
// lies in t or is centred. tints and flags are per-separation working arrays
// of the trap decision (the context's separation count each).
int32_t TENG_EndGoesToThirdRegion(int32_t t, int32_t x, int32_t q, TENG_EngineContext& context,
                                  const TENG_TrapSettings& settings, float* tints, uint8_t* flags);

// Cuts band along the segment cut, which starts just behind endPoint and runs
// across the band: it must enter the band within one tolerance of endPoint
// and leave it further on through the same sub-path. That sub-path is rebuilt
// from the entering crossing forward along its outline to the leaving one and
// closed by the straight cut; swap exchanges the two crossings' roles. Bands
// run as the engine's contours do (inside on the right), so the cut of a
// trap that lies on the left of its boundary, seen walking away from the
// node, is made with swap set, the cut of one on the right without. boundary
// holds the boundary piece as its only sub-path; a cut
// that would cross it next to the leaving crossing is not made. Returns 2
// when the band was cut, 1 when nothing needed cutting, 0 when no valid pair
// of crossings was found.
int32_t TENG_ApplyEndCut(TENG_PathSet& band, const TENG_LineRec& cut, int32_t swap, const TENG_Point& endPoint,
                         const TENG_PathGeometry& boundary);
