#pragma once
// The exception type of the font module (faces, font files, character maps);
// its codes are of the block 1170.

#include "GLIB/GLIB_DerivedException.h"

struct Tag_FONT_Exception {};
using FONT_Exception = GLIB_DerivedException<Tag_FONT_Exception>;

inline constexpr int FONT_ErrEngine = 1170001;         // the font engine failed
inline constexpr int FONT_ErrMetrics = 1170002;        // no valid metrics, or a code too long to be a number
inline constexpr int FONT_ErrFontFile = 1170004;       // unreadable or malformed font file
inline constexpr int FONT_ErrMissingFont = 1170005;    // a missing font asked for outline, advance or encoding
inline constexpr int FONT_ErrInvalidOutline = 1170006; // invalid glyph outline
