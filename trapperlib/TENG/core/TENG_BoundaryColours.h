#pragma once
// Boundary colour queries of the trap editor: the colour each side of a
// boundary shows on every separation (tint, painted flag, source kind), and
// all boundaries whose two sides show the same colours as a given one.
//
// Source kinds: 0 line art, 3 gradient, 1 image, 2 complex bitmap, -1 no
// known colour. Tints compare by their 8-bit step (TENG_TintStep).
//
// Not reentrant: the colour query keeps per-separation scratch.

#include <cstdint>
#include <vector>

#include "TPDF/TPDF_TintRecord.h"

class TENG_EngineContext;
class TPDF_BoundaryID;

// The source kind of an object: 2 for a complex bitmap, 0 paths, 3
// gradients, 1 images (types 4, 5, and the images 6 and 9), 0 bypass data.
int32_t TENG_SourceKind(const TENG_EngineContext& context, int32_t object);

// The colour a stack of objects shows; the list is reordered in place
// (topmost first up to the first complex bitmap).
void TENG_SideColours(const TENG_EngineContext& context, int32_t* objects, int32_t count, double* tints,
                      uint8_t* painted, int32_t* sourceKinds);

// The colours of the two sides; with trapColour, passed through the trap
// colour computation. The first list is side 1 unless the boundary lies the
// other way round in the map; each list is one side's whole colour.
void TENG_GetBoundaryColours(TENG_EngineContext& context, const TPDF_BoundaryID& id, TPDF_TintList& first,
                             TPDF_TintList& second, bool trapColour);

// The boundaries like `id`, trapped and untrapped apart, sorted, each once.
void TENG_GetSimilarBoundaries(TENG_EngineContext& context, const TPDF_BoundaryID& id, bool allSeparations,
                               std::vector<TPDF_BoundaryID>* trapped, std::vector<TPDF_BoundaryID>* untrapped);
