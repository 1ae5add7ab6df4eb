#pragma once
// Fill and stroke geometry of one path element (or of a text string whose
// outline is stroked): the fill simplified under the path's own rule, the
// stroke built sub-path by sub-path and united with the fill, into closed,
// non-overlapping regions after the clip group of path set A.
//
// A CTM that does not scale uniformly is stroked in user space and the
// outline transformed afterwards. Strokes thinner than the engine's
// precision pardlim are built at 0.3 pardlim (1 to 2 pardlim wide, and every
// blend step under 2) or dropped as hairlines (under 1 pardlim one way and
// 1.3 the other); a dropped stroke leaves a filled path a fill.

#include <cstdint>

#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_Matrix.h"

class CPDF_GraphicsState;
class TENG_EngineContext;
class TENG_PathSet;
struct TENG_InputObjectRecord;
struct TENG_ScratchPathSets;

// The larger and the smaller singular value of the matrix's linear part.
double TENG_MatrixMaxScale(const GRPH_Matrix& m);
double TENG_MatrixMinScale(const GRPH_Matrix& m);

struct TENG_FillStrokeRequest {
    CPDF_Path path;                             // read from a copy; the caller's handle keeps its points
    const CPDF_GraphicsState* state = nullptr;  // line parameters
    GRPH_Matrix ctm;
    bool stroked = false;
    bool filled = false;
    bool closed = false;      // closed by its paint operator (b, b*, s) or text
    int32_t markKind = 0;     // 0 plain object, 1 or 2 blend step
    int32_t objectId = 0;     // for messages
};

// A holds the clip group (groupSplit sub-paths); on success the object's
// regions follow it. The five scratch sets of `sets` are the working sets
// S1 to S5. 1 done; 0 skipped or failed (the messages are logged; a blend
// step that failed to widen sets the context's blend state to -2).
// strokeDropped tells that a hairline stroke was dropped and the element
// became a fill. The record gets flag 0x1 and the stroke width for
// stroke-only paths.
int TENG_FillStrokeGeometry(const TENG_FillStrokeRequest& request, TENG_EngineContext& context, TENG_PathSet& a,
                            TENG_PathSet& b, TENG_ScratchPathSets& sets, TENG_InputObjectRecord& record,
                            bool& strokeDropped);
