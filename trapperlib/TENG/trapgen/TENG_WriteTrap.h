#pragma once
// Trap output: one finished trap (its area as a path, its trap mark and its
// colour record) written into the page through the caller's content
// rewriter, then registered in the context's trap-ID set.
//
// By the colour record's status the trap becomes: a flat fill in the
// separations it paints (status 2; groups of at most 8 colorants, each a
// path object of its own); the content of the objects that supply some
// separations, clipped to the trap, plus a flat fill for the rest (3); the
// spread or choke of an image object through one-bit masks (5, 6). The
// content-object table is written after every status. Every element carries
// the trap mark.
//
// The last flat colour written is remembered process-wide, so consecutive
// traps of one colour set it once; `first` forces a fresh colour. Every
// write leaves the graphics state equal to the rewriter's, with no clip and
// the identity matrix. Exceptions from the rewriter, the colour utilities or
// the processor cores propagate; the trap is then not registered.

#include <cstdint>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TPDF/mark/TPDF_TrapMark.h"

class TENG_EngineContext;

// Writes the trap. element is the path template (paint n, no clip) whose
// marks, path and operators are reused; state is the working graphics state;
// resolution goes to the processor cores (-1.0 for traps from records).
void TENG_WriteTrap(TENG_EngineContext& context, const TPDF_TrapMark& mark, TENG_TrapColorRecord& colour,
                    double resolution, CPDF_Path& path, CPDE_Element& element, CPDE_ContentRewriter& rewriter,
                    CPDF_GraphicsState& state, bool first);

// Sets the fill (fill = true) or stroke colour of the state to the painted
// separations' tints (n entries of tints and painted, in the order of the
// separations' names, spaces and recipe colours), overprinting the others.
// More than 8 painted separations throw 1128029 with nothing changed.
void TENG_SetTrapFillColor(bool fill, const TENG_EngineParameters& separations, int32_t n, const float* tints,
                           const uint8_t* painted, CPDF_ResourcesDict& resources, CPDF_GraphicsState& state);

// Forgets the remembered flat colour (tests, and a new engine).
void TENG_ResetTrapOutputState();
