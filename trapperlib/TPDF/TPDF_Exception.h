#pragma once
// The exception type of the trapping-parameter library; its codes are of
// the block 1200 (1200004 colours the trapper cannot take, 1200016 a
// colorant the trapping details do not hold).

#include "GLIB/GLIB_DerivedException.h"

struct Tag_TPDF_Exception {};
using TPDF_Exception = GLIB_DerivedException<Tag_TPDF_Exception>;

inline constexpr int TPDF_ErrInvalidColorant = 1200001;
inline constexpr int TPDF_ErrDeviceIndependentColors = 1200004;
inline constexpr int TPDF_ErrUndefinedColorant = 1200016;
