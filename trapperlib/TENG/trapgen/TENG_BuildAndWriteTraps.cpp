#include "TENG/trapgen/TENG_BuildAndWriteTraps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GRPH/GRPH_Matrix.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_ElementColour.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"
#include "TENG/trapgen/TENG_DecideTrap.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_GeneratedContent.h"
#include "TENG/trapgen/TENG_PageEdgeCut.h"
#include "TENG/trapgen/TENG_WalkScratch.h"
#include "TENG/trapgen/TENG_TrapCandidates.h"
#include "TENG/trapgen/TENG_TrapColorPruning.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapContent.h"
#include "TENG/trapgen/TENG_TrapMarkFill.h"
#include "TENG/trapgen/TENG_TrapShape.h"
#include "TENG/trapgen/TENG_WriteTrap.h"
#include "TPDF/mark/TPDF_TrapMark.h"

namespace {

const TENG_PathSetSteps kTrapWorkSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

// A work set with the geometric parameters every path set of the engine
// takes from the context.
void PrepareWorkSet(TENG_PathSet& set, const TENG_EngineContext& context)
{
    set.Init(kTrapWorkSteps);
    set.pardlim = context.pardlim;
    set.zeroTolerance = context.zeroTolerance;
    set.sameDirOverlapFactor = context.sameDirOverlapFactor;
    set.oppositeDirOverlapFactor = context.oppositeDirOverlapFactor;
    set.extent.xmin = context.grid.origin[0];
    set.extent.xmax = context.grid.end[0];
    set.extent.ymin = context.grid.origin[1];
    set.extent.ymax = context.grid.end[1];
}

// Process-wide scratch of the builders, refitted when the separation count
// changes: object IDs of both sides, the per-separation codes and flags of
// the content functions, and the settings of traps from records.
struct BuilderScratch {
    int32_t fitted = -1;
    std::vector<int32_t> objectsA, objectsB, idsA, idsB, side1, side2;
    std::vector<int32_t> codes;
    std::vector<uint8_t> keep;
    TENG_TrapSettings recordSettings;
    TENG_TrapColorRecord savedColour{0};
    TPDF_TrapMark savedMark;
    std::vector<TENG_RunPart> ringParts;
    std::vector<int32_t> ringArcs;
    TENG_GVec runs;
    TENG_TintVector nominal;

    void Fit(int32_t n)
    {
        if (fitted == n)
            return;
        const std::size_t lists = static_cast<std::size_t>(n) + 10;
        for (std::vector<int32_t>* v : {&objectsA, &objectsB, &idsA, &idsB})
            v->assign(lists, 0);
        codes.assign(static_cast<std::size_t>(n), 0);
        keep.assign(static_cast<std::size_t>(n), 0);
        fitted = n;
    }
};

BuilderScratch& Scratch(int32_t n)
{
    static BuilderScratch scratch;
    scratch.Fit(std::max(n, 0));
    return scratch;
}

void AppendSetToPath(const TENG_PathSet& set, CPDF_Path& path)
{
    path.Clear();
    for (int32_t i = 0; i < set.subPathCount; ++i)
        TENG_AppendSubPath(set, i, path);
}

// The union of all sub-paths of `from` into `to` (emptied first).
bool UniteInto(TENG_PathSet& from, TENG_PathSet& to)
{
    to.Clear();
    from.groupSplit = 0;
    return simplify_path(from, to, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr) != 0;
}

// Step 2 of the boundary builder for a trap record: +1 when the record's
// sides are regions a and b, -1 when they are b and a, 0 otherwise.
int32_t RecordSideSign(TENG_EngineContext& context, const TPDF_TrapMark& record, int32_t a, int32_t b,
                       BuilderScratch& s)
{
    const int32_t capacity = context.separationCount + 10;
    int32_t na = 0, nb = 0, types = 0;
    TENG_ObjectsOfRegion(context, a, na, s.objectsA.data(), types, nullptr, capacity, true);
    TENG_ObjectsOfRegion(context, b, nb, s.objectsB.data(), types, nullptr, capacity, true);
    na = std::min(na, capacity);
    nb = std::min(nb, capacity);
    if (TENG_IsGeneratedId(a) && TENG_IsGeneratedId(b))
        TENG_DropUnmatchedLowerMembers(context, s.objectsA.data(), na, s.objectsB.data(), nb);
    TENG_RegionIDsToGenIDs(context, na, s.objectsA.data(), s.idsA.data());
    TENG_RegionIDsToGenIDs(context, nb, s.objectsB.data(), s.idsB.data());
    record.m_Boundary.GetSides(&s.side1, &s.side2);
    const int32_t n1 = static_cast<int32_t>(s.side1.size()), n2 = static_cast<int32_t>(s.side2.size());
    auto same = [](const std::vector<int32_t>& side, int32_t count, const std::vector<int32_t>& ids, int32_t n) {
        return count == n && TENG_SameObjectSet(side.data(), count, ids.data(), n);
    };
    if (same(s.side1, n1, s.idsA, na) && same(s.side2, n2, s.idsB, nb))
        return 1;
    if (same(s.side1, n1, s.idsB, nb) && same(s.side2, n2, s.idsA, na))
        return -1;
    return 0;
}

// The trap along the run as the shape builder makes it, into work2.
bool ShapeBoundaryTrap(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                       double direction, double width, double height, const TENG_TrapSettings& settings,
                       TENG_PathSet& work1, TENG_PathSet& work2, TENG_PathSet& work3)
{
    const TENG_ArcRecord& from = context.arcTable.At(firstPart);
    const TENG_ArcRecord& to = context.arcTable.At(endPart);
    work2.Clear();
    if (std::fabs(direction) > 0.1) {
        work1.Clear();
        return TENG_MakeTrapShape(context, subPath, from, to, direction > 0.0 ? 1 : 0, -1, nullptr, 0, width, height,
                                  settings, work2, work1) != 0;
    }
    // Centred: half of each width on both sides, united.
    work1.Clear();
    work3.Clear();
    if (!TENG_MakeTrapShape(context, subPath, from, to, 1, -1, nullptr, 0, width / 2, height / 2, settings, work1,
                            work2))
        return false;
    if (!TENG_MakeTrapShape(context, subPath, context.arcTable.At(firstPart), context.arcTable.At(endPart), 0, -1,
                            nullptr, 0, width / 2, height / 2, settings, work3, work2))
        return false;
    TENG_PathSet::AppendSubPaths(work1, work3, 0, -1);
    if (!UniteInto(work1, work2) || work2.subPathCount <= 0)
        return false;
    double area = 0.0, length = 0.0;
    TENG_SubPathsAreaLength(work2, 0, work2.subPathCount - 1, 0, area, length);
    return std::fabs(area) <= 2.0 * length * std::max(width, height);
}

// The run walk of the object builder: every run of visible arcs that are
// trappable boundaries, whatever regions they part.
bool AnyPart(const TENG_RunPart&, const TENG_RunPart&, const void*) { return true; }
bool AcceptPart(const TENG_RunPart&, const void*) { return true; }

void CollectObjectRuns(TENG_EngineContext& context, int32_t object, BuilderScratch& s)
{
    if (s.runs.recordSize == 0)
        TENG_InitRunTable(s.runs);
    s.runs.count = 0;
    TENG_RunRules rules;
    rules.startSame = AnyPart;
    rules.extend = AnyPart;
    rules.accept = AcceptPart;
    const TENG_ObjectRecord& record = context.Object(object);
    for (int32_t k = 0; k < record.spathCount; ++k) {
        const int32_t spath = record.firstSpath + k;
        if (spath < 0 || spath >= context.subPaths.count)
            break;
        if (!TENG_CopySpathRing(context, spath, s.ringParts, s.ringArcs))
            continue;
        const TENG_RingView ring{s.ringParts.data(), static_cast<int32_t>(s.ringParts.size()), 0, spath};
        const int32_t before = s.runs.count;
        TENG_WalkRingRuns(ring, rules, s.runs);
        for (int32_t r = before; r < s.runs.count; ++r) {
            TENG_BoundaryRun& run = s.runs.At<TENG_BoundaryRun>(r);
            run.firstPart = s.ringArcs[static_cast<std::size_t>(run.firstPart)];
            run.endPart = s.ringArcs[static_cast<std::size_t>(run.endPart)];
        }
    }
}

void OrderDefault(TENG_EngineContext& context, TENG_TrapCandidate* candidates, int32_t count)
{
    TENG_OrderCandidates(context, candidates, count);
}

TENG_TrapBuildSteps EngineSteps()
{
    TENG_TrapBuildSteps steps;
    steps.order = &OrderDefault;
    steps.buildBoundary = &TENG_BuildBoundaryTrap;
    steps.buildObject = &TENG_BuildObjectTrap;
    steps.write = &TENG_WriteTrap;
    return steps;
}

// Whether the loop passes the candidate over.
bool SkipCandidate(TENG_EngineContext& context, const TENG_TrapCandidate& c, bool skipTrapped)
{
    if (c.placement < 0)
        return true;
    return skipTrapped && TENG_IsRegionPairTrapped(context, c.regionA, c.regionB);
}

// What the loop restores when the pass fails.
struct PassGuard {
    TENG_EngineContext& context;
    double pardlim;
    double baseTolerance;
    int32_t& count;
    bool done = false;

    ~PassGuard()
    {
        if (done)
            return;
        TENG_TrapIds& ids = context.trapIds;
        ids.abort_incr();
        ids.restore_removed();
        ids.clear_edit_records();
        ids.clear_filter();
        count = 0;
        context.pardlim = pardlim;
        context.baseTolerance = baseTolerance;
    }
};

// The outlines the pass traced near its bands, kept for the pass alone: the
// map may change between passes.
struct OutlinePass {
    TENG_OutlineMemo& memo;
    explicit OutlinePass(TENG_EngineContext& context) : memo(TENG_WalkScratch::Of(context).outlines) { memo.Open(); }
    ~OutlinePass() { memo.Close(); }
    OutlinePass(const OutlinePass&) = delete;
    OutlinePass& operator=(const OutlinePass&) = delete;
};

}  // namespace

TENG_TrapBuildSteps& TENG_TrapBuildSteps::Instance()
{
    static TENG_TrapBuildSteps steps = EngineSteps();
    return steps;
}

void TENG_TrapBuildSteps::ResetForTests()
{
    Instance() = EngineSteps();
}

void TENG_BuildAndWriteTraps(TENG_EngineContext& context, TENG_GVec& candidates, const TENG_TrapSettings* settings,
                             const std::vector<TPDF_TrapMark>& records, bool skipTrapped,
                             CPDE_ContentRewriter& rewriter, TENG_TrapColorRecord& colour, int32_t& count)
{
    const TENG_TrapBuildSteps& steps = TENG_TrapBuildSteps::Instance();
    CPDF_GraphicsState state = rewriter.GetGraphicsState();
    CPDF_Path accumulation, piece;
    TPDF_TrapMark mark;
    TENG_PathSet work1, work2, work3;
    for (TENG_PathSet* set : {&work1, &work2, &work3})
        PrepareWorkSet(*set, context);
    CPDE_Element element = CPDE_Element::MakePath(CPDE_PathElement::kEndPath, CPDE_PathElement::kNoClip, CPDF_Path(),
                                                  state, CPDF_MarkList(), CPDF_ResourcesDict());
    BuilderScratch& scratch = Scratch(context.separationCount);
    bool first = true;
    int32_t pieces = 0;
    count = 0;

    PassGuard guard{context, context.pardlim, context.baseTolerance, count};
    const OutlinePass outlines(context);
    context.trapIds.start_incr();

    state.SetLineWidth(0.0);
    state.SetCTM(GRPH_Matrix());
    rewriter.WriteGraphicsState(state, CPDF_GSW_All);

    const int32_t total = candidates.count;
    TENG_TrapCandidate* list = total > 0 ? &candidates.At<TENG_TrapCandidate>(0) : nullptr;
    if (total > 0 && steps.order)
        steps.order(context, list, total);

    for (int32_t k = 0; k < total; ++k) {
        TENG_ReportProgress(static_cast<double>(k) / total);
        const TENG_TrapCandidate& c = list[k];
        if (SkipCandidate(context, c, skipTrapped))
            continue;
        const TPDF_TrapMark* record = c.recordIndex >= 0 && c.recordIndex < static_cast<int32_t>(records.size())
                                          ? &records[static_cast<std::size_t>(c.recordIndex)]
                                          : nullptr;
        if (c.recordIndex >= 0 && !record)
            continue;
        if (c.kind == TENG_kBoundaryTrapCandidate) {
            if (pieces > 0) {
                // A piece that fails must not leave its colour or mark on the
                // pieces already gathered.
                scratch.savedColour = colour;
                scratch.savedMark = mark;
            }
            CPDF_Path& into = pieces == 0 ? accumulation : piece;
            const bool built = steps.buildBoundary &&
                               steps.buildBoundary(context, c.subPath, c.firstPart, c.endPart, settings, record, work1,
                                                   work2, work3, into, state, colour, mark);
            if (built) {
                if (pieces > 0)
                    accumulation.AppendPath(piece);
                ++pieces;
            } else if (pieces == 0) {
                continue;
            } else {
                colour = scratch.savedColour;
                mark = scratch.savedMark;
            }
            // The next candidate continues this boundary when it is built as
            // a boundary trap between the same two regions.
            if (pieces < TENG_kMaxTrapPieces && k + 1 < total) {
                const TENG_TrapCandidate& next = list[k + 1];
                if (next.kind == TENG_kBoundaryTrapCandidate && !SkipCandidate(context, next, skipTrapped) &&
                    next.recordIndex == c.recordIndex && TENG_SameRegion(context, next.regionA, c.regionA, true) &&
                    TENG_SameRegion(context, next.regionB, c.regionB, true))
                    continue;
            }
        } else {
            if (!record || !steps.buildObject ||
                !steps.buildObject(context, *record, c.regionA, c.direction, work1, work2, work3, accumulation, state,
                                   colour, mark))
                continue;
        }
        mark.m_OwnerID = c.ownerId;
        mark.m_Edited = 0;
        const double resolution = record || !settings ? -1.0 : static_cast<double>(settings->imageResolution);
        if (steps.write)
            steps.write(context, mark, colour, resolution, accumulation, element, rewriter, state, first);
        first = false;
        pieces = 0;
    }
    count = context.trapIds.end_incr();
    guard.done = true;
}

bool TENG_BuildBoundaryTrap(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                            const TENG_TrapSettings* settings, const TPDF_TrapMark* record, TENG_PathSet& work1,
                            TENG_PathSet& work2, TENG_PathSet& work3, CPDF_Path& path, CPDF_GraphicsState&,
                            TENG_TrapColorRecord& colour, TPDF_TrapMark& mark)
{
    const int32_t n = context.separationCount;
    if (subPath < 0 || subPath >= context.subPaths.count || firstPart < 0 || endPart < 0 ||
        firstPart >= context.arcTable.Count() || endPart >= context.arcTable.Count() || colour.count < n)
        return false;
    BuilderScratch& s = Scratch(n);
    colour.Reset();
    colour.tableCount = 0;
    const TENG_ArcRecord& part = context.arcTable.At(firstPart);
    const int32_t a = part.right, b = part.left;
    double width = 0.0, height = 0.0, direction = 0.0;
    const TENG_TrapSettings* shaping = settings;

    if (record) {
        const int32_t sign = RecordSideSign(context, *record, a, b, s);
        if (sign == 0)
            return false;
        int32_t extra = 0;
        TENG_DecisionFromRecord(*record, n, s.recordSettings, width, height, colour.tints.data(),
                                colour.painted.data(), colour.changed, s.codes.data(), s.keep.data(), colour,
                                direction, extra);
        if (colour.status == TENG_TCS_None || colour.status == TENG_TCS_NoTrap)
            return false;
        direction *= sign;
        if (extra)
            TENG_GeneratedTrapContent(context, a, b, s.codes.data(), s.keep.data(), colour, false);
        if (colour.status == TENG_TCS_ColorWithContent)
            TENG_ImageContentSeparations(context, a, b, colour.tints.data(), colour.painted.data(),
                                         colour.contentObject.data(), colour.contentCount, nullptr, s.codes.data(),
                                         colour.floorObject.data());
        mark = *record;
        TENG_SetMarkSeparationValues(colour, n, true, mark);
        shaping = &s.recordSettings;
    } else {
        if (!settings)
            return false;
        TENG_TrapDecisionOutput out;
        out.tints = colour.tints.data();
        out.flags = colour.painted.data();
        if (!TENG_DecideTrap(context, context.Spath(subPath).object, a, b, *settings, out))
            return false;
        width = out.width;
        height = out.height;
        direction = out.direction;
        colour.status = out.status;
        colour.changed = 1;
        const int32_t* codes = nullptr;
        if (out.generated) {
            TENG_MarkGeneratedSeparations(context, a, b, s.codes.data(), s.keep.data());
            TENG_GeneratedTrapContent(context, a, b, s.codes.data(), s.keep.data(), colour,
                                      colour.status == TENG_TCS_NoTrap);
            codes = s.codes.data();
        }
        if (colour.status == TENG_TCS_ColorWithContent)
            TENG_ImageContentSeparations(context, a, b, colour.tints.data(), colour.painted.data(),
                                         colour.contentObject.data(), colour.contentCount, nullptr, codes,
                                         colour.floorObject.data());
        if (colour.status != TENG_TCS_Color && colour.status != TENG_TCS_ColorWithContent &&
            colour.status != TENG_TCS_ContentOnly)
            return false;
        TENG_FillTrapMarkFromSettings(context, a, b, *settings, colour, width, height, direction, mark);
    }
    if (!TENG_PruneTrapColor(context, direction, a, b, colour))
        return false;
    if (colour.status == TENG_TCS_ColorWithContent && colour.contentCount <= 0)
        colour.status = TENG_TCS_Color;

    if (!ShapeBoundaryTrap(context, subPath, firstPart, endPart, direction, width, height, *shaping, work1, work2,
                           work3))
        return false;
    // Nothing on the page shows the run's stretches along the page edge.
    if (record == nullptr &&
        !TENG_CutTrapAlongPageEdge(context, subPath, firstPart, endPart, 1.5 * std::max(width, height), work2,
                                   work1, work3))
        return false;
    AppendSetToPath(work2, path);
    return true;
}

bool TENG_BuildObjectTrap(TENG_EngineContext& context, const TPDF_TrapMark& record, int32_t object, double direction,
                          TENG_PathSet& work1, TENG_PathSet& work2, TENG_PathSet& work3, CPDF_Path& path,
                          CPDF_GraphicsState&, TENG_TrapColorRecord& colour, TPDF_TrapMark& mark)
{
    const int32_t n = context.separationCount;
    if (object <= 0 || object >= context.objects.count || colour.count < n)
        return false;
    const TENG_ObjectRecord& obj = context.Object(object);
    const int32_t placement = obj.imagePlacement;
    if (obj.description[TENG_kObjectTypeWord] != TENG_kObjectImage || placement < 0 ||
        placement >= static_cast<int32_t>(context.samplingSources.size()))
        return false;
    const std::shared_ptr<iTENG_ProcessorCoreBase> core =
        context.samplingSources[static_cast<std::size_t>(placement)].core;
    if (!core)
        return false;
    BuilderScratch& s = Scratch(n);
    colour.Reset();
    colour.tableCount = 0;
    mark = record;
    colour.imageObject = object;
    colour.status = direction > 0.0 ? TENG_TCS_ImageSpread : TENG_TCS_ImageChoke;

    // Widths: finite and not negative; both below 1e-10 is no trap.
    const double w = record.m_Width, h = record.m_Height;
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0.0 || h < 0.0 || (w < 1e-10 && h < 1e-10))
        return false;
    const bool isotropic = std::fabs(w - h) / (w + h) < 1e-5;

    const GRPH_Matrix m = core->GetMatrix();
    const double xx = m.a, xy = m.b, yx = m.c, yy = m.d;
    const double lx = std::hypot(xx, xy), ly = std::hypot(yx, yy);
    if (!(lx >= 1e-5) || !(ly >= 1e-5))
        return false;
    const REND_OneBitBitmap bitmap = core->GetMaskBitmap();
    const double W = bitmap.GetWidth(), H = bitmap.GetHeight();

    double wx = w, wy = h;
    bool swapped = false;
    if ((xx * yx + xy * yy) / (lx * ly) >= 1e-5) {
        wx = wy = (w + h) / 2;
    } else if (isotropic) {
        wx = w;
        wy = h;
    } else if (std::fabs(xx) / lx < 0.2) {
        wx = h;
        wy = w;
        swapped = true;
    } else if (std::fabs(xy) / lx >= 0.2) {
        wx = wy = (w + h) / 2;
    }

    double ex = wx, ey = wy;
    int32_t sx = 1, sy = 1;
    if (W >= 1.0 && H >= 1.0) {
        // Whole pixel steps, at least one; more than 15 points loses a step.
        const double fx = std::floor(W * wx / lx + 0.5), fy = std::floor(H * wy / ly + 0.5);
        if (!(fx <= W) || !(fy <= H))
            return false;  // a step beyond the image is no trap, never a huge mask
        sx = std::max(1, static_cast<int32_t>(fx));
        sy = std::max(1, static_cast<int32_t>(fy));
        ex = lx * sx / W;
        ey = ly * sy / H;
        if (ex > 15.0 && sx > 1) {
            --sx;
            ex = lx * sx / W;
        }
        if (ey > 15.0 && sy > 1) {
            --sy;
            ey = ly * sy / H;
        }
    } else {
        ex = std::min(wx, 15.0);
        ey = std::min(wy, 15.0);
    }
    colour.spreadStepX = static_cast<int16_t>(std::min(sx, 32767));
    colour.spreadStepY = static_cast<int16_t>(std::min(sy, 32767));
    if (swapped)
        std::swap(ex, ey);
    mark.m_Width = ex;
    mark.m_Height = ey;

    // Colour: the record's entries; object-colour separations take the
    // image's own colour and content.
    colour.changed = 0;
    const float* own = TENG_ObjectColourRow(context, object);
    core->GetNominalColor(s.nominal);
    for (int32_t i = 0; i < n; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        const bool known = u < record.m_Colors.size();
        const TPDF_TintRecord entry = known ? record.m_Colors[u] : TPDF_TintRecord{};
        colour.tints[u] = static_cast<float>(std::clamp(std::isfinite(entry.m_Tint) ? entry.m_Tint : 0.0, 0.0, 1.0));
        colour.painted[u] = (entry.m_Flags & 1) ? 1 : 0;
        if (!colour.painted[u])
            colour.changed = 1;
        if (!colour.painted[u] || !(entry.m_Flags & 2))
            continue;
        if (own && own[i] > TENG_TrapColorRecord::kNotPainted) {
            colour.tints[u] = own[i];
            if (u < s.nominal.size() && s.nominal[u].painted) {
                colour.contentObject[u] = object;
                ++colour.contentCount;
            }
        } else {
            colour.painted[u] = 0;
            colour.changed = 1;
        }
    }
    TENG_SetMarkSeparationValues(colour, n, false, mark);

    // Shape: the visible outline with bands along its trappable runs.
    TENG_TrapSettings bands;
    bands.lineJoinStyle = 2;
    work1.Clear();
    const std::vector<int32_t> ids{obj.externalId};
    if (!TENG_VisBoundOfObjects(ids, nullptr, &work1, context) || work1.subPathCount <= 0)
        return false;
    const int32_t outline = work1.subPathCount;
    CollectObjectRuns(context, object, s);
    for (int32_t r = 0; r < s.runs.count; ++r) {
        const TENG_BoundaryRun run = s.runs.At<TENG_BoundaryRun>(r);
        work2.Clear();
        work3.Clear();
        if (TENG_MakeTrapShape(context, run.subPath, context.arcTable.At(run.firstPart),
                               context.arcTable.At(run.endPart), -1, -1, nullptr, 0, mark.m_Width, mark.m_Height,
                               bands, work2, work3))
            TENG_PathSet::AppendSubPaths(work1, work2, 0, -1);
    }
    work2.Clear();
    bool combined = false;
    if (direction > 0.0) {
        work1.groupSplit = 0;
        combined = simplify_path(work1, work2, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr) != 0;
    } else {
        work1.groupSplit = outline;
        combined =
            simplify_path(work1, work2, 1, 1, TENG_kRuleNonZero, TENG_kRuleOutsideNonZero, 1, nullptr) != 0;
    }
    if (!combined) {
        work2.Clear();
        TENG_PathSet::AppendSubPaths(work2, work1, 0, outline);
    }
    AppendSetToPath(work2, path);
    return true;
}
