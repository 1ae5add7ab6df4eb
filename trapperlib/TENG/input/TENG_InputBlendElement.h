#pragma once
// Blend input: the steps of a blend (a run of filled or stroked paths that
// paints a gradient, marked by the page side with object marks of kind 1 for
// a step and 2 for the last step) become one engine object. Steps are
// collected with their colours, clipped to the box of the blend's clip; at
// the last step the steps are united, smoothed, simplified and eroded by the
// erosion distance (element input passes 1.5 pardlim), and the blend enters
// either as one image object (type 3) whose pixels are the rendered steps,
// with its own processor, or, when all steps share a colour, as one vector
// object (type 0). The painting order advances once per blend.
//
// A blend that fails (unusable Indexed base, a step that cannot be clipped,
// a failed union or erosion, a grid too large to render) is not entered at
// all; it keeps taking its steps (returning 0) until its last step resets
// the collection and the context's blend state.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_Doc.h"
#include "TENG/geometry/TENG_Box.h"

class TENG_BlendEntry;
class TENG_EngineContext;
class TENG_PathSet;
struct TENG_ScratchPathSets;

// Blend states of the engine context.
inline constexpr int32_t TENG_kBlendNone = 0;
inline constexpr int32_t TENG_kBlendOpen = 1;
inline constexpr int32_t TENG_kBlendLostClipOrSpace = -1;
inline constexpr int32_t TENG_kBlendGeometryFailed = -2;

// One step as element input hands it over.
struct TENG_BlendStepInput {
    int32_t markKind = 1;          // 1 a step, 2 the last step
    int32_t objectId = 0;
    const float* colors = nullptr;   // the step's colour vector, one per separation
    const uint8_t* painted = nullptr;  // only when the paint leaves some separation unpainted
    double erosion = 0.0;
    CPDF_ColorSpace space;         // the paint's colour space and colour
    CPDF_Color color;
    bool overprintMode1 = false;
    bool overprint = false;        // stroke overprint for a stroke, else fill overprint
};

// A holds the step's clip group and regions. Returns 1 when the step was
// taken (for the last step: the blend was entered or ended cleanly), 0 when
// not. doc receives the rendered image; entry enters the object.
int TENG_InputBlendElement(const TENG_BlendStepInput& step, TENG_PathSet& A, TENG_EngineContext& context,
                           int32_t& paintingOrder, TENG_ScratchPathSets& scratch, const GLOB_Doc& doc,
                           TENG_BlendEntry& entry);

// Ends the blend, whatever happened: the collection is emptied, the painting
// order advances once, the state returns to none. 0 for a blend that failed.
int TENG_EndBlend(TENG_EngineContext& context, int32_t& paintingOrder);

// P2 becomes one four-line sub-path: the box of A's clip group grown by m on
// every side, which box receives.
void TENG_BlendClipBox(const TENG_PathSet& A, double m, TENG_PathSet& P2, TENG_Box& box);
