#include "TENG/trapgen/TENG_TrapShape.h"

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_TrapBand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_ShapingPieces.h"

namespace {

// The widening factors of the two shaping passes.
constexpr double kShapePassFactors[2] = {3.0, 2.5};
// Cut pieces beyond this many are united before they are subtracted.
constexpr int32_t kCutPiecesInOneCombination = 10;
// Group lists up to this many integers live in the call.
constexpr int32_t kLocalGroupList = 20;

// Keeps the first n sub-paths of the set.
void ShapeTruncate(TENG_PathSet& set, int32_t n)
{
    if (set.subPathCount > n) {
        set.subPathCount = n;
        set.subPaths.count = n;
    }
}

// A group list of the right size: in the call up to kLocalGroupList
// integers, on the heap beyond.
class ShapeGroupList
{
public:
    ShapeGroupList(int32_t count1, int32_t size1, int32_t count2, int32_t size2)
    {
        const int32_t n = 2 * (count1 + count2) + 1;
        if (n > kLocalGroupList) {
            m_Heap.resize(static_cast<std::size_t>(n));
            m_Data = m_Heap.data();
        }
        TENG_MakeGroupRanges(m_Data, count1, size1, count2, size2);
    }
    const int32_t* Data() const { return m_Data; }

private:
    int32_t m_Local[kLocalGroupList] = {};
    std::vector<int32_t> m_Heap;
    int32_t* m_Data = m_Local;
};

// Whether the end cut of an open boundary took more of the plain band than
// lies near the band's two ends: the cut is bounded by the widened band's
// medial line and only reaches into the plain band within the widened
// width of an end, so a shaped trap that lost more is a doubtful result
// (a run that ends where a third region, paper say, takes over lost the
// whole band along its sides) and the plain band serves.
bool EndCutTakesTooMuch(bool open, int32_t clipCount, int32_t cutCount, double shapedArea, double plainArea,
                        double wideWidth, double width)
{
    if (!open || clipCount != 0 || cutCount == 0)
        return false;
    const double nearBothEnds = 2.0 * 2.0 * wideWidth * width;
    return shapedArea < plainArea - nearBothEnds;
}

double ShapeArea(const TENG_PathSet& set)
{
    double area = 0.0, length = 0.0;
    if (set.subPathCount > 0)
        TENG_SubPathsAreaLength(set, 0, set.subPathCount - 1, 1, area, length);
    return area;
}

} // namespace

int32_t TENG_ApplyShapingPieces(TENG_EngineContext& context, int32_t plainCount, int32_t clipCount, int32_t cutCount,
                                TENG_PathSet& result, TENG_PathSet& scratch)
{
    TENG_ShapeScratch& store = TENG_ShapeScratch::Of(context);
    TENG_PathSet& keeper = store.keeper;
    TENG_PathSet& w1 = store.shapeWork1;
    TENG_PathSet& w2 = store.shapeWork2;
    TENG_PathSet& extra = store.bandExtra;
    TENG_PathSet& run = store.bandPiece;
    for (TENG_PathSet* s : {&w1, &w2, &extra, &run, &scratch})
        TENG_AdoptHeader(*s, keeper);
    result.Clear();
    if (clipCount == 0) {
        if (cutCount <= kCutPiecesInOneCombination) {
            keeper.groupSplit = plainCount;
            const ShapeGroupList groups(1, plainCount, cutCount, 1);
            return simplify_path(keeper, result, 0, 0, TENG_kRuleNonZero, TENG_kRuleOutsideNonZero, 1,
                                 groups.Data());
        }
        w1.Clear();
        TENG_PathSet::AppendSubPaths(w1, keeper, plainCount, -1);
        if (!simplify_incr2(w1, w2, scratch, extra, 2, 0, 0, nullptr))
            return 0;
        w2.Clear();
        TENG_PathSet::AppendSubPaths(w2, keeper, 0, plainCount);
        w2.groupSplit = w2.subPathCount;
        TENG_PathSet::AppendSubPaths(w2, w1, 0, -1);
        return simplify_path(w2, result, 1, 1, TENG_kRuleNonZero, TENG_kRuleOutsideNonZero, 1, nullptr);
    }
    // The cut pieces aside in w1, united when there are many.
    w1.Clear();
    if (cutCount > 0) {
        TENG_PathSet::AppendSubPaths(w1, keeper, plainCount + clipCount, -1);
        if (cutCount > kCutPiecesInOneCombination && !simplify_incr2(w1, w2, scratch, extra, 2, 0, 0, nullptr))
            return 0;
    }
    w1.groupSplit = w1.subPathCount;
    // The plain band clipped by each clip piece in turn.
    run.Clear();
    TENG_PathSet::AppendSubPaths(run, keeper, 0, plainCount);
    for (int32_t i = 0; i < clipCount; ++i) {
        w2.Clear();
        TENG_PathSet::AppendSubPaths(w2, run, 0, -1);
        w2.groupSplit = w2.subPathCount;
        TENG_PathSet::AppendSubPaths(w2, keeper, plainCount + i, 1);
        TENG_PathSet& out = cutCount == 0 && i == clipCount - 1 ? result : extra;
        out.Clear();
        if (!simplify_path(w2, out, 1, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
            return 0;
        if (&out == &extra) {
            run.Clear();
            TENG_PathSet::AppendSubPaths(run, extra, 0, -1);
        }
    }
    if (cutCount == 0)
        return 1;
    // The clipped band minus the cut pieces.
    const int32_t cuts = w1.subPathCount;
    w2.Clear();
    TENG_PathSet::AppendSubPaths(w2, w1, 0, -1);
    w2.groupSplit = cuts;
    TENG_PathSet::AppendSubPaths(w2, run, 0, -1);
    const int32_t runCount = w2.subPathCount - cuts;
    if (runCount <= 0)
        return 1;
    if (cuts >= 2) {
        const ShapeGroupList groups(cuts, 1, 1, runCount);
        return simplify_path(w2, result, 0, 0, TENG_kRuleOutsideNonZero, TENG_kRuleNonZero, 1, groups.Data());
    }
    return simplify_path(w2, result, 1, 1, TENG_kRuleOutsideNonZero, TENG_kRuleNonZero, 1, nullptr);
}

namespace {

// The widened band proved tiny: its base path's box below 5 % of the width.
bool ShapeTiny(const TENG_TrapShapeRecord& r, double width, double height)
{
    return r.boxWidth > -0.1 && std::max(r.boxWidth, r.boxHeight) < 0.05 * std::max(width, height);
}

// The widened band's base path is a thin small loop.
bool ShapeThin(const TENG_TrapShapeRecord& r, double width, double height, double tolerance)
{
    return r.thickness >= 0.0 && r.thickness < tolerance &&
           std::max(r.boxWidth, r.boxHeight) < std::max(width, height);
}

} // namespace

void TENG_MakeGroupRanges(int32_t* list, int32_t count1, int32_t size1, int32_t count2, int32_t size2)
{
    int32_t next = 0;
    int32_t k = 0;
    for (int32_t i = 0; i < count1; ++i, next += size1) {
        list[k++] = next;
        list[k++] = next + size1 - 1;
    }
    for (int32_t i = 0; i < count2; ++i, next += size2) {
        list[k++] = next;
        list[k++] = next + size2 - 1;
    }
    list[k] = -1;
}

int32_t TENG_MakeTrapShape(TENG_EngineContext& context, int32_t arc, const TENG_ArcRecord& fromPart,
                           const TENG_ArcRecord& toPart, int32_t side, int32_t neighbourArc,
                           const TENG_ArcRecord* neighbourPart, int32_t neighbourSide, double width, double height,
                           const TENG_TrapSettings& settings, TENG_PathSet& result, TENG_PathSet& scratch)
{
    // The arcs by index: the tables may move while a band is built.
    const int32_t fromIndex = fromPart.index, toIndex = toPart.index;
    const int32_t neighbourIndex = neighbourArc >= 0 && neighbourPart != nullptr ? neighbourPart->index : -1;
    const int32_t arcs = context.arcTable.Count();
    if (fromIndex < 0 || fromIndex >= arcs || toIndex < 0 || toIndex >= arcs || neighbourIndex >= arcs)
        return 0;
    const auto neighbour = [&]() -> const TENG_ArcRecord* {
        return neighbourIndex >= 0 ? &context.arcTable.At(neighbourIndex) : nullptr;
    };

    TENG_TrapShapeRecord record;
    record.shapingOn = settings.trapShaping != 0 ? 1 : 0;
    double plainArea = 0.0;
    if (!TENG_BuildTrapBand(context, arc, context.arcTable.At(fromIndex), context.arcTable.At(toIndex), side,
                            neighbourArc, neighbour(), neighbourSide, record, width, height, settings, result,
                            plainArea, scratch, 0))
        return 0;
    if (!record.shapingOn)
        return 1;

    TENG_ShapeScratch& store = TENG_ShapeScratch::Of(context);
    // Both widened passes walk the same chain: the first keeps it for the
    // second.
    const TENG_WideBasePath::Window shareBase(store.wideBase);
    TENG_PathSet& keeper = store.keeper;
    for (TENG_PathSet* s : {&keeper, &store.shapeWork1, &store.shapeWork2})
        TENG_AdoptHeader(*s, result);
    keeper.Clear();
    TENG_PathSet::AppendSubPaths(keeper, result, 0, -1);
    const int32_t plainCount = keeper.subPathCount;
    keeper.groupSplit = plainCount;
    const TENG_TrapShapeRecord plainRecord = record;

    const auto plainBand = [&]() -> int32_t {
        ShapeTruncate(keeper, plainCount);
        result.Clear();
        TENG_PathSet::AppendSubPaths(result, keeper, 0, plainCount);
        return 1;
    };

    for (int32_t pass = 0; pass < 2; ++pass) {
        const bool last = pass == 1;
        const double factor = kShapePassFactors[pass];
        ShapeTruncate(keeper, plainCount);
        keeper.groupSplit = plainCount;
        result.Clear();
        TENG_TrapShapeRecord wide = plainRecord;
        wide.recordMode = 1;
        wide.chainFactor = 1.5 / factor;
        wide.boxWidth = -1.0;
        wide.thickness = -1.0;
        double wideArea = 0.0;
        if (!TENG_BuildTrapBand(context, arc, context.arcTable.At(fromIndex), context.arcTable.At(toIndex), side,
                                neighbourArc, neighbour(), neighbourSide, wide, width * factor, height * factor,
                                settings, result, wideArea, scratch, 0)) {
            if (last && ShapeTiny(wide, width, height))
                return 0;
            // The narrower pass lies inside this one: when this one met
            // nothing but the boundary's two regions, so does that, and the
            // plain band serves.
            if (!last && wide.onlyItsPair && !ShapeTiny(wide, width, height)) {
                ++store.narrowPassesSkipped;
                return plainBand();
            }
            continue;
        }
        TENG_Point first{}, second{};
        const TENG_Point start{wide.startPoint[0], wide.startPoint[1]};
        const TENG_Point end{wide.endPoint[0], wide.endPoint[1]};
        // The end points in the order that makes the end cut piece the part
        // of the widened band beyond its centre line, away from the
        // boundary: the band's contours run clockwise (y up) and the pieces
        // take them reversed, so along the boundary they run with the
        // boundary's direction for a trap on its left (side 0).
        if (fromIndex == toIndex) {
            first = second = context.arcTable.At(fromIndex).point;
        } else if (side == 0) {
            first = start;
            second = end;
        } else {
            first = end;
            second = start;
        }
        int32_t clipCount = 0, cutCount = 0;
        if (!TENG_MakeShapingPieces(context, first, second, result, keeper, clipCount, cutCount, scratch,
                                    store.shapeWork1, store.shapeWork2)) {
            if (last && (ShapeTiny(wide, width, height) || ShapeThin(wide, width, height, context.pardlim)))
                return 0;
            continue;
        }
        if (clipCount == 0 && cutCount == 0)
            return plainBand();
        if (!TENG_ApplyShapingPieces(context, plainCount, clipCount, cutCount, result, scratch))
            continue;
        if (store.beforeShapeAreaCheck)
            store.beforeShapeAreaCheck(result);
        if (result.subPathCount > 0 && std::fabs(ShapeArea(result)) <= 2.0 * std::fabs(plainArea) &&
            !EndCutTakesTooMuch(fromIndex != toIndex, clipCount, cutCount, std::fabs(ShapeArea(result)),
                                std::fabs(plainArea), factor * std::max(width, height), std::max(width, height))) {
            ShapeTruncate(keeper, plainCount);
            return 1;
        }
    }
    return plainBand();
}
