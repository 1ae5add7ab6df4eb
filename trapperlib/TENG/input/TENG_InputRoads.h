#pragma once
// The input roads of the page objects that carry pixels or belong to a
// blend: images and image masks, shadings, paths painted with a shading
// pattern, and the steps of a blend. Element input (TENG_Input.h) has built
// the element's clip into path set A (groupSplit sub-paths) and, for paths
// and text, the object's regions after it, and hands the element over here.
// Each road enters its object (or collects the blend step) and returns 1, or
// returns 0 when nothing was entered.

#include <cstdint>
#include <string>
#include <vector>

class CPDE_Element;
class CPDF_GraphicsState;
class TENG_EngineContext;
class TENG_PathSet;
class TPDF_PageScreenInfo;
struct TENG_InputObjectRecord;
struct TENG_ScratchPathSets;

struct TENG_InputRoad {
    const CPDE_Element& element;
    const CPDE_Element* paintElement;  // the colour source when given
    TENG_EngineContext& context;
    int32_t objectId;
    int32_t& paintingOrder;
    const std::vector<std::string>& separationNames;
    TENG_PathSet& a;
    TENG_PathSet& b;
    TENG_ScratchPathSets& scratch;
    float* colours;
    uint8_t* painted;
    TENG_InputObjectRecord& record;
    int32_t markKind;  // 0 plain object, 1 blend step, 2 last blend step
    // Paths and text: the paint strokes (the stroke's colour and pattern).
    bool stroked = false;
    // Images: the element's screen, given when input holds objects back
    // (TENG_PendingObjects); held tells that the image road held a mask,
    // whose screen is then registered when it enters.
    const TPDF_PageScreenInfo* screen = nullptr;
    bool held = false;
};

// Whether an object painted under state (its stroke when stroked) shows what
// lies under it: an opacity below 1 for that paint, a soft mask, or a blend
// mode other than Normal. A trap painted over such an object covers it at
// full strength and changes the colour seen there, so the object is never
// trapped (TENG_kFlagSeeThrough); it still hides the boundaries under it.
bool TENG_SeeThrough(const CPDF_GraphicsState& state, bool stroked);

// Image XObjects and inline images, image masks included. Held objects
// enter before an image, and before a mask that is not held itself: with a
// screen, a stencil mask painted with a colour waits among them, unless it
// is seen through, paints "All" or "None" or comes with a paint element.
int TENG_InputImageRoad(TENG_InputRoad& road);
// Shading elements (sh).
int TENG_InputShadingRoad(TENG_InputRoad& road);
// Paths and text painted with a shading pattern; A holds the regions.
int TENG_InputPatternRoad(TENG_InputRoad& road);
// A path or text string that is a step of a blend; A holds its regions and
// colours its colour vector. anyUnpainted: the painted flags count.
int TENG_InputBlendStep(TENG_InputRoad& road, bool anyUnpainted);
