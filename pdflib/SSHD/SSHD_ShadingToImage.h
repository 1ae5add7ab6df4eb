#pragma once
// A shading as an image XObject of 8 bits per component in the shading's
// colour space, painted into the given bitmap under the matrix (shading
// space to pixels).
//
// Every byte of the bitmap is first set to 255, so pixels the shading does
// not reach keep 255 in every component. With an outline holder the painted
// area's outline (clip-path graphics) replaces the holder's path. When the
// bitmap is a REND_CarbonCopyBitmap, the raster is bled 8 pixels past the
// pixels that were painted (SSHD_BleedImageEdges, window 16) before it
// becomes the image. With fixedRange false the stretched ranges of a
// function-based, axial or radial shading become the image's Decode entry.
// The image stream is made in the given document.

#include "CPDF/image/CPDF_Image.h"
#include "GRPH/GRPH_Matrix.h"

class CPDF_Path;
class CPDF_Shading;
class GLOB_Doc;
class REND_Bitmap;

CPDF_Image SSHD_ShadingToImage(const GLOB_Doc& document, REND_Bitmap& bitmap, const CPDF_Shading& shading,
                               const GRPH_Matrix& matrix, CPDF_Path* outline, bool fixedRange);
