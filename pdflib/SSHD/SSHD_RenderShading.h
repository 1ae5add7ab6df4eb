#pragma once
// Paints a PDF shading of any of the seven types through a REND_Graphics
// into the bitmap attached to it, 8 bits per colour component, and tells what
// the samples stand for: the returned decode array has one pair per bitmap
// component, the colour value of sample 0 and of sample 255.
//
// fixedRange true: every component is taken to lie in [0, 1], sample =
// value * 255 and every pair is [0 1]. fixedRange false (function-based,
// axial and radial shadings): each component is stretched from the smallest
// to the largest value the shading's function takes over its domain onto
// 0..255, and the pair is that [min max]. Mesh shadings always give [0 1]
// pairs, one per component of their colour space.
//
// The colour function is sampled once per call (REND_SampledColorMap,
// REND_FunctionBasedColorMap); the scan conversion is the graphics'. The
// graphics apply their own CTM to the shading's coordinates; Background,
// BBox and AntiAlias are not consulted. A mesh that ends early paints what
// was read. An unknown shading type (an empty handle is type 0) logs
// "Unknown shading type encountered: N" at FATAL, which throws
// GLIB_FatalException.

#include "CPDF/CPDF_DecodeArray.h"

class CPDF_AxialShading;
class CPDF_FunctionBasedShading;
class CPDF_MeshShading;
class CPDF_RadialShading;
class CPDF_Shading;
class REND_Graphics;

CPDF_DecodeArray SSHD_RenderShading(REND_Graphics& graphics, const CPDF_Shading& shading, bool fixedRange);

// Type 1: the function sampled on a 64 x 64 grid over Domain, painted over
// the Domain rectangle mapped by Matrix.
CPDF_DecodeArray SSHD_RenderFunctionBased(REND_Graphics& graphics, const CPDF_FunctionBasedShading& shading,
                                          bool fixedRange);
// Types 2 and 3: the function sampled at 512 points over Domain.
CPDF_DecodeArray SSHD_RenderAxial(REND_Graphics& graphics, const CPDF_AxialShading& shading, bool fixedRange);
CPDF_DecodeArray SSHD_RenderRadial(REND_Graphics& graphics, const CPDF_RadialShading& shading, bool fixedRange);
// Types 4 and 5: every triangle of the mesh.
CPDF_DecodeArray SSHD_RenderTriangleMesh(REND_Graphics& graphics, const CPDF_MeshShading& shading, bool fixedRange);
// Types 6 and 7: every patch of the mesh, one at a time.
CPDF_DecodeArray SSHD_RenderPatchMesh(REND_Graphics& graphics, const CPDF_MeshShading& shading, bool fixedRange);
