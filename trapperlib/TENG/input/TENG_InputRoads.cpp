#include "TENG/input/TENG_InputRoads.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "GLOB/GLOB_Impl.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_ScratchPathSets.h"
#include "TENG/input/TENG_EngineBlendEntry.h"
#include "TENG/input/TENG_ImageInput.h"
#include "TENG/input/TENG_InputBlendElement.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TENG/input/TENG_PendingObjects.h"
#include "TENG/input/TENG_PixelInput.h"

namespace {

const CPDF_GraphicsState& RoadPaintState(const TENG_InputRoad& road);

// Every pixel object (image, mask, shading, pattern paint) is flagged
// see-through here, once, for all of them.
TENG_PixelObjectInput PixelInput(TENG_InputRoad& road)
{
    if (TENG_SeeThrough(RoadPaintState(road), road.stroked))
        road.record.flags |= TENG_kFlagSeeThrough;
    return TENG_PixelObjectInput{road.element,         road.paintElement, road.context,
                                 road.objectId,        road.paintingOrder, road.separationNames,
                                 road.record,          road.colours,       road.painted};
}

const CPDF_GraphicsState& RoadPaintState(const TENG_InputRoad& road)
{
    return road.paintElement && road.paintElement->GetBody() ? road.paintElement->GetGraphicsState()
                                                             : road.element.GetGraphicsState();
}

// An image XObject whose mask type is that of an image mask, or an inline
// image whose ImageMask entry is true.
bool IsImageMask(const CPDE_Element& element)
{
    if (const CPDE_ImageXObjectElement* xobject = element.AsImageXObjectElement())
        return xobject->GetImage().GetMaskType() == CPDF_IMT_ImageMask;
    const CPDE_ImageElementBase* base = element.AsImageElementBase();
    return base && base->GetImageParams().IsImageMask();
}

}  // namespace

bool TENG_SeeThrough(const CPDF_GraphicsState& state, bool stroked)
{
    return CPDE_SeeThroughEntries(state.GetOtherExtGStateEntries(), {stroked ? "CA" : "ca"});
}


int TENG_InputImageRoad(TENG_InputRoad& road)
{
    TENG_PixelObjectInput in = PixelInput(road);
    TENG_PathSet& w1 = *road.scratch.sets[0];
    TENG_PathSet& w2 = *road.scratch.sets[1];
    TENG_PendingObjects& pending = TENG_PendingObjects::Instance();
    if (!IsImageMask(road.element)) {
        pending.Flush(road.context);
        return TENG_InputImage(in, road.a, w1, w2);
    }
    const CPDF_ColorSpace& fill = RoadPaintState(road).GetFillColorSpace();
    if (road.screen && pending.Holding() && !road.paintElement && fill.GetFamily() != CPDF_CST_Pattern &&
        !TENG_PaintsAllOrNone(fill) && (road.record.flags & TENG_kFlagSeeThrough) == 0)
        in.holdScreen = road.screen;
    else
        pending.Flush(road.context);
    int result = 0;
    if (!TENG_PrepareMaskOutline(road.element, road.element.GetGraphicsState().GetCTM(), road.a,
                                 road.context.bailOut, result, w1, w2))
        return 0;
    road.record.flags |= result == TENG_kMaskTraced ? TENG_kFlagTracedMask : TENG_kFlagRectangleMask;
    const int entered = TENG_InputMaskPaint(in, road.a, road.b, w1, w2);
    road.held = in.held;
    return entered;
}

int TENG_InputShadingRoad(TENG_InputRoad& road)
{
    // The shading of the paint element when it is a shading element.
    const CPDE_Element& source = road.paintElement && road.paintElement->GetKind() == CPDE_EK_Shading
                                     ? *road.paintElement
                                     : road.element;
    const CPDE_ShadingElement* body = source.AsShadingElement();
    if (!body || !body->GetShading())
        return 0;
    TENG_ShadingRequest request;
    request.shading = *body->GetShading();
    request.matrix = road.element.GetGraphicsState().GetCTM();
    request.fillOverprint = RoadPaintState(road).GetFillOverprint() ? 1 : 0;
    TENG_PixelObjectInput in = PixelInput(road);
    return TENG_InputShading(in, request, road.a, road.b, *road.scratch.sets[0]);
}

int TENG_InputPatternRoad(TENG_InputRoad& road)
{
    TENG_PixelObjectInput in = PixelInput(road);
    return TENG_InputPatternPaint(in, road.stroked, road.a, road.b, *road.scratch.sets[0]);
}

int TENG_InputBlendStep(TENG_InputRoad& road, bool anyUnpainted)
{
    const CPDF_GraphicsState& paint = RoadPaintState(road);
    TENG_BlendStepInput step;
    step.markKind = road.markKind;
    step.objectId = road.objectId;
    step.colors = road.colours;
    step.painted = anyUnpainted ? road.painted : nullptr;
    step.erosion = 1.5 * road.context.pardlim;
    step.space = road.stroked ? paint.GetStrokeColorSpace() : paint.GetFillColorSpace();
    step.color = road.stroked ? paint.GetStrokeColor() : paint.GetFillColor();
    step.overprintMode1 = paint.GetOverprintMode() == 1;
    step.overprint = road.stroked ? paint.GetStrokeOverprint() : paint.GetFillOverprint();
    // The rendered image lives in the document of the step's resources.
    const GLOB_Doc doc = road.element.GetResources().GetDictionary().GetDoc();
    TENG_EngineBlendEntry entry(road.separationNames);
    return TENG_InputBlendElement(step, road.a, road.context, road.paintingOrder, road.scratch, doc, entry);
}
