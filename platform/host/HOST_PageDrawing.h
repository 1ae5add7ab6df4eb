#pragma once
// The host's drawing of a page into a device context (PDModel entry 371),
// over poppler's C++ library: the page and the objects it reaches are written
// from memory as a file of one page and rendered by poppler, and each pixel of the context's bitmap that the
// page-to-device matrix covers (inside the update rectangle and the page's
// crop box) takes the colour of the rendered page at that point. The
// matrix may be any invertible affine map; page rotation is the matrix's.
// The cancel procedure is asked before and after the rendering; a true
// answer leaves the bitmap untouched. External stream data (a stream whose
// /F names its file) is read from files in the temporary folder only. A
// form whose field trees name a node twice or go deeper than 32 levels is
// left out of the drawing, with a warning alert. Each image XObject of the
// page's resources (and of its forms') is put to entry 345 for display, as
// the entry stands in the table, and its answer is drawn in its place.

#include "host/HOST_FunctionTable.h"

#include <cstddef>
#include <cstdint>

// Installs entries 345 (the host's own answer: the image itself) and 371 of
// the "PDModel" table.
void HOST_InstallPageDrawing(HOST_FunctionTable& pdModel);

// For tests: the next count drawings through entry 371 raise
// HOST_kErrBadPDF before they touch the context; 0 ends the failures.
void HOST_FailNextPageDrawings(int count);
// For tests and benchmarks: the drawings asked of entry 371 so far.
std::uint64_t HOST_PageDrawingCount();
// For tests: the size in bytes of the file the last drawing handed to
// poppler (what the page reaches, not its whole document).
std::size_t HOST_LastPageFileSize();
