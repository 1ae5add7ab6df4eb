#pragma once
// The outline of the area a shading paints, in device space: the shading is
// run through clip-path graphics over a null target of the given size (no
// pixel is kept) and the path they recorded is returned. Polygons are
// recorded clockwise; radial shadings add the outline of their circles.

#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_Matrix.h"

#include <cstdint>

class CPDF_Shading;

CPDF_Path SSHD_ShadingOutline(std::uint32_t width, std::uint32_t height, const CPDF_Shading& shading,
                              const GRPH_Matrix& matrix);
