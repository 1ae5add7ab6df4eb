#pragma once
// Strokes sub-paths of a path set with the line parameters of a PDF graphics
// state (width, cap, join, miter limit, dash pattern) into closed outlines in
// another path set, one TENG_StrokeStretch per dash or per sub-path. The
// caller fills the outlines with the nonzero rule.
//
// Dashes follow CPDF_DashIterator: a pattern without a positive finite period
// is solid, so is one whose period (scaled) is below pardlim, and so is one
// that would cut a sub-path into more than length / pardlim dashes (or more
// than the call has left of its 200,000, TENG_StrokeWork). A dash
// shorter than 0.001 pardlim is lengthened to that (a zero-length dash is a
// dot of its caps). A closed loop that starts and ends inside a dash gets one
// dash across its closing point. Once a call has written
// TENG_kMaxStrokeOutlineSegments outline segments, the dashes still to come
// stroke solid (a dashed curve whose coordinates dwarf the tolerance leaves an
// outline for every chord of every dash when outlined segment by segment).
//
// Widths that are not numbers stroke at width 0; negative widths too.

#include <cstdint>

class CPDF_GraphicsState;
class TENG_PathSet;

// Outline segments a call may write before its dashes stroke solid: about
// 200 MB of tables; 200,000 dashes of an ordinary line take well under a tenth.
inline constexpr int32_t TENG_kMaxStrokeOutlineSegments = 4000000;

// Sub-paths first..last (last < first: to the end) of source into target. w
// scales user-space lengths into the path set's space; pardlim of both sets
// is divided by c for the call. closeFlag: the last sub-path of the range
// counts as closed. modeWord: in/out, null for 0.
void TENG_StrokeSubPaths(TENG_PathSet& source, int32_t first, int32_t last, TENG_PathSet& target,
                         const CPDF_GraphicsState& state, double w, double c, int32_t closeFlag, int32_t* modeWord);

// The cosine limit of a miter limit M (> 1): cos(pi - 2 asin(1 / M)), at
// least -0.999999.
double TENG_MiterCosLimit(double miterLimit);
