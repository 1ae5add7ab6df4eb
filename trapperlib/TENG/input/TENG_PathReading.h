#pragma once
// Path reading: a PDF path (GRPH_Path with the PDF path operators) becomes
// sub-paths of an engine path set. Lines and cubic curves are kept as they
// are (curves are only cut into tame pieces), segments shorter than the
// minimum length m = 0.1 pardlim / scale are merged into the segment before,
// every sub-path is closed for filling and records how (closure 0: its end
// met its start; 1: the reader added a closing line that a stroke leaves
// out; 2: closed by the path itself), and a sub-path without length becomes
// a two-segment dot of zeroTolerance so that a stroke can still give it caps.
//
// Reading appends after what the target holds; a failed read leaves the
// target's counts as they were. Messages go to the log under "TENG_Input".

#include <cstdint>

#include "GRPH/GRPH_Matrix.h"
#include "TENG/geometry/TENG_PathSet.h"

class CPDF_Path;

// The reading state of one call: current and first point, the segments of
// the current sub-path and a pending dot.
struct TENG_PathReadState {
    TENG_Point current{0.0, 0.0};
    TENG_Point first{0.0, 0.0};
    bool hasCurrent = false;
    int32_t segCount = 0;
    TENG_Point dot[2] = {{0.0, 0.0}, {0.0, 0.0}};
    bool dotPending = false;
};

// Fill rule out: 1 non-zero, 2 even-odd, 0 for a path without rule. A matrix
// that is not the identity transforms the path in place first (the path's
// body is unshared, other handles keep their points). Then
// TENG_ReadPathOperators with the close flag set.
int TENG_ReadPath(CPDF_Path& path, const GRPH_Matrix& matrix, double scale, double tolerance, TENG_PathSet& target,
                  int32_t& fillRule);

// 0: no current point at all, a line or curve before any move, an unknown
// operator or a coordinate that is not finite (nothing appended); 1 read;
// 2 read, and the last sub-path was dropped at the end for having no segment
// (the path then no longer counts as closed by its paint operator).
// tolerance < 0 keeps curves whole; else they are cut into tame pieces.
// closeFlag 0 leaves sub-paths open.
int TENG_ReadPathOperators(const CPDF_Path& path, TENG_PathSet& target, double scale, double tolerance,
                           int32_t closeFlag);

// Appends a straight segment to the current sub-path; one not longer than
// sqrt(m2) lengthens the segment before instead (or adds nothing).
void TENG_AddLine(TENG_PathGeometry& target, const TENG_Point& from, const TENG_Point& to, double m2,
                  double tolerance, TENG_PathReadState& state);
// Appends a cubic segment, cut into tame pieces when tolerance >= 0; a curve
// that stays within sqrt(m2) of its start counts as a too-short line.
void TENG_AddCurve(TENG_PathGeometry& target, const TENG_Point& p0, const TENG_Point& p1, const TENG_Point& p2,
                   const TENG_Point& p3, double m2, double tolerance, TENG_PathReadState& state);
// Closes the current sub-path from last to first; closepath: the path closed
// it itself.
void TENG_CloseSubPath(TENG_PathGeometry& target, const TENG_Point& last, const TENG_Point& first, double m2,
                       double tolerance, int32_t closepath, TENG_PathReadState& state);
// Records a pending dot from first towards next (along x when next is within
// the dot length).
void TENG_StartDot(const TENG_Point& first, const TENG_Point& next, TENG_Point& dotFirst, TENG_Point& dotSecond,
                   double dotLength, bool& pending);
