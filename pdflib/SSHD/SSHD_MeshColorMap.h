#pragma once
// The colour map of a mesh shading. With a Function, the vertices carry one
// parameter t and the sampled map is built from the function over the
// parameter range of the mesh (the third Decode pair) and scaled to 0..255;
// the vertex values handed to it must then be t normalised to that range
// (SSHD_MeshParameter). Without one, the vertices carry the colour
// components themselves and the trivial map passes them through, sized to
// the shading's colour space. Returns the map chosen, one of the two given.

#include "REND/REND_FixedPoint.h"

class CPDF_MeshShading;
class REND_ColorMap;
class REND_SampledColorMap;
class REND_TrivialColorMap;

const REND_ColorMap& SSHD_MeshColorMap(const CPDF_MeshShading& shading, REND_TrivialColorMap& trivial,
                                       REND_SampledColorMap& sampled);

// The parameter range [t0, t1] of a mesh: its third Decode pair, [0 1] when
// the encoding has none.
void SSHD_MeshParameterRange(const CPDF_MeshShading& shading, double* t0, double* t1);

// A vertex's t as the sampled map's parameter: 0 at t0, 1 at t1 (0 for an
// empty range).
double SSHD_MeshParameter(double t, double t0, double t1);
