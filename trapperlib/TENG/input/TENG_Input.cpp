#include "TENG/input/TENG_Input.h"

#include <cmath>
#include <memory>
#include <string>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_ElementColour.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/geometry/TENG_OffsetRegions.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_ClipText.h"
#include "TENG/input/TENG_FillStroke.h"
#include "TENG/input/TENG_InputBlendElement.h"
#include "TENG/input/TENG_InputCopies.h"
#include "TENG/input/TENG_InputRoads.h"
#include "TENG/input/TENG_PathReading.h"
#include "TENG/input/TENG_PendingObjects.h"
#include "TPDF/TPDF_ElementTypes.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

constexpr const char* kInputSource = "TENG_Input";

// Initial steps of the scratch sets' twelve tables.
constexpr TENG_PathSetSteps kScratchSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

void LogInput(unsigned level, const std::string& text)
{
    GLIB_LogMessage(level, text.c_str(), kInputSource, __LINE__);
}

// Objects go into the planar map through the engine core's insertion; tests
// put a recording one in its place.
TENG_InsertObjectPathsFn& InsertHook()
{
    static TENG_InsertObjectPathsFn insert = &TENG_InsertObjectPaths;
    return insert;
}

std::unique_ptr<TENG_InputScratch>& ScratchHolder()
{
    static std::unique_ptr<TENG_InputScratch> scratch;
    return scratch;
}

bool FiniteMatrix(const GRPH_Matrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.e) && std::isfinite(m.f);
}

void AppendRectangle(TENG_PathGeometry& g, double x0, double y0, double x1, double y1)
{
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(g);
    sp->closure = 2;
    const int32_t owner = g.subPathCount - 1;
    const TENG_Point corners[5] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int k = 0; k < 4; ++k) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(g.segments, g.lines, owner, k);
        line.p[0] = corners[k];
        line.p[1] = corners[k + 1];
        g.SubPath(owner).segCount += 1;
    }
}

void RegisterScreen(TENG_EngineContext& context, const TPDF_PageScreenInfo& screen)
{
    TENG_SetLastObjectProperty(context, screen.GetCalibrationID(), screen.GetScreenID(), screen.GetAngles());
}

// The colour vector of the paint; unpainted separations get -1.0. True when
// some separation is unpainted (the painted flags then count).
bool PaintColours(bool stroke, const CPDF_GraphicsState& paintState, const std::vector<std::string>& names,
                  float* colours, uint8_t* painted)
{
    const int32_t n = static_cast<int32_t>(names.size());
    bool anyUnpainted = false;
    TENG_ConvertElementColour(stroke, paintState, names, n, colours, painted, anyUnpainted);
    if (anyUnpainted)
        for (int32_t i = 0; i < n; ++i)
            if (!painted[i])
                colours[i] = -1.0f;
    return anyUnpainted;
}

// `toBlendInput` is set when the element was handed to blend input.
int InputElementSteps(const CPDE_Element& element, const CPDE_Element* paintElement, TENG_EngineContext& context,
                      int32_t objectId, int32_t& paintingOrder, const std::vector<std::string>& names,
                      TENG_PathSet& a, TENG_PathSet& b, float* colours, uint8_t* painted, bool& toBlendInput)
{
    // 1. Scratch.
    TENG_InputScratch& scratch = TENG_InputScratch::Instance();
    if (!context.inputStarted) {
        TENG_InitInputScratch(context, b, scratch.record, scratch.sets[0], scratch.sets[1], scratch.sets[2],
                              scratch.sets[3], scratch.sets[4]);
        context.inputStarted = 1;
    }
    scratch.record.SetPardlim(context.pardlim);
    scratch.record.SetOverlapFactors(context.sameDirOverlapFactor, context.oppositeDirOverlapFactor);
    const double epsilon = context.pardlim;
    const int32_t kind = element.GetKind();
    if (!element.GetBody())
        return 0;

    // 2. Element state; the paint comes from the paint element when given.
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    const CPDF_GraphicsState& paintState = paintElement && paintElement->GetBody()
                                               ? paintElement->GetGraphicsState()
                                               : state;
    const GRPH_Matrix ctm = state.GetCTM();
    if (!FiniteMatrix(ctm)) {
        LogInput(GLIB_LOG_ERROR, "NON-FINITE CTM AT OBJECT NUMBER " + std::to_string(objectId));
        return 0;
    }
    int32_t markKind = 0;
    TPDF_GetElementObjectID(element, &markKind);
    const bool blend = markKind != 0;
    // Only plain fills, strokes and text, and images (their road decides),
    // may wait behind the objects held back; anything else lets them into
    // the map first, in painting order.
    TENG_PendingObjects& pending = TENG_PendingObjects::Instance();
    // A run of white text copies ends before anything but the next string.
    TENG_InputCopies& copies = TENG_InputCopies::Instance();
    if (!copies.Empty() && (blend || paintElement || kind != CPDE_EK_TextString ||
                            paintState.GetFillColorSpace().GetFamily() == CPDF_CST_Pattern ||
                            paintState.GetStrokeColorSpace().GetFamily() == CPDF_CST_Pattern))
        copies.Flush(context);
    const bool image = kind == CPDE_EK_ImageXObject || kind == CPDE_EK_InlineImage;
    if (pending.Holding() && (blend || (kind != CPDE_EK_Path && kind != CPDE_EK_TextString && !image) ||
                              paintState.GetFillColorSpace().GetFamily() == CPDF_CST_Pattern ||
                              paintState.GetStrokeColorSpace().GetFamily() == CPDF_CST_Pattern))
        pending.Flush(context);

    // 3. Bookkeeping.
    context.bailOut.Stop();
    scratch.screen = TPDF_GetElementScreen(element, names, true);

    TENG_InputObjectRecord record;
    TENG_InputRoad road{element, paintElement, context, objectId, paintingOrder, names, a, b, scratch.record,
                        colours, painted, record, markKind};
    road.screen = &scratch.screen;

    // 4. Paint of paths and text.
    bool stroked = false, filled = false, closed = false, anyUnpainted = false;
    const bool isText = kind == CPDE_EK_TextString, isPath = kind == CPDE_EK_Path;
    // A path element's path is shared from the start (an empty path handle
    // would allocate a body of its own).
    const CPDE_PathElement* pathBody = isPath ? element.AsPathElement() : nullptr;
    CPDF_Path objectPath = pathBody ? CPDF_Path(pathBody->GetPath()) : CPDF_Path();
    // The paint the colours were last read for: -1 none, else `stroked`.
    int32_t coloursOfStroke = -1;
    if (isText || isPath) {
        if (isText) {
            double size = 0.0;
            TENG_GetTextPaint(element, state, stroked, filled, size);
            if (!stroked && !filled)
                return 0;
            if (stroked && !texttopath(element, objectPath))
                return 0;
            record.flags |= TENG_kFlagText;
            record.textSize = size < 0.0 || !std::isfinite(size) ? -1.0f : static_cast<float>(size);
            closed = true;
        } else {
            if (!TENG_GetPathPaint(element, objectPath, stroked, filled) || (!stroked && !filled))
                return 0;
            closed = CPDE_PathElement::ClosesPath(element.AsPathElement()->GetPaintOperator());
        }
        const CPDF_ColorSpace& paintSpace =
            stroked ? paintState.GetStrokeColorSpace() : paintState.GetFillColorSpace();
        if (paintSpace.GetFamily() == CPDF_CST_Pattern) {
            const CPDF_Pattern& pattern = stroked ? paintState.GetStrokePattern() : paintState.GetFillPattern();
            if (pattern.IsEmpty() || pattern.Type() != 2) {
                LogInput(GLIB_LOG_WARNING, stroked ? "Ignoring path stroked with a tiling pattern that could not be "
                                                     "flattened and trapped."
                                                   : "Ignoring path filled with a tiling pattern that could not be "
                                                     "flattened and trapped.");
                return 0;
            }
            // The shading-pattern road takes the geometry built below.
        } else {
            anyUnpainted = PaintColours(stroked, paintState, names, colours, painted);
            coloursOfStroke = stroked ? 1 : 0;
        }
    }

    // 5. Clip region, clipped to the page.
    int32_t n = static_cast<int32_t>(state.GetClipPath().GetCount()) - (paintElement ? 1 : 0);
    if (blend && context.blendState != 0) {
        a.Clear();
        a.groupSplit = 0;
    } else {
        if (n > 0) {
            if (!simplify_clip(state.GetClipPath(), n, b, a)) {
                if (blend)
                    context.blendState = -1;
                return 0;
            }
            if (b.subPathCount == 0) {
                ++paintingOrder;
                if (blend)
                    context.blendState = -1;
                return 1;
            }
            if (b.reducedOverlaps && b.subPathCount < 50)
                TENG_RepairThinParts(b, 0, 0.5 * b.pardlim, scratch.record);
            b.groupSplit = b.subPathCount;
        } else {
            b.Clear();
            b.groupSplit = 0;
        }
        const int clipped = TENG_ClipToPageRect(b, context.pageBox, a);
        if (clipped <= 0) {
            if (blend)
                context.blendState = -1;
            if (clipped < 0) {
                LogInput(GLIB_LOG_ERROR, "PAGE CLIP FAILED AT OBJECT NUMBER " + std::to_string(objectId));
                return 0;
            }
            return 1;
        }
    }

    // 6. Filled text: the glyph regions.
    if (isText && filled && !stroked) {
        if (!texttosimpath(element, context.glyphCache, (0.1 * epsilon) * (0.1 * epsilon), a, scratch.sets[0],
                           scratch.sets[1]))
            return 0;
    }

    // 7. Dispatch by kind.
    switch (kind) {
    case CPDE_EK_FormXObject:
        if (!TENG_InputFormBox(element, ctm, a, context, objectId, paintingOrder, record))
            return 0;
        RegisterScreen(context, scratch.screen);
        return 1;
    case CPDE_EK_ImageXObject:
    case CPDE_EK_InlineImage:
        if (!TENG_InputImageRoad(road))
            return 0;
        if (!road.held)
            RegisterScreen(context, scratch.screen);
        return 1;
    case CPDE_EK_Shading:
        if (!TENG_InputShadingRoad(road))
            return 0;
        RegisterScreen(context, scratch.screen);
        return 1;
    case CPDE_EK_Path:
    case CPDE_EK_TextString:
        break;
    default:
        return 0;
    }

    // 8. Fill and stroke geometry.
    if (!(isText && filled && !stroked)) {
        const TENG_FillStrokeRequest request{objectPath, &state, ctm, stroked, filled, closed, markKind, objectId};
        bool dropped = false;
        if (!TENG_FillStrokeGeometry(request, context, a, b, scratch.record, record, dropped)) {
            // The last step of a blend whose own outline cannot be built (a
            // path of no area, its corners on one line) still closes the
            // blend, which is entered with the steps collected before it;
            // left open, it would take the next blend's steps as its own,
            // without their clip.
            if (markKind == 2 && context.blendState == TENG_kBlendOpen) {
                a.Clear();
                a.groupSplit = 0;
                road.stroked = stroked;
                toBlendInput = true;
                TENG_InputBlendStep(road, anyUnpainted);
            }
            return 0;
        }
        if (dropped)
            stroked = false;
    }

    // 9. Shading-pattern paint.
    road.stroked = stroked;
    const CPDF_ColorSpace& paintSpace = stroked ? paintState.GetStrokeColorSpace() : paintState.GetFillColorSpace();
    if (paintSpace.GetFamily() == CPDF_CST_Pattern) {
        if (!TENG_InputPatternRoad(road))
            return 0;
        RegisterScreen(context, scratch.screen);
        return 1;
    }

    // 10. Entering the object; the colours are read again only when a
    // dropped hairline made the stroke a fill.
    if (coloursOfStroke != (stroked ? 1 : 0))
        anyUnpainted = PaintColours(stroked, paintState, names, colours, painted);
    if (blend) {
        toBlendInput = true;
        if (!TENG_InputBlendStep(road, anyUnpainted))
            return 0;
        if (markKind == 2)
            RegisterScreen(context, scratch.screen);
        return 1;
    }
    if (TENG_PaintsAllOrNone(paintSpace))
        for (std::size_t i = 0; i < names.size(); ++i)
            if (colours[i] > 0.99f)
                record.flags |= TENG_kFlagAllOrNone;
    record.type = TENG_kObjectVector;
    if (TENG_SeeThrough(paintState, stroked))
        record.flags |= TENG_kFlagSeeThrough;
    // White text copies wait in their run; other objects enter with their
    // screen, or are held back while input reads on.
    if (isText && !paintElement &&
        copies.Offer(a, context, objectId, record, paintingOrder, colours, anyUnpainted ? painted : nullptr,
                     scratch.screen)) {
        ++paintingOrder;
        return 1;
    }
    pending.Hold(a, context, objectId, record, paintingOrder, colours, anyUnpainted ? painted : nullptr,
                 scratch.screen);
    ++paintingOrder;
    return 1;
}

}  // namespace

bool TENG_PaintsAllOrNone(const CPDF_ColorSpace& space)
{
    if (space.GetFamily() != CPDF_CST_Separation)
        return false;
    const std::vector<std::string> names = space.GetColorantNames();
    return names.size() == 1 && (names[0] == "All" || names[0] == "None");
}

void TENG_SetInsertObjectPaths(TENG_InsertObjectPathsFn insert)
{
    InsertHook() = insert ? insert : &TENG_InsertObjectPaths;
}

TENG_InsertObjectPathsFn TENG_GetInsertObjectPaths() { return InsertHook(); }

void TENG_BeginHolding()
{
    TENG_PendingObjects::Instance().Begin();
    TENG_InputCopies::Instance().Begin();
}

void TENG_FlushHeld(TENG_EngineContext& context)
{
    TENG_PendingObjects::Instance().Flush(context);
    TENG_InputCopies::Instance().Flush(context);
}

void TENG_EndHolding(TENG_EngineContext& context, bool keep)
{
    // Whichever holds objects holds the later ones: a run starts only when
    // nothing is held back, and ends before anything else is.
    TENG_PendingObjects::Instance().End(context, keep);
    TENG_InputCopies::Instance().End(context, keep);
}

TENG_InputScratch& TENG_InputScratch::Instance()
{
    std::unique_ptr<TENG_InputScratch>& holder = ScratchHolder();
    if (!holder) {
        holder = std::make_unique<TENG_InputScratch>();
        for (TENG_PathSet& s : holder->sets)
            s.Init(kScratchSteps);
        for (int k = 0; k < 5; ++k)
            holder->record.sets[k] = &holder->sets[k];
    }
    return *holder;
}

void TENG_InputScratch::ResetForTests() { ScratchHolder().reset(); }

void TENG_InitInputScratch(TENG_EngineContext& context, TENG_PathSet& b, TENG_ScratchPathSets& record,
                           TENG_PathSet& s1, TENG_PathSet& s2, TENG_PathSet& s3, TENG_PathSet& s4, TENG_PathSet& s5)
{
    TENG_PathSet* sets[5] = {&s1, &s2, &s3, &s4, &s5};
    for (int k = 0; k < 5; ++k) {
        TENG_PathSet& s = *sets[k];
        s.Reset();
        s.pardlim = context.pardlim;
        s.zeroTolerance = context.zeroTolerance;
        s.sameDirOverlapFactor = context.sameDirOverlapFactor;
        s.oppositeDirOverlapFactor = context.oppositeDirOverlapFactor;
        s.extent = b.extent;
        record.sets[k] = &s;
    }
}

int TENG_InputElement(const CPDE_Element& element, const CPDE_Element* paintElement, TENG_EngineContext& context,
                      int32_t objectId, int32_t& paintingOrder, const std::vector<std::string>& separationNames,
                      TENG_PathSet& a, TENG_PathSet& b, float* colours, uint8_t* painted)
{
    int result = 0;
    try {
        bool toBlendInput = false;
        result = InputElementSteps(element, paintElement, context, objectId, paintingOrder, separationNames, a, b,
                                   colours, painted, toBlendInput);
        // A blend ends with its last step whatever became of that step: one
        // that blend input never saw (clipped away, or refused before its
        // geometry was built) ends it here, and the next blend starts clean.
        int32_t markKind = 0;
        TPDF_GetElementObjectID(element, &markKind);
        if (markKind == 2 && !toBlendInput && context.blendState != TENG_kBlendNone)
            TENG_EndBlend(context, paintingOrder);
    } catch (const TENG_Exception& e) {
        if (e.GetCode() == TENG_ErrUnsupportedInput || e.GetCode() == TENG_ErrColorMatching)
            LogInput(GLIB_LOG_ERROR, "OBJECT NUMBER " + std::to_string(objectId) + " REFUSED: " +
                                         e.GetNarrowMessage());
        a.Clear();
        a.groupSplit = 0;
        throw;
    }
    if (!result) {
        a.Clear();
        a.groupSplit = 0;
    }
    return result;
}

int TENG_ClipToPageRect(TENG_PathSet& clip, const double pageRect[4], TENG_PathSet& output)
{
    output.Clear();
    output.groupSplit = 0;
    const int32_t clipCount = clip.groupSplit;
    if (clipCount <= 0) {
        AppendRectangle(output, pageRect[0], pageRect[1], pageRect[2], pageRect[3]);
        output.groupSplit = 1;
        return 1;
    }
    TENG_CutPathSet(clip, clipCount);
    clip.groupSplit = clipCount;
    AppendRectangle(clip, pageRect[0], pageRect[1], pageRect[2], pageRect[3]);
    if (!simplify_path(clip, output, 0, 0, 1, 1, 1, nullptr)) {
        output.Clear();
        if (!simplify_path(clip, output, 1, 1, 1, 1, 1, nullptr)) {
            output.Clear();
            output.groupSplit = 0;
            return -1;
        }
    }
    if (output.subPathCount == 0)
        return 0;
    output.groupSplit = output.subPathCount;
    return 1;
}

bool TENG_GetPathPaint(const CPDE_Element& element, CPDF_Path& path, bool& stroked, bool& filled)
{
    stroked = filled = false;
    const CPDE_PathElement* body = element.AsPathElement();
    if (!body)
        return false;
    path = body->GetPath();
    stroked = body->IsStrokeOperator();
    filled = body->IsFillOperator();
    return true;
}

void TENG_GetTextPaint(const CPDE_Element& element, const CPDF_GraphicsState& state, bool& stroked, bool& filled,
                       double& size)
{
    stroked = filled = false;
    size = 0.0;
    const CPDE_TextStringElement* text = element.AsTextStringElement();
    if (!text)
        return;
    const CPDF_TextString& record = text->GetTextString();
    stroked = record.IsStroked();
    filled = record.IsFilled();
    const GRPH_Matrix m = GRPH_Matrix::Multiply(state.GetTextState().GetTextRenderingMatrix(), state.GetCTM());
    size = m.IsSimilarity() ? std::hypot(m.a, m.b) : TENG_MatrixMinScale(m);
}

int TENG_InputFormBox(const CPDE_Element& element, const GRPH_Matrix& ctm, TENG_PathSet& paths,
                      TENG_EngineContext& context, int32_t objectId, int32_t& paintingOrder,
                      TENG_InputObjectRecord& record)
{
    const CPDE_FormXObjectElement* body = element.AsFormXObjectElement();
    if (!body)
        return 0;
    const CPDF_FormXObject form = body->GetForm();
    if (CPDF_HasCepsData(form)) {
        record.type = TENG_kObjectCepsForm;
        record.flags |= TENG_kFlagCepsForm;
    } else if (CPDF_HasRasterImageInfo(form)) {
        record.type = TENG_kObjectRasterForm;
        record.flags |= TENG_kFlagRasterForm;
    } else if (CPDF_IsBypassProxy(form) && !CPDF_IsOPIBypassProxy(form)) {
        record.type = TENG_kObjectBypassProxy;
        record.flags |= TENG_kFlagBypassProxy;
    } else if (CPDF_IsOPIBypassProxy(form)) {
        record.type = TENG_kObjectOPIBypassProxy;
        record.flags |= TENG_kFlagOPIBypassProxy;
    } else if (CPDE_IsEmbeddingForm(form, ctm, false, 0.0)) {
        record.type = TENG_kObjectEmbeddingForm;
        record.flags |= TENG_kFlagEmbeddingForm;
    } else {
        return 0;
    }
    const GRPH_Rect box = element.GetBBox(false);
    paths.groupSplit = paths.subPathCount;
    const int32_t first = paths.subPathCount;
    AppendRectangle(paths, box.x0, box.y0, box.x1, box.y1);
    const double m[6] = {ctm.a, ctm.b, ctm.c, ctm.d, ctm.e, ctm.f};
    TENG_TransformSubPaths(paths, first, 1, m);
    const int32_t before = context.objects.count;
    TENG_GetInsertObjectPaths()(paths, context, 0, 1, 1, 1, objectId, &record, paintingOrder, nullptr, nullptr);
    if (context.objects.count == before)
        return 0;
    ++paintingOrder;
    return 1;
}

int TENG_InputTrapOutline(const CPDE_Element& element, TENG_PathSet& a, TENG_PathSet& b)
{
    a.Clear();
    b.Clear();
    a.groupSplit = b.groupSplit = 0;
    if (!element.GetBody())
        return 0;
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    const GRPH_Matrix ctm = state.GetCTM();
    if (!FiniteMatrix(ctm)) {
        LogInput(GLIB_LOG_ERROR, "NON-FINITE CTM IN TRAP ELEMENT");
        return 0;
    }
    const CPDF_PathList& clips = state.GetClipPath();
    const int32_t n = static_cast<int32_t>(clips.GetCount());
    const bool isPath = element.GetKind() == CPDE_EK_Path;
    if (n > 0) {
        if (!isPath)
            return simplify_clip(clips, n, a, b);
        if (!simplify_clip(clips, n, b, a))
            return 0;
        a.Clear();
        a.groupSplit = 0;
        if (b.subPathCount == 0)
            return 1;
    }
    CPDF_Path path;
    bool stroked = false, filled = false;
    if (!TENG_GetPathPaint(element, path, stroked, filled) || stroked || !filled) {
        LogInput(GLIB_LOG_ERROR, " A FORBIDDEN TRAP TYPE");
        return 0;
    }
    int32_t rule = 1;
    if (!TENG_ReadPath(path, ctm, 1.0, a.pardlim, b, rule))
        return 0;
    if (rule != 1 && rule != 2)
        rule = 1;
    if (!simplify_path(b, a, 0, 1, 1, rule, 1, nullptr))
        return 0;
    b.Clear();
    b.groupSplit = 0;
    return 1;
}

int TENG_SideCode(double value)
{
    if (value > 0.01)
        return 0;
    if (value < -0.01)
        return 1;
    return 2;
}
