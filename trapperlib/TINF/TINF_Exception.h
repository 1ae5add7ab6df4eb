#pragma once
// The exception type of the trapping operations; its codes are of the block
// 1222 (1222001 a display list without a page asked for page state,
// 1222002 a plate name that is no colorant, 1222004 a tiling pattern left
// untrapped, raised as a user message, 1222005 an operation on the
// selection given no selection list).

#include "GLIB/GLIB_DerivedException.h"

struct Tag_TINF_Exception {};
using TINF_Exception = GLIB_DerivedException<Tag_TINF_Exception>;

inline constexpr int TINF_ErrNoPage = 1222001;
inline constexpr int TINF_ErrInvalidColorant = 1222002;
inline constexpr int TINF_ErrNoEngine = 1222003;
inline constexpr int TINF_ErrTilingPatternIgnored = 1222004;
inline constexpr int TINF_ErrNoSelection = 1222005;

class TPDF_SelectionList;

// Refuses an operation on the selection that was given none (1222005).
inline void TINF_RequireSelection(const TPDF_SelectionList* selection, const char* file, int line)
{
    if (!selection)
        throw TINF_Exception(TINF_ErrNoSelection, "The operation has no selection list", file, line);
}
