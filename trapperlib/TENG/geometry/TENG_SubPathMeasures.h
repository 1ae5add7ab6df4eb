#pragma once
// Sub-path measures and clean-up: signed area (positive clockwise, y up) and
// length of one or several sub-paths, and the removal of sub-paths without
// useful area (small thin crumbs of group 2, two-line slivers, marked open
// stretches). Removal compacts the sub-path records in order; the segments,
// lines and curves of removed sub-paths stay, unreferenced.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

// quick: curves by their control polygon, else flattened at pardlim.
// absolute: |area|.
void TENG_SubPathAreaLength(const TENG_PathGeometry& g, int32_t subPath, int32_t quick, int32_t absolute,
                            double& area, double& length);
// Sums of the signed areas and lengths of first .. last (last below first:
// the last sub-path of the set).
void TENG_SubPathsAreaLength(const TENG_PathGeometry& g, int32_t first, int32_t last, int32_t quick, double& area,
                             double& length);
// Removes, from groupSplit on, each sub-path of at most maxSegments segments
// whose quick box is at most maxSize each way and whose thickness 2A / L is
// not above minThickness.
void TENG_RemoveSmallSubPaths(TENG_PathSet& ps, int32_t maxSegments, double maxSize, double minThickness);
// Removes each sub-path of exactly two lines whose first line's squared length
// is at most maxSquaredLength (any, when that is 0 or less); groupSplit follows.
void TENG_RemoveTwoLineSubPaths(TENG_PathSet& ps, double maxSquaredLength);
// Removes each sub-path whose mark is non-zero.
void TENG_CompactSubPaths(TENG_PathSet& ps);
