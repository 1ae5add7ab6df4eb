#pragma once
// The trapping info the trapping operations work with for a page; it always
// holds a "TRAPPARAMS" set. A page's own trapping info is copied into the
// default in-memory document and completed there: without "TRAPPARAMS" it
// takes the page's "JTPPARAMS", else the given default set. A page without
// own trapping info gets the one built from the other trapper's data with
// the default set; so does a page whose stored trapping info lacks the
// structure a trapping info is read through. The page is never changed.

#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class CPDF_Page;

TPDF_TrappingInfo TPDF_GetPageTrappingInfo(const CPDF_Page& page, const TPDF_TrappingParameters& defaultSet);
