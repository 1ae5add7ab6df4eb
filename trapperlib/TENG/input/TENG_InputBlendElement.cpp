#include "TENG/input/TENG_InputBlendElement.h"

#include <algorithm>
#include <cmath>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_OffsetRegions.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_ScratchPathSets.h"
#include "TENG/geometry/TENG_Smoothing.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_BlendCollection.h"
#include "TENG/input/TENG_BlendEntry.h"
#include "TENG/input/TENG_BlendScan.h"

namespace {

constexpr const char* kInputSource = "TENG_Input";
constexpr TENG_PathSetSteps kClipBoxTables{5, 100, 100, 100, 4, 4, 4, 4, 4, 4, 4, 4};
// Overlap factors while the steps are united, and for the entered blend.
constexpr double kUnionOverlap = 0.001;
constexpr double kEnteredOverlap = 1.0;
constexpr double kSameColor = 1e-6;
constexpr double kBlendBleed = 15.0;

struct OverlapFactors {
    double same, opposite;
};

OverlapFactors SetOverlap(TENG_PathGeometry& g, double factor)
{
    const OverlapFactors before{g.sameDirOverlapFactor, g.oppositeDirOverlapFactor};
    g.sameDirOverlapFactor = factor;
    g.oppositeDirOverlapFactor = factor;
    return before;
}

void RestoreOverlap(TENG_PathGeometry& g, const OverlapFactors& f)
{
    g.sameDirOverlapFactor = f.same;
    g.oppositeDirOverlapFactor = f.opposite;
}

int FailStep(TENG_EngineContext& context, int32_t& paintingOrder, int32_t markKind, int32_t state,
             const char* message, int line)
{
    GLIB_LogMessage(GLIB_LOG_ERROR, message, kInputSource, line);
    context.blendState = state;
    if (markKind == 2)
        TENG_EndBlend(context, paintingOrder);
    return 0;
}

// Whether the rendered grid of the united blend will fit the scan's limits.
bool BlendGridFits(const TENG_PathSet& A, const TENG_BlendCollection& blend, double resolution)
{
    TENG_Box box;
    TENG_PathSet::GetBounds(A, A.groupSplit, -1, box, 1);
    if (blend.hasClip)
        TENG_UnionBox(blend.clipBox, box);
    const double s = resolution / 72.0;
    // The grid, and a widening to the clip box of up to four pixels a side.
    const double cols = std::trunc(s * (box.xmax - box.xmin) + 2.0) + 8.0;
    const double rows = std::trunc(s * (box.ymax - box.ymin) + 2.0) + 8.0;
    return std::isfinite(cols) && std::isfinite(rows) && cols <= TENG_BlendScan::kMaxSide &&
           rows <= TENG_BlendScan::kMaxSide && cols * rows <= static_cast<double>(TENG_kMaxBlendPixels) &&
           static_cast<int64_t>(blend.ranges.size()) <= TENG_BlendScan::kMaxSteps;
}

// Unites, smooths and erodes the steps into A (clip group first). 0 with the
// blend state set on failure.
int UniteSteps(TENG_BlendCollection& blend, TENG_PathSet& A, TENG_EngineContext& context, double erosion,
               TENG_ScratchPathSets& w, int32_t markKind, int32_t& paintingOrder)
{
    TENG_PathSet& W1 = *w.sets[0];
    TENG_PathSet& W2 = *w.sets[1];
    TENG_PathSet& W3 = *w.sets[2];
    const int32_t clipCount = blend.steps.groupSplit;

    A.Clear();
    TENG_PathSet::AppendSubPaths(A, blend.steps, 0, -1);
    for (int32_t i = 0; i < A.subPathCount && i < blend.steps.subPathCount; ++i)
        A.SubPath(i).component = blend.steps.SubPath(i).component;
    A.groupSplit = clipCount;

    const OverlapFactors a = SetOverlap(A, kUnionOverlap);
    SetOverlap(W1, kUnionOverlap);
    SetOverlap(W2, kUnionOverlap);
    int ok = TENG_UnionByComponents(A, W1, W2, 1, 1, 20, &blend.smoothing);
    if (!ok) {
        SetOverlap(W3, kUnionOverlap);
        ok = simplify_incr2(A, W1, W2, W3, 2, 1, 3, &blend.smoothing);
    }
    for (TENG_PathSet* set : {&A, &W1, &W2, &W3})
        RestoreOverlap(*set, a);
    if (!ok)
        return FailStep(context, paintingOrder, markKind, TENG_kBlendGeometryFailed, " SIMPLIFICATION ERROR IN BLEND",
                        __LINE__);

    W2.Clear();
    TENG_SmoothSubPaths(A, W2, clipCount, -1, 2, blend.smoothing);
    A.Clear();
    if (!simplify_path(W2, A, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
        return FailStep(context, paintingOrder, markKind, TENG_kBlendGeometryFailed, " SIMPLIFICATION ERROR IN BLEND",
                        __LINE__);

    if (erosion > 1e-20 && !TENG_OffsetRegions(A, 0, -erosion, w))
        return FailStep(context, paintingOrder, markKind, TENG_kBlendLostClipOrSpace, " EROSION FAILED IN BLEND",
                        __LINE__);
    W1.Clear();
    TENG_PathSet::AppendSubPaths(W1, A, 0, -1);
    A.Clear();
    TENG_PathSet::AppendSubPaths(A, blend.steps, 0, clipCount);
    TENG_PathSet::AppendSubPaths(A, W1, 0, -1);
    A.groupSplit = clipCount;
    return 1;
}

// Enters the united blend: rendered as an image when its steps differ in
// colour, else as one vector object.
int EnterBlend(const TENG_BlendStepInput& step, TENG_BlendCollection& blend, TENG_PathSet& A,
               TENG_EngineContext& context, int32_t& paintingOrder, const GLOB_Doc& doc, TENG_BlendEntry& entry)
{
    const std::vector<std::string>& names = context.parameters.separationNames;
    const CPDF_ColorSpace common = blend.colors.FindCommonColorSpace(names, doc);
    if (common.IsNull())
        return TENG_EndBlend(context, paintingOrder);
    const std::vector<CPDF_Color> colors = blend.colors.GetColors();
    bool varies = false;
    for (std::size_t i = 1; i < colors.size() && !varies; ++i) {
        const int32_t n = std::max(colors[i].GetNumComponents(), colors[0].GetNumComponents());
        for (int32_t c = 0; c < n && !varies; ++c) {
            const double a = c < colors[0].GetNumComponents() ? colors[0].GetComponent(c) : 0.0;
            const double b = c < colors[i].GetNumComponents() ? colors[i].GetComponent(c) : 0.0;
            varies = std::fabs(a - b) > kSameColor;
        }
    }
    SetOverlap(A, kEnteredOverlap);
    TENG_BlendObjectRecord record;
    int32_t object = -1;
    if (!varies) {
        entry.InsertObject(A, context, step.objectId, record, paintingOrder, step.colors, step.painted, object);
        return TENG_EndBlend(context, paintingOrder);
    }

    const double resolution = context.parameters.samplingResolution;
    if (!BlendGridFits(A, blend, resolution)) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "BLEND TOO LARGE TO RENDER", kInputSource, __LINE__);
        context.blendState = TENG_kBlendGeometryFailed;
        return TENG_EndBlend(context, paintingOrder);
    }
    record.type = 3;
    if (!entry.InsertObject(A, context, step.objectId, record, paintingOrder, step.colors, step.painted, object))
        return TENG_EndBlend(context, paintingOrder);

    CPDE_Element element;
    double coverage = 0.0;
    if (!TENG_RenderBlend(context, doc, object, static_cast<int32_t>(blend.ranges.size()), blend.steps,
                          blend.ranges.data(), common, colors, resolution, kBlendBleed, blend.clipBoxSet,
                          blend.clipBox, element, coverage)) {
        context.blendState = TENG_kBlendGeometryFailed;
        return TENG_EndBlend(context, paintingOrder);
    }
    if (step.painted) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        state.SetFillOverprint(true);
        element.SetGraphicsState(state);
    }
    std::vector<float> average;
    entry.RegisterImage(context, object, element, average);
    const int32_t n = context.separationCount;
    std::vector<float> objectColors(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    for (int32_t s = 0; s < n && static_cast<std::size_t>(s) < average.size(); ++s) {
        const double v = coverage > 0.0 ? average[static_cast<std::size_t>(s)] / coverage : 0.0;
        objectColors[static_cast<std::size_t>(s)] = static_cast<float>(std::min(v, 1.0));
    }
    entry.SetObjectColors(context, object, n, objectColors.data(), step.painted);
    return TENG_EndBlend(context, paintingOrder);
}

}  // namespace

int TENG_EndBlend(TENG_EngineContext& context, int32_t& paintingOrder)
{
    TENG_BlendCollection::Instance().Reset();
    ++paintingOrder;
    const int result = context.blendState < TENG_kBlendOpen ? 0 : 1;
    context.blendState = TENG_kBlendNone;
    return result;
}

void TENG_BlendClipBox(const TENG_PathSet& A, double m, TENG_PathSet& P2, TENG_Box& box)
{
    P2.Init(kClipBoxTables);
    TENG_PathSet::GetBounds(A, 0, A.groupSplit - 1, box, 0);
    box.xmin -= m;
    box.xmax += m;
    box.ymin -= m;
    box.ymax += m;
    TENG_AddBoxSubPath(box, P2);
}

int TENG_InputBlendElement(const TENG_BlendStepInput& step, TENG_PathSet& A, TENG_EngineContext& context,
                           int32_t& paintingOrder, TENG_ScratchPathSets& scratch, const GLOB_Doc& doc,
                           TENG_BlendEntry& entry)
{
    const int32_t kind = step.markKind;
    // 1. A blend that failed takes its steps until the last one ends it.
    if (context.blendState < 0) {
        if (kind == 2)
            TENG_EndBlend(context, paintingOrder);
        return 0;
    }

    // 2. Indexed steps take their colour from the lookup table.
    CPDF_ColorSpace space = step.space;
    CPDF_Color color = step.color;
    if (space.GetFamily() == CPDF_CST_Indexed) {
        CPDF_ColorSpace base;
        bool usable = false;
        try {
            usable = space.GetCore()->HasBaseColorSpace(&base) && !base.IsNull() &&
                     CPDF_IndexedColorSpace::IsValidBaseColorSpace(base, nullptr);
        } catch (const GLIB_Exception&) {
            usable = false;
        }
        if (!usable)
            return FailStep(context, paintingOrder, kind, TENG_kBlendLostClipOrSpace, "BLEND: BAS COLOUR SPACE",
                            __LINE__);
        const double index = color.GetNumComponents() > 0 ? color.GetComponent(0) : 0.0;
        color = space.GetIndexedColorSpace().GetLookupColor(
            static_cast<uint32_t>(std::isnan(index) ? 0.0 : std::clamp(index, 0.0, 255.0)));
        space = base;
    }

    TENG_BlendCollection& blend = TENG_BlendCollection::Instance();
    const iTENG_BlendElementColor stepColor(context.separationCount, step.colors, color, space,
                                            step.overprintMode1 ? 1 : 0, step.overprint ? 1 : 0);

    // 3. The first step opens the blend.
    if (context.blendState == TENG_kBlendNone) {
        blend.Open(context, context.separationCount);
        if (A.groupSplit > 0) {
            TENG_PathSet::AppendSubPaths(blend.steps, A, 0, A.groupSplit);
            const double margin = 3.0 - 0.5 * 72.0 / context.parameters.samplingResolution;
            TENG_BlendClipBox(A, margin, blend.clipBoxSet, blend.clipBox);
            blend.hasClip = true;
        }
        blend.steps.groupSplit = A.groupSplit;
        context.blendState = TENG_kBlendOpen;
        if (A.subPathCount > A.groupSplit) {
            TENG_PathSet& W1 = *scratch.sets[0];
            W1.Clear();
            TENG_PathSet::AppendSubPaths(W1, A, A.groupSplit, -1);
            if (blend.hasClip && !TENG_ClipToBox(W1, blend.clipBoxSet, &blend.clipBox)) {
                GLIB_LogMessage(GLIB_LOG_ERROR, " BLEND ELEMENT CLIPPING FAILED", kInputSource, __LINE__);
                context.blendState = TENG_kBlendGeometryFailed;
                return 0;
            }
            if (W1.subPathCount > 0)
                blend.AddStep(W1, 0, step.colors, stepColor);
        }
        return 1;
    }

    // 4. Further steps.
    if (A.subPathCount > A.groupSplit) {
        if (blend.hasClip && !TENG_ClipToBox(A, blend.clipBoxSet, &blend.clipBox))
            return FailStep(context, paintingOrder, kind, TENG_kBlendGeometryFailed,
                            " BLEND ELEMENT CLIPPING FAILED", __LINE__);
        if (A.subPathCount > A.groupSplit)
            blend.AddStep(A, A.groupSplit, step.colors, stepColor);
    }
    // 5. A step of kind 1 is collected.
    if (kind != 2)
        return 1;

    // 6. The last step: unite, smooth, erode.
    if (blend.ranges.empty())
        return TENG_EndBlend(context, paintingOrder);
    if (!UniteSteps(blend, A, context, step.erosion, scratch, kind, paintingOrder))
        return 0;

    // 7. Enter it; an unsupported colour space still ends the blend.
    try {
        return EnterBlend(step, blend, A, context, paintingOrder, doc, entry);
    } catch (...) {
        context.blendState = TENG_kBlendLostClipOrSpace;
        TENG_EndBlend(context, paintingOrder);
        throw;
    }
}
