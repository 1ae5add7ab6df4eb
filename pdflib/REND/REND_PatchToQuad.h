#pragma once
// A flat patch piece as the four shaded vertices of its corner quadrilateral.

#include "REND/REND_ShadedVertex.h"

class REND_TensorPatch;
class REND_ColorMap;

// Corners p00, p03, p33, p30 with the parameters (u0, v0), (u0, v1), (u1, v1),
// (u1, v0); each vertex's values are the map's colour at its (u, v).
void REND_PatchToQuad(const REND_TensorPatch& patch, REND_ShadedVertex* vertices, const REND_ColorMap& map);
