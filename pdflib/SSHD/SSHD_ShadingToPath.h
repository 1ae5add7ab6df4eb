#pragma once
// Shadings as outlines: the area a shading paints, as a path of closed
// subpaths in the output space of a matrix, for filling with the nonzero
// winding rule. Colours play no part. Where a shading is unbounded (axial
// strips, extended radials) the area rectangle, in output space, limits it.
//
// Polygons and the hull of two radial circles run clockwise by
// REND_IsClockwise in output space; what a shading leaves unpainted inside
// them runs the other way: the region common to two overlapping circles, and
// the inner circle of a nested pair, which runs against the outer circle (or
// against the area rectangle when the outer one is extended). Degenerate input
// gives an empty path, and a subpath with a coordinate that is not finite
// (from huge or invalid numbers) is left out.

#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Rect.h"
#include "REND/REND_TensorPatch.h"

#include <cstddef>

class CPDF_AxialShading;
class CPDF_FunctionBasedShading;
class CPDF_MeshShading;
class CPDF_RadialShading;
class CPDF_Shading;

// Curves per radial arc: at least 12, growing with the matrix scale and the
// radius, at most this many.
inline constexpr int SSHD_kMaxArcSegments = 1024;
// Patch outline pieces of one mesh: patches past this many pieces are not read.
inline constexpr int SSHD_kMaxPatchPieces = 1 << 18;
// Cuts of patches into pieces, for one mesh: this many, and this many more
// for each patch read, as for their fill. Pieces past the budget are
// outlined as they are.
inline constexpr std::size_t SSHD_kPatchCutBudget = REND_kPatchCutBudget;
inline constexpr std::size_t SSHD_kPatchCutsPerPatch = REND_kPatchCutsPerPatch;

// Dispatches on the shading type; a type outside 1..7 (0 for an empty
// handle) is logged as FATAL, which throws GLIB_FatalException. A tolerance
// that is not positive means 0.5; it is the flatness of arcs and patch
// pieces.
CPDF_Path SSHD_ShadingToPath(const CPDF_Shading& shading, const GRPH_Matrix& matrix, const GRPH_Rect& area,
                             double tolerance);

// Type 1: the Domain rectangle through the shading's Matrix and the matrix.
CPDF_Path SSHD_FunctionBasedToPath(const CPDF_FunctionBasedShading& shading, const GRPH_Matrix& matrix);
// Type 2: the strip between the perpendiculars at both ends of the axis,
// and the extensions up to the area's far corners.
CPDF_Path SSHD_AxialToPath(const CPDF_AxialShading& shading, const GRPH_Matrix& matrix, const GRPH_Rect& area);
// Type 3: nested circles, or the hull of the two circles with the
// region common to both discs, the extension wedges and the apex triangle.
CPDF_Path SSHD_RadialToPath(const CPDF_RadialShading& shading, const GRPH_Matrix& matrix, const GRPH_Rect& area,
                            double tolerance);
// Types 4 and 5: one triangle per mesh triangle. A mesh that ends early
// keeps the triangles read before.
CPDF_Path SSHD_TriangleMeshToPath(const CPDF_MeshShading& shading, const GRPH_Matrix& matrix);
// Types 6 and 7: the outline of every piece of every patch, each piece cut
// until it cannot fold over itself or is flat.
CPDF_Path SSHD_PatchMeshToPath(const CPDF_MeshShading& shading, const GRPH_Matrix& matrix, double tolerance);

// Curves per arc of a radial shading with these radii under the matrix.
int SSHD_RadialSegmentCount(const GRPH_Matrix& matrix, double r0, double r1, double tolerance);
