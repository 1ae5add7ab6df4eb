#include "TENG/trapgen/TENG_RewriteTrap.h"

#include <cmath>
#include <vector>

#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_ElementColour.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/input/TENG_PathReading.h"
#include "TENG/trapgen/TENG_GeneratedContent.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_TrapCandidates.h"
#include "TENG/trapgen/TENG_TrapColorPruning.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapContent.h"
#include "TENG/trapgen/TENG_TrapMarkFill.h"
#include "TENG/trapgen/TENG_WriteTrap.h"

namespace {

constexpr TENG_PathSetSteps kRewriteSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};
constexpr int32_t kRewritePaintNone = 39;
constexpr int32_t kRewriteNoClip = -1;

// A work set with the context's tolerances and extent.
void SetUpFromContext(const TENG_EngineContext& context, TENG_PathSet& set)
{
    TENG_AdoptHeader(set, context);
    set.extent.xmin = context.pageBox[0];
    set.extent.ymin = context.pageBox[1];
    set.extent.xmax = context.pageBox[2];
    set.extent.ymax = context.pageBox[3];
}

bool FiniteEditMatrix(const GRPH_Matrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.e) && std::isfinite(m.f);
}

// Releases the regions of a resolved boundary when the rewrite leaves.
struct RegionRelease {
    TENG_EngineContext& context;
    int32_t a = 0, b = 0;
    ~RegionRelease() { TENG_ReleaseRegionIDs(context, a, b); }
};

// The trap's current area: every element's outline, each element one operand
// of the union. False when an element is no trap path or the union fails.
bool CurrentArea(const std::vector<CPDE_Element>& elements, TENG_PathSet& pieces, TENG_PathSet& trap,
                 TENG_PathSet& spare)
{
    std::vector<int32_t> ranges;
    ranges.reserve(std::max<std::size_t>(2 * elements.size() + 1, 5));
    pieces.Clear();
    pieces.groupSplit = 0;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        TENG_PathSet& target = k == 0 ? pieces : spare;
        const int32_t before = pieces.subPathCount;
        if (!TENG_InputTrapOutline(elements[k], target, trap))
            return false;
        if (k > 0) {
            if (spare.subPathCount > 0)
                TENG_PathSet::AppendSubPaths(pieces, spare, 0, -1);
            spare.Clear();
            spare.groupSplit = 0;
        }
        if (pieces.subPathCount > before) {
            ranges.push_back(before);
            ranges.push_back(pieces.subPathCount - 1);
        }
    }
    ranges.push_back(-1);
    trap.Clear();
    trap.groupSplit = 0;
    const std::size_t operands = ranges.size() / 2;
    if (operands == 1)
        return TENG_PathSet::AppendSubPaths(trap, pieces, 0, -1) > 0;
    if (operands == 0)
        return true;
    pieces.groupSplit = 0;
    return simplify_path(pieces, trap, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, ranges.data()) != 0;
}

// The drawn shape added to the trap (add) or cut from it: the result goes to
// pieces. False when the shape cannot be read or combined.
bool EditArea(const TENG_EngineContext& context, bool add, const CPDF_Path& editedPath, const GRPH_Matrix& matrix,
              TENG_PathSet& pieces, TENG_PathSet& trap, TENG_PathSet*& result)
{
    if (!FiniteEditMatrix(matrix))
        return false;
    pieces.Clear();
    pieces.groupSplit = 0;
    CPDF_Path shape = editedPath;  // reading transforms the path in place
    int32_t rule = 1;
    if (!TENG_ReadPath(shape, matrix, 1.0, context.pardlim, pieces, rule))
        return false;
    if (pieces.subPathCount == 0) {
        pieces.Clear();
        if (trap.subPathCount > 0)
            TENG_PathSet::AppendSubPaths(pieces, trap, 0, -1);
        result = &pieces;
        return true;
    }
    const int32_t s = trap.subPathCount;
    pieces.groupSplit = 0;
    if (!simplify_path(pieces, trap, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
        return false;
    pieces.Clear();
    pieces.groupSplit = 0;
    std::vector<int32_t> ranges;
    if (s > 0) {
        ranges.push_back(0);
        ranges.push_back(s - 1);
    }
    if (trap.subPathCount > s) {
        ranges.push_back(s);
        ranges.push_back(trap.subPathCount - 1);
    }
    ranges.push_back(-1);
    trap.groupSplit = add ? 0 : s;
    const int ok = simplify_path(trap, pieces, 0, 1, TENG_kRuleNonZero,
                                 add ? TENG_kRuleNonZero : TENG_kRuleOutsideNonZero, 1, ranges.data());
    trap.groupSplit = 0;
    if (!ok)
        return false;
    result = &pieces;
    return true;
}

} // namespace

bool TENG_RewriteTrap(TENG_EngineContext& context, bool add, const CPDF_Path* editedPath, const GRPH_Matrix& matrix,
                      const TPDF_TrapMark& record, const std::vector<CPDE_Element>& elements,
                      CPDE_ContentRewriter& rewriter)
{
    const int32_t n = context.separationCount;
    TPDF_TrapMark mark = record;
    if (elements.empty())
        return false;

    // 1. The geometry: the current area, then the edit.
    TENG_PathSet pieces(kRewriteSteps), trap(kRewriteSteps), spare(kRewriteSteps);
    SetUpFromContext(context, pieces);
    SetUpFromContext(context, trap);
    SetUpFromContext(context, spare);
    if (!CurrentArea(elements, pieces, trap, spare))
        return false;
    TENG_PathSet* result = &trap;
    if (editedPath != nullptr && !EditArea(context, add, *editedPath, matrix, pieces, trap, result))
        return false;
    CPDF_Path path;
    for (int32_t k = 0; k < result->subPathCount; ++k)
        TENG_AppendSubPath(*result, k, path);

    // 2. The colour, from the record, at the boundary as it stands now.
    int32_t owner = 0, side = 0;
    RegionRelease regions{context};
    if (!TENG_ResolveBoundaryID(mark.m_Boundary, context, owner, regions.a, regions.b, side))
        return false;
    TENG_TrapColorRecord colour(n);
    colour.Reset();
    colour.tableCount = 0;
    std::vector<int32_t> codes(static_cast<std::size_t>(n), 0);
    std::vector<uint8_t> keep(static_cast<std::size_t>(n), 0);
    TENG_TrapSettings settings;
    double width = 0.0, height = 0.0, direction = 0.0;
    int32_t extraObjects = 0;
    TENG_DecisionFromRecord(mark, n, settings, width, height, colour.tints.data(), colour.painted.data(),
                            colour.changed, codes.data(), keep.data(), colour, direction, extraObjects);
    if (colour.status == TENG_TCS_None || colour.status == TENG_TCS_NoTrap)
        return false;
    if (extraObjects)
        TENG_GeneratedTrapContent(context, regions.a, regions.b, codes.data(), keep.data(), colour, true);
    if (colour.status == TENG_TCS_ColorWithContent)
        TENG_ImageContentSeparations(context, regions.a, regions.b, colour.tints.data(), colour.painted.data(),
                                     colour.contentObject.data(), colour.contentCount, nullptr, codes.data(),
                                     colour.floorObject.data());

    // 3. The mark: new entries, edited, after the page's last object.
    TENG_SetMarkSeparationValues(colour, n, true, mark);
    const int32_t last = context.objects.count - 1;
    mark.m_OwnerID = last >= 1 ? context.Object(last).externalId : 0;
    mark.m_Edited = 1;

    // 4. The trap paints only what the region it lies in lacks; the mark
    // keeps the whole colour. The recorded direction is along side 1 of the
    // boundary; regions.a is the owner's side.
    if (!TENG_PruneTrapColor(context, side == 1 ? direction : -direction, regions.a, regions.b, colour))
        return false;
    if (colour.status == TENG_TCS_ColorWithContent && colour.contentCount <= 0)
        colour.status = TENG_TCS_Color;

    // 5. The trap.
    CPDF_GraphicsState state = rewriter.GetGraphicsState();
    CPDE_Element element = CPDE_Element::MakePath(kRewritePaintNone, kRewriteNoClip, CPDF_Path(), state, CPDF_MarkList(),
                                                  CPDF_ResourcesDict());
    TENG_WriteTrap(context, mark, colour, -1.0, path, element, rewriter, state, true);
    return true;
}
