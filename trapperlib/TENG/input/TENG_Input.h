#pragma once
// Element input: the one entry by which page content reaches the trap
// engine. The build driver hands each page element that carries an object
// identifier to TENG_InputElement, in painting order; input decides whether
// the element is taken, skipped or refused, builds its clip region clipped
// to the page, turns fills, strokes and text into closed, non-overlapping
// regions with their colour vector, and hands the object to the engine
// core's insertion. Images, masks, shadings, shading patterns and blends go
// to their roads (TENG_InputRoads.h).
//
// Path-set convention: a path set holds first the object's clip region (its
// groupSplit sub-paths, the clip group), then the object's own sub-paths.
//
// The five scratch path sets and the screen record are process-wide and
// keep their storage between elements: input is not reentrant.

#include <cstdint>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_ScratchPathSets.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class CPDE_Element;
class CPDF_ColorSpace;
class CPDF_GraphicsState;
class CPDF_Path;
class GRPH_Matrix;
class TENG_EngineContext;

// The engine core's insertion of one object (TENG_InsertObjectPaths of the
// core), as input calls it: the path set (clip group, then the object's
// regions), the context, the two crossing options, the rules of the clip and
// of the object, the object ID, the description (a TENG_InputObjectRecord),
// the painting order, and the colour vector and painted flags (either may be
// null).
using TENG_InsertObjectPathsFn = void (*)(TENG_PathSet& paths, TENG_EngineContext& context, int32_t option1,
                                          int32_t option2, int32_t clipRule, int32_t pathRule, int32_t externalId,
                                          const void* description, int32_t order, const float* colour,
                                          const uint8_t* painted);
// The insertion input calls; null goes back to the engine core's own.
void TENG_SetInsertObjectPaths(TENG_InsertObjectPathsFn insert);
TENG_InsertObjectPathsFn TENG_GetInsertObjectPaths();

// The process-wide scratch of input: S1 to S5, the record of their
// pointers, and the screen record of the current element.
struct TENG_InputScratch {
    TENG_PathSet sets[5];
    TENG_ScratchPathSets record;
    TPDF_PageScreenInfo screen;

    static TENG_InputScratch& Instance();
    // Drops the scratch, so that the next element creates it anew.
    static void ResetForTests();
};

// Resets S1 to S5 and gives them the context's tolerances and overlap
// factors and B's extent; fills the scratch record with their pointers.
void TENG_InitInputScratch(TENG_EngineContext& context, TENG_PathSet& b, TENG_ScratchPathSets& record,
                           TENG_PathSet& s1, TENG_PathSet& s2, TENG_PathSet& s3, TENG_PathSet& s4,
                           TENG_PathSet& s5);

// 1 when the element was handled (entered, or dropped because it is
// clipped away), 0 when it was refused, skipped or failed (A is then empty).
// paintElement, when given, supplies the colours and overprint (a trap
// element followed by its object); its last clip path is left out of the
// clip. colours and painted hold one entry per separation name.
// Throws TENG_Exception 1227002 for a paint that needs colour matching and
// passes 1227001 on, each after an ERROR line naming the object.
int TENG_InputElement(const CPDE_Element& element, const CPDE_Element* paintElement, TENG_EngineContext& context,
                      int32_t objectId, int32_t& paintingOrder, const std::vector<std::string>& separationNames,
                      TENG_PathSet& a, TENG_PathSet& b, float* colours, uint8_t* painted);

// The build's holding back of objects that a later one may hide whole
// (TENG_PendingObjects): from TENG_BeginHolding on, plain filled and stroked
// paths wait in a short window before they enter the map, and any other
// object first lets them in; TENG_FlushHeld enters them all, and
// TENG_EndHolding stops holding, entering them (keep) or dropping them.
// Runs of white text copies wait the same way (TENG_InputCopies) and enter
// united.
void TENG_BeginHolding();
void TENG_FlushHeld(TENG_EngineContext& context);
void TENG_EndHolding(TENG_EngineContext& context, bool keep);

// The outline of an existing trap element into A: its clip region for an
// element that is not a path, else its filled path within its clip. 1 on
// success; 0 on a geometric failure, for a stroked or unfilled path
// (" A FORBIDDEN TRAP TYPE") and for an element that is neither a path nor
// clipped.
int TENG_InputTrapOutline(const CPDE_Element& element, TENG_PathSet& a, TENG_PathSet& b);

// An unflattened form XObject of one of the five kinds (CEPS data, raster
// image data, bypass proxy, OPI bypass proxy, embedding form) entered as its
// bounding box under the CTM, after the clip group of the path set. 1 when
// the object was entered (the painting order grows), else 0.
int TENG_InputFormBox(const CPDE_Element& element, const GRPH_Matrix& ctm, TENG_PathSet& paths,
                      TENG_EngineContext& context, int32_t objectId, int32_t& paintingOrder,
                      TENG_InputObjectRecord& record);

// The clip region of `clip` (its groupSplit sub-paths; none: no clip)
// intersected with the page rectangle x0, y0, x1, y1 into `output`, whose
// groupSplit becomes its sub-path count. 1 done; 0 the intersection is
// empty; -1 the intersection failed twice.
int TENG_ClipToPageRect(TENG_PathSet& clip, const double pageRect[4], TENG_PathSet& output);

// The path of a path element (shared) and whether its paint operator strokes
// and fills; false for an element that is no path.
bool TENG_GetPathPaint(const CPDE_Element& element, CPDF_Path& path, bool& stroked, bool& filled);

// Whether the text rendering mode of the state strokes and fills, and the
// font size in page space: [Tfs Tz/100, 0, 0, Tfs, 0, Trise] times the text
// matrix times the CTM, its uniform scale when it is a similarity, else its
// smaller singular value.
void TENG_GetTextPaint(const CPDE_Element& element, const CPDF_GraphicsState& state, bool& stroked, bool& filled,
                       double& size);

// Whether the space is a separation space of the one colorant "All" or
// "None".
bool TENG_PaintsAllOrNone(const CPDF_ColorSpace& space);

// Side code of a trap mark's side value: 0 above 0.01, 1 below -0.01, else
// 2 (TENG_SideSign of TENG_TrapIds.h turns it back into 1.0, -1.0, 0.0).
int TENG_SideCode(double value);
