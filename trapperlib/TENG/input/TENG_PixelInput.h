#pragma once
// Entering the page objects that carry pixels: images (with the outline of
// their Mask stream), image masks painted with the fill colour, shading
// elements and paths, text and masks painted with a shading pattern. Element
// input has built the object's clip region as the clip group of path set A;
// each road adds the object's shape after it (the image's rectangle, the
// traced mask, the shading's outline), gives the object a processor that
// answers for its colours and later writes its traps, enters it into the
// engine and links it to a processor of the context's table, shared between
// equivalent objects.
//
// While a traced mask is entered the context's bitmap clock runs: an
// insertion that passes its deadline is undone and the mask is entered once
// more as its rectangle (TENG_InsertWithTimeOutRetry).
//
// Every road returns 1 when it handled the object and 0 when nothing was
// entered; processor constructors throw TENG_Exception 1227002 for colour
// spaces that need colour matching, which passes on to the caller.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/shading/CPDF_Shading.h"
#include "GRPH/GRPH_Matrix.h"

class CPDE_Element;
class TENG_EngineContext;
class TENG_ImageProcessor;
class TENG_PathSet;
class TPDF_PageScreenInfo;
struct TENG_InputObjectRecord;

// What every road is handed besides its geometry.
struct TENG_PixelObjectInput {
    const CPDE_Element& element;
    const CPDE_Element* paintElement;  // the colour source when given
    TENG_EngineContext& context;
    int32_t objectId;
    int32_t& paintingOrder;
    const std::vector<std::string>& separationNames;
    TENG_InputObjectRecord& record;
    float* colours;     // one per separation: receives the object's colours
    uint8_t* painted;   // one per separation
    // Given, a mask painted with a colour is held back in input's window
    // (TENG_PendingObjects) with this screen instead of entered at once;
    // held then tells that it was, and the screen is registered when it
    // enters.
    const TPDF_PageScreenInfo* holdScreen = nullptr;
    bool held = false;
};

// Makes the object's processor (the two-element mask form when a paint
// element is given), enters a (clip group, then the object) with crossing
// options optionA, optionB and rules ruleC, ruleD and the processor's nominal
// colour, and registers the processor for the new object, whose colours
// become the processor's average colour. The time-out retry applies while
// the bitmap clock runs. 1 when the object was entered.
int TENG_InsertProcessorObject(TENG_PixelObjectInput& in, TENG_PathSet& a, int32_t optionA, int32_t optionB,
                               int32_t ruleC, int32_t ruleD, TENG_PathSet& work);

// The entering step of TENG_InsertProcessorObject for an object whose
// processor is made: a enters with the processor's nominal colour under the
// time-out retry (while the bitmap clock runs), at painting order `order`,
// and the processor is linked to the new object under `matrix`, the object's
// colours (n separations) becoming its average colour. The painting order is
// not advanced. 1 when the object was entered.
int TENG_EnterProcessorObject(TENG_EngineContext& context, const TENG_ImageProcessor& processor,
                              const GRPH_Matrix& matrix, int32_t n, TENG_PathSet& a, int32_t optionA,
                              int32_t optionB, int32_t ruleC, int32_t ruleD, int32_t objectId,
                              const TENG_InputObjectRecord& record, int32_t order, TENG_PathSet& work);

// A mask whose outline TENG_PrepareMaskOutline put after a's clip group
// (record flags 0x10 or 0x40 set), painted with the fill of the paint: a
// colour enters it as a vector object (or holds it back, with holdScreen),
// a shading pattern through TENG_InputPatternPaint, a tiling pattern is
// skipped with a WARNING.
int TENG_InputMaskPaint(TENG_PixelObjectInput& in, TENG_PathSet& a, TENG_PathSet& b, TENG_PathSet& w1,
                        TENG_PathSet& w2);

// An image XObject or inline image: its rectangle under the CTM, clipped by
// the clip group and, for an image with a Mask stream, by the traced mask
// (or the mask's rectangle, when it is not traced). Images with a colour-key
// mask and inline images with a Mask entry are not entered (0).
int TENG_InputImage(TENG_PixelObjectInput& in, TENG_PathSet& a, TENG_PathSet& w1, TENG_PathSet& w2);

// A shading painted in the region of a: the outline of the shading after
// a's clip group, the processor clipped to that clip.
struct TENG_ShadingRequest {
    CPDF_Shading shading;
    int32_t fillOverprint = 0;
    GRPH_Matrix matrix;  // shading space to page space
};
int TENG_InputShading(TENG_PixelObjectInput& in, const TENG_ShadingRequest& shading, TENG_PathSet& a,
                      TENG_PathSet& b, TENG_PathSet& w1);

// A path, text or mask painted with a shading pattern (the stroke's when
// stroked): a holds the clip group and the object's regions; their
// intersection becomes the shading's clip.
int TENG_InputPatternPaint(TENG_PixelObjectInput& in, bool stroked, TENG_PathSet& a, TENG_PathSet& b,
                           TENG_PathSet& w1);

// The outline of the shading under the matrix, within the box of a's
// sub-paths, appended after a's clip group; small thin pieces dropped, more
// than 50 pieces united in batches of 100 (w1, w2 scratch). option receives
// the crossing option of the outline group: 1 still to be intersected, 0
// united. 0 with a cut back to its clip group when no outline was made.
int TENG_ShadingOutline(const CPDF_Shading& shading, const GRPH_Matrix& matrix, TENG_PathSet& a, TENG_PathSet& w1,
                        TENG_PathSet& w2, int32_t& option);
