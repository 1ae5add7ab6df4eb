#pragma once
// The outline of one piece of a tensor-product patch as a closed subpath of
// four cubic curves along its boundary, in the orientation asked for.

class GRPH_Path;
class REND_TensorPatch;

// Starts at p00; the sense follows the corner quadrilateral (p00, p03, p33,
// p30) so that the subpath runs counter-clockwise by REND_IsClockwise when
// counterClockwise is set, clockwise otherwise.
void SSHD_AppendPatchOutline(const REND_TensorPatch& piece, GRPH_Path& path, bool counterClockwise);

// The same with the sides that lie on the whole patch's boundary drawn as the
// exact part of that boundary curve, and the inner sides as straight lines
// between the piece's corners.
void SSHD_AppendCurvedPatchOutline(const REND_TensorPatch& whole, const REND_TensorPatch& piece, GRPH_Path& path,
                                   bool counterClockwise);
