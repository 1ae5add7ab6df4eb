#pragma once
// Trap shape edits: one trap that stands in the page written again from its
// current elements, optionally enlarged by a drawn shape (add) or cut by it,
// with its colour computed again from its trap record. The rewritten trap
// carries the edited flag and is placed after the last object of the page.
// The old elements are not removed here; the caller drops them and keeps
// the trap-ID set in step (removal before, start_incr / end_incr around).

#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_Matrix.h"
#include "TPDF/mark/TPDF_TrapMark.h"

class TENG_EngineContext;

// editedPath (may be null) is in the coordinates that matrix maps to page
// space. True when the trap was written; false, with nothing written, for
// an empty element list, an element that is no trap path, a shape with
// points that are not finite, a failed union or cut, a record whose boundary
// no longer resolves or that paints nothing.
bool TENG_RewriteTrap(TENG_EngineContext& context, bool add, const CPDF_Path* editedPath, const GRPH_Matrix& matrix,
                      const TPDF_TrapMark& record, const std::vector<CPDE_Element>& elements,
                      CPDE_ContentRewriter& rewriter);
