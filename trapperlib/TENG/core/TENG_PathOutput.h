#pragma once
// The engine's geometry as GRPH_Path: whole spaths of the planar map, the
// stretch of a ring between two positions, a complex bitmap's rectangle with
// its diagonals, single curves; and the colour lists (TPDF_TintList) that
// carry per-separation tints in and out of the engine.
//
// A spath is appended as a move to its first point, then a line or a curve
// per segment, closed unless its kind word (the sub-path mark) says it is an
// open stretch.

#include <cstdint>

#include "TPDF/TPDF_TintRecord.h"
#include "TENG/core/TENG_ElementColour.h"
#include "TENG/geometry/TENG_PathRecords.h"

class CPDF_GraphicsState;
class CPDF_ResourcesDict;
class GRPH_Path;
class TENG_EngineContext;
struct TENG_EngineParameters;
class TENG_PathGeometry;

// One entry per separation {tint, painted flag, source kind or 0}.
void TENG_PackColourList(int32_t separations, const double* tints, const uint8_t* painted, TPDF_TintList& out,
                         const int32_t* sourceKinds);

// Sets the fill (stroke when fill is false) colour of the state to paint the
// painted separations with their tints and overprint the others: the tints
// (non-finite ones as 0, the rest clamped to 0..1) are packed into a colour
// list, and the colour utilities choose DeviceCMYK for process plates alone,
// else a Separation or DeviceN space found in, or added to, the resources,
// from the separations' names, colour spaces and recipe colours. n is cut to
// the separation names. 1128029 for more than eight painted colorants; the
// state and the resources are then unchanged.
void TENG_ColourFromTints(bool fill, const TENG_EngineParameters& separations, int32_t n, const float* tints,
                          const uint8_t* painted, CPDF_ResourcesDict& resources, CPDF_GraphicsState& state);

// Spaths are appended by TENG_AppendSubPath (TENG_ElementColour.h).
// Clears the path, then appends every spath of the object.
void TENG_ObjectToPath(const TENG_EngineContext& context, int32_t object, GRPH_Path& path);
// The part of spath `spath` from position a to position b in ring order;
// forwards (direction > 0) from a, else from b back to a.
void TENG_AppendRingSection(const TENG_EngineContext& context, int32_t spath, const TENG_PathPosition& a,
                            const TENG_PathPosition& b, int direction, GRPH_Path& path);
// A complex bitmap's image rectangle and both diagonals; nothing for other
// objects or without an image record.
void TENG_AppendImageBox(const TENG_EngineContext& context, int32_t object, GRPH_Path& path);
void TENG_AppendCurve(GRPH_Path& path, const TENG_CurveRec& curve, bool withMove);
void TENG_AppendCurveReversed(GRPH_Path& path, const TENG_CurveRec& curve, bool withMove);
