#pragma once
// TINF_UpdatePageTrapState: the bookkeeping after an operation has
// rewritten a page's traps. The page records whether the engine still has
// traps on it (with the trapped-page stamp), the document's trapped entry is
// recomputed over all pages, and, when objects changed their overprint, the
// page forgets the parameter set its automatic overprint was made with, so
// that the next trap command overprints again.

class TINF_DisplayList;

void TINF_UpdatePageTrapState(const TINF_DisplayList& list, bool overprintChanged);
