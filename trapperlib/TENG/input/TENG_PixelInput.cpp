#include "TENG/input/TENG_PixelInput.h"

#include <algorithm>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Rect.h"
#include "SSHD/SSHD_ShadingToPath.h"
#include "TENG/core/TENG_ElementColour.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_OffsetRegions.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/input/TENG_ImageInput.h"
#include "TENG/input/TENG_ImageProcessor.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TENG/input/TENG_PathReading.h"
#include "TENG/input/TENG_PendingObjects.h"

namespace {

constexpr const char* kPixelSource = "TENG_Input";
// A shading outline of more pieces than this is united before insertion, in
// batches of kShadingBatch.
constexpr int32_t kShadingPiecesIntersected = 50;
constexpr int32_t kShadingBatch = 100;

// Points a path set's budget at the bail-out record for a scope, and back.
class BudgetScope
{
public:
    BudgetScope(TENG_PathSet& set, TENG_BailOutState* budget) : m_Set(set), m_Previous(set.budget)
    {
        set.budget = budget;
    }
    ~BudgetScope() { m_Set.budget = m_Previous; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    TENG_PathSet& m_Set;
    TENG_BailOutState* m_Previous;
};

const CPDF_GraphicsState& PaintState(const TENG_PixelObjectInput& in)
{
    return in.paintElement && in.paintElement->GetBody() ? in.paintElement->GetGraphicsState()
                                                         : in.element.GetGraphicsState();
}

GRPH_Matrix ElementCTM(const CPDE_Element& element) { return element.GetGraphicsState().GetCTM(); }

void MatrixArray(const GRPH_Matrix& m, double out[6])
{
    out[0] = m.a;
    out[1] = m.b;
    out[2] = m.c;
    out[3] = m.d;
    out[4] = m.e;
    out[5] = m.f;
}

// The tint vector as the colour vector and painted flags; true when some
// separation is unpainted.
bool TintsToColours(const TENG_TintVector& tints, int32_t n, float* colours, uint8_t* painted)
{
    bool anyUnpainted = false;
    TENG_UnpackColourList(TENG_TintsToColourList(tints), n, colours, painted, anyUnpainted);
    return anyUnpainted;
}

TENG_ImageProcessor MakeProcessor(const TENG_PixelObjectInput& in)
{
    const TENG_EngineParameters& p = in.context.parameters;
    if (in.paintElement && in.paintElement->GetBody())
        return TENG_ImageProcessor(in.separationNames, p.separationColorSpaces, p.separationRecipeColors, in.element,
                                   *in.paintElement, p.samplingResolution);
    return TENG_ImageProcessor(in.separationNames, p.separationColorSpaces, p.separationRecipeColors, in.element,
                               p.samplingResolution);
}

// Registers the processor for the object just entered and gives the object
// the average colour of the processor it is linked to.
void LinkProcessor(TENG_EngineContext& c, const TENG_ImageProcessor& processor, const GRPH_Matrix& matrix,
                   int32_t n)
{
    const int32_t object = c.objects.count - 1;
    const int32_t placement = TENG_RegisterProcessor(processor, matrix, c, object);
    const TENG_ProcessorTable& table = TENG_ContextProcessors(c);
    const TENG_ImageProcessor& linked =
        table.entries[static_cast<std::size_t>(table.links[static_cast<std::size_t>(placement)].processor)].processor;
    std::vector<float> colours(static_cast<std::size_t>(n));
    std::vector<uint8_t> painted(static_cast<std::size_t>(n));
    TENG_TintVector average;
    linked->GetAverageColor(average);
    const bool anyUnpainted = TintsToColours(average, n, colours.data(), painted.data());
    TENG_SetObjectColourRow(c, object, n, colours.data(), anyUnpainted ? painted.data() : nullptr);
}

void CutToClipGroup(TENG_PathSet& a, int32_t clipCount)
{
    TENG_CutPathSet(a, clipCount);
    a.groupSplit = clipCount;
}

}  // namespace

int TENG_EnterProcessorObject(TENG_EngineContext& c, const TENG_ImageProcessor& processor,
                              const GRPH_Matrix& matrix, int32_t n, TENG_PathSet& a, int32_t optionA,
                              int32_t optionB, int32_t ruleC, int32_t ruleD, int32_t objectId,
                              const TENG_InputObjectRecord& record, int32_t order, TENG_PathSet& work)
{
    std::vector<float> colours(static_cast<std::size_t>(n));
    std::vector<uint8_t> painted(static_cast<std::size_t>(n));
    TENG_TintVector nominal;
    processor->GetNominalColor(nominal);
    const bool anyUnpainted = TintsToColours(nominal, n, colours.data(), painted.data());

    const auto insert = [&](TENG_PathSet& ps, int32_t o1, int32_t o2, int32_t r1, int32_t r2, int32_t flags) {
        TENG_InputObjectRecord entered = record;
        entered.flags = flags;
        const int32_t before = c.objects.count;
        TENG_GetInsertObjectPaths()(ps, c, o1, o2, r1, r2, objectId, &entered, order, nullptr,
                                    anyUnpainted ? painted.data() : nullptr);
        return c.objects.count > before;
    };
    if (!TENG_InsertWithTimeOutRetry(a, c.bailOut, record.flags, optionA, optionB, ruleC, ruleD, work, insert))
        return 0;
    LinkProcessor(c, processor, matrix, n);
    return 1;
}

int TENG_InsertProcessorObject(TENG_PixelObjectInput& in, TENG_PathSet& a, int32_t optionA, int32_t optionB,
                               int32_t ruleC, int32_t ruleD, TENG_PathSet& work)
{
    const TENG_ImageProcessor processor = MakeProcessor(in);
    const int32_t n = static_cast<int32_t>(in.separationNames.size());
    if (!TENG_EnterProcessorObject(in.context, processor, ElementCTM(in.element), n, a, optionA, optionB, ruleC,
                                   ruleD, in.objectId, in.record, in.paintingOrder, work))
        return 0;
    ++in.paintingOrder;
    return 1;
}

int TENG_InputMaskPaint(TENG_PixelObjectInput& in, TENG_PathSet& a, TENG_PathSet& b, TENG_PathSet& w1,
                        TENG_PathSet&)
{
    TENG_EngineContext& c = in.context;
    int32_t optionA = -1, optionB = -1;  // a traced outline is already simple
    if (in.record.flags & TENG_kFlagRectangleMask) {
        c.bailOut.Stop();
        optionA = 0;
        optionB = 1;
    }
    const CPDF_GraphicsState& paint = PaintState(in);
    if (paint.GetFillColorSpace().GetFamily() != CPDF_CST_Pattern) {
        in.record.type = TENG_kObjectVector;
        if (in.holdScreen) {
            // Held back: the clock of a traced mask runs again while it
            // enters.
            const bool clock = c.bailOut.enabled != 0;
            c.bailOut.Stop();
            const TENG_ImageProcessor processor = MakeProcessor(in);
            const int32_t n = static_cast<int32_t>(in.separationNames.size());
            std::vector<float> colours(static_cast<std::size_t>(n));
            std::vector<uint8_t> painted(static_cast<std::size_t>(n));
            TENG_TintVector nominal;
            processor->GetNominalColor(nominal);
            const bool anyUnpainted = TintsToColours(nominal, n, colours.data(), painted.data());
            TENG_HeldMask mask{processor, ElementCTM(in.element), n, optionA, optionB, !anyUnpainted, clock, {},
                               colours};
            std::copy(c.bailOut.imageMatrix, c.bailOut.imageMatrix + 6, mask.imageMatrix);
            TENG_PendingObjects::Instance().HoldMask(a, c, in.objectId, in.record, in.paintingOrder, mask,
                                                     *in.holdScreen);
            ++in.paintingOrder;
            in.held = true;
            return 1;
        }
        int result = 0;
        {
            BudgetScope budget(a, &c.bailOut);
            result = TENG_InsertProcessorObject(in, a, optionA, optionB, 1, 1, b);
        }
        c.bailOut.Stop();
        return result;
    }
    const CPDF_Pattern& pattern = paint.GetFillPattern();
    if (!pattern.IsEmpty() && pattern.Type() == 2)
        return TENG_InputPatternPaint(in, false, a, b, w1);
    c.bailOut.Stop();
    GLIB_LogMessage(GLIB_LOG_WARNING,
                    "Ignoring mask filled with a tiling pattern that could not be flattened and trapped.",
                    kPixelSource, __LINE__);
    return 0;
}

int TENG_InputImage(TENG_PixelObjectInput& in, TENG_PathSet& a, TENG_PathSet& w1, TENG_PathSet& w2)
{
    TENG_EngineContext& c = in.context;
    const GRPH_Matrix ctm = ElementCTM(in.element);
    const CPDE_ImageElementBase* base = in.element.AsImageElementBase();
    if (!base)
        return 0;
    int maskResult = 0;
    if (const CPDE_ImageXObjectElement* xobject = in.element.AsImageXObjectElement()) {
        const CPDF_ImageMaskType type = xobject->GetImage().GetMaskType();
        if (type == CPDF_IMT_ColorMask)
            return 0;
        if (type == CPDF_IMT_PositionMask && !TENG_PrepareMaskOutline(in.element, ctm, a, c.bailOut, maskResult, w1, w2))
            return 0;
    } else {
        // Inline images cannot name a mask stream; one with a Mask entry is
        // not entered, like a colour-keyed image.
        const CPDF_ImageParams params = base->GetImageParams();
        if (params.HasMaskStream() || params.HasColorKeyMask())
            return 0;
    }

    TENG_PathSet* object = &a;
    TENG_PathSet* work = &w1;
    BudgetScope budget(a, maskResult ? &c.bailOut : a.budget);
    if (maskResult) {
        if (a.groupSplit > 0 && a.subPathCount > a.groupSplit) {
            // The mask outline clips the image like the clip group does.
            w1.Clear();
            BudgetScope w1Budget(w1, &c.bailOut);
            if (!simplify_path(a, w1, 0, 0, 1, 1, 1, nullptr)) {
                c.bailOut.Stop();
                return 0;
            }
            object = &w1;
            work = &a;
        }
        in.record.flags |= maskResult == TENG_kMaskTraced ? TENG_kFlagTracedMask : TENG_kFlagRectangleMask;
        if (maskResult == TENG_kMaskRectangle)
            c.bailOut.Stop();
    }
    // Clip (and mask) regions form the clip group; the image's rectangle is
    // the object.
    object->groupSplit = object->subPathCount;
    in.record.type = TENG_kObjectImage;
    double m[6];
    MatrixArray(ctm, m);
    TENG_AddUnitSquare(*object, m);
    object->groupSplit = object->subPathCount - 1;
    BudgetScope objectBudget(*object, maskResult ? &c.bailOut : object->budget);
    const int result = TENG_InsertProcessorObject(in, *object, 0, 1, 1, 1, *work);
    c.bailOut.Stop();
    return result;
}

int TENG_ShadingOutline(const CPDF_Shading& shading, const GRPH_Matrix& matrix, TENG_PathSet& a, TENG_PathSet& w1,
                        TENG_PathSet& w2, int32_t& option)
{
    const int32_t clipCount = a.groupSplit;
    option = 1;
    GRPH_Rect area = shading.GetBounds();
    area.Transform(matrix);
    if (a.subPathCount > 0) {
        TENG_Box box;
        TENG_PathSet::GetBounds(a, 0, a.subPathCount - 1, box, 1);
        if (!area.Intersect(GRPH_Rect(box.xmin, box.ymin, box.xmax, box.ymax)))
            return 0;
    }
    CPDF_Path outline = SSHD_ShadingToPath(shading, matrix, area, 1.0);
    outline.SetFillRule(GRPH_Path::kNonZero);
    int32_t rule = 1;
    if (outline.IsEmpty() || !TENG_ReadPath(outline, GRPH_Matrix(), 1.0, a.pardlim, a, rule)) {
        CutToClipGroup(a, clipCount);
        return 0;
    }
    a.groupSplit = clipCount;
    TENG_RemoveSmallSubPaths(a, 6, 2.0 * a.pardlim, 0.5 * a.pardlim);
    const int32_t pieces = a.subPathCount - clipCount;
    if (pieces <= 0) {
        CutToClipGroup(a, clipCount);
        return 0;
    }
    if (pieces <= kShadingPiecesIntersected)
        return 1;
    if (!TENG_UnionInBatches(a, w1, w2, kShadingBatch)) {
        CutToClipGroup(a, clipCount);
        return 0;
    }
    option = 0;
    return 1;
}

int TENG_InputShading(TENG_PixelObjectInput& in, const TENG_ShadingRequest& request, TENG_PathSet& a,
                      TENG_PathSet& b, TENG_PathSet& w1)
{
    TENG_EngineContext& c = in.context;
    // 1. The processor's clip: the clip group as one path (its regions and
    // holes under the non-zero rule), else the page.
    CPDF_Path clipPath;
    for (int32_t i = 0; i < a.groupSplit; ++i)
        if (a.SubPath(i).mark == 0)
            TENG_AppendSubPath(a, i, clipPath);
    if (clipPath.IsEmpty()) {
        const double* r = c.pageBox;
        clipPath.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(r[0], r[1]));
        clipPath.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(r[2], r[1]));
        clipPath.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(r[2], r[3]));
        clipPath.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(r[0], r[3]));
        clipPath.AddPointOperator(GRPH_PathOperator::ClosePath, GRPH_Point());
    }
    clipPath.SetFillRule(GRPH_Path::kNonZero);

    // 2. The processor.
    const TENG_EngineParameters& p = c.parameters;
    TENG_ShadingProcessorRecord record;
    record.separationNames = in.separationNames;
    record.separationSpaces = p.separationColorSpaces;
    record.separationColors = p.separationRecipeColors;
    record.shading = request.shading;
    record.matrix = request.matrix;
    record.fillOverprint = request.fillOverprint;
    record.flatness = 1.0;
    record.clip.Append(clipPath);
    record.resolution = p.samplingResolution;
    const TENG_ImageProcessor processor(record);

    // 3. The outline.
    int32_t option = 1;
    if (!TENG_ShadingOutline(request.shading, request.matrix, a, b, w1, option))
        return 0;

    // 4. Entering it with the nominal colour.
    const int32_t n = static_cast<int32_t>(in.separationNames.size());
    TENG_TintVector nominal;
    processor->GetNominalColor(nominal);
    const bool anyUnpainted = TintsToColours(nominal, n, in.colours, in.painted);
    in.record.type = TENG_kObjectShading;
    const int32_t before = c.objects.count;
    TENG_GetInsertObjectPaths()(a, c, 0, option, 1, 1, in.objectId, &in.record, in.paintingOrder, nullptr,
                                anyUnpainted ? in.painted : nullptr);
    // 5. Its processor and average colour.
    if (c.objects.count > before) {
        ++in.paintingOrder;
        LinkProcessor(c, processor, request.matrix, n);
    }
    return 1;
}

int TENG_InputPatternPaint(TENG_PixelObjectInput& in, bool stroked, TENG_PathSet& a, TENG_PathSet& b,
                           TENG_PathSet& w1)
{
    TENG_EngineContext& c = in.context;
    // 1. The object's region becomes the shading's clip.
    TENG_PathSet* region = &a;
    TENG_PathSet* work = &b;
    if (a.groupSplit > 0) {
        if (a.subPathCount <= a.groupSplit)
            return 0;
        b.Clear();
        BudgetScope budget(a, c.bailOut.enabled ? &c.bailOut : a.budget);
        if (!simplify_path(a, b, 0, 0, 1, 1, 1, nullptr))
            return 0;
        if (b.subPathCount == 0)
            return 1;
        region = &b;
        work = &a;
    }
    region->groupSplit = region->subPathCount;

    // 2. The shading pattern.
    const CPDF_GraphicsState& paint = PaintState(in);
    const CPDF_Pattern& pattern = stroked ? paint.GetStrokePattern() : paint.GetFillPattern();
    if (pattern.IsEmpty() || pattern.Type() != 2)
        return 0;
    const CPDF_ShadingPattern shadingPattern = pattern.AsShadingPattern();
    TENG_ShadingRequest request;
    request.shading = shadingPattern.GetShading();
    request.matrix = shadingPattern.GetMatrix();
    bool found = false, overprint = false;
    TENG_GetPatternOverprint(pattern, !stroked, found, overprint);
    request.fillOverprint = found && overprint ? 1 : 0;

    // 3. A mask replaced by its rectangle keeps its mask processor.
    if (in.record.flags & TENG_kFlagRectangleMask) {
        int32_t option = 1;
        if (!TENG_ShadingOutline(request.shading, request.matrix, *region, *work, w1, option))
            return 0;
        return TENG_InsertProcessorObject(in, *region, 0, option, 1, 1, *work);
    }
    return TENG_InputShading(in, request, *region, *work, w1);
}
