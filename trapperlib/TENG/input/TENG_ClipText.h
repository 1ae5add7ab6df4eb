#pragma once
// Outlines that are not one path of an element: the clip region of an
// element (the intersection of its graphics state's clipping paths) and the
// glyph outlines of a text string, as a path in user space or as simplified
// regions in page space. Simplified glyph regions are kept in the engine's
// glyph-outline cache, so a glyph repeated at another place is copied and
// moved instead of being simplified again; the glyphs of one string are
// united only when some glyph's box comes near the boxes before it.
//
// The glyph-range table is process-wide: not reentrant.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"

class CPDE_Element;
class CPDF_PathList;
class GRPH_Path;
class TENG_GlyphOutlineCache;

// The intersection of the first n paths of the list into output, whose
// groupSplit is then its sub-path count (the regions form a clip group). 1
// on success, also for an empty intersection (output empty); 0 on failure
// (output emptied). scratch is a working set with output's tolerances.
int simplify_clip(const CPDF_PathList& clips, int32_t n, TENG_PathSet& output, TENG_PathSet& scratch);

// Appends the glyph outlines of a text-string element, in user space (glyph
// matrix times text matrix, no CTM), to the path. 0 when a glyph's outline
// cannot be obtained (ERROR line).
int texttopath(const CPDE_Element& element, GRPH_Path& path);

// Appends the simplified glyph regions of a text-string element, in page
// space, after what target holds. degenerate: the squared length below which
// two-line sub-paths of a glyph are dropped. w1 and w2 are working sets with
// target's tolerances. 1 on success; 0 when the string has no glyph or its
// outline cannot be had or simplified.
int texttosimpath(const CPDE_Element& element, TENG_GlyphOutlineCache& cache, double degenerate,
                  TENG_PathSet& target, TENG_PathSet& w1, TENG_PathSet& w2);

// True when the box of some glyph range overlaps, within tol, the union of
// the boxes of the ranges before it. ranges: count (first, last) pairs.
bool TENG_GlyphBoxesOverlap(const TENG_PathGeometry& g, const int32_t* ranges, int32_t count, double tol);

// The glyph ranges of the last texttosimpath: (first, last) pairs ended by -1.
const std::vector<int32_t>& TENG_LastGlyphRanges();
