#pragma once
// Incremental interpolation of vertex values along a span or an edge.

#include "REND/REND_ShadedVertex.h"

#include <cstdint>

// Prepares stepping the first n values from a to b (a.x <= b.x) one pixel
// column at a time: increment holds the change per column, current starts at
// a's values. The distance is measured between the two end columns and is at
// least one column.
void REND_SetupSpanStep(const REND_ShadedVertex& a, const REND_ShadedVertex& b, REND_ShadedVertex& current,
                        REND_ShadedVertex& increment, int n);

// Adds increment to the first n values of current (and to x when stepX is set).
void REND_StepValues(REND_ShadedVertex& current, const REND_ShadedVertex& increment, bool stepX, int n);

// A colour map's input count limited to the values a vertex carries.
inline int REND_ClampInputs(int n) { return n < 0 ? 0 : (n > REND_ShadedVertex::kMaxValues ? REND_ShadedVertex::kMaxValues : n); }

// The common start of a shaded span: orders a and b (b is the left one when
// both x are equal), prepares the stepping and moves the values to the first
// visible column. Gives the first and last columns inside a row of the given
// width; false when no column is visible.
bool REND_PrepareShadedSpan(const REND_ShadedVertex& a, const REND_ShadedVertex& b, std::uint32_t width, int n,
                            REND_ShadedVertex& current, REND_ShadedVertex& increment, std::int64_t& first,
                            std::int64_t& last);
