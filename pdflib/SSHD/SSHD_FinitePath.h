#pragma once
// Keeps a shading outline defined: subpaths with a coordinate that is not
// finite (huge or invalid numbers in the shading or the matrix) are dropped.

#include "CPDF/content/CPDF_Path.h"

// The path itself when every point is finite, otherwise a copy without the
// subpaths that hold a point that is not.
CPDF_Path SSHD_KeepFiniteSubpaths(const CPDF_Path& path);
