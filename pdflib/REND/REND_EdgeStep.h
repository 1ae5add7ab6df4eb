#pragma once
// Incremental walk down one polygon edge, one sample line (y = integer) at a time.

#include "REND/REND_FixedPoint.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_ShadedVertex.h"

#include <cstdint>

// Prepares the walk from a to b: current receives the edge's x and first n
// values at the line y = sampleY, increment their change per row. Edges less
// than one row tall step by their whole change per row instead of by a huge
// slope. Results beyond the 16.16 range saturate.
void REND_SetupEdgeStep(const REND_ShadedVertex& a, const REND_ShadedVertex& b, REND_ShadedVertex& current,
                        REND_ShadedVertex& increment, std::int64_t sampleY, int n);
// The same for plain points (x only).
void REND_SetupEdgeStep(const REND_FixedPoint2& a, const REND_FixedPoint2& b, REND_ShadedVertex& current,
                        REND_ShadedVertex& increment, std::int64_t sampleY);
