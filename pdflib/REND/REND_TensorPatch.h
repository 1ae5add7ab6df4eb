#pragma once
// A tensor-product Bezier patch, the unit in which Coons and tensor-product
// mesh shadings are filled and outlined. Control point p_ij (i the u index,
// j the v index) is stored at p[4 i + j]; the surface is
// S(u, v) = sum B_i(u) B_j(v) p_ij with the cubic Bernstein polynomials.
//
// (u0, v0, u1, v1) is the part of the whole patch's parameter square that a
// piece covers. The six flags cache flatness results: false means "not known
// yet", and a flag once true stays true for every piece cut from the patch
// except where Split clears it, so a curve found flat is not tested again.

#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <cstddef>
#include <iosfwd>
#include <list>

class GRPH_Matrix;

class REND_TensorPatch {
public:
    GRPH_Point p[16];
    double u0 = 0.0, v0 = 0.0, u1 = 1.0, v1 = 1.0;
    bool edgeU0Flat = false;      // p00 p01 p02 p03
    bool edgeV1Flat = false;      // p03 p13 p23 p33
    bool edgeU1Flat = false;      // p30 p31 p32 p33
    bool edgeV0Flat = false;      // p00 p10 p20 p30
    bool allVCurvesFlat = false;  // every p_i0 p_i1 p_i2 p_i3
    bool allUCurvesFlat = false;  // every p_0j p_1j p_2j p_3j

    // Mesh data lists the boundary in this order:
    // p00 p01 p02 p03 p13 p23 p33 p32 p31 p30 p20 p10.
    // Coons patch from the 12 boundary points; the interior points make the
    // tensor patch equal to the Coons surface.
    void SetFromCoons(const GRPH_Point* points);
    // Tensor patch from the 12 boundary points followed by p11 p12 p22 p21.
    void SetFromTensor(const GRPH_Point* points);
    // 16 points in grid order and the parameter rectangle (u0, v0, u1, v1).
    void Set(const GRPH_Point* grid, const GRPH_Rect& parameters);

    void Transform(const GRPH_Matrix& m);
    const GRPH_Point& GetPoint(int i, int j) const { return p[4 * i + j]; }
    GRPH_Point& Point(int i, int j) { return p[4 * i + j]; }
    GRPH_Point Evaluate(double u, double v) const;

    // Flat enough to be filled as the quadrilateral of its corners: every
    // curve of both families flat to the tolerance and the corner
    // quadrilateral convex (or small).
    bool IsFlat(double tolerance);
    // The patch cannot fold over itself: the directions along u and those
    // along v occupy separate half-turns.
    bool IsFoldFree() const;
    // Cuts the patch at the middle of u (direction 1) or v (direction 0); this
    // patch keeps the first half. A patch with flat edges across one
    // direction is always cut the other way; otherwise the requested
    // direction is used. With snap, a corner shared by the halves on a flat
    // edge is moved onto that edge's line so that neighbouring pieces meet
    // without cracks. Returns the direction used.
    int Split(REND_TensorPatch& second, int direction, bool snap);
    GRPH_Rect GetBounds() const;
    void Dump(std::ostream& os) const;
};

// Patches in painting order.
using REND_PatchList = std::list<REND_TensorPatch>;

// Deepest subdivision of a patch. Eight halvings in each direction shrink a
// cubic's deviation 65536-fold, beyond the whole 16.16 device range at any
// usable tolerance; pieces that are still not flat there (folds, huge
// points) are taken as they are, i.e. filled as their corner quadrilateral.
// A patch with NaN or infinite points is taken whole at once.
inline constexpr int REND_kMaxSubdivisionDepth = 16;

// Cuts of the patches of one mesh into pieces: this many, and this many more
// for each patch. Real patches need none or a few; folded or huge ones might
// need 65,535 each. Pieces past the budget are taken as they are.
inline constexpr std::size_t REND_kPatchCutBudget = 1 << 14;
inline constexpr std::size_t REND_kPatchCutsPerPatch = 64;

// Appends the flat pieces of the patch to the list, then sorts the list into
// painting order (v0, then u0, ascending; stable).
void REND_SubdivideForFill(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance);
// The same within a budget of cuts (each cut lowers it by one; once it is
// spent, pieces are taken as they are), leaving out, before it is cut, every
// piece whose control-point box lies wholly beside the area: the patch lies
// within that box, and so does each piece cut from it.
void REND_SubdivideForFill(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance, std::size_t& cuts,
                           const GRPH_Rect& area);
// The same for outlines: pieces that are fold-free or flat, cut without snapping.
void REND_SubdivideForOutline(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance);
// The same within a budget of cuts, which each cut lowers by one: once it is
// spent, pieces are taken as they are. One budget shared by the patches of a
// mesh bounds the work a mesh of folded patches can cause.
void REND_SubdivideForOutline(const REND_TensorPatch& patch, REND_PatchList& list, double tolerance,
                              std::size_t& cuts);
