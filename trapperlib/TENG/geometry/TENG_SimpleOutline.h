#pragma once
// A shortcut for the non-zero union of one outline that cannot overlap
// itself. The union of such an outline is the outline again, with its inside
// on the right; the planar analysis finds no crossing in it and copies it
// whole. Proving that it has no crossing costs a small fraction of the
// analysis for the few dozen straight edges of a trap band's stroke.

#include "TENG/geometry/TENG_PathSet.h"

// When src holds one closed sub-path of lines, each starting where the one
// before it ends, whose edges that do not share a corner lie more than margin
// apart, and whose neighbouring edges each keep the far corner of the other
// more than margin away, appends to dst exactly what simplify_path with the
// non-zero rule on one group appends (the outline, reversed when its inside
// lies on the left, its segments numbered) and returns true. Otherwise
// returns false and leaves dst as it was. Outlines of more than maxEdges
// edges are not tried.
// The margin the unions pass, in tolerances (pardlim) of the analysed set:
// well clear of the distances at which the analysis joins two edges.
inline constexpr double TENG_kSimpleOutlineMargin = 2.0;

bool TENG_CopySimpleOutline(const TENG_PathSet& src, double margin, TENG_PathSet& dst, int32_t maxEdges = 64);
