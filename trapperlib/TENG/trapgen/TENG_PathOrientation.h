#pragma once
// TENG_PathOrientation: which side of a traced outline is inside. Trap shaping
// intersects a band with an outline that bounds its region from outside and
// subtracts one that bounds a hole; it asks this test which is which.
//
// The test takes the winding numbers just left and just right of the first
// piece of the first sub-path tested (from its start to the first place where
// another edge crosses it). Curves are flattened at the set's pardlim. Open
// sub-paths count as closed by their closing chord.

#include <cstdint>

#include "TENG/geometry/TENG_PathGeometry.h"

// subPath: one sub-path, or -1 for all sub-paths of the set (the windings then
// include every sub-path). Returns 1 when decided and writes inside: 1 when
// the winding is +-1 on the right of the direction of travel and 0 on the
// left (the outline bounds its region from outside: inside on the right,
// clockwise with y up, as the engine's contours and object outlines run), 0
// when it is 0 on the right and +-1 on the left (a hole). Any other
// pair of windings, an empty range or a degenerate first piece: 0, inside
// untouched.
int TENG_PathOrientation(const TENG_PathGeometry& g, int32_t subPath, int32_t& inside);
